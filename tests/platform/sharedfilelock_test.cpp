// The lock of a shared file: one holder at a time, across threads, programs
// and users; the files of a folder share one lock file and each has its own
// lock; a holder that is gone leaves no lock; a file reached through a link
// has the lock of the file written; a folder without rights is no busy file;
// a user whom the folder lets write always takes the lock, whoever made the
// lock file and with whatever mask; older versions' lock files are honoured
// and then removed.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <signal.h>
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
    for (const QString& name : {U(".tervik.lock"), U(".Банки.lst.lock"), U(".clauses.lst.lock")})
        EXPECT_TRUE(CSharedFileLock::IsLockFileName(name)) << name.toStdString();
    for (const QString& name : {U("Банки.lst"), U("tervik.lock"), U(".lock"), U(".Банки.lst"), U("~@Договор.adf")})
        EXPECT_FALSE(CSharedFileLock::IsLockFileName(name)) << name.toStdString();
}

// The lock file that older versions kept beside each shared file
// (".NAME.lock"): while an older program holds it, the file stays locked;
// the next holder keeps it until it lets go and then removes it. One with an
// older version's holder text counts as held while it is fresh (and the
// message says it may be removed) and as left behind once it is stale.
TEST(SharedFileLock, AnOlderVersionsLockFileIsHonouredAndThenRemoved)
{
    const struct Case {
        const char* name;
        QByteArray text;  // what the older lock file holds
        int ageSeconds;   // how long ago it was last written
        bool heldByOlder; // an older program holds a lock on it
        bool takenAtOnce;
    } cases[] = {
        {"left behind, empty", QByteArray(), 0, false, true},
        {"held by an older program", QByteArray(), 0, true, false},
        {"a holder's text, fresh", "4242\ntervik\nmachine\n", 0, false, false},
        {"a holder's text, stale", "4242\ntervik\nmachine\n", 120, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(U("Банки.lst"));
        const QString old = dir.filePath(U(".Банки.lst.lock"));
        ASSERT_TRUE(testenv::WriteFileBytes(old, c.text));
        QFile oldFile(old);
        ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(oldFile.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds),
                                        QFileDevice::FileModificationTime));
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (c.heldByOlder) {
            ASSERT_EQ(fcntl(oldFile.handle(), F_OFD_SETLK, &fl), 0);
        }
        {
            const CSharedFileLock lock(path, 50);
            EXPECT_EQ(lock.IsHeld(), c.takenAtOnce);
            EXPECT_EQ(lock.IsBusy(), !c.takenAtOnce);
            if (!c.text.isEmpty() && !c.takenAtOnce) {
                EXPECT_TRUE(lock.Error().contains(old)) << lock.Error().toStdString();
                EXPECT_TRUE(lock.Error().contains(U("можно удалить"))) << lock.Error().toStdString();
            }
            if (lock.IsHeld() && c.text.isEmpty()) {
                EXPECT_TRUE(QFile::exists(old)) << "kept while held";
            }
        }
        oldFile.close(); // the older program lets go
        if (c.heldByOlder) {
            EXPECT_TRUE(QFile::exists(old));
            EXPECT_TRUE(CSharedFileLock(path, 0).IsHeld()) << "taken once the older program let go";
        }
        EXPECT_EQ(QFile::exists(old), !c.takenAtOnce && !c.heldByOlder)
            << "removed, unless a fresh one is left to its holder";
        EXPECT_TRUE(QFile::exists(CSharedFileLock::LockPathOf(path)));
    }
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

// The lock file's rights: readable by all, writable by the office group.
void ExpectTheGroupsLockFile(const QString& lockPath)
{
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u) << std::oct << (st.st_mode & 0777);
    EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
}

