#include "platform/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sharedfilelock.h"

namespace {

QByteArray FolderOfName(const QByteArray& name)
{
    const int slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

// What stands at a path, a link followed to its end.
enum class Target { None, Regular, CharDevice, Fifo, Folder, Other };

Target TargetAt(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Target::None;
    if (S_ISREG(st.st_mode))
        return Target::Regular;
    if (S_ISCHR(st.st_mode))
        return Target::CharDevice;
    if (S_ISFIFO(st.st_mode))
        return Target::Fifo;
    if (S_ISDIR(st.st_mode))
        return Target::Folder;
    return Target::Other;
}

// A character device or a pipe is written through, never replaced by a
// plain file: its bytes go to the device or the program reading the pipe.
bool WriteThrough(const QString& path, Target target, const std::function<bool(QIODevice&)>& write,
                  QString* error)
{
    auto fail = [&](const QString& why) {
        if (error != nullptr)
            *error = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        return false;
    };
    QFile file;
    if (target == Target::Fifo) {
        // Not waiting for ever on a pipe that nobody reads.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return fail(errno == ENXIO ? QStringLiteral("\"%1\" is a pipe that no program reads").arg(path)
                                       : QString::fromLocal8Bit(std::strerror(errno)));
        }
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(file.errorString());
        }
    } else {
        file.setFileName(path);
        if (!file.open(QIODevice::WriteOnly))
            return fail(file.errorString());
    }
    bool written = false;
    try {
        written = write(file);
    } catch (const std::exception& e) {
        return fail(file.error() != QFileDevice::NoError ? file.errorString() : QString::fromUtf8(e.what()));
    }
    if (!written || file.error() != QFileDevice::NoError || !file.flush())
        return fail(file.error() != QFileDevice::NoError ? file.errorString() : QString());
    file.close();
    return true;
}

} // namespace

QString KeptCopyOf(const QString& path)
{
    const QFileInfo info(WrittenPathOf(path));
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tervik-copy");
}

bool IsWriterTemporaryName(const QString& fileName)
{
    if (!fileName.startsWith(QLatin1Char('.')))
        return false;
    if (fileName.startsWith(QLatin1String(".tervik-probe-")))
        return true;
    if (fileName.size() > 13 && fileName.endsWith(QLatin1String(".tervik-copy")))
        return true;
    // ".NAME.HEX.new": the hexadecimal number of the new version.
    if (!fileName.endsWith(QLatin1String(".new")))
        return false;
    const QString rest = fileName.chopped(4);
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot <= 1 || dot + 1 >= rest.size() || rest.size() - dot - 1 > 8)
        return false;
    for (qsizetype i = dot + 1; i < rest.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(rest.at(i).unicode() < 128 ? rest.at(i).toLatin1() : 'x')))
            return false;
    return true;
}

QString WrittenPathOf(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

namespace {

// Why the last failed write of a path on this thread failed, for the message
// that tells the user (ReportWriteFailure); a later good write forgets it.
struct LastFailure {
    QString path;
    QString finalPath;
    QString why;
};
thread_local LastFailure t_lastFailure;

// Why no new version can be made in the folder: the system's answer to
// making a file there (`failed`, or a probe's when 0) and, when the
// folder's rights are why, the folder's rights and owner and whom to ask
// (FolderRefusal).
QString NewVersionFailure(const QString& finalPath, int failed = 0)
{
    const QString folder = QFileInfo(finalPath).absolutePath();
    if (failed == 0) {
        QByteArray probe = QFile::encodeName(folder) + "/.tervik-probe-XXXXXX";
        const int fd = ::mkstemp(probe.data());
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
        } else {
            failed = errno;
        }
    }
    QString told = QStringLiteral("не удалось создать новую версию файла рядом с ним в папке \"%1\"")
                       .arg(QDir::toNativeSeparators(folder));
    if (failed != 0)
        told += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(failed));
    if (failed == EACCES || failed == EPERM || failed == EROFS) {
        const QString refusal = FolderRefusal(folder);
        if (!refusal.isEmpty())
            told += QStringLiteral("; ") + refusal;
    }
    return told;
}

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error);

} // namespace

