#include "model/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"

bool IsFileReadable(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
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
    const QFileInfo info(path);
    const QFileDevice::Permissions p = info.permissions();
    const struct {
        QFileDevice::Permission flag;
        char letter;
    } bits[] = {{QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'}, {QFileDevice::ExeOwner, 'x'},
                {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
                {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'}};
    QString rights;
    for (const auto& bit : bits)
        rights += p.testFlag(bit.flag) ? QLatin1Char(bit.letter) : QLatin1Char('-');
    const QString owner = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
    return QStringLiteral("владелец %1, права %2").arg(owner, rights);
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
    // The file's own rights refuse the change (its folder may allow it).
    // The file's rights and owner, and what to ask for.
    if (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()) {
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

} // namespace

QString WriteFailureReason(const QString& path)
{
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
    return WriteFileWhole(path, [&store](QIODevice& device) {
        CArchive ar(&device, CArchive::store);
        store(ar);
        ar.Close();
        return true;
    });
}
