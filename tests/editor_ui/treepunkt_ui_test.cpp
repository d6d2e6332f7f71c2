// The template structure editor's window driven by real key presses and
// mouse clicks, offscreen: the command bars, the two views, typing and
// colouring, the check boxes, label edits, the commands' questions and drops.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextBlock>
#include <QScreen>
#include <QTextLayout>
#include <QToolButton>
#include <functional>
#include <map>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/threadtime.h"
#include "common/uitest.h"
#include "editor/treedrag.h"
#include "editor/ui/treepunkt.h"
#include "editor/ui/wraptoolbar.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::TypeKeys;
using uitest::WaitUntil;

// A template: part "Вступление", the clause section "Основной текст" with two
// groups, and part "Реквизиты".
void FillTemplate(CTervikDoc& doc)
{
    doc.documentKind = DocKindTemplate;
    CShell& body = doc.body.bodyTree;
    body.sections.RemoveAll();
    auto addPart = [&](const char* name, int kind) {
        CRaz* section = body.sections.Add();
        section->header.text1 = QString::fromUtf8(name);
        section->header.kind = kind;
        section->header.flag = 1;
        return section;
    };
    addPart("Вступление", 0)->header.text2 = QStringLiteral("Текст вступления");
    CRaz* main = addPart("Основной текст", 1);
    const char* groups[][3] = {{"Предмет", "Первый", "Второй"}, {"Цена", "Третий", nullptr}};
    for (const auto& g : groups) {
        CPar* group = main->paragraphs.Add();
        group->header.text1 = QString::fromUtf8(g[0]);
        group->header.flag = 1;
        for (int c = 1; c < 3 && g[c]; ++c) {
            CPun* clause = group->items.Add();
            clause->text1 = QString::fromUtf8(g[c]);
            clause->text2 = QStringLiteral("Текст ") + clause->text1;
            clause->flag = 1;
        }
    }
    addPart("Реквизиты", 0);
}

CPun& ClauseOf(CTervikDoc& doc, int group, int clause)
{
    return doc.body.bodyTree.sections[1].paragraphs[group].items[clause];
}

QStringList TopLabels(QTreeWidget* tree)
{
    QStringList labels;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        labels << tree->topLevelItem(i)->text(0);
    return labels;
}

// The tree as it shows the body: "part | part [group(clause,clause); …]".
QString Shown(QTreeWidget* tree)
{
    QStringList parts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* part = tree->topLevelItem(i);
        QString text = part->text(0);
        QStringList groups;
        for (int g = 0; g < part->childCount(); ++g) {
            QStringList clauses;
            for (int c = 0; c < part->child(g)->childCount(); ++c)
                clauses << part->child(g)->child(c)->text(0);
            groups << part->child(g)->text(0) + QLatin1Char('(') + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        if (!groups.isEmpty())
            text += QLatin1Char('[') + groups.join(QStringLiteral("; ")) + QLatin1Char(']');
        parts << text;
    }
    return parts.join(QStringLiteral(" | "));
}

// The label edit that is open in the tree (closed ones wait for deletion).
// The label edit open now: the newest visible one (a closed edit is deleted
// only when the event loop comes round, so under load it can still be there).
QLineEdit* LabelEdit(QTreeWidget* tree)
{
    const QList<QLineEdit*> lines = tree->findChildren<QLineEdit*>();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if ((*it)->isVisible())
            return *it;
    return nullptr;
}

// Whether some range of the line holding `position` paints it in the colour.
bool PaintedAt(QPlainTextEdit* edit, int position, const QColor& color)
{
    const QTextBlock block = edit->document()->findBlock(position);
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.start <= inBlock && inBlock < range.start + range.length)
            return range.format.foreground().color() == color;
    return false;
}

class TreePunktTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        FillTemplate(doc);
    }
    void TearDown() override { g_appState = CAppState(); }
    // The dialog shown at the item, as its opener would run it.
    std::unique_ptr<CTreePunkt> Open(StructureItemCode code, ProgramId program = ProgramId::A)
    {
        auto dialog = std::make_unique<CTreePunkt>(doc, nullptr, program);
        dialog->Init(code, 0);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    QPoint Center(CTreePunkt& dialog, StructureItemCode code)
    {
        return dialog.Tree()->visualItemRect(dialog.Tree()->ItemOf(code)).center();
    }

    CTervikDoc doc;
    MessageRecorder messages;
};

