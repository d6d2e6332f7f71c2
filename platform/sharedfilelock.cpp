#include "platform/sharedfilelock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/wholefile.h"

namespace {

thread_local int t_held = 0;

// Set once the system refused an open-file-description lock: from then on
// the classic lock, which belongs to the process, not to the open file.
std::atomic<bool> g_classicOnly{false};

// This program's holders of each lock file (by device and inode) and the
// bytes they hold. The classic lock does not keep two holders of one program
// apart, and closing any of the program's descriptors of the file lets every
// lock of the program in it go: so one holder per byte at a time here, and a
// descriptor of a lock file in which a lock is held here is closed only when
// the last holder lets go.
struct Entry {
    std::set<long long> held;
    std::vector<int> closeAtRelease;
};
std::mutex g_mutex;
std::map<std::pair<unsigned long long, unsigned long long>, Entry> g_entries;

struct flock Range(short type, long long start, long long length)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length); // 0: to the end, however far
    fl.l_pid = 0; // required by open-file-description locks
    return fl;
}

// 0 when the lock is taken; otherwise the system's error (EAGAIN or EACCES:
// another holder).
int TryLock(int fd, short type, long long start, long long length, bool* classic)
{
#ifdef F_OFD_SETLK
    if (!g_classicOnly.load()) {
        struct flock fl = Range(type, start, length);
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
            *classic = false;
            return 0;
        }
        if (errno != EINVAL)
            return errno;
        g_classicOnly.store(true);
    }
#endif
    struct flock fl = Range(type, start, length);
    if (::fcntl(fd, F_SETLK, &fl) == 0) {
        *classic = true;
        return 0;
    }
    return errno;
}

void Unlock(int fd, long long start, long long length, bool classic)
{
    struct flock fl = Range(F_UNLCK, start, length);
#ifdef F_OFD_SETLK
    if (!classic) {
        ::fcntl(fd, F_OFD_SETLK, &fl);
        return;
    }
#endif
    ::fcntl(fd, F_SETLK, &fl);
}

bool IsBusyError(int error) { return error == EAGAIN || error == EACCES; }

QByteArray FolderOf(const QByteArray& name)
{
    const int slash = name.lastIndexOf('/');
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : name.left(slash);
}

// The rights a lock file of `folder` has: readable by all (a lock file
// another user cannot write is replaced after a read lock on it), writable by
// everyone the folder lets write: its group when the folder is
// group-writable, others when it is writable by others. -1 when the folder
// cannot be looked at.
int RightsFromFolder(const QByteArray& folder, gid_t* group)
{
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return -1;
    *group = st.st_gid;
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (st.st_mode & S_IWGRP)
        mode |= S_IWGRP;
    if (st.st_mode & S_IWOTH)
        mode |= S_IWOTH;
    return static_cast<int>(mode);
}

// Gives a lock file this user owns the rights its folder calls for, whatever
// the mask it was made with.
void ShareLockFile(int fd, const QByteArray& folder)
{
    gid_t group = 0;
    const int mode = RightsFromFolder(folder, &group);
    struct stat own {};
    if (mode < 0 || ::fstat(fd, &own) != 0 || own.st_uid != ::geteuid())
        return;
    if ((mode & S_IWGRP) && own.st_gid != group)
        (void)::fchown(fd, static_cast<uid_t>(-1), group); // when this user is of that group
    if ((own.st_mode & 07777) != static_cast<mode_t>(mode))
        (void)::fchmod(fd, static_cast<mode_t>(mode));
}

bool SameFile(int fd, const QByteArray& name)
{
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(name.constData(), &byName) == 0 && byFd.st_dev == byName.st_dev
           && byFd.st_ino == byName.st_ino;
}

bool HeldHere(const struct stat& st)
{
    const std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_entries.find({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)});
    return it != g_entries.end() && !it->second.held.empty();
}

