// A shared list made, renamed or removed while other programs write it: the
// step holds the list's lock (both names' for a rename), so that a program
// adding to the list either wrote before (its value moves with the file) or
// is told that the list has gone; no value is reported stored and lost, and
// the old list never comes back. Two programs making one new list at once
// both end up writing the one file; a list that cannot be made is told with
// the file and the reason. Every writer is a process of its own.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/sharedfiles.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "questions/listfile.h"

// Named, so that the helpers never meet another test file's in a batched
// build.
namespace sharedfilesteps {

QString U(const char* text) { return QString::fromUtf8(text); }

using testenv::RunTogether;

QStringList Stored(const QString& path)
{
    CShell shell;
    EXPECT_TRUE(shell.SerializeFile(path, 1)) << path.toStdString();
    QStringList texts;
    for (const auto& section : shell.sections)
        texts << section->header.text1;
    return texts;
}

void WriteList(const QString& path, const QStringList& values)
{
    ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray()));
    CShell shell;
    for (const QString& text : values)
        shell.sections.Add()->header.text1 = text;
    ASSERT_TRUE(shell.SerializeFile(path, 0));
}

QString Value(int writer, int k)
{
    return U("знач-") + QString::number(writer) + QLatin1Char('-') + QString::number(k);
}

// The values a writer process reported stored, kept in a file of its own.
QStringList ReadReported(const QString& path)
{
    const QString text = QString::fromUtf8(testenv::ReadFileBytes(path));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until the list holds at least `count` values (its writers are
// running); false when that does not happen within a minute.
bool WaitForValues(const QString& path, int count)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        CShell shell;
        if (QFileInfo(path).size() > 0 && shell.SerializeFile(path, 1) && shell.GetCount() >= count)
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

enum class Adder { Dialog, Picker };

class SharedFileStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments"));
        reports = testenv::MakeTempFolder(QStringLiteral("reported"));
    }
    QString folder;
    QString reports;
};

// Programs add values to a list, one kept open in the fragment lists' dialog,
// others in list pickers, while another program renames or deletes it. Each
// adder goes on until an add is refused, then tries a few more. Every value
// reported stored is in the renamed list; every refused add was told; the
// old name never comes back.
TEST_F(SharedFileStepsTest, ARenameOrRemovalWhileProgramsAddLosesNothingReportedStored)
{
    const struct Case {
        const char* name;
        bool rename;
    } cases[] = {{"rename", true}, {"delete", false}};
    const std::vector<Adder> adders{Adder::Dialog, Adder::Picker, Adder::Picker};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString list = folder + U("Банки.lst");
        const QString renamed = folder + U("Банки РФ.lst");
        QFile::remove(renamed);
        WriteList(list, {U("Сбер")});
        const int count = int(adders.size());

        const std::vector<int> codes = RunTogether(count + 1, [&](int i) {
            MessageRecorder messages;
            if (i == count) { // the program that renames or deletes the list
                CListManagerModel dialog;
                if (!dialog.ChooseList(U("Банки")) || !WaitForValues(list, 20))
                    return 50;
                const bool done = c.rename ? dialog.RenameList(U("Банки РФ")) : dialog.DeleteList();
                return (done ? 0 : 1) + int(messages.Texts().size());
            }
            CListManagerModel dialog;
            CValueList picker;
            const bool open = adders[size_t(i)] == Adder::Dialog ? dialog.ChooseList(U("Банки"))
                                                                 : picker.Open(U("Банки")) == CValueList::State::Loaded;
            if (!open)
                return 60;
            QByteArray reported;
            int refused = 0;
            // The list is renamed after 20 values: an adder still adding
            // after 1000 of its own wrote into a list that came back.
            for (int k = 0; k < 1000 && refused < 3; ++k) {
                const QString value = Value(i, k);
                const bool stored =
                    adders[size_t(i)] == Adder::Dialog ? dialog.AddElement(value) : picker.Append(value);
                if (stored)
                    reported += value.toUtf8() + '\n';
                else
                    ++refused;
            }
            if (!testenv::WriteFileBytes(reports + QString::number(i), reported))
                return 70;
            // Each refused add was told, once, and never while a lock was held.
            return (refused == 3 ? 0 : 80) + std::abs(int(messages.Texts().size()) - refused)
                   + messages.ShownUnderLock();
        });

        EXPECT_EQ(codes, std::vector<int>(size_t(count + 1), 0));
        EXPECT_FALSE(QFileInfo::exists(list)) << "the old list came back";
        if (!c.rename) {
            EXPECT_FALSE(QFileInfo::exists(renamed));
            continue;
        }
        QSet<QString> expected{U("Сбер")};
        for (int i = 0; i < count; ++i) {
            const QStringList reported = ReadReported(reports + QString::number(i));
            expected.unite(QSet<QString>(reported.begin(), reported.end()));
        }
        const QStringList stored = Stored(renamed);
        EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), expected);
        EXPECT_EQ(stored.size(), expected.size()) << "each once";
    }
}

