// Program A's "Сборник пунктов" (32787) opens the clause collection: a group
// named by typing, a clause with its text, the clause dragged into the other
// group with the mouse, and OK writes the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "programa/ui/commandids_a.h"
#include "programa_ui/programtest.h"
#include "editor/clausecollection.h"
#include "editor/treedrag.h"
#include "editor/ui/clausesdialog.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "programa/ui/tervikapp.h"

namespace clauses_command_test {

using uitest::Control;
using uitest::TypeKeys;
using uitest::WaitUntil;

// Finds the in-place editor among the tree's child line edits. Only a visible one counts, so a
// hidden leftover is not taken for an open label; null means that no label is being edited.
QLineEdit* LabelEdit(QTreeWidget* tree)
{
    for (QLineEdit* line : tree->findChildren<QLineEdit*>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Expects that something has already put a label into edit mode. It waits for the editor, replaces
// the whole proposed name, confirms with Return and waits until the editor is gone, so the next
// step does not run while the label is still open. Its ASSERTs end only this helper, not the
// calling test.
void TypeLabel(QTreeWidget* tree, const QString& name)
{
    ASSERT_TRUE(WaitUntil([&] { return LabelEdit(tree) != nullptr; }));
    QLineEdit* line = LabelEdit(tree);
    line->selectAll();
    TypeKeys(line, name);
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return LabelEdit(tree) == nullptr; }));
}

// The point is in viewport coordinates, which is why the mouse and drop events below go to
// tree->viewport() and not to the tree itself.
QPoint Center(CDragDropTreeCtrl3* tree, const ClauseNode& node)
{
    return tree->visualItemRect(tree->ItemOf(node)).center();
}

