// The clause collection dialog with real key presses and mouse clicks,
// offscreen: Cancel keeps the file, OK writes it (and stays open when it
// cannot), a damaged file is not opened, Esc ends a rename, and the structure
// editor's "Вставить текст пункта..." takes a clause from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/clausecollection.h"
#include "editor/treedrag.h"
#include "editor/ui/clausesdialog.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/treepunkt.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace clauses_ui_test {

using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WaitUntil;
using uitest::WithModal;

// A collection: groups "Общие" (open) with "Предмет" and "Цена", and "Особые"
// with "Штраф"; each clause's text is "Текст " + its name.
QByteArray SampleBytes()
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("sample")) + QStringLiteral("clauses.lst");
    testenv::WriteFileBytes(path, QByteArray());
    CShell shell;
    // Column 0 is the group's name and the rest are its clauses. The nullptr pads the shorter row,
    // so a longer group needs a wider array and a new bound in the loop below.
    const char* groups[][3] = {{"Общие", "Предмет", "Цена"}, {"Особые", "Штраф", nullptr}};
    for (const auto& g : groups) {
        CRaz* group = shell.sections.Add();
        group->header.text1 = QString::fromUtf8(g[0]);
        // The group is already added when GetCount runs, so the count is 1 for "Общие" and 2 for
        // "Особые". The first therefore gets flag 1 and the second 0, which the dialog shows as
        // open and closed.
        group->header.flag = shell.GetCount() == 1 ? 1 : 0;
        // The bound ends a full row; the g[c] test ends "Особые" after one clause, before nullptr
        // reaches fromUtf8 as a name.
        for (int c = 1; c < 3 && g[c]; ++c) {
            CPar* clause = group->paragraphs.Add();
            clause->header.text1 = QString::fromUtf8(g[c]);
            clause->header.text2 = QStringLiteral("Текст ") + clause->header.text1;
        }
    }
    // Mode 0 writes the shell to the file. This is EXPECT rather than ASSERT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(shell.SerializeFile(path, 0));
    return testenv::ReadFileBytes(path);
}

