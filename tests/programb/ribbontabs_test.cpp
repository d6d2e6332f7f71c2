// The ribbon tabs as view modes, and the switches of the ribbon and the
// workspace with their captions.
#include <gtest/gtest.h>

#include <QStringList>

#include "programb/framesettings.h"
#include "document/appstate.h"

using namespace progb;

namespace {

// Records what a tab change asks of the active document window.
class TabTargetRecorder : public IRibbonTabTarget {
public:
    // Each test sets these two fields before the tab change to choose the situation that the
    // overrides below report.
    bool hasDocument = true;
    int viewMode = ViewModeCompose;
    // One list for all the calls, so that their order can be compared and not just whether they
    // happened.
    QStringList calls;

    bool HasActiveDocument() const override { return hasDocument; }
    int ActiveViewMode() const override { return viewMode; }
    // Reports success, which lets the tab change go on to the switch.
    bool KeepEditedText() override
    {
        calls << QStringLiteral("keep");
        return true;
    }
    // Records the mode but leaves viewMode alone. Until SetDocumentAndViewMode runs,
    // ActiveViewMode still reports the mode from before the change.
    void SwitchViewMode(int mode) override { calls << QStringLiteral("switch %1").arg(mode); }
    void SetDocumentAndViewMode(int mode) override
    {
        calls << QStringLiteral("modes %1").arg(mode);
        viewMode = mode;
    }
    void ShowDocumentKind() override { calls << QStringLiteral("kind"); }
};

// A tab has an id, an index and a view mode. The loop checks that id and index convert back and
// forth without loss and that the mode equals the index; anything unknown or out of range gives
// -1.
TEST(RibbonTabsB, TabIdsAreTheViewModes)
{
    EXPECT_EQ(TabIndexOfId(5004), 0);
    EXPECT_EQ(TabIndexOfId(5005), 1);
    EXPECT_EQ(TabIndexOfId(313), 2);
    EXPECT_EQ(TabIndexOfId(5008), -1);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(TabIndexOfId(TabIdOfIndex(index)), index);
        EXPECT_EQ(ViewModeOfTab(index), index);
    }
    EXPECT_EQ(ViewModeOfTab(-1), -1);
    EXPECT_EQ(ViewModeOfTab(3), -1);
}

TEST(RibbonTabsB, TabChangeSwitchesTheActiveDocumentKeepingEditedText)
{
    struct Case {
        int tab;
        int viewModeBefore;
        // The calls joined with a bar in the order they must come: keep the text if needed, switch
        // the view, store the modes, then show the kind of document.
        const char* calls;
        int developMode;
        int appViewMode;
    } const cases[] = {
        {0, ViewModeChangeTemplate, "switch 0|modes 0|kind", 0, 0},
        {1, ViewModeCompose, "switch 1|modes 1|kind", 1, 1},
        {2, ViewModeCompose, "switch 2|modes 2|kind", 0, 2},
        // Leaving the text-edit mode keeps the edited text first.
        {0, ViewModeEditText, "keep|switch 0|modes 0|kind", 0, 0},
        {1, ViewModeEditText, "keep|switch 1|modes 1|kind", 1, 1},
        // Staying in it keeps nothing.
        {2, ViewModeEditText, "switch 2|modes 2|kind", 0, 2},
    };
    // The states are globals that outlive a case, so each one starts from a fresh CAppState. The
    // odd values 7 and -5 are no valid results, so a field that the tab change fails to write is
    // noticed.
    for (const Case& c : cases) {
        g_appState = CAppState();
        g_appState.developMode = 7;
        g_programBState.ribbonTab = -5;
        TabTargetRecorder target;
        target.viewMode = c.viewModeBefore;
        OnRibbonTabChanged(c.tab, target);
        EXPECT_EQ(target.calls.join(QLatin1Char('|')), QString::fromLatin1(c.calls)) << c.tab << " " << c.viewModeBefore;
        EXPECT_EQ(g_programBState.ribbonTab, c.tab);
        EXPECT_EQ(g_appState.developMode, c.developMode);
        // Highlighting follows the develop mode: both are 1 on tab 1 and 0 on the other two.
        EXPECT_EQ(g_appState.highlightText, c.developMode);
        EXPECT_EQ(g_appState.viewMode, c.appViewMode);
    }
}

