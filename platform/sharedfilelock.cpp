#include "platform/sharedfilelock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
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

// This program's holders of each lock file (by device and inode) and the
// bytes they hold (each by the thread that took it; the readers of a byte
// counted where the classic lock is used). The classic lock does not keep two holders of one program
// apart, and closing any of the program's descriptors of the file lets every
// lock of the program in it go: so one holder per byte at a time here, and a
// descriptor of a lock file in which a lock is held here is closed only when
// the last holder lets go.
struct Entry {
    std::map<long long, std::thread::id> held;
    std::map<long long, int> readers;
    std::vector<int> closeAtRelease;
    bool Empty() const { return held.empty() && readers.empty(); }
};

// The byte held while a file is written in place, beside the byte of its
// lock (the file's byte is below 2^62).
constexpr long long kInPlaceBit = 1ll << 62;
// The bytes of a file itself (far past its end: no program reads or writes
// there) locked while it is written in place, and by its writers when it
// has more than one name.
constexpr long long kFileInPlaceByte = 1ll << 62;
constexpr long long kFileWriteByte = (1ll << 62) + 1;
std::mutex g_mutex;
std::map<std::pair<unsigned long long, unsigned long long>, Entry> g_entries;

// Gives up a descriptor of the file (device, inode) on which no lock was
// taken (the try failed, or the name holds another file now), with g_mutex
// held: closing it would let a classic lock this program holds in the file
// go, so it is closed at that lock's release then; the file's entry goes
// when nothing of it is left.
void GiveUpDescriptor(int fd, unsigned long long dev, unsigned long long ino, Entry& entry)
{
    if (g_classicOnly.load() && !entry.Empty())
        entry.closeAtRelease.push_back(fd);
    else
        ::close(fd);
    if (entry.Empty() && entry.closeAtRelease.empty())
        g_entries.erase({dev, ino});
}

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

bool SameFile(int fd, const QByteArray& name)
{
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(name.constData(), &byName) == 0 && byFd.st_dev == byName.st_dev
           && byFd.st_ino == byName.st_ino;
}

// Whether the file open at `fd` is the one `name` (a link followed) names.
bool SameFileFollowed(int fd, const QByteArray& name)
{
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::stat(name.constData(), &byName) == 0 && byFd.st_dev == byName.st_dev
           && byFd.st_ino == byName.st_ino;
}

// Opens the folder's lock file for writing, making it with the folder's
// rights when it is not there. It is never replaced, renamed or narrowed: a
// lock file this user cannot open for writing is a refusal. -1 with errno
// set when it cannot be opened; *existed tells whether it was there.
int OpenLockFile(const QByteArray& name, bool* existed)
{
    *existed = false;
    const QString folder = QFile::decodeName(FolderOf(name));
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Opened first without creating: a folder that others may write
        // (sticky) refuses to "create" a file another user made.
        // Not followed, and never waited on (a pipe, a device).
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            *existed = true;
            // What is not a plain file is no lock file: refused as it is,
            // its rights untouched.
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                errno = EINVAL;
                return -1;
            }
            ShareLikeFolder(fd, folder, SharedMade::LockFile); // only ever widened
            return fd;
        }
        if (errno != ENOENT) {
            const int error = errno;
            struct stat st {};
            *existed = ::lstat(name.constData(), &st) == 0;
            errno = error;
            return -1;
        }
        // Made under a name of its own and given the folder's rights there,
        // then put in place whole (a link: never over one made meanwhile), so
        // that another user never opens it before it is theirs to lock too.
        const QByteArray own = name + '.' + QByteArray::number(::getpid()) + '.'
                               + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(own.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0)
            return -1;
        ShareLikeFolder(fd, folder, SharedMade::LockFile);
        const int linked = ::link(own.constData(), name.constData());
        const int linkError = errno;
        ::unlink(own.constData());
        if (linked == 0)
            return fd;
        ::close(fd);
        if (linkError == EEXIST)
            continue; // another made it meanwhile: that one is opened
        // A file system without links: made in place.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd >= 0) {
            ShareLikeFolder(fd, folder, SharedMade::LockFile);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    *existed = true;
    errno = EEXIST;
    return -1;
}

