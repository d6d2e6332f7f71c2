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

void ReportReadFailure(const QString& path)
{
    ShowMessage(QStringLiteral("Не удалось прочитать файл \"%1\".").arg(ShownPath(path)));
}

void ReportDamagedFile(const QString& path)
{
    ShowMessage(QStringLiteral("Файл \"%1\" повреждён и не может быть открыт.").arg(ShownPath(path)));
}

void ReportWriteFailure(const QString& path)
{
    QString why = TakeWriteFailure(path);
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    ShowMessage(why.isEmpty() ? QStringLiteral("Не удалось сохранить файл \"%1\".").arg(ShownPath(path))
                              : QStringLiteral("Не удалось сохранить файл \"%1\".\nПричина: %2.").arg(ShownPath(path), why));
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