TEST(RibbonTabsB, WithoutDocumentOnlyTheTabIsStoredAndNoTabDoesNothing)
{
    g_appState = CAppState();
    TabTargetRecorder target;
    target.hasDocument = false;
    OnRibbonTabChanged(1, target);
    EXPECT_EQ(g_programBState.ribbonTab, 1);
    EXPECT_TRUE(target.calls.isEmpty());
    // Tab 1 would set this to 1 if a document were open, so the 0 left by the reset shows that the
    // mode was not touched.
    EXPECT_EQ(g_appState.developMode, 0);

    // The document is back, so the missing calls below are due to the index -1 alone. The stored
    // tab stays 1 from the step before.
    target.hasDocument = true;
    OnRibbonTabChanged(-1, target);
    EXPECT_EQ(g_programBState.ribbonTab, 1);
    EXPECT_TRUE(target.calls.isEmpty());
}

// The argument tells whether the ribbon is minimised now, and the call moves to the opposite
// state. Ribbon and workspace change together, while showStatusbar keeps its 0 throughout.
TEST(RibbonSwitchesB, ToggleRibbonAndWorkspaceLeavesTheSavedStatusBar)
{
    CRibbonSwitches switches;
    switches.showStatusbar = 0;
    switches.workspaceShown = 0;
    // "Скрыть": the ribbon minimised, the status bar and tabs shown.
    switches.ToggleRibbonAndWorkspace(false);
    EXPECT_EQ(switches.ribbonMinimized, 1);
    EXPECT_EQ(switches.workspaceShown, 1);
    EXPECT_EQ(switches.showStatusbar, 0);
    // "Показать": restored, the workspace hidden.
    switches.ToggleRibbonAndWorkspace(true);
    EXPECT_EQ(switches.ribbonMinimized, 0);
    EXPECT_EQ(switches.workspaceShown, 0);
    EXPECT_EQ(switches.showStatusbar, 0);
}

TEST(RibbonSwitchesB, ToggleRibbonAndToggleWorkspace)
{
    CRibbonSwitches switches;
    // The new value is the reverse of the argument: false gives 1 and true gives 0.
    switches.ToggleRibbon(false);
    EXPECT_EQ(switches.ribbonMinimized, 1);
    switches.ToggleRibbon(true);
    EXPECT_EQ(switches.ribbonMinimized, 0);

    // Unlike the combined switch, ToggleWorkspace takes its state from the field itself and writes
    // the status bar setting too, so both go from 1 to 0 and back.
    switches.workspaceShown = 1;
    switches.showStatusbar = 1;
    switches.ToggleWorkspace();
    EXPECT_EQ(switches.workspaceShown, 0);
    EXPECT_EQ(switches.showStatusbar, 0);
    switches.ToggleWorkspace();
    EXPECT_EQ(switches.workspaceShown, 1);
    EXPECT_EQ(switches.showStatusbar, 1);
    // Any value other than 1 counts as hidden.
    switches.workspaceShown = 5;
    switches.ToggleWorkspace();
    EXPECT_EQ(switches.workspaceShown, 1);
}

// Each caption names what a click will do. The flags have opposite senses: true means minimised
// for the ribbon, hence "Показать", but shown for the workspace, hence "Скрыть".
TEST(RibbonSwitchesB, Captions)
{
    EXPECT_EQ(RibbonAndWorkspaceCaption(true), QStringLiteral("Показать"));
    EXPECT_EQ(RibbonAndWorkspaceCaption(false), QStringLiteral("Скрыть"));
    EXPECT_EQ(RibbonCaption(true), QStringLiteral("Показать ленту"));
    EXPECT_EQ(RibbonCaption(false), QStringLiteral("Скрыть ленту"));
    EXPECT_EQ(WorkspaceCaption(true), QStringLiteral("Скрыть рабочую область"));
    EXPECT_EQ(WorkspaceCaption(false), QStringLiteral("Показать рабочую область"));
}

} // namespace
