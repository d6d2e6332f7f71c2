#include "register/ui/registerui.h"

#include "platform/notifier.h"
#include "shell/document/appstate.h"

// Placeholders until the register's dialogs are built.
namespace {

void NotAvailable() { ShowMessage(QStringLiteral("Эта функция пока недоступна.")); }

ControlSettingsRunner& ControlRunner()
{
    static ControlSettingsRunner runner = nullptr;
    return runner;
}

ArchivedTextOpener& TextOpener()
{
    static ArchivedTextOpener opener = nullptr;
    return opener;
}

} // namespace

RegisterCardOutcome RunRegisterCard(CTervikDoc*, int, int, int, const QString&, QWidget*)
{
    NotAvailable();
    return {};
}

bool RunContractListDialog(CTervikDoc*, int, QWidget*, ContractChoice*)
{
    NotAvailable();
    return false;
}

bool RunListFromBaseDialog(const QString&, int, QWidget*, QString*)
{
    NotAvailable();
    return false;
}

bool RunOuterDocumentDialog(QWidget*, QString*)
{
    NotAvailable();
    return false;
}

void RegisterCardKontr(CTervikView&, int, int) { NotAvailable(); }
void RegisterDirec(CTervikView&, int) { NotAvailable(); }
bool RegisterOuterDocument(CTervikView&)
{
    NotAvailable();
    return false;
}
bool RegisterContractList(CTervikView&)
{
    NotAvailable();
    return false;
}

void SetControlSettingsRunner(ControlSettingsRunner runner) { ControlRunner() = runner; }

bool RunControlSettings(CTervikDoc* document, int recordId, int mode, QWidget* parent)
{
    if (!ControlRunner()) {
        NotAvailable();
        return false;
    }
    return ControlRunner()(document, recordId, mode, parent);
}

void SetArchivedTextOpener(ArchivedTextOpener opener) { TextOpener() = opener; }

void OpenArchivedTextDocument(int recordId)
{
    if (!TextOpener())
        return;
    TextOpener()(recordId);
}