TEST_F(TreePunktTest, CommandBarsCarryTheIdsTextsAndOrderOfEachProgram)
{
    struct Case {
        ProgramId program;
        const char* elementMenu;
        const char* editMenu;
        const char* toolbar;
        int look;
        QColor background;
    };
    const Case cases[] = {
        {ProgramId::A, "181 182 32874 32791 | 183 184 | 199 195 | 185 186 | 196",
         "187 188 | 189 190 | 191 | 192 193 194 197 | 198",
         "181 182 183 184 185 186 187 188 2083 2084 189 190 191 192 193 194 195 196", LookBlack,
         QColor(191, 219, 255)},
        {ProgramId::B, "1328 1329 32918 32907 | 1330 1331 | 1327 1341 | 1332 1333 | 1342",
         "1343 1334 | 1335 1336 | 1337 | 1338 1339 1340 1325 | 1344",
         "1328 1329 1330 1331 1332 1333 1343 1334 32904 32905 1335 1336 1337 1338 1339 1340 1341 1342", LookBlack,
         QColor(83, 83, 83)},
    };
    auto ids = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* action : actions)
            out << (action->isSeparator() ? QStringLiteral("|") : action->objectName().mid(3));
        return out.join(QLatin1Char(' '));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.program));
        g_appState.applicationLook = c.look;
        auto dialog = Open(StructureCode::Part(0), c.program);
        QList<QMenu*> menus;
        for (QAction* action : dialog->findChild<QMenuBar*>()->actions())
            if (action->menu())
                menus << action->menu();
        ASSERT_GE(menus.size(), 2);
        EXPECT_EQ(menus[0]->title(), QStringLiteral("Элемент"));
        EXPECT_EQ(menus[1]->title(), QStringLiteral("Правка"));
        EXPECT_EQ(ids(menus[0]->actions()), QString::fromUtf8(c.elementMenu));
        EXPECT_EQ(ids(menus[1]->actions()), QString::fromUtf8(c.editMenu));
        EXPECT_EQ(ids(dialog->ToolBar()->actions()), QString::fromUtf8(c.toolbar));
        EXPECT_EQ(dialog->palette().color(QPalette::Window), c.background);
        EXPECT_EQ(dialog->Command(Cmd(CommandId::StructureRefreshTitles))->text(),
                  c.program == ProgramId::A ? QStringLiteral("Обновить") : QStringLiteral("Обновить заголовки"));
        EXPECT_EQ(dialog->Command(Cmd(CommandId::StructureEditDelete))->text(), QStringLiteral("Удалить\tDel"));
    }
}

// Every toolbar command shows as a whole button inside the window, at the
// size the window opens with, at a size stored on a larger screen and at the
// narrowest size: the buttons wrap onto more rows, none hides. A button shows
// its command without the key; the key is in its tooltip.
TEST_F(TreePunktTest, EveryToolbarCommandShowsWithoutItsKeyAtEveryWidth)
{
    struct Case {
        ProgramId program;
        uint32_t storedWidth; // 1: never stored
        uint32_t storedHeight;
    };
    const Case cases[] = {
        {ProgramId::A, 1, 1}, {ProgramId::B, 1, 1}, {ProgramId::A, 5000, 4000}, {ProgramId::B, 374, 300},
    };
    // The keys that the commands' texts name, by program A's id.
    const std::map<int, QString> keys = {
        {Cmd(CommandId::StructureClose), QStringLiteral("Esc")},
        {Cmd(CommandId::StructureInsertBraces), QStringLiteral("Ctrl+W")},
        {Cmd(CommandId::StructureInsertGuillemets), QStringLiteral("Ctrl+Q")},
        {Cmd(CommandId::StructureUndo), QStringLiteral("Alt+Backspace")},
        {Cmd(CommandId::StructureCut), QStringLiteral("Shift+Del")},
        {Cmd(CommandId::StructureCopy), QStringLiteral("Ctrl+Ins")},
        {Cmd(CommandId::StructurePaste), QStringLiteral("Shift+Ins")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.program) << " " << c.storedWidth << "x" << c.storedHeight);
        {
            CSettingsStore store;
            store.SetNumber(QStringLiteral("edcx"), c.storedWidth);
            store.SetNumber(QStringLiteral("edcy"), c.storedHeight);
        }
        auto dialog = Open(StructureCode::Part(0), c.program);
        const QRect available = dialog->screen()->availableGeometry();
        EXPECT_LE(dialog->width(), available.width());
        EXPECT_LE(dialog->height(), available.height());
        CWrapToolBar* toolBar = dialog->ToolBar();
        ASSERT_NE(toolBar, nullptr);
        EXPECT_TRUE(dialog->rect().contains(toolBar->geometry())) << toolBar->geometry().width();
        EXPECT_GE(dialog->Tree()->geometry().top(), toolBar->geometry().bottom());
        const QList<QAction*> actions = toolBar->actions();
        EXPECT_EQ(actions.size(), 18);
        std::vector<QRect> placed;
        for (QAction* action : actions) {
            QToolButton* button = toolBar->ButtonOf(action);
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(toolBar->rect().contains(button->geometry()));
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
            for (const QRect& other : placed)
                EXPECT_FALSE(other.intersects(button->geometry()));
            placed.push_back(button->geometry());
            EXPECT_FALSE(button->text().contains(QLatin1Char('\t')));
            EXPECT_FALSE(button->text().contains(QLatin1Char('&')));
            QString key;
            for (const auto& [id, text] : keys)
                if (dialog->Command(id) == action)
                    key = text;
            if (!key.isEmpty()) {
                EXPECT_FALSE(button->text().contains(key));
                EXPECT_EQ(button->toolTip(), button->text() + QStringLiteral(" (") + key + QLatin1Char(')'));
            } else {
                EXPECT_EQ(button->toolTip(), button->text());
            }
        }
        EXPECT_EQ(toolBar->ButtonOf(dialog->Command(Cmd(CommandId::StructureInsertBraces)))->text(),
                  QStringLiteral("Вставить фигурные скобки"));
        EXPECT_EQ(toolBar->ButtonOf(dialog->Command(Cmd(CommandId::StructureUndo)))->text(),
                  QStringLiteral("Отменить"));
        // The menus keep the keys.
        EXPECT_EQ(dialog->Command(Cmd(CommandId::StructureInsertBraces))->text(),
                  QStringLiteral("Вставить фигурные скобки\tCtrl+W"));
    }
    CSettingsStore store;
    store.SetNumber(QStringLiteral("edcx"), 1);
    store.SetNumber(QStringLiteral("edcy"), 1);
}

