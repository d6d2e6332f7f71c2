#pragma once
// CTervikView: the one view of both programs. It shows a document as one
// composed HTML page in the page engine and lets the user work on it in three
// modes: composing the document (a read-only page), changing the template (a
// read-only page whose clickable items open the structure editor through
// window.external) and editing the text by hand (the page made editable).
//
// How a page gets in: the composer (CTervikDoc::ComposePageHtml /
// ComposePrintHtml) gives the page text, the view publishes it in memory under
// a new address of the program's own scheme and loads it (StreamHtml). A
// page with a register or binder table (htmlview/ui/deferredtables.h) is
// published as a stream: the page up to the table at once, the table as a
// worker builds it, so that the window answers while the table is built and
// the engine paints the first screen before the whole page is in. The
// program's script (htmlview/pagescripts.h) goes into that page only, before
// any of the page's own scripts run: it installs window.external and pushes
// the page's body and changed flag back to the view. So the view always holds
// a mirror of the shown body (GetBodyHtml) and knows whether the user changed
// the page (IsPageDirty) without asking the page: closing and saving never
// wait on the engine. Everything that looks into HTML read back from the
// engine ignores letter case (the engine writes tags in lower case).
//
// Safety: the view's page refuses every navigation it did not start itself,
// refuses every drag inside the page, loads nothing from outside the program
// (no network, no files but pictures in the data folders), and takes
// window.external calls only from its own pages, with checked arguments.
//
// The dialogs that the view opens (structure editor, page set-up, header and
// footer, regional settings, the questions, the register and binder cards)
// belong to other parts of the program and are reached through IViewServices
// (htmlview/ui/viewservices.h).
//
// Commands: OnCommand (id) runs one of the view's commands by the command ids
// of the menus and the ribbon; UpdateCommand (id, action) sets a command's
// action as the update handlers do.
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "htmlview/export.h"
#include "htmlview/external.h"
#include "htmlview/ui/dragdesigner.h"
#include "document/documentview.h"

class QAction;
class CTervikDoc;
class QComboBox;
class QWebChannel;
class CTervikExternal;
class CFindBar;
class CTervikPage;
class CPageStream;
class CTableHandover;
struct DeferredPage;
struct DeferredTablesResult;

class CTervikView : public QWebEngineView, public IDocumentView, public IExternalTarget {
    Q_OBJECT
public:
    // The status of a page editing command.
    struct CommandStatus {
        bool supported = false;
        bool enabled = false;
        bool latched = false;
        QString value; // the command's text value (font face), empty when none
    };

    // The DOM helper of the formatting commands: reads and sets the font size
    // of the selection in points and replaces the selected text. It works on
    // the page the view shows when it runs; answers arrive through the
    // callbacks (which are not called when the page went away meanwhile).
    // The helper must live as long as its view: use the view's m_domDocument.
    class cHtmlDocument {
    public:
        cHtmlDocument() = default;
        // Takes the view's current page; forgets the cached default size.
        void Attach(CTervikView* view);
        bool IsValid() const;
        // The font size of the selection: the nearest FONT element's size, or
        // the page default (the BODY rule of its style sheet, 16 when that
        // gives less than 4).
        void GetSelectionFontSize(std::function<void(int points)> done);
        void GetDefaultFontSize(std::function<void(int points)> done);
        // Font size 7 on the selection, then every FONT with a size attribute
        // in the nearest non-inline element around it gets the points.
        void SetSelectionFontSize(int points, std::function<void(bool ok)> done = {});
        // Plain text in place of the selected text (at the caret when nothing
        // is selected); nothing when a picture or control is selected.
        void ReplaceSelectionText(const QString& text, std::function<void(bool ok)> done = {});
        // An editing command; 5005 sets a font size in points (an integer
        // value). showUI has no effect (the engine has no command dialogs).
        void ExecCommand(int idm, const QVariant& value, bool showUI, std::function<void(bool ok)> done = {});

    private:
        QPointer<CTervikView> m_view;
        int m_defaultFontSize = -1;
    };

    explicit CTervikView(CTervikDoc* document, QWidget* parent = nullptr);
    ~CTervikView() override;

    CTervikDoc* GetDocument() const { return m_pDocument; }
    // How long the rest of a streamed page waits at most for the engine to
    // paint the page's first rows (2 s): nothing is held back for long when
    // the engine is slow to paint. A test of the order itself waits longer.
    void SetFirstScreenWait(int milliseconds) { m_firstScreenWaitMs = milliseconds; }
    CTervikPage* Page() const { return m_page; }

