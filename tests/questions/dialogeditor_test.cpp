// The dialog editor's operations on its private copy of the question pages,
// over a temporary "tables.mdb" with a table "юрлицо" of three columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/database.h"
#include "questions/dialogeditor.h"
#include "questions/dialogids.h"
#include "questionstest.h"
#include "document/treeclipboard.h"

using namespace qtest;

namespace {

class DialogEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = folders.dbFolder + QStringLiteral("tables.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "CREATE TABLE \"юрлицо\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, \"название\" TEXT, \"адрес\" TEXT)")));
        db.Close();
        doc = std::make_unique<CTervikDoc>();
        ASSERT_TRUE(doc->m_pTemplateDb && doc->m_pTemplateDb->IsOpen());

        // Page 0 "Стороны": город, Полное Имя, a sub-dialog "юрлицо1" bound
        // to the table (its page lists название and адрес, and a stray
        // column), and a nested sub-dialog "адресат" without a table.
        CRaz& parties = AddPage(source, QStringLiteral("Стороны"));
        AddVar(parties, VarTypeText, QStringLiteral("город"));
        AddVar(parties, VarTypeText, QStringLiteral("Полное Имя"));
        CPar& company = AddVar(parties, VarTypeRecord, QStringLiteral("юрлицо1"));
        CRaz& nested = AddPage(company.shell, QStringLiteral("Организация"));
        AddVar(nested, VarTypeText, QStringLiteral("название"));
        AddVar(nested, VarTypeText, QStringLiteral("адрес"));
        CPar& addressee = AddVar(nested, VarTypeRecord, QStringLiteral("адресат"));
        CRaz& deep = AddPage(addressee.shell, QStringLiteral("Адресат"));
        AddVar(deep, VarTypeText, QStringLiteral("индекс"));
        CRaz& nested2 = AddPage(company.shell, QStringLiteral("Реквизиты"));
        AddVar(nested2, VarTypeText, QStringLiteral("банк"));
        // Page 1 "Сумма": one variable.
        CRaz& sum = AddPage(source, QStringLiteral("Сумма"));
        AddVar(sum, VarTypeNumber, QStringLiteral("сумма"));
    }

    std::unique_ptr<DialogEditorModel> Open(const QString& selectName = QString(),
                                            const QString& tableName = QString())
    {
        return std::make_unique<DialogEditorModel>(doc.get(), selectName, tableName, &source);
    }

    // The node at a path of rows from the root.
    static DialogTreeNode* At(const DialogEditorModel& model, std::initializer_list<int> rows)
    {
        const DialogTreeNode* node = &model.Root();
        for (int row : rows) {
            if (row < 0 || size_t(row) >= node->children.size())
                return nullptr;
            node = node->children[size_t(row)].get();
        }
        return const_cast<DialogTreeNode*>(node);
    }

    static QStringList Names(const CRaz& page)
    {
        QStringList names;
        for (const auto& variable : page.paragraphs)
            names << variable->header.text1;
        return names;
    }

    TempDataFolders folders;
    std::unique_ptr<CTervikDoc> doc;
    CShell source;
};

