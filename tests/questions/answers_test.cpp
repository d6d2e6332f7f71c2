// Answers per input type as the user gives them in a shown page, the type
// rules, expanded labels, and the hide conditions that follow the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fields/conditionevaluator.h"
#include "questions/answerstate.h"
#include "questions/dynamicdlgdata.h"
#include "questions/headlessdialog.h"
#include "questionstest.h"

using namespace qtest;

namespace {

class AnswersTest : public ::testing::Test {
protected:
    void SetUp() override { NormalMetrics(); }
    CTervikDoc doc;
    CScriptedDialogRunner runner;
};

QString AnswerOf(const DynamicDlgData& wizard, int row)
{
    return wizard.pages.sections[wizard.currentPage].paragraphs[row].header.text2;
}

} // namespace

TEST_F(AnswersTest, CheckboxAndSwitchAnswers)
{
    struct Case {
        const char* name;
        std::vector<QString> options;
        std::vector<int> clicks;
        QString answer;
    };
    const Case cases[] = {
        {"two of three", {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")}, {0, 2},
         QStringLiteral("А В")},
        {"none", {QStringLiteral("А"), QStringLiteral("Б")}, {}, QString()},
        {"checked and unchecked", {QStringLiteral("А"), QStringLiteral("Б")}, {1, 0, 1}, QStringLiteral("А")},
        {"single empty option checked", {QString()}, {0}, QStringLiteral("вкл")},
        {"single empty option unchecked again", {QString()}, {0, 0}, QString()},
        {"texts with blanks", {QStringLiteral("первый "), QStringLiteral("второй  ")}, {0, 1},
         QStringLiteral("первый  второй")},
    };
    for (const Case& c : cases) {
        CShell pages;
        CPar& box = AddVar(AddPage(pages, QStringLiteral("Стр")), VarTypeCheckbox, QStringLiteral("флажки"));
        for (const QString& text : c.options)
            AddOption(box, text);
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        runner.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
            for (int k : c.clicks)
                w.Click(dlgid::Option(0, k));
            w.Click(dlgid::kOk);
        });
        wizard.DoModal();
        EXPECT_EQ(wizard.result, 1) << c.name;
        EXPECT_EQ(AnswerOf(wizard, 0), c.answer) << c.name;
        // The answer given without the dialog (the tool's answers) marks the
        // options that the clicks marked.
        CShell again;
        CPar& fresh = AddVar(AddPage(again, QStringLiteral("Стр")), VarTypeCheckbox, QStringLiteral("флажки"));
        for (const QString& text : c.options)
            AddOption(fresh, text);
        EXPECT_TRUE(MarkOptionsForAnswer(fresh, c.answer)) << c.name;
        for (int k = 0; k < int(c.options.size()); ++k)
            EXPECT_EQ(fresh.items[k].flag, Var(wizard.pages, 0, 0).items[k].flag) << c.name << " option " << k;
    }

    CShell pages;
    CPar& sw = AddVar(AddPage(pages, QStringLiteral("Стр")), VarTypeSwitch, QStringLiteral("форма"));
    AddOption(sw, QStringLiteral("{ДАТА}")); // the stored text is the answer, not the shown one
    AddOption(sw, QStringLiteral("устная"), 1);
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    runner.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_TRUE(w.IsChecked(dlgid::Option(0, 1)));
        w.Click(dlgid::Option(0, 0));
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    EXPECT_EQ(AnswerOf(wizard, 0), QStringLiteral("{ДАТА}"));
    EXPECT_EQ(Var(wizard.pages, 0, 0).items[0].flag, 1);
    EXPECT_EQ(Var(wizard.pages, 0, 0).items[1].flag, 0);
}

