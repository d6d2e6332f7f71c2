// The lock of a shared file: one holder at a time, across threads, programs
// and users; the files of a folder share one lock file and each has its own
// lock; a holder that is gone leaves no lock; a file reached through a link
// has the lock of the file written; a folder without rights is no busy file;
// the lock file is made once with the folder's rights, whatever the mask, and
// never replaced: a lock file this user cannot write is a refusal that names
// it, its owner and its rights; three users starting at once never hold one
// file's lock together.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/testenv.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// A child process running `work`; its exit code is what `work` returns.
pid_t Start(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0)
        testenv::EndChild(work());
    return child;
}

// The exit code of a child; -1 when it did not end normally.
int Wait(pid_t child)
{
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A holder in a child process: takes the lock, says so on `ready`, and then
// waits for a byte on `go` (or for its end).
pid_t StartHolder(const QString& path, int which, unsigned mask, int ready, int go)
{
    return Start([=] {
        if (which >= 0 && !testenv::BecomeOfficeUser(which, mask))
            return 3;
        const CSharedFileLock lock(path, 0);
        const char held = lock.IsHeld() ? 'h' : 'n';
        if (write(ready, &held, 1) != 1)
            return 4;
        char c = 0;
        while (read(go, &c, 1) < 0) {
        }
        testenv::EndChild(lock.IsHeld() ? 0 : 1); // without letting go
    });
}

TEST(SharedFileLock, OneHolderAtATimeAndTheNextAfterTheRelease)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(U("оргформа.lst"));
    EXPECT_EQ(CSharedFileLock::LockPathOf(path), dir.filePath(U(".tervik.lock")));
    {
        CSharedFileLock first(path);
        ASSERT_TRUE(first.IsHeld());
        EXPECT_EQ(CSharedFileLock::HeldByThisThread(), 1);
        CSharedFileLock second(path, 50);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsBusy());
        EXPECT_TRUE(second.Error().contains(U("занят другой программой")));
        EXPECT_TRUE(second.Error().contains(path));
    }
    EXPECT_EQ(CSharedFileLock::HeldByThisThread(), 0);
    CSharedFileLock after(path, 50);
    EXPECT_TRUE(after.IsHeld());
    EXPECT_TRUE(QFile::exists(CSharedFileLock::LockPathOf(path))) << "the lock file stays";
}

// The shared files of one folder: one lock file among them, and a lock of
// each file's own: holding them all at once keeps out a second holder of
// each, and nothing else.
TEST(SharedFileLock, TheFilesOfAFolderShareOneLockFileAndHaveLocksOfTheirOwn)
{
    QTemporaryDir dir;
    const QStringList names{U("оргформа.lst"), U("Банки.lst"), U("clauses.lst"), U("Примерная библиотека.ltr"),
                            U("~@Договор займа.adf"), U("Договор займа.adf"), U("a"), U("b")};
    std::vector<long long> offsets;
    std::vector<std::unique_ptr<CSharedFileLock>> held;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const long long offset = CSharedFileLock::LockOffsetOf(path);
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, 1ll << 62);
        EXPECT_EQ(std::count(offsets.begin(), offsets.end(), offset), 0) << name.toStdString();
        offsets.push_back(offset);
        held.push_back(std::make_unique<CSharedFileLock>(path, 0));
        EXPECT_TRUE(held.back()->IsHeld()) << name.toStdString();
    }
    EXPECT_EQ(CSharedFileLock::HeldByThisThread(), int(names.size()));
    for (const QString& name : names)
        EXPECT_TRUE(CSharedFileLock(dir.filePath(name), 0).IsBusy()) << name.toStdString();
    // Letting one go frees that one only.
    held[2].reset();
    EXPECT_TRUE(CSharedFileLock(dir.filePath(names[2]), 0).IsHeld());
    EXPECT_TRUE(CSharedFileLock(dir.filePath(names[3]), 0).IsBusy());
    held.clear();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{U(".tervik.lock")});
    EXPECT_TRUE(CSharedFileLock::IsLockFileName(U(".tervik.lock")));
    for (const QString& name : {U("Банки.lst"), U("tervik.lock"), U(".lock"), U(".Банки.lst"), U("~@Договор.adf"),
                                U(".Банки.lst.lock")})
        EXPECT_FALSE(CSharedFileLock::IsLockFileName(name)) << name.toStdString();
}

