#include "platform/wholefile.h"

#include <QBuffer>
#include <QCryptographicHash>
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

// The folder `dir` (at `folder`) as its group may use it: where it has an
// ACL, its mode's group bits are the ACL's mask, and the group's own rights
// are its group entry within that mask.
struct stat AsItsGroupMayUse(const QByteArray& folder, struct stat dir)
{
    const QByteArray acl = AclOf(folder);
    if (acl.isEmpty())
        return dir;
    quint16 mask = 7;
    quint16 group = quint16((dir.st_mode >> 3) & 7);
    for (const AclEntry& entry : AclEntries(acl, dir.st_mode)) {
        if (entry.tag == kAclMask)
            mask = entry.perm;
        else if (entry.tag == kAclGroupObj)
            group = entry.perm;
    }
    dir.st_mode = (dir.st_mode & ~mode_t(S_IRWXG)) | (mode_t(group & mask & 7) << 3);
    return dir;
}

// The folder's lock file (open at `fd`, this user's), in a folder without a
// default ACL: everyone whom the folder lets make and remove files (its
// owner, its group, the users and groups its ACL names) may open it to
// lock, whoever made it. Those whom its owner, group and others rights do
// not let in get entries of its ACL; rights are only ever added.
void GiveFolderWritersTheLockFile(int fd, const QByteArray& folder, const struct stat& dir, const struct stat& made)
{
    constexpr quint16 kWriteAndPass = 3; // w and x
    constexpr quint16 kReadWrite = 6;
    const std::vector<AclEntry> folderEntries = AclEntries(AclOf(folder), dir.st_mode);
    quint16 folderMask = 7;
    for (const AclEntry& entry : folderEntries)
        if (entry.tag == kAclMask)
            folderMask = entry.perm;
    std::vector<AclEntry> wanted;
    for (const AclEntry& entry : folderEntries) {
        if ((entry.tag == kAclUser || entry.tag == kAclGroup) && (entry.perm & folderMask & kWriteAndPass) == kWriteAndPass
            && !(entry.tag == kAclUser && entry.id == made.st_uid))
            wanted.push_back({entry.tag, kReadWrite, entry.id});
    }
    if ((dir.st_mode & (S_IWUSR | S_IXUSR)) == (S_IWUSR | S_IXUSR) && dir.st_uid != made.st_uid && dir.st_uid != 0)
        wanted.push_back({kAclUser, kReadWrite, quint32(dir.st_uid)});
    const quint16 groupRights = quint16((dir.st_mode >> 3) & 7) & folderMask;
    if ((groupRights & kWriteAndPass) == kWriteAndPass && dir.st_gid != made.st_gid)
        wanted.push_back({kAclGroup, kReadWrite, quint32(dir.st_gid)});
    if (wanted.empty())
        return;
    const QByteArray had = AclOf(fd);
    std::vector<AclEntry> entries = AclEntries(had, made.st_mode);
    for (const AclEntry& want : wanted) {
        const auto same = std::find_if(entries.begin(), entries.end(), [&](const AclEntry& entry) {
            return entry.tag == want.tag && entry.id == want.id;
        });
        if (same != entries.end())
            same->perm |= want.perm;
        else
            entries.push_back(want);
    }
    quint16 mask = 0;
    bool hasMask = false;
    for (const AclEntry& entry : entries) {
        if (entry.tag == kAclUser || entry.tag == kAclGroup || entry.tag == kAclGroupObj)
            mask |= entry.perm;
        if (entry.tag == kAclMask)
            hasMask = true;
    }
    for (AclEntry& entry : entries)
        if (entry.tag == kAclMask)
            entry.perm |= mask;
    if (!hasMask)
        entries.push_back({kAclMask, mask, quint32(-1)});
    const QByteArray acl = AclBytes(entries);
    if (acl != had)
        (void)::fsetxattr(fd, kAclName, acl.constData(), static_cast<size_t>(acl.size()), 0);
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
    // The group is given what the folder gives it, not its ACL's mask.
    dir = AsItsGroupMayUse(QFile::encodeName(folder), dir);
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
    if (kind == SharedMade::LockFile && ::fstat(fd, &made) == 0)
        GiveFolderWritersTheLockFile(fd, QFile::encodeName(folder), dir, made);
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

// Writes `bytes` over the file open at `fd` in place (same inode, owner,
// group, mode, ACL and links) and puts it on disk; 0 or the system's error.
int WriteInPlace(int fd, const QByteArray& bytes)
{
    int error = WriteAllAt(fd, bytes);
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    return error;
}

// The bytes of the file open at `fd`, from its start to its end; false with
// errno set.
bool ReadAllAt(int fd, QByteArray* bytes)
{
    QByteArray all;
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        all.append(chunk, n);
        at += n;
    }
    *bytes = std::move(all);
    return true;
}