// Makes ready to put a lock file with the folder's rights in the place of
// one this user cannot write, which may be done only while nobody holds a
// lock in it: a read lock on the whole file (`*guard`, let go by closing it)
// keeps everyone from taking one until the new file is in place. 0 when it
// may be replaced now; ENOENT when it is gone or was replaced meanwhile;
// EAGAIN while a lock in it is held; otherwise the system's error.
int HoldForReplacing(const QByteArray& name, int* guard)
{
    *guard = -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Not even readable (made by a hand): no holder keeps a lock in it,
        // since a holder that owns a lock file gives it the folder's rights
        // before it locks, and one that does not could not open it.
        return errno == EACCES ? 0 : errno;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    if (HeldHere(st)) { // only with the classic lock: closing fd would let it go
        ::close(fd);
        return EAGAIN;
    }
    bool classic = false;
    const int locked = TryLock(fd, F_RDLCK, 0, 0, &classic);
    if (locked != 0) {
        ::close(fd);
        return IsBusyError(locked) ? EAGAIN : locked;
    }
    if (!SameFile(fd, name)) {
        ::close(fd);
        return ENOENT;
    }
    *guard = fd;
    return 0;
}

// Opens the folder's lock file for writing, making it when it is not there
// and replacing it when this user cannot write it. -1 with errno set when it
// cannot be opened (EAGAIN: it is to be replaced, but a lock in it is held).
int OpenLockFile(const QByteArray& name, bool* existed)
{
    *existed = false;
    // A new lock file with the folder's rights under a name of its own beside
    // `name`; -1 with errno set when the folder takes none.
    const auto makeOwn = [&name](QByteArray* own) {
        *own = name + '.' + QByteArray::number(::getpid()) + '.'
               + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(own->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd >= 0)
            ShareLockFile(fd, FolderOf(name));
        return fd;
    };
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Opened first without creating: a folder that others may write
        // (sticky) refuses to "create" a file another user made.
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        if (fd >= 0) {
            *existed = true;
            ShareLockFile(fd, FolderOf(name)); // one made by this user with fewer rights
            return fd;
        }
        if (errno == EACCES) {
            // Made by another user with fewer rights: replaced by one with
            // the folder's rights, once nobody holds a lock in it.
            *existed = true;
            int guard = -1;
            const int ready = HoldForReplacing(name, &guard);
            if (ready == ENOENT)
                continue;
            if (ready != 0) {
                errno = ready;
                return -1;
            }
            QByteArray own;
            int error = 0;
            fd = makeOwn(&own);
            if (fd < 0) {
                error = errno;
            } else {
                if (::rename(own.constData(), name.constData()) != 0) {
                    error = errno;
                    ::unlink(own.constData());
                }
                ::close(fd);
            }
            if (guard >= 0)
                ::close(guard); // lets the read lock go
            if (error == 0)
                continue;
            errno = error;
            return -1;
        }
        if (errno != ENOENT) {
            const int error = errno;
            struct stat st {};
            *existed = ::lstat(name.constData(), &st) == 0;
            errno = error;
            return -1;
        }
        // Made under a name of its own and given its rights there, then put
        // in place whole: another user never opens it before it is theirs
        // to lock too.
        QByteArray own;
        fd = makeOwn(&own);
        if (fd < 0)
            return -1;
        const int linked = ::link(own.constData(), name.constData());
        const int linkError = errno;
        ::unlink(own.constData());
        if (linked == 0)
            return fd;
        ::close(fd);
        if (linkError == EEXIST)
            continue; // another made it meanwhile: that one is opened
        // A file system without links: made in place.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd >= 0) {
            ShareLockFile(fd, FolderOf(name));
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    *existed = true;
    errno = EEXIST;
    return -1;
}

enum class OldLock {
    Free,  // none, or taken and removed (its descriptor kept until the release)
    Busy,  // held by a program of the version before
    Fresh, // the holder's text of a still older version, not yet stale
};

