#pragma once
// CMainFrameBase: what the main windows of both programs share. It builds the
// window's common parts and holds the document windows in a multiple-document area (program A shows them as
// maximised windows, program B as tabs), finds the active one and an open
// document by name, closes them all, opens a file in a new document window,
// checks the data folders, applies the "LargeDialog" setting to the question
// dialogs and reads the window's placement for its settings.
//
// The document window that is active when a dialog opens (or that the program
// activates while it is open) is the active one again when it closes, with
// the focus on its page, whatever took the focus meanwhile (the page engine
// can hand it to another document's page): the next command acts on the
// document the user was working on.
//
// Each program's main window derives from it and adds its bars, commands and
// settings; the commands follow the document windows through its update
// handlers (UpdateCommandUI) and its reaction to a window's activation.
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "appshell/mainframestate.h"
#include "document/newdocumentrequest.h"

class CChildFrame;
class CTervikDoc;
class CTervikView;
class QAction;
class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

// A row of a main window's shortcut table: a command and its keys.
struct CommandShortcut {
    int id;
    QList<QKeySequence> keys;
};

// The clipboard's keys, the same in both programs: paste (57637: Ctrl+V,
// Shift+Insert), copy (Ctrl+C, Ctrl+Insert) and cut (Ctrl+X, Shift+Delete),
// under the program's own ids of copy and cut.
QList<CommandShortcut> ClipboardShortcuts(int copyId, int cutId);

class CMainFrameBase : public QMainWindow {
    Q_OBJECT
public:
    CMainFrameBase();

    // Builds the window: its title and the program's icon, the document area,
    // the program's own parts (CreateWindowParts) and the idle timer
    // ("idleTimer") of the commands. False when the window cannot be made (the
    // start-up then fails).
    bool OnCreate();

    // ---- document windows -------------------------------------------------------

    QMdiArea* MdiArea() const { return m_mdiArea; }
    // Adds a document window; the commands follow its document at once, each
    // time its page has been shown, and when its window has gone.
    virtual void AddChildFrame(CChildFrame* frame);
    QList<CChildFrame*> ChildFrames() const;
    // The active document window; without focus (another window or dialog is
    // active) the current one counts.
    virtual CChildFrame* ActiveChildFrame() const;
    CTervikView* ActiveView() const;
    CTervikDoc* ActiveDocument() const;
    // Closes every document window (each document's own closing runs); false
    // when one stayed open.
    bool CloseAllDocuments();
    // The open document whose file name (without folder and ".adf", any
    // letter case) is the name: action 1 closes its window, any other
    // activates it. False when no document matched.
    bool ActivateOrCloseOpenDocument(const QString& name, int action);
    // Opens the file in a new document window (an empty path: a new
    // document); a file already open has its window activated. A new document
    // without a title takes newTitle(). Null when nothing opened.
    CTervikDoc* OpenDocumentWindow(const QString& path, const std::function<QString()>& newTitle,
                                   const NewDocumentRequest& request = {});
    // A new document window when the workspace, database and register folders
    // exist; nothing otherwise.
    void OpenNewDocumentWindow(const std::function<QString()>& newTitle, const NewDocumentRequest& request = {});
    // Opens the file through the program's application (its document
    // template): what the commands of both programs open a template with.
    virtual CTervikDoc* OpenDocumentFile(const QString& path) = 0;

    // ---- commands ---------------------------------------------------------------

    // Runs the update handlers of the actions (all when empty).
    virtual void UpdateCommandUI(const QList<QAction*>& actions = {}) = 0;
    // The update handler of a command that only a document window's view or
    // document carries out: greyed without a document window, else the
    // active view's handler decides.
    void UpdateDocumentCommand(int id, QAction* action) const;

    // ---- data folders, dialogs ----------------------------------------------------

    // A data folder of the kind must be reachable; otherwise the warning is
    // shown and handled (default folders restored, or the data-source dialog).
    bool CheckDataFolder(DataFolderKind kind);
    // The warning and what follows it.
    void HandleAbsentData(const AbsentDataTexts& texts);
    // The sizes of the question dialogs by the "LargeDialog" setting (-1: read
    // only); on a scaled screen the stored value is not read.
    void ApplyLargeDialogSetting(int value);

    int m_nLoadLastDocument = 1;
    int m_nLargeDialog = 1;
    // The scale of the screen (1 at 96 dots per inch) that the question dialogs follow.
    float m_screenScale = 1.0f;

protected:
    // The program's icon.
    virtual QIcon ProgramIcon() const = 0;
    // The program's own parts of the window, made after the document area:
    // bars, look, placement. False when the window cannot be made.
    virtual bool CreateWindowParts() = 0;
    // The program is idle (the idle timer, every 400 ms): the commands' states
    // that follow the clipboard and the selection.
    virtual void OnIdle() = 0;
    // A document window became the active one (null: none is).
    virtual void OnSubWindowActivated(QMdiSubWindow* window) = 0;
    // A new document window for the document (the program's own kind).
    virtual CChildFrame* MakeChildFrame(std::unique_ptr<CTervikDoc> document);
    // The window's placement as its settings store it: the show command and
    // the normal rectangle.
    WindowPlacement CurrentPlacement() const;
    // Writes the window's settings with its placement once: when the window
    // closes, or else when it is destroyed.
    void OnDestroy();
    // The program's own settings of the main window, written with the placement.
    virtual void SaveSettings(const WindowPlacement& placement) = 0;
    // The main window's title: the application title, followed by " - " and
    // the active document's title when it has one.
    void UpdateMainTitle();
    // Each document window's title (its tab's, and the main title's): its
    // document's title; open documents of the same title from different
    // files show their paths from the nearest folder that tells them apart
    // (PathToItsDifference), as the recent-files list does.
    void TellNamesakesApart();
    // The title stays the one UpdateMainTitle set: a maximised document window
    // would add " - [its title]" to it, naming the document twice.
    void changeEvent(QEvent* event) override;
    // Watches the dialogs opening and closing (see above).
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMdiArea* m_mdiArea = nullptr;
    QTimer* m_idleTimer = nullptr;

private:
    // Makes the document window active again with the focus on its page.
    void ReturnToDocumentWindow(CChildFrame* frame);

    bool m_destroyed = false;
    // The title that UpdateMainTitle set.
    QString m_mainTitle;
    // The outermost dialog open now and the document window active when it opened.
    QPointer<QWidget> m_openDialog;
    QPointer<CChildFrame> m_windowBeforeDialog;
};