// A file named as a lock of one file (".NAME.lock"), empty or not, held or
// not, is no lock: the file's lock is taken at once in the folder's lock
// file, and that file is left as it is.
TEST(SharedFileLock, AFileNamedLikeALockOfOneFileIsNoLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(U("Банки.lst"));
    const QString other = dir.filePath(U(".Банки.lst.lock"));
    ASSERT_TRUE(testenv::WriteFileBytes(other, "4242\ntervik\n"));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadWrite));
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(otherFile.handle(), F_OFD_SETLK, &fl), 0);
    {
        const CSharedFileLock lock(path, 0);
        EXPECT_TRUE(lock.IsHeld()) << lock.Error().toStdString();
    }
    otherFile.close();
    EXPECT_EQ(testenv::ReadFileBytes(other), QByteArray("4242\ntervik\n"));
}

// A lock file that is not a plain file (a link, followed or not, to a file
// elsewhere; a folder; a pipe) is a refusal that names it and what it is,
// at once, never busy: nothing is written through it, a link's target keeps
// its bytes and rights, a pipe its rights. A temporary lock file of a
// program killed while making the lock file (".tervik.lock.PID.RAND") keeps
// nobody out.
TEST(SharedFileLock, ALockFileThatIsNoPlainFileIsRefusedAndNeverWrittenThrough)
{
    const struct Case {
        const char* what;
        const char* kind; // what the refusal calls it
        std::function<bool(const QString& lock, const QString& elsewhere)> make;
    } cases[] = {
        {"a link to a file elsewhere", "ссылка",
         [](const QString& lock, const QString& elsewhere) {
             return symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(lock).constData()) == 0;
         }},
        {"a folder", "папка",
         [](const QString& lock, const QString&) { return mkdir(QFile::encodeName(lock).constData(), 0775) == 0; }},
        {"a pipe", "канал",
         [](const QString& lock, const QString&) { return mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QTemporaryDir other;
        // A folder that gives everyone write: nothing in it is widened
        // that is not the lock file.
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString lockPath = dir.filePath(U(".tervik.lock"));
        const QString elsewhere = other.filePath(U("чужой"));
        ASSERT_TRUE(testenv::WriteFileBytes(elsewhere, "keep"));
        ASSERT_EQ(chmod(QFile::encodeName(elsewhere).constData(), 0600), 0);
        ASSERT_TRUE(c.make(lockPath, elsewhere));
        struct stat before {};
        ASSERT_EQ(lstat(QFile::encodeName(lockPath).constData(), &before), 0);
        const CSharedFileLock lock(dir.filePath(U("Банки.lst")), 2000);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_FALSE(lock.IsHeldElsewhere()) << lock.Error().toStdString();
        EXPECT_TRUE(lock.Error().contains(U(".tervik.lock")) && lock.Error().contains(U(c.kind)))
            << lock.Error().toStdString();
        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(lockPath).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(testenv::ReadFileBytes(elsewhere), QByteArray("keep"));
        struct stat target {};
        ASSERT_EQ(stat(QFile::encodeName(elsewhere).constData(), &target), 0);
        EXPECT_EQ(target.st_mode & 07777, 0600u);
    }

    QTemporaryDir dir;
    const QString stale = dir.filePath(U(".tervik.lock.99999.5eed"));
    ASSERT_TRUE(testenv::WriteFileBytes(stale, ""));
    const CSharedFileLock lock(dir.filePath(U("Банки.lst")), 0);
    EXPECT_TRUE(lock.IsHeld()) << lock.Error().toStdString();
}

// A holder that ends without letting go, or is killed, leaves no lock: the
// next takes it at once, without waiting. While it lives, its lock holds.
TEST(SharedFileLock, AHolderThatIsGoneLeavesNoLockBehind)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        QTemporaryDir dir;
        const QString path = dir.filePath(U("clauses.lst"));
        int ready[2];
        int go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const pid_t holder = StartHolder(path, -1, 022, ready[1], go[0]);
        char held = 0;
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 'h');
        EXPECT_TRUE(CSharedFileLock(path, 30).IsBusy()) << "a live holder's lock holds";
        if (killed)
            kill(holder, SIGKILL);
        else
            ASSERT_EQ(write(go[1], "x", 1), 1);
        EXPECT_EQ(Wait(holder), killed ? -1 : 0);
        EXPECT_TRUE(CSharedFileLock(path, 0).IsHeld());
        for (const int fd : {ready[0], ready[1], go[0], go[1]})
            close(fd);
    }
}

