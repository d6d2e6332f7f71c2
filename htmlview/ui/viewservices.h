#pragma once
// What the view asks of the parts of the program above it: the dialogs of the
// template editor and the question wizard, the register and binder commands,
// the main window's status text, the save dialog and the program that opens
// exported files. The program installs its own services once at start-up;
// until a dialog is built, the default services show a short message in its
// place (and the dialog counts as cancelled). Tests install recorders.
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
    // The first question dialog (program B command 807; program A's question
    // command), and the last one (command 808).
    virtual void RunFirstQuestions(CTervikView& view);
    virtual void RunLastQuestions(CTervikView& view);
    // The switch that runs the questions when a template's page is first shown
    // (program B: "RunDialog"; program A: its run-questions setting).
    virtual bool QuestionsOnLoad();

    // Page set-up and printing from the page (window.external).
    virtual bool NewPageSetup(CTervikView& view);
    virtual void NewPrintMy(CTervikView& view);

    // Register and binder commands from the page (window.external).
    virtual void CardKontr(CTervikView& view, int id, int second);
    virtual void Direc(CTervikView& view, int id);
    virtual void Stand(CTervikView& view, int n);
    virtual void Stolbzy(CTervikView& view);

    // The main window's status text (pane 1), and its blank when no document
    // window is left.
    virtual void SetStatusText(const QString& text);
    virtual void ClearStatusTextWhenNoDocument();

    // The save dialog of "Сохранить как..."; an empty path when cancelled.
    virtual QString AskSaveAsPath(QWidget* parent, const QString& suggestedName, const QString& folder);
    // Opens an exported file in the program the system associates with it.
    virtual void OpenExportedFile(const QString& path);
};

// The installed services (the defaults when none is installed).
IViewServices& ViewServices();
// Installs services (not owned; null restores the defaults); returns the previous ones.
IViewServices* SetViewServices(IViewServices* services);
