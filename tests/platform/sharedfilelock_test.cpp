// The lock beside a shared file: one holder at a time, a crashed holder's
// lock taken over, a folder without rights is no busy file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/sharedfilelock.h"

namespace {

TEST(SharedFileLock, OneHolderAtATimeAndTheNextAfterTheRelease)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("оргформа.lst"));
    EXPECT_EQ(CSharedFileLock::LockPathOf(path), dir.filePath(QStringLiteral(".оргформа.lst.lock")));
    {
        CSharedFileLock first(path);
        ASSERT_TRUE(first.IsHeld());
        CSharedFileLock second(path, 50);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsBusy());
        EXPECT_TRUE(second.Error().contains(QStringLiteral("занят другой программой")));
        EXPECT_TRUE(second.Error().contains(path));
    }
    CSharedFileLock after(path, 50);
    EXPECT_TRUE(after.IsHeld());
}

TEST(SharedFileLock, ALockOfAProgramThatIsGoneIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clauses.lst"));
    // A child takes the lock and ends without letting go.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(CSharedFileLock::LockPathOf(path));
        lock.tryLock(0);
        testenv::EndChild(lock.isLocked() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(CSharedFileLock::LockPathOf(path)));

    CSharedFileLock lock(path, 2000);
    EXPECT_TRUE(lock.IsHeld());
}

TEST(SharedFileLock, AFolderWithoutRightsIsNoBusyFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    CSharedFileLock lock(dir.filePath(QStringLiteral("a.lst")), 50);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsBusy());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