// Two locks in one program, each in a thread of its own, never held at once.
TEST(SharedFileLock, ThreadsOfOneProgramExcludeEachOther)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(U("Банки.lst"));
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                const CSharedFileLock lock(path);
                if (!lock.IsHeld()) {
                    ++failures;
                    continue;
                }
                if (inside.fetch_add(1) != 0)
                    ++overlaps;
                std::this_thread::yield();
                inside.fetch_sub(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(failures.load(), 0);
}

// Where only the classic lock (of the process) is had: two holders of the
// program never hold one file at once, and letting one file of a folder go
// keeps every other file of it locked (closing a descriptor of the lock file
// would let all of the program's locks in it go).
TEST(SharedFileLock, WithTheClassicLockEachFileStaysLockedUntilItsOwnRelease)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(U("Банки.lst"));
    const QString b = dir.filePath(U("clauses.lst"));
    const QString c = dir.filePath(U("Общая.ltr"));
    // What another program finds, asking the system (a copy of this program
    // would take its table of holders along): 0 free, 1 locked.
    const auto fromAnotherProgram = [](const QString& path) {
        return Wait(Start([&] {
            const int fd = open(QFile::encodeName(CSharedFileLock::LockPathOf(path)).constData(), O_RDONLY);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = CSharedFileLock::LockOffsetOf(path);
            fl.l_len = 1;
            if (fd < 0 || fcntl(fd, F_OFD_GETLK, &fl) != 0)
                return 2;
            return fl.l_type == F_UNLCK ? 0 : 1;
        }));
    };
    const int faults = Wait(Start([&] {
        CSharedFileLock::UseClassicLocksOnly();
        int faults = 0;
        {
            auto first = std::make_unique<CSharedFileLock>(a, 0);
            const CSharedFileLock second(b, 0);
            faults += first->IsHeld() && second.IsHeld() ? 0 : 1;
            faults += CSharedFileLock(a, 0).IsBusy() ? 0 : 1; // in this program
            faults += fromAnotherProgram(a) == 1 ? 0 : 1;
            faults += fromAnotherProgram(c) == 0 ? 0 : 1; // a third file
            first.reset();
            faults += fromAnotherProgram(a) == 0 ? 0 : 1;
            faults += fromAnotherProgram(b) == 1 ? 0 : 1;
            const CSharedFileLock again(a, 0);
            faults += again.IsHeld() ? 0 : 1;
            faults += fromAnotherProgram(b) == 1 ? 0 : 1;
        }
        faults += fromAnotherProgram(b) == 0 ? 0 : 1;
        std::atomic<int> inside{0};
        std::atomic<int> overlaps{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 100; ++round) {
                    const CSharedFileLock lock(t % 2 ? a : b);
                    const CSharedFileLock shared(c);
                    if (!lock.IsHeld() || !shared.IsHeld()) {
                        ++overlaps;
                        continue;
                    }
                    if (inside.fetch_add(1) != 0)
                        ++overlaps;
                    std::this_thread::yield();
                    inside.fetch_sub(1);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        return std::min(faults + overlaps.load(), 100);
    }));
    EXPECT_EQ(faults, 0);
}