namespace {

constexpr const char* kAclName = "system.posix_acl_access";

bool HasAcl(const QByteArray& name)
{
    return ::getxattr(name.constData(), kAclName, nullptr, 0) > 0;
}

QString GroupName(gid_t gid)
{
    const struct group* group = ::getgrgid(gid);
    return group != nullptr ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid);
}

// The group's rights (and, for a folder, its passage and the mark that
// passes the group on) that the folder `dir` gives what is made in it; for
// a lock file, also the others' write when the folder gives it.
mode_t RightsGivenBy(const struct stat& dir, SharedMade kind)
{
    mode_t mode = dir.st_mode & (S_IRGRP | S_IWGRP);
    if (kind == SharedMade::Folder)
        mode |= dir.st_mode & (S_IXGRP | S_ISGID);
    if (kind == SharedMade::LockFile)
        mode |= dir.st_mode & S_IWOTH;
    return mode;
}

constexpr const char* kDefaultAclName = "system.posix_acl_default";

// The ACL of a file (as the system keeps it); empty when it has none.
QByteArray AclOf(const QByteArray& name)
{
    QByteArray acl(256, '\0');
    ssize_t size = ::getxattr(name.constData(), kAclName, acl.data(), acl.size());
    while (size < 0 && errno == ERANGE) {
        size = ::getxattr(name.constData(), kAclName, nullptr, 0);
        if (size <= 0)
            break;
        acl.resize(size);
        size = ::getxattr(name.constData(), kAclName, acl.data(), acl.size());
    }
    return size > 0 ? acl.left(size) : QByteArray();
}

QByteArray AclOf(int fd)
{
    QByteArray acl(4096, '\0');
    const ssize_t size = ::fgetxattr(fd, kAclName, acl.data(), acl.size());
    return size > 0 ? acl.left(size) : QByteArray();
}

bool HasDefaultAcl(const QByteArray& folder)
{
    return ::getxattr(folder.constData(), kDefaultAclName, nullptr, 0) > 0;
}

// Whether this user may give a file of his the group `gid`.
bool MayGiveGroup(gid_t gid)
{
    if (::geteuid() == 0 || ::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Gives the new version written by this user (open at `fd`) exactly the
// owner, group, mode and ACL of the file it replaces; true when it then
// carries them all (read back), false when it cannot.
bool KeepRightsOf(int fd, const struct stat& old, const QByteArray& oldAcl)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid != old.st_uid && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0)
        return false;
    if (::fstat(fd, &made) != 0 || (made.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0))
        return false;
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    if (!oldAcl.isEmpty()) {
        if (::fsetxattr(fd, kAclName, oldAcl.constData(), static_cast<size_t>(oldAcl.size()), 0) != 0)
            return false;
    } else if (::fgetxattr(fd, kAclName, nullptr, 0) > 0 && ::fremovexattr(fd, kAclName) != 0) {
        return false; // the folder's default ACL: the old file had none
    }
    if (::fstat(fd, &made) != 0)
        return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && (made.st_mode & 07777) == (old.st_mode & 07777)
           && AclOf(fd) == oldAcl;
}

// The raw ACL (the system's form: a version, then entries of a tag, rights
// and an id, ordered by tag and id).
struct AclEntry {
    quint16 tag;
    quint16 perm;
    quint32 id;
};
constexpr quint16 kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                  kAclOther = 0x20;

std::vector<AclEntry> AclEntries(const QByteArray& acl, mode_t mode)
{
    std::vector<AclEntry> entries;
    if (acl.size() >= 4) {
        for (qsizetype at = 4; at + 8 <= acl.size(); at += 8) {
            AclEntry entry {};
            std::memcpy(&entry.tag, acl.constData() + at, 2);
            std::memcpy(&entry.perm, acl.constData() + at + 2, 2);
            std::memcpy(&entry.id, acl.constData() + at + 4, 4);
            entries.push_back(entry);
        }
    }
    if (entries.empty()) {
        entries = {{kAclUserObj, quint16((mode >> 6) & 7), quint32(-1)},
                   {kAclGroupObj, quint16((mode >> 3) & 7), quint32(-1)},
                   {kAclOther, quint16(mode & 7), quint32(-1)}};
    }
    return entries;
}

