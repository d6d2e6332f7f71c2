// The lock of a shared file: one holder at a time, across threads, programs
// and users; a holder that is gone leaves no lock; a file reached through a
// link has the lock of the file written; a folder without rights is no busy
// file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/testenv.h"
#include "platform/sharedfilelock.h"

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
    EXPECT_EQ(CSharedFileLock::LockPathOf(path), dir.filePath(U(".оргформа.lst.lock")));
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
    EXPECT_EQ(CSharedFileLock::LockPathOf(link), dir.filePath(U("общие/.Банки.lst.lock")));
    EXPECT_EQ(CSharedFileLock::LockPathOf(chain), CSharedFileLock::LockPathOf(target));
    // A link to a device is written through: its lock stays beside the link,
    // never among the devices.
    const QString device = dir.filePath(U("null.lst"));
    ASSERT_EQ(symlink("/dev/null", QFile::encodeName(device).constData()), 0);
    EXPECT_EQ(CSharedFileLock::LockPathOf(device), dir.filePath(U(".null.lst.lock")));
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

// A lock file this user cannot write (made by an older program with another
// user's rights) is no lock and no free way either: the write is refused with
// the reason.
TEST_P(SharedFileLockTwoUsers, ALockFileThisUserCannotWriteIsSaidSo)
{
    const QString lockPath = CSharedFileLock::LockPathOf(path);
    ASSERT_TRUE(testenv::WriteFileBytes(lockPath, QByteArray()));
    ASSERT_EQ(chmod(QFile::encodeName(lockPath).constData(), 0644), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const int code = Wait(Start([&] {
        if (!testenv::BecomeOfficeUser(0, GetParam()))
            return 3;
        const CSharedFileLock lock(path, 0);
        const QByteArray error = lock.Error().toUtf8();
        if (write(ready[1], error.constData(), size_t(error.size())) != error.size())
            return 4;
        return lock.IsBusy() ? 0 : 1;
    }));
    close(ready[1]);
    char buffer[1024] = {};
    const ssize_t n = read(ready[0], buffer, sizeof buffer - 1);
    close(ready[0]);
    EXPECT_EQ(code, 0);
    const QString error = QString::fromUtf8(buffer, n > 0 ? int(n) : 0);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(lockPath)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Masks, SharedFileLockTwoUsers, ::testing::Values(002u, 022u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return info.param == 002u ? "umask002" : "umask022";
                         });

} // namespace
