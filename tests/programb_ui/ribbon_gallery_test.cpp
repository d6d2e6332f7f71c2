// The galleries of program B's ribbon offscreen: the quick styles in the
// ribbon and in their drop-down, picks, the checked item, the drop-down's
// size and grip, the pictures and the font drop-downs.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "programb/commandids_b.h"
#include "programb/ribbontables.h"
#include "programb/ui/gallery.h"
#include "programb/ui/ribbonicons.h"
#include "ribbonfixture.h"

namespace {

using ribbontest::RibbonFixture;

// Builds the ribbon afresh for a test and drives it with mouse and key events, then checks both
// what the widgets show and which commands ran. The gallery in the ribbon and the list in the
// drop-down share one model, so a row number means the same style in both. A pick and a check are
// separate states: a click or Enter sets the picked style and runs command 319, while the checked
// style changes through SetCheckedQuickStyle. Tests of the drop-down open it through the helper
// here, after BuildAndShow.
class RibbonGalleryTest : public RibbonFixture {
protected:
    // Opens the quick-styles drop-down the way the user does.
    QMenu* OpenDropDown()
    {
        auto* more = ribbon->findChild<QToolButton*>(QStringLiteral("quickStylesMore"));
        EXPECT_NE(more, nullptr);
        QMenu* menu = ribbon->QuickStylesMenu();
        EXPECT_EQ(more ? more->menu() : nullptr, menu);
        // popup() returns at once, unlike exec(), so the test goes on while the menu is open. The
        // menu's corner is put at the button's lower left.
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
};

TEST_F(RibbonGalleryTest, QuickStylesGalleryIsAnIconListOfSixteen)
{
    BuildAndShow();
    QListView* gallery = ribbon->QuickStylesGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->objectName(), QStringLiteral("id319"));
    EXPECT_EQ(gallery, OnPanel<QListView>(0, 319));
    EXPECT_EQ(gallery->viewMode(), QListView::IconMode);
    EXPECT_EQ(gallery->gridSize(), QSize(72, 56));
    EXPECT_EQ(gallery->iconSize(), QSize(64, 48));
    ASSERT_EQ(gallery->model()->rowCount(), 16);
    // Each row carries its own number under UserRole, so the data names the style as well as the
    // position does.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(gallery->model()->index(i, 0).data(Qt::UserRole).toInt(), i);
    EXPECT_EQ(gallery->parentWidget()->size(), QSize(234, 60));
    // -1 stands for no style, both for the pick and for the check; 0 is already the first style.
    EXPECT_EQ(ribbon->PickedQuickStyle(), -1);
    EXPECT_EQ(ribbon->CheckedQuickStyle(), -1);
}

// The gallery shows as many whole styles as its width holds: a full first row.
TEST_F(RibbonGalleryTest, TheGalleryShowsAFullRowOfWholeStyles)
{
    BuildAndShow();
    QListView* gallery = ribbon->QuickStylesGallery();
    ASSERT_NE(gallery, nullptr);
    const QRect viewport = gallery->viewport()->rect();
    // The integer division drops a cell that fits only in part. Three cells of the 72-pixel grid
    // take 216 pixels, which the 234-pixel box has to leave free for the viewport.
    const int whole = viewport.width() / progb::kQuickStyleItemWidth;
    EXPECT_GE(whole, 3) << viewport.width();
    const int top = gallery->visualRect(gallery->model()->index(0, 0)).top();
    for (int i = 0; i < whole; ++i) {
        const QRect item = gallery->visualRect(gallery->model()->index(i, 0));
        EXPECT_EQ(item.top(), top) << i;
        EXPECT_TRUE(viewport.contains(item)) << i;
    }
    // The first style past the full row has to wrap to a lower one. Without this check a list that
    // ran on in a single row would pass the loop above.
    EXPECT_GT(gallery->visualRect(gallery->model()->index(whole, 0)).top(), top);
}

TEST_F(RibbonGalleryTest, APickMakesTheItemCurrentAndRunsCommand319)
{
    BuildAndShow();
    QListView* gallery = ribbon->QuickStylesGallery();
    QSignalSpy picked(ribbon.get(), &progb::CRibbonBar::quickStylePicked);
    int pickedWhenRun = -2;
    // The handler notes the pick at the moment the command runs, which shows the order: the pick
    // is stored first, then the action triggers. A result of -2 would mean that the handler never
    // ran, and -1 that it ran before the pick was stored.
    QObject::connect(Action(Cmd(CommandIdB::QuickStyles)), &QAction::triggered, owner.get(),
                     [this, &pickedWhenRun] { pickedWhenRun = ribbon->PickedQuickStyle(); });
    const QRect item = gallery->visualRect(gallery->model()->index(1, 0));
    ASSERT_TRUE(item.isValid());
    // The click goes to the viewport, because visualRect gives viewport coordinates and an item
    // view takes its mouse events there.
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(runs.value(319), 1);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(pickedWhenRun, 1) << "the handler reads the pick from the gallery";
    EXPECT_EQ(gallery->currentIndex().row(), 1);
    // A pick does not check the item: the command's update does.
    EXPECT_EQ(ribbon->CheckedQuickStyle(), -1);
}

TEST_F(RibbonGalleryTest, TheCheckedItemIsFramedAndScrolledIntoView)
{
    BuildAndShow();
    QListView* gallery = ribbon->QuickStylesGallery();
    // The frame is only painted, so the test compares pictures of the viewport taken before and
    // after the check is set.
    const QImage before = gallery->viewport()->grab().toImage();
    ribbon->SetCheckedQuickStyle(0);
    EXPECT_EQ(ribbon->CheckedQuickStyle(), 0);
    const QImage framed = gallery->viewport()->grab().toImage();
    EXPECT_NE(before, framed) << "the checked item is drawn with its frame";
    // An item of a later row: checked alone and scrolled into view.
    ribbon->SetCheckedQuickStyle(14);
    EXPECT_EQ(ribbon->CheckedQuickStyle(), 14);
    // With three styles in a row, item 14 stands in row 4 (14 / 3), about 4 * 56 = 224 pixels
    // down. That is far below a box 60 pixels high, so the rectangles meet only if the list has
    // scrolled.
    const QRect item = gallery->visualRect(gallery->model()->index(14, 0));
    EXPECT_TRUE(gallery->viewport()->rect().intersects(item));
    ribbon->SetCheckedQuickStyle(-1);
    EXPECT_EQ(ribbon->CheckedQuickStyle(), -1);
}

// visualRect shifts with the scroll position, so the top of item 0 measures how far the list has
// moved, even when the item has left the view.
TEST_F(RibbonGalleryTest, ScrollButtonsMoveByRows)
{
    BuildAndShow();
    QListView* gallery = ribbon->QuickStylesGallery();
    auto* down = ribbon->findChild<QToolButton*>(QStringLiteral("quickStylesDown"));
    auto* up = ribbon->findChild<QToolButton*>(QStringLiteral("quickStylesUp"));
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    const QRect first = gallery->visualRect(gallery->model()->index(0, 0));
    QTest::mouseClick(down, Qt::LeftButton);
    const QRect moved = gallery->visualRect(gallery->model()->index(0, 0));
    // One click moves exactly one item height. The distance is taken from the first position, so
    // an offset above the first row does not matter.
    EXPECT_EQ(moved.top(), first.top() - progb::kQuickStyleItemHeight);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(gallery->visualRect(gallery->model()->index(0, 0)).top(), first.top());
}

TEST_F(RibbonGalleryTest, TheDropDownIsAResizable307By170List)
{
    BuildAndShow();
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("id114"));
    QListView* list = ribbon->QuickStylesDropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), QSize(307, 170));
    EXPECT_EQ(list->model(), ribbon->QuickStylesGallery()->model());
    // The menu may be larger than its list, since it also holds the grip, so only a lower bound is
    // checked for it.
    EXPECT_GE(menu->width(), 307);
    EXPECT_GE(menu->height(), 170);

    // Dragging the grip resizes the list in both directions and the menu with it.
    auto* grip = menu->findChild<progb::CGalleryGrip*>(QStringLiteral("quickStylesGrip"));
    ASSERT_NE(grip, nullptr);
    const QPoint from = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, from);
    // The move is built by hand because QTest::mouseMove has no parameter for the buttons held,
    // and a drag needs the left one reported as down.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(50, 40)), grip->mapToGlobal(QPointF(from + QPoint(50, 40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, from + QPoint(50, 40));
    // The drag of 50 across and 40 down gives 307 + 50 = 357 and 170 + 40 = 210. The size is read
    // after the release, so it has to outlast the drag.
    EXPECT_EQ(list->size(), QSize(357, 210));
    EXPECT_GE(menu->width(), 357);
    EXPECT_GE(menu->height(), 210);
    menu->close();
}

