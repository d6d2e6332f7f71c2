/*
 * Keeps the one installed set of program services and hands it to callers through ProgramServices,
 * with a do-nothing set standing in when none is installed. A program overrides the virtual
 * methods it supports and inherits the defaults for the rest.
 */
#include "appshell/ui/programservices.h"

#include "appshell/ui/insertchoosers.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "document/appstate.h"

namespace {

// The installed services, a part of the application context.
struct InstalledProgramServices {
    IProgramServices* services = nullptr;
};
// Bound once to the slot inside the application context, so reads and writes through this name
// reach the shared part.
IProgramServices*& g_programServices = AppContext().Part<InstalledProgramServices>().services;

} // namespace

// The defaults open nothing and count as cancelled.
bool IProgramServices::RunAbsentData(const QString&, const QString&, QWidget*, bool*) { return false; }

bool IProgramServices::RunLibraryWindow(int, int, QWidget*, LibraryChoice*) { return false; }

void IProgramServices::RunLibraryList(const QString&, QWidget*) {}

void IProgramServices::RunDatabaseOrganiser(QWidget*) {}

bool IProgramServices::ChooseRecord(const QString&, int, QWidget*, int*) { return false; }

void IProgramServices::RunClauseCollection(QWidget*) {}

void IProgramServices::RunFragmentLists(QWidget*) {}

bool IProgramServices::RunRegisterFilter(CTervikDoc&, QWidget*) { return false; }

int IProgramServices::LoadRegisterOwner() { return 0; }

QString IProgramServices::GetRegisterOwnerName() { return g_registerOwnerName; }

void IProgramServices::SaveRegisterOwner(int) {}

// Unlike the other bool defaults this one reports success, so a caller that checks for the table
// is not stopped by it.
bool IProgramServices::EnsureRegisterTable() { return true; }

IProgramServices& ProgramServices()
{
    // Built on the first call and kept, so the returned reference is valid even with nothing
    // installed.
    static IProgramServices defaults;
    return g_programServices ? *g_programServices : defaults;
}

IProgramServices* SetProgramServices(IProgramServices* services)
{
    // Handing back the old pointer lets a caller reinstall it later; the installed object must
    // outlive its time in the slot.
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
