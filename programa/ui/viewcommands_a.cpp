// Program A's own view commands: registering the document, the style list,
// the question commands F2, F3, F4 (which serve the register pages as well),
// Alt+1 and Alt+2, the "Режим" menu with the clearing of the edit buffer, the
// dialog editor, the search, the inserts and window.external's Stand, with
// their update handlers.
#include <QAction>
#include <cmath>
#include <limits>

#include "editor/structurecode.h"
#include "htmlview/editcommands.h"
#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewglobals.h"
#include "htmlview/viewmodes.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/program.h"
#include "programa/ui/commandids_a.h"
#include "questions/questionwizard.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/mainframestate.h"

namespace {

// The view as the question wizard's host.
class CViewQuestionHost : public IQuestionWizardHost {
public:
    CViewQuestionHost(CTervikView& view, bool trackPage) : m_view(view), m_trackPage(trackPage) {}
    bool IsTextEditMode() const override { return m_view.m_nViewMode == ViewModeEditText; }
    void RefreshBody() override { m_view.RefreshBody(0); }
    QObject* OwnerWindow() const override { return &m_view; }
    void OnWizardStep(int currentPage) override
    {
        if (m_trackPage)
            m_view.m_nQuestionPage = currentPage;
    }

private:
    CTervikView& m_view;
    bool m_trackPage;
};

// The register record id of a template's main document: the first variable of
// the first question page named "главный документ" holds it in dbl1; 0 when
// there is none or it is below 1.
int MainDocumentId(const CShell& dialogTree)
{
    const CRaz* page = dialogTree.GetRaz(0);
    if (!page)
        return 0;
    for (const auto& var : page->paragraphs) {
        if (var->header.text1 != QStringLiteral("главный документ"))
            continue;
        const double value = var->header.real1;
        if (!std::isfinite(value) || value < 1 || value >= double(std::numeric_limits<int>::max()))
            return 0;
        return int(value);
    }
    return 0;
}

} // namespace

// ---- routing ----------------------------------------------------------------------------------

void CTervikView::InstallProgramACommands()
{
    static const ProgramCommands commands = {
        &CTervikView::OnCommandA,
        &CTervikView::UpdateCommandA,
        &CTervikView::StandA,
        &CTervikView::OnQuestionsAgain,
    };
    s_programA = &commands;
}

bool CTervikView::OnCommandA(int id)
{
    switch (id) {
    case Cmd(CommandId::RegisterDocument): OnRegisterDocument(); return true;
    case Cmd(CommandId::Styles): OnStyles(); return true;
    case Cmd(CommandId::StylesMenu): return OnCommand(Cmd(CommandId::Styles));
    case Cmd(CommandId::SetupData): OnSetupData(); return true;
    case Cmd(CommandId::Parties): OnParties(); return true;
    case Cmd(CommandId::Terms): OnTerms(); return true;
    case Cmd(CommandId::ModeCompose): OnModeComposeDocument(); return true;
    case Cmd(CommandId::ModeChangeTemplate): OnModeChangeTemplate(); return true;
    case Cmd(CommandId::ModeEditText): OnModeEditText(); return true;
    case Cmd(CommandId::ClearEditBuffer): OnClearEditBuffer(); return true;
    case Cmd(CommandId::UndoAllEdits): return OnCommand(Cmd(CommandId::ClearEditBuffer));
    case Cmd(CommandId::QuestionsAgain1):
    case Cmd(CommandId::QuestionsAgain2): OnQuestionsAgain(); return true;
    case Cmd(CommandId::ToggleDevelopMode): OnDevelopMode(); return true;
    case Cmd(CommandId::DialogEditor): OnDialogEditor(); return true;
    case Cmd(CommandId::VariablesList): OnVariablesList(); return true;
    case Cmd(CommandId::TextStructure): OnTextStructure(); return true;
    // The menu's "Открыть в MSWord" and the toolbar's "Экспорт" are one export.
    case Cmd(CommandId::ExportToolbar): return OnCommand(Cmd(CommandId::ExportA));
    // Printing, preview, page set-up and headers and footers.
    case Cmd(CommandIdA::Print): NewPrintMy(); return true;
    case Cmd(CommandIdA::PrintPreview): ViewServices().PrintPreview(*this); return true;
    case Cmd(CommandIdA::PageAndFooters):
    case Cmd(CommandIdA::PageSetup): NewPageSetup(); return true;
    case Cmd(CommandIdA::HeaderAndFooter): SetHeaderAndFooter(); return true;
    case Cmd(CommandIdA::Find): OnFind(); return true;
    // The regional settings: the dialog, then the page composed again with them.
    case Cmd(CommandIdA::RegionalFormats): OnRegionalSettings(); return true;
    case Cmd(CommandIdA::InsertFromDatabase):
    case Cmd(CommandIdA::InsertFromFragmentList):
    case Cmd(CommandIdA::InsertFromClauses): OnInsertTextA(id); return true;
    default: return false;
    }
}

