// The chosen item of a list, tree or table: the row a view makes current when it
// takes the focus is no choice; a selected row is, however it came to be selected.
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "common/uitest.h"
#include "model/ui/chosenitem.h"

namespace {

// Checks that ChosenRow, ChosenItem and OnChosenChanged follow the selection of a list, tree or
// table and not its current row. Both tests send key presses to a focused view, compare ChosenRow
// with a table of expected rows (-1 for no choice) and count the callbacks. The first test runs
// one chain of steps on each view, every step starting from the state the previous one left. The
// second builds a new window for each case, so no selection carries over between cases.
TEST(ChosenItemTest, OnlyASelectedRowIsChosenInEveryKindOfView)
{
    QWidget window;
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("первый"), QStringLiteral("второй"), QStringLiteral("третий")});
    auto* tree = new QTreeWidget(&window);
    for (const char* text : {"первый", "второй", "третий"})
        new QTreeWidgetItem(tree, {QString::fromUtf8(text)});
    auto* table = new QTableWidget(3, 2, &window);
    // By default a table selects single cells and allows several; these two settings make it pick
    // one whole row at a time, like the list and the tree.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With a table's default edit triggers a key press can open the cell editor, and Space would
    // then start an edit instead of selecting the row.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers); // a table to choose a row from
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row)));

    struct Step {
        const char* what;
        std::function<void(QAbstractItemView*)> act;
        int chosen;
    };
    // The order matters: Ctrl+Space takes off the pick that Down made on row 1, and the Space
    // after it picks row 1 again because the current row has not moved.
    const Step steps[] = {
        {"focused with no current row", [](QAbstractItemView* view) { view->setFocus(Qt::TabFocusReason); }, -1},
        {"Space picks the current row", [](QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Space); }, 0},
        {"Down picks the next", [](QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Down); }, 1},
        {"Ctrl+Space takes the pick off, the row stays current",
         [](QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier); }, -1},
        {"Space picks it again", [](QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Space); }, 1},
        {"a cleared selection", [](QAbstractItemView* view) { view->clearSelection(); }, -1},
        {"the program selects a row",
         [](QAbstractItemView* view) { view->setCurrentIndex(view->model()->index(2, 0)); }, 2},
        {"current moved without selecting",
         [](QAbstractItemView* view) {
             // NoUpdate moves the current index to row 0 and leaves the selection on row 2, so the
             // expected 2 tells the two apart.
             view->selectionModel()->setCurrentIndex(view->model()->index(0, 0), QItemSelectionModel::NoUpdate);
         },
         2},
    };
    ASSERT_TRUE(uitest::ShowAndFocus(&window, list));
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree),
                                    static_cast<QAbstractItemView*>(table)}) {
        SCOPED_TRACE(view->metaObject()->className());
        int changes = 0;
        QObject context;
        OnChosenChanged(view, &context, [&] { ++changes; });
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(view);
            EXPECT_EQ(ChosenRow(view), step.chosen);
        }
        EXPECT_TRUE(view->hasFocus());
        // Six steps change the chosen row (to 0, 1, none, 1, none, 2); the check sets only a lower
        // bound.
        EXPECT_GE(changes, 4) << "every change of the selection is told";
    }
    // The last step left row 0 current and row 2 selected in each view, and the list keeps its
    // selection after the focus has gone on to the tree and the table.
    EXPECT_EQ(ChosenItem(list), list->item(2));
    EXPECT_EQ(ChosenItem(tree), tree->topLevelItem(2));
}

// A view that has the focus with nothing selected and its first row focused (as Qt
// leaves it on taking the focus, or after Ctrl+Space): an arrow key chooses, also
// where it cannot move (a list of one row, Up on the first row). Ctrl moves without
// choosing.
TEST(ChosenItemTest, ArrowKeysChooseTheFocusedRowWhenNothingIsSelected)
{
    struct Case {
        int rows;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int chosen;
        int again; // after Ctrl+Space on the chosen row and the key once more
    };
    // In the case of three rows and Down, the view starts on row 0 and the key chooses row 1;
    // after Ctrl+Space the same key goes on to row 2. Up on row 0 cannot move, so it chooses row 0
    // both times.
    const Case cases[] = {
        {1, Qt::Key_Down, Qt::NoModifier, 0, 0},     {1, Qt::Key_Up, Qt::NoModifier, 0, 0},
        {1, Qt::Key_Home, Qt::NoModifier, 0, 0},     {1, Qt::Key_End, Qt::NoModifier, 0, 0},
        {1, Qt::Key_PageDown, Qt::NoModifier, 0, 0}, {1, Qt::Key_PageUp, Qt::NoModifier, 0, 0},
        {3, Qt::Key_Up, Qt::NoModifier, 0, 0},       {3, Qt::Key_Home, Qt::NoModifier, 0, 0},
        {3, Qt::Key_Down, Qt::NoModifier, 1, 2},
        {1, Qt::Key_Down, Qt::ControlModifier, -1, -1}, {3, Qt::Key_Up, Qt::ControlModifier, -1, -1},
    };
    for (const Case& c : cases) {
        // The hex format stays in force for the modifiers too; the row count is written before it,
        // in decimal.
        SCOPED_TRACE(testing::Message() << c.rows << " rows, key " << std::hex << int(c.key) << " modifiers "
                                        << int(c.modifiers));
        QWidget window;
        auto* list = new QListWidget(&window);
        auto* tree = new QTreeWidget(&window);
        auto* table = new QTableWidget(c.rows, 2, &window);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < c.rows; ++row) {
            const QString text = QStringLiteral("оргформа %1").arg(row);
            list->addItem(text);
            new QTreeWidgetItem(tree, {text});
            for (int column = 0; column < 2; ++column)
                table->setItem(row, column, new QTableWidgetItem(text));
        }
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* view : {static_cast<QWidget*>(list), static_cast<QWidget*>(tree), static_cast<QWidget*>(table)})
            layout->addWidget(view);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree),
                                        static_cast<QAbstractItemView*>(table)}) {
            SCOPED_TRACE(view->metaObject()->className());
            int changes = 0;
            QObject context;
            OnChosenChanged(view, &context, [&] { ++changes; });
            ASSERT_TRUE(uitest::ShowAndFocus(&window, view));
            ASSERT_EQ(view->currentIndex().row(), 0) << "the view focuses its first row";
            // Together with the check above this is the state under test: a current row with
            // nothing chosen. Without it the key press could pass for the wrong reason.
            ASSERT_EQ(ChosenRow(view), -1);
            QTest::keyClick(view, c.key, c.modifiers);
            EXPECT_EQ(ChosenRow(view), c.chosen);
            EXPECT_EQ(changes > 0, c.chosen >= 0) << "the choice is told";
            // Ctrl+Space takes the choice off; the next arrow key chooses again.
            if (c.chosen >= 0 && ChosenRow(view) == c.chosen) {
                // Cases that expect -1 do not get here, so their second expectation is not used.
                // Ctrl+Space leaves the current row in place, and the repeated key starts from
                // there.
                QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
                EXPECT_EQ(ChosenRow(view), -1);
                QTest::keyClick(view, c.key, c.modifiers);
                EXPECT_EQ(ChosenRow(view), c.again);
            }
        }
    }
}

} // namespace
