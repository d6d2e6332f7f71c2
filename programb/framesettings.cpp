/*
 * Carries program B's frame settings between the settings store and memory, and turns a ribbon tab
 * into a view mode of the active document. Numbers are stored unsigned, so the loading side brings
 * them back into range or sign. Save does not write the look, RunDialog or the spelling languages.
 * A tab change passes through OnRibbonTabChanged, which updates the shared g_programBState and
 * g_appState only once the text edited by hand has been kept.
 */
#include "programb/framesettings.h"

#include <cstdint>

#include "platform/appcontext.h"
#include "platform/settingsstore.h"

namespace progb {

CProgramBState& g_programBState = AppContext().Part<CProgramBState>();

// 50 and 200 are still accepted; 49, 201 and 0 give 100. A negative number stored as unsigned is
// huge and gives 100 too.
int ZoomFromSetting(uint32_t stored)
{
    return stored < 50 || stored > 200 ? 100 : int(stored);
}

// Only 0 is replaced; any other number passes unchanged, and IsLook is the range check.
int LookFromSetting(uint32_t stored)
{
    return stored == 0 ? int(LookBlue) : int(stored);
}

bool IsLook(int look) { return look >= LookBlue && look <= LookAqua; }

void CMainFrameSettingsB::Load()
{
    CSettingsStore store;
    zoom = ZoomFromSetting(store.GetNumber(QStringLiteral("zoomport")));
    ribbonMinimized = int(store.GetNumber(QStringLiteral("Show_Toolbar")));
    showStatusbar = int(store.GetNumber(QStringLiteral("Show_Statusbar")));
    loadLastDocument = int(store.GetNumber(QStringLiteral("LoadLastDocument")));
    applicationLook = LookFromSetting(store.GetNumber(QStringLiteral("ApplicationLook")));
    runDialog = int(store.GetNumber(QStringLiteral("RunDialog")));
}

void CMainFrameSettingsB::LoadSpelling()
{
    CSettingsStore store;
    spellLang1 = store.GetString(QStringLiteral("spelllang1"));
    spellLang2 = store.GetString(QStringLiteral("spelllang2"));
    // Only the first language has a default; the second may stay empty.
    if (spellLang1.isEmpty())
        spellLang1 = QStringLiteral("ru_RU");
}

void CMainFrameSettingsB::Save(const WindowPlacement& placement) const
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("zoomport"), uint32_t(zoom));
    // A maximized or minimized window leaves the stored rectangle alone, so the last normal one
    // survives, while "show" is written every time.
    if (placement.showCmd == SwShowNormal) {
        store.SetNumber(QStringLiteral("csx"), uint32_t(placement.normal.left));
        store.SetNumber(QStringLiteral("csy"), uint32_t(placement.normal.top));
        store.SetNumber(QStringLiteral("cscx"), uint32_t(placement.normal.right));
        store.SetNumber(QStringLiteral("cscy"), uint32_t(placement.normal.bottom));
    }
    store.SetNumber(QStringLiteral("show"), uint32_t(placement.showCmd));
    store.SetNumber(QStringLiteral("Show_Toolbar"), uint32_t(ribbonMinimized));
    store.SetNumber(QStringLiteral("Show_Statusbar"), uint32_t(showStatusbar));
    store.SetNumber(QStringLiteral("LoadLastDocument"), uint32_t(loadLastDocument));
}

