// The view's dictionary commands (the table of 32945 to 32976, their check
// marks and the stored codes) and its inserts (the folder check, the chosen
// text as plain text at the selection, the database insert only with the
// template's database open).
#include <gtest/gtest.h>

#include <QAction>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/findbar.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewglobals.h"
#include "htmlview/viewmodes.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace spell_view_commands_test {

using uitest::WaitUntil;

TEST(DictionaryCommands, FollowTheTable)
{
    const struct {
        int id;
        const char* first;
        const char* second;
        const char* newFirst;
        const char* newSecond;
    } cases[] = {
        {32956, "en_US", "", "ru_RU", ""},         // Russian (Russia) first
        {32949, "ru_RU", "en_US", "en_US", ""},    // the second chosen as first empties the second
        {32958, "ru_RU", "de_DE", "en_AU", "de_DE"}, // no menu item: en_AU first
        {32973, "ru_RU", "en_US", "ru_RU", ""},    // the first chosen as second: none
        {32965, "ru_RU", "", "ru_RU", "en_US"},
        {32970, "ru_RU", "", "ru_RU", "de_DE"},    // German (Germany) second
        {32969, "ru_RU", "", "ru_RU", "de_CH"},    // German (Switzerland) second
        {32976, "ru_RU", "", "ru_RU", "es_ES"},
        {32960, "ru_RU", "en_US", "ru_RU", ""},    // "Do Not Use"
        {32968, "ru_RU", "en_US", "ru_RU", ""},
        {32975, "ru_RU", "en_US", "ru_RU", ""},
    };
    for (const auto& c : cases) {
        QString first = QString::fromUtf8(c.first), second = QString::fromUtf8(c.second);
        CTervikView::ApplyDictionaryCommand(c.id, first, second);
        EXPECT_EQ(first, QString::fromUtf8(c.newFirst)) << c.id;
        EXPECT_EQ(second, QString::fromUtf8(c.newSecond)) << c.id;
    }
    QString code;
    bool second = false;
    EXPECT_FALSE(CTervikView::DictionaryCommandCode(32944, &code, &second));
    EXPECT_FALSE(CTervikView::DictionaryCommandCode(32977, &code, &second));
}

TEST(DictionaryCommands, CheckMarks)
{
    const QString ru = QStringLiteral("ru_RU"), en = QStringLiteral("en_US"), none;
    EXPECT_TRUE(CTervikView::IsDictionaryCommandChecked(32956, ru, en));
    EXPECT_FALSE(CTervikView::IsDictionaryCommandChecked(32973, ru, en));
    EXPECT_TRUE(CTervikView::IsDictionaryCommandChecked(32965, ru, en));
    EXPECT_FALSE(CTervikView::IsDictionaryCommandChecked(32960, ru, en));
    EXPECT_TRUE(CTervikView::IsDictionaryCommandChecked(32960, ru, none));
    EXPECT_FALSE(CTervikView::IsDictionaryCommandChecked(32968, ru, none));
    EXPECT_FALSE(CTervikView::IsDictionaryCommandChecked(32975, ru, none));
    EXPECT_FALSE(CTervikView::IsDictionaryCommandChecked(32958, QStringLiteral("en_AU"), none));
    EXPECT_TRUE(CTervikView::IsDictionaryCommandChecked(32945, QStringLiteral("en_AU"), none));
}

// The view's services: the two codes as a main window would hold them, the
// texts chosen for the inserts and the warnings shown.
class RecordingServices : public IViewServices {
public:
    QString first = QStringLiteral("ru_RU"), second = QStringLiteral("en_US");
    int codeChanges = 0;
    QList<int> chosen;
    bool choose = true; // false: the dialog cancelled
    QString text = QStringLiteral("вставка <b>&");
    QStringList warnings;

