// Program B's ribbon widget offscreen: the tab row, the panels built from the
// tables, controls that follow their actions, split buttons and popups,
// minimising, the font boxes and the zoom buttons.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "platform/notifier.h"
#include "common/printqstring.h"
#include "platform/commandids.h"
#include "programb/commandids_b.h"
#include "programb/ribbontables.h"
#include "ribbonfixture.h"
#include "model/body.h"
#include "document/appstate.h"

namespace {

using ribbontest::RibbonFixture;

class RibbonBarTest : public RibbonFixture {
protected:
    // Chooses a tab and lets its panel's pending layout run, so that its
    // controls stand where the panel's layout puts them.
    void ShowTab(int tab)
    {
        ribbon->SetCurrentTab(tab);
        QWidget* panel = ribbon->Panel(tab);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible()) << tab;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

TEST_F(RibbonBarTest, TabRowHoldsTheApplicationButtonTheTabsAndHelpAtTheRight)
{
    EXPECT_EQ(ribbon->CurrentTab(), -1);
    EXPECT_EQ(ribbon->FontFaceBox(), nullptr);
    BuildAndShow();
    QTabBar* tabs = ribbon->TabBar();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->objectName(), QStringLiteral("id9604"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Документ"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Настройка"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("&Правка"));
    EXPECT_EQ(ribbon->CurrentTab(), 0);

    auto* app = ribbon->findChild<QToolButton*>(QStringLiteral("id5032"));
    auto* help = ribbon->findChild<QToolButton*>(QStringLiteral("id57670"));
    ASSERT_NE(app, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(app->menu(), ribbon->ApplicationMenu());
    EXPECT_EQ(app->popupMode(), QToolButton::InstantPopup);
    const QPoint appAt = app->mapTo(ribbon.get(), QPoint(0, 0));
    const QPoint tabsAt = tabs->mapTo(ribbon.get(), QPoint(0, 0));
    const QPoint helpAt = help->mapTo(ribbon.get(), QPoint(0, 0));
    EXPECT_LT(appAt.x(), tabsAt.x());
    EXPECT_GT(helpAt.x(), tabsAt.x() + tabs->width());
    EXPECT_GT(helpAt.x() + help->width(), ribbon->width() - 20) << "help sits at the right end";
    // Help runs its action.
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(runs.value(57670), 1);
}

TEST_F(RibbonBarTest, ARealClickOnATabEmitsTabChangedAndShowsItsPanel)
{
    BuildAndShow();
    QSignalSpy changed(ribbon.get(), &progb::CRibbonBar::tabChanged);
    QTabBar* tabs = ribbon->TabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(ribbon->CurrentTab(), 2);
    EXPECT_TRUE(ribbon->Panel(2)->isVisible());
    EXPECT_FALSE(ribbon->Panel(0)->isVisible());
    // A click on the selected tab changes nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(changed.count(), 1);
    // SetCurrentTab reports too.
    ribbon->SetCurrentTab(1);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 1);
    EXPECT_TRUE(ribbon->Panel(1)->isVisible());
}

TEST_F(RibbonBarTest, ButtonsFollowTheirActions)
{
    // An action that already has a text keeps it; the button shows the
    // ribbon's caption until the action's text changes.
    Action(Cmd(CommandIdB::TemplateLibrary))->setText(QStringLiteral("&Библиотека шаблонов\tCtrl+O"));
    BuildAndShow();
    // Wide enough for every tab as built (a narrower one shrinks its groups).
    ribbon->resize(3000, ribbon->height());
    struct Case {
        int tab, id;
        bool large;
        const char* caption;
    };
    const Case cases[] = {{0, 784, true, "Шаблоны"}, {1, 803, false, "Структура шаблона"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ribbon->SetCurrentTab(c.tab);
        auto* button = OnPanel<QToolButton>(c.tab, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->toolButtonStyle(), c.large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        EXPECT_EQ(button->iconSize(), c.large ? QSize(32, 32) : QSize(16, 16));
        EXPECT_FALSE(button->icon().isNull());
        QAction* action = Action(c.id);
        EXPECT_TRUE(button->isEnabled());
        action->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        action->setEnabled(true);
        EXPECT_TRUE(button->isEnabled());

        action->setCheckable(true);
        action->setChecked(true);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_TRUE(button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(runs.value(c.id), 1);
        EXPECT_FALSE(action->isChecked());
        EXPECT_FALSE(button->isChecked()) << "the button shows the action's state after the click";
        action->setCheckable(false);

        action->setText(QStringLiteral("Другой текст\tCtrl+Q"));
        EXPECT_EQ(button->text(), QStringLiteral("Другой текст"));

        action->setVisible(false);
        EXPECT_FALSE(button->isVisible());
        action->setVisible(true);
        EXPECT_TRUE(button->isVisible());
    }
    // A disabled action's button does not run it.
    Action(Cmd(CommandIdB::Binders))->setEnabled(false);
    ribbon->SetCurrentTab(0);
    QTest::mouseClick(OnPanel<QToolButton>(0, 785), Qt::LeftButton);
    EXPECT_EQ(runs.value(785), 0);
}

TEST_F(RibbonBarTest, SplitButtonsAndPopupsHoldTheirEntries)
{
    BuildAndShow();
    struct Case {
        int tab, id;
        QToolButton::ToolButtonPopupMode mode;
        QList<int> entries;
    };
    const Case cases[] = {
        {0, 807, QToolButton::MenuButtonPopup, {810}},
        {0, 786, QToolButton::InstantPopup, {787}},
        {0, 792, QToolButton::MenuButtonPopup, {793, 794, 795}},
        {1, 57607, QToolButton::MenuButtonPopup, {57607, 57606}},
        {2, 57607, QToolButton::MenuButtonPopup, {57607, 57606}},
        {1, 781, QToolButton::InstantPopup, {5840, 5841, 5842, 5843}},
        {1, 1, QToolButton::MenuButtonPopup, {57876, 57877}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " id " << c.id);
        auto* button = OnPanel<QToolButton>(c.tab, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->popupMode(), c.mode);
        ASSERT_NE(button->menu(), nullptr);
        QList<int> ids;
        for (QAction* action : button->menu()->actions())
            if (!action->isSeparator())
                ids.append(action->data().toInt());
        EXPECT_EQ(ids, c.entries);
        for (int id : c.entries)
            EXPECT_FALSE(Action(id)->text().isEmpty()) << id;
    }
    // On "&Документ" print is a plain button.
    auto* print = OnPanel<QToolButton>(0, 57607);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->menu(), nullptr);
    // The main part of a split button runs its own command.
    QTest::mouseClick(OnPanel<QToolButton>(0, 807), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(runs.value(807), 1);
    EXPECT_EQ(runs.value(810), 0);
}

TEST_F(RibbonBarTest, RecentFilesInTheirPopupAreTheEntriesWithAText)
{
    BuildAndShow();
    Action(Cmd(CommandId::FileMruFirst))->setText(QStringLiteral("&1 договор.adf"));
    Action(Cmd(CommandId::FileMruFirst) + 1)->setText(QStringLiteral("&2 акт.adf"));
    Action(Cmd(CommandId::FileMruFirst) + 1)->setVisible(false);
    QMenu* menu = OnPanel<QToolButton>(0, 786)->menu();
    Q_EMIT menu->aboutToShow();
    QList<int> ids;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            ids.append(action->data().toInt());
    EXPECT_EQ(ids, (QList<int>{Cmd(CommandIdB::ToggleLoadLastDocument), Cmd(CommandId::FileMruFirst)}));
    // Opened again with the list unchanged: no entry twice.
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(menu->actions().count(), 3);
}

TEST_F(RibbonBarTest, SmallControlsStackThreeToAColumn)
{
    BuildAndShow();
    ShowTab(1);
    auto at = [this](int tab, int id) {
        QWidget* control = OnPanel<QWidget>(tab, id);
        EXPECT_NE(control, nullptr) << id;
        return control ? control->mapTo(ribbon->Panel(tab), QPoint(0, 0)) : QPoint();
    };
    // 809 large; 803, 814 and 804 one column beside it.
    const QPoint large = at(1, 809), a = at(1, 803), b = at(1, 814), c = at(1, 804);
    EXPECT_GT(a.x(), large.x());
    EXPECT_EQ(a.x(), b.x());
    EXPECT_EQ(b.x(), c.x());
    EXPECT_LT(a.y(), b.y());
    EXPECT_LT(b.y(), c.y());
    // The clipboard: Paste large, Cut, Copy and Undo stacked beside it.
    ShowTab(2);
    const QPoint paste = at(2, 57637), cut = at(2, 57635), copy = at(2, 57634), undo = at(2, 57643);
    EXPECT_GT(cut.x(), paste.x());
    EXPECT_EQ(cut.x(), copy.x());
    EXPECT_EQ(copy.x(), undo.x());
    EXPECT_LT(cut.y(), copy.y());
    // The formatting group: combo boxes in the first row, the buttons in the second.
    const QPoint face = at(2, 7618), size = at(2, 7619), bold = at(2, 7608), justify = at(2, 2801);
    EXPECT_EQ(face.y(), size.y());
    EXPECT_GT(size.x(), face.x());
    EXPECT_GT(bold.y(), face.y());
    EXPECT_EQ(bold.y(), justify.y());
    EXPECT_EQ(OnPanel<QToolButton>(2, 7608)->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(RibbonBarTest, MinimisedKeepsTheTabRow)
{
    BuildAndShow();
    const int fullHeight = ribbon->sizeHint().height();
    ribbon->SetMinimized(true);
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_TRUE(ribbon->TabBar()->isVisible());
    EXPECT_FALSE(ribbon->Panel(0)->isVisible());
    EXPECT_LT(ribbon->sizeHint().height(), fullHeight / 2);
    // Tabs still switch while minimised, and a click drops the tab's panel
    // down over the page; a command run from it closes it.
    QSignalSpy changed(ribbon.get(), &progb::CRibbonBar::tabChanged);
    QTest::mouseClick(ribbon->TabBar(), Qt::LeftButton, Qt::NoModifier, ribbon->TabBar()->tabRect(1).center());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(ribbon->IsMinimizedPanelShown());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ribbon->Panel(1)->window()));
    EXPECT_TRUE(ribbon->Panel(1)->isVisible());
    EXPECT_NE(ribbon->Panel(1)->window(), ribbon->window());
    EXPECT_EQ(ribbon->sizeHint().height(), ribbon->TabBar()->parentWidget()->sizeHint().height());
    QToolButton* databases = OnPanel<QToolButton>(1, 817);
    ASSERT_NE(databases, nullptr);
    ASSERT_TRUE(databases->isVisible());
    QTest::mouseClick(databases, Qt::LeftButton);
    EXPECT_EQ(runs.value(817), 1);
    EXPECT_FALSE(ribbon->IsMinimizedPanelShown());
    EXPECT_FALSE(ribbon->Panel(1)->isVisible());
    EXPECT_TRUE(ribbon->IsMinimized());

    // A click on the tab that is already chosen drops it down as well.
    QTest::mouseClick(ribbon->TabBar(), Qt::LeftButton, Qt::NoModifier, ribbon->TabBar()->tabRect(1).center());
    EXPECT_TRUE(ribbon->IsMinimizedPanelShown());
    ribbon->SetMinimized(false);
    EXPECT_FALSE(ribbon->IsMinimizedPanelShown());
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_TRUE(ribbon->Panel(1)->isVisible());
    EXPECT_EQ(ribbon->Panel(1)->window(), ribbon->window());
    EXPECT_EQ(ribbon->sizeHint().height(), fullHeight);
}

TEST_F(RibbonBarTest, TheMinimisedRibbonComesBackFromTheTabRow)
{
    BuildAndShow();
    const int restore = Cmd(CommandIdB::RibbonMinimize);
    // The tab row's context menu holds "Скрыть" / "Показать" (9612).
    QWidget* row = ribbon->TabBar()->parentWidget();
    EXPECT_EQ(row->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_TRUE(row->actions().contains(Action(restore)));
    EXPECT_EQ(Action(restore)->text(), QStringLiteral("Скрыть"));

    // A double click on a tab of the minimised ribbon runs it; on the full
    // ribbon it does nothing.
    QTest::mouseDClick(ribbon->TabBar(), Qt::LeftButton, Qt::NoModifier, ribbon->TabBar()->tabRect(0).center());
    EXPECT_EQ(runs.value(restore), 0);
    // (The main window's handler brings the ribbon back.)
    QObject::connect(Action(restore), &QAction::triggered, ribbon.get(), [this] { ribbon->SetMinimized(false); });
    ribbon->SetMinimized(true);
    QTest::mouseDClick(ribbon->TabBar(), Qt::LeftButton, Qt::NoModifier, ribbon->TabBar()->tabRect(2).center());
    EXPECT_EQ(runs.value(restore), 1);
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_FALSE(ribbon->IsMinimizedPanelShown());
    EXPECT_EQ(ribbon->CurrentTab(), 2);
    EXPECT_TRUE(ribbon->Panel(2)->isVisible());
}

// A real double click (press, release, press, release through the window):
// the first click drops the panel down, the second lands outside it on the
// same tab, and the ribbon comes back on that tab.
TEST_F(RibbonBarTest, ARealDoubleClickOnATabRestoresTheMinimisedRibbon)
{
    BuildAndShow();
    const int restore = Cmd(CommandIdB::RibbonMinimize);
    QObject::connect(Action(restore), &QAction::triggered, ribbon.get(), [this] { ribbon->SetMinimized(false); });
    ribbon->SetMinimized(true);
    ribbon->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));
    QTabBar* tabs = ribbon->TabBar();
    const QPoint onTab = tabs->mapTo(ribbon.get(), tabs->tabRect(1).center());
    QTest::mouseDClick(ribbon->windowHandle(), Qt::LeftButton, Qt::NoModifier, onTab);
    EXPECT_EQ(runs.value(restore), 1);
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_FALSE(ribbon->IsMinimizedPanelShown());
    EXPECT_EQ(ribbon->CurrentTab(), 1);
    EXPECT_TRUE(ribbon->Panel(1)->isVisible());
    EXPECT_EQ(ribbon->Panel(1)->window(), ribbon->window());

    // Two single clicks far apart in time: the panel drops down, then closes.
    ribbon->SetMinimized(true);
    QTest::mouseClick(ribbon->windowHandle(), Qt::LeftButton, Qt::NoModifier, onTab);
    ASSERT_TRUE(ribbon->IsMinimizedPanelShown());
    QTest::mouseClick(ribbon->windowHandle(), Qt::LeftButton, Qt::NoModifier, onTab,
                      QTest::mouseDoubleClickInterval + 100);
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_EQ(runs.value(restore), 1);
}

TEST_F(RibbonBarTest, MinimisedBeforeBuildStartsMinimised)
{
    ribbon->SetMinimized(true);
    BuildAndShow();
    EXPECT_TRUE(ribbon->TabBar()->isVisible());
    EXPECT_FALSE(ribbon->Panel(0)->isVisible());
}

TEST_F(RibbonBarTest, FontBoxesAreEditableBoxesOverTheirGalleries)
{
    BuildAndShow();
    ribbon->SetCurrentTab(2);
    QComboBox* face = ribbon->FontFaceBox();
    QComboBox* size = ribbon->FontSizeBox();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(face, OnPanel<QComboBox>(2, 7618));
    EXPECT_EQ(size, OnPanel<QComboBox>(2, 7619));
    EXPECT_EQ(face->objectName(), QStringLiteral("id7618"));
    EXPECT_EQ(size->objectName(), QStringLiteral("id7619"));
    EXPECT_TRUE(face->isEditable());
    EXPECT_TRUE(size->isEditable());
    EXPECT_STRNE(face->metaObject()->className(), "QFontComboBox");
    EXPECT_EQ(face->width(), 155);
    EXPECT_EQ(size->width(), 48);
    EXPECT_EQ(face->view()->objectName(), QStringLiteral("id2773"));
    EXPECT_EQ(size->view()->objectName(), QStringLiteral("id2716"));
    EXPECT_TRUE(face->currentText().isEmpty());
    EXPECT_TRUE(size->currentText().isEmpty());
    ASSERT_EQ(size->count(), 16);
    EXPECT_EQ(size->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(size->itemText(15), QStringLiteral("32"));
    // The headings cannot be chosen; the families can.
    EXPECT_EQ(face->itemText(0), QStringLiteral("Недавно использованные шрифты"));
    const auto* model = face->model();
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsSelectable));
    ASSERT_GT(face->count(), 2);
    EXPECT_TRUE(model->flags(model->index(face->count() - 1, 0)).testFlag(Qt::ItemIsSelectable));
    // Items as tall as the galleries say.
    EXPECT_EQ(face->view()->sizeHintForRow(face->count() - 1), progb::kFontFaceItemHeight);
    EXPECT_EQ(size->view()->sizeHintForRow(0), progb::kFontSizeItemHeight);
    // A typed name adds no item. An installed face, typed in other letters,
    // is chosen as the list spells it; a name that is no installed font is
    // not chosen, and the box shows again what it showed before the typing.
    const int count = face->count();
    const QString family = face->itemText(count - 1);
    QStringList chosen;
    QObject::connect(ribbon.get(), &progb::CRibbonBar::fontFaceChosen, owner.get(),
                     [&chosen](const QString& name) { chosen << name; });
    const struct {
        QString typed;
        QString chosen; // empty: nothing chosen
        QString shown;  // the box's text then
    } cases[] = {
        {family.toUpper(), family, family},
        {QStringLiteral("Zzz Face"), QString(), family},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        chosen.clear();
        face->setFocus();
        face->lineEdit()->selectAll();
        QTest::keyClicks(face->lineEdit(), c.typed);
        QTest::keyClick(face->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(chosen, c.chosen.isEmpty() ? QStringList() : QStringList{c.chosen});
        EXPECT_EQ(face->currentText(), c.shown);
        EXPECT_EQ(face->count(), count);
    }
    // The boxes follow their actions.
    Action(Cmd(CommandId::FontSize))->setEnabled(false);
    EXPECT_FALSE(size->isEnabled());
    Action(Cmd(CommandId::FontSize))->setEnabled(true);
    EXPECT_TRUE(size->isEnabled());
}

// The ribbon goes (its window closes) while a font box has the focus and a
// typed text: the box, which goes after the ribbon's own data, applies
// nothing and reads nothing of it (AddressSanitizer sees any read).
TEST_F(RibbonBarTest, AFontBoxWithTheFocusAsTheRibbonGoesAppliesNothing)
{
    for (const bool face : {true, false}) {
        SCOPED_TRACE(face);
        ribbon = std::make_unique<progb::CRibbonBar>([this](int id) { return Action(id); });
        BuildAndShow();
        ribbon->SetCurrentTab(2);
        QComboBox* box = face ? ribbon->FontFaceBox() : ribbon->FontSizeBox();
        ASSERT_NE(box, nullptr);
        int chosen = 0;
        QObject::connect(ribbon.get(), &progb::CRibbonBar::fontFaceChosen, owner.get(), [&chosen] { ++chosen; });
        QObject::connect(ribbon.get(), &progb::CRibbonBar::fontSizeChosen, owner.get(), [&chosen] { ++chosen; });
        ribbon->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), face ? box->itemText(box->count() - 1) : QStringLiteral("12"));
        ribbon.reset();
        EXPECT_EQ(chosen, 0);
    }
}

// A size typed into the size box is read whole: one the box offers goes as
// the plain number; any other text is refused with the reason, applies
// nothing and the box shows the size it showed.
TEST_F(RibbonBarTest, ATypedFontSizeIsReadWholeOrRefused)
{
    ribbon = std::make_unique<progb::CRibbonBar>([this](int id) { return Action(id); });
    BuildAndShow();
    ribbon->SetCurrentTab(2);
    QComboBox* box = ribbon->FontSizeBox();
    ASSERT_NE(box, nullptr);
    QStringList chosen;
    QObject::connect(ribbon.get(), &progb::CRibbonBar::fontSizeChosen, owner.get(),
                     [&chosen](const QString& size) { chosen << size; });
    ribbon->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));
    struct Case {
        const char16_t* typed;
        const char16_t* size; // nullptr: refused
    } const cases[] = {
        {u"14", u"14"}, {u" 12 ", u"12"}, {u"\uff11\uff10", u"10"},
        {u"12abc", nullptr}, {u"12,5", nullptr}, {u"-5", nullptr}, {u"1e1", nullptr}, {u"5", nullptr},
        {u"33", nullptr}, {u"999999999999", nullptr}, {u"99999999999999999999999", nullptr},
        {u"\u0661\u0662", u"12"},
    };
    QString shown = box->lineEdit()->text(); // the size last chosen
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        chosen.clear();
        MessageRecorder messages;
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(typed); // as typed, full-width digits too
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        if (c.size) {
            EXPECT_EQ(chosen, QStringList{QString::fromUtf16(c.size)});
            EXPECT_TRUE(messages.Texts().isEmpty());
            shown = QString::fromUtf16(c.size);
        } else {
            EXPECT_TRUE(chosen.isEmpty());
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).startsWith(QStringLiteral("«Размер шрифта»: «") + typed.trimmed()))
                << messages.Texts().at(0).toStdString();
            EXPECT_EQ(box->lineEdit()->text(), shown);
        }
    }
}