WindowPlacement LoadMainWindowPlacementB(float screenFactor, bool* firstRun)
{
    CSettingsStore store;
    WindowPlacement placement;
    placement.showCmd = int(store.GetNumber(QStringLiteral("show")));
    // Stored as unsigned numbers; a rectangle left of or above the screen's
    // origin comes back negative.
    placement.normal.left = int32_t(store.GetNumber(QStringLiteral("csx")));
    placement.normal.top = int32_t(store.GetNumber(QStringLiteral("csy")));
    placement.normal.right = int32_t(store.GetNumber(QStringLiteral("cscx")));
    placement.normal.bottom = int32_t(store.GetNumber(QStringLiteral("cscy")));
    placement.hasNormal = true;
    // The sum is taken in 64 bits because two large 32-bit values could overflow. Zeros give 0 and
    // count as a first run; a saved top of 4 and bottom of 698 give 702 and do not.
    const bool first = int64_t(placement.normal.top) + placement.normal.bottom < 3;
    if (first) {
        placement.showCmd = SwShowMaximized;
        placement.normal = {3, 4, screenFactor > 1.0f ? 899 : 811, 698};
    }
    if (firstRun)
        *firstRun = first;
    return placement;
}

// ---- ribbon tabs -----------------------------------------------------------------------------

namespace {
// The position in this table is the tab's index, and ViewModeOfTab uses that index as the view
// mode, so the order must follow the view modes' numbers.
const int kRibbonTabIds[3] = {5004, 5005, 313};
}

int TabIndexOfId(int tabId)
{
    for (int i = 0; i < 3; ++i)
        if (kRibbonTabIds[i] == tabId)
            return i;
    return -1;
}

int TabIdOfIndex(int index) { return index >= 0 && index < 3 ? kRibbonTabIds[index] : 0; }

int ViewModeOfTab(int index) { return index >= 0 && index < 3 ? index : -1; }

// False means only that the user stopped the leaving of the edited text; nothing has been changed
// then. An unknown index is ignored with true.
bool OnRibbonTabChanged(int index, IRibbonTabTarget& target)
{
    const int mode = ViewModeOfTab(index);
    if (mode < 0)
        return true;
    // With no document the tab is just remembered; the view mode and the flags in g_appState stay
    // as they were.
    if (!target.HasActiveDocument()) {
        g_programBState.ribbonTab = index;
        return true;
    }
    // Leaving the text edited by hand keeps it in the document first; the
    // user may stop the leaving there.
    if (mode != ViewModeEditText && target.ActiveViewMode() == ViewModeEditText && !target.KeepEditedText())
        return false;
    g_programBState.ribbonTab = index;
    target.SwitchViewMode(mode);
    target.SetDocumentAndViewMode(mode);
    // Both flags are 1 only in the template-changing mode, so leaving it turns the highlighting
    // off as well.
    const int developer = mode == ViewModeChangeTemplate ? 1 : 0;
    g_appState.developMode = developer;
    g_appState.highlightText = developer;
    // The view names the text-edit mode in the status text by this mirror.
    g_appState.viewMode = mode;
    target.ShowDocumentKind();
    return true;
}

// ---- switches ------------------------------------------------------------------------------

void CRibbonSwitches::ToggleRibbon(bool ribbonNowMinimized) { ribbonMinimized = ribbonNowMinimized ? 0 : 1; }

void CRibbonSwitches::ToggleWorkspace()
{
    // Any value other than 1 becomes 1. The status bar is set from the result, so it follows the
    // workspace even if the two differed before.
    workspaceShown = workspaceShown == 1 ? 0 : 1;
    showStatusbar = workspaceShown;
}

void CRibbonSwitches::ToggleRibbonAndWorkspace(bool ribbonNowMinimized)
{
    ribbonMinimized = ribbonNowMinimized ? 0 : 1;
    workspaceShown = ribbonMinimized;
}

// The captions name what the command will do, the opposite of the present state.
QString RibbonAndWorkspaceCaption(bool ribbonMinimized)
{
    return ribbonMinimized ? QStringLiteral("Показать") : QStringLiteral("Скрыть");
}

QString RibbonCaption(bool ribbonMinimized)
{
    return ribbonMinimized ? QStringLiteral("Показать ленту") : QStringLiteral("Скрыть ленту");
}

QString WorkspaceCaption(bool workspaceShown)
{
    return workspaceShown ? QStringLiteral("Скрыть рабочую область") : QStringLiteral("Показать рабочую область");
}

} // namespace progb
