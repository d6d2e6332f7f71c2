// The main windows without a window: program A's settings on a first start
// and after a run, the window placements, status texts, documents found by name,
// register owner numbers, folder warnings and the start-up checks.
#include <QDir>
#include <QFile>
#include <QLocale>

#include "common/testenv.h"
#include "composer/composertest.h"
#include "platform/settingsstore.h"
#include "appshell/mainframestate.h"

namespace {

// Checks the values and rules behind the main window by calling them directly. The fixture tests
// share one settings store: some put numbers and strings into it by key and read them through Load
// or the placement loaders, others save through the code under test and then look at the raw keys.
// The store's folder is replaced for each fixture test, so what one test saves is not there for
// the next. The MainFrameRules tests need no store and compare plain functions with expected
// results, mostly from tables; the last of them also writes a global and sets it to 0 itself.
class MainFrameStateTest : public ::testing::Test {
protected:
    // The first-start test depends on this new folder: it expects that nothing has been stored
    // yet. TearDown undoes the two steps in reverse order.
    void SetUp() override
    {
        composertest::ResetGlobals();
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
    }
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        composertest::ResetGlobals();
    }
    static uint32_t Number(const char* name) { return CSettingsStore().GetNumber(QString::fromLatin1(name)); }
    static void SetNumber(const char* name, int value)
    {
        // The store holds unsigned 32-bit numbers, so a negative value goes in as its two's
        // complement: -5 becomes 4294967291.
        CSettingsStore().SetNumber(QString::fromLatin1(name), uint32_t(int32_t(value)));
    }
};

} // namespace

TEST_F(MainFrameStateTest, FirstStartReadsEveryMissingNumberAsOne)
{
    CMainFrameSettings settings;
    settings.Load();
    EXPECT_EQ(settings.zoom, 100); // 1 is outside 50 to 200
    // Developer mode is stored as text, so the rule that a missing number reads as 1 does not turn
    // it on.
    EXPECT_EQ(settings.developMode, 0);
    EXPECT_EQ(settings.highlightText, 0);
    EXPECT_EQ(settings.runDialog, 1);       // questions run on opening
    EXPECT_EQ(settings.openMode, 1);        // templates open in compose mode
    EXPECT_EQ(settings.loadLastDocument, 1); // the last template reopens
    EXPECT_EQ(settings.showToolbarText, 1);
    // The missing values were created as they were read.
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("DevelopMode")), QString());
    EXPECT_EQ(Number("runDialog"), 1u);

    // With nothing stored, top and bottom both read as 1. Their sum of 2 counts as never saved, so
    // the window starts maximised with a built-in rectangle instead of 1, 1, 1, 1.
    const WindowPlacement main = LoadMainWindowPlacement(1.0f);
    EXPECT_EQ(main.showCmd, SwShowMaximized);
    EXPECT_EQ(main.normal, (WindowRect{20, 21, 1057, 778}));
    // The built-in rectangle depends on the argument: at 1.24 the left edge stays 20, the top
    // moves from 21 to 10, and the right and bottom edges grow to 1154 and 833.
    EXPECT_EQ(LoadMainWindowPlacement(1.24f).normal, (WindowRect{20, 10, 1154, 833}));

    const WindowPlacement child = LoadChildWindowPlacement();
    EXPECT_EQ(child.showCmd, SwShowMaximized);
    EXPECT_EQ(child.normal, (WindowRect{0, 0, 721, 416}));
}