// The lock is of the file a write goes to: a link (or a link to a link) and
// the file itself share one lock beside the file.
TEST(SharedFileLock, AFileReachedThroughALinkHasTheLockOfItsTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(U("общие")));
    const QString target = dir.filePath(U("общие/Банки.lst"));
    ASSERT_TRUE(testenv::WriteFileBytes(target, QByteArray()));
    const QString link = dir.filePath(U("Банки.lst"));
    const QString chain = dir.filePath(U("банки-ссылка.lst"));
    ASSERT_EQ(symlink("общие/Банки.lst", QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(link).constData(), QFile::encodeName(chain).constData()), 0);
    EXPECT_EQ(CSharedFileLock::LockPathOf(link), dir.filePath(U("общие/.tervik.lock")));
    EXPECT_EQ(CSharedFileLock::LockPathOf(chain), CSharedFileLock::LockPathOf(target));
    EXPECT_EQ(CSharedFileLock::LockOffsetOf(link), CSharedFileLock::LockOffsetOf(target));
    EXPECT_EQ(CSharedFileLock::LockOffsetOf(chain), CSharedFileLock::LockOffsetOf(target));
    // A link to a device is written through: its lock stays beside the link,
    // never among the devices.
    const QString device = dir.filePath(U("null.lst"));
    ASSERT_EQ(symlink("/dev/null", QFile::encodeName(device).constData()), 0);
    EXPECT_EQ(CSharedFileLock::LockPathOf(device), dir.filePath(U(".tervik.lock")));
    EXPECT_EQ(CSharedFileLock::LockOffsetOf(device), CSharedFileLock::LockOffsetOf(dir.filePath(U("null.lst"))));
    EXPECT_NE(CSharedFileLock::LockOffsetOf(device), CSharedFileLock::LockOffsetOf(target));
    for (const QString& held : {link, chain, target}) {
        const CSharedFileLock lock(held, 0);
        ASSERT_TRUE(lock.IsHeld());
        for (const QString& other : {link, chain, target})
            EXPECT_TRUE(CSharedFileLock(other, 0).IsBusy()) << held.toStdString() << " / " << other.toStdString();
    }
}

// Two names of one file (hard links, in one folder or in two): its writers
// through either name take turns, and its write in place, locked on the
// file itself, keeps a reader through the other name waiting; another file
// of the folder keeps locks of its own. With one name left, a file's lock
// is its name's again.
TEST(SharedFileLock, TwoNamesOfOneFileHaveOneLock)
{
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(U("x")) && QDir(dir.path()).mkpath(U("y")));
        const QString first = dir.filePath(U("x/Банки.lst"));
        const QString second = dir.filePath(twoFolders ? U("y/Счета.lst") : U("x/Счета.lst"));
        const QString other = dir.filePath(U("x/Другой.lst"));
        ASSERT_TRUE(testenv::WriteFileBytes(first, "значение\n"));
        ASSERT_TRUE(testenv::WriteFileBytes(other, "другое\n"));
        ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        {
            const CSharedFileLock lock(first, 0);
            ASSERT_TRUE(lock.IsHeld());
            EXPECT_TRUE(CSharedFileLock(second, 0).IsBusy());
            EXPECT_TRUE(CSharedFileLock(other, 0).IsHeld());
        }
        {
            const CSharedFileLock inPlace(first, 0, CSharedFileLock::Kind::InPlace);
            ASSERT_TRUE(inPlace.IsHeld());
            ASSERT_GE(inPlace.FileDescriptor(), 0);
            const CSharedFileLock reading(second, 0, CSharedFileLock::Kind::Read);
            EXPECT_TRUE(reading.IsHeldElsewhere());
            EXPECT_EQ(reading.FileDescriptor(), -1);
            EXPECT_GE(CSharedFileLock(other, 0, CSharedFileLock::Kind::Read).FileDescriptor(), 0);
        }
        const CSharedFileLock reading(second, 0, CSharedFileLock::Kind::Read);
        EXPECT_GE(reading.FileDescriptor(), 0) << "read once the write in place is over";
        ASSERT_EQ(unlink(QFile::encodeName(first).constData()), 0);
        if (twoFolders) {
            const CSharedFileLock lock(first, 0);
            EXPECT_TRUE(lock.IsHeld());
            EXPECT_TRUE(CSharedFileLock(second, 0).IsHeld());
        }
    }
}