// The collection as "Group(clause,clause); …".
QString Describe(const CClauseCollection& collection)
{
    // The sample gives "Общие(Предмет,Цена); Особые(Штраф)". A group without clauses keeps its
    // brackets, as in "Мои()", and an empty collection gives an empty string.
    QStringList groups;
    for (int g = 0; g < collection.GroupCount(); ++g) {
        QStringList clauses;
        for (int c = 0; c < collection.ClauseCount(g); ++c)
            clauses << collection.Name(ClauseNode::Clause(g, c));
        groups << collection.Name(ClauseNode::Group(g)) + QLatin1Char('(') + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return groups.join(QStringLiteral("; "));
}

// Finds the line edit the tree shows while an item is being renamed, or returns nullptr when no
// rename is open. Visibility is tested because Qt hides a finished editor first and deletes it
// later, so a closed one may still be among the children.
QLineEdit* LabelEdit(QTreeWidget* tree)
{
    for (QLineEdit* line : tree->findChildren<QLineEdit*>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Types a name into the label edit that a button opened and ends it with the key.
void TypeLabel(QTreeWidget* tree, const QString& name, int endKey = Qt::Key_Return)
{
    // A failed ASSERT here leaves just this helper; the calling test goes on.
    ASSERT_TRUE(WaitUntil([&] { return LabelEdit(tree) != nullptr; }));
    QLineEdit* line = LabelEdit(tree);
    // The edit opens with the item's present name; selecting it makes the typed name replace it
    // instead of extending it.
    line->selectAll();
    TypeKeys(line, name);
    QTest::keyClick(line, Qt::Key(endKey));
    // Waits for the edit to go, so that the caller's next click or check does not run while the
    // rename is still open.
    ASSERT_TRUE(WaitUntil([&] { return LabelEdit(tree) == nullptr; }));
}

// Clicks the centre of the item's row, in viewport coordinates. The item's group must be expanded:
// an item under a closed group has no visible rectangle to click.
void ClickItem(CDragDropTreeCtrl3* tree, const ClauseNode& node)
{
    QTreeWidgetItem* item = tree->ItemOf(node);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
}

// Points the global database folder at a temporary one for each test, so the dialog's openers,
// which take no path, work on the test's own collection file. Tests put that file at path before
// they open the dialog, and read it back with Reread.
class ClausesUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        // The folder is a process-wide global, so it is kept here and put back in TearDown for the
        // tests that run afterwards.
        m_previousFolder = g_dataFolders.dbFolder;
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
        // Derived from dbFolder, so it has to come after the assignment above; a test that changes
        // the folder again must recompute it.
        path = g_dataFolders.GetClausesListPath();
    }
    void TearDown() override { g_dataFolders.dbFolder = m_previousFolder; }
    // Loads the file into a new collection, so the checks see what reached the disk and not what
    // the dialog held in memory. A missing or damaged file fails the test but still returns a
    // collection.
    CClauseCollection Reread()
    {
        CClauseCollection collection;
        EXPECT_EQ(collection.Load(path), CClauseCollection::LoadState::Loaded);
        return collection;
    }

    QString path;
    MessageRecorder messages;

private:
    QString m_previousFolder;
};

TEST_F(ClausesUiTest, CancelLeavesTheFileAsItWas)
{
    const QByteArray before = SampleBytes();
    testenv::WriteFileBytes(path, before);
    // The first function blocks in the modal loop; the second works on the window meanwhile and
    // has to close it, or the opener would not return.
    WithModal([] { RunClauseCollectionDialog(nullptr); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CClauses*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), QStringLiteral("OK"));
        CDragDropTreeCtrl3* tree = dialog->Tree();
        // The first group is selected; open groups show their clauses.
        EXPECT_EQ(tree->SelectedNode(), ClauseNode::Group(0));
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
        // Button 1292 adds a group and opens its label for typing, so TypeLabel has to follow.
        Click(dialog, 1292);
        TypeLabel(tree, QStringLiteral("Лишняя"));
        // The added group leaves group 0 in its place, so clause 1 of it is still "Цена".
        ClickItem(tree, ClauseNode::Clause(0, 1));
        auto* text = Control<QPlainTextEdit>(dialog, 1250);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Текст Цена"));
        text->moveCursor(QTextCursor::End);
        TypeKeys(text, QStringLiteral(" изменён"));
        // Button 2 is Cancel. By now both a new group and a changed text are pending, and both
        // must be dropped.
        Click(dialog, 2);
    });
    // Compared byte by byte, so even a rewrite with the same clauses but different bytes would
    // show.
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ClausesUiTest, EditedTextsStayInMemoryAndOkWritesThem)
{
    testenv::WriteFileBytes(path, SampleBytes());
    WithModal([] { RunClauseCollectionDialog(nullptr); }, [&](QWidget* dialog) {
        CDragDropTreeCtrl3* tree = qobject_cast<CClauses*>(dialog)->Tree();
        auto* text = Control<QPlainTextEdit>(dialog, 1250);
        ClickItem(tree, ClauseNode::Clause(0, 0));
        text->selectAll();
        TypeKeys(text, QStringLiteral("Предмет {предмет договора}"));
        // Leaving the clause keeps its text; coming back shows it.
        ClickItem(tree, ClauseNode::Clause(0, 1));
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Текст Цена"));
        ClickItem(tree, ClauseNode::Group(1));
        // A group has no text of its own, so the edit must be emptied and not keep showing the
        // last clause.
        EXPECT_EQ(text->toPlainText(), QString());
        ClickItem(tree, ClauseNode::Clause(0, 0));
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Предмет {предмет договора}"));
        // A rename ended with Esc still renames.
        tree->setFocus();
        // F2 renames the current item, here "Предмет", which the last click selected.
        QTest::keyClick(tree, Qt::Key_F2);
        TypeLabel(tree, QStringLiteral("Сущность"), Qt::Key_Escape);
        // A double click closes the open group and remembers it.
        const QPoint group = tree->visualItemRect(tree->topLevelItem(0)).center();
        // The sample stores this group with flag 1. Closing it has to change the flag to 0 in the
        // saved file, which the last check of the test reads.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, group);
        EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
        // "Удалить" asks first; No keeps the group.
        ClickItem(tree, ClauseNode::Group(1));
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        messages.QueueReply(MsgReply::No);
        Click(dialog, 1191);
        EXPECT_EQ(tree->topLevelItemCount(), 2);
        Click(dialog, 1);
    });
    // The question is the sole message, so OK saved without reporting anything.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Удалить группу пунктов?")});
    const CClauseCollection collection = Reread();
    EXPECT_EQ(Describe(collection), QStringLiteral("Общие(Сущность,Цена); Особые(Штраф)"));
    EXPECT_EQ(collection.Text(ClauseNode::Clause(0, 0)), QStringLiteral("Предмет {предмет договора}"));
    EXPECT_EQ(collection.collection.GetRaz(0)->header.flag, 0);
}

