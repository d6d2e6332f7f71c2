/*
 * Finds out why a file cannot be read, changed, renamed or saved, and words that for the user. The
 * refusal functions return a text that is empty when nothing stands in the way, so they chain: the
 * file's own reason is asked first, then its folder's. The report functions put such a reason
 * behind a fixed sentence and show it. Archive writing goes through WriteFileWhole, whose recorded
 * failure WriteFailureReason picks up afterwards, so a report belongs right after the failed
 * write.
 */
#include "model/fileaccess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"

bool IsFileReadable(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    // Really opening the file gives the system's own answer instead of one worked out from
    // permission bits.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }

void ReportOpenFailure(const QString& path)
{
    ShowMessage(QStringLiteral("Не удалось открыть файл \"%1\".").arg(ShownPath(path)));
}

void ReportOpenFailure(const QString& path, const QString& reason, const QString& hint)
{
    QString text = TextWithReason(QStringLiteral("Не удалось открыть файл \"%1\".").arg(ShownPath(path)), reason);
    if (!hint.isEmpty())
        text += QLatin1Char('\n') + hint;
    ShowMessage(text);
}

namespace {

// Why no plain file stands at a path (a dangling link, nothing, a folder,
// a device or pipe); empty when one does.
QString NoPlainFileReason(const QFileInfo& info)
{
    // exists() follows links, so a dangling link also counts as not existing; it must be tested
    // before the plain "no file" case to get its own text.
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("ссылка ведет к файлу, которого нет");
    if (!info.exists())
        return QStringLiteral("файла нет (он удален или перемещен)");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isFile())
        return QStringLiteral("это не обычный файл");
    return QString();
}

} // namespace

// Goes from the most specific cause to the least: no plain file at the path, then no right to read
// it, and the system's own reason only when neither explains the failure.
QString OpenFailureReason(const QString& path, const QString& systemReason)
{
    const QFileInfo info(path);
    const QString noFile = NoPlainFileReason(info);
    if (!noFile.isEmpty())
        return noFile;
    if (!info.isReadable())
        return QStringLiteral("нет права на чтение файла (%1)").arg(OwnerAndRights(path));
    return systemReason;
}

QString OwnerAndRights(const QString& path)
{
    const QString file = WrittenPathOf(path);
    const QFileInfo info(file);
    // The rights as a listing shows them ("-rw-rw-r--+ anna:office"): the
    // nine letters, and the "+" of an ACL that adds to them.
    const QString listed = FileRightsText(file);
    const qsizetype blank = listed.indexOf(QLatin1Char(' '));
    // In "-rw-rw-r--+ anna:office" the blank is at 11, so ten characters from index 1 give
    // "rw-rw-r--+", without the file type letter. A listing with no usable blank gives "?".
    QString rights = blank > 1 ? listed.mid(1, blank - 1) : QStringLiteral("?");
    if (rights.endsWith(QLatin1Char('+')))
        rights += QStringLiteral(", к ним добавлен список доступа ACL, его показывает команда getfacl");
    // An owner id without a user name on this machine is shown as its number.
    const QString owner = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
    return QStringLiteral("владелец %1, права %2").arg(owner, rights);
}

QString FileChangeRefusal(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QString refusal = WriteRefusal(path);
    return refusal.isEmpty() ? StickyFolderRefusal(path) : refusal;
}

QString FolderChangeRefusal(const QString& folder) { return FolderRefusal(folder); }

QString RenameOrRemoveRefusal(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    // A dangling link does not exist for exists() but can still be renamed or removed, so it is
    // let through to the checks.
    if (!info.exists() && !info.isSymLink())
        return QString();
    const QString refusal = FileChangeRefusal(path);
    // The folder is the one holding the path itself, even for a link, because renaming or removing
    // changes the entry there. DatabaseFileChangeRefusal follows the link instead.
    return refusal.isEmpty() ? FolderChangeRefusal(info.absolutePath()) : refusal;
}