TEST_F(TreePunktTest, OpensInTheViewItsOpenerNames)
{
    {
        auto dialog = Open(StructureCode::Part(0));
        EXPECT_FALSE(dialog->IsTextView());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Структура шаблона"));
        EXPECT_EQ(TopLabels(dialog->Tree()),
                  (QStringList{QStringLiteral("Вступление"), QStringLiteral(" • Основной текст • "),
                               QStringLiteral("Реквизиты")}));
        EXPECT_EQ(dialog->Tree()->SelectedCode(), StructureCode::Part(0));
    }
    {
        auto dialog = Open(StructureCode::kTextOfPartZero);
        EXPECT_TRUE(dialog->IsTextView());
        EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Текст вступления"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Вступление"));
    }
    {
        // The tree's selection follows the item the opener named.
        auto dialog = Open(StructureCode::Clause(0, 1));
        EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Текст Второй"));
        QTest::keyClick(dialog->Editor(), Qt::Key_Escape);
        dialog->RunCommand(Cmd(CommandId::StructureTextOrTree));
        EXPECT_FALSE(dialog->IsTextView());
        EXPECT_EQ(dialog->Tree()->SelectedCode(), StructureCode::Clause(0, 1));
    }
}

TEST_F(TreePunktTest, DoubleClickOpensAClauseAndTypingColoursWithoutLosingUndo)
{
    auto dialog = Open(StructureCode::Part(0));
    CDragDropCtrlPunkt* tree = dialog->Tree();
    // Only the clause section starts open; the user opens the group.
    tree->ItemOf(StructureCode::Group(1))->setExpanded(true);
    const QPoint at = Center(*dialog, StructureCode::Clause(1, 0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(dialog->IsTextView());
    EXPECT_EQ(dialog->CurrentCode(), StructureCode::Clause(1, 0));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Третий"));

    CEditPunkt* edit = dialog->Editor();
    edit->moveCursor(QTextCursor::End);
    TypeKeys(edit, QStringLiteral(" {Сумма}"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Текст Третий {Сумма}"));
    // Text outside a field stays uncoloured; the braces are grey, the name blue.
    const int brace = int(edit->toPlainText().indexOf(QLatin1Char('{')));
    EXPECT_TRUE(PaintedAt(edit, brace, QColor(122, 122, 122)));
    EXPECT_TRUE(PaintedAt(edit, brace + 1, QColor(0, 0, 255)));
    EXPECT_FALSE(PaintedAt(edit, 0, QColor(0, 0, 255)));

    // Enter adds one line break and leaves the dialog open, in both views.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Текст Третий {Сумма}\n\n"));
    EXPECT_TRUE(dialog->isVisible());

    // Ctrl+W wraps the selection; Ctrl+Z takes the wrap back after recolouring.
    edit->setPlainText(QStringLiteral("до  слово после"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("до {слово} после"));
    EXPECT_TRUE(PaintedAt(edit, 3, QColor(122, 122, 122)));
    QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("до {слово}«» после"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("до  слово после"));
    EXPECT_FALSE(PaintedAt(edit, 3, QColor(122, 122, 122)));

    // Delete and Alt+Backspace act once, in the text.
    edit->moveCursor(QTextCursor::Start);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("о  слово после"));
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("до  слово после"));
    EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[1].items.GetSize(), 1);

    // A double click in the text goes back to the structure and stores the text.
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(dialog->IsTextView());
    EXPECT_EQ(ClauseOf(doc, 1, 0).text2, QStringLiteral("до  слово после"));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TreePunktTest, CommandsWhoseDialogsAreNotInstalledChangeAndSayNothing)
{
    // Without the dialogs of the other layers (none installed here) the
    // commands that open them neither open nor say anything, and the text
    // and the template stay as they were.
    auto dialog = Open(StructureCode::Clause(1, 0));
    ASSERT_TRUE(dialog->IsTextView());
    CEditPunkt* edit = dialog->Editor();
    const QString before = edit->toPlainText();
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    for (int id : {187, 188, 195, 2084, 32791}) {
        auto* action = dialog->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(edit->toPlainText(), before);
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TreePunktTest, EachEndingStoresWhatItShould)
{
    struct Case {
        const char* name;
        std::function<void(CTreePunkt&)> end;
        bool textStored;
        int result;
    };
    const Case cases[] = {
        {"Закрыть и сохранить", [](CTreePunkt& d) { d.Command(Cmd(CommandId::StructureCloseAndSave))->trigger(); }, true, QDialog::Accepted},
        {"Закрыть", [](CTreePunkt& d) { d.Command(Cmd(CommandId::StructureClose))->trigger(); }, false, QDialog::Rejected},
        {"Esc", [](CTreePunkt& d) { QTest::keyClick(d.Editor(), Qt::Key_Escape); }, false, QDialog::Rejected},
        {"close box", [](CTreePunkt& d) { d.close(); }, false, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTemplate(doc);
        auto dialog = Open(StructureCode::Clause(0, 0));
        TypeKeys(dialog->Editor(), QStringLiteral("Новое "));
        c.end(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(ClauseOf(doc, 0, 0).text2,
                  c.textStored ? QStringLiteral("Новое Текст Первый") : QStringLiteral("Текст Первый"));
        EXPECT_EQ(dialog->Model().IsBodyChanged(), c.textStored);
    }
}

// Counts the pages composed; composes an empty page.
class CountingComposer : public IPageComposer {
public:
    QString ComposePageHtml(CTervikDoc&, int printForm) override
    {
        ++pages;
        lastPrintForm = printForm;
        return QString();
    }
    QString ComposePrintHtml(CTervikDoc&, int) override { return QString(); }
    QString GetFinalHtml(CTervikDoc&) override { return QString(); }
    QString WrapTextForEditing(CTervikDoc&, const QString& text, int) override { return text; }
    int pages = 0;
    int lastPrintForm = -1;
};

// The variables dialog, stood in for: it sees the page composed with the typed
// text, changes the clause's text as a structure editor opened from it would,
// and answers with a field (OK) or nothing (Cancel).
class NestedEditingVariables : public IStructureEditorServices {
public:
    NestedEditingVariables(CTervikDoc& doc, CountingComposer& composer, std::optional<QString> answer)
        : m_doc(doc), m_composer(composer), m_answer(std::move(answer))
    {
    }
    std::optional<QString> ChooseVariable(CTreePunkt&) override
    {
        pagesBefore = m_composer.pages;
        textSeen = ClauseOf(m_doc, 0, 0).text2;
        ClauseOf(m_doc, 0, 0).text2 = QStringLiteral("Изменено вложенным редактором");
        return m_answer;
    }
    int pagesBefore = -1;
    QString textSeen;

private:
    CTervikDoc& m_doc;
    CountingComposer& m_composer;
    std::optional<QString> m_answer;
};

// Inserting a variable stores the typed text and composes the page before the
// variables dialog, and shows the item's text as that dialog left it after it:
// the field goes in at the selection (OK), and "Закрыть и сохранить" writes
// the newer text, never the one the editor showed before.
TEST_F(TreePunktTest, InsertingAVariableComposesFirstAndTakesTheTextTheDialogLeft)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
        const char* stored;
    };
    const Case cases[] = {
        {"OK", QStringLiteral("{#1Цена#}"), "Изменено{Цена} вложенным редактором"},
        {"Cancel", std::nullopt, "Изменено вложенным редактором"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTemplate(doc);
        CountingComposer composer;
        IPageComposer* previous = CTervikDoc::SetPageComposer(&composer);
        NestedEditingVariables variables(doc, composer, c.answer);
        auto dialog = Open(StructureCode::Clause(0, 0));
        dialog->SetServices(&variables);
        dialog->Editor()->moveCursor(QTextCursor::End);
        TypeKeys(dialog->Editor(), QStringLiteral(" и ещё"));
        QTextCursor cursor = dialog->Editor()->textCursor();
        cursor.setPosition(8);
        dialog->Editor()->setTextCursor(cursor);
        dialog->Command(Cmd(CommandId::StructureInsertVariable))->trigger();
        EXPECT_EQ(variables.pagesBefore, 1);
        EXPECT_EQ(composer.lastPrintForm, 0);
        EXPECT_EQ(variables.textSeen, QStringLiteral("Текст Первый и ещё"));
        EXPECT_EQ(dialog->Editor()->toPlainText(), QString::fromUtf8(c.stored));
        dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
        EXPECT_EQ(ClauseOf(doc, 0, 0).text2, QString::fromUtf8(c.stored));
        CTervikDoc::SetPageComposer(previous);
    }
}

// The variables dialog, stood in for: its «Изменить» opens a structure editor
// of its own on the same template, where the user changes the structure and
// ends with «Закрыть и сохранить»; the variables dialog then ends with Cancel.
class NestedStructureVariables : public IStructureEditorServices {
public:
    explicit NestedStructureVariables(std::function<void(CTreePunkt&)> change) : m_change(std::move(change)) {}
    std::optional<QString> ChooseVariable(CTreePunkt& editor) override
    {
        CTreePunkt nested(editor.Document(), &editor);
        nested.Init(StructureCode::Part(0), 1);
        nested.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&nested));
        m_change(nested);
        nested.Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
        return std::nullopt;
    }

private:
    std::function<void(CTreePunkt&)> m_change;
};

QTreeWidgetItem* TopItemLabelled(QTreeWidget* tree, const QString& label)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == label)
            return tree->topLevelItem(i);
    return nullptr;
}