// The record of a write in place, kept on the file itself (an extended
// attribute: it belongs to the file, by its identity, whichever name it is
// reached through, and every user who may write the file may remove it):
// which whole copy holds the file as it was, and what the write was
// writing. While it is there and the file does not hold what the write was
// writing, the write did not end, and the copy is what is put back. A write
// that ends removes it; so does the putting back. A copy that no record of
// its file names guards nothing.
constexpr const char* kRecordName = "user.tervik.inplace";

struct InPlaceRecord {
    bool present = false;
    QByteArray folder;   // the copy's folder (where the write's name was)
    QByteArray copyName; // the copy's name in it
    qint64 oldSize = 0;
    QByteArray oldDigest; // of the copy: the file as it was
    qint64 newSize = 0;
    QByteArray newDigest; // of what the write was writing
};

QByteArray DigestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray RecordBytes(const InPlaceRecord& record)
{
    return "tervik-inplace 1\nfolder=" + record.folder.toBase64() + "\ncopy=" + record.copyName.toBase64()
           + "\nold=" + QByteArray::number(record.oldSize) + ' ' + record.oldDigest
           + "\nnew=" + QByteArray::number(record.newSize) + ' ' + record.newDigest + '\n';
}

// The record on the file open at `fd`; not present when it has none (or
// the file system keeps none). A record that cannot be read whole is one
// that names no copy: present, with nothing to put back.
InPlaceRecord RecordOf(int fd)
{
    InPlaceRecord record;
    QByteArray raw(1024, '\0');
    ssize_t size = ::fgetxattr(fd, kRecordName, raw.data(), static_cast<size_t>(raw.size()));
    if (size < 0 && errno == ERANGE) {
        size = ::fgetxattr(fd, kRecordName, nullptr, 0);
        if (size > 0) {
            raw.resize(size);
            size = ::fgetxattr(fd, kRecordName, raw.data(), static_cast<size_t>(raw.size()));
        }
    }
    if (size < 0)
        return record;
    record.present = true;
    raw.truncate(size);
    const QList<QByteArray> lines = raw.split('\n');
    if (lines.value(0) != "tervik-inplace 1")
        return record;
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        const QList<QByteArray> sizeAndDigest = value.split(' ');
        if (key == "folder")
            record.folder = QByteArray::fromBase64(value);
        else if (key == "copy")
            record.copyName = QByteArray::fromBase64(value);
        else if (key == "old" && sizeAndDigest.size() == 2)
            record.oldSize = sizeAndDigest[0].toLongLong(), record.oldDigest = sizeAndDigest[1];
        else if (key == "new" && sizeAndDigest.size() == 2)
            record.newSize = sizeAndDigest[0].toLongLong(), record.newDigest = sizeAndDigest[1];
    }
    return record;
}

bool HasRecord(const QByteArray& name)
{
    return ::getxattr(name.constData(), kRecordName, nullptr, 0) >= 0;
}

