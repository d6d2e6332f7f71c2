#include "appshell/ui/programservices.h"

#include "appshell/ui/insertchoosers.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "document/appstate.h"

namespace {

// The installed services, a part of the application context.
struct InstalledProgramServices {
    IProgramServices* services = nullptr;
};
IProgramServices*& g_programServices = AppContext().Part<InstalledProgramServices>().services;

void ServiceNotYetAvailable()
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
}

} // namespace

bool IProgramServices::RunAbsentData(const QString& heading, const QString& advice, QWidget*, bool* restoreDefaults)
{
    // Until the warning dialog is built: the same texts in a message, whose Yes
    // restores the default folders and No opens the data-source settings.
    const MsgReply reply =
        ShowMessage(heading + QStringLiteral("\n\nЧто сделать?\n\n") + advice +
                        QStringLiteral("\n«Да» — восстановить настройки по умолчанию, «Нет» — изменить настройки."),
                    MsgButtons::YesNoCancel, MsgIcon::Warning);
    if (reply == MsgReply::Cancel)
        return false;
    if (restoreDefaults)
        *restoreDefaults = reply == MsgReply::Yes;
    return true;
}

bool IProgramServices::RunLibraryWindow(int, int, QWidget*, LibraryChoice*)
{
    ServiceNotYetAvailable();
    return false;
}

void IProgramServices::RunLibraryList(const QString&, QWidget*) { ServiceNotYetAvailable(); }

void IProgramServices::RunDatabaseOrganiser(QWidget*) { ServiceNotYetAvailable(); }

bool IProgramServices::ChooseRecord(const QString&, int, QWidget*, int*)
{
    ServiceNotYetAvailable();
    return false;
}

void IProgramServices::RunClauseCollection(QWidget*) { ServiceNotYetAvailable(); }

void IProgramServices::RunFragmentLists(QWidget*) { ServiceNotYetAvailable(); }

bool IProgramServices::RunRegisterFilter(CTervikDoc&, QWidget*)
{
    ServiceNotYetAvailable();
    return false;
}

int IProgramServices::LoadRegisterOwner() { return 0; }

QString IProgramServices::GetRegisterOwnerName() { return g_registerOwnerName; }

void IProgramServices::SaveRegisterOwner(int) {}

bool IProgramServices::EnsureRegisterTable() { return true; }

IProgramServices& ProgramServices()
{
    static IProgramServices defaults;
    return g_programServices ? *g_programServices : defaults;
}

IProgramServices* SetProgramServices(IProgramServices* services)
{
    IProgramServices* previous = g_programServices;
    g_programServices = services;
    return previous;
}

bool ChooseInsertTextByCommand(int command, QWidget* parent, QString* text)
{
    switch (command) {
    case Cmd(CommandId::InsertFromDatabase): return ChooseDatabaseText(parent, text);
    case Cmd(CommandId::InsertFromFragmentList): return ChooseFragmentText(parent, text);
    case Cmd(CommandId::InsertFromClauses): return ChooseClauseText(parent, text);
    default: return false;
    }
}
