/*
 * Runs the system's directory chooser and returns a status code, leaving selectedPath untouched
 * when nothing was chosen.
 */
#include "questions/ui/folderdialog.h"
#include "model/ui/dialogparent.h"

#include <QDir>
#include <QFileDialog>

CFolderDialog::CFolderDialog(const QString& title_, const QString& initialFolder_, QWidget* parent, unsigned flags_)
    : title(title_),
      initialFolder(initialFolder_),
      flags(flags_),
      m_parent(parent)
{
}

int CFolderDialog::DoModal()
{
    const QString chosen = QFileDialog::getExistingDirectory(DialogParentWindow(m_parent), title, initialFolder);
    if (chosen.isEmpty())
        return 2;
    QString path = QDir::fromNativeSeparators(chosen);
    // The length test keeps the root "/" whole, while "/data/x/" becomes "/data/x".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    selectedPath = path;
    return 1;
}