    // ---- page loading and view modes -----------------------------------------

    // First display: takes the mode, computes the next binder number and loads
    // the page of the mode (through a blank page, as every first load).
    void OnInitialUpdate();
    // Activation: becomes the active view; a page composed under another look
    // is composed again (program B); program A tells the main window the
    // status code of its document (ActivationStatusCode, htmlview/viewmodes.h).
    void OnActivateView(bool activate);
    // Program B's look was switched: the page takes the new colours now,
    // shown or not. A page composed under another look is composed again; the
    // text being edited by hand («Правка») stays as it is, and only the desk
    // around its sheet takes the new colour.
    void FollowLook();
    // Loads the page of a mode: the composed page (modes 0 and 1, read-only)
    // or the print page / edited text, editable (mode 2).
    void LoadPage(int mode);
    // Loads an HTML text as the page (editable in the text-edit mode).
    bool StreamHtml(const QString& html);
    // Goes to a blank page; the page of the view's mode follows.
    void NavigateBlank();
    // The mirror of the shown BODY's inner HTML; empty without a page.
    QString GetBodyHtml() const override;
    // A standalone page of the text now shown.
    QString GetPageHtml() const override;
    // The user changed the shown page since it was loaded or replaced.
    bool IsPageDirty() const override;
    // The page as shown is what the document now holds (a filed text just
    // stored into its record): it counts as unchanged until it is changed
    // again, and stays as it is, editable, with its caret.
    void TakeShownPageAsStored();
    bool HoldsHandEdit() const override;
    // A hand edit of a document with no record behind it offered for filing
    // (the program's view services ask); false when the action must stop.
    bool OfferUnfiledText() override;
    // Composes the page again and puts it into the BODY of the shown page.
    void RefreshBody(int printForm);
    // Leaving the text-edit mode: keeps the edited text in the document (a
    // filed text is offered to its record, a hand edit with no record behind
    // it is offered for filing). False when the user stopped the leaving: the
    // mode and the page's text stay as they are. A hand edit with no record
    // behind it stays in the document once the question is answered.
    bool KeepEditedText();
    // The document holds a hand edit with no record behind it, kept when
    // «Правка» was left: «Правка» shows it instead of the composed text.
    bool KeepsUnfiledText() const;
    // That kept text has not been filed since it was last changed: closing
    // the document asks whether to file it.
    bool HoldsUnfiledText() const override;
    // The document kind in the main window's status text.
    void ShowDocumentKind();
    // The mode switch of the main window's mode tabs: the document's, the
    // view's and the main window's modes, the developer and highlight
    // switches, the edited text kept when leaving the text-edit mode, and the
    // page of the new mode. A switch to the mode the document has does nothing.
    // False when leaving the text-edit mode was stopped (nothing changed).
    bool SwitchViewMode(int mode);
    int GetViewMode() const { return m_nViewMode; }
    // A page of the program is loaded (and not about:blank).
    bool HasPage() const;
    // The page's tables are still being built or handed to the engine.
    bool IsPageStreaming() const;

    // ---- commands ---------------------------------------------------------------

    // Runs a view command by its id; false when the view has no such command.
    bool OnCommand(int id);
    // Sets the command's action (enabled, visible, checked) as its update
    // handler does; answers of the page arrive later and set the action then.
    void UpdateCommand(int id, QAction* action);

    // The command map of the editing commands (program A's rows, program B's):
    // the editing command of a menu command, -1 when it has none.
    int GetDHtmlCommandMapping(int id) const;
    bool ExecHandler(int id);

    // Clipboard and selection: run when the engine has them enabled.
    bool ExecuteIfEnabled(int idm);
    bool IsEditCommandEnabled(int idm) const;
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();

    // Program B's 799 and program A's 130 (both Ctrl+F): the find bar over
    // the page (htmlview/ui/findbar.h), made on first use; null until then.
    void OnFind();
    CFindBar* FindBar() const;

    // Zoom of the view (only with a browser that can zoom, as the start-up
    // reading of the browser version tells).
    static void SetZoom(int percentage, CTervikView* view);
    void OnZoomIn();
    void OnZoom100();
    void OnZoomOut();

    // "Синхронизировать": the hand-edited text is dropped, the generated one shown.
    bool OnRegenerate();
    void OnEditArchivedText();
    void OnRegionalSettings();
    void OnNextPrevious();
    void OnBinderFieldsByBody();