TEST(SharedFileLock, AFolderWithoutRightsIsNoBusyFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    CSharedFileLock lock(dir.filePath(U("a.lst")), 50);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsBusy());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A disk mounted read-only, with the lock file and the file made while it
// could be written: taking the lock is refused and blamed on the folder's
// disk, not on the lock file, and a write of the file says the same of the
// file. (A disk of its own, in a mount namespace of the test's child.)
TEST(SharedFileLock, AReadOnlyDiskIsBlamedOnItsFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    const QString folder = testenv::MakeTempFolder(U("ro-mount"));
    const QString file = folder + U("Банки.lst");
    const QByteArray folderName = QFile::encodeName(QDir::cleanPath(folder));
    const int code = Wait(Start([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", folderName.constData(), "tmpfs", 0, "size=1m") != 0)
            return 3;
        {
            const CSharedFileLock lock(file);
            if (!lock.IsHeld() || !WriteFileWhole(file, QByteArray("old")))
                return 4;
        }
        if (mount(nullptr, folderName.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 3;
        const CSharedFileLock lock(file, 0);
        if (lock.IsHeld() || lock.IsHeldElsewhere())
            return 5;
        const QString said = lock.Error();
        if (!said.contains(U("подключенном только для чтения")) || !said.contains(QDir::cleanPath(folder))
            || said.contains(U("файл блокировки")))
            return 6;
        QString error;
        if (WriteFileWhole(file, QByteArray("new"), &error) || !error.contains(U("подключенном только для чтения")))
            return 7;
        return testenv::ReadFileBytes(file) == "old" ? 0 : 8;
    }));
    if (code == 3)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

// Two ordinary users of one group, with the mode masks of an office (002)
// and of Debian's default (022).
class SharedFileLockTwoUsers : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "changing to two users needs root";
        folder = testenv::MakeOfficeFolder(U("office"));
        path = folder + U("Банки.lst");
    }
    QString folder;
    QString path;
};

// Both users take the lock round after round; while one holds it, it owns a
// marker file that only one holder may make: the other never finds it made.
TEST_P(SharedFileLockTwoUsers, NeverHeldByBothAtOnce)
{
    const QByteArray marker = QFile::encodeName(folder + U("marker"));
    std::vector<pid_t> users;
    for (int which = 0; which < 2; ++which) {
        users.push_back(Start([&, which] {
            if (!testenv::BecomeOfficeUser(which, GetParam()))
                return 3;
            int faults = 0;
            for (int round = 0; round < 1000 && faults < 50; ++round) {
                const CSharedFileLock lock(path);
                if (!lock.IsHeld()) {
                    ++faults;
                    continue;
                }
                const int fd = open(marker.constData(), O_WRONLY | O_CREAT | O_EXCL, 0664);
                if (fd < 0) {
                    ++faults; // another holder's marker
                    continue;
                }
                close(fd);
                if (unlink(marker.constData()) != 0)
                    ++faults;
            }
            return faults;
        }));
    }
    for (const pid_t user : users)
        EXPECT_EQ(Wait(user), 0);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(CSharedFileLock::LockPathOf(path)).constData(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWGRP) << "the group may lock it";
}

// One user's program holds the lock and is killed: the other user takes it
// at once. While the holder lives, the other finds it busy.
TEST_P(SharedFileLockTwoUsers, AKilledUsersLockDoesNotBlockTheOther)
{
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t holder = StartHolder(path, 0, GetParam(), ready[1], go[0]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'h');
    const auto other = [&] {
        return Wait(Start([&] {
            if (!testenv::BecomeOfficeUser(1, GetParam()))
                return 3;
            const CSharedFileLock lock(path, 0);
            return lock.IsHeld() ? 0 : lock.IsBusy() ? 1 : 2;
        }));
    };
    EXPECT_EQ(other(), 1) << "busy while its holder lives";
    kill(holder, SIGKILL);
    EXPECT_EQ(Wait(holder), -1);
    EXPECT_EQ(other(), 0) << "taken at once after the holder was killed";
    for (const int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
}

// Takes the lock of `path` as office user `which` with the mask `mask`:
// 0 held, 1 busy (the error in `error`), 2 neither, 3 not run as that user.
int TakeAs(int which, unsigned mask, const QString& path, QString* error = nullptr)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, mask, [&] {
        const CSharedFileLock lock(path, 0);
        return QByteArray::number(lock.IsHeld() ? 0 : lock.IsBusy() ? 1 : 2) + ' ' + lock.Error().toUtf8();
    });
    if (run.code != 0)
        return run.code == 3 ? 3 : -1;
    if (error != nullptr)
        *error = QString::fromUtf8(run.out.mid(2));
    return run.out.left(1).toInt();
}

// The lock file's rights: writable by the office group, in the group.
void ExpectTheGroupsLockFile(const QString& lockPath)
{
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0770, 0660u) << std::oct << (st.st_mode & 0777);
    EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
}

// Makes the lock file by hand (no program of ours), as `which` (-1: root,
// as the installation at its mask 022) with the rights `mode`.
bool MakeByHand(int which, unsigned mask, const QString& lockPath, mode_t mode)
{
    const auto make = [&] {
        const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL, mode);
        return fd >= 0 && close(fd) == 0;
    };
    if (which < 0)
        return Wait(Start([&] {
                   umask(022);
                   return make() ? 0 : 1;
               })) == 0;
    return testenv::RunAsOfficeUser(which, mask, [&] { return QByteArray(make() ? "made" : "not made"); }).out
           == "made";
}

