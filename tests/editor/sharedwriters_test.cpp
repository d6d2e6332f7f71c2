// Several programs writing one shared file at the same moment: lists through
// the fragment lists and the list pickers, and the clause collection. Each
// writer is a process of its own, all released together; the file read back
// afterwards holds every change of every one of them. A file whose lock
// another program keeps is not written, and the writer says so.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "questions/listfile.h"

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

using testenv::RunTogether;

QStringList StoredElements(const QString& path)
{
    CShell shell;
    EXPECT_TRUE(shell.SerializeFile(path, 1)) << path.toStdString();
    QStringList texts;
    for (const auto& section : shell.sections)
        texts << section->header.text1;
    return texts;
}

// The list holds exactly the expected values, each once.
void ExpectEachOnce(const QString& path, const QSet<QString>& expected)
{
    const QStringList stored = StoredElements(path);
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), expected);
    EXPECT_EQ(stored.size(), expected.size()) << "each once";
}

void WriteElements(const QString& path, const QStringList& elements)
{
    ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray()));
    CShell shell;
    for (const QString& text : elements)
        shell.sections.Add()->header.text1 = text;
    ASSERT_TRUE(shell.SerializeFile(path, 0));
}

QString Value(const char* what, int writer, int k)
{
    return U(what) + QLatin1Char('-') + QString::number(writer) + QLatin1Char('-') + QString::number(k);
}

// The ways a program changes a list: the fragment lists' dialog (a model
// that chose the list once and keeps it open), the list field's picker
// (opened once), and a value typed into a list field (opened each time).
enum class Writer { DialogAdd, PickerAppend, TypedValue, DialogChange, PickerReplace, DialogDelete, PickerRemove };

constexpr int kChanges = 50;

// One writer's changes; the number of them that failed, and of messages.
int RunWriter(Writer writer, int index, const QString& name = U("Банки"))
{
    MessageRecorder messages;
    int failed = 0;
    CListManagerModel dialog;
    CValueList picker;
    if (writer == Writer::DialogAdd || writer == Writer::DialogChange || writer == Writer::DialogDelete)
        failed += dialog.ChooseList(name) ? 0 : 1;
    if (writer == Writer::PickerAppend || writer == Writer::PickerReplace || writer == Writer::PickerRemove)
        failed += picker.Open(name) == CValueList::State::Loaded ? 0 : 1;
    for (int k = 0; k < kChanges; ++k) {
        bool done = false;
        switch (writer) {
        case Writer::DialogAdd:
            done = dialog.AddElement(Value("new", index, k));
            break;
        case Writer::PickerAppend:
            done = picker.Append(Value("new", index, k));
            break;
        case Writer::TypedValue: {
            CValueList typed;
            done = typed.Open(name) == CValueList::State::Loaded && typed.AddIfNew(Value("new", index, k));
            break;
        }
        case Writer::DialogChange:
            done = dialog.ChangeElement(Value("old", index, k), Value("new", index, k)) == 1;
            break;
        case Writer::PickerReplace:
            done = picker.ReplaceAll(Value("old", index, k), Value("new", index, k)) == 1;
            break;
        case Writer::DialogDelete:
            done = dialog.DeleteElement(Value("old", index, k));
            break;
        case Writer::PickerRemove:
            done = picker.RemoveFirst(Value("old", index, k));
            break;
        }
        failed += done ? 0 : 1;
    }
    return failed + int(messages.Texts().size());
}

class SharedWritersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments"));
        list = folder + U("Банки.lst");
    }
    QString folder;
    QString list;
};

} // namespace

