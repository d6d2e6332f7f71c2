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

// Why an existing file may not be changed by this user (its own rights, a
// file system mounted read-only), for the user; empty when it may.
QString ProtectedFileFailure(const QString& finalPath)
{
    const QByteArray name = QFile::encodeName(finalPath);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    if (::access(name.constData(), W_OK) == 0)
        return QString();
    const int system = errno;
    if (system == EROFS)
        return QStringLiteral("файл лежит на диске, доступном только для чтения (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(system)));
    return QStringLiteral("файл защищен от записи (%1)").arg(QString::fromLocal8Bit(std::strerror(system)));
}

} // namespace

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

// Whether this user may put a new file in place of `file` (described by
// `st`) in its folder: the folder takes new files from this user, and a
// sticky folder only of the file's or the folder's owner.
bool FolderLetsReplace(const QString& file, const struct stat& st)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    const uid_t me = ::geteuid();
    return !(dir.st_mode & S_ISVTX) || me == 0 || me == st.st_uid || me == dir.st_uid;
}

} // namespace

bool MayReplaceFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(WrittenPathOf(path));
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
        return false;
    return ::access(name.constData(), W_OK) == 0 || FolderLetsReplace(WrittenPathOf(path), st);
}

namespace {

// Writes the new version of a file beside it and puts it in place by a
// rename, for a file this user may not open for writing: the folder decides,
// as it does for every new version. The new version keeps the old one's
// group and rights. Nothing is left behind when it fails.
bool ReplaceWithNewVersion(const QString& finalPath, const struct stat& old,
                           const std::function<bool(QIODevice&)>& write, QString* error)
{
    const QFileInfo info(finalPath);
    QByteArray made = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName())
                      + ".new-XXXXXX";
    const int fd = ::mkostemp(made.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error != nullptr)
            *error = NewVersionFailure(finalPath);
        return false;
    }
    QFile file;
    auto fail = [&](const QString& why) {
        file.close();
        ::unlink(made.constData());
        if (error != nullptr)
            *error = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        return false;
    };
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    bool written = false;
    try {
        written = write(file);
    } catch (const std::exception& e) {
        const QString why = file.error() != QFileDevice::NoError ? WriteFailure(file) : QString();
        return fail(why.isEmpty() ? QString::fromUtf8(e.what()) : why);
    }
    if (!written || file.error() != QFileDevice::NoError || !file.flush())
        return fail(WriteFailure(file));
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_gid != old.st_gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid); // when this user is of that group
    (void)::fchmod(fd, old.st_mode & 0777);
    file.close();
    if (::rename(made.constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(made.constData());
        if (error != nullptr)
            *error = why;
        return false;
    }
    return true;
}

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
    // A file this user may not write but its folder lets them replace (in an
    // office folder at the default mask, a file another user or the
    // installation made: 0644) gets its new version all the same; one that
    // its own owner may not write stays write-protected.
    struct stat existing {};
    const QByteArray finalBytes = QFile::encodeName(finalPath);
    if (::stat(finalBytes.constData(), &existing) == 0 && S_ISREG(existing.st_mode) && (existing.st_mode & S_IWUSR)
        && ::access(finalBytes.constData(), W_OK) != 0 && errno == EACCES && FolderLetsReplace(finalPath, existing))
        return ReplaceWithNewVersion(finalPath, existing, write, error);
    QSaveFile file(finalPath);
    if (!file.open(QIODevice::WriteOnly)) {
        // The file itself may refuse a change (its rights), whatever its
        // folder allows: each is told as what it is.
        const QString protectedFile = ProtectedFileFailure(finalPath);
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
    // The new version stays in the old one's group with its rights: a file
    // the office's group may write stays theirs when a user of another
    // primary group writes it.
    struct stat old {};
    struct stat made {};
    const QByteArray finalName = QFile::encodeName(finalPath);
    if (::stat(finalName.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fstat(file.handle(), &made) == 0) {
        if (made.st_gid != old.st_gid)
            (void)::fchown(file.handle(), static_cast<uid_t>(-1), old.st_gid); // when this user is of that group
        (void)::fchmod(file.handle(), old.st_mode & 0777);
    }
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