// The copy a record names, read whole and found to be what the record says
// it holds: in the folder of the name the write went through, else (another
// workstation that reaches the share under another path) beside this name.
// Empty name when there is none such.
struct FoundCopy {
    QByteArray name;
    QByteArray bytes;
};

FoundCopy CopyOf(const InPlaceRecord& record, const QString& finalPath)
{
    FoundCopy found;
    if (record.copyName.isEmpty() || record.copyName.contains('/') || record.oldDigest.isEmpty())
        return found;
    const QByteArray here = QFile::encodeName(QFileInfo(finalPath).absolutePath());
    for (const QByteArray& folder : {record.folder, here}) {
        if (folder.isEmpty())
            continue;
        const QByteArray name = folder + '/' + record.copyName;
        QByteArray bytes;
        if (ReadAll(name, &bytes) && bytes.size() == record.oldSize && DigestOf(bytes) == record.oldDigest) {
            found.name = name;
            found.bytes = std::move(bytes);
            return found;
        }
    }
    return found;
}

// Removes a copy that guards nothing any more; one that this user may not
// remove (another user's, in a sticky folder) is emptied, and one he may
// not change either stays: it is void all the same, as no record names it
// (an earlier version's copy, by its name beside the file, is judged by its
// time then, and an empty one guards nothing).
void DropCopy(const QByteArray& copy)
{
    if (::unlink(copy.constData()) == 0 || errno == ENOENT) {
        SyncFolderOf(copy);
        return;
    }
    const int fd = ::open(copy.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            (void)::ftruncate(fd, 0);
        ::close(fd);
    }
}

// How long after the copy an earlier version's write in place (its copy
// beside the file under the file's name, no record) may have changed the
// file: a file changed later than that was written again since.
constexpr qint64 kEarlierCopyWindowSeconds = 60;

// The earlier version's copy beside the file (KeptCopyOf), judged: it is
// put back only over the write it guarded, cut off (the file last changed
// while that write went on); empty, holding what the file holds, or older
// than the file's last change by more than a write takes, it guards
// nothing.
enum class EarlierCopy { None, Void, PutBack };

// Beside the earlier form's copy that a write kept where the file system
// keeps no record on the file, what that write was writing (".COPY.tervik-copy"):
// a copy whose file is reached through another name (a hard link) is judged
// by it, as no time tells a cut-off write from a later save through the
// other name.
QByteArray WrittenBytesOf(const QByteArray& copy)
{
    return QFile::encodeName(KeptCopyOf(QFile::decodeName(copy)));
}

// Whether `file` is what a write in place of `written` over `old` leaves when
// it is cut off: the first bytes written, the rest still the old ones (or,
// past the old end, nothing).
bool IsCutOffWrite(const QByteArray& file, const QByteArray& old, const QByteArray& written)
{
    if (file == written)
        return false;
    if (file.size() > old.size())
        return file.size() <= written.size() && written.startsWith(file);
    if (file.size() != old.size())
        return false;
    qsizetype prefix = 0;
    while (prefix < file.size() && prefix < written.size() && file.at(prefix) == written.at(prefix))
        ++prefix;
    qsizetype suffix = file.size();
    while (suffix > 0 && file.at(suffix - 1) == old.at(suffix - 1))
        --suffix;
    return suffix <= prefix;
}