// Whoever's program made the folder's lock file (the other user's, the
// installation's as root, this user's own with fewer rights), with whatever
// mask and no rights set by hand: each user takes the lock, first the one
// who did not make it. The lock file is the group's then, it is the same
// file all along, and nothing else is left in the folder.
TEST_P(SharedFileLockTwoUsers, EachUserTakesTheLockWhoeverMadeTheLockFile)
{
    enum class Maker { OtherUsersLock, InstallationsLock, ThisUserByHand };
    const struct Case {
        const char* name;
        Maker maker;
    } cases[] = {
        {"the other user's lock", Maker::OtherUsersLock},
        {"the installation's lock (root, 022)", Maker::InstallationsLock},
        {"this user, 0600", Maker::ThisUserByHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString here = testenv::MakeOfficeFolder(U("office-made"));
        const QString file = here + U("clauses.lst");
        const QString lockPath = CSharedFileLock::LockPathOf(file);
        switch (c.maker) {
        case Maker::OtherUsersLock:
            ASSERT_EQ(TakeAs(1, GetParam(), file), 0);
            break;
        case Maker::InstallationsLock:
            ASSERT_EQ(Wait(Start([&] {
                          umask(022);
                          return CSharedFileLock(file, 0).IsHeld() ? 0 : 1;
                      })),
                      0);
            break;
        case Maker::ThisUserByHand:
            ASSERT_TRUE(MakeByHand(0, GetParam(), lockPath, 0600));
            break;
        }
        struct stat made {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &made), 0);
        QString error;
        EXPECT_EQ(TakeAs(0, GetParam(), file, &error), 0) << error.toStdString();
        EXPECT_EQ(TakeAs(1, GetParam(), file, &error), 0) << error.toStdString();
        ExpectTheGroupsLockFile(lockPath);
        struct stat now {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, made.st_ino) << "never replaced";
        EXPECT_EQ(now.st_mode & made.st_mode & 07777, made.st_mode & 07777) << "never narrowed";
        EXPECT_EQ(QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{U(".tervik.lock")})
            << "nothing else left";
    }
}

// A lock file that this user cannot write (made by hand with fewer rights,
// by root or by the other user; in a plain or a sticky folder) is never
// replaced, renamed or changed by him: taking the lock is a refusal that
// names the file written, the lock file, its owner and rights and what to
// ask for, and it is no "busy" file. Its owner's program takes it (and may
// only widen its rights to the folder's); root's stays as it is.
TEST_P(SharedFileLockTwoUsers, ALockFileThisUserCannotWriteIsARefusalNeverReplaced)
{
    const struct Case {
        const char* name;
        int maker; // -1: root
        mode_t mode;
        bool sticky;
        const char* rights;
    } cases[] = {
        {"root, 0644", -1, 0644, false, "-rw-r--r-- root:"},
        {"the other user, 0644", 1, 0644, false, "-rw-r--r-- "},
        {"the other user, 0600", 1, 0600, false, "-rw------- "},
        {"the other user, 0644, sticky folder", 1, 0644, true, "-rw-r--r-- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString here = testenv::MakeOfficeFolder(U("office-refused"));
        if (c.sticky)
            ASSERT_EQ(chmod(QFile::encodeName(here).constData(), 03775), 0);
        const QString file = here + U("Банки.lst");
        const QString lockPath = CSharedFileLock::LockPathOf(file);
        ASSERT_TRUE(MakeByHand(c.maker, GetParam(), lockPath, c.mode));
        struct stat made {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &made), 0);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(0, GetParam(), [&] {
            const CSharedFileLock lock(file, 0);
            return QByteArray(lock.IsHeld() ? "held" : lock.IsHeldElsewhere() ? "busy" : lock.IsBusy() ? "refused"
                                                                                                        : "neither")
                   + ' ' + lock.Error().toUtf8();
        });
        ASSERT_EQ(run.code, 0);
        const QString said = QString::fromUtf8(run.out);
        EXPECT_TRUE(said.startsWith(U("refused "))) << said.toStdString();
        for (const QString& part : {file, lockPath, QString::fromUtf8(c.rights), U("нет права записи в файл блокировки"),
                                    U("Попросите владельца")})
            EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
        EXPECT_FALSE(said.contains(U("занят"))) << said.toStdString();
        struct stat now {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, made.st_ino);
        EXPECT_EQ(now.st_mode, made.st_mode);
        EXPECT_EQ(now.st_uid, made.st_uid);
        EXPECT_EQ(QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{U(".tervik.lock")});
        if (c.maker >= 0) {
            EXPECT_EQ(TakeAs(c.maker, GetParam(), file), 0) << "its owner takes it";
            ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &now), 0);
            EXPECT_EQ(now.st_ino, made.st_ino);
            EXPECT_EQ(TakeAs(0, GetParam(), file), 0) << "the owner's program gave it the folder's rights";
        } else {
            EXPECT_EQ(TakeAs(1, GetParam(), file), 1) << "refused to the other user too";
        }
    }
}

