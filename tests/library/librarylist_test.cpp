// The list of libraries without a window: create, rename, delete and choose on
// real files below a temporary templates folder, the name rules, and the rules
// of the dialog's buttons, size and layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/librarylist.h"
#include "library/librarytree.h"
#include "library/sharedlibrary.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

// Exercises creating, renaming, deleting and choosing libraries on real files, plus the list's
// plain rules for names, buttons, sizes and layout. The fixture points the shared folder settings
// at a fresh temporary templates folder; a test puts files there, scans them with
// ScanLibraryNames, calls an operation and compares its outcome, the recorded messages and the
// bytes on disk. The scan comes before a rename, delete or choice of files put there by hand,
// since those operations find a library's folder by its scanned name. Two tests fork child
// processes to act as other users or other running programs, and the children report back through
// exit codes and files. The rule tests at the end call functions that need no folder.
QString U(const char* text) { return QString::fromUtf8(text); }

// Built from a count and a character because a string literal would end at its first zero byte. It
// serves both as the content Put writes by default and as the bytes expected in a newly created
// library.
const QByteArray kEmptyLibrary(8, '\0');

class LibraryListTest : public ::testing::Test {
protected:
    // Gives every test its own settings and templates folders, so that names stored by one test
    // are not read by the next.
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        // One assignment sets the fixture's member and the global folder, so the paths a test
        // builds and those the operations build begin alike. The folder string ends in a slash;
        // file names are appended to it directly.
        templates = g_dataFolders.templatesFolder = testenv::MakeTempFolder(QStringLiteral("templates"));
        // With source 1 a chosen library is stored as the local one, with source 2 as the network
        // one; the choice test switches between them.
        g_dataFolders.sourceType = 1;
    }
    // Drops the settings folder set for this test, so that code run later does not go on writing
    // there.
    void TearDown() override { CSettingsStore::SetSettingsFolder(QString()); }

    // Puts a file (and its folders) below the templates folder.
    void Put(const QString& relative, const QByteArray& bytes = kEmptyLibrary)
    {
        // Parent folders have to exist before the write, because opening a file for writing does
        // not make them. An ASSERT in this helper ends only the helper, not the test that called
        // it, so a failed Put is reported and the test runs on.
        const QString path = templates + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(testenv::WriteFileBytes(path, bytes));
    }
    // True for a folder as well as for a file, so a check on a library must name its file and not
    // just its folder.
    bool Exists(const QString& relative) const { return QFileInfo::exists(templates + relative); }

    QString templates;
    // Collects messages until Clear is called. Tests compare the whole list, so a step that
    // follows an expected message has to clear it first.
    MessageRecorder messages;
};

// A created library is a folder of the given name with an empty library file of the same name
// inside. The second half shows that an existing folder is used as it is.
TEST_F(LibraryListTest, CreateMakesAnEmptyLibraryInAFolderOfItsName)
{
    ASSERT_EQ(CreateLibrary(U("Договоры")), LibraryListOutcome::Done);
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Договоры/Договоры.ltr")), kEmptyLibrary);
    EXPECT_EQ(ScanLibraryNames(), QStringList{U("Договоры")});
    // The map leads from the library's name to its folder, closing slash included, so a file path
    // is made by appending a file name.
    EXPECT_EQ(g_dataFolders.libraryMap.value(U("Договоры")), templates + U("Договоры/"));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // A folder of that name that already holds templates keeps them.
    Put(U("Аренда/Шаблон.adf"), "adf");
    ASSERT_EQ(CreateLibrary(U("Аренда")), LibraryListOutcome::Done);
    EXPECT_TRUE(Exists(U("Аренда/Шаблон.adf")));
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Аренда/Аренда.ltr")), kEmptyLibrary);
}