// Opens the folder's lock file to read, as a reader does: never made, and
// -1 when it is not there or cannot be opened.
int OpenLockFileToRead(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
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

CSharedFileLock::Key CSharedFileLock::KeyOf(const QString& path)
{
    Key key;
    key.offset = LockOffsetOf(path);
    struct stat st {};
    if (::stat(QFile::encodeName(QFileInfo(LockPathOf(path)).absolutePath()).constData(), &st) == 0) {
        key.dev = static_cast<unsigned long long>(st.st_dev);
        key.ino = static_cast<unsigned long long>(st.st_ino);
    }
    return key;
}

bool CSharedFileLock::HeldByThisThread(const QString& path, Kind kind)
{
    if (kind == Kind::Read)
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(LockPathOf(path)).constData(), &st) != 0)
        return false;
    const long long offset = LockOffsetOf(path) | (kind == Kind::InPlace ? kInPlaceBit : 0);
    const std::lock_guard<std::mutex> guard(g_mutex);
    const auto entry = g_entries.find({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)});
    if (entry == g_entries.end())
        return false;
    const auto holder = entry->second.held.find(offset);
    return holder != entry->second.held.end() && holder->second == std::this_thread::get_id();
}

bool CSharedFileLock::IsLockFileName(const QString& fileName)
{
    return fileName == QLatin1String(kLockFileName);
}

int CSharedFileLock::HeldByThisThread()
{
    return t_held;
}

void CSharedFileLock::UseClassicLocksOnly()
{
    g_classicOnly.store(true);
}