// Whether the file may be what the recorded write left when it did not
// end, or what a putting back of its copy left when that was cut off in
// turn. That write (WriteInPlace) writes the new bytes from the start and
// then cuts the file to their size, and never touches a byte past them: a
// file it left is as long as the old one up to the longer of the two, or
// exactly as long as the new bytes, and past the new bytes it holds the
// old ones (`old`, when the copy is at hand); a putting back cut off
// leaves the old bytes from the start over that. A file longer than both
// versions, or of another shape, was changed since by a program that
// keeps no record: the write ended before that, and its record guards
// nothing.
bool MayBeLeftByRecordedWrite(const QByteArray& file, const InPlaceRecord& record, const QByteArray* old)
{
    const qint64 size = file.size();
    // Neither that write nor a putting back of its copy (which writes the
    // old bytes from the start) makes a file longer than both versions.
    if (size > std::max(record.oldSize, record.newSize))
        return false;
    if (old == nullptr || old->size() != record.oldSize)
        return true;
    // Shorter than the old file and not the new size: a putting back of
    // the copy cut off, the old bytes from the start.
    if (size != record.newSize && size < record.oldSize)
        return old->startsWith(file);
    for (qint64 at = record.newSize; at < std::min(size, record.oldSize); ++at) {
        if (file.at(at) != old->at(at))
            return false;
    }
    return true;
}

EarlierCopy JudgeEarlierCopy(const QByteArray& copy, int fd, const QByteArray& fileBytes, QByteArray* kept)
{
    struct stat c {};
    struct stat f {};
    if (::lstat(copy.constData(), &c) != 0)
        return EarlierCopy::None;
    if (!S_ISREG(c.st_mode) || c.st_size == 0 || ::fstat(fd, &f) != 0)
        return EarlierCopy::Void;
    if (!ReadAll(copy, kept) || *kept == fileBytes)
        return EarlierCopy::Void;
    // What the write was writing, where it was kept: the file is judged by
    // what it holds.
    struct stat w {};
    QByteArray written;
    const QByteArray writtenName = WrittenBytesOf(copy);
    if (::lstat(writtenName.constData(), &w) == 0 && S_ISREG(w.st_mode) && w.st_size > 0
        && ReadAll(writtenName, &written))
        return IsCutOffWrite(fileBytes, *kept, written) ? EarlierCopy::PutBack : EarlierCopy::Void;
    const qint64 copyTime = qint64(c.st_mtim.tv_sec);
    const qint64 fileTime = qint64(f.st_mtim.tv_sec);
    return fileTime <= copyTime + kEarlierCopyWindowSeconds ? EarlierCopy::PutBack : EarlierCopy::Void;
}

// What a write in place left on the file open at `fd` (at `finalPath`),
// under the file's lock and its in-place lock: a write that did not end is
// put back from its copy, and a copy that guards nothing is made void.
// Settled: nothing is pending any more. NoCopy: a write did not end and the
// copy that holds the file whole is gone (the record is left: the file is
// not whole). Failed: the system refused (*why).
enum class Settling { Settled, NoCopy, Failed };

Settling PutBackKeptCopy(int fd, const QString& finalPath, QString* why)
{
    QByteArray now;
    if (!ReadAllAt(fd, &now)) {
        *why = SystemText(errno);
        return Settling::Failed;
    }
    const InPlaceRecord record = RecordOf(fd);
    if (record.present) {
        const FoundCopy copy = CopyOf(record, finalPath);
        const bool ended = (now.size() == record.newSize && DigestOf(now) == record.newDigest)
                           || !MayBeLeftByRecordedWrite(now, record, copy.name.isEmpty() ? nullptr : &copy.bytes);
        if (!ended) {
            if (copy.name.isEmpty())
                return Settling::NoCopy;
            if (const int error = WriteInPlace(fd, copy.bytes); error != 0) {
                *why = SystemText(error);
                return Settling::Failed;
            }
            now = copy.bytes;
        }
        if (::fremovexattr(fd, kRecordName) != 0 && errno != ENODATA) {
            *why = SystemText(errno);
            return Settling::Failed;
        }
        (void)::fsync(fd);
        if (!copy.name.isEmpty())
            DropCopy(copy.name);
    }
    const QByteArray earlier = QFile::encodeName(KeptCopyOf(finalPath));
    QByteArray kept;
    switch (JudgeEarlierCopy(earlier, fd, now, &kept)) {
    case EarlierCopy::None:
        break;
    case EarlierCopy::PutBack:
        if (const int error = WriteInPlace(fd, kept); error != 0) {
            *why = SystemText(error);
            return Settling::Failed;
        }
        DropCopy(earlier);
        DropCopy(WrittenBytesOf(earlier));
        break;
    case EarlierCopy::Void:
        DropCopy(earlier);
        DropCopy(WrittenBytesOf(earlier));
        break;
    }
    return Settling::Settled;
}

