// The hide conditions of the question dialogs: values straight from the
// question pages, single values, typed comparisons, and the dependency rule by
// which the dialogs re-evaluate conditions.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/printqstring.h"
#include "fields/conditionevaluator.h"
#include "model/shell.h"

namespace {

struct TestOption {
    QString text;
    bool hidden = false;
};

class ConditionEvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override { evaluator.SetDialogShell(&pages); }

    CPar& AddVariable(const QString& name, const QString& value, int type = 0,
                      std::initializer_list<TestOption> options = {})
    {
        CRaz* page = pages.sections.IsEmpty() ? pages.sections.Add() : pages.GetRaz(pages.GetCount() - 1);
        CPar& variable = *page->paragraphs.Add();
        variable.header.text1 = name;
        variable.header.text2 = value;
        variable.header.kind = uint16_t(type);
        for (const TestOption& option : options) {
            CPun& item = *variable.items.Add();
            item.text2 = option.text;
            item.number = option.hidden ? 1 : 0;
        }
        return variable;
    }

    struct Case {
        QString condition;
        int expected;
    };
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(evaluator.Evaluate(c.condition), c.expected) << c.condition.toStdString();
    }

    CShell pages;
    CConditionEvaluator evaluator;
};

TEST_F(ConditionEvaluatorTest, SingleValues)
{
    CPar& urgent = AddVariable(QStringLiteral("Срочный"), QString());
    struct ValueCase {
        QString value;
        int plain;
        int negated;
    };
    const std::vector<ValueCase> cases = {
        {"", 0, 1},
        {"0", 0, 1},
        {"___", 0, 1},
        {"___ не заполнено", 0, 1},
        {"да", 1, 0},
        {"0А", 1, 1},                  // a text, not exactly 0, but beginning with 0
        {"5", 1, 0},                   // a number: not 0
        {"0,0", 0, 1},
        {"05.01.2024", 1, 0},          // a date after 1900
        {"5 января 2024 г.", 1, 0},    // a date written with "г." is a date
        {"01.01.1850", 0, 1},
        {"\"кавычки\"", 1, 0},
    };
    for (const ValueCase& c : cases) {
        urgent.header.text2 = c.value;
        EXPECT_EQ(evaluator.Evaluate(QStringLiteral("Срочный")), c.plain) << c.value.toStdString();
        EXPECT_EQ(evaluator.Evaluate(QStringLiteral("НЕ Срочный")), c.negated) << c.value.toStdString();
        EXPECT_EQ(evaluator.Evaluate(QStringLiteral("! срочный")), c.negated) << c.value.toStdString();
    }

    Check({
        {"НЕСУЩЕСТВУЮЩАЯ", 0},
        {"НЕ НЕСУЩЕСТВУЮЩАЯ", 1},
        {"", 0},
        {"___", 0},
        {"НЕ ___", 1},
        {"\"текст\"", 1},
        {"5", 1},
    });
}

TEST_F(ConditionEvaluatorTest, HiddenVariablesAndOptionsReadEmpty)
{
    CPar& hidden = AddVariable(QStringLiteral("Скрытая"), QStringLiteral("да"));
    hidden.header.number = 1;
    CPar& box = AddVariable(QStringLiteral("Флажок"), QStringLiteral("вариант 2"), 6,
                            {{"вариант 1"}, {"вариант 2", true}});
    AddVariable(QStringLiteral("Выбор"), QStringLiteral("\"первый\""), 7, {{"первый"}, {"второй", true}});

    Check({
        {"Скрытая", 0},
        {"НЕ Скрытая", 1},
        {"Скрытая = \"да\"", 0},
        {"Флажок", 0},
        {"Выбор = \"первый\"", 1}, // its quotes are dropped before the options are compared
    });
    hidden.header.number = 0;
    box.header.text2 = QStringLiteral("вариант 1");
    Check({
        {"Скрытая", 1},
        {"Флажок = \"вариант 1\"", 1},
        {"Флажок", 1},
    });
    // The first variable of a name decides; names ignore blanks and letter case.
    AddVariable(QStringLiteral("Скрытая"), QString());
    Check({
        {"скрытая", 1},
        {"С крытая = \"ДА\"", 1},
    });
}

TEST_F(ConditionEvaluatorTest, TypedComparisons)
{
    AddVariable(QStringLiteral("Сумма"), QStringLiteral("1500"));
    AddVariable(QStringLiteral("Тысячи"), QStringLiteral("1 500,50"));
    AddVariable(QStringLiteral("Дата"), QStringLiteral("05.01.2024"));
    AddVariable(QStringLiteral("Длинная"), QStringLiteral("5 января 2024 г."));
    AddVariable(QStringLiteral("Вид"), QStringLiteral("Договор"));
    AddVariable(QStringLiteral("Знак"), QStringLiteral("a=b"));
    Check({
        {"Сумма > 1000", 1},
        {"1000 < Сумма", 1},   // the right side's type decides after a written number
        {"2000 > Сумма", 1},
        {"Сумма < 1000", 0},
        {"Сумма >= 1500", 1},
        {"Сумма = 1500,0", 1},
        {"Сумма != 1500", 0},
        {"Тысячи > Сумма", 1},
        {"{Сумма} > 1000", 1}, // a name in braces is the same name
        // Dates; one that cannot be read equals nothing and orders with nothing.
        {"Дата = Длинная", 1},
        {"Дата = \"05.01.2024\"", 1},
        {"Дата > \"31.12.2023\"", 1},
        {"Дата < Вид", 0},
        {"Дата > Вид", 0},
        {"Дата = Вид", 0},
        {"Дата != Вид", 1},
        {"Дата НЕ Вид", 1},
        // Texts.
        {"Вид = \"ДОГОВОР\"", 1},
        {"Вид = \"до говор\"", 1},
        {"Вид > \"договор поставки\"", 1},
        {"Вид < \"дог\"", 1},
        {"Вид = ОБРАЗЕЦ", 0},  // a name of no variable reads empty
        {"Знак = \"a=b\"", 1}, // a sign inside quotes is text
        {"НЕ Вид = \"договор\"", 0},
        {"НЕ Вид = \"акт\"", 1},
    });
}