TEST_F(AnswersTest, TypedAnswersArriveWholeAndClearButtonsEmpty)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("текст"), QString()).header.val2 = 4;
    AddVar(page, VarTypeNumber, QStringLiteral("сумма"), QStringLiteral("100"));
    AddVar(page, VarTypeDate, QStringLiteral("дата"), QStringLiteral("01.02.2024"));
    QString longText;
    for (int i = 0; i < 500; ++i)
        longText += QStringLiteral("Строка %1 длинного ответа.\r\n").arg(i);
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    runner.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_EQ(w.GetControlText(dlgid::Value(1)), QStringLiteral("100"));
        w.Type(dlgid::Value(0), longText);
        w.Type(dlgid::Value(1), QStringLiteral("2 500,50"));
        w.Click(dlgid::Clear(2));
        w.PressEnter();
    });
    EXPECT_EQ(wizard.DoModal(), 1);
    EXPECT_EQ(AnswerOf(wizard, 0), longText); // no length limit
    EXPECT_EQ(AnswerOf(wizard, 1), QStringLiteral("2 500,50"));
    EXPECT_EQ(AnswerOf(wizard, 2), QString());
}

TEST_F(AnswersTest, TypeRulesOfStoredCodes)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, 4, QStringLiteral("юрлицо"));
    AddVar(page, 5, QStringLiteral("юрлицо2"));
    AddVar(page, 11, QStringLiteral("странный"));
    AddVar(page, 8, QStringLiteral("восьмой"));
    AddVar(page, VarTypeSeparator, QString());
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // No template database: every sub-dialog is a plain one.
    EXPECT_EQ(wizard.GetFieldType(0), VarTypeSubDialog);
    EXPECT_EQ(wizard.GetFieldType(1), VarTypeSubDialog);
    EXPECT_EQ(wizard.GetFieldType(2), VarTypeText);
    EXPECT_EQ(wizard.GetFieldType(3), 8);
    EXPECT_TRUE(wizard.IsSeparator(4));
    // Bad indexes answer the defaults.
    EXPECT_EQ(wizard.GetFieldType(7), 0);
    EXPECT_EQ(wizard.GetFieldHeight(-1), 14);
    EXPECT_EQ(wizard.GetFieldLinkNumber(9), 14);
    EXPECT_EQ(wizard.GetOptionHeight(0, 3), 16);
    EXPECT_EQ(wizard.GetOptionCount(9), 1);
    EXPECT_EQ(wizard.GetContractId(9), -1);
    EXPECT_EQ(wizard.GetLineCount(9), 1);
    wizard.OnValueChanged(9, QStringLiteral("x")); // changes nothing, does not crash
    wizard.OnCheckboxOptionClicked(0, 5);
}

TEST_F(AnswersTest, LabelsWithFieldsAreExpandedWithoutTags)
{
    doc.documentKind = DocKindTemplate;
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("клиент"), QStringLiteral("Иванов"));
    AddVar(page, VarTypeText, QStringLiteral("адрес"), QString(), QStringLiteral("Адрес {клиент}"));
    AddVar(page, VarTypeText, QStringLiteral("простой"), QString(), QStringLiteral("Просто <b>текст</b>"));
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажок"));
    AddOption(box, QStringLiteral("для {клиент}"));
    doc.body.dialogTree = CShell();
    doc.CopyDialogsFrom(pages);
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    EXPECT_EQ(wizard.GetFieldLabel(1), QStringLiteral("Адрес Иванов"));
    EXPECT_EQ(wizard.GetFieldLabel(2), QStringLiteral("Просто <b>текст</b>")); // no field: unchanged
    EXPECT_EQ(wizard.GetOptionText(3, 0), QStringLiteral("для Иванов"));
    EXPECT_EQ(wizard.GetFieldLabel(8), QString());
}

