// Program B's document commands of the view: the date and number or the
// period, the question wizard from the first or the last page, the dialog
// editor, the current variables, the search, the structure editor and the
// three switches (developer mode, questions on opening, autosave), filing into
// the binder and opening the active document's binder, with their update
// handlers. Most of them are disabled while the text is edited by hand.
#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QWebEnginePage>

#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview/viewglobals.h"
#include "platform/settingsstore.h"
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
    case 804:
        s.enabled = !archived && !edited;
        s.text = kind == DocKindRegister ? QStringLiteral("Период\tF3") : QStringLiteral("Дата\tF3");
        break;
    case 807: s.enabled = !archived && kind != DocKindRegister; break;
    case 808: s.enabled = !archived && kind != DocKindRegister && !edited; break;
    case 803:
    case 809:
    case 814: s.enabled = !archived && !edited; break;
    case 820:
        s.checkable = true;
        s.enabled = !archived && !edited;
        s.checked = s.enabled && developMode != 0;
        break;
    case 810:
        s.checkable = true;
        s.enabled = !archived;
        s.checked = s.enabled && runDialog != 0;
        break;
    case 811:
        s.checkable = true;
        s.enabled = !archived && !edited;
        s.checked = s.enabled && autosaveTemplate != 0;
        break;
    // The active document's binder: not from a binder page.
    case 788: s.enabled = kind != DocKindRegister; break;
    // No update handler: always enabled.
    case 799:
    case 825: break;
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
    if (!CommandStateOfB(id, m_pDocument->documentKind, m_pDocument->body.settingsTree.header.val5,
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
    case 804: OnDateAndNumber(); return true;
    case 807: ViewServices().RunFirstQuestions(*this); return true;
    case 808: ViewServices().RunLastQuestions(*this); return true;
    case 809: OnDialogEditorB(); return true;
    case 814: OnVariablesB(); return true;
    case 799: OnFind(); return true;
    case 803: OnTemplateStructure(); return true;
    case 825: OnPeriod(); return true;
    case 790:
    case 111: ViewServices().SaveToBinder(*this); return true;
    case 788: ViewServices().OpenActiveBinder(*this); return true;
    case 820: OnDeveloperModeB(); return true;
    case 810: OnRunDialogOnOpen(); return true;
    case 811: OnAutosaveTemplates(); return true;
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

void CTervikView::OnFind()
{
    // The page engine searches without a dialog of its own: the text is asked for here.
    if (!m_page || !HasPage())
        return;
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Найти"), QStringLiteral("Найти:"), QLineEdit::Normal, QString(), &ok);
    if (ok && !text.isEmpty())
        m_page->findText(text);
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
