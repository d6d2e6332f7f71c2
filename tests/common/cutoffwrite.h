#pragma once
// A write in place that a crash cut off halfway, as another program's writer
// leaves it (platform/wholefile.h): under the file's lock and its in-place
// byte, the whole copy of the file kept beside it (KeptCopyOf), the file cut
// and `half` written over it; then the writer is gone without letting go of
// anything or removing the copy. Every reader of a shared file must read the
// file whole (ReadFileWhole): a plain reader reads `half`.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace cutoffwrite {

// True when the file is left so: its copy holds what it held, the file
// holds `half`. Made in a process of its own (this process's user), whose
// locks go with it.
inline bool CutOffWriteInPlace(const QString& path, const QByteArray& half)
{
    const QByteArray whole = testenv::ReadFileBytes(path);
    if (whole.isEmpty())
        return false;
    const pid_t writer = fork();
    if (writer < 0)
        return false;
    if (writer == 0) {
        bool done = false;
        {
            const CSharedFileLock lock(path);
            const CSharedFileLock inPlace(path, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
            QFile copy(KeptCopyOf(path));
            QFile file(path);
            done = lock.IsHeld() && inPlace.IsHeld() && copy.open(QIODevice::WriteOnly)
                   && copy.write(whole) == whole.size() && copy.flush() && file.open(QIODevice::ReadWrite)
                   && file.resize(0) && file.write(half) == half.size() && file.flush();
        }
        _exit(done ? 0 : 1); // cut off: past every exit handler
    }
    int status = 0;
    while (waitpid(writer, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && testenv::ReadFileBytes(path) == half
           && testenv::ReadFileBytes(KeptCopyOf(path)) == whole;
}

} // namespace cutoffwrite