TEST_F(RibbonGalleryTest, APickInTheDropDownClosesItAndRunsCommand319)
{
    BuildAndShow();
    QMenu* menu = OpenDropDown();
    QListView* list = ribbon->QuickStylesDropDown();
    const QRect item = list->visualRect(list->model()->index(5, 0));
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(runs.value(319), 1);
    // A pick made in the drop-down is read from the same place as one made in the ribbon's
    // gallery, so the command's handler need not know where it came from.
    EXPECT_EQ(ribbon->PickedQuickStyle(), 5);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

// Whether the list draws its current item (the keyboard's) with the dotted
// frame inside the cell, clear of the 64 x 48 picture.
bool DrawsCurrentItem(QListView* list)
{
    // Without a current item this rectangle is empty, the loop below does not run and the answer
    // is false.
    const QRect cell = list->visualRect(list->currentIndex());
    const QImage image = list->viewport()->grab().toImage();
    const QColor frame(0x20, 0x40, 0x80);
    const int y = cell.top() + 3;
    // The frame is dotted, so a single fixed point could fall into a gap; one pixel of the exact
    // colour anywhere along the line is enough.
    for (int x = cell.left() + 3; x < cell.right() - 3; ++x)
        if (image.pixelColor(x, y) == frame)
            return true;
    return false;
}

// Sends a typed letter as the keyboard does.
void TypeLetter(QWidget* to, QChar c)
{
    // The key code is that of the capital letter while the text keeps the typed case, as with a
    // real key press. The event is built directly because QTest's character overloads take a char,
    // which cannot hold a Cyrillic letter.
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &release);
}