TEST_F(DialogEditorTest, TreeMirrorsThePagesWithKindsImagesAndBindings)
{
    auto model = Open();
    const DialogTreeNode* parties = At(*model, {0});
    ASSERT_NE(parties, nullptr);
    EXPECT_EQ(parties->Kind(), DialogTreeItemDialog);
    EXPECT_EQ(parties->page, model->dialogs.GetRaz(0));
    EXPECT_NE(parties->page, source.GetRaz(0)) << "the editor works on its own copy";

    const DialogTreeNode* company = At(*model, {0, 2});
    EXPECT_EQ(company->image, DialogImageDatabaseVariable) << "a table is named like юрлицо1 without its digits";
    EXPECT_EQ(company->children.size(), 2u);
    // Nested variables are bound when they name a column of the sub-dialog's table.
    EXPECT_EQ(At(*model, {0, 2, 0, 0})->image, DialogImageDatabaseVariable);
    EXPECT_EQ(At(*model, {0, 2, 0, 2})->image, DialogImageVariable);
    EXPECT_EQ(At(*model, {0, 2, 0, 2, 0, 0})->text, QStringLiteral("индекс"));
    EXPECT_EQ(At(*model, {0, 2, 1, 0})->image, DialogImageVariable) << "банк is no column";
    // Top-level variables are bound through the editor's table name only.
    EXPECT_EQ(At(*model, {0, 0})->image, DialogImageVariable);
    auto bound = std::make_unique<DialogEditorModel>(doc.get(), QString(), QStringLiteral("юрлицо12"), &source);
    CPar column;
    column.header.text1 = QStringLiteral("АДРЕС");
    EXPECT_EQ(bound->GetVariableTable(column, At(*bound, {0})), QStringLiteral("юрлицо"));
    column.header.text1 = QStringLiteral("город");
    EXPECT_EQ(bound->GetVariableTable(column, At(*bound, {0})), QString());
}

TEST_F(DialogEditorTest, SelectsTheNamedVariableOrTheMarkedRecordAtStart)
{
    auto model = Open(QStringLiteral("сумма"));
    ASSERT_NE(model->Selected(), nullptr);
    EXPECT_EQ(model->Selected()->variable, model->dialogs.GetRaz(1)->GetPar(0));
    EXPECT_TRUE(model->IsExpanded(At(*model, {1})));
    // Names are matched exactly, and only on top-level pages.
    EXPECT_EQ(Open(QStringLiteral("Сумма"))->Selected(), nullptr);
    EXPECT_EQ(Open(QStringLiteral("индекс"))->Selected(), nullptr);

    source.GetRaz(0)->GetPar(2)->shell.GetRaz(0)->GetPar(2)->shell.GetRaz(0)->GetPar(0)->header.val4 = 1;
    DialogEditorModel marked(doc.get(), QString(), QString(), &source, true);
    ASSERT_NE(marked.Selected(), nullptr);
    EXPECT_EQ(marked.Selected()->text, QStringLiteral("индекс"));
    EXPECT_TRUE(marked.IsExpanded(At(marked, {0, 2, 0, 2})));
    EXPECT_TRUE(marked.IsExpanded(At(marked, {0})));
}

TEST_F(DialogEditorTest, VariableExistsIgnoresCaseAndBlanksAtTheSameLevelOnly)
{
    struct Case {
        const char* name;
        bool exists;
    } cases[] = {
        {"ПОЛНОЕИМЯ", true}, {"полное  имя", true}, {" Город ", true}, {"СУММА", true},
        {"полноеимя1", false}, {"индекс", false}, {"название", false}, {"   ", false}, {"", false},
    };
    for (const Case& c : cases) {
        auto model = Open();
        const bool exists = model->VariableExists(QString::fromUtf8(c.name), At(*model, {1}));
        EXPECT_EQ(exists, c.exists) << c.name;
        if (exists) {
            EXPECT_EQ(NormalizedVariableName(model->Selected()->text), NormalizedVariableName(QString::fromUtf8(c.name)));
        } else {
            EXPECT_EQ(model->Selected(), nullptr) << c.name;
        }
    }
    // Inside a sub-dialog the level is its pages.
    auto model = Open();
    EXPECT_TRUE(model->VariableExists(QStringLiteral("БАНК"), At(*model, {0, 2, 0})));
    EXPECT_FALSE(model->VariableExists(QStringLiteral("город"), At(*model, {0, 2, 0})));
}

