// Program B's data and editor dialogs, opened from the running program: the
// structure editor's insert-variable list (Ctrl+E), clause collection and
// other dialogs in program B's looks, the record list of a record-bound
// question, and the variable definition's choosers of a list, a table and a
// column, whose choice lands in the name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <utility>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "editor/ui/treepunkt.h"
#include "editor/ui/wraptoolbar.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/database.h"
#include "programb/ui/dlgstand.h"
#include "programb_ui/programbtest.h"
#include "questions/dialogids.h"
#include "questions/ui/dlgvvod.h"
#include "questions/variabledefinition.h"

namespace dialogs_b_test {

using uitest::Click;
using uitest::Control;
using uitest::S;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

// Clicks the row whose text is `text` in a tree or a list (its first match).
void ClickTreeRow(QTreeWidget* tree, const QString& text)
{
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !found; ++it)
        if ((*it)->text(0) == text)
            found = *it;
    ASSERT_NE(found, nullptr) << S(text);
    for (QTreeWidgetItem* up = found->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(found);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(found).center());
    ASSERT_EQ(tree->currentItem(), found);
}

QListWidgetItem* ListRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

class DialogsBTest : public ProgramBTest {
protected:
    // Program B on the template, with data folders of the test's own: the
    // reference database with the table "физлицо" (Петров, Иванов) and a
    // clause collection with one clause.
    void Start(const QString& path)
    {
        ASSERT_TRUE(progb::theApp.InitInstance({path}));
        ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("dbb"));
        g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragb"));
        ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetTablesDbPath()));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(g_dataFolders.GetTablesDbPath()));
        CDaoFieldInfo key{U("uuid"), dbLong, 4, dbAutoIncrField};
        CDaoFieldInfo name{U("название записи"), dbText, 255, dbVariableField};
        ASSERT_TRUE(db.CreateTable(U("физлицо"), {key, name}));
        for (const char* person : {"Петров", "Иванов"})
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" (\"название записи\") VALUES (?)"), {U(person)}));

        CClauseCollection clauses;
        clauses.Load(g_dataFolders.GetClausesListPath());
        const ClauseNode group = clauses.NewGroup(std::nullopt);
        clauses.Rename(group, U("Общие"));
        const std::optional<ClauseNode> clause = clauses.NewClause(group);
        ASSERT_TRUE(clause);
        clauses.Rename(*clause, U("Оплата"));
        clauses.StoreText(*clause, U("Оплата в течение пяти дней."));
        ASSERT_TRUE(clauses.Save());
    }

    // Runs `act` on program B's structure editor, opened by its command.
    void WithStructureEditor(const std::function<void(CTreePunkt&)>& act)
    {
        QAction* command = Frame().Action(Cmd(CommandId::TemplateStructure));
        ASSERT_NE(command, nullptr);
        WithModal([&] { command->trigger(); }, [&](QWidget* modal) {
            auto* editor = qobject_cast<CTreePunkt*>(modal);
            ASSERT_NE(editor, nullptr) << S(modal->objectName());
            act(*editor);
            if (editor->isVisible())
                editor->reject();
        });
    }
    static QAction* EditorCommand(CTreePunkt& editor, int idB)
    {
        auto* action = editor.findChild<QAction*>(QStringLiteral("cmd%1").arg(idB));
        EXPECT_NE(action, nullptr) << idB;
        return action;
    }
};