// Three or four programs change one list at once, each its own values: every
// addition, change and deletion of every one of them is in the file, once.
TEST_F(SharedWritersTest, ListsChangedByProgramsAtOnceKeepEveryChange)
{
    const struct Case {
        const char* name;
        std::vector<Writer> writers;
    } cases[] = {
        {"the dialog and the picker add", {Writer::DialogAdd, Writer::PickerAppend, Writer::DialogAdd}},
        {"typed values and the dialog add", {Writer::TypedValue, Writer::DialogAdd, Writer::TypedValue}},
        {"changes, deletions and additions",
         {Writer::DialogChange, Writer::PickerReplace, Writer::DialogDelete, Writer::PickerAppend}},
        {"deletions by the picker and additions", {Writer::PickerRemove, Writer::DialogAdd, Writer::PickerRemove}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each writer that changes or deletes finds its own old values there.
        QStringList before;
        QSet<QString> expected;
        for (int i = 0; i < int(c.writers.size()); ++i) {
            const Writer writer = c.writers[size_t(i)];
            const bool hasOld = writer == Writer::DialogChange || writer == Writer::PickerReplace
                                || writer == Writer::DialogDelete || writer == Writer::PickerRemove;
            const bool removes = writer == Writer::DialogDelete || writer == Writer::PickerRemove;
            for (int k = 0; k < kChanges; ++k) {
                if (hasOld)
                    before << Value("old", i, k);
                if (!removes)
                    expected << Value("new", i, k);
            }
        }
        WriteElements(list, before);

        const std::vector<int> codes =
            RunTogether(int(c.writers.size()), [&](int i) { return RunWriter(c.writers[size_t(i)], i); });

        EXPECT_EQ(codes, std::vector<int>(c.writers.size(), 0));
        ExpectEachOnce(list, expected);
        EXPECT_TRUE(CSharedFileLock(list, 0).IsHeld()) << "every lock let go";
    }
}

// Two users of one group, two programs each, add to one list at once, with
// an office's mode mask and with Debian's default: every value is there once.
TEST_F(SharedWritersTest, AListChangedByTwoUsersAtOnceKeepsEveryChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    const std::vector<Writer> writers{Writer::DialogAdd, Writer::PickerAppend, Writer::TypedValue, Writer::PickerAppend};
    for (const unsigned mask : {002u, 022u}) {
        SCOPED_TRACE(mask);
        folder = g_dataFolders.fragmentsFolder = testenv::MakeOfficeFolder(U("office-lists"));
        list = folder + U("Банки.lst");
        WriteElements(list, {U("Сбер")});
        const QByteArray name = QFile::encodeName(list);
        ASSERT_EQ(chown(name.constData(), uid_t(-1), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);

        const std::vector<int> codes = RunTogether(int(writers.size()), [&](int i) {
            if (!testenv::BecomeOfficeUser(i % 2, mask))
                return 77;
            return RunWriter(writers[size_t(i)], i);
        });

        EXPECT_EQ(codes, std::vector<int>(writers.size(), 0));
        QSet<QString> expected{U("Сбер")};
        for (int i = 0; i < int(writers.size()); ++i)
            for (int k = 0; k < kChanges; ++k)
                expected << Value("new", i, k);
        ExpectEachOnce(list, expected);
    }
}

// A list reached through a link by two programs and directly by two others,
// all at once: every value is there once, and the link stays a link.
TEST_F(SharedWritersTest, AListReachedThroughALinkAndDirectlyKeepsEveryChange)
{
    WriteElements(list, {U("Сбер")});
    const QString link = folder + U("Ссылка.lst");
    ASSERT_EQ(symlink("Банки.lst", QFile::encodeName(link).constData()), 0);
    const std::vector<Writer> writers{Writer::PickerAppend, Writer::TypedValue, Writer::PickerAppend, Writer::TypedValue};

    const std::vector<int> codes = RunTogether(int(writers.size()), [&](int i) {
        return RunWriter(writers[size_t(i)], i, i < 2 ? U("Ссылка") : U("Банки"));
    });

    EXPECT_EQ(codes, std::vector<int>(writers.size(), 0));
    QSet<QString> expected{U("Сбер")};
    for (int i = 0; i < int(writers.size()); ++i)
        for (int k = 0; k < kChanges; ++k)
            expected << Value("new", i, k);
    ExpectEachOnce(list, expected);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A list that another program damaged, replaced by a folder, or that cannot
// take the new version (a file size limit) after it was opened: each writer
// says so once, after the list's lock is let go, and writes nothing.
TEST_F(SharedWritersTest, AListThatCannotBeWrittenIsToldOnceItsLockIsLetGo)
{
    enum class Fault { Damaged, Folder, TooBig };
    const struct Case {
        const char* name;
        Fault fault;
        const char* told;
    } cases[] = {
        {"damaged", Fault::Damaged, "повреж"},
        {"a folder", Fault::Folder, "Не удалось прочитать"},
        {"a write that fails", Fault::TooBig, "Не удалось сохранить"},
    };
    for (const Case& c : cases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dialog ? ", the dialog" : ", the picker"));
            QFile::remove(list);
            QDir(list).removeRecursively();
            WriteElements(list, {U("Сбер")});
            const std::optional<QByteArray> said = testenv::RunWithFileSizeLimit(4096, [&] {
                MessageRecorder messages;
                CListManagerModel manager;
                CValueList picker;
                if (!(dialog ? manager.ChooseList(U("Банки")) : picker.Open(U("Банки")) == CValueList::State::Loaded))
                    return QByteArray("not opened");
                switch (c.fault) {
                case Fault::Damaged:
                    testenv::WriteFileBytes(list, QByteArrayLiteral("\x07\x00not a list"));
                    break;
                case Fault::Folder:
                    QFile::remove(list);
                    QDir().mkpath(list);
                    break;
                case Fault::TooBig:
                    break;
                }
                const QString value = c.fault == Fault::TooBig ? QString(8192, QLatin1Char('x')) : U("Альфа");
                const bool written = dialog ? manager.AddElement(value) : picker.Append(value);
                QByteArray out = written ? "written\n" : "";
                out += "under lock: " + QByteArray::number(messages.ShownUnderLock()) + "\n";
                for (const QString& text : messages.Texts()) // one line a message
                    out += QString(text).replace(u'\n', u' ').toUtf8() + "\n";
                return out;
            });
            ASSERT_TRUE(said.has_value());
            const QStringList lines = QString::fromUtf8(*said).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 2) << said->constData();
            EXPECT_EQ(lines[0], U("under lock: 0"));
            EXPECT_TRUE(lines[1].contains(U(c.told)) && lines[1].contains(list)) << lines[1].toStdString();
            if (c.fault == Fault::TooBig) {
                EXPECT_EQ(StoredElements(list), QStringList{U("Сбер")});
            }
        }
    }
    QDir(list).removeRecursively();
}

