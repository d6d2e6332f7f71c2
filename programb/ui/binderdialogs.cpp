#include "programb/ui/binderdialogs.h"

#include <QApplication>
#include <QWidget>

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

bool RunBinderFieldsEditor(CTervikDoc& document, QWidget* parent)
{
    progb::CTreeArchiveFields dialog(document, BinderDialogParent(parent));
    return dialog.exec() == QDialog::Accepted;
}