void ReportReadFailure(const QString& path)
{
    ShowMessage(QStringLiteral("Не удалось прочитать файл \"%1\".").arg(ShownPath(path)));
}

void ReportDamagedFile(const QString& path)
{
    ShowMessage(QStringLiteral("Файл \"%1\" повреждён и не может быть открыт.").arg(ShownPath(path)));
}

namespace {

// Why a file cannot be written over, from what stands at its path (for a
// writer that refused before writing).
QString ReasonAtPath(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("не указано имя файла");
    const QFileInfo info(path);
    const QString noFile = NoPlainFileReason(info);
    if (!noFile.isEmpty())
        return noFile;
    return WriteProtectionReason(path);
}

} // namespace

QString WriteProtectionReason(const QString& path)
{
    const QFileInfo info(path);
    // Anything but a plain file gives an empty answer; ReasonAtPath has already named those cases
    // before it calls this.
    if (!info.isFile())
        return QString();
    // The file's own rights refuse the change (its folder may allow it).
    // The file's rights and owner, and what to ask for.
    if (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()) {
        // WriteRefusal speaks for the current user. It can be empty although the owner's write bit
        // is off, since an administrator may write regardless of the bits; the text below covers
        // that.
        const QString refusal = WriteRefusal(path);
        if (!refusal.isEmpty())
            return refusal;
        // Marked read-only by its owner: protected for everyone, the
        // administrator too.
        return QStringLiteral("файл защищен от записи: его права (%1) не дают изменять его даже владельцу. Чтобы "
                              "сохранять его, попросите владельца файла разрешить запись в него (например, chmod u+w)")
            .arg(FileRightsText(path));
    }
    return QString();
}

QString DatabaseFileChangeRefusal(const QString& path, bool* ofFolder)
{
    // Cleared before any return, so the caller can read the flag whatever the outcome.
    if (ofFolder != nullptr)
        *ofFolder = false;
    if (path.isEmpty() || CDaoDatabase::IsServerName(path))
        return QString();
    if (const QString file = WriteProtectionReason(path); !file.isEmpty())
        return file;
    // The folder is taken from the path that is really written, because the journal lies beside
    // that file and not beside a link to it.
    const QString folder = FolderChangeRefusal(QFileInfo(WrittenPathOf(path)).absolutePath());
    if (ofFolder != nullptr)
        *ofFolder = !folder.isEmpty();
    return folder;
}

QString WriteFailureReason(const QString& path)
{
    // Taking the reason uses it up: a caller that asks here and then calls ReportWriteFailure gets
    // what ReasonAtPath finds instead.
    const QString why = TakeWriteFailure(path);
    return why.isEmpty() ? ReasonAtPath(path) : why;
}

void ReportWriteFailure(const QString& path)
{
    const QString why = WriteFailureReason(path);
    ShowMessage(TextWithReason(QStringLiteral("Не удалось сохранить файл \"%1\".").arg(ShownPath(path)), why));
}

bool WriteArchiveWhole(const QString& path, const std::function<void(CArchive&)>& store)
{
    return WriteArchiveWhole(path, store, nullptr);
}

bool WriteArchiveWhole(const QString& path, const std::function<void(CArchive&)>& store, QByteArray* written)
{
    QByteArray bytes;
    const bool done = WriteFileWhole(path, [&store, &bytes](QIODevice& device) {
        // Stored in memory first: the bytes written are known as they are.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the archive's life before the bytes are used, so everything it
            // buffered has reached them.
            CArchive ar(&buffer, CArchive::store);
            store(ar);
            ar.Close();
        }
        // A short write counts as failure: 100 of 120 bytes gives false, and the old file stays.
        return device.write(bytes) == bytes.size();
    });
    // On failure the caller's *written keeps its former content.
    if (done && written != nullptr)
        *written = bytes;
    return done;
}