// Three programs add clauses to one group of "clauses.lst" and each a group
// of its own, every clause saved at once: every group and clause is there.
TEST_F(SharedWritersTest, ClauseCollectionSavedByProgramsAtOnceKeepsEveryClause)
{
    const QString path = folder + U("clauses.lst");
    {
        ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray()));
        CShell shell;
        CRaz* group = shell.sections.Add();
        group->header.text1 = U("Общие");
        group->paragraphs.Add()->header.text1 = U("Предмет");
        ASSERT_TRUE(shell.SerializeFile(path, 0));
    }
    constexpr int kWriters = 3;
    constexpr int kClauses = 25;
    const std::vector<int> codes = RunTogether(kWriters, [&](int i) {
        MessageRecorder messages;
        CClauseCollection collection;
        int failed = collection.Load(path) == CClauseCollection::LoadState::Loaded ? 0 : 1;
        const ClauseNode own = collection.NewGroup(ClauseNode::Group(0));
        collection.Rename(own, Value("group", i, 0));
        failed += collection.Save() ? 0 : 1;
        for (int k = 0; k < kClauses; ++k) {
            // Into the shared group (first) and into its own, found by name.
            const std::optional<ClauseNode> shared = collection.NewClause(ClauseNode::Group(0));
            collection.Rename(*shared, Value("clause", i, k));
            collection.StoreText(*shared, Value("text", i, k));
            for (int g = 0; g < collection.GroupCount(); ++g) {
                if (collection.Name(ClauseNode::Group(g)) == Value("group", i, 0))
                    collection.Rename(*collection.NewClause(ClauseNode::Group(g)), Value("own", i, k));
            }
            failed += collection.Save() ? 0 : 1;
        }
        return failed + int(messages.Texts().size());
    });
    EXPECT_EQ(codes, std::vector<int>(kWriters, 0));

    CClauseCollection reread;
    ASSERT_EQ(reread.Load(path), CClauseCollection::LoadState::Loaded);
    QSet<QString> groups;
    for (int g = 0; g < reread.GroupCount(); ++g)
        groups << reread.Name(ClauseNode::Group(g));
    QSet<QString> expectedGroups{U("Общие")};
    for (int i = 0; i < kWriters; ++i)
        expectedGroups << Value("group", i, 0);
    EXPECT_EQ(groups, expectedGroups);
    EXPECT_EQ(reread.GroupCount(), expectedGroups.size());
    for (int g = 0; g < reread.GroupCount(); ++g) {
        const QString name = reread.Name(ClauseNode::Group(g));
        QSet<QString> clauses;
        for (int c = 0; c < reread.ClauseCount(g); ++c) {
            const ClauseNode node = ClauseNode::Clause(g, c);
            clauses << reread.Name(node);
            if (reread.Name(node).startsWith(U("clause-"))) {
                EXPECT_EQ(reread.Text(node), QString(reread.Name(node)).replace(U("clause-"), U("text-")));
            }
        }
        QSet<QString> expected;
        if (name == U("Общие"))
            expected << U("Предмет");
        for (int i = 0; i < kWriters; ++i) {
            for (int k = 0; k < kClauses; ++k) {
                if (name == U("Общие"))
                    expected << Value("clause", i, k);
                else if (name == Value("group", i, 0))
                    expected << Value("own", i, k);
            }
        }
        EXPECT_EQ(clauses, expected) << name.toStdString();
        EXPECT_EQ(reread.ClauseCount(g), expected.size()) << name.toStdString();
    }
}

