// The insert-variable tree without widgets: the items and their paths and
// prompts, the field built from a letter case and a modification, value kinds
// and previews, where a temporary variable is assigned, and the tree state
// kept in the document.
#include <gtest/gtest.h>

#include <memory>

#include "common/testenv.h"
#include "platform/database.h"
#include "document/appstate.h"
#include "questions/variabletree.h"
#include "questionstest.h"

using namespace qtest;
using namespace vartree;

namespace {

// A template with a plain variable, a separator and a sub-dialog "юрлицо2"
// whose nested page holds "адрес".
void FillVariableTreeTemplate(CTervikDoc& doc)
{
    // The kind decides which groups BuildTree makes. TreeByDocumentKind overrides it after this
    // call and then expects no dialog group, although the pages filled in here are still in the
    // document.
    doc.documentKind = DocKindTemplate;
    CRaz& page = AddPage(doc.body.dialogTree, QStringLiteral("Стороны"));
    AddVar(page, VarTypeText, QStringLiteral("Фамилия"), QStringLiteral("Иванов"), QStringLiteral("Фамилия клиента"));
    // Takes index 1 of the page's paragraphs but gets no tree item. The sub-dialog is therefore
    // paragraphs[2] in the document and children[1] in the tree, and tests that go from one to the
    // other must keep the two counts apart.
    AddVar(page, VarTypeSeparator, QString());
    CPar& company = AddVar(page, VarTypeRecord, QStringLiteral("юрлицо2"), QString(), QStringLiteral("Компания"));
    // The nested page has a title too, yet it does not become part of a path: the variable in it
    // is reached as "юрлицо2.адрес".
    CRaz& nested = AddPage(company.shell, QStringLiteral("Компания"));
    AddVar(nested, VarTypeText, QStringLiteral("адрес"), QStringLiteral("Москва"), QStringLiteral("Адрес компании"));
    CRaz& second = AddPage(doc.body.dialogTree, QStringLiteral("Условия"));
    AddVar(second, VarTypeNumber, QStringLiteral("Сумма"), QStringLiteral("1500"), QStringLiteral("Сумма договора"));
}

// Lists one level of the tree in its order, without going into children, so a comparison with it
// checks order and count together.
QStringList Texts(const std::vector<Item>& items)
{
    QStringList texts;
    for (const Item& item : items)
        texts.append(item.text);
    return texts;
}

} // namespace

