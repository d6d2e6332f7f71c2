// "Редактор диалогов" on screen (offscreen): its controls and sizes, the
// buttons driven with real clicks and typed captions, drops in its tree, Cancel
// leaving the caller's pages alone, and the wizard's "Изменить" going on with
// the edited pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "questions/dynamicdialog.h"
#include "questions/questionpickers.h"
#include "questions/questionwizard.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "questions/ui/questionsui.h"
#include "questions/ui/treechange.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"

namespace {

using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// Returns a reference to the page now held in the shell, so whatever a test adds through it lands
// in the tree itself and not in a copy.
CRaz& AddPage(CShell& shell, const QString& caption)
{
    CRaz& page = *shell.sections.Add();
    page.header.text1 = caption;
    page.header.real1 = 500;
    page.header.val5 = 150;
    return page;
}

// Appends at the end, so the order of calls fixes the indexes that the tests use later: on the
// first page "город" is 0, "дата" 1 and "сторона" 2. It works the same on a page nested inside a
// record.
CPar& AddVar(CRaz& page, int kind, const QString& name, const QString& prompt)
{
    CPar& var = *page.paragraphs.Add();
    var.header.kind = uint16_t(kind);
    var.header.text1 = name;
    var.header.text3 = prompt;
    var.header.real1 = -1;
    return var;
}

// Reads column 0 of the top level in display order, so one comparison with a list checks the
// names, their order and their number together.
QStringList TopTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

// Goes one level down. A null item gives an empty list, so a missing row shows up as a failed
// comparison.
QStringList ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Each test gets its own fixture object and so its own tree: two pages, the first with a record
// that holds a nested page. Editors keep to local variables in the tests, so they are gone before
// the source they were given a pointer to.
class DialogEditorUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRaz& first = AddPage(source, QStringLiteral("Установочные данные"));
        AddVar(first, VarTypeText, QStringLiteral("город"), QStringLiteral("Место"));
        AddVar(first, VarTypeText, QStringLiteral("дата"), QStringLiteral("Дата"));
        CPar& party = AddVar(first, VarTypeRecord, QStringLiteral("сторона"), QStringLiteral("Сторона"));
        // The nested page goes into the record's own shell. That gives the tree a second level,
        // which the kind checks and the refused drops need.
        AddVar(AddPage(party.shell, QStringLiteral("Сторона договора")), VarTypeText, QStringLiteral("имя"),
               QStringLiteral("Имя"));
        CRaz& second = AddPage(source, QStringLiteral("Условия"));
        AddVar(second, VarTypeNumber, QStringLiteral("цена"), QStringLiteral("Цена"));
        // First run: nothing stored yet.
        CSettingsStore settings;
        // Closing an editor stores its size, and the next one opens with it. Writing both values
        // before each test keeps a size left by another test, such as 700 by 520, from deciding
        // how this one opens.
        settings.SetNumber(QStringLiteral("diacx"), 1);
        settings.SetNumber(QStringLiteral("diacy"), 1);
    }

    // Shows the window without running a modal loop, so the test goes on and drives it directly.
    // With no parent widget, the returned pointer is the sole owner.
    std::unique_ptr<CTreeChange> Open(const QString& selectName = QString())
    {
        auto editor = std::make_unique<CTreeChange>(nullptr, selectName, QString(), &source);
        editor->show();
        return editor;
    }

    // The item is scrolled into view first, because visualItemRect gives viewport coordinates and
    // a row out of view has no point there to click. The click goes to the viewport, the widget
    // that receives the mouse in an item view. The item's parents must be expanded.
    static void ClickItem(CMyTreeCtrlChange* tree, QTreeWidgetItem* item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    CShell source;
    MessageRecorder messages;
};

