// The view's dictionary commands (the table of 32945 to 32976, their check
// marks and the stored codes) and its inserts (the folder check, the chosen
// text as plain text at the selection, in the look of its paragraph, the
// database insert only with the template's database open); pasted text in
// the look of its place; the keys back on the page after the dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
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
#include "programb_ui/pageroundtrip.h"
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
    bool ChooseInsertText(CTervikView& view, int command, QString* out) override
    {
        chosen << command;
        if (dialog)
            dialog(view);
        if (!choose)
            return false;
        *out = text;
        return true;
    }
    void ShowAbsentData(const QString& heading, const QString&) override { warnings << heading; }
    // A dialog as the chooser or the spell check would show it (none when empty).
    std::function<void(CTervikView&)> dialog;
    QString checked; // the body the spell check gives back (empty: unchanged)
    int RunSpellCheck(CTervikView& view, QString& html) override
    {
        if (dialog)
            dialog(view);
        if (checked.isEmpty())
            return 0;
        html = checked;
        return 1;
    }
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

// The look of the text that holds the words: its element's face and size,
// and whether both stand in the same element.
QVariantList LookOf(CTervikView& view, const QString& first, const QString& second)
{
    return viewtest::RunJs(view, QStringLiteral(
        "(function(a, b){ function at(w){ var n = document.evaluate(\"//text()[contains(.,'\" + w + \"')]\","
        " document, null, 9, null).singleNodeValue; return n ? n.parentElement : null; }"
        " var x = at(a), y = at(b); if (!x || !y) return [];"
        " var cx = getComputedStyle(x), cy = getComputedStyle(y);"
        " return [cx.fontFamily, cx.fontSize, cy.fontFamily, cy.fontSize, x === y,"
        " !!y.closest('div'), !!y.closest('td')]; })('%1', '%2')").arg(first, second)).toList();
}

// A clause in Times New Roman 12 pt.
CPun* MakeStyledClause(CTervikDoc& doc, const QString& text)
{
    CPun* clause = viewtest::MakeOneClauseTemplate(doc, text);
    if (clause) {
        clause->text3 = QStringLiteral("Times New Roman");
        clause->val0 = 12;
    }
    return clause;
}

// Switches the mode and waits for the new page.
bool Switch(CTervikView& view, int mode)
{
    QSignalSpy complete(&view, &CTervikView::documentComplete);
    view.SwitchViewMode(mode);
    return WaitUntil([&] { return complete.count() > 0; });
}

// Text pasted at the end of a clause, whether the caret stands in its text or
// after its font elements, takes the clause's look, and keeps it when the
// page is made again from the kept text.
TEST_F(ViewCommands, PastedTextTakesTheLookOfItsPlace)
{
    const struct {
        const char* name;
        const char* caret;
    } cases[] = {
        {"in the text",
         "var w = document.evaluate(\"//text()[contains(.,'Начало')]\", document, null, 9, null).singleNodeValue;"
         " r.setStart(w, w.data.length);"},
        {"after the font elements",
         "var w = document.evaluate(\"//text()[contains(.,'Начало')]\", document, null, 9, null).singleNodeValue;"
         " var d = w.parentElement.closest('div'); r.setStart(d, d.childNodes.length);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTervikDoc page;
        ASSERT_NE(MakeStyledClause(page, QStringLiteral("Начало конец.")), nullptr);
        g_appState.viewMode = ViewModeEditText;
        view = std::make_unique<CTervikView>(&page);
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view->focusProxy(); }));
        ASSERT_TRUE(viewtest::RunJs(*view, QStringLiteral("(function(){ var r = document.createRange(); %1"
                                                          " r.collapse(true); var s = getSelection();"
                                                          " s.removeAllRanges(); s.addRange(r); return true; })()")
                                               .arg(QString::fromUtf8(c.caret)))
                        .toBool());
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<span style=\"font-family:'DejaVu Serif';font-size:16px\">Вставка</span>"));
        data->setText(QStringLiteral("Вставка"));
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(view->focusProxy(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(WaitUntil([&] { return PageText(*view).contains(QStringLiteral("Вставка")); }))
            << PageText(*view).toStdString();
        EXPECT_TRUE(PageText(*view).contains(QStringLiteral("Начало конец.Вставка"))) << PageText(*view).toStdString();
        QVariantList look = LookOf(*view, QStringLiteral("Начало"), QStringLiteral("Вставка"));
        ASSERT_EQ(look.size(), 7);
        EXPECT_EQ(look.at(2).toString(), look.at(0).toString());
        EXPECT_EQ(look.at(3).toString(), look.at(1).toString());
        EXPECT_TRUE(look.at(4).toBool()) << "not in the clause's own element";

        // Out of the edit mode and back: the page is made from the kept text.
        ASSERT_TRUE(pagetest::WaitForEarlierChanges(*view));
        ASSERT_TRUE(Switch(*view, ViewModeCompose));
        ASSERT_TRUE(Switch(*view, ViewModeEditText));
        ASSERT_TRUE(WaitUntil([&] { return PageText(*view).contains(QStringLiteral("Вставка")); }));
        look = LookOf(*view, QStringLiteral("Начало"), QStringLiteral("Вставка"));
        ASSERT_EQ(look.size(), 7);
        EXPECT_EQ(look.at(2).toString(), look.at(0).toString());
        EXPECT_EQ(look.at(3).toString(), look.at(1).toString());
        view.reset();
    }
}