CSharedFileLock::CSharedFileLock(const QString& path, int waitMs, Kind kind)
    : m_kind(kind)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString lockPath = LockPathOf(path);
    const QByteArray lockName = QFile::encodeName(lockPath);
    m_offset = LockOffsetOf(path) | (kind == Kind::Write ? 0 : kInPlaceBit);
    const short type = kind == Kind::Read ? F_RDLCK : F_WRLCK;
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    auto unusable = [&](int error) {
        const QString folder = QFileInfo(lockPath).absolutePath();
        const QString shownFolder = QDir::toNativeSeparators(folder);
        const QString start = QStringLiteral("Файл \"%1\" не удалось сохранить: ").arg(shown);
        struct stat st {};
        const QByteArray folderName = QFile::encodeName(folder);
        struct stat lockStat {};
        if (::lstat(lockName.constData(), &lockStat) == 0 && !S_ISREG(lockStat.st_mode)) {
            const mode_t m = lockStat.st_mode;
            const QString kind = S_ISLNK(m)   ? QStringLiteral("ссылка")
                                 : S_ISDIR(m) ? QStringLiteral("папка")
                                 : S_ISFIFO(m) ? QStringLiteral("канал")
                                               : QStringLiteral("устройство или сокет");
            m_error = start + QStringLiteral("файл блокировки \"%1\" не обычный файл, а %2 (%3), и программы "
                                             "через него не пишут. Попросите владельца (%4) или администратора "
                                             "удалить его: программа сама сделает новый.")
                                  .arg(QDir::toNativeSeparators(lockPath), kind, FileRightsText(lockPath),
                                       UserName(lockStat.st_uid));
        } else if (error == EROFS) {
            m_error = start + QStringLiteral("папка \"%1\" лежит на диске, подключенном только для чтения (%2). "
                                             "Сохраните файл в другую папку или попросите администратора "
                                             "подключить этот диск для записи.")
                                  .arg(shownFolder, SystemReason(error));
        } else if ((error == EACCES || error == EPERM)
                   && ::faccessat(AT_FDCWD, folderName.constData(), W_OK | X_OK, AT_EACCESS) != 0
                   && ::stat(folderName.constData(), &st) == 0) {
            m_error = start + QStringLiteral("у пользователя %1 нет права записи в папку \"%2\" (%3). Попросите "
                                             "владельца папки (%4) или администратора дать вам право записи в нее.")
                                  .arg(UserName(::geteuid()), shownFolder, FileRightsText(folder),
                                       UserName(st.st_uid));
        } else if ((error == EACCES || error == EPERM) && ::stat(lockName.constData(), &st) == 0) {
            m_error = start + QStringLiteral("у пользователя %1 нет права записи в файл блокировки \"%2\" (%3), "
                                             "которым программы не дают двум пользователям записывать один файл "
                                             "одновременно. Попросите владельца этого файла (%4) или "
                                             "администратора дать право записи в него всем, кто сохраняет файлы в "
                                             "папке \"%5\" (группе папки).")
                                  .arg(UserName(::geteuid()), QDir::toNativeSeparators(lockPath),
                                       FileRightsText(lockPath), UserName(st.st_uid), shownFolder);
        } else {
            m_error = start + QStringLiteral("файл блокировки \"%1\" недоступен (%2).")
                                  .arg(QDir::toNativeSeparators(lockPath), SystemReason(error));
        }
    };
    auto busy = [&] {
        m_heldElsewhere = true;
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
    const auto takeLockFileByte = [&] {
    for (;;) {
        if (fd < 0 && kind == Kind::Read) {
            // No lock file (or none this user may read): no file of the
            // folder is being written in place by anyone who could lock it.
            fd = OpenLockFileToRead(lockName);
            if (fd < 0)
                return;
            struct stat st {};
            ::fstat(fd, &st);
            m_dev = static_cast<unsigned long long>(st.st_dev);
            m_ino = static_cast<unsigned long long>(st.st_ino);
        }
        if (fd < 0) {
            bool existed = false;
            fd = OpenLockFile(lockName, &existed);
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
            const auto readers = entry.readers.find(m_offset);
            if (kind == Kind::Read && readers != entry.readers.end() && !entry.held.count(m_offset)) {
                // Classic locks: this program reads the byte already, and a
                // second classic lock of one program would be the same lock.
                ++readers->second;
                m_classic = true;
                m_fd = fd;
                break;
            }
            if (!entry.held.count(m_offset) && readers == entry.readers.end()) {
                error = TryLock(fd, type, m_offset, 1, &m_classic);
                if (error == 0) {
                    // The lock file was removed or replaced meanwhile (by a
                    // hand): this lock keeps nobody out.
                    if (SameFile(fd, lockName)) {
                        if (kind != Kind::Read) {
                            entry.held[m_offset] = std::this_thread::get_id();
                            ++t_held;
                        } else if (m_classic) {
                            entry.readers[m_offset] = 1;
                        }
                        m_fd = fd;
                        break;
                    }
                    Unlock(fd, m_offset, 1, m_classic);
                    replaced = true;
                }
            }
            if (replaced || !IsBusyError(error) || deadline.hasExpired()) {
                GiveUpDescriptor(fd, m_dev, m_ino, entry);
                fd = -1;
            }
        }
        if (replaced)
            continue;
        if (!IsBusyError(error)) {
            if (kind != Kind::Read)
                unusable(error);
            return;
        }
        if (fd < 0) {
            if (kind != Kind::Read)
                busy();
            else
                m_heldElsewhere = true;
            return;
        }
        pause();
    }
    };
    takeLockFileByte();
    // The lock of the file itself, by its identity: a reader's whether or
    // not the lock file let it in (no lock file, an earlier version's writer
    // still holding its byte after the wait); a writer's once he holds the
    // lock file's byte.
    if (kind != Kind::Read && m_fd < 0)
        return;
    const QString file = WrittenPathOf(path);
    if (kind == Kind::Write) {
        // Two names of one file: its writers through either take turns.
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2)
            return;
        if (::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) != 0)
            return; // refused when he writes
    }
    const long long offset = kind == Kind::Write ? kFileWriteByte : kFileInPlaceByte;
    const int error = TakeFileLock(file, offset, type, std::max<qint64>(deadline.remainingTime(), 0));
    if (error == 0)
        return;
    if (kind == Kind::Read) {
        m_heldElsewhere = m_heldElsewhere || IsBusyError(error);
        return;
    }
    Release();
    if (IsBusyError(error))
        busy();
    else
        m_error = QStringLiteral("Файл \"%1\" не удалось сохранить: %2").arg(shown, SystemReason(error));
}