// Two users of one group, each saving clauses into one group of
// "clauses.lst" one by one, at once: every clause is there once.
TEST_F(SharedWritersTest, ClauseCollectionSavedByTwoUsersAtOnceKeepsEveryClause)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    for (const unsigned mask : {002u, 022u}) {
        SCOPED_TRACE(mask);
        const QString path = testenv::MakeOfficeFolder(U("office-clauses")) + U("clauses.lst");
        {
            ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray()));
            CShell shell;
            shell.sections.Add()->header.text1 = U("Общие");
            ASSERT_TRUE(shell.SerializeFile(path, 0));
            const QByteArray name = QFile::encodeName(path);
            ASSERT_EQ(chown(name.constData(), uid_t(-1), gid_t(testenv::kOfficeGroup)), 0);
            ASSERT_EQ(chmod(name.constData(), 0664), 0);
        }
        constexpr int kClauses = 25;
        const std::vector<int> codes = RunTogether(2, [&](int i) {
            if (!testenv::BecomeOfficeUser(i, mask))
                return 77;
            MessageRecorder messages;
            CClauseCollection collection;
            int failed = collection.Load(path) == CClauseCollection::LoadState::Loaded ? 0 : 1;
            for (int k = 0; k < kClauses; ++k) {
                collection.Rename(*collection.NewClause(ClauseNode::Group(0)), Value("clause", i, k));
                failed += collection.Save() ? 0 : 1;
            }
            return failed + int(messages.Texts().size());
        });
        EXPECT_EQ(codes, (std::vector<int>{0, 0}));
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(path), CClauseCollection::LoadState::Loaded);
        ASSERT_EQ(reread.GroupCount(), 1);
        QSet<QString> clauses;
        for (int c = 0; c < reread.ClauseCount(0); ++c)
            clauses << reread.Name(ClauseNode::Clause(0, c));
        QSet<QString> expected;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < kClauses; ++k)
                expected << Value("clause", i, k);
        EXPECT_EQ(clauses, expected);
        EXPECT_EQ(reread.ClauseCount(0), expected.size()) << "each once";
    }
}

// Programs that read "clauses.lst" at one moment and save it at the next,
// released together, round after round: each saved clause is there.
TEST_F(SharedWritersTest, ClauseCollectionSavedAtTheSameMomentKeepsEveryClause)
{
    const QString path = folder + U("clauses.lst");
    {
        ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray()));
        CShell shell;
        shell.sections.Add()->header.text1 = U("Общие");
        ASSERT_TRUE(shell.SerializeFile(path, 0));
    }
    constexpr int kWriters = 4;
    constexpr int kRounds = 10;
    QSet<QString> expected;
    for (int round = 0; round < kRounds; ++round) {
        // Every writer knows the file as it is now.
        CClauseCollection collection;
        ASSERT_EQ(collection.Load(path), CClauseCollection::LoadState::Loaded);
        const std::vector<int> codes = RunTogether(kWriters, [&](int i) {
            MessageRecorder messages;
            collection.Rename(*collection.NewClause(ClauseNode::Group(0)), Value("clause", i, round));
            return (collection.Save() ? 0 : 1) + int(messages.Texts().size());
        });
        EXPECT_EQ(codes, std::vector<int>(kWriters, 0)) << "round " << round;
        for (int i = 0; i < kWriters; ++i)
            expected << Value("clause", i, round);
    }
    CClauseCollection reread;
    ASSERT_EQ(reread.Load(path), CClauseCollection::LoadState::Loaded);
    ASSERT_EQ(reread.GroupCount(), 1);
    QSet<QString> clauses;
    for (int c = 0; c < reread.ClauseCount(0); ++c)
        clauses << reread.Name(ClauseNode::Clause(0, c));
    EXPECT_EQ(clauses, expected);
    EXPECT_EQ(reread.ClauseCount(0), expected.size());
}