// Whoever made the folder's lock file (the other user's lock, the
// installation as root, or a program or a hand with fewer rights), with
// whatever mask, and with no rights set by hand: each user takes the lock,
// first the one who did not make it, and the lock file is then the group's.
TEST_P(SharedFileLockTwoUsers, EachUserTakesTheLockWhoeverMadeTheLockFile)
{
    enum class Maker { OtherUsersLock, Installation, OtherUserByHand, OtherUserUnreadable, ThisUserByHand };
    const struct Case {
        const char* name;
        Maker maker;
    } cases[] = {
        {"the other user's lock", Maker::OtherUsersLock},
        {"the installation (root, 0644)", Maker::Installation},
        {"the other user, 0644", Maker::OtherUserByHand},
        {"the other user, 0600", Maker::OtherUserUnreadable},
        {"this user, 0600", Maker::ThisUserByHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString here = testenv::MakeOfficeFolder(U("office-made"));
        const QString file = here + U("clauses.lst");
        const QString lockPath = CSharedFileLock::LockPathOf(file);
        const auto make = [&](int which, mode_t mode) {
            return testenv::RunAsOfficeUser(which, GetParam(), [&] {
                       const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL, mode);
                       return QByteArray(fd >= 0 && close(fd) == 0 ? "made" : "not made");
                   }).out;
        };
        switch (c.maker) {
        case Maker::OtherUsersLock:
            ASSERT_EQ(TakeAs(1, GetParam(), file), 0);
            break;
        case Maker::Installation:
            ASSERT_EQ(Wait(Start([&] {
                          umask(022);
                          const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
                          return fd >= 0 && close(fd) == 0 ? 0 : 1;
                      })),
                      0);
            break;
        case Maker::OtherUserByHand:
            ASSERT_EQ(make(1, 0644), "made");
            break;
        case Maker::OtherUserUnreadable:
            ASSERT_EQ(make(1, 0600), "made");
            break;
        case Maker::ThisUserByHand:
            ASSERT_EQ(make(0, 0600), "made");
            break;
        }
        QString error;
        EXPECT_EQ(TakeAs(0, GetParam(), file, &error), 0) << error.toStdString();
        EXPECT_EQ(TakeAs(1, GetParam(), file, &error), 0) << error.toStdString();
        ExpectTheGroupsLockFile(lockPath);
        EXPECT_EQ(QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{U(".tervik.lock")})
            << "nothing else left";
    }
}

// A lock file this user cannot write is replaced only while nobody holds a
// lock in it: until the holder lets go, the file is busy (whichever file of
// the folder is asked for), then the lock is taken.
TEST_P(SharedFileLockTwoUsers, AnUnwritableLockFileIsReplacedOnlyWhenNobodyHoldsALockInIt)
{
    const QString lockPath = CSharedFileLock::LockPathOf(path);
    const QByteArray lockName = QFile::encodeName(lockPath);
    ASSERT_EQ(Wait(Start([&] {
                  umask(022);
                  const int fd = open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
                  return fd >= 0 && close(fd) == 0 ? 0 : 1;
              })),
              0);
    // A holder of another file of the folder in it (root may write it).
    const int holder = open(lockName.constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = CSharedFileLock::LockOffsetOf(folder + U("Адреса.lst"));
    fl.l_len = 1;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &fl), 0);
    struct stat before {};
    ASSERT_EQ(stat(lockName.constData(), &before), 0);
    EXPECT_EQ(TakeAs(0, GetParam(), path), 1) << "busy while a lock in it is held";
    close(holder);
    EXPECT_EQ(TakeAs(0, GetParam(), path), 0);
    struct stat after {};
    ASSERT_EQ(stat(lockName.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced";
    ExpectTheGroupsLockFile(lockPath);
}

// A folder that keeps each user's files from the others (sticky) keeps the
// other's lock file too: this user cannot replace the shared file there
// either, and the write is refused with the file, the lock file and the
// reason.
TEST_P(SharedFileLockTwoUsers, ALockFileTheFolderKeepsFromThisUserIsSaidSo)
{
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 03775), 0);
    const QString lockPath = CSharedFileLock::LockPathOf(path);
    ASSERT_EQ(testenv::RunAsOfficeUser(1, GetParam(), [&] {
                  const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
                  return QByteArray(fd >= 0 && close(fd) == 0 ? "made" : "not made");
              }).out,
              "made");
    QString error;
    EXPECT_EQ(TakeAs(0, GetParam(), path, &error), 1);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(lockPath)) << error.toStdString();
    EXPECT_TRUE(error.contains(U("недоступен"))) << error.toStdString();
    EXPECT_EQ(TakeAs(1, GetParam(), path), 0) << "its owner takes it";
}

// The save that went wrong before: at either mask, on a file made by the
// other user or by the installation (at 022: 0644 of another owner), with no
// rights set by hand, every user whom the folder lets replace the file saves
// it, in turn, and each save holds the lock. The new version keeps the file's
// rights.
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