bool CTervikView::UpdateCommandA(int id, QAction* action)
{
    ViewModeInput input;
    input.command = id;
    input.viewMode = m_nViewMode;
    input.documentKind = m_pDocument->documentKind;
    input.modified = m_pDocument->IsModified();
    input.textKept = m_bTextKept != 0;
    input.editedTextEmpty = m_pDocument->body.bodyTree.header.text4.isEmpty();
    input.developMode = g_appState.developMode != 0;
    ViewCommandLook look;
    if (!ViewCommandLookA(input, &look))
        return false;
    if (!look.text.isEmpty())
        action->setText(look.text);
    action->setEnabled(look.enabled);
    if (look.checkable) {
        action->setCheckable(true);
        action->setChecked(look.checked);
    }
    return true;
}

// ---- the view modes ------------------------------------------------------------------------

void CTervikView::RunModeCommand(int command)
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    QString& edited = doc.body.bodyTree.header.text4;
    ViewModeInput input;
    input.command = command;
    input.viewMode = m_nViewMode;
    input.documentKind = doc.documentKind;
    input.modified = doc.IsModified();
    input.textKept = m_bTextKept != 0;
    input.editedTextEmpty = edited.isEmpty();
    input.developMode = g_appState.developMode != 0;
    const ViewModeSteps steps = DecideViewModeCommand(input);

    switch (steps.leaveEdit) {
    case LeaveEditAction::KeepPageText:
        edited = GetPageHtml();
        doc.m_bEditBufferChanged = 1;
        m_bTextKept = 1;
        break;
    case LeaveEditAction::ClearEditedText:
        edited.clear();
        doc.m_bEditBufferChanged = 0;
        break;
    case LeaveEditAction::AskArchivedSave:
        // Cancel discards the edited text; the switch goes on.
        if (!doc.SaveArchivedTextIfModified())
            edited.clear();
        break;
    case LeaveEditAction::None:
        break;
    }
    bool editDropped = false;
    if (steps.clearBuffer) {
        // A dropped text marks the document changed, so that the file loses it too.
        if (!edited.isEmpty()) {
            doc.m_bEditBufferChanged = 1;
            editDropped = true;
        }
        edited.clear();
        m_bTextKept = 0;
    }
    if (steps.storeArchived)
        doc.StoreArchivedText(doc.m_nArchivedId, QString());
    if (steps.developMode >= 0) {
        g_appState.developMode = steps.developMode;
        g_appState.highlightText = steps.developMode;
    }
    if (steps.newMode >= 0) {
        m_nViewMode = steps.newMode;
        SetStoredViewMode(doc.body, steps.newMode);
        doc.m_bEditBufferChanged = 1;
    }
    // A kept hand edit is in the autosave copy at once: a crash before the
    // next save does not lose it.
    if (steps.leaveEdit == LeaveEditAction::KeepPageText)
        doc.AutoSave();
    // A dropped edit leaves the autosave copy as well, so that a crash never
    // brings it back: the copy is written again without it, or, when that
    // fails, this document's copy goes (the document stays marked changed).
    if (editDropped && !doc.AutoSave())
        doc.DeleteAutoSaveCopy();
    if (steps.loadArchived)
        edited = doc.WrapTextForEditing(doc.LoadArchivedText(doc.m_nArchivedId, 1), 1);
    switch (steps.page) {
    case ModePageAction::LoadPage: LoadPage(m_nViewMode); break;
    case ModePageAction::NavigateBlank: NavigateBlank(); break;
    case ModePageAction::None: break;
    }
}