// After the variables dialog, the rows come again and the edited item is found
// by its record: a part added before it moves it, and what is typed next, in
// it or in any item opened from the tree, goes into that item.
TEST_F(TreePunktTest, StructureChangedByANestedEditorKeepsTheEditedItem)
{
    doc.body.bodyTree.sections[2].header.text2 = QStringLiteral("Текст реквизитов");
    NestedStructureVariables variables([&](CTreePunkt& nested) {
        nested.Tree()->SelectCode(StructureCode::Part(0));
        nested.Command(Cmd(CommandId::StructureNewItem))->trigger();
        QLineEdit* line = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (line = LabelEdit(nested.Tree())) != nullptr; }, 3000));
        line->selectAll();
        TypeKeys(line, QStringLiteral("НоваяЧасть"));
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil(
            [&] { return doc.body.bodyTree.sections[1].header.text1 == QStringLiteral("НоваяЧасть"); }, 3000));
    });
    auto dialog = Open(StructureCode::Part(2));
    dialog->SetServices(&variables);
    ASSERT_EQ(dialog->windowTitle(), QStringLiteral("Реквизиты"));
    dialog->Command(Cmd(CommandId::StructureInsertVariable))->trigger();

    EXPECT_TRUE(dialog->IsTextView());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Реквизиты"));
    EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Текст реквизитов"));
    EXPECT_EQ(dialog->CurrentCode(), StructureCode::Part(3));
    EXPECT_EQ(dialog->Tree()->SelectedCode(), StructureCode::Part(3));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // Typing goes into the edited item.
    dialog->Editor()->setFocus();
    dialog->Editor()->moveCursor(QTextCursor::End);
    TypeKeys(dialog->Editor(), QStringLiteral(" и подписи"));
    dialog->Command(Cmd(CommandId::StructureTextOrTree))->trigger();
    ASSERT_FALSE(dialog->IsTextView());
    EXPECT_EQ(TopLabels(dialog->Tree()),
              (QStringList{QStringLiteral("Вступление"), QStringLiteral("НоваяЧасть"),
                           QStringLiteral(" • Основной текст • "), QStringLiteral("Реквизиты")}));

    // A row opened from the tree opens the item it names.
    for (const char* label : {"Реквизиты", "Вступление"}) {
        SCOPED_TRACE(label);
        if (!dialog->Tree()->isVisible())
            dialog->Command(Cmd(CommandId::StructureTextOrTree))->trigger();
        QTreeWidgetItem* row = TopItemLabelled(dialog->Tree(), QString::fromUtf8(label));
        ASSERT_NE(row, nullptr);
        const QPoint at = dialog->Tree()->visualItemRect(row).center();
        QTest::mouseClick(dialog->Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(dialog->Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(WaitUntil([&] { return dialog->IsTextView(); }, 3000));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(label));
    }
    EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Текст вступления"));
    dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
    const COwnedArray<CRaz>& parts = doc.body.bodyTree.sections;
    ASSERT_EQ(parts.GetSize(), 4);
    EXPECT_EQ(parts[0].header.text2, QStringLiteral("Текст вступления"));
    EXPECT_FALSE(parts[1].header.text2.contains(QStringLiteral("подписи")));
    EXPECT_EQ(parts[3].header.text1, QStringLiteral("Реквизиты"));
    EXPECT_EQ(parts[3].header.text2, QStringLiteral("Текст реквизитов и подписи"));
}