TEST_F(DialogEditorTest, NewVariableAfterTheSelectedOneOrFirstOnThePageAndNeverTwice)
{
    auto model = Open();
    model->Select(At(*model, {0, 0}));
    VariableDefinition definition;
    ASSERT_TRUE(model->NewVariableRequest(definition));
    EXPECT_EQ(definition.type, VarTypeList);
    EXPECT_EQ(definition.listOnly, 1);
    EXPECT_EQ(definition.record, model->dialogs.GetRaz(0)->GetPar(0));
    definition.name = QStringLiteral("дата договора");
    definition.prompt = QString(300, QLatin1Char('x')); // any length
    definition.type = VarTypeDate;
    ASSERT_TRUE(model->AddVariable(definition));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)),
              (QStringList{"город", "дата договора", "Полное Имя", "юрлицо1"}));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(1)->header.text3.size(), 300);
    EXPECT_EQ(model->Selected()->variable, model->dialogs.GetRaz(0)->GetPar(1));

    // A name that the level has once blanks and letter case are set aside is
    // refused with the variable it clashes with named; nothing is added and
    // the selection stays where the definition goes.
    for (const char* clash : {"ДАТАДОГОВОРА", "ГОР од", " Полное  имя "}) {
        model->Select(At(*model, {1}));
        ASSERT_TRUE(model->NewVariableRequest(definition));
        EXPECT_EQ(definition.record, nullptr);
        definition.name = QString::fromUtf8(clash);
        EXPECT_FALSE(model->AddVariable(definition)) << clash;
        EXPECT_TRUE(model->Refusal().contains(QStringLiteral("Переменная «") + definition.name + QStringLiteral("» уже есть")))
            << model->Refusal().toStdString();
        EXPECT_TRUE(model->Refusal().contains(QStringLiteral("«Стороны»"))) << model->Refusal().toStdString();
        EXPECT_EQ(model->Selected(), At(*model, {1}));
        EXPECT_EQ(model->dialogs.GetRaz(1)->GetParCount(), 1);
        EXPECT_EQ(model->dialogs.GetRaz(0)->GetParCount(), 4);
    }
    // The same name on a sub-dialog's page, another level, is taken.
    model->Select(At(*model, {0, 3, 1}));
    ASSERT_TRUE(model->NewVariableRequest(definition));
    definition.name = QStringLiteral("Город");
    ASSERT_TRUE(model->AddVariable(definition)) << model->Refusal().toStdString();
    EXPECT_TRUE(model->Refusal().isEmpty());
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)->GetPar(3)->shell.GetRaz(1)), (QStringList{"Город", "банк"}));

    // First on a page.
    model->Select(At(*model, {1}));
    definition.name = QStringLiteral("валюта");
    ASSERT_TRUE(model->AddVariable(definition));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(1)), (QStringList{"валюта", "сумма"}));
}

TEST_F(DialogEditorTest, ASubDialogFromATableOfThreeColumnsOrTheDefaultPage)
{
    auto model = Open();
    model->Select(At(*model, {1, 0}));
    VariableDefinition definition;
    ASSERT_TRUE(model->NewVariableRequest(definition));
    definition.name = QStringLiteral("юрлицо2");
    definition.type = VarTypeRecord;
    ASSERT_TRUE(model->AddVariable(definition));
    const CPar& company = *model->dialogs.GetRaz(1)->GetPar(1);
    ASSERT_EQ(company.shell.GetCount(), 1);
    const CRaz& page = *company.shell.GetRaz(0);
    EXPECT_EQ(page.header.text1, QStringLiteral("Новый диалог"));
    EXPECT_EQ(page.header.real1, 500.0);
    EXPECT_EQ(page.header.val5, 100);
    EXPECT_EQ(Names(page), (QStringList{"название", "адрес"}));
    EXPECT_EQ(page.GetPar(0)->header.kind, VarTypeText);
    EXPECT_EQ(page.GetPar(1)->header.kind, VarTypeList);
    EXPECT_EQ(page.GetPar(1)->header.text3, QStringLiteral("Адрес"));
    EXPECT_EQ(page.GetPar(1)->header.val3, 1);
    EXPECT_EQ(model->Selected()->children.size(), 1u);
    EXPECT_EQ(model->Selected()->children[0]->children.size(), 2u);

    definition.name = QStringLiteral("поручитель");
    ASSERT_TRUE(model->AddVariable(definition));
    const CPar& other = *model->dialogs.GetRaz(1)->GetPar(2);
    ASSERT_EQ(other.shell.GetCount(), 1);
    EXPECT_EQ(other.shell.GetRaz(0)->header.val5, 150);
    EXPECT_EQ(Names(*other.shell.GetRaz(0)), QStringList{"новая переменная"});
}

