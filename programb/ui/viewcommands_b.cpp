// Program B's document commands of the view: the date and number or the
// period, the question wizard from the first or the last page, the dialog
// editor, the current variables, the search (the find bar both programs
// share, htmlview/ui/findbar.h), the structure editor and the
// three switches (developer mode, questions on opening, autosave), filing into
// the binder and opening the active document's binder, with their update
// handlers. Most of them are disabled while the text is edited by hand.
#include <QAction>
#include <QLineEdit>

#include "htmlview/ui/findbar.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewglobals.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/settingsstore.h"
#include "programb/commandids_b.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// The structure editor's code for "no item chosen".
constexpr int kViewBNoStructureItem = 777;

bool IsBinderPageKind(int kind) { return kind == DocKindRegister || kind == DocKindExtract; }

// A switch stored as its negation, 1 or 0, under the settings value.
int ToggleViewBSwitch(int& value, const char* settingName)
{
    value = value != 0 ? 0 : 1;
    CSettingsStore().SetNumber(QString::fromLatin1(settingName), uint32_t(value));
    return value;
}

} // namespace

bool CTervikView::CommandStateOfB(int id, int kind, int storedMode, int developMode, int runDialog,
                                  int autosaveTemplate, CommandStateB* state)
{
    const bool archived = kind == DocKindArchivedText;
    const bool edited = storedMode == ViewModeEditText;
    CommandStateB s;
    switch (id) {
    case Cmd(CommandId::DateAndNumber):
        s.enabled = !archived && !edited;
        s.text = kind == DocKindRegister ? QStringLiteral("Период\tF3") : QStringLiteral("Дата\tF3");
        break;
    case Cmd(CommandId::FirstDialog): s.enabled = !archived && kind != DocKindRegister; break;
    case Cmd(CommandId::LastDialog): s.enabled = !archived && kind != DocKindRegister && !edited; break;
    case Cmd(CommandId::TemplateStructure):
    case Cmd(CommandId::DialogEditorB):
    case Cmd(CommandId::VariablesB): s.enabled = !archived && !edited; break;
    case Cmd(CommandId::DeveloperModeB):
        s.checkable = true;
        s.enabled = !archived && !edited;
        s.checked = s.enabled && developMode != 0;
        break;
    case Cmd(CommandId::RunDialogOnOpen):
        s.checkable = true;
        s.enabled = !archived;
        s.checked = s.enabled && runDialog != 0;
        break;
    case Cmd(CommandId::AutosaveTemplates):
        s.checkable = true;
        s.enabled = !archived && !edited;
        s.checked = s.enabled && autosaveTemplate != 0;
        break;
    // The active document's binder: not from a binder page.
    case Cmd(CommandId::OpenActiveBinder): s.enabled = kind != DocKindRegister; break;
    // No update handler: always enabled.
    case Cmd(CommandId::Find):
    case Cmd(CommandId::Period): break;
    default: return false;
    }
    *state = s;
    return true;
}

void CTervikView::InstallProgramBCommands()
{
    static const ProgramCommands commands = {
        &CTervikView::OnCommandB,
        &CTervikView::UpdateCommandB,
        nullptr,
        nullptr,
    };
    s_programB = &commands;
}

bool CTervikView::UpdateCommandB(int id, QAction* action)
{
    g_pActiveDoc = m_pDocument;
    if (UpdateSpellCommand(id, action))
        return true;
    CommandStateB state;
    if (!CommandStateOfB(id, m_pDocument->documentKind, StoredViewMode(m_pDocument->body),
                         g_appState.developMode, g_appState.runDialog, g_appState.autosaveTemplate, &state))
        return false;
    action->setEnabled(state.enabled);
    if (state.checkable) {
        action->setCheckable(true);
        action->setChecked(state.checked);
    }
    if (!state.text.isEmpty())
        action->setText(state.text);
    return true;
}