QByteArray AclBytes(std::vector<AclEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const AclEntry& a, const AclEntry& b) {
        return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
    });
    QByteArray bytes(4, '\0');
    const quint32 version = 2;
    std::memcpy(bytes.data(), &version, 4);
    for (const AclEntry& entry : entries) {
        char raw[8];
        std::memcpy(raw, &entry.tag, 2);
        std::memcpy(raw + 2, &entry.perm, 2);
        std::memcpy(raw + 4, &entry.id, 4);
        bytes.append(raw, 8);
    }
    return bytes;
}

// The kept copy of a file written in place (open at `fd`, this user's):
// the file's group, mode and ACL, and, when the file is another user's, an
// entry that lets that user do with the copy what he may do with his file;
// nobody else is given more than the file gives him.
void GiveCopyTheRightsOf(int fd, const struct stat& file, const QByteArray& fileAcl)
{
    // The file's group where this user may give it; otherwise the copy's
    // group (this user's) is given nothing.
    struct stat made {};
    const bool sameGroup = ::fchown(fd, static_cast<uid_t>(-1), file.st_gid) == 0
                           || (::fstat(fd, &made) == 0 && made.st_gid == file.st_gid);
    const mode_t mode = file.st_mode & (sameGroup ? 0777 : 0707);
    (void)::fchmod(fd, mode);
    std::vector<AclEntry> entries = AclEntries(fileAcl, mode);
    if (!sameGroup)
        for (AclEntry& entry : entries)
            if (entry.tag == kAclGroupObj)
                entry.perm = 0;
    if (file.st_uid != ::geteuid()) {
        quint16 owner = quint16((file.st_mode >> 6) & 7);
        quint16 mask = 7;
        bool masked = false;
        for (const AclEntry& entry : entries) {
            if (entry.tag == kAclMask) {
                mask = entry.perm;
                masked = true;
            }
        }
        std::vector<AclEntry> kept;
        for (AclEntry entry : entries) {
            if (entry.tag == kAclUser && entry.id == file.st_uid)
                continue;
            if (entry.tag == kAclUser || entry.tag == kAclGroup || entry.tag == kAclGroupObj)
                entry.perm &= mask; // what the mask gave, never more once it is widened
            if (entry.tag == kAclMask)
                continue;
            kept.push_back(entry);
        }
        quint16 newMask = owner;
        for (const AclEntry& entry : kept)
            if (entry.tag == kAclUser || entry.tag == kAclGroup || entry.tag == kAclGroupObj)
                newMask |= entry.perm;
        (void)masked;
        kept.push_back({kAclUser, owner, quint32(file.st_uid)});
        kept.push_back({kAclMask, newMask, quint32(-1)});
        entries = kept;
    } else if (fileAcl.isEmpty() && sameGroup) {
        return;
    }
    const QByteArray acl = AclBytes(entries);
    (void)::fsetxattr(fd, kAclName, acl.constData(), static_cast<size_t>(acl.size()), 0);
}

} // namespace

