#pragma once
// CMainFrame: program A's main window. Beside what both programs' main windows
// share (CMainFrameBase: the document windows, maximised in a
// multiple-document area) it holds the menu bar, the toolbar and the
// status bar that names the register owner; it reads the process-wide display
// switches when it is made and writes them back when it is destroyed.
//
// The switches that the engine reads without a window (zoom, developer and
// highlight modes, the open mode, the run-questions switch) live in g_appState
// (document/appstate.h); the main window fills it from the settings.
//
// Commands: every menu item, toolbar button and shortcut is a QAction carrying
// its command id (QAction::data). A command goes to the active view first, then
// to the active document, then to the main window, then to the application;
// a command nobody handles says that the function is not available yet. Update
// handlers run before a menu opens, when a document has opened (and each time
// its page has been shown), is activated or closes, after a command, and, for
// the toolbar, when the program is idle (the timer "idleTimer").
#include <QHash>

#include "appshell/ui/mainframebase.h"

class CTervikDoc;
class QAction;
class QActionGroup;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainFrame : public CMainFrameBase {
    Q_OBJECT
public:
    // Reads the settings; g_pMainFrame = this.
    CMainFrame();
    ~CMainFrame() override;

    // The status message of a code: the register owner (-1), the register
    // unreachable (-2), the state of the active document (0 to 5).
    void SetStatusMessage(int code);
    // The active document window; when there is none the state pane is cleared.
    QMdiSubWindow* GetActiveChildFrame();
    // Recomposes every open page titled "Реестр" or "Контроль".
    int RefreshRegisterAndControlPages();

    // ---- commands -------------------------------------------------------------

    // Routes a command: view, document, main window, application. True when
    // somebody handled it.
    bool RouteCommand(int id);
    // The main window's own commands; false when it has no such command.
    bool OnCmdMsg(int id);
    // Runs the update handlers of the actions (all when empty).
    void UpdateCommandUI(const QList<QAction*>& actions = {}) override;
    // The action of a command id (null when none).
    QAction* Action(int id) const;

    // ---- document windows -------------------------------------------------------

    // Opens the file through the application (theApp.OpenDocumentFile).
    CTervikDoc* OpenDocumentFile(const QString& path) override;

    // ---- members the other parts read -----------------------------------------

    int m_bHighlightBg = 1;
    int m_bShowToolbar = 1;
    int m_bShowToolbarText = 1;
    int m_bShowStatusbar = 1;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_ownerPane = nullptr;  // status pane 1 (59142)
    QLabel* m_statePane = nullptr;  // status pane 2 (59143)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QIcon ProgramIcon() const override;
    // The status bar, menus, toolbar, look and placement.
    bool CreateWindowParts() override;
    void OnIdle() override;
    void CreateActions();
    void BuildMenuBar(bool documentMenu);
    void BuildToolbar();
    void ApplyLook();
    void ApplyPlacement();
    void SaveSettings(const WindowPlacement& placement) override;
    void OnSubWindowActivated(QMdiSubWindow* window) override;
    void UpdateAction(QAction* action);
    void FillRecentFiles(QMenu* menu);
    void FillWindowList(QMenu* menu);
    QAction* MakeAction(int id, const QString& text);

    // Handlers of the main window's commands.
    void OnRegisterOwner();
    void OnRegisterFilter();
    void OnDatabasePaths();
    void SetLoadLastDocument(int value);
    void SaveActiveDocument();

    QHash<int, QAction*> m_actions;
    bool m_documentMenu = false;
    QByteArray m_initialLayout;
};

extern CMainFrame*& g_pMainFrame; // a reference into the application context
