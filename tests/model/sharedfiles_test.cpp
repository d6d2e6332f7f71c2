// Shared files made and renamed: a rename holds the locks of both names,
// taken in the order of (lock file, byte) and a shared byte once, so that it
// never waits on itself or on another rename; a new shared file gets its
// folder's group and rights, whoever makes it and at whatever mask.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <functional>
#include <vector>

#include "common/officerenames.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/sharedfiles.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace sharedfilestest {

QString U(const char* text) { return QString::fromUtf8(text); }

// Two names whose locks lie on one byte of the folder's lock file: renaming
// one to the other takes that byte once, at once, both ways, also when one
// name reaches the folder through a link (locks are known by the lock file's
// identity, never by a path's text); nothing else is left in the folder.
TEST(SharedFiles, ARenameBetweenNamesSharingALockByteTakesItOnce)
{
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link to the folder" : "in the folder");
        const QString folder = testenv::MakeTempFolder(U("shared-byte"));
        QString linked = folder;
        if (throughLink) {
            linked = testenv::MakeTempFolder(U("shared-byte-link")) + U("папка");
            ASSERT_TRUE(QFile::link(folder, linked));
            linked += QLatin1Char('/');
        }
        const QString a = folder + U("1773aa87a90c1687.lst");
        const QString b = linked + U("290fd8d4788adb58.lst");
        ASSERT_EQ(CSharedFileLock::LockOffsetOf(a), CSharedFileLock::LockOffsetOf(b));
        ASSERT_TRUE(CSharedFileLock::KeyOf(a) == CSharedFileLock::KeyOf(b));
        ASSERT_TRUE(testenv::WriteFileBytes(a, "значение\n"));
        const QDeadlineTimer quick(CSharedFileLock::kWaitMs / 2);
        EXPECT_EQ(RenameSharedFile(a, b).status, SharedFileStep::Status::Done);
        EXPECT_EQ(RenameSharedFile(b, a).status, SharedFileStep::Status::Done);
        EXPECT_FALSE(quick.hasExpired()) << "a rename waited on its own lock";
        EXPECT_EQ(testenv::ReadFileBytes(a), QByteArray("значение\n"));
        EXPECT_FALSE(QFileInfo::exists(b));
        EXPECT_EQ(CSharedFileLock::HeldByThisThread(), 0);
    }
}

// Two programs renaming one file back and forth between two folders, each
// the other way round: neither ever waits out the other (never "busy"), and
// the file is there once at the end.
TEST(SharedFiles, RenamesTheOtherWayRoundNeverWaitOnEachOther)
{
    const QString here = testenv::MakeTempFolder(U("rename-here"));
    const QString there = testenv::MakeTempFolder(U("rename-there"));
    const QString names[2] = {here + U("Банки.lst"), there + U("Адреса.lst")};
    ASSERT_TRUE(testenv::WriteFileBytes(names[0], "x"));
    const std::vector<int> codes = testenv::RunTogether(2, [&](int which) {
        for (int round = 0; round < 200; ++round) {
            const SharedFileStep step = RenameSharedFile(names[which], names[1 - which]);
            if (step.status == SharedFileStep::Status::Busy || step.status == SharedFileStep::Status::Failed)
                return 1;
        }
        return 0;
    });
    EXPECT_EQ(codes, std::vector<int>(2, 0));
    EXPECT_NE(QFileInfo::exists(names[0]), QFileInfo::exists(names[1]));
}

// A new shared file made by an office user at the default mask, or by the
// installation (root, 022), in the group's folder: the group's, and the
// other user writes it.
TEST(SharedFiles, ANewSharedFileGetsItsFoldersGroupAndRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    for (const int maker : {0, -1}) {
        SCOPED_TRACE(maker);
        const QString path = testenv::MakeOfficeFolder(U("shared-new")) + U("Банки.lst");
        const auto make = [&] { return CreateSharedFile(path).status == SharedFileStep::Status::Done; };
        if (maker < 0) {
            const mode_t mask = umask(022);
            const bool made = make();
            umask(mask);
            ASSERT_TRUE(made);
        } else {
            ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] { return QByteArray(make() ? "made" : "not made"); }).out,
                      "made");
        }
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0664u) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
        EXPECT_EQ(testenv::RunAsOfficeUser(1, 022, [&] {
                      QFile file(path);
                      return QByteArray(file.open(QIODevice::Append) && file.write("1\n") == 2 ? "written"
                                                                                              : "refused");
                  }).out,
                  "written");
    }
}