TEST_F(DialogEditorTest, ChangingVariablesAndTheirKinds)
{
    auto model = Open();
    // A sub-dialog made text loses its pages and their items.
    model->Select(At(*model, {0, 2}));
    VariableDefinition definition;
    ASSERT_TRUE(model->ChangeVariableRequest(definition));
    EXPECT_EQ(definition.recordTable, QStringLiteral("юрлицо")) << "a sub-dialog passes its own table";
    EXPECT_EQ(definition.name, QStringLiteral("юрлицо1"));
    definition.type = VarTypeText;
    ASSERT_TRUE(model->ChangeVariable(definition));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(2)->shell.GetCount(), 0);
    EXPECT_TRUE(At(*model, {0, 2})->children.empty());

    // Renaming to the own name in other letters is stored without the check;
    // to another variable's name selects that one and changes nothing.
    model->Select(At(*model, {0, 1}));
    ASSERT_TRUE(model->ChangeVariableRequest(definition));
    definition.name = QStringLiteral("ПОЛНОЕ ИМЯ");
    definition.hideCondition.clear();
    model->dialogs.GetRaz(0)->GetPar(1)->header.number = 1;
    ASSERT_TRUE(model->ChangeVariable(definition));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(1)->header.text1, QStringLiteral("ПОЛНОЕ ИМЯ"));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(1)->header.number, 0) << "no hide condition: not hidden";
    definition.name = QStringLiteral("Сумма");
    EXPECT_FALSE(model->ChangeVariable(definition));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(1)->header.text1, QStringLiteral("ПОЛНОЕ ИМЯ"));
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("«Сумма»: «сумма»"))) << model->Refusal().toStdString();
    EXPECT_EQ(model->Selected()->variable, model->dialogs.GetRaz(0)->GetPar(1)) << "the selection stays";

    // A switch gets its options from the variants.
    model->Select(At(*model, {0, 0}));
    ASSERT_TRUE(model->ChangeVariableRequest(definition));
    definition.type = VarTypeSwitch;
    definition.variants = QStringLiteral("да; нет");
    ASSERT_TRUE(model->ChangeVariable(definition));
    const CPar& city = *model->dialogs.GetRaz(0)->GetPar(0);
    ASSERT_EQ(city.items.GetSize(), 2);
    EXPECT_EQ(city.header.text2, QStringLiteral("да"));

    // A dialog's caption is stored as typed; one of blanks only is refused.
    model->Select(At(*model, {1}));
    ASSERT_TRUE(model->ChangeDialog(QStringLiteral("  Итог")));
    EXPECT_EQ(model->dialogs.GetRaz(1)->header.text1, QStringLiteral("  Итог"));
    EXPECT_EQ(At(*model, {1})->text, QStringLiteral("  Итог"));
    for (const char* blank : {"", "   ", "\t \u00a0"}) {
        EXPECT_FALSE(model->ChangeDialog(QString::fromUtf8(blank)));
        EXPECT_TRUE(model->Refusal().contains(QStringLiteral("Заголовок окна диалога пуст")));
        EXPECT_EQ(model->dialogs.GetRaz(1)->header.text1, QStringLiteral("  Итог"));
    }
}