// Flattens the collection into one string so that a single comparison covers names, order and
// nesting. Two clauses in the first group and none in the second give "Общие(Срок оплаты,Предмет);
// Оплата()"; an empty group keeps its parentheses.
QString Describe(const CClauseCollection& collection)
{
    QStringList groups;
    for (int g = 0; g < collection.GroupCount(); ++g) {
        QStringList clauses;
        for (int c = 0; c < collection.ClauseCount(g); ++c)
            clauses << collection.Name(ClauseNode::Clause(g, c));
        groups << collection.Name(ClauseNode::Group(g)) + QLatin1Char('(') + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return groups.join(QStringLiteral("; "));
}

class ClausesCommandTest : public ProgramATest {};

TEST_F(ClausesCommandTest, MainWindowCommandEditsAndWritesTheCollection)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    // The user's collection: one group with one clause.
    const QString path = g_dataFolders.GetClausesListPath();
    ASSERT_FALSE(path.isEmpty());
    // The database folder may not exist yet in the test's data, and the collection file is saved
    // into it.
    QDir().mkpath(g_dataFolders.dbFolder);
    {
        CClauseCollection start;
        // Save takes no path, so Load comes first to name the file; whatever it read is then
        // replaced with an empty shell, which leaves exactly the group and clause added below.
        start.Load(path);
        start.collection = CShell();
        CRaz* group = start.collection.sections.Add();
        group->header.text1 = QStringLiteral("Общие");
        CPar* clause = group->paragraphs.Add();
        clause->header.text1 = QStringLiteral("Предмет");
        clause->header.text2 = QStringLiteral("Текст предмета");
        // With the old file gone, what the dialog opens can only be what Save writes here.
        QFile::remove(path);
        ASSERT_TRUE(start.Save());
    }

    uitest::WithModal([&] { theApp.m_pMainWnd->RouteCommand(Cmd(CommandIdA::ClauseCollection)); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CClauses*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Сборник фрагментов"));
        CDragDropTreeCtrl3* tree = dialog->Tree();
        ASSERT_EQ(tree->topLevelItemCount(), 1);

        // A new group after "Общие", named by typing.
        QTest::mouseClick(Control<QPushButton>(dialog, 1292), Qt::LeftButton);
        // The new group becomes top-level item 1, after "Общие" at 0, which gives the indexes used
        // from here on.
        TypeLabel(tree, QStringLiteral("Оплата"));
        // A new clause in it, named, with its text.
        QTest::mouseClick(Control<QPushButton>(dialog, 1291), Qt::LeftButton);
        TypeLabel(tree, QStringLiteral("Срок оплаты"));
        auto* text = Control<QPlainTextEdit>(dialog, 1250);
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        TypeKeys(text, QStringLiteral("Оплата в течение {срок оплаты} дней."));
        // The new clause has to be the selected node, otherwise the typed text would belong to
        // something else and the drag would start from the wrong item.
        ASSERT_EQ(tree->SelectedNode(), ClauseNode::Clause(1, 0));

        // The clause dragged onto the group "Общие": the press and move start
        // the drag (offscreen it ends at once), then the drop on the group.
        const QPoint from = Center(tree, ClauseNode::Clause(1, 0));
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Thirty pixels is well past Qt's default start-drag distance, so the move counts as a
        // drag and not as a shaky click.
        const QPointF moved = from + QPoint(0, 30);
        // Built by hand to carry the state of a real drag: no button changed in this event, while
        // the left one is still held.
        QMouseEvent move(QEvent::MouseMove, moved, tree->viewport()->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, moved.toPoint());
        QMimeData data;
        // The index counts the tree's items from top to bottom, starting at zero: "Общие" 0,
        // "Предмет" 1, "Оплата" 2, "Срок оплаты" 3. The tree's own address in the data marks the
        // drag as coming from this same tree.
        data.setData(kClauseDragMimeType, EncodeTreeDrag(MakeTreeDrag(quintptr(tree), 3))); // the fourth item
        const QPoint at = Center(tree, ClauseNode::Group(0));
        // Enter, move and drop are sent in the order Qt delivers them. Both actions are offered
        // and Shift is held, and the check on `over` expects the tree to settle on a move.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(tree->viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        EXPECT_EQ(over.dropAction(), Qt::MoveAction);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(tree->viewport(), &dropped);

        // The moved clause is first in "Общие", which opens, and is selected.
        EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Срок оплаты"));
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        // The source group must be empty, which tells a move from a copy.
        EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
        EXPECT_EQ(tree->SelectedNode(), ClauseNode::Clause(0, 0));
        // The text pane has to follow the clause to its new place, since the node is now (0, 0)
        // instead of (1, 0).
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Оплата в течение {срок оплаты} дней."));
        // Control 1 is OK; the file is read back only after the dialog has closed.
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });

    // A fresh object reads the file from disk, so the checks see what was written and not the
    // dialog's memory.
    CClauseCollection written;
    ASSERT_EQ(written.Load(path), CClauseCollection::LoadState::Loaded);
    EXPECT_EQ(Describe(written), QStringLiteral("Общие(Срок оплаты,Предмет); Оплата()"));
    EXPECT_EQ(written.Text(ClauseNode::Clause(0, 0)), QStringLiteral("Оплата в течение {срок оплаты} дней."));
    // The clause that was there first has moved from position 0 to 1 and must keep its own text.
    EXPECT_EQ(written.Text(ClauseNode::Clause(0, 1)), QStringLiteral("Текст предмета"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ClausesCommandTest, CancelFromTheMainWindowLeavesTheFileAsItWas)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    const QString path = g_dataFolders.GetClausesListPath();
    QDir().mkpath(g_dataFolders.dbFolder);
    {
        CClauseCollection start;
        start.Load(path);
        start.collection = CShell();
        start.collection.sections.Add()->header.text1 = QStringLiteral("Общие");
        QFile::remove(path);
        ASSERT_TRUE(start.Save());
    }
    // The bytes are taken after the setup save and before the dialog opens, so even a rewrite with
    // equal content but other formatting would show up.
    const QByteArray stored = testenv::ReadFileBytes(path);
    uitest::WithModal([&] { theApp.m_pMainWnd->RouteCommand(Cmd(CommandIdA::ClauseCollection)); }, [&](QWidget* dialog) {
        CDragDropTreeCtrl3* tree = qobject_cast<CClauses*>(dialog)->Tree();
        QTest::mouseClick(Control<QPushButton>(dialog, 1292), Qt::LeftButton);
        TypeLabel(tree, QStringLiteral("Лишняя"));
        // Shows that the edit did reach the tree; without it an unchanged file would prove nothing
        // about Cancel.
        EXPECT_EQ(tree->topLevelItemCount(), 2);
        QTest::mouseClick(Control<QPushButton>(dialog, 2), Qt::LeftButton);
    });
    EXPECT_EQ(testenv::ReadFileBytes(path), stored);
}

} // namespace clauses_command_test