// The owner of the lock file starts a program while the folder is briefly
// not group-writable: the lock file keeps its group's write, and the other
// user takes the lock once the folder is the group's again.
TEST_P(SharedFileLockTwoUsers, TheLockFileIsNeverNarrowed)
{
    ASSERT_EQ(TakeAs(0, GetParam(), path), 0);
    const QString lockPath = CSharedFileLock::LockPathOf(path);
    ExpectTheGroupsLockFile(lockPath);
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(chmod(folderName.constData(), 02755), 0);
    EXPECT_EQ(TakeAs(0, GetParam(), path), 0);
    ExpectTheGroupsLockFile(lockPath);
    ASSERT_EQ(chmod(folderName.constData(), 02775), 0);
    EXPECT_EQ(TakeAs(1, GetParam(), path), 0);
}

// In a folder this user may not write, once the owner's program has made
// the lock file there: a writer is refused for the folder's rights (the
// lock's refusal names the folder, its rights and owner; at a mask that left
// the lock file writable, the write names the folder), never "busy".
TEST_P(SharedFileLockTwoUsers, AFolderThisUserMayNotWriteIsSaidAsOne)
{
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 02755), 0);
    ASSERT_EQ(chown(QFile::encodeName(folder).constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(-1)), 0);
    ASSERT_EQ(TakeAs(0, GetParam(), path), 0);
    const testenv::ChildRun run = testenv::RunAsOfficeUser(1, GetParam(), [&] {
        const CSharedFileLock lock(path, 0);
        if (!lock.IsHeld())
            return "lock: " + lock.Error().toUtf8();
        QString error;
        const bool written = WriteFileWhole(path, QByteArray("x"), &error);
        return written ? QByteArray("written") : "write: " + error.toUtf8();
    });
    ASSERT_EQ(run.code, 0);
    const QString said = QString::fromUtf8(run.out);
    const QString shownFolder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    EXPECT_TRUE(said.contains(shownFolder)) << said.toStdString();
    EXPECT_FALSE(said.contains(U("занят"))) << said.toStdString();
    if (GetParam() == 022u) {
        EXPECT_TRUE(said.startsWith(U("lock: "))) << said.toStdString();
        EXPECT_TRUE(said.contains(U("нет права записи в папку"))) << said.toStdString();
        EXPECT_TRUE(said.contains(U("drwxr-sr-x"))) << said.toStdString();
    } else {
        EXPECT_TRUE(said.startsWith(U("write: "))) << said.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Three users starting in one moment, in a new folder (no lock file yet) of
// the group, or shared through an ACL: never two holders of one file's lock
// at once, and every value each adds (lock, read, write, release, as the
// writers do) is there. With a lock file that root made 0644, every one is
// refused and nothing is written.
TEST_P(SharedFileLockTwoUsers, ThreeUsersStartingAtOnceNeverHoldOneLockTogether)
{
    enum class Folder { Group, Acl, RootsLock };
    for (const Folder kind : {Folder::Group, Folder::Acl, Folder::RootsLock}) {
        SCOPED_TRACE(int(kind));
        for (int trial = 0; trial < 30; ++trial) {
            SCOPED_TRACE(trial);
            const QString here = testenv::MakeOfficeFolder(U("office-three"));
            if (kind == Folder::Acl) {
                ASSERT_EQ(chown(QFile::encodeName(here).constData(), 0, 0), 0);
                ASSERT_EQ(chmod(QFile::encodeName(here).constData(), 0750), 0);
                ASSERT_TRUE(testenv::SetAcl(here, U("u:40001:rwx,u:40002:rwx,u:40003:rwx,d:u:40001:rwx,"
                                                    "d:u:40002:rwx,d:u:40003:rwx")));
            }
            const QString file = here + U("Банки.lst");
            if (kind == Folder::RootsLock)
                ASSERT_TRUE(MakeByHand(-1, 022, CSharedFileLock::LockPathOf(file), 0644));
            const QByteArray marker = QFile::encodeName(here + U("marker"));
            const std::vector<int> codes = testenv::RunTogether(3, [&](int which) {
                if (!testenv::BecomeOfficeUser(which, GetParam()))
                    return 3;
                const CSharedFileLock lock(file);
                if (!lock.IsHeld())
                    return lock.IsHeldElsewhere() ? 4 : 5;
                const int fd = open(marker.constData(), O_WRONLY | O_CREAT | O_EXCL, 0664);
                if (fd < 0)
                    return 6; // another holder's marker
                close(fd);
                const FileRead read = ReadFileWhole(file);
                const bool written = WriteFileWhole(file, read.bytes + QByteArray::number(which) + '\n');
                return unlink(marker.constData()) == 0 && written ? 0 : 7;
            });
            if (kind == Folder::RootsLock) {
                EXPECT_EQ(codes, std::vector<int>(3, 5));
                EXPECT_FALSE(QFile::exists(file));
                continue;
            }
            ASSERT_EQ(codes, std::vector<int>(3, 0));
            QList<QByteArray> lines = testenv::ReadFileBytes(file).split('\n');
            lines.removeAll(QByteArray());
            std::sort(lines.begin(), lines.end());
            EXPECT_EQ(lines, (QList<QByteArray>{"0", "1", "2"}));
        }
    }
}

// The save that went wrong before: at either mask, on a file made by the
// other user or by the installation (root at 022), with no rights set by
// hand, every user of the group saves it, in turn, and each save holds the
// lock. The file was made with the folder's rights, and every new version
// keeps them.
TEST_P(SharedFileLockTwoUsers, NoSaveOfOneUserLocksOutTheOther)
{
    struct Step {
        int user;
        bool written;
    };
    const struct Case {
        const char* name;
        bool byInstallation; // else made by user 0
        std::vector<Step> steps;
    } cases[] = {
        {"made by user 0", false, {{1, true}, {0, true}, {1, true}, {0, true}}},
        {"made by the installation", true, {{1, true}, {0, true}, {1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = testenv::MakeOfficeFolder(U("office-saves")) + U("clauses.lst");
        const QByteArray first = "первая версия";
        if (c.byInstallation) {
            ASSERT_EQ(Wait(Start([&] {
                          umask(022);
                          return WriteFileWhole(file, first) ? 0 : 1;
                      })),
                      0);
        } else {
            ASSERT_EQ(testenv::RunAsOfficeUser(0, GetParam(), [&] {
                          const CSharedFileLock lock(file);
                          return QByteArray(lock.IsHeld() && WriteFileWhole(file, first) ? "saved" : "not saved");
                      }).out,
                      "saved");
        }
        QByteArray expected = first;
        struct stat made {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &made), 0);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            const QByteArray bytes = "версия " + QByteArray::number(int(i));
            const testenv::ChildRun run = testenv::RunAsOfficeUser(step.user, GetParam(), [&] {
                const CSharedFileLock lock(file);
                if (!lock.IsHeld())
                    return "not held: " + lock.Error().toUtf8();
                return QByteArray(WriteFileWhole(file, bytes) ? "saved" : "not saved");
            });
            EXPECT_EQ(run.out, step.written ? "saved" : "not saved");
            if (step.written)
                expected = bytes;
            EXPECT_EQ(testenv::ReadFileBytes(file), expected);
            struct stat now {};
            ASSERT_EQ(stat(QFile::encodeName(file).constData(), &now), 0);
            EXPECT_EQ(now.st_mode & 07777, made.st_mode & 07777);
        }
        ExpectTheGroupsLockFile(CSharedFileLock::LockPathOf(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, SharedFileLockTwoUsers, ::testing::Values(002u, 022u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return info.param == 002u ? "umask002" : "umask022";
                         });

} // namespace