// Four programs open a list that is not there yet at the same moment and add
// a value to it, round after round with a new list: one program makes it
// and the others read it; nobody is refused and every value is in the list.
TEST_F(SharedFileStepsTest, ProgramsMakingOneNewListAtOnceAllWriteIntoIt)
{
    constexpr int kPrograms = 4;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Digits are no part of a list's name: the names are letters.
        const QString name = U("Новый") + QChar(u'а' + round);
        const std::vector<int> codes = RunTogether(kPrograms, [&](int i) {
            MessageRecorder messages;
            CValueList list;
            const CValueList::State state = list.Open(name);
            const int failed = state == CValueList::State::Created || state == CValueList::State::Loaded
                                       || state == CValueList::State::Empty
                                   ? 0
                                   : 1;
            return failed + (list.Append(Value(i, round)) ? 0 : 1) + int(messages.Texts().size());
        });
        EXPECT_EQ(codes, std::vector<int>(kPrograms, 0));
        QSet<QString> expected;
        for (int i = 0; i < kPrograms; ++i)
            expected << Value(i, round);
        const QStringList stored = Stored(folder + name + U(".lst"));
        EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), expected);
        EXPECT_EQ(stored.size(), expected.size());
    }
}

// Two users of one office group, at Debian's default mask: the list one of
// them makes (whoever comes first) is written by both, and the list one
// makes in the fragment lists' dialog is written and renamed by the other;
// nobody is refused, nothing is lost.
TEST_F(SharedFileStepsTest, AListMadeByOneUserIsWrittenByTheOther)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    folder = g_dataFolders.fragmentsFolder = testenv::MakeOfficeFolder(U("office-new-list"));
    constexpr int kValues = 20;
    const std::vector<int> codes = RunTogether(4, [&](int i) {
        if (!testenv::BecomeOfficeUser(i % 2, 022))
            return 77;
        MessageRecorder messages;
        int failed = 0;
        for (int k = 0; k < kValues; ++k) {
            CValueList typed; // a value typed into a list field: opened each time
            const CValueList::State state = typed.Open(U("Общий"));
            failed += state == CValueList::State::NoFile || state == CValueList::State::Unreadable
                              || state == CValueList::State::Damaged
                          ? 1
                          : 0;
            failed += typed.AddIfNew(Value(i, k)) ? 0 : 1;
        }
        return failed + int(messages.Texts().size());
    });
    EXPECT_EQ(codes, std::vector<int>(4, 0));
    QSet<QString> expected;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < kValues; ++k)
            expected << Value(i, k);
    const QStringList stored = Stored(folder + U("Общий.lst"));
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), expected);
    EXPECT_EQ(stored.size(), expected.size());

    // The fragment lists' dialog: one user makes a list, the other adds to
    // it, renames it, and the first adds again under the new name.
    const struct Step {
        int user;
        std::function<bool(CListManagerModel&)> act;
    } steps[] = {
        {0, [](CListManagerModel& d) { return d.CreateList(U("Счета")) && d.AddElement(U("первый")); }},
        {1, [](CListManagerModel& d) { return d.ChooseList(U("Счета")) && d.AddElement(U("второй")); }},
        {1, [](CListManagerModel& d) { return d.ChooseList(U("Счета")) && d.RenameList(U("Счета банков")); }},
        {0, [](CListManagerModel& d) { return d.ChooseList(U("Счета банков")) && d.AddElement(U("третий")); }},
    };
    for (const Step& step : steps) {
        const std::vector<int> done = RunTogether(1, [&](int) {
            if (!testenv::BecomeOfficeUser(step.user, 022))
                return 77;
            MessageRecorder messages;
            CListManagerModel dialog;
            return (step.act(dialog) ? 0 : 1) + int(messages.Texts().size());
        });
        EXPECT_EQ(done, std::vector<int>{0});
    }
    EXPECT_EQ(Stored(folder + U("Счета банков.lst")), (QStringList{U("первый"), U("второй"), U("третий")}));
    EXPECT_FALSE(QFileInfo::exists(folder + U("Счета.lst")));
}