// Whether anything of a write in place may wait on the file at `finalPath`
// (a record on it, an earlier version's copy beside it): asked before the
// locks are taken, so that a file with none is not locked for nothing.
bool MayHaveCutOffWrite(const QString& finalPath)
{
    struct stat st {};
    return HasRecord(QFile::encodeName(finalPath))
           || ::lstat(QFile::encodeName(KeptCopyOf(finalPath)).constData(), &st) == 0;
}

// Settles what a write in place left on the file (PutBackKeptCopy), taking its
// lock and its in-place lock. True when nothing is pending any more.
bool Settle(const QString& finalPath, QString* why)
{
    std::unique_ptr<CSharedFileLock> lock;
    if (!CSharedFileLock::HeldByThisThread(finalPath, CSharedFileLock::Kind::Write)) {
        lock = std::make_unique<CSharedFileLock>(finalPath);
        if (!lock->IsHeld()) {
            *why = lock->Error();
            return false;
        }
    }
    const CSharedFileLock inPlace(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
    if (!inPlace.IsHeld() || inPlace.FileDescriptor() < 0) {
        *why = inPlace.Error();
        return false;
    }
    switch (PutBackKeptCopy(inPlace.FileDescriptor(), finalPath, why)) {
    case Settling::Settled:
        return true;
    case Settling::NoCopy:
        *why = QStringLiteral("запись в файл была прервана, и копии, которая хранит его целым, нет");
        return false;
    case Settling::Failed:
        return false;
    }
    return false;
}

// The whole copy of the file, written beside it under a name of its own
// and put on disk before the file is changed; the file's group, mode and
// ACL (and its owner's rights for its owner). 0 or the system's error.
int KeepCopy(const QByteArray& copy, const QByteArray& bytes, const struct stat& file, const QByteArray& fileAcl)
{
    const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0)
        return errno;
    int error = WriteAllAt(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (error == 0)
        GiveCopyTheRightsOf(fd, file, fileAcl);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(copy.constData());
        return error;
    }
    SyncFolderOf(copy);
    return 0;
}