TEST(VariableTreeTest, BuildFieldByCaseAndModification)
{
    struct Case {
        QString path;
        QString caseEntry;
        QString modification;
        QString field;
    };
    // The letter case works on the last part of a path: "юрлицо2.адрес" in upper case gives
    // "юрлицо2.АДРЕС". The "as is" entry writes that part in small letters, while an empty entry
    // leaves it as typed. Lower case raises the second letter, so a lone "я" has none to raise.
    // The case-sensitive form raises the first and last letters, passing over the 2 of "юрлицо2"
    // but not the 0 of "счет0". The modification puts its keyword and a colon in front.
    const Case cases[] = {
        {QStringLiteral("Фамилия"), QStringLiteral("Верхний регистр"), QStringLiteral("Родительный падеж"),
         QStringLiteral("{р: ФАМИЛИЯ}")},
        {QStringLiteral("Фамилия"), QStringLiteral("Как в предложении"), QStringLiteral("Инициалы"),
         QStringLiteral("{инициалы: Фамилия}")},
        {QStringLiteral("Фамилия"), QString(), QStringLiteral("Как есть"), QStringLiteral("{Фамилия}")},
        {QStringLiteral("ФамИлия"), QStringLiteral("Как есть"), QString(), QStringLiteral("{фамилия}")},
        {QStringLiteral("фамилия"), QStringLiteral("Нижний регистр"), QString(), QStringLiteral("{фАмилия}")},
        {QStringLiteral("юрлицо2"), QStringLiteral("Чувствит. регистр"), QString(), QStringLiteral("{ЮрлицО2}")},
        {QStringLiteral("фамилия"), QStringLiteral("Чувствит. регистр"), QString(), QStringLiteral("{ФамилиЯ}")},
        {QStringLiteral("счет0"), QStringLiteral("Чувствит. регистр"), QString(), QStringLiteral("{Счет0}")},
        {QStringLiteral("7"), QStringLiteral("Чувствит. регистр"), QString(), QStringLiteral("{7}")},
        {QStringLiteral("я"), QStringLiteral("Нижний регистр"), QString(), QStringLiteral("{я}")},
        {QStringLiteral("юрлицо2.адрес"), QStringLiteral("Верхний регистр"), QString(),
         QStringLiteral("{юрлицо2.АДРЕС}")},
        {QStringLiteral("Юрлицо2.Адрес"), QStringLiteral("Как есть"), QStringLiteral("Дательный падеж"),
         QStringLiteral("{д: Юрлицо2.адрес}")},
        {QStringLiteral("Сумма"), QString(), QStringLiteral("Прописью целая часть"),
         QStringLiteral("{прописью: целое: Сумма}")},
        {QStringLiteral("Сумма"), QString(), QStringLiteral("Прописью ден.формат"),
         QStringLiteral("{валюта прописью: Сумма}")},
        {QStringLiteral("Сумма"), QString(), QStringLiteral("Прописью"), QStringLiteral("{прописью: Сумма}")},
        {QStringLiteral("Дата"), QString(), QStringLiteral("День недели"), QStringLiteral("{день недели: Дата}")},
        {QStringLiteral("Дата"), QString(), QStringLiteral("День"), QStringLiteral("{день: Дата}")},
        {QStringLiteral("Дата"), QString(), QStringLiteral("Краткий формат"), QStringLiteral("{краткая: Дата}")},
    };
    // The three inputs are printed on failure, because several cases share a path and the field
    // alone would not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(BuildField(c.path, c.caseEntry, c.modification), c.field)
            << qPrintable(c.path + " / " + c.caseEntry + " / " + c.modification);
}

TEST(VariableTreeTest, EveryListEntryHasTheKeywordOfItsMeaning)
{
    // Every modification of every kind except "Как есть" puts a keyword in
    // front, and no two entries of one list share one.
    for (int kind : {0, 4, 5}) {
        const QStringList entries = ModificationEntries(kind);
        // Stops the test on a wrong size, since first() and mid(1) below rely on a filled list.
        ASSERT_EQ(entries.size(), 8);
        EXPECT_EQ(entries.first(), QStringLiteral("Как есть"));
        EXPECT_TRUE(ModificationKeyword(entries.first()).isEmpty());
        QStringList keywords;
        // Skips the first entry, the one that must have no keyword.
        for (const QString& entry : entries.mid(1)) {
            const QString keyword = ModificationKeyword(entry);
            EXPECT_FALSE(keyword.isEmpty()) << qPrintable(entry);
            // The keyword is the sole trace that a modification leaves in the field's text, so two
            // entries sharing one would produce the same field.
            EXPECT_FALSE(keywords.contains(keyword)) << qPrintable(entry);
            keywords.append(keyword);
        }
    }
    // Fixed positions are checked because the entries are chosen from a list in this order. Kind
    // 3, which the loop leaves out, is covered by its entry at index 6.
    EXPECT_EQ(ModificationEntries(4).at(2), QStringLiteral("В денежном формате"));
    EXPECT_EQ(ModificationEntries(5).at(7), QStringLiteral("Год"));
    EXPECT_EQ(ModificationEntries(3).at(6), QStringLiteral("Инициалы"));
}