TEST_F(DialogEditorTest, BuildOptionsFromVariants)
{
    struct Case {
        const char* variants;
        int kind;
        std::vector<int> oldFlags;
        QStringList texts;
        std::vector<int> flags;
        const char* value; // the switch's value afterwards
    } cases[] = {
        {"один; два ;три", VarTypeCheckbox, {}, {"один", "два", "три"}, {0, 0, 0}, ""},
        {" один ;", VarTypeCheckbox, {1}, {"один"}, {1}, ""},
        {" без точки с запятой ", VarTypeCheckbox, {}, {" без точки с запятой "}, {0}, ""},
        {"", VarTypeCheckbox, {}, {""}, {0}, ""},
        {"а;б;в", VarTypeSwitch, {0, 0, 0}, {"а", "б", "в"}, {1, 0, 0}, "а"},
        {"а;б;в", VarTypeSwitch, {0, 1, 1}, {"а", "б", "в"}, {0, 1, 0}, ""},
        {"один", VarTypeSwitch, {0}, {"один"}, {0}, ""}, // no ";": the old flag stays
        {"а;;б", VarTypeCheckbox, {1, 0, 1, 1}, {"а", "", "б"}, {1, 0, 1}, ""},
    };
    for (const Case& c : cases) {
        CPar variable;
        variable.header.kind = uint16_t(c.kind);
        variable.header.text4 = QString::fromUtf8(c.variants);
        for (int flag : c.oldFlags)
            variable.items.Add()->flag = uint16_t(flag);
        DialogEditorModel::BuildOptions(variable);
        QStringList texts;
        std::vector<int> flags;
        for (const auto& option : variable.items) {
            texts << option->text2;
            flags.push_back(option->flag);
        }
        EXPECT_EQ(texts, c.texts) << c.variants;
        EXPECT_EQ(flags, c.flags) << c.variants;
        EXPECT_EQ(variable.header.text2, QString::fromUtf8(c.value)) << c.variants;
    }
}

TEST_F(DialogEditorTest, DeletingKeepsOneRecordPerPage)
{
    auto model = Open();
    model->Select(At(*model, {1, 0}));
    EXPECT_EQ(model->DeleteQuestion(), QStringLiteral("Удалить переменную?"));
    ASSERT_TRUE(model->DeleteSelected());
    const CRaz& sum = *model->dialogs.GetRaz(1);
    ASSERT_EQ(sum.GetParCount(), 1);
    EXPECT_EQ(sum.GetPar(0)->header.kind, VarTypeSeparator);
    EXPECT_EQ(sum.GetPar(0)->header.text1, QString());
    EXPECT_EQ(At(*model, {1, 0})->text, QStringLiteral("•"));
    EXPECT_FALSE(model->dialogDeleted);

    model->Select(At(*model, {1, 0}));
    EXPECT_EQ(model->DeleteQuestion(), QStringLiteral("Удалить разделитель?"));
    model->Select(At(*model, {0, 2, 1}));
    EXPECT_EQ(model->DeleteQuestion(), QStringLiteral("Удалить диалог?"));
    ASSERT_TRUE(model->DeleteSelected());
    EXPECT_TRUE(model->dialogDeleted);
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(2)->shell.GetCount(), 1);
    EXPECT_EQ(At(*model, {0, 2})->children.size(), 1u);
    // The caller's pages are untouched.
    EXPECT_EQ(source.GetRaz(1)->GetParCount(), 1);
    EXPECT_EQ(source.GetRaz(1)->GetPar(0)->header.text1, QStringLiteral("сумма"));
    EXPECT_EQ(source.GetRaz(0)->GetPar(2)->shell.GetCount(), 2);
}

TEST_F(DialogEditorTest, NewDialogGoesAfterThePageOfTheSelection)
{
    auto model = Open();
    EXPECT_FALSE(model->NewDialog(QStringLiteral("   ")));
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("Заголовок окна диалога пуст")));
    EXPECT_EQ(model->dialogs.GetCount(), 2);
    model->Select(At(*model, {0, 1}));
    ASSERT_TRUE(model->NewDialog(QStringLiteral("  Условия")));
    ASSERT_EQ(model->dialogs.GetCount(), 3);
    const CRaz& page = *model->dialogs.GetRaz(1);
    EXPECT_EQ(page.header.text1, QStringLiteral("Условия"));
    EXPECT_EQ(page.header.text3, QStringLiteral("Tahoma"));
    EXPECT_EQ(page.header.val0, 8);
    EXPECT_EQ(Names(page), QStringList{"новая переменная"});
    EXPECT_EQ(model->Selected()->page, &page);
    // Nothing selected: first at the top level; inside a sub-dialog: among its pages.
    model->Select(nullptr);
    ASSERT_TRUE(model->NewDialog(QStringLiteral("Начало")));
    EXPECT_EQ(model->dialogs.GetRaz(0)->header.text1, QStringLiteral("Начало"));
    model->Select(At(*model, {1, 2, 0}));
    ASSERT_TRUE(model->NewDialog(QStringLiteral("Ещё")));
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetPar(2)->shell.GetCount(), 3);
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetPar(2)->shell.GetRaz(1)->header.text1, QStringLiteral("Ещё"));
}