// Refusal has to leave the file byte for byte as it was, and not merely present.
TEST_F(LibraryListTest, CreateNeverReplacesAnExistingLibrary)
{
    // The content is longer than an empty library, so that a file written anew by CreateLibrary
    // would show in the comparison at the end.
    const QByteArray filled = testenv::Hex("01000000 01000000 06000000 FFFEFF01 4100 00 00 00000000 00000000");
    Put(U("Договоры/Договоры.ltr"), filled);
    EXPECT_EQ(CreateLibrary(U("Договоры")), LibraryListOutcome::Refused);
    EXPECT_EQ(messages.Texts(), QStringList{U("Библиотека с таким названием уже существует")});
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Договоры/Договоры.ltr")), filled);
}

// Covers two ways to fail: a templates folder that cannot hold anything, which is reported with a
// reason, and no templates folder at all, which gives the short message only.
TEST_F(LibraryListTest, CreateThatCannotWriteIsReported)
{
    // The templates folder is a file: neither the folder nor the library can be made.
    const QString blocker = templates + U("не папка");
    ASSERT_TRUE(testenv::WriteFileBytes(blocker, "x"));
    // A path that leads through a regular file fails for every user. Taking away write permission
    // would not stop a test run by root.
    g_dataFolders.templatesFolder = blocker + QLatin1Char('/');
    EXPECT_EQ(CreateLibrary(U("Новая")), LibraryListOutcome::Failed);
    // Said with the folder and the system's reason.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(U("Не удалось создать новую библиотеку.\nПричина: ")))
        << messages.Texts()[0].toStdString();
    EXPECT_TRUE(messages.Texts()[0].contains(blocker)) << messages.Texts()[0].toStdString();

    // An unknown templates folder never turns into a path beside the program.
    messages.Clear();
    g_dataFolders.templatesFolder.clear();
    // An empty folder must give an empty path. Joined plainly, the name would become a relative
    // path, and the library would appear in the process's working folder; the last check of this
    // test looks for exactly that.
    EXPECT_TRUE(NewLibraryFilePath(U("Новая")).isEmpty());
    EXPECT_EQ(CreateLibrary(U("Новая")), LibraryListOutcome::Failed);
    EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось создать новую библиотеку")});
    EXPECT_FALSE(QFileInfo::exists(U("Новая")));
}

// Creating and renaming share one name rule, so each name runs through both. Empty and blank names
// end silently as Nothing; names with a dot, slash, question mark or quotation mark are refused
// with one fixed text.
TEST_F(LibraryListTest, NamesAreCheckedForCreateAndRename)
{
    Put(U("Старая/Старая.ltr"));
    g_dataFolders.ScanLibraries(QString());
    struct Case {
        const char* name;
        LibraryListOutcome outcome;
    } cases[] = {
        {"", LibraryListOutcome::Nothing},
        {"   ", LibraryListOutcome::Nothing},
        {".", LibraryListOutcome::Refused},
        {"..", LibraryListOutcome::Refused},
        {"../Вне", LibraryListOutcome::Refused},
        {"Папка/Имя", LibraryListOutcome::Refused},
        {"Договоры?", LibraryListOutcome::Refused},
        {"\"Кавычки\"", LibraryListOutcome::Refused},
        {"Имя.ltr", LibraryListOutcome::Refused},
    };
    for (const Case& c : cases) {
        for (const bool rename : {false, true}) {
            // The recorder keeps the message of the round before, which would otherwise be counted
            // again here.
            messages.Clear();
            const QString name = U(c.name);
            const LibraryListOutcome outcome = rename ? RenameLibrary(U("Старая"), name) : CreateLibrary(name);
            EXPECT_EQ(outcome, c.outcome) << c.name << (rename ? " rename" : " create");
            // Only a refusal speaks: Nothing must leave the list of messages empty.
            const QStringList expected =
                c.outcome == LibraryListOutcome::Refused ? QStringList{LibraryLabelRefusal()} : QStringList{};
            EXPECT_EQ(messages.Texts(), expected) << c.name;
        }
    }
    // Nothing was made or moved.
    EXPECT_EQ(ScanLibraryNames(), QStringList{U("Старая")});
    // Looks at the raw folder too, because a stray folder without a library file in it would not
    // show up in the scan.
    EXPECT_EQ(QDir(templates).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{U("Старая")});
    EXPECT_EQ(QDir(templates + U("Старая")).entryList(QDir::Files), QStringList{U("Старая.ltr")});
}

