// Every kind of shared file written by two office users of one group, with
// Debian's default mask (022) and an office's (002), on files that the other
// user or the installation made, with no rights set by hand: the lock never
// refuses anybody (a save refused by the file's own rights says so, with the
// file, and never keeps the other user from the next save); changes made at
// once by several programs are all there.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "questions/listfile.h"

namespace officeusers_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// A kind of shared file: its name in the folder, how a program makes it
// (its first version), adds one value to it (true when written), and the
// values it holds.
struct Kind {
    const char* name;
    const char* file;
    std::function<bool(const QString& path)> make;
    std::function<bool(const QString& path, const QString& value)> add;
    std::function<QStringList(const QString& path)> stored;
};

QStringList ShellTexts(const QString& path)
{
    CShell shell;
    QStringList texts;
    if (shell.SerializeFile(path, 1))
        for (const auto& section : shell.sections)
            texts << section->header.text1;
    return texts;
}

bool MakeShell(const QString& path, const QString& first)
{
    if (!testenv::WriteFileBytes(path, QByteArray()))
        return false;
    CShell shell;
    shell.sections.Add()->header.text1 = first;
    return shell.SerializeFile(path, 0);
}

// The fragments folder is the file's own folder for the lists' writers.
QString UseFolderOf(const QString& path)
{
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    g_dataFolders.fragmentsFolder = folder;
    return path.mid(folder.size()).chopped(4); // the list's name, without ".lst"
}

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds{
        {"a list, through a list field's picker", "Банки.lst",
         [](const QString& path) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Created && list.Append(U("первое"));
         },
         [](const QString& path, const QString& value) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Loaded && list.Append(value);
         },
         ShellTexts},
        {"a list, through a typed value", "Банки.lst", [](const QString& path) { return MakeShell(path, U("первое")); },
         [](const QString& path, const QString& value) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Loaded && list.AddIfNew(value);
         },
         ShellTexts},
        {"a fragment list, through its dialog", "Адреса.lst",
         [](const QString& path) { return MakeShell(path, U("первое")); },
         [](const QString& path, const QString& value) {
             const QString name = UseFolderOf(path); // before the dialog lists the folder
             CListManagerModel dialog;
             return dialog.ChooseList(name) && dialog.AddElement(value);
         },
         ShellTexts},
        {"the clause collection", "clauses.lst", [](const QString& path) { return MakeShell(path, U("Общие")); },
         [](const QString& path, const QString& value) {
             CClauseCollection collection;
             if (collection.Load(path) != CClauseCollection::LoadState::Loaded)
                 return false;
             collection.Rename(*collection.NewClause(ClauseNode::Group(0)), value);
             return collection.Save();
         },
         [](const QString& path) {
             CClauseCollection collection;
             QStringList names;
             if (collection.Load(path) != CClauseCollection::LoadState::Loaded || collection.GroupCount() == 0)
                 return names;
             names << collection.Name(ClauseNode::Group(0));
             for (int c = 0; c < collection.ClauseCount(0); ++c)
                 names << collection.Name(ClauseNode::Clause(0, c));
             return names;
         }},
        {"a library, through its window", "Общая.ltr",
         [](const QString& path) {
             LibraryFile file;
             LibraryFileItem item;
             item.image = LibraryImageTemplate;
             item.label = U("первое");
             file.items.push_back(item);
             return WriteLibraryFile(path, file);
         },
         [](const QString& path, const QString& value) {
             LibraryTreeModel tree;
             const LibraryWindowFile window = LoadLibraryForWindow(tree, path);
             // The window refuses a change of a library it cannot write back
             // at once, saying why (as its first change does).
             const QString refusal = LibraryWindowEditRefusal(window);
             if (!refusal.isEmpty()) {
                 ShowMessage(refusal);
                 return false;
             }
             tree.AddItem(nullptr, value, LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, {}, {});
             return StoreLibraryForWindow(tree, window);
         },
         [](const QString& path) {
             LibraryFile file;
             QStringList labels;
             if (ReadLibraryFile(path, file))
                 for (const LibraryFileItem& item : file.items)
                     labels << item.label;
             return labels;
         }},
    };
    return kinds;
}

