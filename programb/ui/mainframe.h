#pragma once
// progb::CMainFrame: program B's main window. The ribbon (progb::CRibbonBar)
// over the document windows, which are tabs (the "workspace"), and a status
// bar whose pane 112 (600 pixels) shows the kind of the active document.
//
// The ribbon's three tabs are the view modes: changing the tab switches the
// active document's mode, and activating another document window brings its
// mode in line with the tab. The window reads its settings when it is made
// (zoom, look, run-dialog … into g_appState; the spelling codes into
// g_programBState) and writes them back when it is destroyed.
//
// Commands: every ribbon control, menu entry and shortcut is the QAction of
// its command id (QAction::data), made on demand by Action(id). A command goes
// to the active view first, then to the active document, then to the main
// window, then to the application; a command that nobody handles does
// nothing. Update handlers set the actions' enabled, checked, text and
// visible states before a menu opens, when a document has opened (and each
// time its page has been shown), is activated, changes mode or closes, after
// a command, and when the program is idle (the timer "idleTimer").
//
// Commands of the shell (the desktop's DDE) arrive from a second start of
// the program over a per-user local socket (CDdeServer).
#include <QHash>
#include <QMainWindow>
#include <memory>

#include "programb/framesettings.h"

class CChildFrame;
class CTervikDoc;
class CTervikView;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace progb {

class CRibbonBar;
class CDdeServer;
class CQuickStyleTableHost;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Reads the settings; g_pMainFrame = this.
    CMainFrame();
    ~CMainFrame() override;

    // Builds the status bar, the ribbon, the shortcuts, the look and the
    // placement. False when the window cannot be made.
    bool OnCreate();

    // ---- commands -----------------------------------------------------------------

    // The action of a command id, made on first use (never null for id > 0).
    QAction* Action(int id);
    // Routes a command: view, document, main window, application. True when
    // somebody handled it.
    bool RouteCommand(int id);
    // The main window's own commands; false when it has no such command.
    bool OnCmdMsg(int id);
    // Runs the update handlers of the actions (all when empty).
    void UpdateCommandUI(const QList<QAction*>& actions = {});

    // ---- document windows -----------------------------------------------------------

    QMdiArea* MdiArea() const { return m_mdiArea; }
    void AddChildFrame(::CChildFrame* frame);
    QList<::CChildFrame*> ChildFrames() const;
    ::CChildFrame* ActiveChildFrame() const;
    CTervikView* ActiveView() const;
    CTervikDoc* ActiveDocument() const;
    bool CloseAllDocuments();
    // The open document whose file name (without folder and ".adf", any
    // letter case) is the name: action 1 closes its window, any other
    // activates it. False when none matched.
    bool ActivateOrCloseOpenDocument(const QString& name, int action);
    // A data folder must be reachable; otherwise the warning is shown and handled.
    bool CheckDataFolder(DataFolderKind kind);
    void HandleAbsentData(const AbsentDataTexts& texts);

    // ---- what the view asks ---------------------------------------------------------

    // Pane 112's text.
    void SetStatusText(const QString& text);
    // Without an active document window the status text becomes " ".
    void ClearStatusTextWhenNoDocument();
    // Recomposes every open page whose document title is exactly the title.
    void RefreshViewsOfDocument(const QString& title);
    // The active document's mode follows the selected ribbon tab.
    void SyncViewModeWithRibbonTab();
    // The active document (and its view) into a mode.
    void SwitchViewMode(int mode);
    // The sizes of the question dialogs by "LargeDialog" (-1: read only).
    void ApplyLargeDialogSetting(int value);

    // ---- looks, ribbon, workspace --------------------------------------------------------

    // 5840 to 5843: the palette of the look, "ApplicationLook" written and the
    // active view's page composed again in its colours.
    void SetLook(int look);
    CRibbonBar* RibbonBar() const { return m_ribbon; }
    // The quick styles of the gallery 319 and "Изменить стиль" (1147) with
    // the style table of "stylesgallery.dat".
    CQuickStyleTableHost& QuickStyleHost() const { return *m_quickStyleHost; }
    QLabel* StatusPane() const { return m_statusPane; }
    bool IsWorkspaceShown() const { return m_switches.workspaceShown != 0; }

    // ---- the shell's commands ------------------------------------------------------------

    // One command text of the shell: false (no answer, nothing run) when it is
    // 520 characters or longer; otherwise it is answered (true) and run when
    // it is one of the association's forms naming an existing ".adf" file.
    bool OnDDEExecute(const QString& command);
    // Listens for the commands of later starts (false when the socket cannot be made).
    bool StartDdeServer();

    int m_nLoadLastDocument = 1;
    int m_nLargeDialog = 1;
    float m_screenFactor = 1.0f;
    CRibbonSwitches m_switches;
    QString m_strLayoutFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateStatusBar();
    void CreateShortcuts();
    void ApplyPlacement();
    void ApplyLookPalette(int look);
    void ApplyWorkspace();
    void OnDestroy();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateAction(QAction* action);
    void OnOpenBinders();

    QMdiArea* m_mdiArea = nullptr;
    CRibbonBar* m_ribbon = nullptr;
    QLabel* m_firstPane = nullptr;  // pane 111
    QLabel* m_statusPane = nullptr; // pane 112
    CDdeServer* m_ddeServer = nullptr;
    QHash<int, QAction*> m_actions;
    QTimer* m_idleTimer = nullptr;
    bool m_destroyed = false;
    std::unique_ptr<CQuickStyleTableHost> m_quickStyleHost;
};

// The one main window (null before it is made); a reference into the application context.
extern CMainFrame*& g_pMainFrame;

} // namespace progb