QString UserName(unsigned uid)
{
    const struct passwd* user = ::getpwuid(uid_t(uid));
    return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

void ShareLikeFolder(int fd, const QString& folder, SharedMade kind)
{
    struct stat dir {};
    struct stat made {};
    if (fd < 0 || ::stat(QFile::encodeName(folder).constData(), &dir) != 0 || ::fstat(fd, &made) != 0)
        return;
    if (made.st_uid != ::geteuid())
        return; // another user's: left as it is
    if (made.st_gid != dir.st_gid && ::fchown(fd, static_cast<uid_t>(-1), dir.st_gid) == 0)
        made.st_gid = dir.st_gid; // when this user is of that group
    // A folder with a default ACL gave what is made in it its rights as it
    // was made (its mask what the ACL and the program's mode allow, as for
    // `touch`): a change of the mode would change that mask.
    if (HasDefaultAcl(QFile::encodeName(folder)))
        return;
    // The group's rights only when it is the folder's group: another group
    // is given nothing that the folder does not give it.
    mode_t mode = made.st_mode & 07777;
    mode_t given = RightsGivenBy(dir, kind);
    if (made.st_gid != dir.st_gid)
        given &= ~static_cast<mode_t>(S_IRGRP | S_IWGRP | S_IXGRP | S_ISGID);
    if ((mode | given) != mode)
        (void)::fchmod(fd, mode | given);
}

bool ShareLikeFolder(const QString& path, SharedMade kind)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK
                      | (kind == SharedMade::Folder ? O_DIRECTORY : 0);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool fits = ::fstat(fd, &st) == 0 && (kind == SharedMade::Folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
    if (fits)
        ShareLikeFolder(fd, QFileInfo(path).absolutePath(), kind);
    ::close(fd);
    return fits;
}

QString FileRightsText(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return QString();
    const mode_t m = st.st_mode;
    QString text(10, QLatin1Char('-'));
    text[0] = S_ISDIR(m) ? u'd' : S_ISLNK(m) ? u'l' : S_ISCHR(m) ? u'c' : S_ISBLK(m) ? u'b' : S_ISFIFO(m) ? u'p'
              : S_ISSOCK(m) ? u's' : u'-';
    const char* letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if (m & (0400 >> i))
            text[i + 1] = QLatin1Char(letters[i]);
    auto special = [&](int at, mode_t bit, char set, char unset) {
        if (m & bit)
            text[at] = QLatin1Char(text[at] == u'x' ? set : unset);
    };
    special(3, S_ISUID, 's', 'S');
    special(6, S_ISGID, 's', 'S');
    special(9, S_ISVTX, 't', 'T');
    if (HasAcl(name))
        text += QLatin1Char('+');
    return text + QLatin1Char(' ') + UserName(st.st_uid) + QLatin1Char(':') + GroupName(st.st_gid);
}

QString WriteRefusal(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    // The system decides, with the ACL and this program's own user.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
        return QString();
    const int system = errno;
    if (system == EROFS)
        return QStringLiteral("файл лежит на диске, подключенном только для чтения (%1): сохраняйте его копию в "
                              "другую папку или попросите администратора подключить этот диск для записи")
            .arg(QString::fromLocal8Bit(std::strerror(system)));
    const QString rights = FileRightsText(QString::fromLocal8Bit(name));
    const QString owner = UserName(st.st_uid);
    if (st.st_uid == ::geteuid())
        return QStringLiteral("файл защищен от записи: его права (%1, %2) не дают изменять его и вам, его владельцу. "
                              "Чтобы сохранять его, разрешите запись в него (например, chmod u+w)")
            .arg(rights, QString::fromLocal8Bit(std::strerror(system)));
    return QStringLiteral("файл защищен от записи: у пользователя %1 нет права изменять его (%2, %3). Попросите "
                          "владельца файла (%4) или администратора дать вам право записи в этот файл")
        .arg(UserName(::geteuid()), rights, QString::fromLocal8Bit(std::strerror(system)), owner);
}

QString StickyFolderRefusal(const QString& path)
{
    const QString finalPath = WrittenPathOf(path);
    const QString folder = QFileInfo(finalPath).absolutePath();
    struct stat file {};
    struct stat dir {};
    const uid_t me = ::geteuid();
    if (::lstat(QFile::encodeName(finalPath).constData(), &file) != 0
        || ::stat(QFile::encodeName(folder).constData(), &dir) != 0 || !(dir.st_mode & S_ISVTX) || me == 0
        || file.st_uid == me || dir.st_uid == me)
        return QString();
    return QStringLiteral("папка \"%1\" (%2) разрешает заменять, переименовывать и удалять файл только его "
                          "владельцу (%3) и владельцу папки (%4): у нее стоит флаг \"sticky\" (t). Попросите об "
                          "этом владельца файла или попросите администратора снять этот флаг с папки")
        .arg(QDir::toNativeSeparators(folder), FileRightsText(folder), UserName(file.st_uid), UserName(dir.st_uid));
}

QString FolderRefusal(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    // The system decides, with the ACL and this program's own user.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return QString();
    const int system = errno;
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (system == EROFS)
        return QStringLiteral("папка \"%1\" лежит на диске, подключенном только для чтения (%2): попросите "
                              "администратора подключить этот диск для записи")
            .arg(shown, QString::fromLocal8Bit(std::strerror(system)));
    const QString rights = FileRightsText(QDir::cleanPath(folder));
    if (st.st_uid == ::geteuid())
        return QStringLiteral("ваша папка \"%1\" (%2) не дает создавать, переименовывать и удалять в ней файлы и "
                              "вам, ее владельцу: разрешите запись в нее (например, chmod u+w)")
            .arg(shown, rights);
    return QStringLiteral("у пользователя %1 нет права создавать, переименовывать и удалять файлы в папке \"%2\" "
                          "(%3, %4). Попросите владельца папки (%5) или администратора дать вам право записи в эту "
                          "папку")
        .arg(UserName(::geteuid()), shown, rights, QString::fromLocal8Bit(std::strerror(system)), UserName(st.st_uid));
}

QString NewVersionRefusal(const QString& path)
{
    const QString finalPath = WrittenPathOf(path);
    const QString folder = QFileInfo(finalPath).absolutePath();
    QByteArray probe = QFile::encodeName(folder) + "/.tervik-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return NewVersionFailure(finalPath, errno);
    ::close(fd);
    ::unlink(probe.constData());
    return QString();
}

bool WriteFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    QString why;
    if (WriteWhole(path, write, &why)) {
        if (t_lastFailure.path == path || t_lastFailure.finalPath == path)
            t_lastFailure = LastFailure();
        return true;
    }
    t_lastFailure = {path, WrittenPathOf(path), why};
    if (error != nullptr)
        *error = why;
    return false;
}