// An edited item that the nested editor deleted is nowhere to write to: the
// user is told, and the structure view shows the rows as they are now.
TEST_F(TreePunktTest, ItemDeletedByANestedEditorIsToldAndNothingIsWrittenElsewhere)
{
    doc.body.bodyTree.sections[2].header.text2 = QStringLiteral("Текст реквизитов");
    NestedStructureVariables variables([&](CTreePunkt& nested) {
        nested.Tree()->SelectCode(StructureCode::Part(2));
        nested.Command(Cmd(CommandId::StructureEditDelete))->trigger();
        ASSERT_TRUE(WaitUntil([&] { return doc.body.bodyTree.sections.GetSize() == 2; }, 3000));
    });
    auto dialog = Open(StructureCode::Part(2));
    dialog->SetServices(&variables);
    dialog->Command(Cmd(CommandId::StructureInsertVariable))->trigger();

    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Элемент «Реквизиты» удалён из структуры шаблона")))
        << messages.Texts()[0].toStdString();
    EXPECT_FALSE(dialog->IsTextView());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Структура шаблона"));
    EXPECT_EQ(TopLabels(dialog->Tree()),
              (QStringList{QStringLiteral("Вступление"), QStringLiteral(" • Основной текст • ")}));
    dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
    ASSERT_EQ(doc.body.bodyTree.sections.GetSize(), 2);
    EXPECT_EQ(doc.body.bodyTree.sections[0].header.text2, QStringLiteral("Текст вступления"));
    EXPECT_FALSE(doc.body.bodyTree.sections[1].header.text2.contains(QStringLiteral("реквизитов")));
}