TEST_F(DialogEditorUiTest, OpensWithItsControlsAndTheFirstRunSize)
{
    auto editor = Open();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Редактор диалогов"));
    EXPECT_EQ(editor->size(), QSize(534, 440));
    // The least size depends on whether small fonts are in use, so the expected value is computed
    // with the editor's own flag instead of a fixed number.
    EXPECT_EQ(editor->minimumSize(), DialogEditorMinimumSize(editor->SmallFonts()));
    CMyTreeCtrlChange* tree = Control<CMyTreeCtrlChange>(editor.get(), 1002);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(TopTexts(*tree), (QStringList{"Установочные данные", "Условия"}));
    EXPECT_EQ(ChildTexts(tree->topLevelItem(0)), (QStringList{"город", "дата", "сторона"}));
    EXPECT_EQ(ChildTexts(tree->topLevelItem(0)->child(2)), QStringList{"Сторона договора"});
    // Levels alternate: a page holds variables, and a variable that is a record holds pages again.
    // The three checks walk down one such branch.
    EXPECT_EQ(tree->GetItemKind(tree->topLevelItem(0)), DialogTreeItemDialog);
    EXPECT_EQ(tree->GetItemKind(tree->topLevelItem(0)->child(2)), DialogTreeItemVariable);
    EXPECT_EQ(tree->GetItemKind(tree->topLevelItem(0)->child(2)->child(0)), DialogTreeItemDialog);

    // Nothing selected: the buttons that need a selection wait for one.
    for (int id : {1011, 1016, 1175})
        EXPECT_FALSE(Control<QPushButton>(editor.get(), id)->isEnabled()) << id;
    for (int id : {1, 2, 1012, 1035, 1036})
        EXPECT_TRUE(Control<QPushButton>(editor.get(), id)->isEnabled()) << id;
    EXPECT_FALSE(Control<QPushButton>(editor.get(), 1176)->isVisible());
    // isVisible is true just for a widget whose window is shown too, so this check relies on Open
    // having called show.
    EXPECT_EQ(Control<QCheckBox>(editor.get(), 1027)->isVisible(), editor->SmallFonts());
    ClickItem(tree, tree->topLevelItem(1));
    for (int id : {1011, 1016, 1175})
        EXPECT_TRUE(Control<QPushButton>(editor.get(), id)->isEnabled()) << id;

    // Buttons stand in their column at the right; the tree fills the rest.
    QPushButton* ok = Control<QPushButton>(editor.get(), 1);
    // Measured from the right edge: at the opening width of 534 the column must start at 428 or
    // further left.
    EXPECT_LE(ok->x(), editor->width() - 106);
    // QRect's right() is the last column inside the rectangle, so a strict comparison is enough to
    // prove that tree and buttons do not overlap.
    EXPECT_LT(tree->geometry().right(), ok->x());
    for (int id : {1, 2, 1012, 1011, 1175, 1016, 1035, 1036}) {
        QPushButton* button = Control<QPushButton>(editor.get(), id);
        // The size hint is the room the button asks for with its caption in the current style. A
        // narrower button would cut the text.
        EXPECT_GE(button->width(), button->sizeHint().width()) << "id" << id << " loses letters";
        EXPECT_EQ(button->x(), ok->x()) << id;
    }

    // Cancel stores the size all the same, and the next run opens with it.
    editor->resize(700, 520);
    Click(editor.get(), 2);
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    // The first editor is destroyed before the second is opened, so the size can come back through
    // the settings alone.
    editor.reset();
    EXPECT_EQ(Open()->size(), QSize(700, 520));
}