// The lock file that older versions kept for the file alone: its holder is
// waited for, and it is held (a read lock keeps out every holder of theirs,
// which take a write lock) until the release, which removes it; one of theirs
// that waited on it finds the name gone once it has it, and makes another.
OldLock TakeOldLock(const QByteArray& name, int* heldFd)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return OldLock::Free; // none, or none this user could ever have taken
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return OldLock::Free;
    }
    if (st.st_size > 0) {
        // A holder's text: held while the file is there, stale after a while.
        ::close(fd);
        const qint64 age = QDateTime::currentSecsSinceEpoch() - static_cast<qint64>(st.st_mtime);
        if (std::abs(age) * 1000 < CSharedFileLock::kStaleMs)
            return OldLock::Fresh;
        ::unlink(name.constData());
        return OldLock::Free;
    }
    bool classic = false;
    const int locked = TryLock(fd, F_RDLCK, 0, 0, &classic);
    if (locked != 0) {
        ::close(fd);
        return IsBusyError(locked) ? OldLock::Busy : OldLock::Free;
    }
    if (!SameFile(fd, name)) {
        ::close(fd);
        return OldLock::Busy; // replaced meanwhile: looked at again
    }
    *heldFd = fd; // removed at the release, still held
    return OldLock::Free;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file whose lock is taken for `path`: the file a write goes to, or the
// name itself when that is no plain file (a link to a device, a pipe, is
// written through, never replaced: its lock stays beside the name, not among
// the devices).
QFileInfo LockedFileOf(const QString& path)
{
    const QString written = WrittenPathOf(path);
    struct stat st {};
    const bool plain = ::stat(QFile::encodeName(written).constData(), &st) != 0 || S_ISREG(st.st_mode);
    return QFileInfo(plain ? written : path);
}

} // namespace

QString CSharedFileLock::LockPathOf(const QString& path)
{
    return LockedFileOf(path).absolutePath() + QLatin1Char('/') + QLatin1String(kLockFileName);
}

long long CSharedFileLock::LockOffsetOf(const QString& path)
{
    // FNV-1a of the name's bytes, cut to 62 bits: far inside what a lock's
    // range may reach, and the same on every machine of the share.
    const QByteArray name = QFile::encodeName(LockedFileOf(path).fileName());
    unsigned long long hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<long long>(hash & ((1ull << 62) - 1));
}

bool CSharedFileLock::IsLockFileName(const QString& fileName)
{
    return fileName == QLatin1String(kLockFileName)
           || (fileName.size() > 6 && fileName.startsWith(QLatin1Char('.'))
               && fileName.endsWith(QLatin1String(".lock")));
}

int CSharedFileLock::HeldByThisThread()
{
    return t_held;
}

void CSharedFileLock::UseClassicLocksOnly()
{
    g_classicOnly.store(true);
}