// A clause inserted with the caret at the very end of the body goes into a
// paragraph of the sheet in the look of the paragraph before it (the last
// one, "Текст" in its section's own face and size), and wraps inside the sheet.
TEST_F(ViewCommands, AClauseInsertedAtTheEndOfTheBodyGoesIntoAParagraph)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    ASSERT_NE(MakeStyledClause(doc, QStringLiteral("Начало конец.")), nullptr);
    g_appState.viewMode = ViewModeEditText;
    view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    const double sheetWidth =
        viewtest::RunJs(*view, QStringLiteral("document.body.getBoundingClientRect().width")).toDouble();
    ASSERT_TRUE(viewtest::RunJs(*view, QStringLiteral("(function(){ var r = document.createRange();"
                                                      " r.setStart(document.body, document.body.childNodes.length);"
                                                      " r.collapse(true); var s = getSelection(); s.removeAllRanges();"
                                                      " s.addRange(r); return true; })()"))
                    .toBool());
    QString text = QStringLiteral("Пункт");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral(" из сборника");
    services.text = text;
    view->OnSpellCommand(Cmd(CommandId::InsertFromClauses));
    ASSERT_TRUE(WaitUntil([&] { return PageText(*view).contains(text); }));
    const QVariantList look = LookOf(*view, QStringLiteral("Текст"), QStringLiteral("Пункт"));
    ASSERT_EQ(look.size(), 7);
    EXPECT_EQ(look.at(2).toString(), look.at(0).toString());
    EXPECT_EQ(look.at(3).toString(), look.at(1).toString());
    EXPECT_TRUE(look.at(5).toBool()) << "outside every paragraph";
    EXPECT_TRUE(look.at(6).toBool()) << "outside the sheet";
    EXPECT_EQ(viewtest::RunJs(*view, QStringLiteral("document.body.getBoundingClientRect().width")).toDouble(),
              sheetWidth);
    // The caret stands after the text: what comes next follows it.
    services.text = QStringLiteral(" Дальше");
    view->OnSpellCommand(Cmd(CommandId::InsertFromClauses));
    EXPECT_TRUE(WaitUntil([&] { return PageText(*view).contains(text + QStringLiteral(" Дальше")); }))
        << PageText(*view).toStdString();
}

// After the spell check and the insert dialogs the keys go to the page again,
// whatever control of the window had the focus before, and after the check
// nothing of the page stays selected.
TEST_F(ViewCommands, TheKeysGoToThePageAfterTheDialogs)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    g_dataFolders.fragmentsFolder = g_dataFolders.dbFolder;
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Начало конец.")), nullptr);
    g_appState.viewMode = ViewModeEditText;
    QWidget window;
    // The view leaves the window before either goes, however the test ends.
    const std::unique_ptr<QObject, std::function<void(QObject*)>> release(&window, [this](QObject*) {
        if (view)
            view->setParent(nullptr);
        view.reset();
    });
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Кнопка"), &window);
    layout->addWidget(button);
    view = std::make_unique<CTervikView>(&doc);
    layout->addWidget(view.get());
    window.resize(900, 700);
    window.show();
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    view->OnInitialUpdate();
    ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
    window.activateWindow();

    services.dialog = [](CTervikView& owner) {
        uitest::WithModal(
            [&] {
                QDialog dialog(owner.window());
                auto* field = new QLineEdit(&dialog);
                field->setFocus();
                dialog.exec();
            },
            [](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    };
    const struct {
        int command;
        const char* text;  // the text chosen, or the body the check gives back
        const char* shown; // what the page shows then
        const char* typed; // and after the key "x"
    } cases[] = {
        {Cmd(CommandId::InsertFromClauses), "первая", "Началопервая", "Началоперваяx"},
        {Cmd(CommandId::InsertFromFragmentList), "вторая", "Началовторая", "Началовтораяx"},
        {Cmd(CommandId::SpellingCheck), " <table><tbody><tr><td> <div>Проверено</div></td></tr></tbody></table>",
         "Проверено", "xПроверено"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const bool check = c.command == Cmd(CommandId::SpellingCheck);
        ASSERT_TRUE(CaretAfterStart(*view));
        services.text = check ? QString() : QString::fromUtf8(c.text);
        services.checked = check ? QString::fromUtf8(c.text) : QString();
        button->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == button; }));
        view->OnSpellCommand(c.command);
        // The window comes back active, as the window manager makes it once
        // its dialog has gone.
        window.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget() != button; }))
            << "the focus stays on the button";
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view->focusProxy(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        ASSERT_TRUE(WaitUntil([&] { return PageText(*view).contains(QString::fromUtf8(c.shown)); }))
            << PageText(*view).toStdString();
        if (check) {
            EXPECT_TRUE(WaitUntil([&] {
                return viewtest::RunJs(*view, QStringLiteral("getSelection().isCollapsed")).toBool();
            })) << viewtest::RunJs(*view, QStringLiteral("String(getSelection())")).toString().toStdString();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        EXPECT_TRUE(WaitUntil([&] { return PageText(*view).contains(QString::fromUtf8(c.typed)); }))
            << PageText(*view).toStdString();
        // After the check the key went into the first paragraph, not before it.
        if (check) {
            EXPECT_EQ(viewtest::RunJs(*view, QStringLiteral("document.querySelector('div').textContent")).toString(),
                      QString::fromUtf8(c.typed));
        }
    }
}

} // namespace spell_view_commands_test