TEST_F(DialogsBTest, StructureEditorInsertsAVariableAndAClauseThroughProgramBsDialogs)
{
    Start(MakeTemplate(QStringLiteral("Структура.adf")));
    WithStructureEditor([&](CTreePunkt& editor) {
        EditorCommand(editor, 1329)->trigger(); // "Текст/Структура": the clause text
        auto* text = editor.findChild<CEditPunkt*>();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->isVisible());
        text->moveCursor(QTextCursor::End);

        // Ctrl+E: the insert-variable list in program B's looks; "Вставить"
        // puts the chosen variable's field at the caret.
        WithModal([&] { QTest::keyClick(text, Qt::Key_E, Qt::ControlModifier); }, [&](QWidget* list) {
            EXPECT_EQ(list->objectName(), QStringLiteral("id165"));
            EXPECT_EQ(list->windowTitle(), U(" Текущие переменные"));
            for (int id : {1011, 1078, 1079, 1080, 1081, 1082})
                EXPECT_NE(list->findChild<QGroupBox*>(QStringLiteral("id%1").arg(id)), nullptr) << id;
            EXPECT_EQ(Control<QPushButton>(list, 1)->text(), U("Вставить"));
            ClickTreeRow(Control<QTreeWidget>(list, 1003), U("город"));
            Click(list, 1);
        });
        EXPECT_TRUE(text->toPlainText().endsWith(U("{город}"))) << S(text->toPlainText());

        // The toolbar's "Вставить текст пункта...": the clause collection as
        // " Пункты" in insert mode; the chosen clause's text lands at the caret.
        QAction* clauseCommand = EditorCommand(editor, 1334);
        ASSERT_NE(editor.ToolBar(), nullptr);
        QWidget* button = editor.ToolBar()->ButtonOf(clauseCommand);
        ASSERT_NE(button, nullptr);
        WithModal([&] { QTest::mouseClick(button, Qt::LeftButton); }, [&](QWidget* clauses) {
            EXPECT_EQ(clauses->objectName(), QStringLiteral("id149"));
            EXPECT_EQ(clauses->windowTitle(), U(" Пункты"));
            EXPECT_NE(clauses->findChild<QGroupBox*>(QStringLiteral("id1011")), nullptr);
            EXPECT_EQ(Control<QPushButton>(clauses, 1)->text(), U("Вставить"));
            ClickTreeRow(clauses->findChild<QTreeWidget*>(QStringLiteral("id1001")), U("Оплата"));
            Click(clauses, 1);
        });
        EXPECT_TRUE(text->toPlainText().endsWith(U("{город}Оплата в течение пяти дней.")))
            << S(text->toPlainText());
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
}

TEST_F(DialogsBTest, StructureEditorCommandsOpenProgramBsDialogs)
{
    Start(MakeTemplate(QStringLiteral("Команды.adf")));
    const struct {
        int idB;
        const char* dialogId;
        const char* caption;
    } cases[] = {
        {1341, "id160", " Свойства абзаца"},         // "Форматирование"
        {32905, "id224", "Вставка таблицы"},         // the toolbar's table
        {32907, "id241", "Шрифты текста/структуры"}, // "Шрифт текста/структуры"
    };
    WithStructureEditor([&](CTreePunkt& editor) {
        for (const auto& c : cases) {
            QAction* command = EditorCommand(editor, c.idB);
            ASSERT_NE(command, nullptr);
            WithModal([&] { command->trigger(); }, [&](QWidget* dialog) {
                EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.dialogId)) << c.idB;
                EXPECT_EQ(dialog->windowTitle(), U(c.caption)) << c.idB;
                Click(dialog, 2);
            });
        }
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
}

// A template whose second question, with the hint, is bound to a record of
// "физлицо".
QString MakeRecordQuestionTemplate(const QString& hint)
{
    const QString path = MakeQuestionTemplateB(QStringLiteral("Покупатель.adf"), QStringLiteral("Тверь: {физлицо}."));
    CTervikDoc doc;
    EXPECT_TRUE(doc.LoadFile(path));
    CRaz& page = doc.body.dialogTree.sections[0];
    CPar& person = *page.paragraphs.Add();
    person.header.kind = VarTypeRecord;
    person.header.text1 = QStringLiteral("физлицо");
    person.header.text3 = hint;
    person.header.real1 = -1;
    CRaz& nested = *person.shell.sections.Add();
    nested.header.text1 = QStringLiteral("Лицо");
    CPar& name = *nested.paragraphs.Add();
    name.header.text1 = QStringLiteral("название записи");
    name.header.real1 = -1;
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

// A record question's hint and the record list's caption it gives, under a
// name that the test's name carries (never the texts' addresses).
struct RecordHint {
    const char* name;
    const char* hint;
    const char* caption;
};

void PrintTo(const RecordHint& hint, std::ostream* os) { *os << hint.name; }

class RecordQuestionB : public DialogsBTest, public ::testing::WithParamInterface<RecordHint> {};

TEST_P(RecordQuestionB, OpensTheRecordListAndTheDoubleClickedRecordIsTheAnswer)
{
    // The record question's "..." opens the record list (dialog 147), whose
    // caption is the question's hint, or its own " Список записей" when the
    // question has none.
    Start(MakeRecordQuestionTemplate(U(GetParam().hint)));
    QAction* questions = Frame().Action(Cmd(CommandId::LastDialog));
    ASSERT_NE(questions, nullptr);
    WithModal([&] { questions->trigger(); }, [&](QWidget* wizard) {
        WithModal([&] { Click(wizard, 1272); }, [&](QWidget* chooser) {
            EXPECT_EQ(chooser->objectName(), QStringLiteral("id147"));
            EXPECT_EQ(chooser->windowTitle(), U(GetParam().caption));
            EXPECT_NE(chooser->findChild<QGroupBox*>(QStringLiteral("id1083")), nullptr);
            EXPECT_EQ(Control<QPushButton>(chooser, 1004)->text(), U("Новая"));
            auto* list = Control<QListWidget>(chooser, 1171);
            QListWidgetItem* row = ListRow(list, U("Иванов"));
            ASSERT_NE(row, nullptr);
            const QPoint at = list->visualItemRect(row).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            if (chooser->isVisible())
                chooser->close();
        });
        EXPECT_EQ(Control<QLineEdit>(wizard, 1172)->text(), U("Иванов"));
        Click(wizard, 2);
    });
}

INSTANTIATE_TEST_SUITE_P(Hints, RecordQuestionB,
                         ::testing::Values(RecordHint{"TheHint", "Покупатель", "Покупатель"},
                                           RecordHint{"NoHint", "", " Список записей"}),
                         [](const ::testing::TestParamInfo<RecordHint>& info) { return std::string(info.param.name); });

TEST_F(DialogsBTest, VariableDefinitionChoosersPutTheChoiceIntoTheName)
{
    Start(MakeTemplate(QStringLiteral("Переменные.adf")));
    {
        CListManagerModel lists;
        ASSERT_TRUE(lists.CreateList(U("город")));
    }
    const struct {
        const char* what;
        int type;
        int inRecord;
        const char* table;
        const char* dialogId;
        const char* caption;
        const char* okText;
        bool tree; // the choice is a tree item (the organiser), else a list row
        const char* choose;
        const char* name;
    } cases[] = {
        // Opened on an empty name, the fragment lists' OK reads "OK".
        {"list", 2, 0, "", "id155", " Все списки", "OK", false, "город", "город"},
        {"table", 5, 0, "", "id146", "Организация баз данных", "Вставить", true, "физлицо", "физлицо"},
        {"column", 0, 1, "физлицо", "id146", "Организация баз данных", "Вставить", true, "название записи",
         "название записи"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDlgVvod dialog(QString(), QString(), QString(), QString(), c.type, 1, U(c.table), 0, c.inRecord, nullptr,
                        nullptr, &Frame());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        WithModal([&] { Click(&dialog, vardef::kNameMore); }, [&](QWidget* chooser) {
            EXPECT_EQ(chooser->objectName(), QString::fromLatin1(c.dialogId));
            EXPECT_EQ(chooser->windowTitle(), U(c.caption));
            if (c.tree) {
                ClickTreeRow(chooser->findChild<QTreeWidget*>(), U(c.choose));
            } else {
                auto* lists = Control<QListWidget>(chooser, 1164);
                QListWidgetItem* row = ListRow(lists, U(c.choose));
                ASSERT_NE(row, nullptr);
                QTest::mouseClick(lists->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  lists->visualItemRect(row).center());
            }
            EXPECT_EQ(Control<QPushButton>(chooser, 1)->text(), U(c.okText));
            Click(chooser, 1);
        });
        EXPECT_EQ(Control<QLineEdit>(&dialog, vardef::kNameEdit)->text(), U(c.name));
        dialog.reject();
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
}

TEST_F(DialogsBTest, VariablesListChangesTheProgramVariablesOfATemplate)
{
    // In program B "Изменить" on a program variable of a template opens its
    // date and number.
    Start(MakeTemplate(QStringLiteral("Дата.adf")));
    QAction* variables = Frame().Action(Cmd(CommandId::VariablesB));
    ASSERT_NE(variables, nullptr);
    bool opened = false;
    WithModal([&] { variables->trigger(); }, [&](QWidget* list) {
        EXPECT_EQ(list->windowTitle(), U(" Текущие переменные"));
        ClickTreeRow(Control<QTreeWidget>(list, 1003), U("дата документа"));
        WithModal([&] { Click(list, 3); }, [&](QWidget* dialog) {
            opened = qobject_cast<progb::CDlgStand*>(dialog) != nullptr;
            dialog->close();
        });
        Click(list, 2);
    });
    EXPECT_TRUE(opened);
}

TEST_F(DialogsBTest, VariablesListOpensTheStructureEditorAtATemporaryVariable)
{
    // "Изменить" on a temporary variable opens the structure editor at the
    // text that assigns it, with its own insert-variable command off.
    Start(MakeQuestionTemplateB(QStringLiteral("Пеня.adf"), QStringLiteral("Тверь. {пеня = 5}Пеня {пеня}.")));
    QAction* variables = Frame().Action(Cmd(CommandId::VariablesB));
    ASSERT_NE(variables, nullptr);
    WithModal([&] { variables->trigger(); }, [&](QWidget* list) {
        ClickTreeRow(Control<QTreeWidget>(list, 1003), U("пеня"));
        WithModal([&] { Click(list, 3); }, [&](QWidget* modal) {
            auto* editor = qobject_cast<CTreePunkt*>(modal);
            ASSERT_NE(editor, nullptr) << S(modal->objectName());
            auto* text = editor->findChild<CEditPunkt*>();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->isVisible());
            EXPECT_TRUE(text->toPlainText().contains(U("{пеня = 5}"))) << S(text->toPlainText());
            EXPECT_FALSE(EditorCommand(*editor, 1343)->isEnabled());
            editor->reject();
        });
        Click(list, 2);
    });
}

} // namespace dialogs_b_test