// After a rename the library's name and its folder's name differ: А/А.ltr becomes А/Б.ltr. Code
// that needs the folder therefore has to take it from the scanned map and must not build it from
// the name.
TEST_F(LibraryListTest, RenameKeepsTheFolderAndChangesOnlyTheFileName)
{
    ASSERT_EQ(CreateLibrary(U("А")), LibraryListOutcome::Done);
    Put(U("А/Шаблон.adf"), "adf");
    // Puts the present name and its folder into the map before the rename looks the library up.
    ScanLibraryNames();
    ASSERT_EQ(RenameLibrary(U("А"), U("Б")), LibraryListOutcome::Done);
    EXPECT_FALSE(Exists(U("А/А.ltr")));
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("А/Б.ltr")), kEmptyLibrary);
    EXPECT_TRUE(Exists(U("А/Шаблон.adf")));
    EXPECT_EQ(ScanLibraryNames(), QStringList{U("Б")});
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A new name that equals the old one after blanks and letter case are set aside counts as no
// change: the outcome is Nothing, with neither a message nor a renamed file.
TEST_F(LibraryListTest, RenameByCaseOrBlanksAloneDoesNothing)
{
    Put(U("Договоры/Договоры.ltr"));
    ScanLibraryNames();
    for (const char* name : {"ДОГОВОРЫ", "Дого воры", " договоры ", "Договоры"}) {
        EXPECT_EQ(RenameLibrary(U("Договоры"), U(name)), LibraryListOutcome::Nothing) << name;
        EXPECT_EQ(ScanLibraryNames(), QStringList{U("Договоры")}) << name;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());

    // Blanks are dropped everywhere, not just at the ends: "ab c" and " A B C " both come down to
    // the same three letters. Ё and Е stay different letters, and two names without any letters
    // are equal.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"Договоры", "ДОГОВОРЫ", true}, {"Дого воры", "договоры", true}, {"ab c", " A B C ", true},
                 {"Договоры", "Договор", false},  {"Ёлка", "ЕЛКА", false},       {"", " ", true}};
    for (const Case& c : cases)
        EXPECT_EQ(SameLibraryNameLoosely(U(c.a), U(c.b)), c.same) << c.a << " / " << c.b;
}

// Both libraries lie in one folder, so the new file name is already taken there. The two files
// hold different bytes, so a replaced or swapped file would show.
TEST_F(LibraryListTest, RenameOntoAnExistingFileIsRefused)
{
    const QByteArray other = testenv::Hex("00000000 07000000");
    Put(U("Общая/Первая.ltr"));
    Put(U("Общая/Вторая.ltr"), other);
    ScanLibraryNames();
    EXPECT_EQ(RenameLibrary(U("Первая"), U("Вторая")), LibraryListOutcome::Refused);
    EXPECT_EQ(messages.Texts(), QStringList{U("Библиотека с таким названием уже существует")});
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Общая/Первая.ltr")), kEmptyLibrary);
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Общая/Вторая.ltr")), other);
}