// A list made in a folder this user may not write: told with the file and
// the system's reason; nothing is made, and the list is not taken as written.
TEST_F(SharedFileStepsTest, ANewListOnAReadOnlyShareIsToldWithTheFileAndTheReason)
{
    folder = g_dataFolders.fragmentsFolder = testenv::MakeSharedFolder(U("read-only-share"));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const struct Case {
        const char* name;
        std::function<bool()> make; // true when the list was taken as made
    } cases[] = {
        {"a typed value's list",
         [] {
             CValueList list;
             return list.Open(U("Клиенты")) != CValueList::State::Unreadable || list.IsWritable();
         }},
        {"the fragment lists' dialog", [] { return CListManagerModel().CreateList(U("Клиенты")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
            MessageRecorder messages;
            const bool made = c.make();
            return QByteArray(made ? "made" : "refused") + '\n' + messages.Texts().join(U("|")).toUtf8();
        });
        if (run.code == 3)
            GTEST_SKIP() << "the test cannot change its user here";
        ASSERT_EQ(run.code, 0);
        const QString out = QString::fromUtf8(run.out);
        EXPECT_TRUE(out.startsWith(U("refused\n"))) << out.toStdString();
        EXPECT_EQ(out.count(U("Не удалось создать файл")), 1) << out.toStdString();
        EXPECT_TRUE(out.contains(QDir::toNativeSeparators(folder + U("Клиенты.lst")))) << out.toStdString();
        EXPECT_TRUE(out.contains(U("Причина: "))) << out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + U("Клиенты.lst")));
    }
    chmod(QFile::encodeName(folder).constData(), 0777);
}

// The steps themselves: what each does with what stands at the names, the
// files read back afterwards.
TEST_F(SharedFileStepsTest, EachStepLeavesWhatItMustNotTouch)
{
    using Status = SharedFileStep::Status;
    const QString a = folder + U("а.lst");
    const QString b = folder + U("б.lst");
    const QString missing = folder + U("нет.lst");
    const QString dangling = folder + U("ссылка.lst");
    ASSERT_EQ(symlink("нет-такого.lst", QFile::encodeName(dangling).constData()), 0);
    const struct Case {
        const char* name;
        std::function<SharedFileStep()> step;
        Status status;
        QByteArray aAfter; // "-": no file
        QByteArray bAfter;
    } cases[] = {
        {"rename onto a file", [&] { return RenameSharedFile(a, b); }, Status::Taken, "A", "B"},
        {"rename onto a dangling link", [&] { return RenameSharedFile(a, dangling); }, Status::Taken, "A", "B"},
        {"rename a file that has gone", [&] { return RenameSharedFile(missing, folder + U("в.lst")); }, Status::Gone,
         "A", "B"},
        {"create over a file", [&] { return CreateSharedFile(b); }, Status::Taken, "A", "B"},
        {"create over a dangling link", [&] { return CreateSharedFile(dangling); }, Status::Taken, "A", "B"},
        {"create in a folder that is not there", [&] { return CreateSharedFile(folder + U("нет/в.lst")); },
         Status::Failed, "A", "B"},
        {"remove only when empty, a file that holds something", [&] { return RemoveSharedFile(a, true); },
         Status::Taken, "A", "B"},
        {"remove a file that has gone", [&] { return RemoveSharedFile(missing); }, Status::Gone, "A", "B"},
        {"remove", [&] { return RemoveSharedFile(b); }, Status::Done, "A", "-"},
        {"rename", [&] { return RenameSharedFile(a, b); }, Status::Done, "-", "A"},
        {"create", [&] { return CreateSharedFile(a); }, Status::Done, "", "A"},
    };
    ASSERT_TRUE(testenv::WriteFileBytes(a, "A"));
    ASSERT_TRUE(testenv::WriteFileBytes(b, "B"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedFileStep step = c.step();
        EXPECT_EQ(int(step.status), int(c.status));
        EXPECT_EQ(step.status == Status::Failed, !step.error.isEmpty()) << step.error.toStdString();
        for (const auto& [path, bytes] : {std::pair{a, c.aAfter}, std::pair{b, c.bAfter}}) {
            if (bytes == "-")
                EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
            else
                EXPECT_EQ(testenv::ReadFileBytes(path), bytes) << path.toStdString();
        }
        EXPECT_TRUE(QFileInfo(dangling).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(folder + U("в.lst")));
    }
}

} // namespace sharedfilesteps