// One long run on a single editor: each step starts from the tree the previous one left, so the
// indexes below depend on the order of the steps.
TEST_F(DialogEditorUiTest, ButtonsChangeThePrivateCopyAndCancelDropsIt)
{
    auto editor = Open(QStringLiteral("дата"));
    CMyTreeCtrlChange* tree = editor->Tree();
    ASSERT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(1)) << "the named variable is selected";
    EXPECT_TRUE(Control<QPushButton>(editor.get(), 1011)->isEnabled());

    // "Новый диалог" with a variable selected: after its page.
    WithModal([&] { Click(editor.get(), 1012); },
              [](QWidget* prompt) {
                  EXPECT_EQ(prompt->windowTitle(), QStringLiteral(" Новый диалог"));
                  // The prompt is answered from the second function because the click that opened
                  // it does not return while the prompt is up.
                  auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("id1177"));
                  ASSERT_NE(edit, nullptr);
                  TypeKeys(edit, QStringLiteral("Подписи"));
                  Click(prompt, 1);
              });
    // The selected variable belongs to page 0, so the new page gets index 1 and "Условия" moves
    // from 1 to 2. The later steps use these new indexes.
    EXPECT_EQ(TopTexts(*tree), (QStringList{"Установочные данные", "Подписи", "Условия"}));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
    // A new page is not left empty: it starts with one placeholder variable.
    EXPECT_EQ(ChildTexts(tree->topLevelItem(1)), QStringList{"новая переменная"});

    // "Новая перем." on the new page, through the definition step.
    VariableDefinition asked;
    // Takes the place of the definition dialog. It first copies what the editor proposed, then
    // fills in the answer; returning true means the definition was accepted.
    editor->defineVariable = [&](VariableDefinition& definition, QWidget*) {
        asked = definition;
        definition.name = QStringLiteral("подписант");
        definition.prompt = QStringLiteral("Кто подписывает");
        definition.type = VarTypeSwitch;
        definition.variants = QStringLiteral("директор; представитель");
        return true;
    };
    Click(editor.get(), 1011);
    // These are the values the editor offers before anything is typed: a list type, and no record,
    // since the variable is new.
    EXPECT_EQ(asked.type, VarTypeList);
    EXPECT_EQ(asked.record, nullptr);
    // With the page itself selected, the new variable goes to the top, ahead of the placeholder.
    EXPECT_EQ(ChildTexts(tree->topLevelItem(1)), (QStringList{"подписант", "новая переменная"}));
    const CPar& signer = *editor->Dialogs().GetRaz(1)->GetPar(0);
    // The variants are split at the semicolon: "директор; представитель" gives two items, and the
    // first of them also becomes the variable's value.
    EXPECT_EQ(signer.items.GetSize(), 2);
    EXPECT_EQ(signer.header.text2, QStringLiteral("директор"));

    // A double click on a variable changes it; on a dialog it does not.
    editor->defineVariable = [&](VariableDefinition& definition, QWidget*) {
        asked = definition;
        definition.name = QStringLiteral("место");
        return true;
    };
    QTreeWidgetItem* city = tree->topLevelItem(0)->child(0);
    ClickItem(tree, city);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(city).center());
    EXPECT_EQ(asked.name, QStringLiteral("город"));
    // The row is looked up again by its index, so the check does not depend on the old item
    // pointer surviving the change.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("место"));
    // Emptied so that a name in it can come just from a new call. Otherwise "город" from the
    // previous double click would still be there.
    asked = VariableDefinition();
    QTreeWidgetItem* page = tree->topLevelItem(2);
    ClickItem(tree, page);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(page).center());
    EXPECT_TRUE(asked.name.isEmpty());

    // "Удалить" asks first; the only variable of a page leaves a separator.
    ClickItem(tree, tree->topLevelItem(2)->child(0));
    // The reply has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    messages.QueueReply(MsgReply::No);
    Click(editor.get(), 1016);
    EXPECT_EQ(ChildTexts(tree->topLevelItem(2)), QStringList{"цена"});
    messages.QueueReply(MsgReply::Yes);
    Click(editor.get(), 1016);
    // Two equal texts show that the question was put both times, and that it was the answer that
    // made the difference.
    EXPECT_EQ(messages.Texts(), (QStringList{"Удалить переменную?", "Удалить переменную?"}));
    // A page does not become empty by deletion: when its last variable goes, a separator row takes
    // the place.
    EXPECT_EQ(ChildTexts(tree->topLevelItem(2)), QStringList{"•"});

    // Copy a dialog and paste it after another one: its questions exist at
    // that level, so the paste is refused with the reason and adds nothing.
    ClickItem(tree, tree->topLevelItem(0));
    Click(editor.get(), 1035);
    ClickItem(tree, tree->topLevelItem(2));
    Click(editor.get(), 1036);
    EXPECT_EQ(TopTexts(*tree), (QStringList{"Установочные данные", "Подписи", "Условия"}));
    // Two delete questions and one refusal make three. The assertion also guards the call to
    // last() below, which needs a list that is not empty.
    ASSERT_EQ(messages.Texts().size(), 3);
    EXPECT_TRUE(messages.Texts().last().startsWith(QStringLiteral("Диалог «Установочные данные» не вставлен. ")))
        << messages.Texts().last().toStdString();

    // Cancel: the caller's pages are as they were.
    Click(editor.get(), 2);
    // The editor's own tree has three pages by now, a renamed first variable and a separator in
    // place of "цена". The source still shows two pages, "город" and "цена", so none of the edits
    // went through to it.
    ASSERT_EQ(source.GetCount(), 2);
    EXPECT_EQ(source.GetRaz(0)->GetPar(0)->header.text1, QStringLiteral("город"));
    EXPECT_EQ(source.GetRaz(1)->GetParCount(), 1);
    EXPECT_EQ(source.GetRaz(1)->GetPar(0)->header.text1, QStringLiteral("цена"));
}

