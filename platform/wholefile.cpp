#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
#include <utility>

namespace {

// Why writing the new version failed. Qt knows no reason for a write that the
// system took only in part (a full disk after some blocks, a file size
// limit): it says "Unknown error". The system is then asked once more, with
// one byte at the end of the new version (which is removed anyway), and its
// answer is the reason.
QString WriteFailure(QFileDevice& file)
{
    const QString said = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if (!said.isEmpty() && said != QFile().errorString())
        return said;
    const int fd = file.handle();
    if (fd >= 0) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        if (end >= 0 && ::pwrite(fd, "", 1, end) < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    return QString();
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
// making a file there.
QString NewVersionFailure(const QString& finalPath)
{
    const QString folder = QFileInfo(finalPath).absolutePath();
    QByteArray probe = QFile::encodeName(folder) + "/.tervik-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    QString system;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
    } else {
        system = QString::fromLocal8Bit(std::strerror(errno));
    }
    return QStringLiteral("не удалось создать новую версию файла рядом с ним в папке \"%1\"%2")
        .arg(QDir::toNativeSeparators(folder), system.isEmpty() ? QString() : QStringLiteral(": ") + system);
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

// The new version of an existing file written by another name: the old
// one's group, its rights with the group's widened to what its folder gives
// (never narrowed), and its ACL as it was.
void KeepRightsOf(int fd, const QByteArray& oldName, const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return;
    if (made.st_gid != old.st_gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid); // when this user is of that group
    mode_t mode = old.st_mode & 07777;
    struct stat dir {};
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(oldName)).absolutePath());
    if (::stat(folder.constData(), &dir) == 0 && dir.st_gid == old.st_gid)
        mode |= RightsGivenBy(dir, SharedMade::File);
    (void)::fchmod(fd, mode & 0777);
    // The ACL goes with the file (it sets the rights it holds itself).
    QByteArray acl(256, '\0');
    ssize_t size = ::getxattr(oldName.constData(), kAclName, acl.data(), acl.size());
    if (size < 0 && errno == ERANGE) {
        size = ::getxattr(oldName.constData(), kAclName, nullptr, 0);
        if (size > 0) {
            acl.resize(size);
            size = ::getxattr(oldName.constData(), kAclName, acl.data(), acl.size());
        }
    }
    if (size > 0)
        (void)::fsetxattr(fd, kAclName, acl.constData(), static_cast<size_t>(size), 0);
    else if (::fgetxattr(fd, kAclName, nullptr, 0) > 0)
        (void)::fremovexattr(fd, kAclName); // a default ACL of the folder: the old file had none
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

QString NewVersionRefusal(const QString& path)
{
    const QString finalPath = WrittenPathOf(path);
    const QString folder = QFileInfo(finalPath).absolutePath();
    QByteArray probe = QFile::encodeName(folder) + "/.tervik-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return NewVersionFailure(finalPath);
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

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    QString reason;
    auto fail = [&](QSaveFile* file, const QString& why) {
        if (file != nullptr)
            file->cancelWriting(); // the new version is removed, the file stays
        if (error != nullptr)
            *error = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        return false;
    };
    if (path.isEmpty())
        return fail(nullptr, QStringLiteral("no file name"));
    // What is not a plain file is written through or refused, never replaced
    // by one (a device node, a pipe, a link to either).
    const QString finalPath = WrittenPathOf(path);
    // A link that leads back to itself (or through more links than are
    // followed) names no file to write, and is never replaced by one.
    if (QFileInfo(finalPath).isSymLink())
        return fail(nullptr, QStringLiteral("\"%1\" is a loop of symbolic links").arg(path));
    switch (const Target target = TargetAt(finalPath)) {
    case Target::None:
    case Target::Regular:
        break;
    case Target::CharDevice:
    case Target::Fifo:
        return WriteThrough(finalPath, target, write, error);
    case Target::Folder:
        return fail(nullptr, QStringLiteral("\"%1\" is a folder").arg(finalPath));
    case Target::Other:
        return fail(nullptr, QStringLiteral("\"%1\" is not a plain file (a block device or a socket) and is not "
                                            "replaced").arg(finalPath));
    }
    // A file this user may not write, by its rights or its ACL, is never
    // changed by this user: no new version of it is put in its place.
    QString refusal = WriteRefusal(finalPath);
    // A folder that keeps other users from replacing a file (sticky) keeps
    // its new version out: told as what it is before anything is written.
    if (refusal.isEmpty() && TargetAt(finalPath) == Target::Regular)
        refusal = StickyFolderRefusal(finalPath);
    if (!refusal.isEmpty()) {
        const QString folder = NewVersionRefusal(finalPath);
        return fail(nullptr, folder.isEmpty() ? refusal : refusal + QStringLiteral("; ") + folder);
    }
    QSaveFile file(finalPath);
    if (!file.open(QIODevice::WriteOnly)) {
        // The file itself may refuse a change (its rights), whatever its
        // folder allows: each is told as what it is.
        const QString protectedFile = WriteRefusal(finalPath);
        if (!protectedFile.isEmpty()) {
            const QString folder = NewVersionRefusal(finalPath);
            return fail(nullptr, folder.isEmpty() ? protectedFile : protectedFile + QStringLiteral("; ") + folder);
        }
        return fail(nullptr, NewVersionFailure(finalPath) + QStringLiteral(" (") + file.errorString()
                                 + QLatin1Char(')'));
    }
    bool written = false;
    try {
        written = write(file);
    } catch (const std::exception& e) {
        // A writer that stopped at a failed write (an archive's) gives the
        // system's reason, not its own guess.
        if (file.error() != QFileDevice::NoError) {
            const QString why = WriteFailure(file);
            if (!why.isEmpty())
                return fail(&file, why);
        }
        return fail(&file, QString::fromUtf8(e.what()));
    }
    if (!written)
        return fail(&file, WriteFailure(file));
    if (file.error() != QFileDevice::NoError)
        return fail(&file, WriteFailure(file));
    // The last buffered bytes: committing would close the file without
    // looking at whether they were written, and replace the old file with a
    // cut-off one.
    if (!file.flush())
        return fail(&file, WriteFailure(file));
    // The bytes the system has taken may still fail to reach the disk.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(&file, QString::fromLocal8Bit(std::strerror(errno)));
    // The new version stays in the old one's group with its rights (and its
    // ACL), the group's rights widened to what the folder gives; a new file
    // gets the folder's group and rights. Whatever the user's mask.
    struct stat old {};
    const QByteArray finalName = QFile::encodeName(finalPath);
    if (::stat(finalName.constData(), &old) == 0 && S_ISREG(old.st_mode))
        KeepRightsOf(file.handle(), finalName, old);
    else
        ShareLikeFolder(file.handle(), QFileInfo(finalPath).absolutePath());
    if (!file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileWhole(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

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