TEST_F(TreePunktTest, ItemDeletedAndAnotherMadeByANestedEditorIsToldAsDeleted)
{
    // The nested editor deletes the edited part and makes a new one in its
    // place: the new part's record may take the deleted one's address, and is
    // still another item.
    doc.body.bodyTree.sections[2].header.text2 = QStringLiteral("Текст реквизитов");
    const CPun* const editedAddress = &doc.body.bodyTree.sections[2].header;
    bool addressTakenAgain = false;
    NestedStructureVariables variables([&](CTreePunkt& nested) {
        nested.Tree()->SelectCode(StructureCode::Part(2));
        nested.Command(Cmd(CommandId::StructureEditDelete))->trigger();
        ASSERT_TRUE(WaitUntil([&] { return doc.body.bodyTree.sections.GetSize() == 2; }, 3000));
        nested.Tree()->SelectCode(StructureCode::Part(1));
        nested.Command(Cmd(CommandId::StructureNewItem))->trigger();
        QLineEdit* line = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (line = LabelEdit(nested.Tree())) != nullptr; }, 3000));
        line->selectAll();
        TypeKeys(line, QStringLiteral("Приложения"));
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return doc.body.bodyTree.sections.GetSize() == 3; }, 3000));
        addressTakenAgain = &doc.body.bodyTree.sections[2].header == editedAddress;
    });
    auto dialog = Open(StructureCode::Part(2));
    dialog->SetServices(&variables);
    dialog->Command(Cmd(CommandId::StructureInsertVariable))->trigger();

    RecordProperty("address_taken_again", addressTakenAgain ? 1 : 0);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Элемент «Реквизиты» удалён из структуры шаблона")))
        << messages.Texts()[0].toStdString();
    EXPECT_FALSE(dialog->IsTextView());
    dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
    for (int i = 0; i < doc.body.bodyTree.sections.GetSize(); ++i)
        EXPECT_FALSE(doc.body.bodyTree.sections[i].header.text2.contains(QStringLiteral("реквизитов"))) << i;
}

TEST_F(TreePunktTest, CheckBoxClickAndCyrillicLabelEdit)
{
    auto dialog = Open(StructureCode::Part(0));
    CDragDropCtrlPunkt* tree = dialog->Tree();
    tree->ItemOf(StructureCode::Group(1))->setExpanded(true);
    QTreeWidgetItem* item = tree->ItemOf(StructureCode::Clause(1, 0));
    ASSERT_NE(item, nullptr);
    // The check indicator where the item's delegate looks for it.
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.font = tree->font();
    option.fontMetrics = QFontMetrics(tree->font());
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    ASSERT_TRUE(WaitUntil([&] { return ClauseOf(doc, 1, 0).flag == 0; }, 3000));
    // The group of that only clause shows it off too, once the rows come again.
    ASSERT_TRUE(WaitUntil(
        [&] {
            QTreeWidgetItem* group = tree->ItemOf(StructureCode::Group(1));
            return group && group->checkState(0) == Qt::Unchecked;
        },
        3000));
    EXPECT_TRUE(dialog->Model().IsBodyChanged());

    // "Переименовать..." on a group: the edit starts with the name, a Cyrillic
    // name typed key by key becomes the record's.
    tree->SelectCode(StructureCode::Group(0));
    dialog->Command(Cmd(CommandId::StructureRename))->trigger();
    auto* line = LabelEdit(tree);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Предмет"));
    line->selectAll();
    TypeKeys(line, QStringLiteral("Предмет договора"));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil(
        [&] { return doc.body.bodyTree.sections[1].paragraphs[0].header.text1 == QStringLiteral("Предмет договора"); },
        3000));
    // The tree fills itself again through a queued call; let it run now, so
    // that it cannot pull the items from under the next label edit.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return tree->ItemOf(StructureCode::Group(0)) != nullptr; }, 3000));
    EXPECT_EQ(tree->ItemOf(StructureCode::Group(0))->text(0), QStringLiteral("Предмет договора"));
    EXPECT_TRUE(dialog->isVisible());

    // The clause section's label edit starts without its marks.
    tree->SelectCode(StructureCode::Part(1));
    dialog->Command(Cmd(CommandId::StructureRename))->trigger();
    line = LabelEdit(tree);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Основной текст"));
    QTest::keyClick(line, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return LabelEdit(tree) == nullptr; }, 3000));

    // The editing keys of a label edit work in the label, not on the tree.
    tree->SelectCode(StructureCode::Part(2));
    dialog->Command(Cmd(CommandId::StructureRename))->trigger();
    line = LabelEdit(tree);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->setCursorPosition(0);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClick(line, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), QStringLiteral("еквизиты"));
    EXPECT_EQ(doc.body.bodyTree.sections.GetSize(), 3);
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return doc.body.bodyTree.sections[2].header.text1 == QStringLiteral("еквизиты"); }, 3000));
    EXPECT_EQ(doc.body.bodyTree.sections.GetSize(), 3);
}

