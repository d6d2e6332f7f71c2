#include "platform/sharedfilelock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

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

// This program's holders and waiters of each lock file. The classic lock
// does not keep two holders of one program apart, and closing any of the
// program's descriptors of the file lets it go: so one holder per lock file
// at a time here, and a descriptor of a lock file held here is closed only
// when its holder lets go.
struct Entry {
    bool held = false;
    std::vector<int> closeAtRelease;
};
std::mutex g_mutex;
std::map<std::pair<unsigned long long, unsigned long long>, Entry> g_entries;

struct flock WholeFile(short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
    fl.l_pid = 0; // required by open-file-description locks
    return fl;
}

// 0 when the lock is taken; otherwise the system's error (EAGAIN or EACCES:
// another holder).
int TryLock(int fd, bool* classic)
{
#ifdef F_OFD_SETLK
    if (!g_classicOnly.load()) {
        struct flock fl = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
            *classic = false;
            return 0;
        }
        if (errno != EINVAL)
            return errno;
        g_classicOnly.store(true);
    }
#endif
    struct flock fl = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &fl) == 0) {
        *classic = true;
        return 0;
    }
    return errno;
}

void Unlock(int fd, bool classic)
{
    struct flock fl = WholeFile(F_UNLCK);
#ifdef F_OFD_SETLK
    if (!classic) {
        ::fcntl(fd, F_OFD_SETLK, &fl);
        return;
    }
#endif
    ::fcntl(fd, F_SETLK, &fl);
}

// A new lock file is made usable by everyone who may write the shared file:
// its group's and others' write right (of the file, or of its folder when
// there is no file yet), in the same group.
void ShareNewLockFile(int fd, const QString& sharedPath)
{
    struct stat ref {};
    const QByteArray shared = QFile::encodeName(sharedPath);
    bool known = ::stat(shared.constData(), &ref) == 0 && S_ISREG(ref.st_mode);
    if (!known) {
        const QByteArray folder = QFile::encodeName(QFileInfo(sharedPath).absolutePath());
        known = ::stat(folder.constData(), &ref) == 0;
    }
    struct stat own {};
    if (!known || ::fstat(fd, &own) != 0)
        return;
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (ref.st_mode & S_IWGRP)
        mode |= S_IRGRP | S_IWGRP;
    if (ref.st_mode & S_IWOTH)
        mode |= S_IROTH | S_IWOTH;
    if ((ref.st_mode & S_IWGRP) && own.st_gid != ref.st_gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), ref.st_gid); // when this user is of that group
    (void)::fchmod(fd, mode);
}

// Opens the lock file for writing, making it when it is not there. -1 with
// errno set when it cannot be opened.
int OpenLockFile(const QString& lockPath, const QString& sharedPath, bool* existed)
{
    const QByteArray name = QFile::encodeName(lockPath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Opened first without creating: a folder that others may write
        // (sticky) refuses to "create" a file another user made.
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        if (fd >= 0 || errno != ENOENT) {
            const int error = errno;
            struct stat st {};
            *existed = fd >= 0 || ::lstat(name.constData(), &st) == 0;
            errno = error;
            return fd;
        }
        // Made under a name of its own and given its rights there, then put
        // in place whole: another user never opens it before it is theirs
        // to lock too.
        const QByteArray own = name + '.' + QByteArray::number(::getpid()) + '.'
                               + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(own.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd < 0) {
            *existed = false;
            return -1;
        }
        ShareNewLockFile(fd, sharedPath);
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
            ShareNewLockFile(fd, sharedPath);
            return fd;
        }
        if (errno != EEXIST) {
            *existed = false;
            return -1;
        }
    }
    *existed = true;
    errno = EEXIST;
    return -1;
}

bool SameFile(int fd, const QString& path)
{
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(QFile::encodeName(path).constData(), &byName) == 0
           && byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString CSharedFileLock::LockPathOf(const QString& path)
{
    // A link to what is no plain file (a device, a pipe) is written through,
    // never replaced: its lock stays beside the name, not among the devices.
    const QString written = WrittenPathOf(path);
    struct stat st {};
    const bool plain = ::stat(QFile::encodeName(written).constData(), &st) != 0 || S_ISREG(st.st_mode);
    const QFileInfo info(plain ? written : path);
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".lock");
}

int CSharedFileLock::HeldByThisThread()
{
    return t_held;
}

CSharedFileLock::CSharedFileLock(const QString& path, int waitMs)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString sharedPath = WrittenPathOf(path);
    const QString lockPath = LockPathOf(path);
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    auto unusable = [&](int error) {
        m_error = QStringLiteral("Файл \"%1\" не удалось сохранить: файл блокировки \"%2\" недоступен (%3).")
                      .arg(shown, QDir::toNativeSeparators(lockPath), SystemReason(error));
    };

    int fd = -1;
    for (;;) {
        if (fd < 0) {
            bool existed = false;
            fd = OpenLockFile(lockPath, sharedPath, &existed);
            if (fd < 0) {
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
            if (!entry.held) {
                error = TryLock(fd, &m_classic);
                if (error == 0) {
                    // The lock file was removed or replaced meanwhile (by a
                    // hand or an older program): this lock keeps nobody out.
                    if (SameFile(fd, lockPath)) {
                        entry.held = true;
                        m_fd = fd;
                        ++t_held;
                        return;
                    }
                    Unlock(fd, m_classic);
                    replaced = true;
                }
            }
            if (replaced || (error != EAGAIN && error != EACCES) || deadline.hasExpired()) {
                // Closing a descriptor of a file whose classic lock this
                // program holds would let that lock go: closed at its release.
                if (entry.held)
                    entry.closeAtRelease.push_back(fd);
                else
                    ::close(fd);
                if (!entry.held && entry.closeAtRelease.empty())
                    g_entries.erase({m_dev, m_ino});
                fd = -1;
            }
        }
        if (replaced)
            continue;
        if (error != EAGAIN && error != EACCES) {
            unusable(error);
            return;
        }
        if (fd < 0) {
            m_error = QStringLiteral("Файл \"%1\" занят другой программой. Попробуйте сохранить еще раз.").arg(shown);
            return;
        }
        // Tried again every few milliseconds, at random, until the wait is
        // over, so that a writer that lets go and takes the lock again at
        // once does not keep it from the one waiting.
        const qint64 pause = std::min<qint64>(QRandomGenerator::global()->bounded(2, 20), deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(pause, 0)));
    }
}

void CSharedFileLock::Release()
{
    if (m_fd < 0)
        return;
    const std::lock_guard<std::mutex> guard(g_mutex);
    Unlock(m_fd, m_classic);
    ::close(m_fd);
    m_fd = -1;
    --t_held;
    const auto it = g_entries.find({m_dev, m_ino});
    if (it != g_entries.end()) {
        for (const int fd : it->second.closeAtRelease)
            ::close(fd);
        g_entries.erase(it);
    }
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