void CTervikView::OnModeComposeDocument() { RunModeCommand(Cmd(CommandId::ModeCompose)); }

void CTervikView::OnModeChangeTemplate() { RunModeCommand(Cmd(CommandId::ModeChangeTemplate)); }

void CTervikView::OnModeEditText() { RunModeCommand(Cmd(CommandId::ModeEditText)); }

void CTervikView::OnClearEditBuffer() { RunModeCommand(Cmd(CommandId::ClearEditBuffer)); }

void CTervikView::OnDevelopMode()
{
    g_appState.developMode = g_appState.developMode ? 0 : 1;
    g_appState.highlightText = g_appState.developMode;
    RefreshBody(0);
}

// ---- dialogs ---------------------------------------------------------------------------------

void CTervikView::RefreshAfterDialog()
{
    if (!m_pDocument || m_nViewMode == ViewModeEditText)
        return;
    RefreshBody(0);
    m_pDocument->m_bEditBufferChanged = 1;
    m_pDocument->AutoSave();
}

void CTervikView::OnDialogEditor()
{
    // Only templates have question dialogs to edit.
    if (!m_pDocument || m_pDocument->documentKind != DocKindTemplate)
        return;
    if (ViewServices().RunDialogEditor(*this))
        RefreshAfterDialog();
}

void CTervikView::OnVariablesList()
{
    if (!m_pDocument)
        return;
    bool changed = false;
    const bool ok = ViewServices().RunVariablesList(*this, changed);
    if (!ok && !changed)
        return;
    if (m_nViewMode != ViewModeEditText)
        RefreshBody(0);
    // The list marks the document when one of its editors changed it; the
    // change is kept in the autosave copy as after the other editors.
    if (changed)
        m_pDocument->AutoSave();
}

void CTervikView::OnTextStructure()
{
    // The editor changes the body tree in place: whichever way it ended, a
    // changed body is composed again, marked and saved as an autosave copy.
    if (!m_pDocument)
        return;
    if (ViewServices().RunStructureEditor(*this, int(StructureCode::Part(0)), true)) {
        RefreshBody(0);
        m_pDocument->m_bEditBufferChanged = 1;
        m_pDocument->AutoSave();
    }
}

void CTervikView::OnRegisterDocument()
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    switch (doc.documentKind) {
    case DocKindTemplate:
        CardKontr(0, MainDocumentId(doc.body.dialogTree));
        ViewServices().RefreshRegisterAndControlPages();
        return;
    case DocKindArchived:
        RunModeCommand(Cmd(CommandId::RegisterDocument));
        return;
    default:
        if (ViewServices().RunOuterDocumentRegistration(*this) && doc.documentKind == DocKindRegister &&
            m_nViewMode != ViewModeEditText)
            RefreshBody(0);
        return;
    }
}

void CTervikView::OnStyles()
{
    if (!m_pDocument)
        return;
    const int kind = m_pDocument->documentKind;
    if (kind < DocKindComposed || kind > DocKindControl)
        return;
    if (ViewServices().RunStyleList(*this))
        RefreshAfterDialog();
}

// ---- questions -------------------------------------------------------------------------------

int CTervikView::RunQuestions(int startPage, bool trackPage)
{
    CViewQuestionHost host(*this, trackPage);
    return RunQuestionWizard(*m_pDocument, startPage, &host);
}