int CSharedFileLock::TakeFileLock(const QString& path, long long offset, short type, long long deadlineMs)
{
    const QByteArray name = QFile::encodeName(path);
    const QDeadlineTimer deadline(deadlineMs);
    int fd = -1;
    for (;;) {
        if (fd < 0) {
            fd = ::open(name.constData(), (type == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd < 0) {
                // No file: nothing is written in place. A file that this
                // reader cannot open is not read either; a writer's refusal
                // is never told as busy.
                if (errno == ENOENT || type == F_RDLCK)
                    return 0;
                return errno == EACCES ? EPERM : errno;
            }
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                return 0; // no plain file: never written in place
            }
            m_fileDev = static_cast<unsigned long long>(st.st_dev);
            m_fileIno = static_cast<unsigned long long>(st.st_ino);
        }
        int error = EAGAIN;
        bool replaced = false;
        {
            const std::lock_guard<std::mutex> guard(g_mutex);
            Entry& entry = g_entries[{m_fileDev, m_fileIno}];
            const auto readers = entry.readers.find(offset);
            if (type == F_RDLCK && readers != entry.readers.end() && !entry.held.count(offset)) {
                ++readers->second;
                m_fileClassic = true;
                m_fileFd = fd;
                m_fileOffset = offset;
                return 0;
            }
            if (!entry.held.count(offset) && readers == entry.readers.end()) {
                error = TryLock(fd, type, offset, 1, &m_fileClassic);
                if (error == 0) {
                    // The name holds another file now (a new version renamed
                    // into place meanwhile): that one's lock is taken.
                    if (SameFileFollowed(fd, name)) {
                        if (type != F_RDLCK)
                            entry.held[offset] = std::this_thread::get_id();
                        else if (m_fileClassic)
                            entry.readers[offset] = 1;
                        m_fileFd = fd;
                        m_fileOffset = offset;
                        return 0;
                    }
                    Unlock(fd, offset, 1, m_fileClassic);
                    replaced = true;
                }
            }
            if (replaced || !IsBusyError(error) || deadline.hasExpired()) {
                GiveUpDescriptor(fd, m_fileDev, m_fileIno, entry);
                fd = -1;
            }
        }
        if (replaced)
            continue;
        if (!IsBusyError(error))
            return error;
        if (fd < 0)
            return EAGAIN;
        const qint64 ms = std::min<qint64>(QRandomGenerator::global()->bounded(2, 20), deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(ms, 0)));
    }
}

// Lets a lock of this program go: the byte `offset` of the file open at
// `fd` (device, inode), held by a writer or read.
static void ReleaseByte(int fd, unsigned long long dev, unsigned long long ino, long long offset, bool classic, bool reader)
{
    const std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_entries.find({dev, ino});
    bool unlock = true;
    if (!reader) {
        if (it != g_entries.end())
            it->second.held.erase(offset);
    } else if (classic && it != g_entries.end()) {
        // The program's last reader of the byte lets its lock go.
        const auto readers = it->second.readers.find(offset);
        if (readers != it->second.readers.end() && --readers->second > 0)
            unlock = false;
        else if (readers != it->second.readers.end())
            it->second.readers.erase(readers);
    }
    if (unlock)
        Unlock(fd, offset, 1, classic);
    if (it == g_entries.end()) {
        ::close(fd);
    } else {
        Entry& entry = it->second;
        // Another classic lock of this program in the file: closing would
        // let it go.
        if (classic && !entry.Empty())
            entry.closeAtRelease.push_back(fd);
        else
            ::close(fd);
        if (entry.Empty()) {
            for (const int other : entry.closeAtRelease)
                ::close(other);
            g_entries.erase(it);
        }
    }
}

void CSharedFileLock::Release()
{
    if (m_fileFd >= 0) {
        ReleaseByte(m_fileFd, m_fileDev, m_fileIno, m_fileOffset, m_fileClassic, m_kind == Kind::Read);
        m_fileFd = -1;
    }
    if (m_fd < 0)
        return;
    if (m_kind != Kind::Read)
        --t_held;
    ReleaseByte(m_fd, m_dev, m_ino, m_offset, m_classic, m_kind == Kind::Read);
    m_fd = -1;
}

CSharedFileLock::~CSharedFileLock()
{
    Release();
}
