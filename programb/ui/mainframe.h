#pragma once
// progb::CMainFrame: program B's main window. Beside what both programs' main
// windows share (CMainFrameBase) it holds the ribbon (progb::CRibbonBar) over
// the document windows, which are tabs (the "workspace"), and a status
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
#include <QPointer>
#include <memory>

#include "appshell/ui/mainframebase.h"
#include "programb/framesettings.h"

class CTervikDoc;
class QAction;
class QLabel;
class QMdiSubWindow;

namespace progb {

class CRibbonBar;
class CDdeServer;
class CQuickStyleTableHost;

class CMainFrame : public CMainFrameBase {
    Q_OBJECT
public:
    // Reads the settings; g_pMainFrame = this.
    CMainFrame();
    ~CMainFrame() override;

    // ---- commands -----------------------------------------------------------------

    // The action of a command id, made on first use (never null for id > 0).
    QAction* Action(int id);
    // Routes a command: view, document, main window, application. True when
    // somebody handled it.
    bool RouteCommand(int id);
    // The main window's own commands; false when it has no such command.
    bool OnCmdMsg(int id);
    // Runs the update handlers of the actions (all when empty).
    void UpdateCommandUI(const QList<QAction*>& actions = {}) override;

    // ---- document windows -----------------------------------------------------------

    // The document windows are tabs: adding one applies the workspace switch to it.
    void AddChildFrame(::CChildFrame* frame) override;
    // Without focus the tabbed area may name none: the one last activated counts.
    ::CChildFrame* ActiveChildFrame() const override;
    // Opens the file through the application (theApp.OpenDocumentFile).
    CTervikDoc* OpenDocumentFile(const QString& path) override;
    // Once the main window is shown: the document window opened before
    // becomes the active tab, its page active and its title in the main title.
    void ActivateStartDocument();

    // ---- what the view asks ---------------------------------------------------------

    // Pane 112's text.
    void SetStatusText(const QString& text);
    // Without an active document window the status text becomes " ".
    void ClearStatusTextWhenNoDocument();
    // Recomposes every open page whose document title is exactly the title.
    void RefreshViewsOfDocument(const QString& title);
    // The active document's mode follows the selected ribbon tab; when the
    // user stops the document leaving its mode, the tab and the status text
    // follow the document's mode instead.
    void SyncViewModeWithRibbonTab();
    // The active document (and its view) into a mode; false when the view
    // refused (the user stopped leaving the text-edit mode).
    bool SwitchViewMode(int mode);
    // The active page takes the keyboard focus back when the focus is
    // elsewhere in the main window (the ribbon, nowhere, another document's
    // window), the main window being the active one with no dialog or menu
    // open: after a ribbon command or tab change, and when a ribbon panel
    // that holds the focus is hidden.
    void GiveFocusBackToPage();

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

    // One command text of the shell: answered (true) and run when it is one
    // of the association's forms naming an existing ".adf" file, whatever its
    // length; otherwise false (no answer, nothing run).
    bool OnDDEExecute(const QString& command);
    // Listens for the commands of later starts (false when the socket cannot be made).
    bool StartDdeServer();

    CRibbonSwitches m_switches;
    QString m_strLayoutFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon ProgramIcon() const override;
    // The tabs, the status bar, the ribbon, the shortcuts, the look and the placement.
    bool CreateWindowParts() override;
    void OnIdle() override;
    void CreateStatusBar();
    void CreateShortcuts();
    void ApplyPlacement();
    void ApplyLookPalette(int look);
    void ApplyWorkspace();
    void SaveSettings(const WindowPlacement& placement) override;
    void OnSubWindowActivated(QMdiSubWindow* window) override;
    // Program B's own document window.
    ::CChildFrame* MakeChildFrame(std::unique_ptr<CTervikDoc> document) override;
    void UpdateAction(QAction* action);
    void OnOpenBinders();

    CRibbonBar* m_ribbon = nullptr;
    // The page whose selection a font box's choice is for: the active page
    // when the focus went into the box.
    QPointer<CTervikView> m_fontTarget;
    // A page was taken as the target (it may have been closed since).
    bool m_fontTargetTaken = false;
    bool m_bRestoringTab = false; // the document's tab is being put back after a refused change
    QLabel* m_firstPane = nullptr;  // pane 111
    QLabel* m_statusPane = nullptr; // pane 112
    CDdeServer* m_ddeServer = nullptr;
    QHash<int, QAction*> m_actions;
    std::unique_ptr<CQuickStyleTableHost> m_quickStyleHost;
};

// The one main window (null before it is made); a reference into the application context.
extern CMainFrame*& g_pMainFrame;

} // namespace progb