TEST_F(DialogEditorUiTest, OkAppliesTheFontSettingThroughTheCallback)
{
    QList<int> applied;
    // The services are shared by the whole process, and the callback installed next refers to the
    // local list. They must be put back before this function ends, or a later call would use a
    // list that no longer exists.
    const QuestionServices previous = GetQuestionServices();
    InstallDialogEditor([&](int value) { applied << value; });
    auto editor = Open();
    Click(editor.get(), 1);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // Shown only with small fonts; a hidden, unchecked box asks for the large dialogs.
    auto* box = Control<QCheckBox>(editor.get(), 1027);
    // The value is the inverse of the box: checked passes 0, unchecked passes 1. The list
    // comparison also proves that the callback ran exactly once.
    EXPECT_EQ(applied, QList<int>{box->isChecked() ? 0 : 1});
    SetQuestionServices(previous);
}

TEST_F(DialogEditorUiTest, DropsMoveItemsAndAreRefusedAcrossLevels)
{
    auto editor = Open();
    CMyTreeCtrlChange* tree = editor->Tree();
    // Rows under a collapsed parent have no rectangle, and the drag below aims at the centre of
    // one.
    tree->expandAll();
    QWidget* viewport = tree->viewport();

    // Drags the item onto the other; whether the tree took the drag-over.
    auto drag = [&](QTreeWidgetItem* from, QTreeWidgetItem* onto, Qt::KeyboardModifiers keys = {}) {
        // DragData describes the current item, so the dragged row has to be made current first.
        // The data is owned here and outlives the three events, which hold a plain pointer to it.
        tree->setCurrentItem(from);
        std::unique_ptr<QMimeData> data(tree->DragData());
        const QPoint at = tree->visualItemRect(onto).center();
        // The events follow the order of a real drag: enter, move, drop. Both actions are offered,
        // which leaves the choice between them to the tree.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        // A refused move ends the drag here, as Qt would not deliver a drop after it either.
        if (!move.isAccepted())
            return false;
        // Shift asks for a move and no key for a copy, but this is just the action shown to the
        // user. The drops below take the item from its old place in both cases.
        EXPECT_EQ(move.dropAction(), keys & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &drop);
        return true;
    };

    // The pointer is used for the refused drags alone. After a drop that succeeds, rows are found
    // again by index.
    QTreeWidgetItem* nested = tree->topLevelItem(0)->child(2)->child(0);
    EXPECT_FALSE(drag(tree->topLevelItem(0)->child(0), nested->child(0))) << "onto another level";
    EXPECT_FALSE(drag(tree->topLevelItem(0), tree->topLevelItem(1)->child(0))) << "a dialog onto a variable";
    EXPECT_FALSE(drag(nested, tree->topLevelItem(1))) << "a nested dialog onto a top-level one";
    EXPECT_EQ(ChildTexts(tree->topLevelItem(0)), (QStringList{"город", "дата", "сторона"}));

    // A variable after another, with Shift or without: the same move.
    ASSERT_TRUE(drag(tree->topLevelItem(0)->child(0), tree->topLevelItem(0)->child(1), Qt::ShiftModifier));
    // The dropped variable lands after its target: "город" on "дата" turns 0, 1 into 1, 0 and
    // leaves "сторона" last. The selection follows it to index 1.
    EXPECT_EQ(ChildTexts(tree->topLevelItem(0)), (QStringList{"дата", "город", "сторона"}));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(1));
    // A sub-dialog onto another page: first on it, with its pages.
    ASSERT_TRUE(drag(tree->topLevelItem(0)->child(2), tree->topLevelItem(1)));
    EXPECT_EQ(ChildTexts(tree->topLevelItem(1)), (QStringList{"сторона", "цена"}));
    EXPECT_EQ(ChildTexts(tree->topLevelItem(1)->child(0)), QStringList{"Сторона договора"});
    // A dialog after another.
    ASSERT_TRUE(drag(tree->topLevelItem(0), tree->topLevelItem(1)));
    EXPECT_EQ(TopTexts(*tree), (QStringList{"Условия", "Установочные данные"}));
    // The same move checked in the model: "Условия" is now page 0, its first variable is
    // "сторона", and the nested page came along.
    EXPECT_EQ(editor->Dialogs().GetRaz(0)->GetPar(0)->shell.GetCount(), 1);

    // Near the bottom edge each drag movement scrolls one line.
    for (int i = 0; i < 60; ++i)
        AddVar(editor->Dialogs().sections[0], VarTypeText, QStringLiteral("поле%1").arg(i), QString());
    // The rows were added straight to the pages, past the editor. The links of the model and then
    // of the tree have to be rebuilt before the tree is used again.
    editor->Model().RelinkItemData();
    tree->RelinkItemData();
    tree->expandAll();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QScrollBar* bar = tree->verticalScrollBar();
    // Two steps are measured below, so the bar needs room for both; at its maximum it would stand
    // still and the values would say nothing.
    ASSERT_GT(bar->maximum(), 2);
    bar->setValue(0);
    std::unique_ptr<QMimeData> scrollData(tree->DragData());
    const QPoint nearBottom(20, viewport->height() - 4);
    QDragEnterEvent enterBottom(nearBottom, Qt::CopyAction, scrollData.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enterBottom);
    // The first pass expects one step and the second two. That also shows that the enter event
    // before the loop did not scroll.
    for (int step = 1; step <= 2; ++step) {
        QDragMoveEvent moveBottom(nearBottom, Qt::CopyAction, scrollData.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &moveBottom);
        EXPECT_EQ(bar->value(), step * bar->singleStep());
    }
    // Ends the drag without a drop, so the next enter event starts a new one.
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);

    // Data of another kind, or naming another tree, is refused.
    QMimeData text;
    text.setText(QStringLiteral("город"));
    QDragEnterEvent foreign(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    // Built on the same source, so its pages are equal to those of the first editor. What sets its
    // data apart is the tree it names.
    CTreeChange other(nullptr, QString(), QString(), &source);
    std::unique_ptr<QMimeData> otherData(other.Tree()->DragData());
    QDragEnterEvent fromOther(QPoint(5, 5), Qt::CopyAction, otherData.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &fromOther);
    EXPECT_FALSE(fromOther.isAccepted());
    // The caller's pages never moved.
    EXPECT_EQ(source.GetRaz(0)->header.text1, QStringLiteral("Установочные данные"));
    EXPECT_EQ(source.GetRaz(0)->GetPar(0)->header.text1, QStringLiteral("город"));
}