TEST_F(AnswersTest, HideConditionsFollowTheAnswers)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("вид"));
    AddVar(page, VarTypeText, QStringLiteral("доверенность")).header.text5 = QStringLiteral("вид = \"устав\"");
    AddVar(page, VarTypeText, QStringLiteral("прочее")).header.text5 = QStringLiteral("прочий = 1");
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"));
    AddOption(box, QStringLiteral("всегда"));
    AddOption(box, QStringLiteral("по уставу"), 0, QStringLiteral("вид = \"устав\""));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // Stored flags that the answers contradict: «доверенность» hidden, the
    // option «по уставу» shown, while «вид» is empty.
    Var(pages, 0, 1).header.number = 1;
    runner.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
        // The page that opens shows what its conditions say of the answers,
        // whatever flags it was stored with.
        EXPECT_TRUE(w.IsVisible(dlgid::Value(1)));
        EXPECT_FALSE(w.IsVisible(dlgid::Option(3, 1)));
        const int topBefore = w.Find(dlgid::Value(2))->y;
        w.Type(dlgid::Value(0), QStringLiteral("устав"));
        EXPECT_FALSE(w.IsVisible(dlgid::Value(1)));
        EXPECT_FALSE(w.IsVisible(dlgid::Clear(1)));
        EXPECT_LT(w.Find(dlgid::Value(2))->y, topBefore); // the rows close up
        EXPECT_TRUE(w.IsVisible(dlgid::Option(3, 1)));
        w.Type(dlgid::Value(0), QStringLiteral("доверенность"));
        EXPECT_TRUE(w.IsVisible(dlgid::Value(1)));
        EXPECT_FALSE(w.IsVisible(dlgid::Option(3, 1)));
        EXPECT_TRUE(w.IsVisible(dlgid::Option(3, 0))); // no condition: keeps its state
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    EXPECT_EQ(Var(wizard.pages, 0, 1).header.number, 0);
    EXPECT_EQ(Var(wizard.pages, 0, 3).items[1].number, 1);
    EXPECT_EQ(Var(wizard.pages, 0, 3).items[0].number, 0);
}

// A question page opened again applies its hide conditions to the flags
// stored with it: «Процентная ставка» stays hidden under «НЕ процентный
// заем», and shows again when the answer on another page changed.
TEST_F(AnswersTest, APageOpenedAgainShowsWhatItsConditionsSay)
{
    CShell pages;
    CPar& kind = AddVar(AddPage(pages, QStringLiteral("Вид займа")), VarTypeSwitch, QStringLiteral("вид"),
                        QStringLiteral("НЕ процентный заем"));
    AddOption(kind, QStringLiteral("процентный заем"));
    AddOption(kind, QStringLiteral("НЕ процентный заем"));
    CRaz& terms = AddPage(pages, QStringLiteral("Условия"));
    AddVar(terms, VarTypeText, QStringLiteral("срок"));
    AddVar(terms, VarTypeNumber, QStringLiteral("Процентная ставка")).header.text5 =
        QStringLiteral("вид = \"НЕ процентный заем\"");
    for (const char* answer : {"НЕ процентный заем", "процентный заем"}) {
        SCOPED_TRACE(answer);
        Var(pages, 0, 0).header.text2 = QString::fromUtf8(answer);
        const bool hidden = QString::fromUtf8(answer).startsWith(QStringLiteral("НЕ"));
        Var(pages, 1, 1).header.number = hidden ? 0 : 1; // stored the other way
        DynamicDlgData wizard(&doc, QString(), pages, 1, nullptr);
        runner.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
            EXPECT_TRUE(w.IsVisible(dlgid::Value(0)));
            EXPECT_EQ(w.IsVisible(dlgid::Value(1)), !hidden);
            w.Click(dlgid::kCancel);
        });
        wizard.DoModal();
        EXPECT_EQ(Var(wizard.pages, 1, 1).header.number, hidden ? 1 : 0);
    }
}

TEST_F(AnswersTest, ConditionsOnOtherPagesAreKeptButCountOnlyHere)
{
    CShell pages;
    AddVar(AddPage(pages, QStringLiteral("Первая")), VarTypeText, QStringLiteral("ИТОГО"));
    CRaz& second = AddPage(pages, QStringLiteral("Вторая"));
    AddVar(second, VarTypeText, QStringLiteral("сумма")).header.text5 = QStringLiteral("ИТОГО > 100");
    AddVar(second, VarTypeText, QStringLiteral("пометка")).header.number = 1; // stored hidden, no condition
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // "ИТОГ" is contained in "ИТОГО": the condition depends on it too.
    EXPECT_EQ(wizard.RefreshHideConditions(QStringLiteral("итог")), 0);
    Var(wizard.pages, 0, 0).header.text2 = QStringLiteral("500");
    EXPECT_EQ(wizard.RefreshHideConditions(QStringLiteral("ИТОГО")), 0); // not the current page
    EXPECT_EQ(Var(wizard.pages, 1, 0).header.number, 1);
    wizard.currentPage = 1;
    Var(wizard.pages, 0, 0).header.text2 = QStringLiteral("50");
    EXPECT_EQ(wizard.RefreshHideConditions(QStringLiteral(" и т о г о ")), 1);
    EXPECT_EQ(Var(wizard.pages, 1, 0).header.number, 0);
    EXPECT_EQ(Var(wizard.pages, 1, 1).header.number, 1); // its hidden flag is used as stored
}