// A folder that keeps each user's files from the others (sticky): the other
// user's list is neither renamed nor removed by this user, and the refusal
// explains the folder's mark, the file's owner and what to ask for; the
// file stays.
TEST(SharedFiles, AStickyFoldersRefusalIsExplained)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString folder = testenv::MakeOfficeFolder(U("shared-sticky"));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 03775), 0);
    const QString path = folder + U("Банки.lst");
    ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                  return QByteArray(CreateSharedFile(path).status == SharedFileStep::Status::Done ? "made" : "not");
              }).out,
              "made");
    const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
        const SharedFileStep renamed = RenameSharedFile(path, folder + U("Адреса.lst"));
        const SharedFileStep removed = RemoveSharedFile(path);
        return QByteArray::number(int(renamed.status)) + ' ' + QByteArray::number(int(removed.status)) + ' '
               + renamed.error.toUtf8() + '|' + removed.error.toUtf8();
    });
    ASSERT_EQ(run.code, 0);
    const QString said = QString::fromUtf8(run.out);
    // Refused before the system is asked: the same check as every rename
    // and removal of a file this user may not change.
    const QString refused = QString::number(int(SharedFileStep::Status::Refused));
    EXPECT_TRUE(said.startsWith(refused + ' ' + refused + ' ')) << said.toStdString();
    for (const QString& part : {U("флаг \"sticky\""), U("drwxrwsr-t"), U("владельцу (") + testenv::UserShown(40001) + U(")")})
        EXPECT_EQ(said.count(part), 2) << part.toStdString() << " in " << said.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A shared file renamed or removed under its lock (the fragment lists',
// the list of libraries) only by a user who may write it
// (common/officerenames.h); the refusal is the step's reason.
TEST(SharedFiles, OnlyAUserWhoMayWriteAFileRenamesOrRemovesIt)
{
    const auto told = [](const SharedFileStep& step, QStringList& messages) {
        if (!step.Done())
            messages << step.error;
        return step.Done();
    };
    const officerenames::FileStep steps[] = {
        {"RenameSharedFile", "Банки.lst", "Счета.lst",
         [&](const QString& folder, QStringList& messages) {
             const SharedFileStep step = RenameSharedFile(folder + U("Банки.lst"), folder + U("Счета.lst"));
             if (step.status == SharedFileStep::Status::Refused)
                 messages << folder + U("Банки.lst");
             return told(step, messages);
         }},
        {"RemoveSharedFile", "Банки.lst", nullptr,
         [&](const QString& folder, QStringList& messages) {
             const SharedFileStep step = RemoveSharedFile(folder + U("Банки.lst"));
             if (step.status == SharedFileStep::Status::Refused)
                 messages << folder + U("Банки.lst");
             return told(step, messages);
         }},
    };
    for (const officerenames::FileStep& step : steps)
        officerenames::ExpectOnlyAWriterRenamesOrRemoves(step);
}

// A write in place that did not end (its writer killed) leaves the file cut
// off and its whole copy beside it. A rename or removal of the file puts the
// copy back first: the renamed file holds the whole work and no copy stays
// under the old name (to be put back over another file made there later);
// a removal takes the copy with the file; a removal only of an empty file
// judges the file by what it held whole (the copy's bytes: Taken).
TEST(SharedFiles, AKeptCopyLeftByACrashGoesWithItsFile)
{
    struct Case {
        const char* name;
        QByteArray cut; // what the crash left in the file
        std::function<SharedFileStep(const QString& from, const QString& to)> step;
        SharedFileStep::Status status;
        const char* atOld; // what the old name holds after (nullptr: nothing)
        const char* atNew;
    } cases[] = {
        {"rename", "раб", [](const QString& from, const QString& to) { return RenameSharedFile(from, to); },
         SharedFileStep::Status::Done, nullptr, "работа целиком"},
        {"remove", "раб", [](const QString& from, const QString&) { return RemoveSharedFile(from); },
         SharedFileStep::Status::Done, nullptr, nullptr},
        {"remove only when empty, cut to nothing", "",
         [](const QString& from, const QString&) { return RemoveSharedFile(from, true); },
         SharedFileStep::Status::Taken, "работа целиком", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeTempFolder(QStringLiteral("kept"));
        const QString from = folder + U("Банки.lst");
        const QString to = folder + U("Счета.lst");
        ASSERT_TRUE(testenv::WriteFileBytes(from, c.cut));
        ASSERT_TRUE(testenv::WriteFileBytes(KeptCopyOf(from), QByteArray("работа целиком")));
        const SharedFileStep step = c.step(from, to);
        EXPECT_EQ(step.status, c.status) << step.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(KeptCopyOf(from)));
        EXPECT_FALSE(QFileInfo::exists(KeptCopyOf(to)));
        EXPECT_EQ(QFileInfo::exists(from), c.atOld != nullptr);
        if (c.atOld != nullptr) {
            EXPECT_EQ(testenv::ReadFileBytes(from), QByteArray(c.atOld));
        }
        EXPECT_EQ(QFileInfo::exists(to), c.atNew != nullptr);
        if (c.atNew != nullptr) {
            EXPECT_EQ(testenv::ReadFileBytes(to), QByteArray(c.atNew));
        }
        // Another file made later under the old name is never overwritten
        // by a copy left behind.
        if (c.atOld == nullptr) {
            ASSERT_TRUE(WriteFileWhole(from, QByteArray("новый список")));
            const FileRead read = ReadFileWhole(from);
            EXPECT_EQ(read.bytes, QByteArray("новый список"));
        }
    }
}

// A copy of a folder tree (the first run's copy of the installation, a
// folder copied by pattern) takes the data files only: never the writers'
// temporaries (a whole copy kept by a write in place, a new version not yet
// renamed, a folder probe), the lock file or an autosave copy, which are no
// data of their own; a file whose name only looks like one is copied.
TEST(SharedFiles, AFolderCopyLeavesTheWritersTemporaries)
{
    const QString source = testenv::MakeTempFolder(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(source + U("Договоры")));
    struct Case {
        const char* name;
        bool copied;
    } cases[] = {
        {"Договоры/Аренда.adf", true},
        {"Договоры/.Аренда.adf.tervik-copy", false},
        {"Договоры/.Аренда.adf.1a2b3c4d.new", false},
        {".Банки.lst.tervik-copy", false},
        {".Банки.lst.ffff.new", false},
        {".tervik-probe-Ab12Cd", false},
        {".tervik.lock", false},
        {"Банки.lst", true},
        {".скрытый.lst", true},
        {"заметки.new", true},
        {".план.текст.new", true},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(testenv::WriteFileBytes(source + U(c.name), QByteArray(c.name)));
    const QString target = testenv::MakeTempFolder(QStringLiteral("target"));
    CDataFolders folders;
    folders.CopyFolderFiles(source, target, QStringLiteral("*.*"));
    for (const Case& c : cases) {
        EXPECT_EQ(QFileInfo::exists(target + U(c.name)), c.copied) << c.name;
        EXPECT_EQ(IsWriterTemporaryName(QFileInfo(U(c.name)).fileName()), !c.copied && QByteArray(c.name) != ".tervik.lock")
            << c.name;
    }
}

// A write in place cut off halfway through one name of a file (the writer
// killed by the system), then the file renamed or removed through its other
// name (a hard link, in the same folder or another): the write is put back
// from its copy first, so the file renamed, or the name left, holds the
// file whole, and nothing of the write stays pending.
TEST(SharedFiles, ARenameOrRemovalThroughAnotherNameTakesBackACutOffWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QByteArray whole = QByteArray("значение целиком\n").repeated(40);
    for (const bool remove : {false, true}) {
        for (const bool twoFolders : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(remove ? U("removal") : U("rename"),
                                                      twoFolders ? U("two folders") : U("one folder"))
                             .toStdString());
            const QString folder = testenv::MakeOfficeFolder(U("shared-cut"));
            QString other = folder;
            if (twoFolders) {
                other = testenv::MakeOfficeFolder(U("shared-cut-other"));
            }
            const QString first = folder + U("Банки.lst");
            const QString second = other + U("Банки (ссылка).lst");
            const QString renamed = other + U("Счета.lst");
            ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                          const bool made = WriteFileWhole(first, whole)
                                            && chmod(QFile::encodeName(first).constData(), 0664) == 0
                                            && link(QFile::encodeName(first).constData(),
                                                    QFile::encodeName(second).constData()) == 0;
                          return QByteArray(made ? "made" : "not made");
                      }).out,
                      "made");
            struct stat before {};
            ASSERT_EQ(stat(QFile::encodeName(first).constData(), &before), 0);
            const pid_t writer = fork();
            if (writer == 0) {
                if (!testenv::BecomeOfficeUser(1, 022))
                    _exit(3);
                signal(SIGXFSZ, SIG_DFL);
                const struct rlimit limit = {64 * 1024, 64 * 1024};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    _exit(4);
                (void)WriteFileWhole(first, QByteArray(256 * 1024, 'x'));
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
            ASSERT_NE(testenv::ReadFileBytes(first), whole);

            const testenv::ChildRun run = testenv::RunAsOfficeUser(2, 022, [&] {
                const SharedFileStep step = remove ? RemoveSharedFile(second) : RenameSharedFile(second, renamed);
                return step.Done() ? QByteArray("done") : "not done: " + step.error.toUtf8();
            });
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            EXPECT_EQ(run.out, QByteArray("done"));
            EXPECT_FALSE(QFileInfo::exists(second));
            EXPECT_EQ(QFileInfo::exists(renamed), !remove);
            const QString left = remove ? first : renamed;
            EXPECT_EQ(testenv::ReadFileBytes(first), whole);
            EXPECT_EQ(testenv::ReadFileBytes(left), whole);
            struct stat after {};
            ASSERT_EQ(stat(QFile::encodeName(first).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, remove ? nlink_t(1) : nlink_t(2));
            EXPECT_LT(getxattr(QFile::encodeName(first).constData(), "user.tervik.inplace", nullptr, 0), 0)
                << "nothing of the write stays pending";
        }
    }
}

} // namespace sharedfilestest