// Alt, «Д», the gallery's key tip: the gallery takes the keys; the arrows
// move a drawn current item and Enter picks it, as in the drop-down.
TEST_F(RibbonGalleryTest, TheKeyboardMovesAndPicksTheCurrentStyle)
{
    BuildAndShow();
    ribbon->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));
    QListView* gallery = ribbon->QuickStylesGallery();
    QTest::keyPress(ribbon.get(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(ribbon.get(), Qt::Key_Alt);
    TypeLetter(ribbon.get(), QChar(u'д'));
    ASSERT_EQ(ribbon->CurrentTab(), 0);
    QString tip;
    // The tip belongs to the box around the gallery, not to the list itself, so the search
    // compares with the parent widget.
    for (const auto& [text, target] : ribbon->ShownKeyTips())
        if (target == gallery->parentWidget())
            tip = text;
    ASSERT_EQ(tip.size(), 1);
    TypeLetter(ribbon.get(), tip.at(0).toLower());
    ASSERT_TRUE(QTest::qWaitFor([gallery] { return gallery->hasFocus(); }, 5000));
    // Taking the focus by key tip leaves the first style current, which is the start of the arrow
    // counts below.
    ASSERT_EQ(gallery->currentIndex().row(), 0);
    EXPECT_TRUE(DrawsCurrentItem(gallery));

    // A case opens its list through a function, so the drop-down opens only when its turn comes,
    // after the gallery's pick.
    struct Case {
        const char* where;
        std::function<QListView*()> open;
        QList<int> keys;
        int picked;
    };
    // The gallery goes from 0 by two steps right to 2. The drop-down starts at that 2, goes right
    // to 3 and down one row to 7; a row there holds four styles, since 307 / 72 gives 4.
    const Case cases[] = {
        {"gallery", [gallery] { return gallery; }, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 2},
        // Opened after the pick: its current item starts at the picked one.
        {"drop-down",
         [this] {
             OpenDropDown();
             return ribbon->QuickStylesDropDown();
         },
         {Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter},
         2 + 1 + 4},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QListView* list = c.open();
        ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 5000));
        for (int key : c.keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            // The frame is looked for only after Right, while the list is still open; the last key
            // picks and may close it.
            if (key == Qt::Key_Right) {
                EXPECT_TRUE(DrawsCurrentItem(list)) << "after an arrow, row " << list->currentIndex().row();
            }
        }
        // The fixture's count runs on through both cases, so the expected number grows with them:
        // 1, then 2.
        EXPECT_EQ(runs.value(319), ++run);
        EXPECT_EQ(ribbon->PickedQuickStyle(), c.picked);
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ribbon->QuickStylesMenu()->isVisible(); }, 2000));
}

