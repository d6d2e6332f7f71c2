#pragma once
// Program B's main window without a window: the settings it reads when it is
// made and writes when it is destroyed, its placement on the first run and
// after one, the looks, the ribbon tabs as view modes and the switches of the
// ribbon and the workspace. The window (programb/ui/) applies these.
//
// Numbers come from the settings store, where a missing number is created as
// 1: a stored 1 therefore also means "never saved", which the rules use.
#include <QString>

#include "document/appstate.h"
#include "appshell/mainframestate.h"

namespace progb {

// What program B keeps beyond g_appState (zoom, viewMode, applicationLook,
// autosaveTemplate, developMode, highlightText and runDialog live there): the
// selected ribbon tab, the two spelling codes, the switch that tells the
// question wizard the dialog editor may be called.
struct CProgramBState {
    int ribbonTab = 0; // 0 "&Документ", 1 "&Настройка", 2 "&Правка", -1 none
    QString spellLang1 = QStringLiteral("ru_RU");
    QString spellLang2;
    int spellCodePage1 = 0;
    int spellCodePage2 = 0;
    int callEditor = 0;
};
// A reference into the application context.
extern CProgramBState& g_programBState;

// A stored zoom: 50 to 200 stays, anything else (a missing value reads 1) is 100.
int ZoomFromSetting(uint32_t stored);
// A stored look: 0 becomes blue (5840); any other value stays, so that a value
// outside 5840 to 5843 marks none of the four.
int LookFromSetting(uint32_t stored);
// One of the four looks.
bool IsLook(int look);

// The settings of program B's main window ("zoomport", "Show_Toolbar",
// "Show_Statusbar", "LoadLastDocument", "ApplicationLook", "RunDialog",
// "spelllang1", "spelllang2").
struct CMainFrameSettingsB {
    int zoom = 100;
    int ribbonMinimized = 1; // "Show_Toolbar": 1 = the ribbon minimised
    int showStatusbar = 1;
    int loadLastDocument = 1;
    int applicationLook = LookBlue;
    int runDialog = 1;
    QString spellLang1 = QStringLiteral("ru_RU");
    QString spellLang2;

    // The reading of the window's construction, in its order.
    void Load();
    // The spelling codes ("spelllang1", "spelllang2"); an empty first one is "ru_RU".
    void LoadSpelling();
    // The writing of the window's destruction: "zoomport", the normal
    // rectangle only when the window is in the normal state, "show",
    // "Show_Toolbar", "Show_Statusbar", "LoadLastDocument".
    void Save(const WindowPlacement& placement) const;
};

// The main window's placement: "show", "csx", "csy", "cscx", "cscy". When
// csy + cscy is below 3 (never saved) it is a first run: maximised with the
// normal rectangle (3, 4, 811, 698), or (3, 4, 899, 698) when the factor is
// above 1.0, and *firstRun is set (the ribbon then opens not minimised).
WindowPlacement LoadMainWindowPlacementB(float screenFactor, bool* firstRun = nullptr);

// ---- ribbon tabs and view modes -----------------------------------------------------

// The tab ids: "&Документ" 5004, "&Настройка" 5005, "&Правка" 313.
int TabIndexOfId(int tabId); // -1 for any other id
int TabIdOfIndex(int index); // 0 for any other index
// The view mode a tab stands for (the index is the mode); -1 for none.
int ViewModeOfTab(int index);

// What a tab change does to the active document window.
class IRibbonTabTarget {
public:
    virtual ~IRibbonTabTarget() = default;
    // There is an active document window with a document.
    virtual bool HasActiveDocument() const = 0;
    // The active view's mode.
    virtual int ActiveViewMode() const = 0;
    // Keeps the text edited by hand (leaving the text-edit mode); false when
    // the user stopped the leaving.
    virtual bool KeepEditedText() = 0;
    // The main window's mode switch (recomposes or goes through a blank page).
    virtual void SwitchViewMode(int mode) = 0;
    // Sets the document's and the view's mode.
    virtual void SetDocumentAndViewMode(int mode) = 0;
    // The document kind in the status text.
    virtual void ShowDocumentKind() = 0;
};

// The ribbon's tab control reports a new selection (index; -1 none): the
// selected tab is stored and the active document window follows it. Leaving
// the text-edit mode keeps the edited text first. False when the user
// stopped the leaving: nothing changed, and the text-edit tab is to be
// selected again.
bool OnRibbonTabChanged(int index, IRibbonTabTarget& target);

// ---- ribbon and workspace switches --------------------------------------------------

struct CRibbonSwitches {
    int ribbonMinimized = 0; // persisted as "Show_Toolbar"
    int showStatusbar = 1;   // persisted as "Show_Statusbar"
    int workspaceShown = 1;  // the status bar and the document tabs are shown now

    // 57876: the ribbon minimised or restored.
    void ToggleRibbon(bool ribbonNowMinimized);
    // 57877: the status bar and the document tabs hidden or shown.
    void ToggleWorkspace();
    // 1 ("Скрыть"/"Показать"): the ribbon toggled, and the workspace shown
    // exactly while the ribbon is minimised; "Show_Statusbar" unchanged.
    void ToggleRibbonAndWorkspace(bool ribbonNowMinimized);
};

// The captions of the switches' update handlers.
QString RibbonAndWorkspaceCaption(bool ribbonMinimized); // commands 1 and 9612
QString RibbonCaption(bool ribbonMinimized);             // 57876
QString WorkspaceCaption(bool workspaceShown);           // 57877

} // namespace progb