// One program's values added as office user `which`: one line a value,
// "written" or "refused: " and what the user was told.
QStringList AddAs(int which, unsigned mask, const Kind& kind, const QString& path, const QStringList& values)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, mask, [&] {
        QByteArray out;
        for (const QString& value : values) {
            MessageRecorder messages;
            const bool written = kind.add(path, value);
            if (CSharedFileLock::HeldByThisThread() != 0 || messages.ShownUnderLock() != 0)
                out += "a lock is held\n";
            out += written && messages.Texts().isEmpty()
                       ? QByteArray("written")
                       : "refused: " + messages.Texts().join(u' ').replace(u'\n', u' ').toUtf8();
            out += '\n';
        }
        return out;
    });
    if (run.code != 0)
        return {U("did not run: ") + QString::number(run.code)};
    return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
}

class OfficeUsers : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "changing to two users needs root";
    }
    void TearDown() override { g_dataFolders = CDataFolders(); }

    // A new office folder holding the kind's file, made by user 0 or by the
    // installation (root, with the installation's mask).
    QString Made(const Kind& kind, bool byInstallation)
    {
        const QString path = testenv::MakeOfficeFolder(U("office-kinds")) + U(kind.file);
        if (byInstallation) {
            const pid_t child = fork();
            if (child == 0) {
                umask(022);
                testenv::EndChild(kind.make(path) ? 0 : 1);
            }
            int status = 0;
            EXPECT_TRUE(waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_EQ(testenv::RunAsOfficeUser(0, GetParam(), [&] { return QByteArray(kind.make(path) ? "made" : "not made"); })
                          .out,
                      "made");
        }
        return path;
    }
};

// The lock never refuses: a user's save that the file's own rights refuse
// (at 022, a file the other user or the installation made) is told with the
// file, and the next save of a user who may write the file goes through.
// What was written is there; what was refused is not.
TEST_P(OfficeUsers, ARefusedSaveNeverKeepsTheOtherUserFromSaving)
{
    const bool groupWrites = GetParam() == 002u;
    for (const Kind& kind : Kinds()) {
        for (const bool byInstallation : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (byInstallation ? ", made by the installation" : ", made by user 0"));
            const QString path = Made(kind, byInstallation);
            const struct Step {
                int user;
                const char* value;
                bool written;
            } steps[] = {
                {1, "второе", groupWrites && !byInstallation},
                {0, "третье", !byInstallation},
                {1, "четвертое", groupWrites && !byInstallation},
                {0, "пятое", !byInstallation},
            };
            QStringList expected = kind.stored(path);
            ASSERT_FALSE(expected.isEmpty());
            for (const Step& step : steps) {
                SCOPED_TRACE(step.value);
                const QStringList said = AddAs(step.user, GetParam(), kind, path, {U(step.value)});
                ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
                if (step.written) {
                    EXPECT_EQ(said[0], U("written"));
                    expected << U(step.value);
                } else {
                    EXPECT_TRUE(said[0].startsWith(U("refused: ")) && said[0].contains(path)) << said[0].toStdString();
                    EXPECT_FALSE(said[0].contains(U("блокировки")) || said[0].contains(U("занят"))) << said[0].toStdString();
                }
                QStringList stored = kind.stored(path);
                stored.sort();
                expected.sort();
                EXPECT_EQ(stored, expected);
            }
            const QString lockPath = CSharedFileLock::LockPathOf(path);
            struct stat st {};
            ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0664u) << "the lock file is the group's";
        }
    }
}

// Programs of both users (at 022: two of the user who made the file) add to
// one file at once: every value written is there once, and a value refused
// is told.
TEST_P(OfficeUsers, ValuesAddedAtOnceAreAllThere)
{
    const bool groupWrites = GetParam() == 002u;
    constexpr int kPrograms = 4;
    constexpr int kValues = 15;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QString path = Made(kind, false);
        const QStringList before = kind.stored(path);
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kPrograms; ++p) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(gate[1]);
                char c = 0;
                while (read(gate[0], &c, 1) < 0) {
                }
                QStringList values;
                for (int v = 0; v < kValues; ++v)
                    values << QStringLiteral("п%1-%2").arg(p).arg(v);
                const QStringList said = AddAs(groupWrites ? p % 2 : 0, GetParam(), kind, path, values);
                testenv::EndChild(said == QStringList(kValues, U("written")) ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program's value was not written";
        }
        const QStringList stored = kind.stored(path);
        EXPECT_EQ(stored.size(), before.size() + kPrograms * kValues);
        for (int p = 0; p < kPrograms; ++p)
            for (int v = 0; v < kValues; ++v)
                EXPECT_EQ(stored.count(QStringLiteral("п%1-%2").arg(p).arg(v)), 1) << p << "-" << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, OfficeUsers, ::testing::Values(002u, 022u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return info.param == 002u ? "umask002" : "umask022";
                         });

} // namespace officeusers_test