    void GetSpellingCodes(QString& f, QString& s) override
    {
        f = first;
        s = second;
    }
    void SetSpellingCodes(const QString& f, const QString& s) override
    {
        first = f;
        second = s;
        ++codeChanges;
    }
    bool ChooseInsertText(CTervikView&, int command, QString* out) override
    {
        chosen << command;
        if (!choose)
            return false;
        *out = text;
        return true;
    }
    void ShowAbsentData(const QString& heading, const QString&) override { warnings << heading; }
};

struct ViewCommands : ::testing::Test {
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::B);
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        previous = SetViewServices(&services);
    }
    void TearDown() override
    {
        view.reset();
        SetViewServices(previous);
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }
    RecordingServices services;
    IViewServices* previous = nullptr;
    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
};

TEST_F(ViewCommands, DictionaryCommandsStoreTheCodes)
{
    view = std::make_unique<CTervikView>(&doc);
    CSettingsStore store;
    store.SetString(QStringLiteral("spelllang2"), QStringLiteral("en_US"));
    ASSERT_TRUE(view->OnSpellCommand(32973)); // Russian second while it is first
    EXPECT_EQ(services.second, QString());
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang2")), QString());

    services.second = QStringLiteral("de_DE");
    store.SetString(QStringLiteral("spelllang2"), QStringLiteral("de_DE"));
    ASSERT_TRUE(view->OnSpellCommand(32952)); // German (Germany) first while it is second
    EXPECT_EQ(services.first, QStringLiteral("de_DE"));
    EXPECT_EQ(services.second, QString());
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang1")), QStringLiteral("de_DE"));
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang2")), QString());
    EXPECT_EQ(services.codeChanges, 2);

    QAction doNotUse, german;
    ASSERT_TRUE(view->UpdateSpellCommand(32960, &doNotUse));
    ASSERT_TRUE(view->UpdateSpellCommand(32952, &german));
    EXPECT_TRUE(doNotUse.isChecked());
    EXPECT_TRUE(german.isChecked());
    EXPECT_TRUE(german.isEnabled());
    QAction other;
    EXPECT_FALSE(view->UpdateSpellCommand(32944, &other));
    EXPECT_FALSE(view->OnSpellCommand(116));
}

TEST_F(ViewCommands, InsertsCheckTheirFolderAndPutPlainTextAtTheSelection)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    g_dataFolders.fragmentsFolder = g_dataFolders.dbFolder + QStringLiteral("missing/");
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Начало конец.")), nullptr);
    g_appState.viewMode = ViewModeEditText; // the "&Правка" tab: the text edited by hand
    view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));

    // The fragments folder is missing: the warning names it, nothing is chosen.
    view->OnSpellCommand(Cmd(CommandId::InsertFromFragmentList));
    ASSERT_EQ(services.warnings.size(), 1);
    EXPECT_EQ(services.warnings.at(0), QStringLiteral("Указанная вами папка для размешения списков текстовых "
                                                      "фрагментов ") +
                                           g_dataFolders.fragmentsFolder + QStringLiteral(" не доступна."));
    EXPECT_TRUE(services.chosen.isEmpty());

    // The database insert without the template's database: chosen, not inserted.
    ASSERT_FALSE(doc.m_pTemplateDb);
    view->OnSpellCommand(Cmd(CommandId::InsertFromDatabase));
    EXPECT_EQ(services.chosen, QList<int>{113});

    // The clause insert: the text replaces the selection as plain text.
    viewtest::RunJs(*view, QStringLiteral("(function(){ var w = document.evaluate(\"//text()[contains(.,'Начало')]\","
                                          " document, null, 9, null).singleNodeValue; var r = document.createRange();"
                                          " r.setStart(w, w.data.indexOf('Начало')); r.setEnd(w, w.data.indexOf('Начало') + 6);"
                                          " var s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()"));
    view->OnSpellCommand(Cmd(CommandId::InsertFromClauses));
    EXPECT_EQ(services.chosen, (QList<int>{113, 115}));
    EXPECT_TRUE(WaitUntil([&] {
        return viewtest::RunJs(*view, QStringLiteral("document.body.textContent"))
            .toString()
            .contains(QStringLiteral("вставка <b>& конец."));
    }));
    EXPECT_FALSE(viewtest::RunJs(*view, QStringLiteral("document.body.textContent"))
                     .toString()
                     .contains(QStringLiteral("Начало")));
}