// Alt+Down on the gallery (the toolkit's key for a drop-down) opens the
// larger drop-down, which takes the keys: an arrow and Enter pick there.
TEST_F(RibbonGalleryTest, AltDownOpensTheDropDownFromTheGallery)
{
    BuildAndShow();
    ribbon->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));
    QListView* gallery = ribbon->QuickStylesGallery();
    gallery->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([gallery] { return gallery->hasFocus(); }, 5000));
    QMenu* menu = ribbon->QuickStylesMenu();
    QListView* dropDown = ribbon->QuickStylesDropDown();
    // The drop-down runs its own loop while it is open: the keys go to it
    // from a timer, once it has them.
    int picked = -1;
    QTimer timer;
    timer.setInterval(10);
    // The timer has to be running before Alt+Down is sent, since that call may not return until
    // the drop-down closes. The handler waits until the menu is visible and its list has the
    // focus, because keys sent sooner would miss it.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (picked >= 0 || !menu->isVisible() || QApplication::focusWidget() != dropDown)
            return;
        // Stopped before the keys are sent, so that events handled during them cannot start this
        // handler again.
        timer.stop();
        QTest::keyClick(dropDown, Qt::Key_Right);
        // The row is read between the arrow and Return, while the drop-down is still open. A value
        // of 0 or more also tells the wait below that the keys were sent.
        picked = dropDown->currentIndex().row();
        QTest::keyClick(dropDown, Qt::Key_Return);
    });
    timer.start();
    QTest::keyClick(gallery, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picked >= 0; }, 5000)) << "the drop-down did not open";
    // Needed when the wait ran out: the handler would otherwise still be active during the checks
    // below.
    timer.stop();
    EXPECT_EQ(runs.value(319), 1);
    EXPECT_EQ(ribbon->PickedQuickStyle(), picked);
    EXPECT_GT(picked, 0);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

TEST_F(RibbonGalleryTest, TheGalleryFollowsItsAction)
{
    BuildAndShow();
    QWidget* box = ribbon->QuickStylesGallery()->parentWidget();
    // The action's state reaches the whole box around the gallery, not just the list in it.
    Action(Cmd(CommandIdB::QuickStyles))->setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    Action(Cmd(CommandIdB::QuickStyles))->setEnabled(true);
    EXPECT_TRUE(box->isEnabled());
}

TEST(RibbonPictures, SixteenDistinctQuickStylePictures)
{
    QList<QImage> seen;
    for (int i = 0; i < progb::kQuickStyleCount; ++i) {
        const QPixmap picture = progb::QuickStylePicture(i);
        ASSERT_EQ(picture.size(), QSize(64, 48)) << i;
        const QImage image = picture.toImage();
        // Each picture is compared with all the earlier ones, so every pair is checked once: 120
        // pairs for sixteen pictures.
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << "picture " << i;
        seen.append(image);
    }
    // The numbers just outside the range, 16 and -1, give a null picture; they neither wrap round
    // nor fall back to a valid style.
    EXPECT_TRUE(progb::QuickStylePicture(16).isNull());
    EXPECT_TRUE(progb::QuickStylePicture(-1).isNull());
}

TEST(RibbonPictures, EveryControlAndMenuEntryHasItsPicture)
{
    // The names are gathered first from the controls, the two single buttons, the application menu
    // and its pages, so that one loop applies the same checks to them all.
    QStringList names;
    for (const progb::RibbonControl& row : progb::RibbonControls())
        names.append(row.image);
    names.append(progb::ApplicationButton().image);
    names.append(progb::HelpButton().image);
    for (const progb::AppMenuEntry& entry : progb::ApplicationMenuEntries()) {
        names.append(entry.image);
        for (const progb::AppMenuPageEntry& item : entry.page)
            names.append(item.image);
    }
    for (const QString& name : names) {
        // A row may have no picture; its empty name is skipped and does not count as a missing
        // one.
        if (name.isEmpty())
            continue;
        EXPECT_TRUE(progb::HasRibbonPicture(name)) << name.toStdString();
        const QIcon icon = progb::RibbonIcon(name);
        // Both sizes must be present as such: QIcon would otherwise scale the 32-pixel picture
        // down for a small button, or fail to fill a large one.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << name.toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << name.toStdString();
    }
    EXPECT_TRUE(progb::RibbonIcon(QStringLiteral("no such picture")).isNull());
}

TEST_F(RibbonGalleryTest, FontDropDownsTakeTheirGallerySizes)
{
    BuildAndShow();
    // The font boxes are on this tab, so it has to be current before their lists can drop down
    // from them.
    ribbon->SetCurrentTab(2);
    struct Case {
        QComboBox* box;
        QSize size;
    };
    const Case cases[] = {{ribbon->FontSizeBox(), QSize(42, 272)}, {ribbon->FontFaceBox(), QSize(290, 508)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->showPopup();
        // The view is only the list inside the popup; its window is the frame that holds the list
        // and the grip, and that is what has the gallery's size.
        QWidget* popup = c.box->view()->window();
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000));
        EXPECT_GE(popup->width(), c.size.width());
        // As tall as the gallery, or as the screen leaves below it.
        const int room = popup->screen()->availableGeometry().bottom() - popup->y();
        // With the popup at y = 300 and the free area ending at 767, the room is 467: the face
        // list is cut from 508 to 467, while the size list keeps its 272.
        EXPECT_EQ(popup->height(), qMin(c.size.height(), room));
        EXPECT_NE(popup->findChild<progb::CGalleryGrip*>(), nullptr);
        c.box->hidePopup();
    }
}

} // namespace