TEST_F(ConditionEvaluatorTest, JoiningWordsAndBrackets)
{
    CPar& a = AddVariable(QStringLiteral("А"), QString());
    CPar& b = AddVariable(QStringLiteral("Б"), QString());
    CPar& c = AddVariable(QStringLiteral("В"), QString());
    struct Formula {
        QString condition;
        bool (*value)(bool, bool, bool);
    };
    const std::vector<Formula> formulas = {
        {"А И Б ИЛИ В", [](bool x, bool y, bool z) { return (x && y) || z; }},
        {"А ИЛИ Б И В", [](bool x, bool y, bool z) { return (x || y) && z; }},
        {"А И НЕ Б ИЛИ В", [](bool x, bool y, bool z) { return (x && !y) || z; }},
        {"А ИЛИ Б И НЕ В", [](bool x, bool y, bool z) { return (x || y) && !z; }},
        {"(А ИЛИ Б) И В", [](bool x, bool y, bool z) { return (x || y) && z; }},
        {"НЕ (А ИЛИ В)", [](bool x, bool, bool z) { return !(x || z); }},
        {"!(А ИЛИ В)", [](bool x, bool, bool z) { return !(x || z); }},
        {"(А)ИЛИНЕ(Б)", [](bool x, bool y, bool) { return x || !y; }},
    };
    for (int bits = 0; bits < 8; ++bits) {
        a.header.text2 = (bits & 1) != 0 ? QStringLiteral("1") : QString();
        b.header.text2 = (bits & 2) != 0 ? QStringLiteral("да") : QStringLiteral("___");
        c.header.text2 = (bits & 4) != 0 ? QStringLiteral("05.01.2024") : QStringLiteral("0");
        for (const Formula& f : formulas)
            EXPECT_EQ(evaluator.Evaluate(f.condition), f.value(bits & 1, bits & 2, bits & 4) ? 1 : 0)
                << f.condition.toStdString() << " with " << bits;
    }
}

TEST_F(ConditionEvaluatorTest, WithoutPagesEveryNameIsEmpty)
{
    CConditionEvaluator bare;
    EXPECT_EQ(bare.Evaluate(QStringLiteral("Сумма")), 0);
    EXPECT_EQ(bare.Evaluate(QStringLiteral("НЕ Сумма")), 1);
    EXPECT_EQ(bare.Evaluate(QStringLiteral("Сумма = \"\"")), 1);
}

// The question dialogs re-evaluate the conditions that name the variable whose
// answer changed, and then those that name a variable whose hidden flag that
// changed; the evaluator reads the pages as they stand.
TEST_F(ConditionEvaluatorTest, DependencyRule)
{
    EXPECT_TRUE(HideConditionNamesVariable(QStringLiteral("Вид договора = \"разовый\""), QStringLiteral("ВИДДОГОВОРА")));
    EXPECT_TRUE(HideConditionNamesVariable(QStringLiteral("видДоговора"), QStringLiteral("Вид Договора")));
    EXPECT_TRUE(HideConditionNamesVariable(QStringLiteral("СУММАНДС > 0"), QStringLiteral("Сумма"))); // contains
    EXPECT_FALSE(HideConditionNamesVariable(QStringLiteral("Срочный"), QStringLiteral("Сумма")));
    EXPECT_FALSE(HideConditionNamesVariable(QString(), QStringLiteral("Сумма")));

    CPar& kind = AddVariable(QStringLiteral("Вид договора"), QStringLiteral("постоянный"));
    CPar& term = AddVariable(QStringLiteral("Срок"), QStringLiteral("30"));
    term.header.text5 = QStringLiteral("Вид договора = \"разовый\"");
    CPar& penalty = AddVariable(QStringLiteral("Пени"), QStringLiteral("0,1"));
    penalty.header.text5 = QStringLiteral("НЕ Срок");
    CPar& other = AddVariable(QStringLiteral("Примечание"), QString());
    other.header.text5 = QStringLiteral("Пени");

    // One change and what follows from it, as the dialogs apply it.
    std::vector<QString> evaluated;
    std::function<void(const QString&)> changed = [&](const QString& name) {
        for (const auto& page : pages.sections) {
            for (const auto& variable : page->paragraphs) {
                if (variable->header.text5.isEmpty() ||
                    !HideConditionNamesVariable(variable->header.text5, name) || variable->header.text1 == name)
                    continue;
                evaluated.push_back(variable->header.text1);
                const uint16_t hidden = uint16_t(evaluator.Evaluate(variable->header.text5));
                if (hidden != variable->header.number) {
                    variable->header.number = hidden;
                    changed(variable->header.text1);
                }
            }
        }
    };

    kind.header.text2 = QStringLiteral("разовый");
    changed(kind.header.text1);
    EXPECT_EQ(term.header.number, 1);    // Срок hidden
    EXPECT_EQ(penalty.header.number, 1); // and Пени, since a hidden Срок reads empty
    EXPECT_EQ(other.header.number, 0);   // a hidden Пени reads empty: Примечание shows
    EXPECT_EQ(evaluated, (std::vector<QString>{"Срок", "Пени", "Примечание"}));

    kind.header.text2 = QStringLiteral("постоянный");
    changed(kind.header.text1);
    EXPECT_EQ(term.header.number, 0);
    EXPECT_EQ(penalty.header.number, 0);
}

} // namespace