// The list shows one entry per name, letter case aside: a rename to the name
// of any other library, or a new library of that name, wherever the other's
// file lies (also one another program made after the list was read), is
// refused, and the files stay as they were.
TEST_F(LibraryListTest, RenameToAnotherLibrarysNameAnywhereIsRefused)
{
    // Differs from the empty library, so that the two files can be told apart after the refusal.
    const QByteArray other = testenv::Hex("00000000 07000000");
    const struct Case {
        const char* newName;
        const char* otherFile;  // the other library, below the templates folder
        bool madeAfterTheList;  // put there after the list was read
    } cases[] = {
        {"Примерная библиотека", "Примерная библиотека/Примерная библиотека.ltr", false},
        {"ПРИМЕРНАЯ библиотека", "Примерная библиотека/Примерная библиотека.ltr", false},
        {"Аренда 2", "Глубоко/Вложено/аренда 2.ltr", false},
        {"Новая", "Другая/Новая.ltr", true},
        {"Новая", "Аренда/НОВАЯ.ltr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        // Each case starts from an emptied templates folder, since a file left by the case before
        // could cause the refusal by itself.
        ASSERT_TRUE(QDir(templates).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(templates));
        messages.Clear();
        Put(U("Аренда/Аренда.ltr"));
        if (!c.madeAfterTheList)
            Put(U(c.otherFile), other);
        // Files put after this scan are unknown to the map. Refusing their names takes a fresh
        // look at the disk at the time of the call.
        ScanLibraryNames();
        if (c.madeAfterTheList)
            Put(U(c.otherFile), other);

        EXPECT_EQ(RenameLibrary(U("Аренда"), U(c.newName)), LibraryListOutcome::Refused);
        EXPECT_EQ(messages.Texts(), QStringList{U("Библиотека с таким названием уже существует")});
        // Nor is a new library of that name made.
        messages.Clear();
        EXPECT_EQ(CreateLibrary(U(c.newName)), LibraryListOutcome::Refused);
        EXPECT_EQ(messages.Texts(), QStringList{U("Библиотека с таким названием уже существует")});
        QStringList libraries;
        // Walks the disk itself instead of trusting the scan, which shows one entry per name and
        // would hide a second file of the same name. Cutting off the root leaves paths that
        // compare with the table.
        for (QDirIterator it(templates, {U("*.ltr")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            libraries << it.next().mid(templates.size());
        // The iterator gives no fixed order. After sorting, Аренда/Аренда.ltr comes first in every
        // case, because А precedes the first differing letter of the other paths.
        libraries.sort();
        EXPECT_EQ(libraries, (QStringList{U("Аренда/Аренда.ltr"), U(c.otherFile)}));
        EXPECT_EQ(testenv::ReadFileBytes(templates + U("Аренда/Аренда.ltr")), kEmptyLibrary);
        EXPECT_EQ(testenv::ReadFileBytes(templates + U(c.otherFile)), other);
        // Checks the place a rename would have used: the old library's own folder with the new
        // name.
        EXPECT_FALSE(Exists(U("Аренда/") + U(c.newName) + U(".ltr")));
        EXPECT_EQ(ScanLibraryNames().size(), 2);
    }
    // A name no other library has is taken.
    messages.Clear();
    // Works on what the last case left, whose names the scan above has just read. The new name
    // merely begins with the old one, which does not make it the same name.
    ASSERT_EQ(RenameLibrary(U("Аренда"), U("Аренда помещений")), LibraryListOutcome::Done);
    EXPECT_EQ(testenv::ReadFileBytes(templates + U("Аренда/Аренда помещений.ltr")), kEmptyLibrary);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Two users of one office group at Debian's default mask, one after the
// other: a library one makes is renamed by the other, written by the first
// and deleted by the second; nobody is refused.
TEST_F(LibraryListTest, ALibraryMadeByOneUserIsRenamedWrittenAndDeletedByTheOther)
{
    // Only root may turn a child process into another user, so the test is skipped elsewhere.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    // Replaces the private temporary folder from SetUp with one set up for the office users. Both
    // the member and the global have to change, as the steps use either.
    templates = g_dataFolders.templatesFolder = testenv::MakeOfficeFolder(U("office-templates"));
    LibraryFile content;
    content.items.resize(1);
    content.items[0].label = U("Договоры аренды");
    // A step is the index of the office user who acts and an action that tells whether it
    // succeeded. The actions run in a child, after its scan, so the path lookups in them see that
    // child's map.
    const struct Step {
        int user;
        std::function<bool()> act;
    } steps[] = {
        {0, [] { return CreateLibrary(U("Общая")) == LibraryListOutcome::Done; }},
        {1, [] { return RenameLibrary(U("Общая"), U("Общая офиса")) == LibraryListOutcome::Done; }},
        {0,
         [&] {
             return ReplaceSharedLibrary(g_dataFolders.GetLibraryFilePath(U("Общая офиса")), content).status
                    == LibraryWriteResult::Status::Written;
         }},
        // A template added to the library's folder by the other user.
        {1, [&] { return testenv::WriteFileBytes(templates + U("Общая/Шаблон.adf"), "adf"); }},
    };
    for (const Step& step : steps) {
        // Each step gets its own process, because the change of user is meant for that step alone
        // and the test itself has to stay root. What the child changes in memory is lost; only its
        // files remain.
        const pid_t child = fork();
        if (child == 0) {
            if (!testenv::BecomeOfficeUser(step.user, 022))
                testenv::EndChild(77);
            // A recorder of the child's own, so that only messages from this step are counted.
            MessageRecorder recorder;
            // The map is inherited as it was before the fork and knows nothing of what earlier
            // children did, so each child has to scan anew.
            ScanLibraryNames();
            // The exit code is 0 only if the action succeeded and said nothing. A success with one
            // message gives 1 and fails the step like an error.
            testenv::EndChild((step.act() ? 0 : 1) + int(recorder.Texts().size()));
        }
        int status = 0;
        // Waiting here keeps the steps in sequence; the rename must find the library the first
        // step made.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ScanLibraryNames();
    LibraryFile read;
    // The renamed file lies in the folder of the first name, and the label shows that the write by
    // the first user reached it.
    ASSERT_TRUE(ReadLibraryFile(templates + U("Общая/Общая офиса.ltr"), read));
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0].label, U("Договоры аренды"));
    EXPECT_FALSE(Exists(U("Общая/Общая.ltr")));
    EXPECT_TRUE(Exists(U("Общая/Шаблон.adf")));

    // The second user deletes a file that the first wrote last, again in a child with its own
    // scan.
    const pid_t child = fork();
    if (child == 0) {
        if (!testenv::BecomeOfficeUser(1, 022))
            testenv::EndChild(77);
        MessageRecorder recorder;
        ScanLibraryNames();
        testenv::EndChild((DeleteLibrary(U("Общая офиса")) == LibraryListOutcome::Done ? 0 : 1)
                          + int(recorder.Texts().size()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(Exists(U("Общая/Общая офиса.ltr")));
}

// Programs write a library (each adds items, one at a time, through the
// one way a library is written) while another program renames or deletes
// it: every item whose write was reported done is in the renamed library,
// and the old name never comes back.
TEST_F(LibraryListTest, ARenameOrDeleteWhileProgramsWriteLosesNothingReportedWritten)
{
    // Kept apart from the templates folder, which is emptied at the start of each round.
    const QString reports = testenv::MakeTempFolder(QStringLiteral("written"));
    constexpr int kWriters = 3;
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "delete");
        ASSERT_TRUE(QDir(templates).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(templates));
        Put(U("Общая/Общая.ltr"));
        const QString path = templates + U("Общая/Общая.ltr");
        std::vector<pid_t> children;
        // Starts four processes: numbers 0 to 2 write, and the last, equal to kWriters, renames or
        // deletes. The parent only collects their ids and goes on with the loop.
        for (int w = 0; w <= kWriters; ++w) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child != 0) {
                children.push_back(child);
                continue;
            }
            MessageRecorder recorder;
            if (w == kWriters) { // renames or deletes once the library holds 20 items
                ScanLibraryNames();
                // Limits the wait for 20 items to a minute, so that writers that never get going
                // cannot hang the test. After that the rename or delete is tried anyway.
                const QDeadlineTimer deadline(60000);
                LibraryFile seen;
                // Waiting for items makes sure that the writers are at work when the library is
                // renamed or deleted.
                while (!(ReadLibraryFile(path, seen) && seen.items.size() >= 20) && !deadline.hasExpired())
                    QThread::yieldCurrentThread();
                const LibraryListOutcome outcome =
                    rename ? RenameLibrary(U("Общая"), U("Общая офиса")) : DeleteLibrary(U("Общая"));
                testenv::EndChild((outcome == LibraryListOutcome::Done ? 0 : 1) + int(recorder.Texts().size()));
            }
            QByteArray written;
            int missing = 0;
            int other = 0;
            // A writer stops once the library was missing three times, whether at the read or at
            // the write. The limit of 300 rounds ends it if the library never goes.
            for (int i = 0; i < 300 && missing < 3; ++i) { // 20 before the rename
                LibraryFile base;
                if (!ReadLibraryFile(path, base)) {
                    ++missing;
                    continue;
                }
                // The write gets both the items as they were read and the list with one more.
                // Other writers may have added items in between, and these must survive, since the
                // final check expects the labels of all writers.
                LibraryFile mine = base;
                mine.items.emplace_back();
                // Writer and round number make the label unique, for instance п1-7, so a lost or
                // doubled item can be named.
                mine.items.back().label = QStringLiteral("п%1-%2").arg(w).arg(i);
                const LibraryWriteResult result = WriteSharedLibrary(path, base.items, mine);
                // Only writes reported as done go into the report; these are the ones the test
                // holds the library to.
                if (result.status == LibraryWriteResult::Status::Written)
                    written += mine.items.back().label.toUtf8() + '\n';
                else if (result.status == LibraryWriteResult::Status::Missing)
                    ++missing;
                else
                    ++other;
            }
            testenv::WriteFileBytes(reports + QString::number(w), written);
            // A clean end means that the writer saw the library go and had no other failure. A
            // writer that used up its 300 rounds first ends with a nonzero code and fails the
            // test.
            testenv::EndChild((missing == 3 ? 0 : 1) + other);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        // A writer that made the file again under its old path, after the rename or delete, would
        // be found here.
        EXPECT_FALSE(QFileInfo::exists(path)) << "the old library came back";
        // After a delete no library is left to compare, so that round ends here.
        if (!rename)
            continue;
        QStringList expected;
        // Gathers the reported labels of the three writers; the empty piece after the last line
        // break is skipped.
        for (int w = 0; w < kWriters; ++w)
            expected += QString::fromUtf8(testenv::ReadFileBytes(reports + QString::number(w)))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        LibraryFile stored;
        ASSERT_TRUE(ReadLibraryFile(templates + U("Общая/Общая офиса.ltr"), stored));
        QStringList labels;
        for (const LibraryFileItem& item : stored.items)
            labels << item.label;
        // The writers interleave differently in each run, so both lists are sorted. Equality then
        // finds a lost item as well as a doubled or unreported one.
        labels.sort();
        expected.sort();
        EXPECT_EQ(labels, expected);
    }
}

// Tells apart a library whose file has gone since the scan, reported with path and reason, and a
// name the scan never found, for which there is no path to show.
TEST_F(LibraryListTest, FailedRenameAndDeleteAreReported)
{
    Put(U("Пропавшая/Пропавшая.ltr"));
    ScanLibraryNames();
    // Another program removed the file after the list was filled.
    ASSERT_TRUE(QFile::remove(templates + U("Пропавшая/Пропавшая.ltr")));

    EXPECT_EQ(RenameLibrary(U("Пропавшая"), U("Новая")), LibraryListOutcome::Failed);
    const QString gone = U("\nФайл: \"") + templates + U("Пропавшая/Пропавшая.ltr\".\n"
                                                          "Причина: файла нет (он удален или перемещен).");
    EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось переименовать библиотеку") + gone});
    EXPECT_FALSE(Exists(U("Пропавшая/Новая.ltr")));

    messages.Clear();
    EXPECT_EQ(DeleteLibrary(U("Пропавшая")), LibraryListOutcome::Failed);
    EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось удалить библиотеку") + gone});

    // A name the scan never found.
    messages.Clear();
    EXPECT_EQ(DeleteLibrary(U("Нет такой")), LibraryListOutcome::Failed);
    EXPECT_EQ(RenameLibrary(U("Нет такой"), U("Другая")), LibraryListOutcome::Failed);
    EXPECT_EQ(messages.Texts(),
              (QStringList{U("Не удалось удалить библиотеку"), U("Не удалось переименовать библиотеку")}));
}

// Only the library file goes. The folder and its templates stay, and without a library file the
// folder is no longer listed.
TEST_F(LibraryListTest, DeleteRemovesOnlyTheLibraryFile)
{
    Put(U("Договоры/Договоры.ltr"));
    Put(U("Договоры/Купля.adf"), "adf");
    Put(U("Другая/Другая.ltr"));
    ScanLibraryNames();
    ASSERT_EQ(DeleteLibrary(U("Договоры")), LibraryListOutcome::Done);
    EXPECT_FALSE(Exists(U("Договоры/Договоры.ltr")));
    EXPECT_TRUE(Exists(U("Договоры/Купля.adf")));
    EXPECT_EQ(ScanLibraryNames(), QStringList{U("Другая")});
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The same name in two folders is shown once, and the extension has to be in small letters to
// count as a library.
TEST_F(LibraryListTest, ScanShowsEveryNameOnceInListOrder)
{
    Put(U("в/в.ltr"));
    Put(U("Б/Б.ltr"));
    Put(U("а/а.ltr"));
    Put(U("глубоко/вложено/а.ltr"));
    Put(U("Б/не библиотека.LTR"));
    Put(U("Б/шаблон.adf"), "adf");
    const QStringList names = ScanLibraryNames();
    EXPECT_EQ(names, (QStringList{U("а"), U("Б"), U("в")}));
    // The row is found without regard to letter case; -1 stands for a name that is not in the
    // list.
    EXPECT_EQ(FindLibraryRow(names, U("б")), 1);
    EXPECT_EQ(FindLibraryRow(names, U("В")), 2);
    EXPECT_EQ(FindLibraryRow(names, U("г")), -1);

    // Letter case is secondary: a stands before B, and Latin before Cyrillic. Names equal but for
    // case are put with the capital first, so the order does not depend on how they came in.
    QStringList mixed{U("б"), U("Б"), U("а"), U("B"), U("a")};
    SortLibraryNames(mixed);
    EXPECT_EQ(mixed, (QStringList{U("a"), U("B"), U("а"), U("Б"), U("б")}));
}

// Choosing returns the library's file path and stores the name for the current source only; the
// other source keeps its own name.
TEST_F(LibraryListTest, ChooseStoresTheNameOfTheCurrentSource)
{
    Put(U("Договоры/Договоры.ltr"));
    Put(U("Сеть/Сеть.ltr"));
    ScanLibraryNames();
    // Starts from another name, so that an assignment left out would show.
    g_dataFolders.libraryName = g_dataFolders.localLibraryName = U("Старая");

    EXPECT_EQ(ChooseLibrary(U("Договоры")), templates + U("Договоры/Договоры.ltr"));
    EXPECT_EQ(g_dataFolders.libraryName, U("Договоры"));
    EXPECT_EQ(g_dataFolders.localLibraryName, U("Договоры"));
    CSettingsStore store;
    EXPECT_EQ(store.GetString(QStringLiteral("name_local_library")), U("Договоры"));
    EXPECT_EQ(store.GetString(QStringLiteral("name_network_library")), QString());

    // Switches to the network source. The store made above reads the new value afterwards, and the
    // local name must still be the one chosen before.
    g_dataFolders.sourceType = 2;
    EXPECT_EQ(ChooseLibrary(U("Сеть")), templates + U("Сеть/Сеть.ltr"));
    EXPECT_EQ(g_dataFolders.networkLibraryName, U("Сеть"));
    EXPECT_EQ(g_dataFolders.localLibraryName, U("Договоры"));
    EXPECT_EQ(store.GetString(QStringLiteral("name_network_library")), U("Сеть"));
    EXPECT_EQ(store.GetString(QStringLiteral("name_local_library")), U("Договоры"));
}

TEST(LibraryListRules, ButtonsSelectionAndLook)
{
    // The buttons are enabled when the selected name differs from the current library's. The
    // comparison is exact, so "договоры" beside "Договоры" enables them, unlike the looser rules
    // for finding a row.
    struct Enabling {
        const char* selected;
        const char* current;
        bool enabled;
    } enabling[] = {{"Договоры", "Договоры", false}, {"договоры", "Договоры", true},
                    {"Аренда", "Договоры", true},    {"", "Договоры", true},
                    {"", "", false}};
    for (const Enabling& c : enabling)
        EXPECT_EQ(LibraryChangeButtonsEnabled(U(c.selected), U(c.current)), c.enabled) << c.selected << "|" << c.current;

    // The count is the one after the deletion. The selection stays on its row number or moves to
    // the new last row: row 2 of 2 left becomes 1, and an empty list gives -1.
    struct AfterDelete {
        int oldRow, count, row;
    } rows[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {0, 0, -1}, {3, 3, 2}};
    for (const AfterDelete& c : rows)
        EXPECT_EQ(LibraryRowAfterDelete(c.oldRow, c.count), c.row) << c.oldRow << " of " << c.count;

    EXPECT_EQ(LibraryListLook(ProgramId::A).objectName, QStringLiteral("id223"));
    EXPECT_EQ(LibraryListLook(ProgramId::A).title, U("Список библиотек"));
    EXPECT_EQ(LibraryListLook(ProgramId::B).objectName, QStringLiteral("id158"));
    EXPECT_EQ(LibraryListLook(ProgramId::B).title, U(" Библиотеки"));
}

// A stored size of exactly 1 by 1 gives the default, 440 by 440 or 440 by 380 for the small look.
// Other sizes are raised side by side to the minimum and cut at 20000: 600 by 240 becomes 600 by
// 251 in the normal look and stays in the small one.
TEST(LibraryListRules, SizeOnOpeningAndSmallest)
{
    struct Case {
        // Unsigned, as the stored values may exceed the range of int; 4000000000 has to be limited
        // before it becomes a window size.
        uint32_t cx, cy;
        bool small;
        QSize size;
    } cases[] = {
        {1, 1, false, {440, 440}},    {1, 1, true, {440, 380}},     {354, 250, false, {355, 251}},
        {354, 227, true, {355, 228}}, {355, 251, false, {355, 251}}, {600, 240, true, {600, 240}},
        {600, 240, false, {600, 251}}, {0, 0, false, {355, 251}},   {4000000000u, 500, false, {20000, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryListOpeningSize(c.cx, c.cy, c.small), c.size) << c.cx << "x" << c.cy << " " << c.small;
    EXPECT_EQ(LibraryListMinimumSize(true), QSize(355, 228));
    EXPECT_EQ(LibraryListMinimumSize(false), QSize(355, 251));
}

// The buttons keep their distance from the right edge, and the group and list take the remaining
// space. At 440 wide the buttons span 334 to 424, leaving 16; the group ends at 319, 15 before
// them, and at 388 of 400 in height.
TEST(LibraryListRules, LayoutFollowsTheClientArea)
{
    const LibraryListLayout normal = LibraryListLayoutFor(QSize(440, 400), false);
    const QRect normalButtons[5] = {{334, 9, 90, 34}, {334, 45, 90, 34}, {334, 98, 90, 34}, {334, 134, 90, 34},
                                    {334, 170, 90, 34}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(normal.buttons[i], normalButtons[i]) << i;
    EXPECT_EQ(normal.group, QRect(9, 4, 310, 384));
    EXPECT_EQ(normal.list, QRect(11, 14, 306, 372));

    const LibraryListLayout small = LibraryListLayoutFor(QSize(400, 300), true);
    // The small look has 30 high buttons 2 apart, so 9 is followed by 41; a wider gap of 16
    // separates the first pair from the other three, which puts the third at 87. The normal look
    // does the same with 34, 2 and 19.
    const int smallTops[5] = {9, 41, 87, 119, 151};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(small.buttons[i], QRect(294, smallTops[i], 87, 30)) << i;
    EXPECT_EQ(small.group, QRect(9, 3, 270, 285));
    EXPECT_EQ(small.list, QRect(10, 10, 268, 277));
}

} // namespace
