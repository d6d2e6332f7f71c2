#include "model/sharedfiles.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/fileaccess.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

// The system's reason; a refusal of a sticky folder, or of a folder this
// user may not write, explained with its owner and whom to ask.
QString StepReason(int error, const QString& path = QString())
{
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    QString why = error == EPERM && !path.isEmpty() ? StickyFolderRefusal(path) : QString();
    if (why.isEmpty() && (error == EACCES || error == EPERM || error == EROFS) && !path.isEmpty())
        why = FolderChangeRefusal(QFileInfo(path).absolutePath());
    return why.isEmpty() ? system : system + QStringLiteral(": ") + why;
}

SharedFileStep MadeStep(SharedFileStep::Status status, const QString& error = QString())
{
    SharedFileStep step;
    step.status = status;
    step.error = error;
    return step;
}

// Whether anything (a file, a folder, a link, even a dangling one) stands at
// the path.
bool AnythingStandsAt(const QByteArray& name)
{
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0;
}

// The locks of every name, in the order of (lock file, byte) by the lock
// file's identity, never by the text of a path, and one lock once: two
// names whose locks share a byte (through a link to the folder too) take it
// once. Empty, with the busy lock's message in *busy, when one stays busy.
std::vector<std::unique_ptr<CSharedFileLock>> LockEveryName(std::initializer_list<QString> names, QString* busy)
{
    std::vector<std::pair<CSharedFileLock::Key, QString>> order;
    for (const QString& name : names) {
        const CSharedFileLock::Key key = CSharedFileLock::KeyOf(name);
        if (std::none_of(order.begin(), order.end(), [&](const auto& taken) { return taken.first == key; }))
            order.emplace_back(key, name);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<CSharedFileLock>> locks;
    for (const auto& [key, name] : order) {
        locks.push_back(std::make_unique<CSharedFileLock>(name));
        if (locks.back()->IsBusy()) {
            *busy = locks.back()->Error();
            return {};
        }
    }
    return locks;
}

} // namespace

SharedFileStep CreateSharedFile(const QString& path)
{
    using Status = SharedFileStep::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return MadeStep(Status::Busy, lock.Error());
    const QByteArray name = QFile::encodeName(path);
    if (AnythingStandsAt(name))
        return MadeStep(Status::Taken);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        const int error = errno;
        return error == EEXIST ? MadeStep(Status::Taken) : MadeStep(Status::Failed, StepReason(error, path));
    }
    ShareLikeFolder(fd, QFileInfo(path).absolutePath());
    ::close(fd);
    return MadeStep(Status::Done);
}

SharedFileStep RenameSharedFile(const QString& from, const QString& to)
{
    using Status = SharedFileStep::Status;
    // Both names' locks (LockEveryName).
    QString busy;
    const std::vector<std::unique_ptr<CSharedFileLock>> locks = LockEveryName({from, to}, &busy);
    if (locks.empty())
        return MadeStep(Status::Busy, busy);
    const QByteArray oldName = QFile::encodeName(from);
    const QByteArray newName = QFile::encodeName(to);
    if (!AnythingStandsAt(oldName))
        return MadeStep(Status::Gone);
    if (AnythingStandsAt(newName))
        return MadeStep(Status::Taken);
    // A file this user may not write keeps its name.
    if (const QString refusal = FileChangeRefusal(from); !refusal.isEmpty())
        return MadeStep(Status::Refused, refusal);
    // A write in place that did not end is put back first: its kept copy
    // goes with no name but this one.
    if (QString why; !TakeBackKeptCopy(from, &why))
        return MadeStep(Status::Failed, why);
    if (::renameat2(AT_FDCWD, oldName.constData(), AT_FDCWD, newName.constData(), RENAME_NOREPLACE) == 0)
        return MadeStep(Status::Done);
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system that cannot refuse to replace: nothing stood at the
        // new name a moment ago, and every writer of it waits on its lock.
        if (::rename(oldName.constData(), newName.constData()) == 0)
            return MadeStep(Status::Done);
        error = errno;
    }
    if (error == EEXIST)
        return MadeStep(Status::Taken);
    if (error == ENOENT && !AnythingStandsAt(oldName))
        return MadeStep(Status::Gone);
    return MadeStep(Status::Failed, StepReason(error, from));
}

SharedFileStep MoveSharedFileOver(const QString& from, const QString& to)
{
    using Status = SharedFileStep::Status;
    QString busy;
    const std::vector<std::unique_ptr<CSharedFileLock>> locks = LockEveryName({from, to}, &busy);
    if (locks.empty())
        return MadeStep(Status::Busy, busy);
    const QByteArray oldName = QFile::encodeName(from);
    const QByteArray newName = QFile::encodeName(to);
    if (!AnythingStandsAt(oldName))
        return MadeStep(Status::Gone);
    // Neither a file this user may not write nor one it would replace
    // changes.
    if (const QString refusal = FileChangeRefusal(from); !refusal.isEmpty())
        return MadeStep(Status::Refused, refusal);
    if (const QString refusal = FileChangeRefusal(to); !refusal.isEmpty())
        return MadeStep(Status::Refused, refusal);
    // A write in place of either that did not end is put back first: no
    // kept copy stays to be put back over the file moved in, nor behind
    // under the old name.
    if (QString why; !TakeBackKeptCopy(from, &why) || !TakeBackKeptCopy(to, &why))
        return MadeStep(Status::Failed, why);
    if (::rename(oldName.constData(), newName.constData()) == 0)
        return MadeStep(Status::Done);
    const int error = errno;
    if (error == ENOENT && !AnythingStandsAt(oldName))
        return MadeStep(Status::Gone);
    return MadeStep(Status::Failed, StepReason(error, from));
}

SharedFileStep RemoveSharedFile(const QString& path, bool onlyWhenEmpty)
{
    using Status = SharedFileStep::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return MadeStep(Status::Busy, lock.Error());
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return MadeStep(Status::Gone);
    if (onlyWhenEmpty && (!S_ISREG(info.st_mode) || info.st_size != 0))
        return MadeStep(Status::Taken);
    // A file this user may not write stays.
    if (const QString refusal = FileChangeRefusal(path); !refusal.isEmpty())
        return MadeStep(Status::Refused, refusal);
    // A write in place that did not end is put back first: the file is
    // judged by what it held whole, and no copy of it stays to be put back
    // over another file made under its name.
    if (QString why; !TakeBackKeptCopy(path, &why))
        return MadeStep(Status::Failed, why);
    if (onlyWhenEmpty && (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0))
        return MadeStep(Status::Taken);
    if (::unlink(name.constData()) == 0)
        return MadeStep(Status::Done);
    const int error = errno;
    return error == ENOENT ? MadeStep(Status::Gone) : MadeStep(Status::Failed, StepReason(error, path));
}