// The clipboard lives as long as the process: ctest runs each test in a
// process of its own, so this sees it as the program left it.
// A paste before any copy adds nothing (no page without a caption, no
// nameless question) and says why.
TEST_F(DialogEditorTest, PasteBeforeAnyCopyIsRefused)
{
    g_treeClipboard.SetDialog(CRaz());
    g_treeClipboard.SetVariable(CPar());
    auto model = Open();
    model->Select(At(*model, {1}));
    EXPECT_FALSE(model->PasteAfterSelected());
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("диалог не скопирован"))) << model->Refusal().toStdString();
    EXPECT_EQ(model->dialogs.GetCount(), 2);
    EXPECT_EQ(model->Selected()->page, model->dialogs.GetRaz(1)) << "the selection stays";
    model->Select(At(*model, {1, 0}));
    EXPECT_FALSE(model->PasteAfterSelected());
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("переменная не скопирована")));
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetParCount(), 1);
}

// A pasted question whose variable the level has would be a second variable
// of one answer (what is typed into it is lost): refused, naming both; on
// another level, or once the first is gone, it is pasted. A separator has no
// name and is pasted anywhere.
TEST_F(DialogEditorTest, APasteNeverMakesASecondVariableOfAName)
{
    auto model = Open();
    model->Select(At(*model, {0, 0}));
    ASSERT_TRUE(model->CopySelected());
    model->Select(At(*model, {1, 0}));
    EXPECT_FALSE(model->PasteAfterSelected());
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("Вопрос «город» не вставлен")))
        << model->Refusal().toStdString();
    EXPECT_EQ(Names(*model->dialogs.GetRaz(1)), QStringList{"сумма"});
    // The page holding it, copied whole, is refused too.
    model->Select(At(*model, {1}));
    ASSERT_TRUE(model->CopySelected());
    EXPECT_FALSE(model->PasteAfterSelected());
    EXPECT_TRUE(model->Refusal().contains(QStringLiteral("Диалог «Сумма» не вставлен"))) << model->Refusal().toStdString();
    EXPECT_EQ(model->dialogs.GetCount(), 2);
    // On a sub-dialog's page, another level, «город» is a new variable.
    model->Select(At(*model, {0, 0}));
    ASSERT_TRUE(model->CopySelected());
    model->Select(At(*model, {0, 2, 1, 0}));
    ASSERT_TRUE(model->PasteAfterSelected()) << model->Refusal().toStdString();
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)->GetPar(2)->shell.GetRaz(1)), (QStringList{"банк", "город"}));
    // A separator.
    CPar separator;
    separator.header.kind = VarTypeSeparator;
    g_treeClipboard.SetVariable(separator);
    model->Select(At(*model, {1, 0}));
    ASSERT_TRUE(model->PasteAfterSelected()) << model->Refusal().toStdString();
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetParCount(), 2);
}