// While another program keeps a shared file's lock, no writer writes it: each
// waits a little, then says the file is busy, and the file stays as it was
// (the picker still shows the value typed, to be chosen).
// (The writers wait side by side, each in a process of its own.)
TEST_F(SharedWritersTest, AFileWhoseLockAnotherProgramKeepsIsNotWritten)
{
    WriteElements(list, {U("Сбер")});
    const QString clauses = folder + U("clauses.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(clauses, QByteArray()));
    const QByteArray listBefore = testenv::ReadFileBytes(list);

    // Each writer opens its file before the lock is taken, and changes it after.
    CListManagerModel dialog;
    ASSERT_TRUE(dialog.ChooseList(U("Банки")));
    CValueList picker;
    ASSERT_EQ(picker.Open(U("Банки")), CValueList::State::Loaded);
    CClauseCollection collection;
    ASSERT_EQ(collection.Load(clauses), CClauseCollection::LoadState::Empty);

    const CSharedFileLock listLock(list);
    const CSharedFileLock clausesLock(clauses);
    ASSERT_TRUE(listLock.IsHeld() && clausesLock.IsHeld());
    const auto busy = [](const QString& path) {
        return U("Файл \"") + path + U("\" занят другой программой. Попробуйте сохранить еще раз.");
    };
    const std::vector<int> codes = RunTogether(3, [&](int i) {
        MessageRecorder messages;
        bool written = true;
        QString path = list;
        switch (i) {
        case 0:
            written = dialog.AddElement(U("Альфа"));
            break;
        case 1:
            written = picker.Append(U("Альфа"));
            if (!picker.Values().contains(U("Альфа")))
                return 20; // still shown, to be chosen
            break;
        case 2:
            collection.NewGroup(std::nullopt);
            written = collection.Save();
            path = clauses;
            break;
        }
        return (written ? 1 : 0) + (messages.Texts() == QStringList{busy(path)} ? 0 : 10);
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(testenv::ReadFileBytes(list), listBefore);
    EXPECT_EQ(testenv::ReadFileBytes(clauses), QByteArray());
}

// A list made in the fragment lists' dialog while another program puts
// elements into the new file at once: the other program's elements are the
// list's, and the dialog's own addition goes next to them.
TEST_F(SharedWritersTest, ANewListKeepsWhatAnotherProgramPutIntoItAtOnce)
{
    const QString path = folder + U("Новый.lst");
    constexpr int kValues = 30;
    const std::vector<int> codes = RunTogether(2, [&](int i) {
        MessageRecorder messages;
        if (i == 0) {
            CListManagerModel dialog;
            if (!dialog.CreateList(U("Новый")))
                return 1;
            return (dialog.AddElement(U("своё")) ? 0 : 1) + int(messages.Texts().size());
        }
        // The other program adds as soon as the file is there.
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(path)) {
            if (deadline.hasExpired())
                return 99;
        }
        int failed = 0;
        for (int k = 0; k < kValues; ++k) {
            CValueList typed;
            typed.Open(U("Новый"));
            failed += typed.IsWritable() && typed.AddIfNew(Value("new", 1, k)) ? 0 : 1;
        }
        return failed + int(messages.Texts().size());
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    const QStringList stored = StoredElements(path);
    QSet<QString> expected{U("своё")};
    for (int k = 0; k < kValues; ++k)
        expected << Value("new", 1, k);
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), expected);
    EXPECT_EQ(stored.size(), expected.size());
}
