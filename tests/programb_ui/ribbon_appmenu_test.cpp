// The application button's menu offscreen: the commands on the left, their
// pages on the right, the recent documents and "&Выход" at the foot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include "platform/commandids.h"
#include "programb/ribbontables.h"
#include "programb/ui/appmenu.h"
#include "ribbonfixture.h"

namespace {

using ribbontest::RibbonFixture;

// Opens the ribbon's application menu as a real popup, drives it with hover and click events, and
// compares what it shows with expected ids, texts and positions. BuildAndShow comes before
// OpenMenu in each test, because the menu is taken from the ribbon. Widgets are then found by
// object name, "id" followed by a number. A click's effect is read from the fixture's run counts
// and from whether the menu stays open. The recent document tests put texts on the actions first
// and open the menu afterwards.
class RibbonAppMenuTest : public RibbonFixture {
protected:
    progb::CAppMenu* OpenMenu()
    {
        auto* menu = qobject_cast<progb::CAppMenu*>(ribbon->ApplicationMenu());
        EXPECT_NE(menu, nullptr);
        // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a function
        // that returns a value, so null is handed back by hand.
        if (!menu)
            return nullptr;
        menu->popup(ribbon->mapToGlobal(QPoint(0, 30)));
        // Clicks and position checks need a window that is really shown, so the menu is returned
        // only after this wait.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
    QToolButton* Button(QWidget* in, int id)
    {
        // The search goes through all descendants of the given widget and gives null if none
        // matches. An id such as 790 names both an entry on the left and a command on its page, so
        // the caller passes the page when it means the page's button.
        return in->findChild<QToolButton*>(QStringLiteral("id%1").arg(id));
    }
};

TEST_F(RibbonAppMenuTest, CommandsOnTheLeftPagesOnTheRightExitAtTheFoot)
{
    BuildAndShow();
    progb::CAppMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QStackedWidget* pages = menu->Pages();
    // One page of recent documents at index 0, and one for each of the five entries checked below.
    ASSERT_EQ(pages->count(), 6);
    EXPECT_EQ(pages->currentIndex(), 0) << "the recent documents while no page is open";
    // Starts below zero so that a first entry at y 0 still passes the strict comparison.
    int lastY = -1;
    for (int id : {783, 57607, 790, 808, 814}) {
        QToolButton* entry = Button(menu, id);
        ASSERT_NE(entry, nullptr) << id;
        // Positions are mapped to the menu, so that widgets with different parents are compared in
        // one coordinate system.
        const QPoint at = entry->mapTo(menu, QPoint(0, 0));
        EXPECT_GT(at.y(), lastY) << id;
        EXPECT_LT(at.x(), pages->mapTo(menu, QPoint(0, 0)).x()) << id;
        lastY = at.y();
    }
    QToolButton* exit = Button(menu, 57665);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("&Выход"));
    // The right side is the last pixel row of the pages: with a top of 2 and a height of 300 it is
    // 301, so the button must start at 302 or lower.
    EXPECT_GT(exit->mapTo(menu, QPoint(0, 0)).y(), pages->mapTo(menu, QPoint(0, 0)).y() + pages->height() - 1);
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_EQ(runs.value(57665), 1);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

TEST_F(RibbonAppMenuTest, EachEntryOpensItsPage)
{
    BuildAndShow();
    progb::CAppMenu* menu = OpenMenu();
    struct Case {
        int entry, pageMenu, heading;
        const char* headingText;
        QList<int> commands;
    };
    // Each row gives the entry, its page, the heading label and text, and the page's commands in
    // the order they must stand.
    const Case cases[] = {
        {783, 119, 782, "Открыть", {784, 785, 788}},
        {57607, 121, 2779, "Просмотр и печать документа", {57607, 57606, 57609, 57605}},
        {790, 122, 796, "Сохранение", {790, 791, 793, 794, 795}},
        {808, 118, 806, "Диалоги", {807, 808, 809}},
        {814, 123, 813, "Общие данные", {814, 815, 816, 817}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The mouse over the entry opens its page.
        QEvent enter(QEvent::Enter);
        // sendEvent delivers the event before it returns, so the current page can be read at once.
        QApplication::sendEvent(Button(menu, c.entry), &enter);
        QWidget* page = menu->Pages()->currentWidget();
        EXPECT_EQ(page->objectName(), QStringLiteral("id%1").arg(c.pageMenu));
        auto* heading = page->findChild<QLabel*>(QStringLiteral("id%1").arg(c.heading));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QString::fromUtf8(c.headingText));
        EXPECT_GE(heading->width(), 296);
        QList<int> ids;
        for (QToolButton* button : page->findChildren<QToolButton*>())
            ids.append(button->objectName().mid(2).toInt());
        // Comparing whole lists checks order and number too: "id784" loses its first two
        // characters and becomes 784, and an extra button or a swapped pair fails.
        EXPECT_EQ(ids, c.commands);
        for (int id : c.commands)
            EXPECT_EQ(Button(page, id)->iconSize(), QSize(32, 32));
    }
    // Clicking an entry that only opens its page runs no command.
    QTest::mouseClick(Button(menu, 790), Qt::LeftButton);
    EXPECT_EQ(runs.value(790), 0);
    // The loop ended on the page of 814, id123, so id122 shows that the menu went back to the page
    // of 790.
    EXPECT_EQ(menu->Pages()->currentWidget()->objectName(), QStringLiteral("id122"));
    EXPECT_TRUE(menu->isVisible());
    // A page command runs and closes the menu.
    QTest::mouseClick(Button(menu->Pages()->currentWidget(), 791), Qt::LeftButton);
    EXPECT_EQ(runs.value(791), 1);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

TEST_F(RibbonAppMenuTest, PrintEntryRunsPrintAndTheOthersKeepTheirState)
{
    BuildAndShow();
    // Entries that only open a page are not changed by their commands' state.
    Action(Cmd(CommandId::SaveToBinder))->setEnabled(false);
    Action(Cmd(CommandId::FilePrint))->setEnabled(false);
    progb::CAppMenu* menu = OpenMenu();
    EXPECT_TRUE(Button(menu, 790)->isEnabled());
    EXPECT_FALSE(Button(menu, 57607)->isEnabled());
    // The menu is already open here, so its button has to follow the action while shown, not just
    // when the menu opens.
    Action(Cmd(CommandId::FilePrint))->setEnabled(true);
    EXPECT_TRUE(Button(menu, 57607)->isEnabled());
    QTest::mouseClick(Button(menu, 57607), Qt::LeftButton);
    EXPECT_EQ(runs.value(57607), 1);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

TEST_F(RibbonAppMenuTest, RecentDocumentsAreTheRecentFileEntriesWithAText)
{
    BuildAndShow();
    for (int i = 0; i < progb::kRecentFileCount; ++i)
        Action(Cmd(CommandId::FileMruFirst) + i);
    // Offsets 0, 2 and 14 get a text and leave gaps between them, so a list that stopped at the
    // first empty action would fail.
    Action(Cmd(CommandId::FileMruFirst))->setText(QStringLiteral("&1 договор.adf"));
    Action(Cmd(CommandId::FileMruFirst) + 2)->setText(QStringLiteral("&3 акт.adf"));
    Action(Cmd(CommandId::FileMruFirst) + 14)->setText(QStringLiteral("&15 доверенность.adf"));
    progb::CAppMenu* menu = OpenMenu();
    QWidget* recent = menu->findChild<QWidget*>(QStringLiteral("recentDocuments"));
    ASSERT_NE(recent, nullptr);
    QList<int> ids;
    for (QToolButton* button : recent->findChildren<QToolButton*>())
        ids.append(button->objectName().mid(2).toInt());
    const int first = Cmd(CommandId::FileMruFirst);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(ids, (QList<int>{first, first + 2, first + 14}));
    auto* heading = menu->findChild<QLabel*>(QStringLiteral("id32876"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Недавние документы"));
    // The second button shown must run offset 2, its own command, and not offset 1, its place in
    // the list.
    QTest::mouseClick(Button(recent, Cmd(CommandId::FileMruFirst) + 2), Qt::LeftButton);
    EXPECT_EQ(runs.value(Cmd(CommandId::FileMruFirst) + 2), 1);
}

} // namespace

namespace {

// Long paths: an entry names its file, left-aligned and whole; files of the
// same name show the nearest folder that tells them apart (with the folders
// between it and the name), never a start the paths share; the tooltip
// always holds the whole path.
TEST_F(RibbonAppMenuTest, RecentDocumentsNameTheirFilesAndTheFoldersThatTellNamesakesApart)
{
    BuildAndShow();
    const int first = Cmd(CommandId::FileMruFirst);
    for (int i = 0; i < progb::kRecentFileCount; ++i)
        Action(first + i);
    const QString documents = QStringLiteral("/home/пользователь/Documents/");
    const QString single = documents + QStringLiteral("Шаблоны/Договор займа.adf");
    // Each namesake and the folder nearest its name that tells it apart.
    const struct {
        QString path;
        QString folder;
    } cases[] = {
        // Two namesakes whose long common start would fill the entry.
        {documents + QStringLiteral("Архив 2024/Доверенность.adf"), QStringLiteral("Архив 2024")},
        {documents + QStringLiteral("Примерная библиотека/Доверенность.adf"), QStringLiteral("Примерная библиотека")},
        // Three whose parent folders are the same: the difference lies higher.
        {documents + QStringLiteral("2023/Копии/Расписка.adf"), QStringLiteral("2023")},
        {documents + QStringLiteral("2024/Копии/Расписка.adf"), QStringLiteral("2024")},
        {documents + QStringLiteral("2024/Расписка.adf"), QStringLiteral("2024")},
        // Too long to show whole: the folders between are cut to "…".
        {documents + QStringLiteral("А/Копии договоров, соглашений и приложений к ним за прошлые годы/Заявление.adf"),
         QStringLiteral("А")},
        {documents + QStringLiteral("Б/Копии договоров, соглашений и приложений к ним за прошлые годы/Заявление.adf"),
         QStringLiteral("Б")},
    };
    Action(first)->setText(QStringLiteral("&1 ") + single);
    int id = first + 1;
    for (const auto& c : cases) {
        // The first action holds the single file as "&1", so the first case, at first + 1, gets
        // "&2" and the seventh "&8".
        Action(id)->setText(QStringLiteral("&%1 ").arg(id - first + 1) + c.path);
        ++id;
    }
    progb::CAppMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QWidget* recent = menu->findChild<QWidget*>(QStringLiteral("recentDocuments"));
    ASSERT_NE(recent, nullptr);
    // Runs the pending layouts now, so that the widths and positions measured below are final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QToolButton* alone = Button(recent, first);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->text(), QStringLiteral("&1 Договор займа.adf"));
    EXPECT_EQ(alone->toolTip(), single);
    id = first + 1;
    QStringList shown;
    for (const auto& c : cases) {
        QToolButton* entry = Button(recent, id++);
        ASSERT_NE(entry, nullptr) << c.path.toStdString();
        EXPECT_EQ(entry->toolTip(), c.path);
        // Drops the number but keeps later spaces: "&2 …/Архив 2024/Доверенность.adf" becomes
        // "…/Архив 2024/Доверенность.adf".
        const QString text = entry->text().section(QLatin1Char(' '), 1);
        // "…/", the folder (shortened only when it alone is too wide), the name.
        const QString folderShown = text.mid(2).section(QLatin1Char('/'), 0, 0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("…/"))) << text.toStdString();
        // A shortened folder must be a true beginning of the name with at least eight characters
        // before the "…": "Примерная…" passes, "Приме…" does not.
        EXPECT_TRUE(folderShown == c.folder ||
                    (folderShown.endsWith(QChar(0x2026)) && c.folder.startsWith(folderShown.chopped(1)) &&
                     folderShown.size() > 8))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char('/') + QFileInfo(c.path).fileName())) << text.toStdString();
        // Two cases expect the same folder, 2024, so only the "Копии" between folder and name
        // keeps their texts apart.
        EXPECT_FALSE(shown.contains(text)) << text.toStdString();
        shown.append(text);
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("…/2023/Копии/Расписка.adf"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("…/А/…/Заявление.adf"))) << shown.join(QLatin1Char('|')).toStdString();
    // Every entry stands whole in the list, from its left edge.
    for (QToolButton* entry : recent->findChildren<QToolButton*>()) {
        EXPECT_EQ(entry->x(), 0) << entry->text().toStdString();
        EXPECT_LE(entry->x() + entry->width(), recent->width()) << entry->text().toStdString();
        // A button narrower than its size hint would have its text cut.
        EXPECT_GE(entry->width(), entry->sizeHint().width()) << entry->text().toStdString();
    }
    // This entry has a namesake just above it, so the count shows that the click ran its own
    // command.
    QTest::mouseClick(Button(recent, first + 2), Qt::LeftButton);
    EXPECT_EQ(runs.value(first + 2), 1);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

} // namespace
