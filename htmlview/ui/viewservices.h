#pragma once
// What the view asks of the parts of the program above it: the dialogs of the
// template editor and the question wizard, the register and binder commands,
// the main window's status text, the save dialog and the program that opens
// exported files. The program installs its own services once at start-up;
// the default services do nothing (a dialog counts as cancelled), except where
// said below. Tests install recorders.
#include <QString>

class CTervikView;
class QWidget;

class IViewServices {
public:
    virtual ~IViewServices() = default;

    // The template structure editor at an item (structure item code); true
    // when the template body was changed (IDOK). withParent: the view is its
    // parent window.
    virtual bool RunStructureEditor(CTervikView& view, int itemCode, bool withParent);
    // The header/footer dialog ("Колонтитулы"); its result is not used.
    virtual void RunHeaderFooter(CTervikView& view);
    // The regional formats dialog; true when the formats were stored.
    virtual bool RunRegionalSettings(CTervikView& view);
    // Program B: the first question dialog (command 807) and the last one
    // (command 808). Program A's view runs its questions itself.
    virtual void RunFirstQuestions(CTervikView& view);
    virtual void RunLastQuestions(CTervikView& view);
    // Program B: the switch that runs the questions when a template's page is
    // first shown ("RunDialog"; program A reads g_appState.runDialog).
    virtual bool QuestionsOnLoad();

    // Page set-up and printing from the page (window.external).
    virtual bool NewPageSetup(CTervikView& view);
    virtual void NewPrintMy(CTervikView& view);
    // The print preview of the view's document.
    virtual void PrintPreview(CTervikView& view);

    // Register and binder commands from the page (window.external).
    virtual void CardKontr(CTervikView& view, int id, int second);
    virtual void Direc(CTervikView& view, int id);
    virtual void Stand(CTervikView& view, int n);
    virtual void Stolbzy(CTervikView& view);
    // Program B: filing the view's document into its binder (commands 790
    // and 111) and opening the binder of the active document (788).
    virtual void SaveToBinder(CTervikView& view);
    // Program B: a text edited by hand in a document with no record behind
    // it is offered for filing before the action that would drop it (leaving
    // «Правка», closing the document); false when the action must stop (the
    // user cancelled, or filing did not happen). The default asks nothing and
    // lets the action go on.
    virtual bool OfferUnfiledText(CTervikView& view);
    virtual void OpenActiveBinder(CTervikView& view);
    // Program B: the date-and-number dialog of a template (804) and the period
    // dialog of a binder page (804, 825); true when they ended with OK.
    virtual bool RunDateAndNumber(CTervikView& view);
    virtual bool RunPeriod(CTervikView& view);

    // Program B's spelling check (command 112) on the HTML of the view's
    // body; not 0 when the text was changed, which html then holds.
    virtual int RunSpellCheck(CTervikView& view, QString& html);
    // Program B's two spelling codes as the main window holds them (the
    // default reads "spelllang1" and "spelllang2"; an empty first is "ru_RU"),
    // and their change by the view's dictionary commands, which have stored
    // them already (the default does nothing more).
    virtual void GetSpellingCodes(QString& first, QString& second);
    virtual void SetSpellingCodes(const QString& first, const QString& second);
    // Program B's inserts: the text chosen for command 113 (a value of the
    // reference database), 114 (an element of a fragment list) or 115 (a
    // clause of the clause collection); false when nothing was chosen.
    virtual bool ChooseInsertText(CTervikView& view, int command, QString* text);

    // Program A's own view commands (registering, styles, the question
    // commands of register pages) and the dialog editor reach these; each
    // answers true when its dialog ended with OK and changed something.
    // The dialog editor (command 32785); true when the dialogs were changed.
    virtual bool RunDialogEditor(CTervikView& view);
    // The current variables (command 32786) on the view's document; true when
    // it ended with OK. changed: an editor opened from it changed the document.
    virtual bool RunVariablesList(CTervikView& view, bool& changed);
    // The style list of the document; true on OK.
    virtual bool RunStyleList(CTervikView& view);
    // Registering a document prepared outside the program: the outside-document
    // dialog and then the register card for a new record; true when the card
    // saved the record.
    virtual bool RunOuterDocumentRegistration(CTervikView& view);
    // The parameters of a register page (which 0), of the register extract (1)
    // or of the control journal (2); true when they were changed and stored.
    virtual bool RunPageParameters(CTervikView& view, int which);
    // The contract list; true on OK.
    virtual bool RunContractList(CTervikView& view);
    // The main window's register owner command.
    virtual void ChooseRegisterOwner(CTervikView& view);
    // Recomposes every open register and control page (after a registration).
    virtual void RefreshRegisterAndControlPages();
    // The warning that a data folder cannot be reached, with its heading and
    // advice texts; the program then restores the default folders or opens the
    // data-source dialog, as the user chooses.
    virtual void ShowAbsentData(const QString& heading, const QString& advice);
    // Program A's status message of the main window by code (-2 … 5).
    virtual void SetStatusMessage(int code);

    // The main window's status text (pane 1), and its blank when no document
    // window is left.
    virtual void SetStatusText(const QString& text);
    virtual void ClearStatusTextWhenNoDocument();

    // The save dialog of "Сохранить как..."; an empty path when cancelled.
    virtual QString AskSaveAsPath(QWidget* parent, const QString& suggestedName, const QString& folder);
    // Opens an exported file in the program the system associates with it;
    // tells the user where the file is when nothing opens it.
    virtual void OpenExportedFile(const QString& path);
};

// The installed services (the defaults when none is installed).
IViewServices& ViewServices();
// Installs services (not owned; null restores the defaults); returns the previous ones.
IViewServices* SetViewServices(IViewServices* services);