// Tests that change the process-wide browser flag or screen scale put them back.
class RibbonBrowserTest : public RibbonFixture {
protected:
    void SetUp() override
    {
        RibbonFixture::SetUp();
        m_saved = g_browserIs7OrLater;
        m_savedScale = g_screenScale;
    }
    void TearDown() override
    {
        g_browserIs7OrLater = m_saved;
        g_screenScale = m_savedScale;
        RibbonFixture::TearDown();
    }

private:
    int m_saved = 0;
    float m_savedScale = 1.0f;
};

TEST_F(RibbonBrowserTest, ZoomButtonsOnlyWithBrowser7OrLater)
{
    for (int browser7 : {1, 0}) {
        SCOPED_TRACE(browser7);
        g_browserIs7OrLater = browser7;
        ribbon = std::make_unique<progb::CRibbonBar>([this](int id) { return Action(id); });
        BuildAndShow();
        for (int id : {32866, 32861, 32869})
            EXPECT_EQ(OnPanel<QToolButton>(1, id) != nullptr, browser7 == 1) << id;
        EXPECT_NE(OnPanel<QToolButton>(1, 781), nullptr);
        EXPECT_NE(OnPanel<QToolButton>(1, 1), nullptr);
    }
}

TEST_F(RibbonBrowserTest, LargeSystemFontsGiveTheRibbonA13PixelFont)
{
    for (float scale : {1.0f, 1.25f}) {
        SCOPED_TRACE(scale);
        g_screenScale = scale;
        ribbon = std::make_unique<progb::CRibbonBar>([this](int id) { return Action(id); });
        BuildAndShow();
        EXPECT_EQ(ribbon->font().pixelSize() == 13, scale > 1.0f);
        EXPECT_EQ(OnPanel<QToolButton>(0, 784)->font().pixelSize() == 13, scale > 1.0f);
    }
}

} // namespace