    // Save as and export.
    void OnSaveAs();
    // Save as after the dialog; true when a file was written.
    bool SaveAs(const QString& path);
    // Writes the page into a temporary file of the type and opens it; the
    // text written, empty when nothing was written.
    QString ExportDocument(int type);
    QString LastExportPath() const { return m_lastExportPath; }
    const CExportFiles& ExportedFiles() const { return m_exports; }

    // Formatting commands of the text-edit mode.
    void ExecuteEditCommand(int idm, const QVariant& value = QVariant(), std::function<void(bool)> done = {});
    void QueryCommandStatus(int idm, std::function<void(const CommandStatus&)> done);
    void UpdateFontFace(QComboBox* box);
    void UpdateFontSize(QComboBox* box);
    // Program B's font boxes: the page keeps its selection when the focus
    // goes into a box (KeepFontTarget); a face (IdmFontName, a name) or a
    // size (IdmFontSizePoints, 6 to 32 points) chosen there is given to that
    // selection (ApplyFontToTarget), also when the box was left by a click
    // that has moved the caret since; the caret then stays where the click
    // put it. Without a kept selection the page's own selection takes it.
    void KeepFontTarget();
    void ApplyFontToTarget(int idm, const QVariant& value, std::function<void(bool)> done = {});
    void OnInsertImage();
    void OnReadFontSize();
    void OnFontDialog();

    // ---- program A's registering, style, question and mode commands -----------
    // They are program A's, defined with its windows (programa/ui/viewcommands_a.cpp;
    // the mode commands follow htmlview/viewmodes.h). Program A installs them
    // once at start-up; until then a view answers only the commands that both
    // programs share.
    static void InstallProgramACommands();

    // 143: registers the document (a template with its main document, an
    // archived register document's text, or a document made outside).
    void OnRegisterDocument();
    // 145 (and 32886): the style list; the page is composed again after OK.
    void OnStyles();
    // 137 (F2): Stand (0).
    void OnSetupData();
    // 138 (F3) and 140 (F4): the questions from the second and the third page
    // of a template; the register owner and the contract list of a register
    // or control page.
    void OnParties();
    void OnTerms();
    // 32799, 32798, 32797: the view modes; 32825 (and 32859): the edited
    // text dropped (in the text-edit mode also back to composing).
    void OnModeComposeDocument();
    void OnModeChangeTemplate();
    void OnModeEditText();
    void OnClearEditBuffer();
    // 136, 146 (Alt+1, Alt+2) and the context menu of a template: the
    // questions again from the page where the last such run ended.
    void OnQuestionsAgain();
    // 32785: the dialog editor of a template; the page is composed again after OK.
    void OnDialogEditor();
    // 32786: the current variables; the page is composed again after OK, and
    // after Cancel when an editor opened from the list changed the document.
    void OnVariablesList();
    // Program A's "Структура текста" (203): the structure editor in its structure view.
    void OnTextStructure();
    // 148: developer mode on or off, highlight with it.
    void OnDevelopMode();

    // ---- program B's spelling, dictionary and insert commands --------------------
    // (viewcommands_spell.cpp; program B's command routing calls OnSpellCommand
    // and UpdateSpellCommand.)

    // 112, 113 to 115 and 32945 to 32976; false for any other id.
    bool OnSpellCommand(int id);
    // The update handler of 32945 to 32976; false for any other id.
    bool UpdateSpellCommand(int id, QAction* action);
    // 112: the spell check on the shown body; a changed text becomes the body.
    void OnSpellingCheck();
    // 113, 114, 115: a value of the reference database, an element of a
    // fragment list, a clause of the clause collection as plain text at the
    // selection (after the check that their folder exists).
    void OnInsertFromDatabase();
    void OnInsertFromFragmentList();
    void OnInsertFromClauses();
    // Program A's inserts: 32855 (the database), 32856 (a fragment list) and
    // 32857 (the clause collection) choose in the same dialogs without the
    // folder check and paste the text at the selection.
    void OnInsertTextA(int command);
    // Whether the page can take an insert (the text is being edited by hand);
    // when it cannot, the user is told why.
    bool PageTakesInsert();
    // 32945 to 32976: the first or the second spelling dictionary.
    void OnDictionary(int id);
    void OnUpdateDictionary(int id, QAction* action);
    // The dictionary commands' table: the code a command chooses and whether
    // it chooses the second dictionary; false outside 32945 to 32976. The
    // "Do Not Use" ids (32960, 32968, 32975) choose an empty second code.
    static bool DictionaryCommandCode(int id, QString* code, bool* second);
    // The two codes after a dictionary command (the first never empty; the
    // second emptied when it equals the first).
    static void ApplyDictionaryCommand(int id, QString& first, QString& second);
    // Whether a dictionary command's item is checked for the two codes.
    static bool IsDictionaryCommandChecked(int id, const QString& first, const QString& second);
    // ---- program B's document commands -----------------------------------------
    // They are program B's, defined with its windows (programb/ui/viewcommands_b.cpp).
    // Program B installs them once at start-up; until then a view of program B
    // answers only the commands that both programs share.
    static void InstallProgramBCommands();

