#pragma once
// The main-window commands that both programs carry, whatever ids their menus
// and ribbon give them: the template library (and the step-by-step guide
// library of help), the switch of the document opened at start, the fragment
// lists, the clause collection, the database organiser and the data sources.
// Each main window hands them what they need of it through the host; the
// main windows of both programs are hosts through CMainFrameSharedHost.
#include <QString>

#include "appshell/mainframestate.h"

class CMainFrameBase;
class QColor;
class QIcon;
class QWidget;

class ISharedCommandHost {
public:
    virtual ~ISharedCommandHost() = default;
    // The main window (the owner of the commands' dialogs).
    virtual QWidget* HostWindow() = 0;
    // The folder of the kind is reachable; otherwise the warning was shown
    // and handled.
    virtual bool CheckDataFolder(DataFolderKind kind) = 0;
    // A document window is open and active.
    virtual bool HasActiveDocumentWindow() = 0;
    // The open document named so: action 1 closes its window, any other
    // activates it; false when none matched.
    virtual bool ActivateOrCloseOpenDocument(const QString& name, int action) = 0;
    // Opens the file in a new document window.
    virtual void OpenDocumentFile(const QString& path) = 0;
    // Closes every document window.
    virtual void CloseAllDocuments() = 0;
    // The main window's "LoadLastDocument" member.
    virtual int& LoadLastDocument() = 0;
};

// A main window of either program as the host of the shared commands.
class CMainFrameSharedHost : public ISharedCommandHost {
public:
    explicit CMainFrameSharedHost(CMainFrameBase& frame) : m_frame(frame) {}
    QWidget* HostWindow() override;
    bool CheckDataFolder(DataFolderKind kind) override;
    bool HasActiveDocumentWindow() override;
    bool ActivateOrCloseOpenDocument(const QString& name, int action) override;
    void OpenDocumentFile(const QString& path) override;
    void CloseAllDocuments() override;
    int& LoadLastDocument() override;

private:
    CMainFrameBase& m_frame;
};

// A program's icon: a rounded sheet of the colour with the letter on it, at
// 16, 32, 48 and 64 pixels.
QIcon MakeProgramIcon(const QColor& sheet, const QString& letter);

// The folder of the kind must be reachable; otherwise the warning is shown
// (over the parent) and handled. False when it is not reachable.
bool CheckSharedDataFolder(DataFolderKind kind, QWidget* parent);
// The warning that a data folder cannot be reached and what follows it: the
// default folders restored, or the data-source dialog, as the user chooses.
void HandleSharedAbsentData(const AbsentDataTexts& texts, QWidget* parent);

// The template library (help 0) or the guide library (help 1): the chosen
// template is activated when it is open, else opened. Without a guide
// library the window shows another library in its place, and help opens the
// chosen template from that library.
void RunSharedTemplateLibrary(ISharedCommandHost& host, int help);
// The switch of the document opened at start: the stored value 1 becomes 0,
// anything else 1; the main window's member follows.
void ToggleSharedLoadLastDocument(ISharedCommandHost& host);
// The fragment lists, the clause collection and the database organiser, each
// after its folder check.
void RunSharedFragmentLists(ISharedCommandHost& host);
void RunSharedClauseCollection(ISharedCommandHost& host);
void RunSharedDatabases(ISharedCommandHost& host);
// The data-source dialog; when the folders changed every document closes.
void RunSharedDataSources(ISharedCommandHost& host);