// An answer given without the dialog is taken for a switch or a check box
// only when clicks on its options give it; anything else is refused with the
// options left as they were.
TEST(AnswerState, OnlyWhatClicksGiveMarksOptions)
{
    const QString on = QStringLiteral("вкл");
    const struct {
        const char* name;
        int kind;
        std::vector<QString> options;
        QString answer;
        std::vector<int> checked; // empty and !taken: refused
        bool taken;
    } cases[] = {
        {"a check box on", VarTypeCheckbox, {QString()}, on, {0}, true},
        {"a check box off", VarTypeCheckbox, {QString()}, QString(), {}, true},
        {"a check box's \"нет\"", VarTypeCheckbox, {QString()}, QStringLiteral("нет"), {}, false},
        {"a check box's \"выкл\"", VarTypeCheckbox, {QString()}, QStringLiteral("выкл"), {}, false},
        {"a check box's \"1\"", VarTypeCheckbox, {QString()}, QStringLiteral("1"), {}, false},
        {"a check box's \"ВКЛ\"", VarTypeCheckbox, {QString()}, QStringLiteral("ВКЛ"), {}, false},
        {"options: two of three", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("поручительство"), QStringLiteral("неустойка")},
         QStringLiteral("залог неустойка"), {0, 2}, true},
        {"options: all", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("поручительство"), QStringLiteral("неустойка")},
         QStringLiteral("залог поручительство неустойка"), {0, 1, 2}, true},
        {"options: none", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("поручительство")}, QString(), {}, true},
        {"options: a text with a blank", VarTypeCheckbox, {QStringLiteral("банковская гарантия"), QStringLiteral("банковская")},
         QStringLiteral("банковская"), {1}, true},
        {"options: out of order", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("неустойка")},
         QStringLiteral("неустойка залог"), {}, false},
        {"options: no such option", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("неустойка")},
         QStringLiteral("задаток"), {}, false},
        {"options: \"вкл\"", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("неустойка")}, on, {}, false},
        {"options: two blanks", VarTypeCheckbox, {QStringLiteral("залог"), QStringLiteral("неустойка")},
         QStringLiteral("залог  неустойка"), {}, false},
        {"a switch's option", VarTypeSwitch, {QStringLiteral("устав"), QStringLiteral("доверенность")},
         QStringLiteral("доверенность"), {1}, true},
        {"a switch's \"нет\"", VarTypeSwitch, {QStringLiteral("устав"), QStringLiteral("доверенность")},
         QStringLiteral("нет"), {}, false},
        {"a switch's other case", VarTypeSwitch, {QStringLiteral("устав"), QStringLiteral("доверенность")},
         QStringLiteral("Устав"), {}, false},
        {"a switch left empty", VarTypeSwitch, {QStringLiteral("устав"), QStringLiteral("доверенность")}, QString(), {}, false},
        {"a switch's two options", VarTypeSwitch, {QStringLiteral("устав"), QStringLiteral("доверенность")},
         QStringLiteral("устав доверенность"), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShell pages;
        CPar& variable = AddVar(AddPage(pages, QStringLiteral("Стр")), c.kind, QStringLiteral("обеспечение"));
        for (const QString& text : c.options)
            AddOption(variable, text);
        // A mark that a refused answer must leave as it was.
        variable.items[0].flag = 1;
        QString why;
        EXPECT_EQ(MarkOptionsForAnswer(variable, c.answer, &why), c.taken);
        EXPECT_EQ(why.isEmpty(), c.taken) << why.toStdString();
        for (int k = 0; k < int(c.options.size()); ++k) {
            const bool checked = std::find(c.checked.begin(), c.checked.end(), k) != c.checked.end();
            EXPECT_EQ(variable.items[k].flag, c.taken ? (checked ? 1 : 0) : (k == 0 ? 1 : 0)) << "option " << k;
        }
        if (c.taken && c.kind == VarTypeCheckbox) {
            EXPECT_EQ(CheckboxAnswer(variable), c.answer);
        }
    }
}

