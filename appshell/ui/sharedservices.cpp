/*
 * Answers program requests by opening dialogs over a suitable parent window, and library requests
 * by acting on the main window's document windows. Both service classes hold a lookup function
 * rather than a window pointer, so each call finds the main window anew and copes with its
 * absence. Installation picks the services object, hands the lookup to both classes and then
 * registers them; removal works from the same stored record.
 */
#include "appshell/ui/sharedservices.h"

#include <QFileInfo>

#include "appshell/mainframestate.h"
#include "appshell/ui/childframe.h"
#include "appshell/ui/installedservice.h"
#include "appshell/ui/mainframebase.h"
#include "document/tervikdoc.h"
#include "editor/ui/clausesdialog.h"
#include "editor/ui/listmanager.h"
#include "library/librarywindow.h"
#include "library/ui/absentdata.h"
#include "library/ui/listlibraries.h"
#include "library/ui/listservis.h"
#include "library/ui/treescenaries.h"
#include "platform/appcontext.h"

namespace {

// What InstallSharedServices installed, a part of the application context.
struct InstalledSharedServices {
    // Not owned: a caller's own object must outlive its installation, since only its address is
    // kept here.
    CSharedProgramServices* services = nullptr; // the shared ones or the program's own
    CSharedProgramServices shared;
    CMainFrameDocuments openDocuments;
};

InstalledSharedServices& Installed() { return AppContext().Part<InstalledSharedServices>(); }

} // namespace

QWidget* CSharedProgramServices::DialogParent(QWidget* parent) const
{
    // An explicit parent wins. The lookup is tested before the call because calling an empty
    // std::function throws; without a main window the dialog gets a null parent.
    if (parent)
        return parent;
    return m_mainFrame ? m_mainFrame() : nullptr;
}

bool CSharedProgramServices::RunAbsentData(const QString& heading, const QString& advice, QWidget* parent,
                                           bool* restoreDefaults)
{
    return RunAbsentDataDialog(heading, advice, DialogParent(parent), restoreDefaults);
}

bool CSharedProgramServices::RunLibraryWindow(int mode, int help, QWidget* parent, LibraryChoice* choice)
{
    LibraryWindowResult result;
    // On false the caller's choice is left as it was; it is filled only after the dialog succeeds,
    // and may be null when only the outcome matters.
    if (!RunLibraryWindowDialog(LibraryWindowMode(mode), help != 0, DialogParent(parent), &result))
        return false;
    if (choice) {
        choice->kind = result.kind;
        choice->name = result.label;
        choice->folder = result.folder;
        choice->library = result.library;
    }
    return true;
}

void CSharedProgramServices::RunLibraryList(const QString& currentLibrary, QWidget* parent)
{
    RunListLibrariesDialog(currentLibrary, DialogParent(parent));
}

void CSharedProgramServices::RunDatabaseOrganiser(QWidget* parent)
{
    RunDatabaseOrganiserDialog(DialogParent(parent));
}

bool CSharedProgramServices::ChooseRecord(const QString& table, int recordId, QWidget* parent, int* chosenId)
{
    return RunRecordChooserDialog(table, recordId, nullptr, 0, 0, DialogParent(parent), chosenId, nullptr);
}

void CSharedProgramServices::RunClauseCollection(QWidget* parent) { RunClauseCollectionDialog(DialogParent(parent)); }

void CSharedProgramServices::RunFragmentLists(QWidget* parent) { RunFragmentListsDialog(DialogParent(parent)); }

CChildFrame* CMainFrameDocuments::ActiveChild() const
{
    CMainFrameBase* frame = Frame();
    return frame ? frame->ActiveChildFrame() : nullptr;
}

bool CMainFrameDocuments::HasOpenDocuments()
{
    CMainFrameBase* frame = Frame();
    return frame && !frame->ChildFrames().isEmpty();
}

bool CMainFrameDocuments::ActivateOpenDocument(const QString& name)
{
    CMainFrameBase* frame = Frame();
    return frame && frame->ActivateOrCloseOpenDocument(name, 0);
}

bool CMainFrameDocuments::CloseActiveDocument()
{
    // False means either that no document is active or that its window did not close.
    CChildFrame* child = ActiveChild();
    return child && child->DestroyWindow();
}

void CMainFrameDocuments::RenameActiveDocument(const QString& newPath, const QString& title, bool moveAutosaveCopy)
{
    CChildFrame* child = ActiveChild();
    CTervikDoc* document = child ? child->GetDocument() : nullptr;
    // A document is found only through a child, so past this check both pointers are set.
    if (!document)
        return;
    // The autosave copy is renamed while the document still carries its old path and title.
    if (moveAutosaveCopy)
        document->RenameAutoSaveCopy(title);
    document->SetPathName(newPath, true);
    document->SetTitle(title);
    child->setWindowTitle(title);
}

// Stops at the first window that does not close; those closed before it stay closed. With no main
// window nothing can refuse, so the answer is true.
bool CMainFrameDocuments::CloseDocumentsOf(const QString& path)
{
    CMainFrameBase* frame = Frame();
    if (!frame)
        return true;
    // A binder's records are in the table of its name.
    const QString name = QFileInfo(path).completeBaseName();
    for (CChildFrame* child : frame->ChildFrames()) {
        const CTervikDoc* document = child->GetDocument();
        if (!document)
            continue;
        const bool page = DocumentPathMatches(document->GetPathName(), path);
        // For "/data/Sales.2024.adf" the name is "Sales.2024", as only the last suffix is dropped.
        // An empty name is ruled out, or it would match archived texts whose table name is empty.
        const bool filedText = !name.isEmpty() && document->documentKind == DocKindArchivedText
                            && document->m_strArchivedTable == name;
        if ((page || filedText) && !child->DestroyWindow())
            return false;
    }
    return true;
}

void CMainFrameDocuments::ActivateMainWindow()
{
    CMainFrameBase* frame = Frame();
    if (!frame)
        return;
    // Raising alone does not restore a minimized window, so it is shown first.
    if (frame->isMinimized())
        frame->showNormal();
    frame->raise();
    frame->activateWindow();
}

void InstallSharedServices(MainFrameLookup mainFrame, CSharedProgramServices* own)
{
    InstalledSharedServices& installed = Installed();
    installed.services = own ? own : &installed.shared;
    // The lookup is copied here and moved only in the next statement, as a moved-from function
    // must not be relied on.
    installed.services->SetMainFrameLookup(mainFrame);
    installed.openDocuments.SetMainFrameLookup(std::move(mainFrame));
    InstallUnlessInstalled<IProgramServices>(&SetProgramServices, installed.services);
    InstallUnlessInstalled<ILibraryOpenDocuments>(&SetLibraryOpenDocuments, &installed.openDocuments);
}

void RemoveSharedServices()
{
    InstalledSharedServices& installed = Installed();
    // The stored pointer tells which services to withdraw, so it is cleared only afterwards.
    RemoveIfOwn<IProgramServices>(&SetProgramServices, installed.services);
    RemoveIfOwn<ILibraryOpenDocuments>(&SetLibraryOpenDocuments, &installed.openDocuments);
    installed.services = nullptr;
}