TEST_F(MainFrameStateTest, ZoomAndDeveloperModeAreCheckedOnReading)
{
    // Both limits are inclusive, and a value outside them becomes 100 rather than the nearest
    // limit: 201 gives 100, not 200.
    struct Case {
        int stored;
        int zoom;
    } zooms[] = {{49, 100}, {50, 50}, {120, 120}, {200, 200}, {201, 100}, {-5, 100}};
    for (const Case& c : zooms) {
        SetNumber("zoomport", c.stored);
        CMainFrameSettings settings;
        settings.Load();
        EXPECT_EQ(settings.zoom, c.zoom) << c.stored;
    }
    struct Text {
        const char* stored;
        // Only the exact text "yes" turns the mode on; case and a trailing space matter, and "1"
        // does not count. Text highlighting has no stored value set here and follows the mode.
        int on;
    } modes[] = {{"yes", 1}, {"YES", 0}, {"yes ", 0}, {"", 0}, {"1", 0}};
    for (const Text& t : modes) {
        CSettingsStore().SetString(QStringLiteral("DevelopMode"), QString::fromLatin1(t.stored));
        CMainFrameSettings settings;
        settings.Load();
        EXPECT_EQ(settings.developMode, t.on) << t.stored;
        EXPECT_EQ(settings.highlightText, t.on) << t.stored;
    }
}

TEST_F(MainFrameStateTest, SavedSettingsComeBackAtTheNextStart)
{
    CMainFrameSettings settings;
    settings.Load();
    // The values differ from what a first start gives, so a setting that was not saved or not read
    // back would show up as its default.
    settings.zoom = 150;
    settings.developMode = 1;
    settings.openMode = 0;
    settings.runDialog = 0;
    // A value above 1 shows that this setting is kept as a number and not reduced to on or off.
    settings.loadLastDocument = 4;
    settings.showToolbarText = 0;
    // The left edge of -8 must survive the unsigned store and come back negative.
    settings.Save({SwShowNormal, {-8, 30, 900, 700}, true});
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("DevelopMode")), QStringLiteral("yes"));
    EXPECT_EQ(Number("normterm"), 1u);

    CMainFrameSettings next;
    next.Load();
    EXPECT_EQ(next.zoom, 150);
    EXPECT_EQ(next.developMode, 1);
    EXPECT_EQ(next.openMode, 0);
    EXPECT_EQ(next.runDialog, 0);
    EXPECT_EQ(next.loadLastDocument, 4);
    EXPECT_EQ(next.showToolbarText, 0);
    const WindowPlacement placement = LoadMainWindowPlacement(1.0f);
    EXPECT_EQ(placement.showCmd, SwShowNormal);
    EXPECT_EQ(placement.normal, (WindowRect{-8, 30, 900, 700}));

    // Closed maximised: "show" 3 and the rectangle of the last normal close stays.
    next.Save({SwShowMaximized, {1, 2, 3, 4}, true});
    EXPECT_EQ(Number("show"), 3u);
    EXPECT_EQ(Number("cscx"), 900u);
    EXPECT_EQ(LoadMainWindowPlacement(1.0f).showCmd, SwShowMaximized);
    EXPECT_FALSE(LoadMainWindowPlacement(1.0f).hasNormal);
}

TEST_F(MainFrameStateTest, StoredRectangleWithTinyTopAndBottomCountsAsNeverSaved)
{
    SetNumber("show", 1);
    SetNumber("csx", 100);
    SetNumber("csy", 1);
    SetNumber("cscx", 500);
    SetNumber("cscy", 1);
    // Top 1 plus bottom 1 is 2, the same as two missing numbers, so the stored "show" of 1 and the
    // edges 100 and 500 are ignored too.
    WindowPlacement placement = LoadMainWindowPlacement(1.0f);
    EXPECT_EQ(placement.showCmd, SwShowMaximized);
    EXPECT_EQ(placement.normal, (WindowRect{20, 21, 1057, 778}));
    SetNumber("cscy", 2); // 1 + 2 = 3 is taken as saved
    placement = LoadMainWindowPlacement(1.0f);
    EXPECT_EQ(placement.showCmd, SwShowNormal);
    EXPECT_EQ(placement.normal, (WindowRect{100, 1, 500, 2}));
}