TEST(VariableTreeTest, TemplateTreeGroupsPathsAndImages)
{
    CTervikDoc doc;
    FillVariableTreeTemplate(doc);
    // The three names are added out of order and one contains a bar. The tree is expected to show
    // them sorted, in small letters and with the bar turned into a blank: а, б, "итог сумма".
    doc.body.calcVariables.items.Add()->text1 = QStringLiteral("б");
    doc.body.calcVariables.items.Add()->text1 = QStringLiteral("Итог|Сумма");
    doc.body.calcVariables.items.Add()->text1 = QStringLiteral("а");

    const std::vector<Item> tree = BuildTree(doc);
    // Compares all three group names at once and stops on a difference, so the indexes 0 to 2 used
    // below are valid.
    ASSERT_EQ(Texts(tree), QStringList({kProgramGroup, kDialogGroup, kTemporaryGroup}));
    EXPECT_EQ(Texts(tree[0].children), QStringList({QStringLiteral("дата документа"), QStringLiteral("номер документа")}));
    EXPECT_EQ(tree[0].children[0].image, ItemImage::ProgramVariable);

    // Pages are not shown, separators are skipped, sub-dialog pages are not
    // shown either: their variables are the sub-dialog's children.
    const Item& dialogs = tree[1];
    // "Сумма" stands on the second page but follows directly after the variables of the first: the
    // pages are run together in document order.
    ASSERT_EQ(Texts(dialogs.children),
              QStringList({QStringLiteral("Фамилия"), QStringLiteral("юрлицо2"), QStringLiteral("Сумма")}));
    const Item& company = dialogs.children[1];
    ASSERT_EQ(company.children.size(), 1u);
    EXPECT_EQ(company.children[0].path, QStringLiteral("юрлицо2.адрес"));
    EXPECT_EQ(company.path, QStringLiteral("юрлицо2"));
    EXPECT_EQ(dialogs.children[0].path, QStringLiteral("Фамилия"));
    // No template database: nothing is bound.
    EXPECT_EQ(company.image, ItemImage::DialogVariable);
    // A sub-dialog is a variable that can be inserted and at the same time a parent of others,
    // unlike a group, which has children but is no variable.
    EXPECT_TRUE(company.IsVariable());
    // The item points at the paragraph inside the document itself, not at a copy. The tree must
    // therefore not outlive the document, nor be used after the paragraph it points to is gone.
    EXPECT_EQ(company.children[0].record, &doc.body.dialogTree.sections[0].paragraphs[2].shell.sections[0].paragraphs[0]);

    EXPECT_EQ(Texts(tree[2].children),
              QStringList({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("итог сумма")}));
    EXPECT_FALSE(tree[2].IsVariable());
    EXPECT_TRUE(tree[2].children[0].IsVariable());
}

TEST(VariableTreeTest, TreeByDocumentKind)
{
    struct Case {
        DocumentKind kind;
        QStringList groups;
        QStringList programVariables;
    };
    // Only the register has program variables here; an extract and a control document start
    // directly with the temporary group.
    const Case cases[] = {
        {DocKindRegister, {kProgramGroup, kTemporaryGroup},
         {QStringLiteral("период архива"), QStringLiteral("количество записей")}},
        {DocKindExtract, {kTemporaryGroup}, {}},
        {DocKindControl, {kTemporaryGroup}, {}},
    };
    for (const Case& c : cases) {
        CTervikDoc doc;
        FillVariableTreeTemplate(doc);
        doc.documentKind = c.kind;
        const std::vector<Item> tree = BuildTree(doc);
        EXPECT_EQ(Texts(tree), c.groups) << int(c.kind);
        // For the two kinds without program variables, tree[0] is the temporary group, so its
        // children must not be compared with this list.
        if (!c.programVariables.isEmpty()) {
            EXPECT_EQ(Texts(tree[0].children), c.programVariables);
        }
        // A group without children is still shown.
        EXPECT_TRUE(tree.back().children.empty());
    }
}