void CTervikView::OnSetupData() { Stand(0); }

void CTervikView::StandA(int n)
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    switch (StoredKind(doc.body)) {
    case DocKindRegister: {
        const int which = doc.GetTitle() == QStringLiteral("Выписка из реестра") ? 1 : 0;
        if (ViewServices().RunPageParameters(*this, which))
            RefreshAfterDialog();
        return;
    }
    case DocKindControl:
        if (ViewServices().RunPageParameters(*this, 2))
            RefreshAfterDialog();
        return;
    case DocKindTemplate:
    case DocKindComposed:
        if (doc.body.dialogTree.GetCount() == 0)
            OnDialogEditor();
        else
            RunQuestions(0, false);
        return;
    default:
        return;
    }
}

void CTervikView::OnParties()
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    switch (StoredKind(doc.body)) {
    case DocKindTemplate:
        if (doc.body.dialogTree.GetCount() < 2)
            OnDialogEditor();
        else
            RunQuestions(1, false);
        return;
    case DocKindRegister:
    case DocKindControl:
        ViewServices().ChooseRegisterOwner(*this);
        return;
    default:
        return;
    }
}

void CTervikView::OnTerms()
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    switch (StoredKind(doc.body)) {
    case DocKindTemplate:
        if (doc.body.dialogTree.GetCount() < 3)
            OnDialogEditor();
        else
            RunQuestions(2, false);
        return;
    case DocKindRegister:
    case DocKindControl:
        if (ViewServices().RunContractList(*this) && m_nViewMode != ViewModeEditText)
            RefreshBody(0);
        return;
    default:
        return;
    }
}

void CTervikView::OnQuestionsAgain()
{
    if (!m_pDocument || m_nViewMode == ViewModeEditText || m_pDocument->documentKind != DocKindTemplate)
        return;
    const int pages = m_pDocument->body.dialogTree.GetCount();
    if (pages == 0) {
        OnDialogEditor();
        return;
    }
    // The page where the last run ended may be gone since (pages deleted in
    // the dialog editor): the questions then start from the last page.
    const int start = qBound(0, m_nQuestionPage, pages - 1);
    if (!CDataFolders::FileExists(g_dataFolders.templatesFolder)) {
        const AbsentDataTexts texts = AbsentDataForQuestions();
        ViewServices().ShowAbsentData(texts.heading, texts.advice);
        return;
    }
    RunQuestions(start, true);
}

// ---- inserts ---------------------------------------------------------------------------------

void CTervikView::OnInsertTextA(int command)
{
    // The same three choosers as program B's 113, 114 and 115, without their folder check.
    int chooser = 0;
    switch (command) {
    case Cmd(CommandIdA::InsertFromDatabase): chooser = Cmd(CommandId::InsertFromDatabase); break;
    case Cmd(CommandIdA::InsertFromFragmentList): chooser = Cmd(CommandId::InsertFromFragmentList); break;
    case Cmd(CommandIdA::InsertFromClauses): chooser = Cmd(CommandId::InsertFromClauses); break;
    default: return;
    }
    g_pActiveDoc = m_pDocument;
    if (!PageTakesInsert())
        return;
    QString text;
    const bool chosen = ViewServices().ChooseInsertText(*this, chooser, &text);
    // The keys go to the page again once the chooser has closed.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    // Nothing chosen: nothing changes.
    if (!chosen || text.isEmpty())
        return;
    // Pasted as plain text at the selection, when the page's editor takes it
    // (the page may have gone out of the text-edit mode while the dialog ran).
    RunScript(QStringLiteral("(function (t) { var s = window.getSelection();"
                             " if (!s || !s.rangeCount || !document.queryCommandSupported('insertText')"
                             " || !document.queryCommandEnabled('insertText')) return false;"
                             " return document.execCommand('insertText', false, t); })(%1)")
                  .arg(ScriptString(text)));
}