TEST_F(ClausesUiTest, AFailedWriteKeepsTheDialogOpenWithItsEdits)
{
    // The database folder is not there: OK reports it and nothing is lost.
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("later")) + QStringLiteral("База/");
    // SetUp worked the path out from the earlier folder; without this Reread would look in the
    // wrong place.
    path = g_dataFolders.GetClausesListPath();
    WithModal([] { RunClauseCollectionDialog(nullptr); }, [&](QWidget* dialog) {
        CDragDropTreeCtrl3* tree = qobject_cast<CClauses*>(dialog)->Tree();
        // A missing folder opens as an empty collection and not as a damaged one. No message comes
        // with it: the count after OK is exactly 1.
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        Click(dialog, 1292);
        TypeLabel(tree, QStringLiteral("Мои"));
        Click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Не удалось сохранить файл")));
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Мои"));
        // Once the folder is there, OK creates the file.
        QDir().mkpath(g_dataFolders.dbFolder);
        // The same button retries with what the dialog still holds; the group is not typed again.
        Click(dialog, 1);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(Describe(Reread()), QStringLiteral("Мои()"));
}

TEST_F(ClausesUiTest, ADamagedFileIsReportedAndNeverOpened)
{
    const QByteArray whole = SampleBytes();
    // Half of a valid file starts correctly and then breaks off, so it is neither empty nor
    // missing.
    const QByteArray damaged = whole.left(whole.size() / 2);
    testenv::WriteFileBytes(path, damaged);
    {
        // The dialog is not shown here: constructing it is enough to read the file and report the
        // damage.
        CClauses dialog(0);
        EXPECT_FALSE(dialog.IsUsable());
    }
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("повреждён")));
    // Neither opener runs the dialog over it; the insert counts as cancelled.
    messages.Clear();
    // Called without WithModal on purpose: if either opener did start the dialog, nothing would
    // close it and the test would hang here.
    RunClauseCollectionDialog(nullptr);
    EXPECT_EQ(RunClauseInsertDialog(nullptr), std::nullopt);
    // One message from each opener, counted from the Clear above.
    EXPECT_EQ(messages.Texts().size(), 2);
    EXPECT_EQ(testenv::ReadFileBytes(path), damaged);
}

TEST_F(ClausesUiTest, DropsComeOnlyFromTheTreeAndOffTheItemsGoToTheLastOneDraggedOver)
{
    testenv::WriteFileBytes(path, SampleBytes());
    WithModal([] { RunClauseCollectionDialog(nullptr); }, [&](QWidget* dialog) {
        CDragDropTreeCtrl3* tree = qobject_cast<CClauses*>(dialog)->Tree();
        // "Особые" starts closed, and "Штраф" has no rectangle to aim at until its group is open.
        tree->expandAll();
        QWidget* viewport = tree->viewport();
        // Builds what a drag carries: the id of the source tree, which is its address, and the
        // code of the dragged item. Codes count the items from the top, starting at 0: "Общие" 0,
        // "Предмет" 1, "Цена" 2, "Особые" 3, "Штраф" 4. They shift when items move.
        auto payload = [&](uint64_t treeId, uint32_t code) {
            auto data = std::make_unique<QMimeData>();
            data->setData(kClauseDragMimeType, EncodeTreeDrag(MakeTreeDrag(treeId, code)));
            return data;
        };
        // Sends a drag enter and then a move, the order in which Qt delivers them, and returns
        // whether the move was accepted. Events go to the viewport, which is where a scroll area
        // receives its drags.
        auto over = [&](const QMimeData& data, const QPoint& at) {
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            return move.isAccepted();
        };
        // Sends the drop alone. Where it lands off the items thus depends on the preceding calls
        // of over.
        auto drop = [&](const QMimeData& data, const QPoint& at) {
            QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &dropped);
        };
        const QPoint onStraf = tree->visualItemRect(tree->ItemOf(ClauseNode::Clause(1, 0))).center();
        const QPoint below = onStraf + QPoint(0, 200);
        // "Штраф" is the last row, so 200 pixels below it should be empty; the check makes sure
        // the point really is off the items.
        ASSERT_EQ(tree->itemAt(below), nullptr);

        // Another tree's item and a text are refused.
        QMimeData text;
        text.setText(QStringLiteral("Предмет"));
        EXPECT_FALSE(over(text, onStraf));
        // The item code is valid here, so the refusal can come just from the foreign tree id.
        EXPECT_FALSE(over(*payload(quintptr(tree) + 1, 1), onStraf));
        // Dropped although the move was refused: the drop has to check the tree id itself, and
        // "Общие" keeps both clauses.
        drop(*payload(quintptr(tree) + 1, 1), onStraf);
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);

        // "Предмет" (item 1) over "Штраф", then dropped below the last item:
        // it goes after "Штраф".
        ClickItem(tree, ClauseNode::Clause(0, 0));
        EXPECT_TRUE(over(*payload(quintptr(tree), 1), onStraf));
        // No item lies at this point, yet the move is accepted and "Штраф" remains the target.
        EXPECT_TRUE(over(*payload(quintptr(tree), 1), below));
        drop(*payload(quintptr(tree), 1), below);
        EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("Предмет"));
        // The selection follows the moved clause to its new place, and the text edit shows its
        // text.
        EXPECT_EQ(tree->SelectedNode(), ClauseNode::Clause(1, 1));
        EXPECT_EQ(Control<QPlainTextEdit>(dialog, 1250)->toPlainText(), QStringLiteral("Текст Предмет"));

        // A group dropped onto a clause changes nothing.
        const QPoint onCena = tree->visualItemRect(tree->ItemOf(ClauseNode::Clause(0, 0))).center();
        // With "Предмет" moved to the end the codes are now "Общие" 0, "Цена" 1, "Особые" 2, so 2
        // means the group here and would have meant "Цена" before the move.
        drop(*payload(quintptr(tree), 2), onCena); // item 2 is the group "Особые"
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Особые"));
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
        Click(dialog, 1);
    });
    EXPECT_EQ(Describe(Reread()), QStringLiteral("Общие(Цена); Особые(Штраф,Предмет)"));
}

