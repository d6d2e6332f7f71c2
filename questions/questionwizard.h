#pragma once
// The caller's loop of the question wizard, as the views run it: the wizard is
// made on the document's dialog tree and shown page after page until OK or
// Cancel. Every Next, Back and "Изменить" copies the answered pages back into
// the document; OK copies them back, commits the wizard's pending database
// writes, has the page composed again, marks the document changed and writes
// its autosave copy. Cancel ends the loop; what earlier steps copied stays.
#include <QString>

class CShell;
class CTervikDoc;
class QObject;

// What the loop asks of the view that runs it.
class IQuestionWizardHost {
public:
    virtual ~IQuestionWizardHost() = default;
    // The view is in the text-editing mode: OK then copies nothing back and
    // composes nothing.
    virtual bool IsTextEditMode() const { return false; }
    // OK in the text-editing mode: the answered pages, and whether they differ
    // from the document's pages as they were when the loop began (what Next
    // and Back copied counts). Program A's view takes nothing.
    virtual void OnTextEditOk(CTervikDoc& document, const CShell& pages, bool answersChanged)
    {
        (void)document;
        (void)pages;
        (void)answersChanged;
    }
    // Composes the page again (the view's RefreshBody (0)).
    virtual void RefreshBody() {}
    // The owner of the wizard's dialogs.
    virtual QObject* OwnerWindow() const { return nullptr; }
    // After every step of the loop, with the page the wizard stands on.
    virtual void OnWizardStep(int currentPage) { (void)currentPage; }
};

// Runs the loop from the start page; returns how it ended (1 OK, 2 Cancel).
int RunQuestionWizard(CTervikDoc& document, int startPage, IQuestionWizardHost* host = nullptr);