    // The state an update handler gives one of program B's document commands
    // (804, 807, 808, 803, 809, 814, 820, 810, 811) by the document's kind and
    // stored view mode and the main window's switches; false for other ids.
    struct CommandStateB {
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
        QString text; // empty: the caption stays
    };
    static bool CommandStateOfB(int id, int kind, int storedMode, int developMode, int runDialog,
                                int autosaveTemplate, CommandStateB* state);
    // 804 (and F3): the date and number of a template, the period of a binder page.
    void OnDateAndNumber();
    // 825: the period of a binder page.
    void OnPeriod();
    // 809: the dialog editor of a template, the binder fields of a binder page.
    void OnDialogEditorB();
    // 814: the current variables.
    void OnVariablesB();
    // 803: the template structure editor.
    void OnTemplateStructure();
    // 820, 810, 811: developer mode, questions on opening, autosave of templates.
    void OnDeveloperModeB();
    void OnRunDialogOnOpen();
    void OnAutosaveTemplates();

    // ---- window.external ------------------------------------------------------

    void Bing(int x, int y, int z) override;
    void CardKontr(int id, int second) override;
    void Direc(int id) override;
    void Stand(int n) override;
    void Stolbzy() override;
    void RunMasterOnLoad() override;
    QString TextRefresh() override;
    bool NewPageSetup() override;
    void NewPrintMy() override;
    void SetHeaderAndFooter() override;
    QString ReopenHTML() override;
    void PutZoomNumber(int n) override;
    QString GetMyHeader(int page, int total) override;
    QString GetMyFooter(int page, int total) override;
    QString GetPageParam(int n) override;
    // Before a print or preview: the view's document becomes the active one
    // and its page and header/footer settings are read back from the page
    // text it keeps (an archived text's from its stored text).
    void SyncPageSettings();

    // ---- state ----------------------------------------------------------------