// The earlier form's copy `copy` that another user left void (emptied: a
// sticky folder keeps this user from removing or replacing it), given the
// whole copy `bytes` in place and put on disk; false where it is no such
// copy or cannot take them (then it is left void).
bool RefillVoidCopy(const QByteArray& copy, const QByteArray& bytes)
{
    const int fd = ::open(copy.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool filled = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    if (filled) {
        filled = WriteAllAt(fd, bytes) == 0 && (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS);
        if (!filled)
            (void)::ftruncate(fd, 0);
    }
    ::close(fd);
    return filled;
}

// A file that a new version cannot replace as it is (another user's file,
// a group this user is not of, a hard link): under its lock and its
// in-place lock (of the file itself, whichever name it is reached by), what
// an earlier write in place left is settled first; then a whole copy of it
// is kept beside it, the record of the write set on the file, the file
// written in place, and the record removed once the file is on disk. The
// copy is removed then, or, where this user may not remove it, guards
// nothing. A failed write puts the old bytes back.
bool WriteKeepingTheFile(const QString& finalPath, const struct stat& old, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(finalPath);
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
    const int fd = inPlace.FileDescriptor();
    if (fd < 0)
        return fail(QStringLiteral("файл нельзя открыть для записи"));
    QString why;
    // A write that did not end and whose copy is gone left the file as it
    // is: this write makes it whole.
    if (PutBackKeptCopy(fd, finalPath, &why) == Settling::Failed)
        return fail(QStringLiteral("не удалось вернуть в файл его копию, оставшуюся после сбоя во время записи: %1")
                        .arg(why));
    (void)::fremovexattr(fd, kRecordName);
    QByteArray before;
    if (!ReadAllAt(fd, &before))
        return fail(QStringLiteral("файл нельзя прочитать, и сохранить его копию перед записью не удалось: %1")
                        .arg(SystemText(errno)));
    const QFileInfo info(finalPath);
    InPlaceRecord record;
    record.folder = QFile::encodeName(info.absolutePath());
    record.copyName = "." + QFile::encodeName(info.fileName()) + '.'
                      + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tervik-copy";
    record.oldSize = before.size();
    record.oldDigest = DigestOf(before);
    record.newSize = bytes.size();
    record.newDigest = DigestOf(bytes);
    QByteArray copy = record.folder + '/' + record.copyName;
    if (const int made = KeepCopy(copy, before, old, AclOf(fd)); made != 0) {
        // A folder that takes no new file is told as such.
        const QString folder = NewVersionRefusal(finalPath);
        return fail(!folder.isEmpty() ? folder
                                      : QStringLiteral("не удалось сохранить копию файла рядом с ним в папке \"%1\": %2")
                                            .arg(QDir::toNativeSeparators(info.absolutePath()), SystemText(made)));
    }
    const QByteArray recordBytes = RecordBytes(record);
    bool recorded = true;
    if (::fsetxattr(fd, kRecordName, recordBytes.constData(), static_cast<size_t>(recordBytes.size()), 0) != 0) {
        const int failed = errno;
        if (failed != ENOTSUP && failed != EOPNOTSUPP) {
            ::unlink(copy.constData());
            return fail(SystemText(failed));
        }
        // A file system that keeps no record on the file: the copy takes the
        // name an earlier version gave it, beside this name, and is judged
        // as that version's copy is.
        recorded = false;
        const QByteArray earlier = QFile::encodeName(KeptCopyOf(finalPath));
        // What this write writes, kept first (a copy is never judged by
        // another write's); where it cannot be kept, the copy is judged by
        // its time.
        const QByteArray writtenName = WrittenBytesOf(earlier);
        const QByteArray madeWritten = writtenName.chopped(int(std::strlen(".tervik-copy"))) + '.'
                                       + QByteArray::number(QRandomGenerator::global()->generate(), 16)
                                       + ".tervik-copy";
        bool keptWritten = KeepCopy(madeWritten, bytes, old, AclOf(fd)) == 0;
        if (keptWritten && ::rename(madeWritten.constData(), writtenName.constData()) != 0) {
            const int failed = errno;
            keptWritten = (failed == EPERM || failed == EACCES) && RefillVoidCopy(writtenName, bytes);
        }
        ::unlink(madeWritten.constData());
        if (!keptWritten)
            DropCopy(writtenName);
        if (::rename(copy.constData(), earlier.constData()) != 0) {
            const int renameFailed = errno;
            // Another user's void copy in a sticky folder cannot be replaced
            // by this user: it takes the whole copy in place.
            const bool refilled = (renameFailed == EPERM || renameFailed == EACCES) && RefillVoidCopy(earlier, before);
            ::unlink(copy.constData());
            if (!refilled)
                    return fail(QStringLiteral("не удалось сохранить копию файла рядом с ним в папке \"%1\": %2")
                                .arg(QDir::toNativeSeparators(info.absolutePath()), SystemText(renameFailed)));
        }
        copy = earlier;
        SyncFolderOf(copy);
    } else if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int failed = errno;
        (void)::fremovexattr(fd, kRecordName);
        ::unlink(copy.constData());
        return fail(SystemText(failed));
    }
    if (const int failed = WriteInPlace(fd, bytes); failed != 0) {
        // The old bytes back; the record and the copy stay when even that
        // fails.
        if (WriteInPlace(fd, before) == 0) {
            if (recorded)
                (void)::fremovexattr(fd, kRecordName);
            DropCopy(copy);
            if (!recorded)
                DropCopy(WrittenBytesOf(copy));
        }
        return fail(SystemText(failed));
    }
    // The write ended: its record goes, and with it what the copy guarded.
    // A record that stays (the system refused its removal) names a write
    // the file holds whole: it guards nothing either. The write is told as
    // done whatever becomes of the copy.
    if (recorded)
        (void)::fremovexattr(fd, kRecordName);
    DropCopy(copy);
    if (!recorded)
        DropCopy(WrittenBytesOf(copy));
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
        if (exists && MayHaveCutOffWrite(finalPath)) {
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
        // A copy an earlier write left beside this name (no record names
        // it) guards nothing once the new version stands: it goes, where it
        // is still the one found before the write (never a copy another
        // write made meanwhile).
        const QByteArray earlierName = QFile::encodeName(KeptCopyOf(finalPath));
        const QByteArray writtenName = WrittenBytesOf(earlierName);
        struct stat earlierBefore {};
        struct stat writtenBefore {};
        const bool hadEarlier = ::lstat(earlierName.constData(), &earlierBefore) == 0;
        const bool hadWritten = ::lstat(writtenName.constData(), &writtenBefore) == 0;
        if (WriteNewVersion(finalPath, version, exists ? &old : nullptr, bytes, &kept, &why)) {
            const auto sameAsBefore = [](const QByteArray& name, const struct stat& before) {
                struct stat now {};
                return ::lstat(name.constData(), &now) == 0 && now.st_dev == before.st_dev
                       && now.st_ino == before.st_ino && now.st_mtim.tv_sec == before.st_mtim.tv_sec
                       && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
            };
            if (hadEarlier && sameAsBefore(earlierName, earlierBefore))
                DropCopy(earlierName);
            if (hadWritten && sameAsBefore(writtenName, writtenBefore))
                DropCopy(writtenName);
            return true;
        }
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

// The file while another program writes it in place and still holds its
// in-place lock after the wait (a writer stalled, not ended), read without
// that lock: its bytes and its record are taken together only when neither
// changed while they were read (else read again). The file as the write's
// copy holds it while a recorded write has not ended; the file as it is
// when the record names a write that ended, or one the file was changed
// since, or when no write has begun (no record, no earlier version's copy
// to put back). Unreadable when the file keeps changing, or a write that
// did not end has lost its copy.
FileRead ReadDuringWriteInPlace(const QString& finalPath)
{
    FileRead read;
    read.status = FileRead::Status::Unreadable;
    const int fd = ::open(QFile::encodeName(finalPath).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return read;
    const auto same = [](const struct stat& a, const struct stat& b) {
        return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
               && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        struct stat before {};
        struct stat after {};
        QByteArray now;
        if (::fstat(fd, &before) != 0)
            break;
        const InPlaceRecord record = RecordOf(fd);
        if (!ReadAllAt(fd, &now))
            break;
        const InPlaceRecord recordAfter = RecordOf(fd);
        if (::fstat(fd, &after) != 0)
            break;
        if (record.present != recordAfter.present || RecordBytes(record) != RecordBytes(recordAfter))
            continue;
        const bool steady = same(before, after);
        if (!record.present) {
            if (!steady)
                continue;
            QByteArray earlier;
            const EarlierCopy verdict =
                JudgeEarlierCopy(QFile::encodeName(KeptCopyOf(finalPath)), fd, now, &earlier);
            read.status = FileRead::Status::Read;
            read.bytes = verdict == EarlierCopy::PutBack ? std::move(earlier) : std::move(now);
            break;
        }
        // The file as it is only when it held still while it was read: a
        // file being written is what its copy holds.
        const FoundCopy copy = CopyOf(record, finalPath);
        const bool ended = now.size() == record.newSize && DigestOf(now) == record.newDigest;
        if (steady && (ended || !MayBeLeftByRecordedWrite(now, record, copy.name.isEmpty() ? nullptr : &copy.bytes))) {
            read.status = FileRead::Status::Read;
            read.bytes = std::move(now);
            break;
        }
        if (!copy.name.isEmpty()) {
            read.status = FileRead::Status::Read;
            read.bytes = copy.bytes;
            break;
        }
        // The copy is gone: its write may have ended meanwhile; read again.
    }
    ::close(fd);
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
    for (int round = 0; round < 3; ++round) {
        FileRead kept;
        kept.status = FileRead::Status::Unreadable;
        FileRead ended; // read whole, with the record of its ended write left on it
        {
            // Waits for a write in place to end, through whichever name it
            // goes (the lock of the file itself), and reads what the file
            // holds then, through the descriptor the lock is held on.
            const CSharedFileLock reading(finalPath, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::Read);
            const int fd = reading.FileDescriptor();
            // A write in place still going on after the wait (its writer
            // stalled): the file is read as its copy holds it.
            if (fd < 0 && reading.IsHeldElsewhere())
                return ReadDuringWriteInPlace(finalPath);
            if (fd < 0)
                return ReadPlain(path);
            FileRead now;
            if (!ReadAllAt(fd, &now.bytes))
                return read;
            now.status = FileRead::Status::Read;
            const InPlaceRecord record = RecordOf(fd);
            const FoundCopy recordedCopy = record.present ? CopyOf(record, finalPath) : FoundCopy();
            const bool cutOff = record.present
                                && !(now.bytes.size() == record.newSize && DigestOf(now.bytes) == record.newDigest)
                                && MayBeLeftByRecordedWrite(now.bytes, record,
                                                            recordedCopy.name.isEmpty() ? nullptr : &recordedCopy.bytes);
            QByteArray earlier;
            const EarlierCopy verdict
                = JudgeEarlierCopy(QFile::encodeName(KeptCopyOf(finalPath)), fd, now.bytes, &earlier);
            // No write in place that did not end: the file as it is (a copy
            // that guards nothing is made void by the next writer). A record
            // of a write that ended (its writer stopped before it removed
            // it) is removed now, where this user may, so that no later
            // change of the file by a program that keeps no record is taken
            // for that write cut off.
            if (!cutOff && verdict != EarlierCopy::PutBack) {
                if (!record.present)
                    return now;
                ended = std::move(now);
            } else if (cutOff) {
                // What the cut-off write's copy holds: read where this user
                // may not put it back.
                if (!recordedCopy.name.isEmpty()) {
                    kept.status = FileRead::Status::Read;
                    kept.bytes = recordedCopy.bytes;
                }
            } else {
                kept.status = FileRead::Status::Read;
                kept.bytes = earlier;
            }
        }
        if (ended.IsRead()) {
            QString ignored;
            if (::faccessat(AT_FDCWD, QFile::encodeName(finalPath).constData(), W_OK, AT_EACCESS) == 0)
                (void)Settle(finalPath, &ignored);
            return ended;
        }
        // A write in place that did not end (its writer is gone, or still
        // writing after the wait): its copy is put back, where this user
        // may, and the file read again; where he may not, the copy is what
        // the file held, and a file whose copy is gone is not whole.
        QString why;
        if (::faccessat(AT_FDCWD, QFile::encodeName(finalPath).constData(), W_OK, AT_EACCESS) == 0
            && Settle(finalPath, &why))
            continue;
        return kept; // Unreadable when no copy holds it whole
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
    if (!MayHaveCutOffWrite(finalPath))
        return true;
    QString failed;
    if (Settle(finalPath, &failed))
        return true;
    if (why != nullptr)
        *why = QStringLiteral("не удалось вернуть в файл его копию, оставшуюся после сбоя во время записи: %1")
                   .arg(failed);
    return false;
}
