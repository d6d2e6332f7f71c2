/*
 * Runs the register's dialogs modally and hands their results back as plain values, copied out
 * while the dialog object still exists. The control settings and the opening of archived texts go
 * through two function pointers kept here for the whole run. Without a runner the control settings
 * fall back to the built-in dialog; without an opener a request to open a text does nothing.
 */
#include "register/ui/registerui.h"

#include <QApplication>
#include <QWidget>

#include "register/ui/dlgcontrol.h"
#include "register/ui/listdogovorov.h"
#include "register/ui/listfrombase.h"
#include "register/ui/register.h"
#include "register/ui/regouterdoc.h"
#include "document/appstate.h"
#include "model/ui/dialogparent.h"

namespace {

ControlSettingsRunner& RegisterUiControlRunner()
{
    // Built on first call, so a setter may run during another file's static initialisation; null
    // means that the built-in dialog is used.
    static ControlSettingsRunner runner = nullptr;
    return runner;
}

ArchivedTextOpener& RegisterUiTextOpener()
{
    static ArchivedTextOpener opener = nullptr;
    return opener;
}

} // namespace

RegisterCardOutcome RunRegisterCard(CTervikDoc* document, int recordId, int mainRecordId, int mode,
                                    const QString& text, QWidget* parent)
{
    CRegister card(document, recordId, mainRecordId, mode, text, parent);
    RegisterCardOutcome outcome;
    outcome.accepted = card.exec() == QDialog::Accepted;
    // The code is read whatever exec() returned, because callers of a row's card branch on it and
    // not on accepted.
    outcome.resultCode = card.Card().resultCode;
    outcome.controlChanged = card.Card().controlChanged != 0;
    outcome.textRecordId = card.Card().textRecordId;
    return outcome;
}

bool RunContractListDialog(CTervikDoc* document, int preselectedId, QWidget* parent, ContractChoice* choice)
{
    CListDogovorov list(document, preselectedId, parent);
    if (list.exec() != QDialog::Accepted)
        return false;
    // A null choice asks only whether OK was pressed; after a cancel the caller's struct keeps its
    // former contents.
    if (choice) {
        choice->bookId = list.outputs.bookId;
        choice->number = list.outputs.number;
        choice->numberText = list.outputs.numberText;
        choice->date = list.outputs.date;
        choice->rowText = list.lineText;
    }
    return true;
}

bool RunListFromBaseDialog(const QString& column, int mode, QWidget* parent, QString* value,
                           const QString& listName)
{
    CListFromBase list(column, mode, parent, listName);
    if (list.exec() != QDialog::Accepted)
        return false;
    if (value)
        *value = list.value;
    return true;
}

bool RunOuterDocumentDialog(QWidget* parent, QString* text)
{
    CRegOuterdoc dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (text)
        *text = dialog.text;
    return true;
}

void SetControlSettingsRunner(ControlSettingsRunner runner) { RegisterUiControlRunner() = runner; }

bool RunControlSettings(CTervikDoc* document, int recordId, int mode, QWidget* parent)
{
    // Resolved before the branch, so a replacement runner and the built-in dialog get the same
    // parent window.
    parent = DialogParentWindow(parent);
    // A runner's answer is final: the archived text step below belongs to the built-in dialog
    // alone.
    if (RegisterUiControlRunner())
        return RegisterUiControlRunner()(document, recordId, mode, parent);
    CDlgControl dialog(document, recordId, mode, parent);
    const bool stored = dialog.exec() == QDialog::Accepted;
    // "Текст" ends the settings; the record's archived text opens after them.
    if (dialog.TextWanted() && dialog.Settings().RecordFound())
        OpenArchivedTextDocument(recordId);
    return stored;
}

void SetArchivedTextOpener(ArchivedTextOpener opener) { RegisterUiTextOpener() = opener; }

void OpenArchivedTextDocument(int recordId)
{
    if (!RegisterUiTextOpener())
        return;
    RegisterUiTextOpener()(recordId);
}