// What the page holds as text.
QString PageText(CTervikView& view)
{
    return viewtest::RunJs(view, QStringLiteral("document.body.textContent")).toString();
}

// The caret right after the word "Начало".
bool CaretAfterStart(CTervikView& view)
{
    return viewtest::RunJs(view, QStringLiteral("(function(){ var w = document.evaluate(\"//text()[contains(.,'Начало')]\","
                                                " document, null, 9, null).singleNodeValue; if (!w) return false;"
                                                " var r = document.createRange(); r.setStart(w, w.data.indexOf('Начало') + 6);"
                                                " r.collapse(true); var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
                                                " return true; })()"))
        .toBool();
}

TEST_F(ViewCommands, InsertsPutTheChosenTextAtTheCaretAndNothingWhenNothingIsChosen)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    g_dataFolders.fragmentsFolder = g_dataFolders.dbFolder;
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Начало конец.")), nullptr);
    g_appState.viewMode = ViewModeEditText;
    view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    const QString before = PageText(*view);

    // Cancelled, and OK with nothing chosen: nothing goes in.
    for (bool choose : {false, true}) {
        services.choose = choose;
        services.text.clear();
        ASSERT_TRUE(CaretAfterStart(*view));
        view->OnSpellCommand(Cmd(CommandId::InsertFromFragmentList));
    }
    EXPECT_EQ(services.chosen, (QList<int>{114, 114}));
    // Then a text chosen: the page's scripts run in order, so it alone stands
    // at the caret once it shows.
    services.choose = true;
    services.text = QStringLiteral(" из списка");
    ASSERT_TRUE(CaretAfterStart(*view));
    view->OnSpellCommand(Cmd(CommandId::InsertFromFragmentList));
    services.text = QStringLiteral(" из сборника");
    ASSERT_TRUE(CaretAfterStart(*view));
    view->OnSpellCommand(Cmd(CommandId::InsertFromClauses));
    ASSERT_TRUE(WaitUntil([&] { return PageText(*view).contains(QStringLiteral("из сборника из списка")); }))
        << PageText(*view).toStdString();
    QString expected = before;
    expected.replace(QStringLiteral("Начало конец"), QStringLiteral("Начало из сборника из списка конец"));
    EXPECT_EQ(PageText(*view), expected);
    EXPECT_TRUE(services.warnings.isEmpty());
}

TEST_F(ViewCommands, InsertIntoAPageThatIsNotEditedSaysWhy)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    g_dataFolders.fragmentsFolder = g_dataFolders.dbFolder;
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Начало конец.")), nullptr);
    view = std::make_unique<CTervikView>(&doc); // the compose mode
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    const QString before = PageText(*view);
    MessageRecorder messages;
    for (int command : {113, 114, 115}) {
        messages.Clear();
        view->OnSpellCommand(command);
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Вставить текст можно только в режиме правки текста документа.")})
            << command;
    }
    EXPECT_TRUE(services.chosen.isEmpty());
    EXPECT_EQ(PageText(*view), before);
}

// Program B's 799 opens the find bar both programs share.
TEST_F(ViewCommands, FindOpensTheFindBar)
{
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Начало конец.")), nullptr);
    CTervikView::InstallProgramBCommands();
    view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    EXPECT_EQ(view->FindBar(), nullptr);
    ASSERT_TRUE(view->OnCommand(Cmd(CommandId::Find)));
    ASSERT_NE(view->FindBar(), nullptr);
    EXPECT_TRUE(view->FindBar()->isVisible());
}

} // namespace spell_view_commands_test