// The wizard's "Изменить": the editor opens on the wizard's pages with the
// focused row's variable selected; a variable added there shows on the page,
// and the wizard goes on to its OK.
TEST_F(DialogEditorUiTest, TheWizardsChangeButtonEditsAndGoesOn)
{
    InstallComposer();
    InstallQuestionDialogs();
    // Saved after the two installs above, so putting it back undoes the dialog editor alone.
    const QuestionServices previous = GetQuestionServices();
    // No callback is given here although the editor is closed with OK below, so accepting has to
    // work without one.
    InstallDialogEditor({});
    CTervikDoc doc;
    doc.body.InitNewTemplate(DocKindTemplate);
    doc.documentKind = DocKindTemplate;
    CopyDialogShell(doc.body.dialogTree, source);

    SetStoredViewMode(doc.body, 1); // the mode in which the wizard offers "Изменить"

    // Counts the windows the wizard opens: the first is for "Изменить", the second for typing the
    // answer, and a third would be an error.
    int shown = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        ++shown;
        auto* city = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
        ASSERT_NE(city, nullptr);
        // The focused field decides which variable the editor selects when it opens, so the focus
        // must be set before the button is clicked.
        city->setFocus();
        if (shown == 1) {
            // "Изменить" ends this page; the wizard shows it again after the editor.
            WithModal([&] { Click(&w, 32785); },
                      [&](QWidget* modal) {
                          auto* editor = qobject_cast<CTreeChange*>(modal);
                          ASSERT_NE(editor, nullptr);
                          ASSERT_NE(editor->Tree()->currentItem(), nullptr);
                          EXPECT_EQ(editor->Tree()->currentItem()->text(0), QStringLiteral("город"));
                          editor->defineVariable = [](VariableDefinition& definition, QWidget*) {
                              definition.name = QStringLiteral("улица");
                              definition.prompt = QStringLiteral("Улица");
                              definition.type = VarTypeText;
                              return true;
                          };
                          Click(editor, 1011);
                          Click(editor, 1);
                      });
            // "Изменить" has ended this window, so the hook leaves it alone from here on and waits
            // for the next one.
            return;
        }
        // Stops a wizard that keeps reopening its page: the third window is rejected, and the
        // count after the run then fails the test.
        if (shown > 2) {
            w.reject();
            return;
        }
        // A label that exists but is hidden does not count. The text is searched and not compared,
        // so the caption may carry more than the prompt.
        bool found = false;
        for (QLabel* label : w.findChildren<QLabel*>())
            found = found || (label->isVisible() && label->text().contains(QStringLiteral("Улица")));
        EXPECT_TRUE(found) << "the page shows the new variable";
        TypeKeys(city, QStringLiteral("Тула"));
        QTest::keyClick(city, Qt::Key_Return);
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0), 1);
    EXPECT_EQ(shown, 2);
    // The hook is static and refers to locals of this test, so it must be cleared before they go
    // out of scope.
    CQtDialogRunner::SetOpenedHook({});
    SetQuestionServices(previous);
    const CRaz& page = *doc.body.dialogTree.GetRaz(0);
    // Three variables from the source and the one added in the editor make four. It was added with
    // "город" selected and so stands right after it, at index 1.
    ASSERT_EQ(page.GetParCount(), 4);
    EXPECT_EQ(page.GetPar(0)->header.text1, QStringLiteral("город"));
    // The typed answer is stored as the value of the variable, which shows that the wizard carried
    // on with the edited pages and not with its old ones.
    EXPECT_EQ(page.GetPar(0)->header.text2, QStringLiteral("Тула"));
    EXPECT_EQ(page.GetPar(1)->header.text1, QStringLiteral("улица"));
}

} // namespace