// An answer re-evaluates the conditions that name its question on every
// page; a question of the current page shown or hidden by that re-evaluates
// the conditions that name it in turn, one step further; every option's
// condition is evaluated again; only the current page's changes count.
TEST(AnswerState, AnAnswerRefreshesTheConditionsThatNameItAndOneStepFurther)
{
    CShell pages;
    CRaz& first = AddPage(pages, QStringLiteral("Основание"));
    AddVar(first, VarTypeText, QStringLiteral("основание"), QStringLiteral("доверенность"));
    AddVar(first, VarTypeText, QStringLiteral("доверенность"), QStringLiteral("№ 5"))
        .header.text5 = QStringLiteral("основание = \"устав\"");
    CRaz& second = AddPage(pages, QStringLiteral("Доверенность"));
    AddVar(second, VarTypeText, QStringLiteral("дата доверенности"), QStringLiteral("01.02.2026"))
        .header.text5 = QStringLiteral("доверенность = \"\"");
    AddVar(second, VarTypeText, QStringLiteral("срок"), QStringLiteral("год"))
        .header.text5 = QStringLiteral("дата доверенности = \"\"");
    CPar& kind = AddVar(second, VarTypeSwitch, QStringLiteral("вид"), QStringLiteral("нотариальная"));
    AddOption(kind, QStringLiteral("простая"));
    AddOption(kind, QStringLiteral("нотариальная"), 1, QStringLiteral("основание = \"устав\""));
    CConditionEvaluator evaluator;
    evaluator.SetDialogShell(&pages);

    Var(pages, 0, 0).header.text2 = QStringLiteral("устав");
    // On the first page: «доверенность» hidden; one step further «дата
    // доверенности» (it names «доверенность», now read as no answer) is
    // hidden too; «срок» names neither and keeps its state; the option on
    // the second page is hidden but not counted.
    EXPECT_EQ(RefreshHideConditions(pages, evaluator, QStringLiteral("основание"), 0), 1);
    EXPECT_EQ(Var(pages, 0, 1).header.number, 1);
    EXPECT_EQ(Var(pages, 1, 0).header.number, 1);
    EXPECT_EQ(Var(pages, 1, 1).header.number, 0);
    EXPECT_EQ(Var(pages, 1, 2).items[1].number, 0);

    // The same answer counted on the second page: the option's change counts;
    // nothing else changes.
    Var(pages, 1, 2).items[1].number = 1;
    EXPECT_EQ(RefreshHideConditions(pages, evaluator, QStringLiteral("основание"), 1), 1);
    EXPECT_EQ(Var(pages, 1, 2).items[1].number, 0);

    // Back: «доверенность» shown; one step further «дата доверенности» too.
    Var(pages, 0, 0).header.text2 = QStringLiteral("доверенность");
    EXPECT_EQ(RefreshHideConditions(pages, evaluator, QStringLiteral("основание"), 0), 1);
    EXPECT_EQ(Var(pages, 0, 1).header.number, 0);
    EXPECT_EQ(Var(pages, 1, 0).header.number, 0);
    EXPECT_EQ(Var(pages, 1, 2).items[1].number, 1);

    // A question hidden by its own answer: the refresh ends all the same.
    AddVar(first, VarTypeText, QStringLiteral("примечание"), QStringLiteral("x"))
        .header.text5 = QStringLiteral("примечание");
    RefreshHideConditions(pages, evaluator, QStringLiteral("примечание"), 0);
}

