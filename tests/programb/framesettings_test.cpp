// Program B's main-window settings on a first run and after one, its
// placement, and the font and question-page rules.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "platform/settingsstore.h"
#include "programb/fontlists.h"
#include "programb/framesettings.h"
#include "programb/questionpages.h"

using namespace progb;

namespace {

// Gives each test below that stores settings a folder of its own, taken just before the test body.
// The first-run tests need this, because a zoom or a placement saved by another test would change
// what they read. The tests further down that use plain TEST work on arguments and globals and
// store no settings.
class FrameSettingsB : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
    }
    // The folder is static state of CSettingsStore, so it would outlast this test's objects if it
    // were not replaced here.
    void TearDown() override { CSettingsStore::SetSettingsFolder(QString()); }
};

TEST_F(FrameSettingsB, FirstRunReadsDefaultsAndCreatesTheValues)
{
    CMainFrameSettingsB settings;
    settings.Load();
    settings.LoadSpelling();
    EXPECT_EQ(settings.zoom, 100); // the created 1 is out of range
    EXPECT_EQ(settings.ribbonMinimized, 1);
    EXPECT_EQ(settings.showStatusbar, 1);
    // Load keeps a look number that IsLook rejects: the created 1 arrives in the field unchanged,
    // unlike the created zoom, which becomes 100.
    EXPECT_EQ(settings.applicationLook, 1); // no look of the four
    EXPECT_FALSE(IsLook(settings.applicationLook));
    EXPECT_EQ(settings.runDialog, 1);
    // The default language exists only in the field. The stored text is created empty, as the last
    // check of this test shows.
    EXPECT_EQ(settings.spellLang1, QStringLiteral("ru_RU"));
    EXPECT_TRUE(settings.spellLang2.isEmpty());
    // Missing numbers were created as 1, texts empty.
    CSettingsStore store;
    // 77 differs from the created 1, so reading 1 shows that the answer comes from the stored
    // value and not from the second argument.
    EXPECT_EQ(store.GetNumber(QStringLiteral("zoomport"), 77), 1u);
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang1")), QString());
}

TEST_F(FrameSettingsB, StoredZoomAndLookAreCheckedAfterARun)
{
    // Zoom is kept from 50 to 200, both ends included, so 49, 201 and 0 all become 100. For the
    // look only 0 is replaced, by 5840; other numbers pass through, even 9999.
    struct Case {
        uint32_t storedZoom;
        int zoom;
        uint32_t storedLook;
        int look;
    } const cases[] = {
        {49, 100, 0, 5840}, {50, 50, 1, 1}, {200, 200, 5841, 5841}, {201, 100, 5843, 5843}, {0, 100, 9999, 9999},
    };
    for (const Case& c : cases) {
        // The rows share one settings folder, so each writes both values again before a new
        // settings object loads them.
        CSettingsStore store;
        store.SetNumber(QStringLiteral("zoomport"), c.storedZoom);
        store.SetNumber(QStringLiteral("ApplicationLook"), c.storedLook);
        CMainFrameSettingsB settings;
        settings.Load();
        EXPECT_EQ(settings.zoom, c.zoom) << c.storedZoom;
        EXPECT_EQ(settings.applicationLook, c.look) << c.storedLook;
    }
}

TEST_F(FrameSettingsB, FirstRunPlacementIsMaximisedWithTheFactorsRectangle)
{
    // Only the right edge follows the factor, 811 at 1.0 and 899 at 1.25. The other three numbers
    // stay 3, 4 and 698.
    struct Case {
        float factor;
        int right;
    } const cases[] = {{1.0f, 811}, {1.25f, 899}};
    for (const Case& c : cases) {
        // Starts as false so that true can only come from the call. The second row still reports a
        // first run, which means that loading a placement does not store one.
        bool firstRun = false;
        const WindowPlacement placement = LoadMainWindowPlacementB(c.factor, &firstRun);
        EXPECT_TRUE(firstRun);
        EXPECT_EQ(placement.showCmd, SwShowMaximized);
        EXPECT_EQ(placement.normal, (WindowRect{3, 4, c.right, 698})) << c.factor;
    }
}

TEST_F(FrameSettingsB, SavedNormalPlacementComesBackAndMaximisedKeepsTheRectangle)
{
    CMainFrameSettingsB settings;
    WindowPlacement normal;
    normal.showCmd = SwShowNormal;
    normal.normal = {10, 20, 700, 500};
    settings.Save(normal);
    // Starts as true, the opposite of the expected answer, so the check fails if the call leaves
    // the flag alone.
    bool firstRun = true;
    WindowPlacement read = LoadMainWindowPlacementB(1.0f, &firstRun);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(read.showCmd, SwShowNormal);
    EXPECT_EQ(read.normal, (WindowRect{10, 20, 700, 500}));

    // Closing maximised writes "show" 3 and leaves the rectangle as it was.
    WindowPlacement maximised;
    maximised.showCmd = SwShowMaximized;
    // Differs from the saved rectangle in every number. If Save wrote it, the read below would
    // give 0, 0, 1920, 1080 and the window's normal size would be lost.
    maximised.normal = {0, 0, 1920, 1080};
    settings.Save(maximised);
    read = LoadMainWindowPlacementB(1.0f, &firstRun);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(read.showCmd, SwShowMaximized);
    EXPECT_EQ(read.normal, (WindowRect{10, 20, 700, 500}));
}