CSharedFileLock::CSharedFileLock(const QString& path, int waitMs)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo locked = LockedFileOf(path);
    const QString lockPath = LockPathOf(path);
    const QByteArray lockName = QFile::encodeName(lockPath);
    const QString oldPath = locked.absolutePath() + QStringLiteral("/.") + locked.fileName() + QStringLiteral(".lock");
    const QByteArray oldName = oldPath == lockPath ? QByteArray() : QFile::encodeName(oldPath);
    m_oldPath = oldPath;
    m_offset = LockOffsetOf(path);
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    auto unusable = [&](int error) {
        m_error = QStringLiteral("Файл \"%1\" не удалось сохранить: файл блокировки \"%2\" недоступен (%3).")
                      .arg(shown, QDir::toNativeSeparators(lockPath), SystemReason(error));
    };
    auto busy = [&] {
        m_error = QStringLiteral("Файл \"%1\" занят другой программой. Попробуйте сохранить еще раз.").arg(shown);
    };
    // Tried again every few milliseconds, at random, until the wait is over,
    // so that a writer that lets go and takes the lock again at once does
    // not keep it from the one waiting.
    auto pause = [&] {
        const qint64 ms = std::min<qint64>(QRandomGenerator::global()->bounded(2, 20), deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(ms, 0)));
    };

    int fd = -1;
    for (;;) {
        if (fd < 0) {
            bool existed = false;
            fd = OpenLockFile(lockName, &existed);
            if (fd < 0) {
                if (errno == EAGAIN) { // to be replaced once its holders let go
                    if (deadline.hasExpired()) {
                        busy();
                        return;
                    }
                    pause();
                    continue;
                }
                // A folder that takes no new file takes no new version of the
                // shared file either: that write fails and is reported.
                if (existed)
                    unusable(errno);
                return;
            }
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                unusable(EINVAL);
                return;
            }
            m_dev = static_cast<unsigned long long>(st.st_dev);
            m_ino = static_cast<unsigned long long>(st.st_ino);
        }
        int error = EAGAIN;
        bool replaced = false;
        {
            const std::lock_guard<std::mutex> guard(g_mutex);
            Entry& entry = g_entries[{m_dev, m_ino}];
            if (!entry.held.count(m_offset)) {
                error = TryLock(fd, F_WRLCK, m_offset, 1, &m_classic);
                if (error == 0) {
                    // The lock file was removed or replaced meanwhile (by a
                    // hand, or for rights this program's user lacked): this
                    // lock keeps nobody out.
                    if (SameFile(fd, lockName)) {
                        entry.held.insert(m_offset);
                        m_fd = fd;
                        ++t_held;
                        break;
                    }
                    Unlock(fd, m_offset, 1, m_classic);
                    replaced = true;
                }
            }
            if (replaced || !IsBusyError(error) || deadline.hasExpired()) {
                // Closing a descriptor of a file in which this program holds
                // a classic lock would let that lock go: closed at its release.
                if (g_classicOnly.load() && !entry.held.empty())
                    entry.closeAtRelease.push_back(fd);
                else
                    ::close(fd);
                if (entry.held.empty() && entry.closeAtRelease.empty())
                    g_entries.erase({m_dev, m_ino});
                fd = -1;
            }
        }
        if (replaced)
            continue;
        if (!IsBusyError(error)) {
            unusable(error);
            return;
        }
        if (fd < 0) {
            busy();
            return;
        }
        pause();
    }

    // Held. The lock file an older version kept for this file is honoured
    // too, and then removed.
    if (oldName.isEmpty())
        return;
    for (;;) {
        const OldLock old = TakeOldLock(oldName, &m_oldFd);
        if (old == OldLock::Free)
            return;
        if (deadline.hasExpired()) {
            Release();
            if (old == OldLock::Fresh)
                m_error = QStringLiteral("Файл \"%1\" занят старой версией программы (файл блокировки \"%2\"). "
                                         "Попробуйте сохранить еще раз; если старая версия программы не запущена, "
                                         "этот файл блокировки можно удалить.")
                              .arg(shown, QDir::toNativeSeparators(oldPath));
            else
                busy();
            return;
        }
        pause();
    }
}

void CSharedFileLock::Release()
{
    if (m_oldFd >= 0) {
        const QByteArray oldName = QFile::encodeName(m_oldPath);
        if (SameFile(m_oldFd, oldName))
            ::unlink(oldName.constData()); // stays when the folder keeps it (sticky)
        ::close(m_oldFd);
        m_oldFd = -1;
    }
    if (m_fd < 0)
        return;
    const std::lock_guard<std::mutex> guard(g_mutex);
    Unlock(m_fd, m_offset, 1, m_classic);
    --t_held;
    const auto it = g_entries.find({m_dev, m_ino});
    if (it == g_entries.end()) {
        ::close(m_fd);
    } else {
        Entry& entry = it->second;
        entry.held.erase(m_offset);
        // Another classic lock of this program in the file: closing would
        // let it go.
        if (m_classic && !entry.held.empty())
            entry.closeAtRelease.push_back(m_fd);
        else
            ::close(m_fd);
        if (entry.held.empty()) {
            for (const int fd : entry.closeAtRelease)
                ::close(fd);
            g_entries.erase(it);
        }
    }
    m_fd = -1;
}

CSharedFileLock::~CSharedFileLock()
{
    Release();
}

void CSharedFileLock::ShareLikeFolder(const QString& path)
{
    struct stat folder {};
    const QByteArray folderName = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folderName.constData(), &folder) != 0 || !(folder.st_mode & S_IWGRP))
        return;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat own {};
    if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) && own.st_uid == ::geteuid()) {
        // The group's rights only are added: what the user's mask took from
        // others stays taken.
        if (own.st_gid != folder.st_gid)
            (void)::fchown(fd, static_cast<uid_t>(-1), folder.st_gid); // when this user is of that group
        (void)::fchmod(fd, (own.st_mode & 07777) | S_IRGRP | S_IWGRP);
    }
    ::close(fd);
}