TEST_F(DialogEditorTest, CopyAndPasteThroughTheTreeClipboard)
{
    // A copied sub-dialog is pasted whole into another editor, in another
    // page (moved there: the copy's original is deleted first).
    auto first = Open();
    first->Select(At(*first, {0, 2}));
    ASSERT_TRUE(first->CopySelected());
    first.reset();
    auto second = Open();
    second->Select(At(*second, {0, 2}));
    ASSERT_TRUE(second->DeleteSelected());
    second->Select(At(*second, {1, 0}));
    ASSERT_TRUE(second->PasteAfterSelected()) << second->Refusal().toStdString();
    const CPar& pasted = *second->dialogs.GetRaz(1)->GetPar(1);
    EXPECT_EQ(pasted.header.text1, QStringLiteral("юрлицо1"));
    EXPECT_EQ(pasted.shell.GetCount(), 2);
    EXPECT_EQ(At(*second, {1, 1})->image, DialogImageDatabaseVariable);
    EXPECT_EQ(At(*second, {1, 1, 0, 2, 0, 0})->text, QStringLiteral("индекс"));
    // A page copied, deleted and pasted back keeps its sub-dialogs.
    second->Select(At(*second, {1}));
    ASSERT_TRUE(second->CopySelected());
    ASSERT_TRUE(second->DeleteSelected());
    second->Select(At(*second, {0}));
    ASSERT_TRUE(second->PasteAfterSelected()) << second->Refusal().toStdString();
    EXPECT_EQ(second->dialogs.GetRaz(1)->header.text1, QStringLiteral("Сумма"));
    EXPECT_EQ(second->dialogs.GetRaz(1)->GetPar(1)->shell.GetCount(), 2);
}

TEST_F(DialogEditorTest, DropsMoveWithinALevelAndAreRefusedAcrossLevels)
{
    auto model = Open();
    struct Refusal {
        std::initializer_list<int> source;
        std::initializer_list<int> target;
    } refusals[] = {
        {{0, 0}, {0, 2, 0, 0}},    // a top-level variable onto a nested variable
        {{0, 2, 0, 0}, {1, 0}},    // a nested variable onto a top-level one
        {{0}, {1, 0}},             // a dialog onto a variable
        {{0, 2, 0}, {1}},          // a nested dialog onto a top-level dialog
        {{0, 0}, {0, 2, 0}},       // a variable onto a nested dialog
        {{0, 2}, {0, 2, 0}},       // a sub-dialog into its own page
    };
    for (const Refusal& r : refusals) {
        const DialogTreeNode* s = At(*model, r.source);
        const DialogTreeNode* t = At(*model, r.target);
        ASSERT_TRUE(s && t);
        EXPECT_FALSE(DialogEditorModel::CanDrop(s, t) && model->Drop(s, t)) << s->text.toStdString() << " → "
                                                                          << t->text.toStdString();
    }
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)), (QStringList{"город", "Полное Имя", "юрлицо1"}));

    // Variable after variable, within the page and onto another page.
    ASSERT_TRUE(model->Drop(At(*model, {0, 0}), At(*model, {0, 1})));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)), (QStringList{"Полное Имя", "город", "юрлицо1"}));
    EXPECT_EQ(model->Selected()->variable, model->dialogs.GetRaz(0)->GetPar(1));
    ASSERT_TRUE(model->Drop(At(*model, {0, 2}), At(*model, {0, 0})));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)), (QStringList{"Полное Имя", "юрлицо1", "город"}));
    EXPECT_EQ(model->dialogs.GetRaz(0)->GetPar(1)->shell.GetCount(), 2) << "moved with its sub-dialog";
    EXPECT_EQ(At(*model, {0, 1})->children.size(), 2u);
    // Variable onto a dialog: first on it.
    ASSERT_TRUE(model->Drop(At(*model, {0, 2}), At(*model, {1})));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(1)), (QStringList{"город", "сумма"}));
    // Dialog after dialog, also among a sub-dialog's pages.
    ASSERT_TRUE(model->Drop(At(*model, {0}), At(*model, {1})));
    EXPECT_EQ(model->dialogs.GetRaz(0)->header.text1, QStringLiteral("Сумма"));
    EXPECT_EQ(model->dialogs.GetRaz(1)->header.text1, QStringLiteral("Стороны"));
    ASSERT_TRUE(model->Drop(At(*model, {1, 1, 0}), At(*model, {1, 1, 1})));
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetPar(1)->shell.GetRaz(0)->header.text1, QStringLiteral("Реквизиты"));
    // A drop on itself changes nothing.
    ASSERT_TRUE(model->Drop(At(*model, {0, 0}), At(*model, {0, 0})));
    EXPECT_EQ(Names(*model->dialogs.GetRaz(0)), (QStringList{"город", "сумма"}));
    // The caller's pages are untouched.
    EXPECT_EQ(source.GetRaz(0)->header.text1, QStringLiteral("Стороны"));
    EXPECT_EQ(Names(*source.GetRaz(0)), (QStringList{"город", "Полное Имя", "юрлицо1"}));
}