TEST_F(FrameSettingsB, SaveWritesTheSwitchesAndZoom)
{
    CMainFrameSettingsB settings;
    // 150 lies within 50 to 200, otherwise Load would turn it into 100. The switches are set to 0
    // because a missing number is created as 1, so reading 0 back proves that it was saved.
    settings.zoom = 150;
    settings.ribbonMinimized = 0;
    settings.showStatusbar = 0;
    settings.loadLastDocument = 0;
    settings.Save(WindowPlacement{});
    // A second object, so the values must come from the store and not from the fields set above.
    CMainFrameSettingsB read;
    read.Load();
    EXPECT_EQ(read.zoom, 150);
    EXPECT_EQ(read.ribbonMinimized, 0);
    EXPECT_EQ(read.showStatusbar, 0);
    EXPECT_EQ(read.loadLastDocument, 0);
}

TEST_F(FrameSettingsB, StoredSpellingCodesAreRead)
{
    CSettingsStore store;
    store.SetString(QStringLiteral("spelllang1"), QStringLiteral("en_US"));
    store.SetString(QStringLiteral("spelllang2"), QStringLiteral("ru_RU"));
    CMainFrameSettingsB settings;
    // Works without a Load before it; the spelling codes are read by this call alone.
    settings.LoadSpelling();
    EXPECT_EQ(settings.spellLang1, QStringLiteral("en_US"));
    EXPECT_EQ(settings.spellLang2, QStringLiteral("ru_RU"));
}

TEST(ScreenFactorB, NinetySixDotsIsOne)
{
    EXPECT_FLOAT_EQ(ScreenScaleFromDpi(96), 1.0f);
    // The factor is not the plain quotient: 120 / 96 is 1.25, but the function gives 1.24.
    EXPECT_FLOAT_EQ(ScreenScaleFromDpi(120), 1.24f);
}

TEST(FontListsB, MonospaceFaceNeedsConsolasExactly)
{
    // The whole name must match, case included, so "consolas" and "Consolas Mono" both fall back
    // to Courier New, as does an empty list.
    struct Case {
        QStringList families;
        const char* face;
    } const cases[] = {
        {{QStringLiteral("Arial"), QStringLiteral("Consolas")}, "Consolas"},
        {{QStringLiteral("consolas"), QStringLiteral("Arial")}, "Courier New"},
        {{QStringLiteral("Consolas Mono")}, "Courier New"},
        {{}, "Courier New"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonospaceFaceOf(c.families), QString::fromLatin1(c.face)) << c.families.join(QLatin1Char(',')).toStdString();
    // One call fills both globals: the list in the order given, and the face picked from it.
    SetFontFamilies({QStringLiteral("Tahoma"), QStringLiteral("Consolas")});
    EXPECT_EQ(g_fontFamilies, (QStringList{QStringLiteral("Tahoma"), QStringLiteral("Consolas")}));
    EXPECT_EQ(g_monospaceFontFace, QStringLiteral("Consolas"));
}

TEST(QuestionPagesB, StartPageAndStoredPageFollowTheCommand)
{
    // 808 with a stored page beyond the count starts on the last page.
    EXPECT_EQ(QuestionStartPage(Cmd(CommandId::LastDialog), 5, 3), 2);
    // Pages count from 0, so a stored 3 is already past the end of three pages and becomes 2.
    EXPECT_EQ(QuestionStartPage(Cmd(CommandId::LastDialog), 3, 3), 2);
    EXPECT_EQ(QuestionStartPage(Cmd(CommandId::LastDialog), 1, 3), 1);
    // 807 ignores the stored page 2 and starts at 0.
    EXPECT_EQ(QuestionStartPage(Cmd(CommandId::FirstDialog), 2, 3), 0);

    struct Case {
        int command;
        int current;
        uint16_t before;
        uint16_t after;
    } const cases[] = {
        {Cmd(CommandId::FirstDialog), 0, 2, 2}, // 807 ending on page 0 keeps the stored page
        {Cmd(CommandId::FirstDialog), 1, 2, 1},
        {Cmd(CommandId::LastDialog), 0, 2, 0},  // 808 stores every page, 0 included
        {Cmd(CommandId::LastDialog), 2, 0, 2},
    };
    for (const Case& c : cases) {
        // A copy, because StoreQuestionPage changes its third argument in place and the row is
        // const.
        uint16_t stored = c.before;
        StoreQuestionPage(c.command, c.current, stored);
        EXPECT_EQ(stored, c.after) << c.command << " " << c.current;
    }
}

} // namespace