TEST_F(TreePunktTest, StructureCommandsAskThroughMessageBoxes)
{
    auto dialog = Open(StructureCode::Part(0));
    CDragDropCtrlPunkt* tree = dialog->Tree();

    // No to the question changes nothing.
    tree->SelectCode(StructureCode::Clause(0, 0));
    dialog->Command(Cmd(CommandId::StructureDeleteItem))->trigger();
    ASSERT_EQ(messages.Texts(), QStringList{QStringLiteral("Удалить пункт?")});
    EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[0].items.GetSize(), 2);

    // Yes deletes; the tree shows the rows of the model.
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    dialog->Command(Cmd(CommandId::StructureDeleteItem))->trigger();
    EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[0].items.GetSize(), 1);
    EXPECT_EQ(tree->ItemOf(StructureCode::Group(0))->childCount(), 1);
    EXPECT_EQ(tree->ItemOf(StructureCode::Clause(0, 0))->text(0), QStringLiteral("Второй"));

    // The clause section's part cannot go: the notice as each menu writes it.
    struct Case {
        int command;
        const char* notice;
    };
    const Case cases[] = {
        {184, "Нельзя удалить часть шаблона \"Основной текст\"."},
        {197, "Нелья удалить часть шаблона \"Основной текст\"."},
        {192, "Нелья удалить часть шаблона \"Основной текст\"."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        tree->SelectCode(StructureCode::Part(1));
        dialog->Command(c.command)->trigger();
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(c.notice)}) << c.command;
        EXPECT_EQ(doc.body.bodyTree.sections.GetSize(), 3);
    }

    // "Новый" on a part adds "[часть]" after it and starts naming it.
    messages.Clear();
    tree->SelectCode(StructureCode::Part(2));
    dialog->Command(Cmd(CommandId::StructureNewItem))->trigger();
    EXPECT_EQ(TopLabels(tree).last(), QStringLiteral("[часть]"));
    EXPECT_EQ(tree->SelectedCode(), StructureCode::Part(3));
    EXPECT_NE(LabelEdit(tree), nullptr);
    EXPECT_TRUE(messages.Texts().isEmpty());

    // In the text view, No keeps even the text typed and not yet stored.
    dialog = Open(StructureCode::Clause(1, 0));
    TypeKeys(dialog->Editor(), QStringLiteral("Моё "));
    messages.Clear();
    dialog->Command(Cmd(CommandId::StructureDeleteItem))->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Удалить пункт?")});
    EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Моё Текст Третий"));
    EXPECT_TRUE(dialog->IsTextView());
}