// A template whose clause section holds a group with a clause "Новый пункт"
// and one named "Свой".
void FillTemplate(CTervikDoc& doc)
{
    doc.documentKind = DocKindTemplate;
    CShell& body = doc.body.bodyTree;
    // Clears whatever a new document starts with, so that sections[0] in the checks is the section
    // built here.
    body.sections.RemoveAll();
    CRaz* main = body.sections.Add();
    main->header.text1 = QStringLiteral("Основной текст");
    main->header.kind = 1;
    main->header.flag = 1;
    CPar* group = main->paragraphs.Add();
    group->header.text1 = QStringLiteral("Условия");
    group->header.flag = 1;
    for (const char* name : {"Новый пункт", "Свой"}) {
        // Clauses sit on the third level, section, paragraph, item, and are read back as
        // sections[0].paragraphs[0].items[n].
        CPun* clause = group->items.Add();
        clause->text1 = QString::fromUtf8(name);
        // The trailing space separates this text from the inserted one: "Начало. " and "Текст
        // Цена" give "Начало. Текст Цена".
        clause->text2 = QStringLiteral("Начало. ");
        clause->flag = 1;
    }
}

TEST_F(ClausesUiTest, StructureEditorInsertsAClauseAndNamesANewOne)
{
    testenv::WriteFileBytes(path, SampleBytes());
    // The application state is global; a fresh one keeps earlier tests from influencing this one.
    g_appState = CAppState();
    struct Case {
        // Position in the group built by FillTemplate: 0 is "Новый пункт", 1 is "Свой". The name
        // beside it is the one expected after the insert.
        int clause;
        const char* name;
    };
    // A default name takes the clause's name; an own name stays.
    const Case cases[] = {{0, "Цена"}, {1, "Свой"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTervikDoc doc;
        FillTemplate(doc);
        CEditorDialogs dialogs;
        // Declared after the document and the dialogs it is given, so it is destroyed before them.
        CTreePunkt editor(doc);
        editor.SetServices(&dialogs);
        const StructureItemCode code = StructureCode::Clause(0, c.clause);
        editor.Init(code, 0);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        // Puts the cursor behind the existing text, so the clause is added at the end.
        editor.Editor()->moveCursor(QTextCursor::End);
        WithModal([&] { editor.Command(Cmd(CommandId::StructureInsertClauseText))->trigger(); }, [&](QWidget* modal) {
            auto* dialog = qobject_cast<CClauses*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The same dialog class serves both openers; the caption of button 1 tells inserting
            // from editing the collection.
            EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), QStringLiteral("Вставить"));
            ClickItem(dialog->Tree(), ClauseNode::Clause(0, 1));
            Click(dialog, 1);
        });
        EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("Начало. Текст Цена"));
        // The name is checked in the document and, on the next line, in the tree, since a rename
        // has to reach both.
        EXPECT_EQ(doc.body.bodyTree.sections[0].paragraphs[0].items[c.clause].text1, QString::fromUtf8(c.name));
        EXPECT_EQ(editor.Tree()->ItemOf(code)->text(0), QString::fromUtf8(c.name));
        // Undo takes the inserted text out again.
        QTest::keyClick(editor.Editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("Начало. "));
    }

    // Cancel inserts nothing and keeps the name.
    CTervikDoc doc;
    // A new document brings back the default name, the one an insert would have changed, so a
    // cancel that renamed anyway would show.
    FillTemplate(doc);
    CEditorDialogs dialogs;
    CTreePunkt editor(doc);
    editor.SetServices(&dialogs);
    editor.Init(StructureCode::Clause(0, 0), 0);
    editor.show();
    WithModal([&] { editor.Command(Cmd(CommandId::StructureInsertClauseText))->trigger(); },
              [&](QWidget* dialog) { Click(dialog, 2); });
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("Начало. "));
    EXPECT_EQ(doc.body.bodyTree.sections[0].paragraphs[0].items[0].text1, QStringLiteral("Новый пункт"));
    // Covers both inserts and the cancel: none of them may report anything.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace clauses_ui_test
