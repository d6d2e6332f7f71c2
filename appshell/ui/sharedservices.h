#pragma once
// The program services that both programs share: the data-source warning,
// the library window (templates and binders), the list of libraries, the
// database organiser and its record chooser, the clause collection and the
// fragment lists; and the open documents of the main window as the library's
// operations find them. Program A adds its register parts by deriving from
// CSharedProgramServices; program B installs the shared services as they are.
#include <functional>
#include <utility>

#include "appshell/ui/programservices.h"
#include "library/libraryhost.h"

class CChildFrame;
class CMainFrameBase;
class QWidget;

// The main window of the running program (null before it is made and after it
// is gone).
using MainFrameLookup = std::function<CMainFrameBase*()>;

class CSharedProgramServices : public IProgramServices {
public:
    void SetMainFrameLookup(MainFrameLookup mainFrame) { m_mainFrame = std::move(mainFrame); }

    bool RunAbsentData(const QString& heading, const QString& advice, QWidget* parent,
                       bool* restoreDefaults) override;
    bool RunLibraryWindow(int mode, int help, QWidget* parent, LibraryChoice* choice) override;
    void RunLibraryList(const QString& currentLibrary, QWidget* parent) override;
    void RunDatabaseOrganiser(QWidget* parent) override;
    bool ChooseRecord(const QString& table, int recordId, QWidget* parent, int* chosenId) override;
    void RunClauseCollection(QWidget* parent) override;
    void RunFragmentLists(QWidget* parent) override;

protected:
    // The parent of a dialog: the one given, else the main window.
    QWidget* DialogParent(QWidget* parent) const;

private:
    MainFrameLookup m_mainFrame;
};

// The open documents of the main window: its document windows, found by the
// document's file name (a replaced or deleted file's by its full path).
class CMainFrameDocuments : public ILibraryOpenDocuments {
public:
    void SetMainFrameLookup(MainFrameLookup mainFrame) { m_mainFrame = std::move(mainFrame); }

    bool HasOpenDocuments() override;
    bool ActivateOpenDocument(const QString& name) override;
    bool CloseActiveDocument() override;
    void RenameActiveDocument(const QString& newPath, const QString& title, bool moveAutosaveCopy) override;
    void ActivateMainWindow() override;
    bool CloseDocumentsOf(const QString& path) override;

private:
    CMainFrameBase* Frame() const { return m_mainFrame ? m_mainFrame() : nullptr; }
    CChildFrame* ActiveChild() const;

    MainFrameLookup m_mainFrame;
};

// Installs the program services (`own`, or the shared ones when null) and
// the main window's open documents, both over the main window that
// `mainFrame` finds. Services that a test installed before start-up stay.
void InstallSharedServices(MainFrameLookup mainFrame, CSharedProgramServices* own = nullptr);
// Removes what InstallSharedServices installed, leaving others in place.
void RemoveSharedServices();
