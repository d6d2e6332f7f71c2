/*
 * Keeps one replaceable pointer to the open documents in the application context and falls back to
 * a default object that reports none open.
 */
#include "library/libraryhost.h"

#include <QFileInfo>

#include "platform/appcontext.h"

namespace {

struct InstalledLibraryDocuments {
    ILibraryOpenDocuments* documents = nullptr;
};
ILibraryOpenDocuments*& g_libraryDocuments = AppContext().Part<InstalledLibraryDocuments>().documents;

} // namespace

bool ILibraryOpenDocuments::HasOpenDocuments() { return false; }
bool ILibraryOpenDocuments::ActivateOpenDocument(const QString&) { return false; }
bool ILibraryOpenDocuments::CloseActiveDocument() { return false; }
void ILibraryOpenDocuments::RenameActiveDocument(const QString&, const QString&, bool) {}
void ILibraryOpenDocuments::ActivateMainWindow() {}

bool ILibraryOpenDocuments::CloseDocumentsOf(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    // Activation must come first, since the close acts on the active document. For "a/Act.v2.adf"
    // the name is "Act.v2"; if no such document is open, the close is skipped and the result is
    // true.
    return !(HasOpenDocuments() && ActivateOpenDocument(name) && !CloseActiveDocument());
}

ILibraryOpenDocuments& LibraryOpenDocuments()
{
    static ILibraryOpenDocuments defaults;
    return g_libraryDocuments ? *g_libraryDocuments : defaults;
}

ILibraryOpenDocuments* SetLibraryOpenDocuments(ILibraryOpenDocuments* documents)
{
    ILibraryOpenDocuments* previous = g_libraryDocuments;
    // The pointer is not owned, so the installed object must outlive its use here.
    g_libraryDocuments = documents;
    return previous;
}