TEST(VariableTreeTest, PromptsByPathIgnoreBlanksAndCase)
{
    CTervikDoc doc;
    FillVariableTreeTemplate(doc);
    const CShell& dialogs = doc.body.dialogTree;
    EXPECT_EQ(FindPrompt(dialogs, QStringLiteral("Фамилия")), QStringLiteral("Фамилия клиента"));
    // A blank inside the name and another letter case still find the variable.
    EXPECT_EQ(FindPrompt(dialogs, QStringLiteral("ФАМИ ЛИЯ")), QStringLiteral("Фамилия клиента"));
    EXPECT_EQ(FindPrompt(dialogs, QStringLiteral("Сумма")), QStringLiteral("Сумма договора"));
    EXPECT_EQ(FindPrompt(dialogs, QStringLiteral("юрлицо2")), QStringLiteral("Компания"));
    // The same leniency holds for each part of a path, here with a blank before the digit.
    EXPECT_EQ(FindPrompt(dialogs, QStringLiteral("ЮРЛИЦО 2.Адрес")), QStringLiteral("Адрес компании"));
    // "адрес" lives only inside the sub-dialog.
    EXPECT_TRUE(FindPrompt(dialogs, QStringLiteral("адрес")).isEmpty());
    // "Фамилия" is a variable without a sub-dialog, so a path that goes on below it finds nothing
    // and gives an empty prompt.
    EXPECT_TRUE(FindPrompt(dialogs, QStringLiteral("Фамилия.адрес")).isEmpty());
    EXPECT_TRUE(FindPrompt(dialogs, QStringLiteral("нет.такой")).isEmpty());
}

