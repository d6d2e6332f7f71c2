#pragma once
// CMainFrame: program A's main window. It holds the document windows
// (maximised, in a multiple-document area), the menu bar, the toolbar and the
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
#include <QMainWindow>

#include "appshell/mainframestate.h"

class CChildFrame;
class CTervikDoc;
class CTervikView;
class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Reads the settings; g_pMainFrame = this.
    CMainFrame();
    ~CMainFrame() override;

    // Builds the status bar, menus, toolbar, look and placement. False when the
    // window cannot be made (the start-up then fails).
    bool OnCreate();

    // The status message of a code: the register owner (-1), the register
    // unreachable (-2), the state of the active document (0 to 5).
    void SetStatusMessage(int code);
    // The open document whose file name (without folder and ".adf", any letter
    // case) is the name: action 1 closes its window, any other activates it.
    // False when no document matched.
    bool ActivateOrCloseOpenDocument(const QString& name, int action);
    // The active document window; when there is none the state pane is cleared.
    QMdiSubWindow* GetActiveChildFrame();
    // Recomposes every open page titled "Реестр" or "Контроль".
    int RefreshRegisterAndControlPages();
    // The sizes of the question dialogs by the "LargeDialog" setting (-1: read only).
    void ApplyLargeDialogSetting(int value);

    // ---- commands -------------------------------------------------------------

    // Routes a command: view, document, main window, application. True when
    // somebody handled it.
    bool RouteCommand(int id);
    // The main window's own commands; false when it has no such command.
    bool OnCmdMsg(int id);
    // Runs the update handlers of the actions (all when empty).
    void UpdateCommandUI(const QList<QAction*>& actions = {});
    // The action of a command id (null when none).
    QAction* Action(int id) const;

    // ---- document windows -------------------------------------------------------

    QMdiArea* MdiArea() const { return m_mdiArea; }
    void AddChildFrame(CChildFrame* frame);
    QList<CChildFrame*> ChildFrames() const;
    CChildFrame* ActiveChildFrame() const;
    CTervikView* ActiveView() const;
    CTervikDoc* ActiveDocument() const;
    // Closes every document window (each document's own closing runs); false
    // when one stayed open.
    bool CloseAllDocuments();

    // A data folder of the kind must be reachable; otherwise the warning is
    // shown and handled (default folders restored, or the data-source dialog).
    bool CheckDataFolder(DataFolderKind kind);
    // The warning and what follows it.
    void HandleAbsentData(const AbsentDataTexts& texts);

    // ---- members the other parts read -----------------------------------------

    int m_bHighlightBg = 1;
    int m_bShowToolbar = 1;
    int m_bShowToolbarText = 1;
    int m_bShowStatusbar = 1;
    int m_nLoadLastDocument = 1;
    int m_nLargeDialog = 1;
    float m_screenScale = 1.0f;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_ownerPane = nullptr;  // status pane 1 (59142)
    QLabel* m_statePane = nullptr;  // status pane 2 (59143)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void BuildMenuBar(bool documentMenu);
    void BuildToolbar();
    void ApplyLook();
    void ApplyPlacement();
    void OnDestroy();
    void OnSubWindowActivated(QMdiSubWindow* window);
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

    QMdiArea* m_mdiArea = nullptr;
    QHash<int, QAction*> m_actions;
    QTimer* m_idleTimer = nullptr;
    bool m_documentMenu = false;
    bool m_destroyed = false;
    QByteArray m_initialLayout;
};

extern CMainFrame*& g_pMainFrame; // a reference into the application context