namespace {

// «Новая перем.» on a page that holds the 50 rows a page of the dialog shows
// says so before the definition is asked, and adds nothing; on a page with
// room it adds the question.
TEST_F(DialogEditorUiTest, NewVariableOnAFullPageIsRefusedWithAMessage)
{
    // The two sides of the limit: at kMaxFields rows the button refuses, and with one row fewer it
    // still adds, which fills the page exactly.
    const struct {
        int rows;
        bool refused;
    } cases[] = {{dlgid::kMaxFields, true}, {dlgid::kMaxFields - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Both cases share one fixture, so messages and page have to be brought back to the start
        // before each of them.
        messages.Clear();
        // Rows are removed from the end, which keeps "цена" at index 0. Open needs it there to
        // select the page by that name.
        CRaz& terms = *source.GetRaz(1);
        while (terms.GetParCount() > 1)
            terms.paragraphs.RemoveAt(terms.GetParCount() - 1);
        for (int i = terms.GetParCount(); i < c.rows; ++i)
            AddVar(terms, VarTypeText, QStringLiteral("условие%1").arg(i), QStringLiteral("Условие %1").arg(i));
        // The editor works on its own copy, so the page must be filled before it is opened.
        auto editor = Open(QStringLiteral("цена"));
        bool defined = false;
        editor->defineVariable = [&](VariableDefinition& definition, QWidget*) {
            defined = true;
            definition.name = QStringLiteral("срок");
            definition.type = VarTypeText;
            return true;
        };
        Click(editor.get(), 1011);
        // The flag is set inside the definition step, so false proves that the refusal came before
        // anything was asked.
        EXPECT_EQ(defined, !c.refused);
        EXPECT_EQ(editor->Dialogs().GetRaz(1)->GetParCount(), c.refused ? c.rows : c.rows + 1);
        if (c.refused) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).contains(QStringLiteral("«Условия» уже 50 вопросов")))
                << messages.Texts().at(0).toStdString();
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
    }
}

} // namespace
