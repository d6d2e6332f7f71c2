/*
 * Widens Qt's own file dialogs as they are shown, so that the detail list's columns fit their
 * content. An event filter on the application object sees the events of every widget, picks out
 * the show events of file dialogs and sets the column modes and the width once for each list view.
 */
#include "model/ui/filedialogfit.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

class CFileDialogFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                Fit(dialog);
        return false;
    }

private:
    static void Fit(QFileDialog* dialog)
    {
        // The detail view of Qt's own dialog; a native dialog has none.
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view || view->property("tervikFitted").toBool())
            return;
        // The mark stays on the view, so a dialog shown again keeps the size the user gave it.
        view->setProperty("tervikFitted", true);
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        // The name column keeps room for a name of some length.
        header->setMinimumSectionSize(header->fontMetrics().averageCharWidth() * 4);
        int needed = view->fontMetrics().averageCharWidth() * 30;
        for (int column = 1; column < header->count(); ++column)
            needed += header->sectionSizeHint(column);
        // Measured on the viewport, so the side bar and frames stay out of the sum: 620 needed in
        // a viewport of 500 widens the dialog by 120.
        const int grow = needed - view->viewport()->width();
        if (grow > 0)
            dialog->resize(dialog->width() + grow, dialog->height());
    }
};

} // namespace

void InstallFileDialogFit()
{
    static CFileDialogFit* installed = nullptr;
    // Without an application object the pointer stays null, and a later call can still install the
    // filter.
    if (installed || !qApp)
        return;
    installed = new CFileDialogFit(qApp);
    qApp->installEventFilter(installed);
}
