#include "platform/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <unistd.h>
#include <utility>

namespace {

// Why writing the new version failed. Qt knows no reason for a write that the
// system took only in part (a full disk after some blocks, a file size
// limit): it says "Unknown error". The system is then asked once more, with
// one byte at the end of the new version (which is removed anyway), and its
// answer is the reason.
QString WriteFailure(QSaveFile& file)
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

} // namespace

bool WriteFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(nullptr, file.errorString());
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
    if (!file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
}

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