bool CTervikView::OnCommandB(int id)
{
    switch (id) {
    case Cmd(CommandId::DateAndNumber): OnDateAndNumber(); return true;
    case Cmd(CommandId::FirstDialog): ViewServices().RunFirstQuestions(*this); return true;
    case Cmd(CommandId::LastDialog): ViewServices().RunLastQuestions(*this); return true;
    case Cmd(CommandId::DialogEditorB): OnDialogEditorB(); return true;
    case Cmd(CommandId::VariablesB): OnVariablesB(); return true;
    case Cmd(CommandId::Find): OnFind(); return true;
    case Cmd(CommandIdB::FindNext):
        // F3: the next occurrence of the find bar's text; without a text the
        // bar opens to take one.
        if (!FindBar() || FindBar()->TextEdit()->text().isEmpty()) {
            OnFind();
            return true;
        }
        if (!FindBar()->isVisible())
            OnFind();
        FindBar()->FindNext();
        return true;
    case Cmd(CommandIdB::Escape):
        // Esc closes the find bar; otherwise it does nothing.
        if (FindBar() && FindBar()->isVisible()) {
            FindBar()->Close();
            return true;
        }
        return false;
    case Cmd(CommandId::TemplateStructure): OnTemplateStructure(); return true;
    case Cmd(CommandId::Period): OnPeriod(); return true;
    case Cmd(CommandId::SaveToBinder):
    case Cmd(CommandId::SaveToBinder2): ViewServices().SaveToBinder(*this); return true;
    case Cmd(CommandId::OpenActiveBinder): ViewServices().OpenActiveBinder(*this); return true;
    case Cmd(CommandId::DeveloperModeB): OnDeveloperModeB(); return true;
    case Cmd(CommandId::RunDialogOnOpen): OnRunDialogOnOpen(); return true;
    case Cmd(CommandId::AutosaveTemplates): OnAutosaveTemplates(); return true;
    default: return OnSpellCommand(id);
    }
}

void CTervikView::OnDateAndNumber()
{
    if (!m_pDocument)
        return;
    const int kind = m_pDocument->documentKind;
    bool ok = false;
    if (kind == DocKindComposed || kind == DocKindTemplate)
        ok = ViewServices().RunDateAndNumber(*this);
    else if (IsBinderPageKind(kind))
        ok = ViewServices().RunPeriod(*this);
    if (!ok)
        return;
    RefreshBody(0);
    m_pDocument->m_bEditBufferChanged = 1;
    m_pDocument->AutoSave();
}

void CTervikView::OnPeriod()
{
    if (!m_pDocument || !IsBinderPageKind(m_pDocument->documentKind))
        return;
    if (ViewServices().RunPeriod(*this))
        RefreshBody(0);
}

void CTervikView::OnDialogEditorB()
{
    if (!m_pDocument)
        return;
    if (m_pDocument->documentKind == DocKindTemplate) {
        if (ViewServices().RunDialogEditor(*this)) {
            RefreshBody(0);
            m_pDocument->m_bEditBufferChanged = 1;
        }
    } else if (m_pDocument->documentKind == DocKindRegister) {
        Stolbzy();
    }
}

void CTervikView::OnVariablesB()
{
    if (!m_pDocument)
        return;
    bool changed = false;
    if (ViewServices().RunVariablesList(*this, changed))
        RefreshBody(0);
}

void CTervikView::OnTemplateStructure()
{
    if (!m_pDocument)
        return;
    if (ViewServices().RunStructureEditor(*this, kViewBNoStructureItem, false)) {
        RefreshBody(0);
        m_pDocument->m_bEditBufferChanged = 1;
        m_pDocument->AutoSave();
    }
}

void CTervikView::OnDeveloperModeB()
{
    const int value = ToggleViewBSwitch(g_appState.developMode, "AccessText");
    g_appState.highlightText = value;
    RefreshBody(0);
}

void CTervikView::OnRunDialogOnOpen()
{
    ToggleViewBSwitch(g_appState.runDialog, "RunDialog");
    RefreshBody(0);
}

void CTervikView::OnAutosaveTemplates()
{
    ToggleViewBSwitch(g_appState.autosaveTemplate, "AutosaveTemplate");
    RefreshBody(0);
}