TEST_F(MainFrameStateTest, DocumentWindowKeepsTheRectangleOfItsLastNormalClose)
{
    SaveChildWindowPlacement({SwShowNormal, {10, 20, 610, 420}, true});
    // "cscy" belongs to the main window's rectangle, not to the document window's.
    SetNumber("cscy", 800); // the main window saved its placement once
    EXPECT_EQ(LoadChildWindowPlacement().normal, (WindowRect{10, 20, 610, 420}));
    // The rectangle is restored but the show state is not: a document window closed normal still
    // opens maximised.
    EXPECT_EQ(LoadChildWindowPlacement().showCmd, SwShowMaximized);

    // A maximised close records its state in "cshow" but leaves the stored rectangle alone, so 0,
    // 0, 5, 5 is dropped.
    SaveChildWindowPlacement({SwShowMaximized, {0, 0, 5, 5}, true});
    EXPECT_EQ(Number("cshow"), 3u);
    EXPECT_EQ(LoadChildWindowPlacement().normal, (WindowRect{10, 20, 610, 420}));
}

TEST(MainFrameRules, StatusMessages)
{
    // Negative codes go to pane 1 and codes 0 to 5 to pane 2, where 0 has an empty text. Code 6
    // stands for an unknown one: pane 0 and no text. The owner's name is passed with every code
    // but may appear only for -1.
    struct Case {
        int code;
        int pane;
        const char* text;
    } cases[] = {
        {-2, 1, " Реестр недоступен "},
        {-1, 1, " Владелец реестра: ООО \"Вега\""},
        {0, 2, ""},
        {1, 2, " Активный шаблон открыт без прав на сохранение изменений"},
        {2, 2, " База данных открыта без прав на внесение изменений"},
        {3, 2, " Реестр открыт без прав на внесение изменений"},
        {4, 2, " Архивный документ"},
        {5, 2, " База данных недоступна"},
        {6, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusMessagePane(c.code), c.pane) << c.code;
        EXPECT_EQ(StatusMessageText(c.code, QStringLiteral("ООО \"Вега\"")), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST(MainFrameRules, OpenDocumentsAreFoundByFileName)
{
    // Only the last path component counts, after either kind of slash, without its extension and
    // regardless of case. A doubled ".adf" is dropped whole, while a longer name or a folder of
    // that name does not match.
    struct Case {
        const char* path;
        const char* name;
        bool match;
    } cases[] = {
        {"/home/u/Документы/реестр.adf", "Реестр", true},
        {"/home/u/Документы/РЕЕСТР.ADF", "реестр", true},
        {"/home/u/x/Реестр.adf.adf", "Реестр", true},
        {"C:\\Data\\Контроль.adf", "Контроль", true},
        {"/home/u/Реестр старый.adf", "Реестр", false},
        {"/home/u/Реестр.adf/other.adf", "Реестр", false},
        {"", "Реестр", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentNameMatches(QString::fromUtf8(c.path), QString::fromUtf8(c.name)), c.match) << c.path;
}

// A replaced or deleted file closes the documents of that file only: a
// «Договор» of another folder is another file.
TEST(MainFrameRules, AReplacedFileNamesItsDocumentsByTheirFullPath)
{
    const QString root = testenv::MakeTempFolder(QStringLiteral("paths"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Аренда")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Купля")));
    ASSERT_TRUE(testenv::WriteFileBytes(root + QStringLiteral("Аренда/Договор.adf"), "a"));
    ASSERT_TRUE(testenv::WriteFileBytes(root + QStringLiteral("Купля/Договор.adf"), "b"));
    // Through this symbolic link the same file has a second path that tidying the text cannot
    // reveal; the path must be resolved on disk to match.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("Аренда"), root + QStringLiteral("ссылка")));
    const QString replaced = root + QStringLiteral("Аренда/Договор.adf");
    const struct {
        QString open;
        bool match;
    } cases[] = {
        {root + QStringLiteral("Аренда/Договор.adf"), true},
        {root + QStringLiteral("Купля/../Аренда/Договор.adf"), true},
        {root + QStringLiteral("ссылка/Договор.adf"), true},
        {root + QStringLiteral("Купля/Договор.adf"), false},
        {root + QStringLiteral("Аренда/договор.adf"), false},
        {root + QStringLiteral("Нет/Договор.adf"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentPathMatches(c.open, replaced), c.match) << c.open.toStdString();
    // A file that is gone by now still names its own documents only.
    const QString gone = root + QStringLiteral("Нет/Договор.adf");
    // The folder "Нет" was never created, so nothing can be resolved on disk, yet the "./" must
    // still be ignored in the comparison.
    EXPECT_TRUE(DocumentPathMatches(root + QStringLiteral("Нет/./Договор.adf"), gone));
    EXPECT_FALSE(DocumentPathMatches(root + QStringLiteral("Купля/Договор.adf"), gone));
    EXPECT_FALSE(DocumentPathMatches(replaced, QString()));
}

TEST(MainFrameRules, RegisterOwnerNumbers)
{
    // A true flag adds 100000 to the record number. The way back subtracts it only above 100000,
    // so 100007 gives 7, while 100000 and 42 come back unchanged.
    EXPECT_EQ(RegisterOwnerNumber(true, 7), 100007);
    EXPECT_EQ(RegisterOwnerNumber(false, 7), 7);
    EXPECT_EQ(RegisterOwnerRecordId(100007), 7);
    EXPECT_EQ(RegisterOwnerRecordId(100000), 100000);
    EXPECT_EQ(RegisterOwnerRecordId(42), 42);
}

TEST(MainFrameRules, FolderWarningNamesTheFolderInBothTexts)
{
    const QString folder = QStringLiteral("/mnt/нет/шаблоны/");
    const AbsentDataTexts texts = AbsentFolderTexts(DataFolderKind::Templates, folder);
    EXPECT_EQ(texts.heading, QStringLiteral("Указанная вами папка для размешения шаблонов /mnt/нет/шаблоны/ не доступна."));
    EXPECT_TRUE(texts.advice.startsWith(QStringLiteral(
        "- изменить текущие настройки пути к папке, указав действительное местоположение шаблонов, или\n\n- создать "
        "папку '/mnt/нет/шаблоны/' и скопировать в нее ваши библиотеки шаблонов, или\n\n- установить")));
    EXPECT_TRUE(texts.advice.endsWith(QStringLiteral("настройками программы по умолчанию.\n")));
    // The advice for fragments has no step about copying libraries: the sentence goes from
    // creating the folder straight to the next choice.
    const AbsentDataTexts fragments = AbsentFolderTexts(DataFolderKind::Fragments, folder);
    EXPECT_TRUE(fragments.advice.contains(QStringLiteral("местоположение списков, или\n\n- создать папку "
                                                         "'/mnt/нет/шаблоны/', или\n\n- установить")));
    EXPECT_EQ(AbsentFolderTexts(DataFolderKind::OwnerDatabase, folder).heading,
              QStringLiteral("Указанная вами папка для размешения базы данных физических и юридических лиц "
                             "/mnt/нет/шаблоны/ не доступна."));
}

TEST(MainFrameRules, StartUpChecks)
{
    // The language alone decides, so Russian in another country passes as well.
    EXPECT_TRUE(IsRussianLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    EXPECT_TRUE(IsRussianLocale(QLocale(QLocale::Russian, QLocale::Ukraine)));
    EXPECT_FALSE(IsRussianLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(IsRussianLocale(QLocale::c()));

    struct Case {
        const char* text;
        int is7;
    } versions[] = {{"11.0000", 1}, {"6.0", 0}, {"7.0.5730", 1}, {"102.0.5005.177", 1}, {"Opening Error", 0}, {"", 0}};
    for (const Case& c : versions) {
        // 5 is neither possible result, so a call that left the global untouched would fail, also
        // for a text without a number.
        g_browserIs7OrLater = 5;
        // The major version is compared as a whole number: 11 and 102 pass although their first
        // digit is below 7. Text that is no version gives 0.
        ApplyBrowserVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(g_browserIs7OrLater, c.is7) << c.text;
    }
    // No fixture resets the global for this test, so it must not leave the last result behind.
    g_browserIs7OrLater = 0;
}