TEST(VariableTreeTest, ValueKinds)
{
    CTervikDoc doc;
    FillVariableTreeTemplate(doc);
    std::vector<Item> tree = BuildTree(doc);
    Item& surname = tree[1].children[0];
    // Written through the item into the document. The kind is stored as a fractional number, and
    // the expected 3 shows that 3.7 is cut, not rounded to 4.
    surname.record->header.real2 = 3.7;
    // Taken from the program group, tree[0], so it stands for an item that is not a dialog
    // variable: the same "Иванов" that gives 3 for surname gives 0 here.
    const Item& temporary = tree[0].children[0];
    struct Case {
        QString value;
        const Item* item;
        int kind;
    };
    // The value is looked at first: a date gives 5 and a number 4, even for surname with its
    // stored 3.7 or with no item at all. A blank between thousands and a decimal comma still make
    // a number. Other text leaves the answer to the item.
    const Case cases[] = {
        {QStringLiteral("01.02.2020"), &surname, 5},
        {QStringLiteral("15 марта 2021 г."), nullptr, 5},
        {QStringLiteral("1 200"), &surname, 4},
        {QStringLiteral("12,5"), nullptr, 4},
        {QStringLiteral("Иванов"), &surname, 3},
        {QStringLiteral("Иванов"), &temporary, 0},
        {QString(), nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueKind(c.value, c.item), c.kind) << qPrintable(c.value);
}

TEST(VariableTreeTest, PreviewsOfValues)
{
    CTervikDoc doc;
    FillVariableTreeTemplate(doc);
    // The field is expanded to the value stored with the variable in the template.
    EXPECT_EQ(PreviewField(doc, QStringLiteral("{Фамилия}")), QStringLiteral("Иванов"));
    EXPECT_EQ(PreviewField(doc, QStringLiteral("{юрлицо2.адрес}")), QStringLiteral("Москва"));
    // Highlighted values are previewed plain, and the switches are left as they were.
    doc.highlightFields = 1;
    // This switch is global and outlives the test, which is why it is set back to 0 below. The
    // checks in between are EXPECT, not ASSERT, so the reset is reached even when one of them
    // fails.
    g_appState.highlightText = 1;
    EXPECT_EQ(PreviewField(doc, QStringLiteral("{Фамилия}")), QStringLiteral("Иванов"));
    EXPECT_EQ(doc.highlightFields, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    doc.highlightFields = 0;
    g_appState.highlightText = 0;

    // The expander's own markup is taken out; what is left as markup is not
    // shown as such.
    EXPECT_EQ(PreviewField(doc, QStringLiteral("{Фамилия}&nbsp;&nbsp;  <B>жирный</B>")),
              QStringLiteral("Иванов жирный"));
    // Italic markup around the field is not removed as the bold tags above were, so the whole
    // preview is replaced by the fixed label.
    EXPECT_EQ(PreviewField(doc, QStringLiteral(" <i>{Фамилия}</i>")), QStringLiteral("[ форматированный текст ]"));
    // A tag with attributes leads to the same label, with no field in the text and no closing tag.
    EXPECT_EQ(PreviewField(doc, QStringLiteral("a <p style='x'>")), QStringLiteral("[ форматированный текст ]"));

    struct Case {
        QString preview;
        bool strict;
        QString shown;
    };
    // The lone closing tag is the case that separates the two modes: it is kept as text when
    // strict is false and empties the result when it is true. An opening span empties the result
    // even without strict, and FONT tags are taken out with their content kept.
    const Case cases[] = {
        {QStringLiteral("<FONT COLOR=red>нет</FONT>"), false, QStringLiteral("нет")},
        {QStringLiteral("a <span style='x'>b"), false, QString()},
        {QStringLiteral("a </span> b"), false, QStringLiteral("a </span> b")},
        {QStringLiteral("a </span> b"), true, QString()},
        {QStringLiteral("Иванов"), true, QStringLiteral("Иванов")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownValue(c.preview, c.strict), c.shown) << qPrintable(c.preview);
}

TEST(VariableTreeTest, TemporaryVariableSearchCodes)
{
    CTervikDoc doc;
    doc.documentKind = DocKindTemplate;
    CShell& body = doc.body.bodyTree;
    // Part 0: a plain part; part 1: the clause groups; part 2: another plain part.
    CRaz& head = *body.sections.Add();
    // A flag of 1 makes the text take part in the search. The entries with 0 below hold
    // assignments that must not be found.
    head.header.flag = 1;
    head.header.text2 = QStringLiteral("{Шапка = 1}");
    CRaz& clauses = *body.sections.Add();
    clauses.header.kind = 1;
    CPar& group0 = *clauses.paragraphs.Add();
    group0.header.flag = 1;
    group0.header.text2 = QStringLiteral("{Итог Сумма=5}");
    CPun& clause00 = *group0.items.Add();
    clause00.flag = 1;
    // The blanks around the equals sign and the comma in the value must not keep the assignment
    // from being found.
    clause00.text2 = QStringLiteral("{пеня = 0,1}");
    CPun& clause01 = *group0.items.Add();
    clause01.flag = 0;
    clause01.text2 = QStringLiteral("{отключено=1}");
    CPar& group1 = *clauses.paragraphs.Add();
    // The group is switched off while its clause is on, so the clause must be skipped because of
    // its parent.
    group1.header.flag = 0;
    CPun& clause10 = *group1.items.Add();
    clause10.flag = 1;
    clause10.text2 = QStringLiteral("{скрыто=1}");
    CRaz& tail = *body.sections.Add();
    tail.header.flag = 1;
    // Two assignments in one text: the second one has to be found as well, and its name is also
    // assigned in a clause of part 1, which tests the order of the search.
    tail.header.text2 = QStringLiteral("{подвал=2} {пеня=3}");
    CRaz& off = *body.sections.Add();
    off.header.flag = 0;
    off.header.text2 = QStringLiteral("{выкл=2}");

    struct Case {
        QString name;
        // An optional is needed because 0 is a real code: the first clause of the first group
        // gives (0 << 16) | 0. Nothing found is nullopt.
        std::optional<int> code;
    };
    // A code packs two numbers, one in the high 16 bits and one in the low, with 777 in one half
    // when no clause is meant. Part 2 gives (2 << 16) | 777 = 131849, and the text of group 0
    // gives (777 << 16) | 0 = 50921472. Part 0 has a constant of its own.
    const Case cases[] = {
        // Part 0 opens on its text, not on the structure view (777).
        {QStringLiteral("шапка"), kTextOfPartZero},
        {QStringLiteral("итог сумма"), (777 << 16) | 0},
        {QStringLiteral("подвал"), (2 << 16) | 777},
        // The last part is searched first.
        {QStringLiteral("пеня"), (2 << 16) | 777},
        {QStringLiteral("отключено"), std::nullopt},
        {QStringLiteral("скрыто"), std::nullopt},
        {QStringLiteral("выкл"), std::nullopt},
        {QStringLiteral("нет"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTemporaryVariableCode(doc, c.name), c.code) << qPrintable(c.name);

    // With the later assignment gone, the search goes on to the clause in part 1. The reference
    // was taken before another part was added, so the list has to keep its elements in place as it
    // grows.
    tail.header.text2.clear();
    EXPECT_EQ(FindTemporaryVariableCode(doc, QStringLiteral("пеня")), std::optional<int>((0 << 16) | 0));
    // Clauses and groups of an archived text or of a page open nothing.
    doc.m_nArchivedId = 5;
    // The clause that was found a moment ago no longer counts, while the text of a part, checked
    // last, can still be opened.
    EXPECT_EQ(FindTemporaryVariableCode(doc, QStringLiteral("пеня")), std::nullopt);
    EXPECT_EQ(FindTemporaryVariableCode(doc, QStringLiteral("итог сумма")), std::nullopt);
    EXPECT_EQ(FindTemporaryVariableCode(doc, QStringLiteral("шапка")), std::optional<int>(kTextOfPartZero));
}

TEST(VariableTreeTest, TreeStateRoundTripInPageTwo)
{
    struct Case {
        const char* name;
        int pagesBefore;
    };
    // Fewer than three pages means that SaveTreeState has to add some so that the state can be
    // page 2; with four, page 2 exists already and a page after it must survive.
    const Case cases[] = {{"no pages", 0}, {"one page", 1}, {"two pages", 2}, {"registration page", 4}};
    for (const Case& c : cases) {
        CTervikDoc doc;
        FillVariableTreeTemplate(doc);
        doc.body.calcVariables.items.Add()->text1 = QStringLiteral("a");
        doc.body.calcVariables.items.Add()->text1 = QStringLiteral("b");
        CShell& settings = doc.body.settingsTree;
        for (int i = 0; i < c.pagesBefore; ++i)
            settings.sections.Add()->header.text1 = QStringLiteral("page %1").arg(i);

        std::vector<Item> tree = BuildTree(doc);
        // The flags are spread unevenly over groups, children and a grandchild, so that a state
        // restored to a neighbouring item or a wrong level shows up below.
        tree[0].expanded = true;
        tree[0].children[1].visible = true;
        tree[1].expanded = true;
        tree[1].visible = true;
        tree[1].children[1].expanded = true;
        tree[1].children[1].children[0].selected = true;
        tree[1].children[1].children[0].visible = true;
        tree[2].children[1].visible = true;
        SaveTreeState(doc, tree);

        // The pages that were there stay where they were; the state is page 2.
        ASSERT_GE(settings.GetCount(), 3) << c.name;
        // Index 2 is left out because the state goes there; with four pages its old title need not
        // survive.
        for (int i = 0; i < c.pagesBefore; ++i)
            if (i != 2) {
                EXPECT_EQ(settings.sections[i].header.text1, QStringLiteral("page %1").arg(i)) << c.name;
            }
        // One paragraph for each of the three groups.
        EXPECT_EQ(settings.sections[2].paragraphs.GetSize(), 3) << c.name;
        // The first group was saved with just its expanded flag set, and this is the stored form
        // of it.
        EXPECT_EQ(settings.sections[2].paragraphs[0].header.val5, 1) << c.name;

        // A freshly built tree carries none of the flags set above, so what the checks find comes
        // from the document. The document itself is unchanged between the two builds, so the items
        // line up.
        std::vector<Item> again = BuildTree(doc);
        RestoreTreeState(doc, again);
        EXPECT_TRUE(again[0].expanded) << c.name;
        // The flags left unset are checked too, since a restore that switched everything on would
        // pass the other checks.
        EXPECT_FALSE(again[0].selected) << c.name;
        EXPECT_FALSE(again[0].children[0].visible) << c.name;
        EXPECT_TRUE(again[0].children[1].visible) << c.name;
        EXPECT_TRUE(again[1].expanded && again[1].visible) << c.name;
        EXPECT_FALSE(again[1].children[0].expanded) << c.name;
        EXPECT_TRUE(again[1].children[1].expanded) << c.name;
        EXPECT_TRUE(again[1].children[1].children[0].selected) << c.name;
        EXPECT_TRUE(again[1].children[1].children[0].visible) << c.name;
        EXPECT_FALSE(again[2].expanded) << c.name;
        EXPECT_FALSE(again[2].children[0].visible) << c.name;
        EXPECT_TRUE(again[2].children[1].visible) << c.name;
    }
}

TEST(VariableTreeTest, PageParametersByTitle)
{
    CTervikDoc doc;
    doc.documentKind = DocKindRegister;
    // Kind and title both have a say. For a register the title decides: the plain one gives 0, the
    // one that speaks of an extract gives 1.
    doc.SetTitle(QStringLiteral("Реестр"));
    EXPECT_EQ(PageParametersFor(doc), 0);
    doc.SetTitle(QStringLiteral("Выписка из реестра"));
    EXPECT_EQ(PageParametersFor(doc), 1);
    // Puts back the title that gave 0, so the 1 expected below can come from the document kind
    // alone.
    doc.SetTitle(QStringLiteral("Реестр"));
    doc.documentKind = DocKindExtract;
    EXPECT_EQ(PageParametersFor(doc), 1);
}

TEST(VariableTreeTest, WindowSizeFromStoredValues)
{
    struct Case {
        uint32_t cx, cy;
        bool smallFonts;
        QSize size;
    };
    // A stored 1 by 1 gives the default size and other small values are raised to a minimum: 400
    // by 300 becomes 500 by 435, or 363 high with small fonts. The last case keeps its height of
    // 400 because it is above 363; without small fonts it would be below 435.
    const Case cases[] = {
        {1, 1, false, {603, 470}},
        {1, 1, true, {603, 390}},
        {400, 300, false, {500, 435}},
        {400, 300, true, {500, 363}},
        {700, 500, false, {700, 500}},
        {700, 400, true, {700, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogSize(c.cx, c.cy, c.smallFonts), c.size) << c.cx << "x" << c.cy << " " << c.smallFonts;
}

TEST(VariableTreeTest, DatabaseBoundVariablesByTableAndField)
{
    // "юрлицо2" names the table "ЮрЛицо" (any case, digits dropped); of its
    // variables only those that are fields of that table are bound.
    const QString path = testenv::MakeTempFolder(QStringLiteral("vartreedb")) + QStringLiteral("tables.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    // Held by a unique_ptr because the document takes the database over further down.
    auto db = std::make_unique<CDaoDatabase>();
    ASSERT_TRUE(db->Open(path));
    CDaoFieldInfo field;
    field.name = QStringLiteral("Адрес");
    // The table has a single field, "Адрес", so one of the two variables in the sub-dialog can
    // match and the other cannot.
    ASSERT_TRUE(db->CreateTable(QStringLiteral("ЮрЛицо"), {field}));

    CTervikDoc doc;
    FillVariableTreeTemplate(doc);
    // Index 2 again because of the separator; this is the nested page that already holds "адрес".
    CRaz& nested = doc.body.dialogTree.sections[0].paragraphs[2].shell.sections[0];
    AddVar(nested, VarTypeText, QStringLiteral("телефон"));
    // Has to come before BuildTree, which sets the images while it makes the items. After the move
    // db is null and the document owns the database.
    doc.m_pTemplateDb = std::move(db);

    const std::vector<Item> tree = BuildTree(doc);
    const Item& company = tree[1].children[1];
    EXPECT_EQ(company.image, ItemImage::DatabaseVariable);
    ASSERT_EQ(company.children.size(), 2u);
    EXPECT_EQ(company.children[0].image, ItemImage::DatabaseVariable);
    // "телефон" is no field of the table, so it stays a plain dialog variable although its parent
    // is bound.
    EXPECT_EQ(company.children[1].image, ItemImage::DialogVariable);
    EXPECT_EQ(tree[1].children[0].image, ItemImage::DialogVariable);
    // A bound variable is a dialog variable for the value kind.
    company.children[0].record->header.real2 = 2;
    // A street address is neither a date nor a number, so the answer is the 2 stored in the
    // record.
    EXPECT_EQ(ValueKind(QStringLiteral("ул. Ленина"), &company.children[0]), 2);
}
