/*
 * Gives each view service a default answer and keeps the one pointer through which another set can
 * replace them. Callers go through ViewServices(), which picks the installed object or a shared
 * default one at the moment of the call. Most defaults do nothing or report a cancelled dialog;
 * the spelling codes, the absent-data warning, the save dialog and the opening of exported files
 * do real work even with nothing installed.
 */
#include "htmlview/ui/viewservices.h"

#include <QFileDialog>
#include <QUrl>

#include "htmlview/export.h"
#include "model/ui/desktopopener.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "model/ui/dialogparent.h"

namespace {

// The installed services, a part of the application context.
struct InstalledViewServices {
    IViewServices* services = nullptr;
};
// A reference to the pointer inside the context, not a copy: assigning to it in SetViewServices()
// changes the context's own part.
IViewServices*& g_services = AppContext().Part<InstalledViewServices>().services;

} // namespace

bool IViewServices::RunStructureEditor(CTervikView&, int, bool) { return false; }

void IViewServices::RunHeaderFooter(CTervikView&) {}

bool IViewServices::RunRegionalSettings(CTervikView&) { return false; }

void IViewServices::RunFirstQuestions(CTervikView&) {}

void IViewServices::RunLastQuestions(CTervikView&) {}

bool IViewServices::QuestionsOnLoad() { return false; }

bool IViewServices::NewPageSetup(CTervikView&) { return false; }

void IViewServices::NewPrintMy(CTervikView&) {}

void IViewServices::PrintPreview(CTervikView&) {}

void IViewServices::CardKontr(CTervikView&, int, int) {}

void IViewServices::Direc(CTervikView&, int) {}

void IViewServices::SaveToBinder(CTervikView&) {}
bool IViewServices::OfferUnfiledText(CTervikView&) { return true; }

void IViewServices::OpenActiveBinder(CTervikView&) {}

void IViewServices::Stand(CTervikView&, int) {}

void IViewServices::Stolbzy(CTervikView&) {}

int IViewServices::RunSpellCheck(CTervikView&, QString&) { return 0; }

void IViewServices::GetSpellingCodes(QString& first, QString& second)
{
    CSettingsStore store;
    first = store.GetString(QStringLiteral("spelllang1"));
    second = store.GetString(QStringLiteral("spelllang2"));
    // Only the first code has a fallback: with nothing stored the pair is "ru_RU" and an empty
    // second, which callers must expect.
    if (first.isEmpty())
        first = QStringLiteral("ru_RU");
}

void IViewServices::SetSpellingCodes(const QString&, const QString&) {}

bool IViewServices::ChooseInsertText(CTervikView&, int, QString*) { return false; }

bool IViewServices::RunDateAndNumber(CTervikView&) { return false; }

bool IViewServices::RunPeriod(CTervikView&) { return false; }

bool IViewServices::RunDialogEditor(CTervikView&) { return false; }

bool IViewServices::RunVariablesList(CTervikView&, bool& changed)
{
    // Written even though nothing ran, so that a caller's uninitialised flag doesn't read as a
    // change.
    changed = false;
    return false;
}

bool IViewServices::RunStyleList(CTervikView&) { return false; }

bool IViewServices::RunOuterDocumentRegistration(CTervikView&) { return false; }

bool IViewServices::RunPageParameters(CTervikView&, int) { return false; }

bool IViewServices::RunContractList(CTervikView&) { return false; }

void IViewServices::ChooseRegisterOwner(CTervikView&) {}

void IViewServices::RefreshRegisterAndControlPages() {}

void IViewServices::ShowAbsentData(const QString& heading, const QString& advice)
{
    ShowMessage(heading + QStringLiteral("\n\n") + advice, MsgButtons::Ok);
}

void IViewServices::SetStatusMessage(int) {}

void IViewServices::SetStatusText(const QString&) {}

void IViewServices::ClearStatusTextWhenNoDocument() {}

QString IViewServices::AskSaveAsPath(QWidget* parent, const QString& suggestedName, const QString& folder)
{
    QFileDialog dialog(DialogParentWindow(parent), QStringLiteral("Сохранить как..."), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(SaveAsFilters());
    // Added to a name typed without an extension: "letter" comes back as "letter.adf".
    dialog.setDefaultSuffix(QStringLiteral("adf"));
    // A negated option: false keeps the question before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void IViewServices::OpenExportedFile(const QString& path) { OpenFileInUserProgram(path); }

IViewServices& ViewServices()
{
    // Built at the first call and kept to the end of the program, so the returned reference stays
    // valid when nothing is installed.
    static IViewServices defaults;
    return g_services ? *g_services : defaults;
}

IViewServices* SetViewServices(IViewServices* services)
{
    // Null here means the defaults were in use; passing it back later restores them.
    IViewServices* previous = g_services;
    g_services = services;
    return previous;
}
