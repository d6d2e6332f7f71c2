#include "programb/ui/binderdialogs.h"

#include <QApplication>
#include <QWidget>

#include "programb/binderfields.h"
#include "programb/ui/dlgstand.h"
#include "programb/ui/parvurnalb.h"
#include "programb/ui/treearchivefields.h"
#include "model/ui/dialogparent.h"

namespace {

// The dialogs have no owner of their own: the caller's window, else the
// active one.
QWidget* BinderDialogParent(QWidget* parent) { return DialogParentWindow(parent); }

} // namespace

bool RunDateAndNumberDialog(CTervikDoc& document, QWidget* parent)
{
    progb::CDlgStand dialog(document, BinderDialogParent(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool RunBinderPeriodDialog(CTervikDoc& document, QWidget* parent)
{
    progb::CParVurnal dialog(document, BinderDialogParent(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool RunBinderFieldsEditor(CTervikDoc& document, QWidget* parent, std::vector<int>* origins)
{
    progb::CTreeArchiveFields dialog(document, BinderDialogParent(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (origins) {
        origins->clear();
        for (int k = 0; k < dialog.Model().Count(); ++k)
            origins->push_back(dialog.Model().OriginalIndex(k));
    }
    return true;
}
