#include "model/choosefile.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/notifier.h"
#include "model/ui/dialogparent.h"

namespace {
// File systems here tell letter case apart; the filters name both cases so that
// "LETTER.ADF" and "letter.adf" are offered alike.
QString FilterFor(int kind)
{
    if (kind == 1)
        return QStringLiteral("Шаблоны документов (*.adf *.ADF)");
    return QStringLiteral("Файлы изображений (*.bmp *.jpg *.gif *.png *.BMP *.JPG *.GIF *.PNG)");
}
} // namespace

QString ChooseTemplateOrPictureFile(QWidget* owner, int kind, const QString& folder)
{
    try {
        const QString title = kind == 1 ? QStringLiteral("Выбор шаблона") : QStringLiteral("Выбор изображения");
        const QString filter = FilterFor(kind);
        QString selected = filter;
        const QString path = QFileDialog::getOpenFileName(DialogParentWindow(owner), title, folder, filter, &selected);
        if (path.isEmpty())
            return QString();
        return QFileInfo(path).absoluteFilePath();
    } catch (...) {
        ShowMessage(QStringLiteral("open_file failed"));
        return QString();
    }
}