TEST_F(TreePunktTest, DropsMoveItemsOnlyFromTheSameTree)
{
    auto dialog = Open(StructureCode::Part(0));
    CDragDropCtrlPunkt* tree = dialog->Tree();
    tree->expandAll();
    auto drop = [&](const QMimeData& data, StructureItemCode target) {
        const QPoint at = Center(*dialog, target);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        const bool accepted = move.isAccepted();
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &dropped);
        return accepted;
    };
    auto own = [&](StructureItemCode dragged) {
        auto* data = new QMimeData;
        data->setData(kStructureDragMimeType, EncodeTreeDrag(MakeTreeDrag(quintptr(tree), dragged)));
        return std::unique_ptr<QMimeData>(data);
    };

    // A foreign text and another tree's item are refused.
    QMimeData text;
    text.setText(QStringLiteral("Первый"));
    EXPECT_FALSE(drop(text, StructureCode::Clause(1, 0)));
    QMimeData other;
    other.setData(kStructureDragMimeType, EncodeTreeDrag(MakeTreeDrag(quintptr(tree) + 1, StructureCode::Clause(0, 0))));
    EXPECT_FALSE(drop(other, StructureCode::Clause(1, 0)));
    EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[1].items.GetSize(), 1);
    EXPECT_FALSE(dialog->Model().IsBodyChanged());

    // The tree's own items, dragged as the mouse starts a drag: the model
    // moves them and the tree shows its rows again.
    struct Case {
        StructureItemCode dragged, target;
        const char* shown;
    };
    const Case cases[] = {
        {StructureCode::Clause(0, 0), StructureCode::Clause(1, 0),
         "Вступление |  • Основной текст • [Предмет(Второй); Цена(Третий,Первый)] | Реквизиты"},
        {StructureCode::Group(0), StructureCode::Group(1),
         "Вступление |  • Основной текст • [Цена(Третий); Предмет(Первый,Второй)] | Реквизиты"},
        {StructureCode::Clause(0, 1), StructureCode::Part(0),
         "Вступление | Второй |  • Основной текст • [Предмет(Первый); Цена(Третий)] | Реквизиты"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FillTemplate(doc);
        dialog = Open(StructureCode::Part(0));
        tree = dialog->Tree();
        tree->expandAll();
        // The press and move start the drag (offscreen it ends at once).
        const QPoint from = Center(*dialog, c.dragged);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent moved(QEvent::MouseMove, QPointF(from + QPoint(0, 30)), tree->viewport()->mapToGlobal(QPointF(from + QPoint(0, 30))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &moved);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 30));
        EXPECT_EQ(tree->SelectedCode(), c.dragged);
        EXPECT_TRUE(drop(*own(c.dragged), c.target));
        EXPECT_EQ(Shown(tree), QString::fromUtf8(c.shown));
        EXPECT_TRUE(dialog->Model().IsBodyChanged());
    }
}

TEST_F(TreePunktTest, AThousandClausesFillTheTreeAndALongTextTakesKeys)
{
    doc.body.bodyTree.sections[1].paragraphs.RemoveAll();
    for (int g = 0; g < 100; ++g) {
        CPar* group = doc.body.bodyTree.sections[1].paragraphs.Add();
        group->header.text1 = QStringLiteral("Группа %1").arg(g);
        for (int c = 0; c < 10; ++c) {
            CPun* clause = group->items.Add();
            clause->text1 = QStringLiteral("Пункт %1.%2").arg(g).arg(c);
            clause->flag = c % 2;
        }
    }
    QString text;
    while (text.size() < 100000)
        text += QStringLiteral("Цена {ЕСЛИ Сумма > 0 ТО \"руб.\"} и {ДАТА:ДД.ММ.ГГГГ}\n");
    ClauseOf(doc, 0, 0).text2 = text;
    auto dialog = Open(StructureCode::Part(0));
    // Processor time of this thread, best of five runs.
    double fill = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double started = ThreadMilliseconds();
        dialog->Tree()->Fill(StructureCode::Clause(99, 9));
        fill = std::min(fill, ThreadMilliseconds() - started);
    }
    EXPECT_EQ(dialog->Tree()->SelectedCode(), StructureCode::Clause(99, 9));
    RecordProperty("fill_ms", QString::number(fill, 'f', 2).toStdString());
    if (!testenv::kSanitized) {
        EXPECT_LT(fill, 100.0);
    }

    // A key typed into a text of 100,000 characters: the whole text is scanned
    // and painted again (the counters run across lines).
    dialog->Tree()->SelectCode(StructureCode::Clause(0, 0));
    dialog->RunCommand(Cmd(CommandId::StructureTextOrTree));
    ASSERT_TRUE(dialog->IsTextView());
    CEditPunkt* edit = dialog->Editor();
    double key = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double started = ThreadMilliseconds();
        TypeKeys(edit, QStringLiteral("{"));
        key = std::min(key, ThreadMilliseconds() - started);
    }
    RecordProperty("key_ms", QString::number(key, 'f', 2).toStdString());
    std::printf("fill of 1000 clauses %s ms, one key in 100000 characters %s ms\n",
                qPrintable(QString::number(fill, 'f', 2)), qPrintable(QString::number(key, 'f', 2)));
    // Far from a scan per line: a second of typing holds many keys.
    if (!testenv::kSanitized) {
        EXPECT_LT(key, 100.0);
    }
    // An opening brace at the start turns the rest of the text into one field.
    EXPECT_TRUE(PaintedAt(edit, int(edit->toPlainText().size()) - 2, QColor(0, 0, 255))
                || PaintedAt(edit, int(edit->toPlainText().size()) - 2, QColor(122, 122, 122)));
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
}

} // namespace