    int m_nViewMode = 0;     // mode of the page now shown
    int m_nExportCount = 0;  // suffix counter of exported temporary files
    int m_bPageLoaded = 1;   // the page after the last blank page was loaded
    int m_bTextKept = 0;     // the document holds edited text that this view kept
    int m_bKeptTextFiled = 0; // program B: that text (with no record behind it) went into a binder
    int m_nQuestionPage = 0; // program A: where the last Alt+1/Alt+2 or context-menu run ended
    cHtmlDocument m_domDocument;
    CMSHTMLDisableDragHTMLEditDesigner m_designer;

Q_SIGNALS:
    // A page of the program finished loading (document complete).
    void documentComplete();
    // The page of the document's mode ended its loading, loaded or not, before
    // anything runs on it (program A's first questions, program B's on-load
    // script): what waited for the page to show stops waiting.
    void pageLoadEnded();
    // The page pushed its body (and changed flag).
    void bodyMirrorChanged();
    // A window.external call arrived (after it ran).
    void externalCalled(const QString& name);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class CTervikExternal;
    void OnLoadFinished(bool ok);
    void OnDocumentComplete();
    // Publishes and loads a page whose tables a worker builds.
    void StreamDeferredPage(DeferredPage page);
    // What the worker of the streamed page `serial` hands over.
    void OnTablePart(int serial, QByteArray bytes);
    void OnTableDone(int serial, int index);
    void OnTablesDone(int serial, const DeferredTablesResult& result);
    // The worker of the page shown is no longer heard, its stream ends.
    void DropStreamedPage();
    void AppendToStream(QByteArray bytes);
    void AskFirstScreenShown(int serial);
    void ReleaseHeldParts(int serial);
    // Withdraws the page shown and takes the address of the next one.
    void NextPagePath();
    // Loads the page just published at that address; composed is its text
    // as composed, for the body's mirror.
    void LoadPublishedPage(const QString& composed);
    void OnBodyPushed(int generation, const QString& html, bool dirty);
    QString CallExternal(const QString& name, const QJsonArray& args, QVariant* result);
    // A window.external call of the page shown now: it runs from the event
    // loop once the engine's message has been handled, and its result goes
    // back to the calling page as the answer to the call's number.
    void PostExternalCall(int call, const QString& name, const QJsonArray& args);
    void RunPostedExternalCall(int call, const QString& name, const QJsonArray& args, const QString& pagePath);
    void AnswerExternalCall(const QString& pagePath, int call, const QVariant& result);
    void RunScript(const QString& script, std::function<void(const QVariant&)> done = {});
    void RunFirstQuestionsOnce();
    void EnsureExternalObject();
    void ShowEditContextMenu(const QPoint& globalPos);
    bool IsProgramB() const;
    // Program A's own commands and their update handlers; false when the id
    // is not one of them.
    bool OnCommandA(int id);
    bool UpdateCommandA(int id, QAction* action);
    // Program B's document commands and their update handlers; false when the
    // id is not one of them.
    bool OnCommandB(int id);
    bool UpdateCommandB(int id, QAction* action);
    // window.external's Stand in program A.
    void StandA(int n);
    // Program A's commands as the view reaches them (null until installed).
    struct ProgramCommands {
        bool (CTervikView::*onCommand)(int);
        bool (CTervikView::*updateCommand)(int, QAction*);
        void (CTervikView::*stand)(int);
        void (CTervikView::*questionsAgain)();
    };
    static const ProgramCommands*& s_programA; // a reference into the application context
    // Program B's commands (onCommand, updateCommand; null until installed).
    struct InstalledProgramB {
        const ProgramCommands* commands = nullptr;
    };
    static const ProgramCommands*& s_programB; // a reference into the application context
    // Applies a mode command as htmlview/viewmodes.h decides it.
    void RunModeCommand(int command);
    // Writes the spell-checked text as the body; retry: one more try when it fails.
    void WriteSpellCheckedBody(const QString& html, bool retry);
    // The inserts' common steps: the folder check, the choice, the insertion.
    void InsertChosenText(int command);
    // After a dialog ended with OK: unless the text is being edited, the page
    // is composed again, the document marked changed and its copy written.
    void RefreshAfterDialog();
    // The question wizard from a page; trackPage: the page where it ends is
    // remembered for the next Alt+1/Alt+2. Returns how it ended (1 OK, 2 Cancel).
    int RunQuestions(int startPage, bool trackPage);

    CTervikDoc* m_pDocument;
    CTervikPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    // The channel's object; a page script can delete it (deleteLater is a
    // slot of every object), so it is made again for the next page then.
    QPointer<CTervikExternal> m_external;
    CImpIDispatch m_dispatch;
    int m_viewId = 0;
    int m_generation = 0;     // of the page or body shown now
    QString m_pagePath;       // published path of the page shown now
    // The window.external call that runs now (its dialog may be open), and the
    // calls of other names that came meanwhile, run when it returns.
    QString m_runningExternal;
    struct DeferredExternalCall {
        int call;
        QString name;
        QJsonArray args;
        QString pagePath;
    };
    QList<DeferredExternalCall> m_deferredExternal;
    std::shared_ptr<CPageStream> m_stream;       // the page being handed over, while it is
    std::shared_ptr<CTableHandover> m_handover;  // to the worker that builds its tables
    QStringList m_streamTexts;                   // the page's texts after each table
    int m_streamSerial = 0;                      // of the last streamed page
    // The rest of a streamed page waits while the engine paints the screen
    // of the page's first rows (a short while at most).
    enum class FirstScreen { Before, Waiting, Shown };
    int m_firstScreenWaitMs = 2000;  // at most
    FirstScreen m_firstScreen = FirstScreen::Before;
    QList<QByteArray> m_heldParts;
    bool m_editable = false;  // pages load editable (text-edit mode)
    bool m_onBlank = false;   // the last load was the blank page
    QString m_bodyMirror;
    // The body as the program gave it (as the page last pushed it unchanged):
    // a changed page whose body equals it again holds no hand edit.
    QString m_bodyAsGiven;
    bool m_bPageDirty = false;
    QString m_lastExportPath;
    CExportFiles m_exports;
    QPointer<CFindBar> m_findBar;
    // Held by the view alone; the answers of the page's scripts hold it weakly
    // and are dropped once the view let it go (first thing when it is destroyed).
    std::shared_ptr<int> m_scriptGate = std::make_shared<int>(0);
};

// The view most recently activated or asked for window.external.
extern CTervikView*& g_pActiveView; // a reference into the application context
