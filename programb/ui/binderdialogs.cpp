#include "programb/ui/binderdialogs.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "document/tervikdoc.h"
#include "programb/binderfields.h"
#include "programb/ui/dlgstand.h"
#include "programb/ui/parvurnalb.h"
#include "programb/ui/treearchivefields.h"
#include "model/fileaccess.h"
#include "model/ui/dialogparent.h"
#include "platform/notifier.h"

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
    // A binder whose file this user may not change is refused before the
    // editor opens: OK writes the file, and the edits would be lost there.
    const QString path = document.GetPathName().isEmpty() ? document.filePath : document.GetPathName();
    if (const QString why = WriteProtectionReason(path); !why.isEmpty()) {
        ShowMessage(QStringLiteral("Список полей подшивки нельзя изменить: файл \"%1\" доступен только для чтения: %2.")
                        .arg(QDir::toNativeSeparators(path), why),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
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
