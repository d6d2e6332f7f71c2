#include "model/choosefile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

#include "platform/notifier.h"
#include "model/ui/dialogparent.h"

namespace {

// A filter as the dialog shows it and the patterns it matches.
struct FileFilter {
    QString label;
    QStringList patterns;
};

// File systems here tell letter case apart: the patterns match the names in
// any letter case ("LETTER.ADF", "Фото.Png"), while the filter shows each
// extension once.
FileFilter FilterFor(int kind)
{
    if (kind == 1)
        return {QStringLiteral("Шаблоны документов (*.adf)"), {QStringLiteral("*.adf")}};
    return {QStringLiteral("Файлы изображений (*.bmp, *.jpg, *.gif, *.png)"),
            {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.png")}};
}

// The dialog's file list matches by the filter's own patterns, whatever its
// label reads ("*.bmp," is no pattern), and without regard to letter case.
void MatchPatterns(QFileDialog& dialog, const QStringList& patterns)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return;
    model->setFilter(model->filter() & ~QDir::CaseSensitive);
    model->setNameFilters(patterns);
}

} // namespace

QString ChooseTemplateOrPictureFile(QWidget* owner, int kind, const QString& folder)
{
    try {
        const QString title = kind == 1 ? QStringLiteral("Выбор шаблона") : QStringLiteral("Выбор изображения");
        const FileFilter filter = FilterFor(kind);
        // Qt's own dialog: a desktop's dialog would read the patterns from the
        // label.
        QFileDialog dialog(DialogParentWindow(owner), title, folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(filter.label);
        MatchPatterns(dialog, filter.patterns);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &filter] { MatchPatterns(dialog, filter.patterns); });
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty() || files.first().isEmpty())
            return QString();
        return QFileInfo(files.first()).absoluteFilePath();
    } catch (...) {
        ShowMessage(QStringLiteral("open_file failed"));
        return QString();
    }
}