TEST(DialogEditorSizes, FirstRunAndSmallestSizes)
{
    struct Case {
        int width, height;
        bool small;
        QSize size;
    } cases[] = {
        {1, 1, false, {534, 440}}, {1, 1, true, {534, 440}},   {200, 300, false, {355, 400}},
        {200, 300, true, {355, 375}}, {380, 390, true, {380, 390}}, {800, 600, false, {800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogEditorOpeningSize(c.width, c.height, c.small), c.size) << c.width << "x" << c.height;
}

// A page that holds the 50 rows a page of the dialog shows takes no further
// question by any path that adds one («Новая перем.», «Вставить», a drop from
// another page), with the reason; a page with room takes it, and a question
// moved within its own full page stays on it.
TEST_F(DialogEditorTest, AFullPageTakesNoFurtherQuestion)
{
    const struct {
        const char* path;
        int rowsBefore;
        bool taken;
    } cases[] = {
        {"new", dlgid::kMaxFields - 1, true}, {"new", dlgid::kMaxFields, false},
        {"paste", dlgid::kMaxFields - 1, true}, {"paste", dlgid::kMaxFields, false},
        {"drop", dlgid::kMaxFields - 1, true}, {"drop", dlgid::kMaxFields, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " onto " + std::to_string(c.rowsBefore) + " rows");
        // Page 1 "Сумма" filled up to the rows wanted.
        CRaz& sum = *source.GetRaz(1);
        while (sum.GetParCount() > 1)
            sum.paragraphs.RemoveAt(sum.GetParCount() - 1);
        for (int i = sum.GetParCount(); i < c.rowsBefore; ++i)
            AddVar(sum, VarTypeText, QStringLiteral("поле%1").arg(i));
        auto model = Open();
        const std::string path = c.path;
        bool added = false;
        if (path == "new") {
            model->Select(At(*model, {1}));
            EXPECT_EQ(model->NewVariableRefusal().isEmpty(), c.taken);
            VariableDefinition definition;
            ASSERT_TRUE(model->NewVariableRequest(definition));
            definition.name = QStringLiteral("новый вопрос");
            definition.type = VarTypeText;
            added = model->AddVariable(definition);
        } else if (path == "paste") {
            CPar copied;
            copied.header.text1 = QStringLiteral("вставка");
            g_treeClipboard.SetVariable(copied);
            model->Select(At(*model, {1, 0}));
            added = model->PasteAfterSelected();
        } else {
            added = model->Drop(At(*model, {0, 0}), At(*model, {1, 0}));
        }
        EXPECT_EQ(added, c.taken);
        EXPECT_EQ(model->dialogs.GetRaz(1)->GetParCount(), c.taken ? c.rowsBefore + 1 : c.rowsBefore);
        if (c.taken) {
            EXPECT_TRUE(model->Refusal().isEmpty());
        } else {
            EXPECT_TRUE(model->Refusal().contains(QStringLiteral("«Сумма» уже 50 вопросов")))
                << model->Refusal().toStdString();
            // Nothing left the page it came from either.
            EXPECT_EQ(Names(*model->dialogs.GetRaz(0)).value(0), QStringLiteral("город"));
        }
    }
    // Within its own full page a question still moves.
    auto model = Open();
    EXPECT_TRUE(model->Drop(At(*model, {1, 0}), At(*model, {1, 3})));
    EXPECT_EQ(model->dialogs.GetRaz(1)->GetParCount(), dlgid::kMaxFields);
    EXPECT_TRUE(model->Refusal().isEmpty());
}

} // namespace