QString TakeWriteFailure(const QString& path)
{
    if (path.isEmpty() || t_lastFailure.why.isEmpty())
        return QString();
    if (t_lastFailure.path != path && t_lastFailure.finalPath != path && t_lastFailure.finalPath != WrittenPathOf(path))
        return QString();
    const QString why = t_lastFailure.why;
    t_lastFailure = LastFailure();
    return why;
}

namespace {

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all the bytes at `offset`; 0, or the system's error.
int WriteAllAt(int fd, const QByteArray& bytes, off_t offset = 0)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                                   offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

// The bytes of a plain file, read to its end; false with errno set.
bool ReadAll(const QByteArray& name, QByteArray* bytes)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    QByteArray all;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        all.append(chunk, n);
    }
    ::close(fd);
    *bytes = std::move(all);
    return true;
}

bool Exists(const QByteArray& name)
{
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0;
}

void SyncFolderOf(const QByteArray& name)
{
    const int fd = ::open(FolderOfName(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Whether `finalPath` (a link's end) is a folder's lock file: by its name,
// or by its identity (another name of the lock file of its folder).
bool IsLockFile(const QString& path, const QString& finalPath)
{
    if (CSharedFileLock::IsLockFileName(QFileInfo(path).fileName())
        || CSharedFileLock::IsLockFileName(QFileInfo(finalPath).fileName()))
        return true;
    struct stat file {};
    struct stat lock {};
    const QString lockPath = QFileInfo(finalPath).absolutePath() + QLatin1Char('/')
                             + QLatin1String(CSharedFileLock::kLockFileName);
    return ::stat(QFile::encodeName(finalPath).constData(), &file) == 0
           && ::stat(QFile::encodeName(lockPath).constData(), &lock) == 0 && file.st_dev == lock.st_dev
           && file.st_ino == lock.st_ino;
}

// Writes `bytes` over the file in place (same inode, owner, group, mode,
// ACL and links) and puts it on disk; 0 or the system's error.
int WriteInPlace(const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    int error = WriteAllAt(fd, bytes);
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Puts the whole copy of a file kept beside it while it was written in
// place back into the file, when one is there (a write in place that did not
// end); under the file's lock and its in-place byte. True when no copy is
// left (none was there, or it is back); false with the reason when it could
// not be put back (the copy stays).
bool PutBackKeptCopy(const QString& finalPath, QString* why)
{
    const QByteArray name = QFile::encodeName(finalPath);
    const QByteArray copy = QFile::encodeName(KeptCopyOf(finalPath));
    if (!Exists(copy))
        return true;
    std::unique_ptr<CSharedFileLock> lock;
    if (!CSharedFileLock::HeldByThisThread(finalPath, CSharedFileLock::Kind::Write)) {
        lock = std::make_unique<CSharedFileLock>(finalPath);
        if (!lock->IsHeld()) {
            *why = lock->Error();
            return false;
        }
    }
    const CSharedFileLock inPlace(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
    if (!inPlace.IsHeld()) {
        *why = inPlace.Error();
        return false;
    }
    if (!Exists(copy))
        return true; // another program put it back meanwhile
    QByteArray kept;
    if (!ReadAll(copy, &kept)) {
        *why = SystemText(errno);
        return false;
    }
    if (const int error = WriteInPlace(name, kept); error != 0) {
        *why = SystemText(error);
        return false;
    }
    if (::unlink(copy.constData()) != 0 && errno != ENOENT) {
        *why = SystemText(errno);
        return false;
    }
    SyncFolderOf(copy);
    return true;
}

// The whole copy of the file, written beside it under its own name and put
// on disk before the file is changed; the file's group, mode and ACL (and
// its owner's rights for its owner). 0 or the system's error.
int KeepCopy(const QByteArray& copy, const QByteArray& bytes, const struct stat& file, const QByteArray& fileAcl)
{
    const QByteArray made = copy + ".new";
    ::unlink(made.constData()); // a copy's start that a crash left
    const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0)
        return errno;
    int error = WriteAllAt(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (error == 0)
        GiveCopyTheRightsOf(fd, file, fileAcl);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(made.constData(), copy.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(made.constData());
        return error;
    }
    SyncFolderOf(copy);
    return 0;
}

// A file that a new version cannot replace as it is (another user's file,
// a group this user is not of, a hard link): its whole copy kept beside it
// first, then the file written in place under its lock, the copy removed
// once the file is on disk. A failed write puts the old bytes back.
bool WriteKeepingTheFile(const QString& finalPath, const struct stat& old, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(finalPath);
    const QByteArray copy = QFile::encodeName(KeptCopyOf(finalPath));
    auto fail = [&](const QString& why) {
        *error = why;
        return false;
    };
    std::unique_ptr<CSharedFileLock> lock;
    if (!CSharedFileLock::HeldByThisThread(finalPath, CSharedFileLock::Kind::Write)) {
        lock = std::make_unique<CSharedFileLock>(finalPath);
        if (!lock->IsHeld())
            return fail(lock->Error().isEmpty() ? NewVersionFailure(finalPath) : lock->Error());
    }
    const CSharedFileLock inPlace(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
    if (!inPlace.IsHeld())
        return fail(inPlace.Error().isEmpty() ? NewVersionFailure(finalPath) : inPlace.Error());
    QByteArray before;
    if (Exists(copy)) {
        // A write in place that did not end: its copy holds the file as it
        // was whole, and stays what a failure puts back.
        if (!ReadAll(copy, &before))
            return fail(QStringLiteral("не удалось прочитать копию файла \"%1\": %2")
                            .arg(QDir::toNativeSeparators(QFile::decodeName(copy)), SystemText(errno)));
    } else {
        if (!ReadAll(name, &before))
            return fail(QStringLiteral("файл нельзя прочитать, и сохранить его копию перед записью не удалось: %1")
                            .arg(SystemText(errno)));
        if (const int made = KeepCopy(copy, before, old, AclOf(name)); made != 0) {
            // A folder that takes no new file is told as such.
            const QString folder = NewVersionRefusal(finalPath);
            return fail(!folder.isEmpty()
                            ? folder
                            : QStringLiteral("не удалось сохранить копию файла рядом с ним в папке \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(QFileInfo(finalPath).absolutePath()),
                                       SystemText(made)));
        }
    }
    if (const int failed = WriteInPlace(name, bytes); failed != 0) {
        // The old bytes back; the copy stays when even that fails.
        if (WriteInPlace(name, before) == 0 && ::unlink(copy.constData()) == 0)
            SyncFolderOf(copy);
        return fail(SystemText(failed));
    }
    if (::unlink(copy.constData()) != 0 && errno != ENOENT)
        return fail(SystemText(errno));
    SyncFolderOf(copy);
    return true;
}

// A new version written beside the file and renamed into place: for a new
// file (given its folder's group and rights), or for a file whose owner,
// group, mode and ACL the new version takes exactly and that has one link.
// *kept false (nothing written, nothing left) when the new version could not
// carry them.
struct NewVersion {
    int fd = -1;
    QByteArray made;
};

// The new version of the file, made empty beside it (before anything is
// written, so that a folder that takes none is told first); fd -1 and the
// reason in *error when the folder takes none.
NewVersion OpenNewVersion(const QString& finalPath, QString* error)
{
    NewVersion version;
    const QFileInfo info(finalPath);
    version.made = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + '.'
                   + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".new";
    version.fd = ::open(version.made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                        0666);
    if (version.fd < 0)
        *error = NewVersionFailure(finalPath, errno);
    return version;
}

bool WriteNewVersion(const QString& finalPath, const NewVersion& version, const struct stat* old,
                     const QByteArray& bytes, bool* kept, QString* error)
{
    *kept = true;
    const QByteArray name = QFile::encodeName(finalPath);
    const QFileInfo info(finalPath);
    const QByteArray& made = version.made;
    const int fd = version.fd;
    auto fail = [&](const QString& why) {
        ::close(fd);
        ::unlink(made.constData());
        *error = why;
        return false;
    };
    if (const int failed = WriteAllAt(fd, bytes); failed != 0)
        return fail(SystemText(failed));
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(SystemText(errno));
    if (old != nullptr) {
        if (!KeepRightsOf(fd, *old, AclOf(name))) {
            *kept = false;
            return fail(QString());
        }
    } else {
        ShareLikeFolder(fd, info.absolutePath());
    }
    if (::close(fd) != 0) {
        const int failed = errno;
        ::unlink(made.constData());
        *error = SystemText(failed);
        return false;
    }
    if (::rename(made.constData(), name.constData()) != 0) {
        const int failed = errno;
        ::unlink(made.constData());
        *error = NewVersionFailure(finalPath, failed);
        return false;
    }
    SyncFolderOf(name);
    return true;
}

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error != nullptr)
            *error = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    // What is not a plain file is written through or refused, never replaced
    // by one (a device node, a pipe, a link to either).
    const QString finalPath = WrittenPathOf(path);
    // A link that leads back to itself (or through more links than are
    // followed) names no file to write, and is never replaced by one.
    if (QFileInfo(finalPath).isSymLink())
        return fail(QStringLiteral("\"%1\" is a loop of symbolic links").arg(path));
    // The lock file of a folder is never written, by whatever name.
    if (const QString lockFile = LockFileRefusal(path); !lockFile.isEmpty())
        return fail(lockFile);
    switch (const Target target = TargetAt(finalPath)) {
    case Target::None:
    case Target::Regular:
        break;
    case Target::CharDevice:
    case Target::Fifo:
        return WriteThrough(finalPath, target, write, error);
    case Target::Folder:
        return fail(QStringLiteral("\"%1\" is a folder").arg(finalPath));
    case Target::Other:
        return fail(QStringLiteral("\"%1\" is not a plain file (a block device or a socket) and is not "
                                   "replaced").arg(finalPath));
    }
    // A file this user may not write, by its rights or its ACL, is never
    // changed by this user.
    const QString refusal = WriteRefusal(finalPath);
    if (!refusal.isEmpty()) {
        const QString folder = NewVersionRefusal(finalPath);
        return fail(folder.isEmpty() ? refusal : refusal + QStringLiteral("; ") + folder);
    }
    const QByteArray finalName = QFile::encodeName(finalPath);
    struct stat old {};
    const bool exists = ::stat(finalName.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A new version can carry the file's owner only where it is this
    // user's (or root writes), and its group only where this user is of it.
    const bool mayCarry = !exists
                          || (old.st_nlink == 1 && (old.st_uid == ::geteuid() || ::geteuid() == 0)
                              && MayGiveGroup(old.st_gid));
    QString why;
    // The new version is made before anything is written: a folder that
    // takes none is told before the writer runs.
    NewVersion version;
    if (mayCarry) {
        version = OpenNewVersion(finalPath, &why);
        if (version.fd < 0)
            return fail(why);
    } else if (!QFileInfo(QFileInfo(finalPath).absolutePath()).isDir()) {
        return fail(NewVersionFailure(finalPath));
    }
    auto dropNewVersion = [&] {
        if (version.fd >= 0) {
            ::close(version.fd);
            ::unlink(version.made.constData());
            version.fd = -1;
        }
    };
    // Written first where nothing is at stake: a writer that gives up, or
    // throws, leaves everything as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    try {
        written = write(buffer);
    } catch (const std::exception& e) {
        dropNewVersion();
        return fail(QString::fromUtf8(e.what()));
    }
    if (!written) {
        dropNewVersion();
        return fail(QString());
    }
    const QByteArray bytes = buffer.data();
    bool kept = true;
    if (mayCarry) {
        // A write in place that did not end is finished first: the new
        // version must not leave its kept copy to be put back over it.
        if (exists && Exists(QFile::encodeName(KeptCopyOf(finalPath)))) {
            dropNewVersion();
            return WriteKeepingTheFile(finalPath, old, bytes, &why) || fail(why);
        }
        // Another program may be writing the file in place: its new version
        // waits for that write to end.
        std::unique_ptr<CSharedFileLock> lock;
        if (exists && QFileInfo::exists(CSharedFileLock::LockPathOf(finalPath))
            && !CSharedFileLock::HeldByThisThread(finalPath, CSharedFileLock::Kind::Write)) {
            lock = std::make_unique<CSharedFileLock>(finalPath);
            if (lock->IsHeldElsewhere()) {
                dropNewVersion();
                return fail(lock->Error());
            }
        }
        if (WriteNewVersion(finalPath, version, exists ? &old : nullptr, bytes, &kept, &why))
            return true;
        if (kept)
            return fail(why);
    }
    if (!WriteKeepingTheFile(finalPath, old, bytes, &why))
        return fail(why);
    return true;
}

} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileWhole(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

namespace {

// The file's bytes, read to its end, as ReadFileWhole tells them.
FileRead ReadPlain(const QString& path)
{
    FileRead read;
    read.status = FileRead::Status::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return read;
    read.status = FileRead::Status::Read;
    read.bytes = std::move(bytes);
    return read;
}

} // namespace

FileRead ReadFileWhole(const QString& path)
{
    FileRead read;
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return read; // Missing
    read.status = FileRead::Status::Unreadable;
    // Only a plain file is read (a pipe would never end).
    if (!info.isFile())
        return read;
    const QString finalPath = WrittenPathOf(path);
    const QString lockPath = CSharedFileLock::LockPathOf(finalPath);
    // No lock file: nobody has begun to write a file of that folder in place
    // (a write in place makes it first).
    if (!QFileInfo::exists(lockPath)) {
        read = ReadPlain(path);
        if (!QFileInfo::exists(lockPath))
            return read;
    }
    const QByteArray copy = QFile::encodeName(KeptCopyOf(finalPath));
    for (int round = 0; round < 3; ++round) {
        {
            // Waits for a write in place to end.
            const CSharedFileLock reading(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::Read);
            if (!Exists(copy))
                return ReadPlain(path);
        }
        // A write in place that did not end (its writer is gone, or still
        // writing after the wait): its copy is put back, where this user
        // may, and read; where he may not, the copy is what the file held.
        QString why;
        if (PutBackKeptCopy(finalPath, &why))
            continue;
        const CSharedFileLock reading(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::Read);
        FileRead kept;
        if (ReadAll(copy, &kept.bytes)) {
            kept.status = FileRead::Status::Read;
            return kept;
        }
        if (!Exists(copy))
            continue;
        return ReadPlain(path);
    }
    return ReadPlain(path);
}

QString LockFileRefusal(const QString& path)
{
    if (path.isEmpty() || !IsLockFile(path, WrittenPathOf(path)))
        return QString();
    return QStringLiteral("это файл блокировки, которым программы не дают двум пользователям записывать один файл "
                          "одновременно; в него ничего не записывается. Выберите другое имя файла");
}

bool TakeBackKeptCopy(const QString& path, QString* why)
{
    const QString finalPath = WrittenPathOf(path);
    QString failed;
    if (PutBackKeptCopy(finalPath, &failed))
        return true;
    if (why != nullptr)
        *why = QStringLiteral("не удалось вернуть в файл его копию \"%1\", оставшуюся после сбоя во время записи: %2")
                   .arg(QDir::toNativeSeparators(KeptCopyOf(finalPath)), failed);
    return false;
}
