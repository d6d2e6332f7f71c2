// Conditional fields: chains, joining words, negation, brackets and the typed
// comparisons of numbers, dates and texts.
#include <string>
#include <vector>

#include "fieldtest.h"
#include "fields/conditionlanguage.h"
#include "model/usersettings.h"

namespace {

using fieldtest::FieldsTest;

class ConditionsTest : public FieldsTest {
protected:
    void SetUp() override
    {
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
        sum_ = &AddVariable(QStringLiteral("Сумма"), QStringLiteral("1500"));
        AddVariable(QStringLiteral("Малая"), QStringLiteral("900"));
        AddVariable(QStringLiteral("Тысячи"), QStringLiteral("1 500"));
        AddVariable(QStringLiteral("Дробь"), QStringLiteral("1500,50"));
        AddVariable(QStringLiteral("Текст1"), QStringLiteral("Первый"));
        AddVariable(QStringLiteral("Пол"), QStringLiteral("Мужской"));
        AddVariable(QStringLiteral("Образец"), QStringLiteral("муж Ской"));
        AddVariable(QStringLiteral("Пусто"), QString());
        AddVariable(QStringLiteral("Ноль"), QStringLiteral("0"));
        AddVariable(QStringLiteral("Дата"), QStringLiteral("05.01.2024"));
        AddVariable(QStringLiteral("Длинная"), QStringLiteral("5 января 2024 г."));
        AddVariable(QStringLiteral("Двухтысячный"), QStringLiteral("01.01.2002г."));
        AddVariable(QStringLiteral("Плохая"), QStringLiteral("не дата"));
        AddVariable(QStringLiteral("Знак"), QStringLiteral("a>b"));
        a_ = &AddVariable(QStringLiteral("А"), QString());
        b_ = &AddVariable(QStringLiteral("Б"), QString());
        c_ = &AddVariable(QStringLiteral("В"), QString());
    }
    void TearDown() override { g_userSettings = saved_; }

    int Condition(const QString& text)
    {
        CParser parser(&doc, &composition);
        return parser.conditions.EvaluateCondition(text);
    }

    struct Case {
        QString condition;
        int expected;
    };
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Condition(c.condition), c.expected) << c.condition.toStdString();
    }

    void SetTruth(bool a, bool b, bool c)
    {
        a_->header.text2 = a ? QStringLiteral("да") : QString();
        b_->header.text2 = b ? QStringLiteral("да") : QString();
        c_->header.text2 = c ? QStringLiteral("да") : QString();
    }

    CUserSettings saved_;
    CPar* sum_ = nullptr;
    CPar* a_ = nullptr;
    CPar* b_ = nullptr;
    CPar* c_ = nullptr;
};

TEST_F(ConditionsTest, ChainsChooseTheFirstClauseThatHolds)
{
    EXPECT_EQ(Expand(QStringLiteral("[{ЕСЛИ: Сумма > 1000 ТО Текст1}]")), QStringLiteral("[Первый]"));
    sum_->header.text2 = QStringLiteral("900");
    EXPECT_EQ(Expand(QStringLiteral("[{ЕСЛИ: Сумма > 1000 ТО Текст1}]")), QStringLiteral("[]"));

    const QString english = QStringLiteral("{IF: А THEN \"X\" IF: Б THEN \"Y\" ELSE \"Z\"}");
    const QString russian = QStringLiteral("{если: А то \"X\" если: Б то \"Y\" иначе \"Z\"}");
    struct ChainCase {
        bool a;
        bool b;
        const char* expected;
    };
    for (const ChainCase& c : std::vector<ChainCase>{{true, false, "X"}, {true, true, "X"}, {false, true, "Y"},
                                                    {false, false, "Z"}}) {
        SetTruth(c.a, c.b, false);
        EXPECT_EQ(Expand(english).toStdString(), c.expected) << c.a << c.b;
        EXPECT_EQ(Expand(russian).toStdString(), c.expected) << c.a << c.b;
    }

    const QString ranges = QStringLiteral(
        "{ЕСЛИ: Сумма < 100 ТО \"мало\" ЕСЛИ: Сумма < 1000 ТО \"средне\" ИНАЧЕ \"много\"}");
    for (const auto& [value, expected] : std::vector<std::pair<QString, std::string>>{
             {"50", "мало"}, {"500", "средне"}, {"1500", "много"}}) {
        sum_->header.text2 = value;
        EXPECT_EQ(Expand(ranges).toStdString(), expected) << value.toStdString();
    }
}

// An amount typed with grouped digits and a word is compared as the number
// it starts with, read whole, as the number codes read it.
TEST_F(ConditionsTest, GroupedAmountsWithAWordCompareAsNumbers)
{
    CPar& amount = AddVariable(QStringLiteral("Цена"), QString());
    struct Case {
        const char* value;
        const char* condition;
        int expected;
    };
    const Case cases[] = {
        {"150 000 руб.", "Цена > 100000", 1},
        {"50 000 руб.", "Цена > 100000", 0},
        {"150 000 руб.", "Цена = 150000", 1},
        {"1 500,50 руб.", "Цена = 1500,5", 1},
        {"1 500,50 руб.", "Цена < 1501", 1},
        {"1&nbsp;500 рублей", "Цена = 1500", 1},
    };
    for (const Case& c : cases) {
        amount.header.text2 = QString::fromUtf8(c.value);
        EXPECT_EQ(Condition(QString::fromUtf8(c.condition)), c.expected) << c.value << " / " << c.condition;
    }
}

// A condition written over several lines: the line breaks may be CR LF, LF
// (our editors and sources) or CR, all read alike.
TEST_F(ConditionsTest, ConditionsOverSeveralLines)
{
    AddVariable(QStringLiteral("тип"), QStringLiteral("аренда"));
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        const QString br = QString::fromLatin1(lineBreak);
        const QString field = QStringLiteral("{ЕСЛИ: тип = \"аренда\"") + br + QStringLiteral("ТО \"Арендатор\"") + br +
                              QStringLiteral("ИНАЧЕ \"Покупатель\"}");
        EXPECT_EQ(Expand(field), QStringLiteral("Арендатор")) << QByteArray(lineBreak).toHex().constData();
        QString other = field;
        other.replace(QStringLiteral("\"аренда\""), QStringLiteral("\"продажа\""));
        EXPECT_EQ(Expand(other), QStringLiteral("Покупатель")) << QByteArray(lineBreak).toHex().constData();
        const QString english = QStringLiteral("{IF:") + br + QStringLiteral("тип = \"аренда\"") + br +
                                QStringLiteral("THEN") + br + QStringLiteral("\"A\"") + br + QStringLiteral("ELSE \"B\"}");
        EXPECT_EQ(Expand(english), QStringLiteral("A")) << QByteArray(lineBreak).toHex().constData();
    }
}

TEST_F(ConditionsTest, ChosenTexts)
{
    struct TextCase {
        QString text;
        QString expected;
    };
    const std::vector<TextCase> cases = {
        // A clause that holds with an empty ТО text gives the ИНАЧЕ text.
        {"[{ЕСЛИ: Пол ТО: ЕСЛИ: Пусто ТО \"x\" ИНАЧЕ \"иначе\"}]", "[иначе]"},
        {"[{ЕСЛИ: Пол ТО \"~знак~\"}]", "[знак]"},             // tildes are removed
        {"[{ЕСЛИ: Пол ТО Сумма*2}]", "[3000]"},                 // the chosen text is a calculation
        {"[{ЕСЛИ: Пол ТО Текст1,\" и \",Пол}]", "[Первый и Мужской]"},
        {"[{ЕСЛИ: Пусто ТО \"да\" ИНАЧЕ Текст1}]", "[Первый]"},
        {"[{ЕСЛИ: Пусто ТО \"да\"}]", "[]"},
        {"[{ЕСЛИ Пол ТО \"без двоеточия\"}]", "[без двоеточия]"},
        {"[{ЕСЛИ: \"ЕСЛИ\" = \"ЕСЛИ ТО\" ТО \"нет\" ИНАЧЕ \"ИНАЧЕ\"}]", "[ИНАЧЕ]"}, // quoted words are text
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text.toStdString();
}

TEST_F(ConditionsTest, AssignmentsInAChosenTextAreReadLater)
{
    EXPECT_EQ(Expand(QStringLiteral("{ЕСЛИ: Пол ТО Итог=Сумма*2 ИНАЧЕ Итог=1}[{Итог}]")), QStringLiteral("[3000]"));
    EXPECT_EQ(Expand(QStringLiteral("{ЕСЛИ: Пусто ТО Итог2=5}[{Итог2}]")), QStringLiteral("[]"));
    EXPECT_EQ(Expand(QStringLiteral("[{ЕСЛИ: Итог > 2000 ТО \"больше\"}]")), QStringLiteral("[больше]"));
}

TEST_F(ConditionsTest, JoiningWordsTakeTheirOrder)
{
    // Each step takes the first kind present of И НЕ, ИЛИ НЕ, И, ИЛИ.
    struct Formula {
        QString condition;
        bool (*value)(bool, bool, bool);
    };
    const std::vector<Formula> formulas = {
        {"А И Б ИЛИ В", [](bool a, bool b, bool c) { return (a && b) || c; }},
        {"А ИЛИ Б И В", [](bool a, bool b, bool c) { return (a || b) && c; }},
        {"А И НЕ Б ИЛИ В", [](bool a, bool b, bool c) { return (a && !b) || c; }},
        {"А ИЛИ Б И НЕ В", [](bool a, bool b, bool c) { return (a || b) && !c; }},
        {"А ИЛИ НЕ Б И В", [](bool a, bool b, bool c) { return (a || !b) && c; }},
        {"А и б или в", [](bool a, bool b, bool c) { return (a && b) || c; }},
        {"А ИЛИ (Б И В)", [](bool a, bool b, bool c) { return a || (b && c); }},
        {"(А ИЛИ Б) И НЕ (В)", [](bool a, bool b, bool c) { return (a || b) && !c; }},
        {"НЕ (А И Б)", [](bool a, bool b, bool) { return !(a && b); }},
        {"НЕ А", [](bool a, bool, bool) { return !a; }},
        {"! А", [](bool a, bool, bool) { return !a; }},
        {"НЕ (А)", [](bool a, bool, bool) { return !a; }},
        {"!(А)", [](bool a, bool, bool) { return !a; }},
        {"! (А ИЛИ Б) И В", [](bool a, bool b, bool c) { return !(a || b) && c; }},
        {"((А))", [](bool a, bool, bool) { return a; }},
        {"(А) ИЛИ (Б)", [](bool a, bool b, bool) { return a || b; }},
        {"(А)  И  (Б) И В", [](bool a, bool b, bool c) { return a && b && c; }},
    };
    for (int bits = 0; bits < 8; ++bits) {
        const bool a = (bits & 1) != 0;
        const bool b = (bits & 2) != 0;
        const bool c = (bits & 4) != 0;
        SetTruth(a, b, c);
        for (const Formula& f : formulas)
            EXPECT_EQ(Condition(f.condition), f.value(a, b, c) ? 1 : 0)
                << f.condition.toStdString() << " with " << a << b << c;
    }

    // The English AND and OR are no joining words, also in an IF chain.
    SetTruth(true, true, false);
    EXPECT_EQ(Expand(QStringLiteral("{IF: А = \"да\" AND Б = \"да\" THEN \"оба\" ELSE \"нет\"}")),
              QStringLiteral("нет"));
    EXPECT_EQ(Expand(QStringLiteral("{IF: А = \"да\" И Б = \"да\" THEN \"оба\" ELSE \"нет\"}")),
              QStringLiteral("оба"));
}

TEST_F(ConditionsTest, TypedComparisons)
{
    Check({
        // Numbers: the left value's type decides, else the right one's.
        {"Сумма > 1000", 1},
        {"Сумма < 1000", 0},
        {"1000 < Сумма", 1},
        {"2000 > Сумма", 1},
        {"Сумма >= 1500", 1},
        {"Сумма => 1501", 0},
        {"Сумма <= 1499", 0},
        {"Сумма =< 1500", 1},
        {"Сумма = 1500,00", 1},
        {"Сумма != 1500", 0},
        {"Сумма НЕ 1499", 1},
        {"Сумма = \"1500\"", 1},
        {"Малая > 1000", 0},
        {"Малая < Сумма", 1},
        {"Тысячи = 1500", 1},     // thousands grouped by a blank
        {"Дробь > Сумма", 1},
        {"Дробь > 1500,4", 1},
        {"Дробь < 1500.6", 1},
        // Dates: by day; a text that is no date is 1 January 1900.
        {"Дата = Длинная", 1},
        {"Дата < \"06.01.2024\"", 1},
        {"Дата > \"31.12.2023\"", 1},
        {"Дата = \"5 января 2024 года\"", 1},
        {"Длинная >= Дата", 1},
        {"Дата > Плохая", 1},
        {"Плохая < Дата", 1},
        {"Плохая = \"01.01.1900\"", 1},  // a text compared with a date reads as 1 January 1900
        {"\"01.01.1900\" = Плохая", 1},
        {"Плохая = \"02.01.1900\"", 0},
        // Texts: letter case, blanks and double quotes do not count.
        {"Пол = Образец", 1},
        {"Пол = \"МУЖ СКОЙ\"", 1},
        {"Пол != \"женский\"", 1},
        {"Пол НЕ \"женский\"", 1},
        {"Пол > \"мужской пол\"", 1}, // the right text contains the left one
        {"Пол < \"муж\"", 1},         // the left text contains the right one
        {"Пол >= \"муж\"", 0},
        {"Пол <= \"мужской пол\"", 0},
        {"Пол = \"мужской пол\"", 0},
    });
}

TEST_F(ConditionsTest, SignsAndWordsInQuotesAreText)
{
    Check({
        {"Знак = \"a>b\"", 1},
        {"Знак = \"a<b\"", 0},
        {"Знак = \"a&gt;b\"", 1},             // the answer enters as text: "&gt;" is ">"
        {"\"x=y\" = \"x=y\"", 1},
        {"\"x=y\" = \"x\"", 0},
        {"\"a И b\" = \"a И b\"", 1},
        {"\"a ИЛИ b\" = \"a\"", 0},
        {"Пол = \"не мужской\"", 0},
    });
    // A nested field's value arrives quoted, signs and all.
    EXPECT_EQ(Expand(QStringLiteral("{ЕСЛИ: {Знак} = \"a>b\" ТО \"совпало\" ИНАЧЕ \"нет\"}")),
              QStringLiteral("совпало"));
}

TEST_F(ConditionsTest, NegationAndSingleValues)
{
    Check({
        // НЕ in front negates the whole comparison.
        {"НЕ Пол = \"мужской\"", 0},
        {"НЕ Пол = \"женский\"", 1},
        {"не Пол = \"женский\"", 1},
        {"НЕ (Пол = \"мужской\")", 0},
        {"Пол != \"мужской\"", 0},
        {"! Пол = \"женский\"", 1},
        {"!Пол = \"женский\"", 1},
        {"НЕ Сумма > 1000", 0},
        {"НЕ Пол НЕ \"мужской\"", 1},
        // Single values: empty and 0 are false.
        {"Пусто", 0},
        {"НЕ Пусто", 1},
        {"! Пусто", 1},
        {"Ноль", 0},
        {"НЕ Ноль", 1},
        {"Пол", 1},
        {"НЕ Пол", 0},
        {"Дата", 1},
        {"Длинная", 1},        // a date written with "г." is a value
        {"Двухтысячный", 1},   // so is the first of January 2002
        {"НЕ Двухтысячный", 0},
        {"Несуществующая", 0},
        {"НЕ Несуществующая", 1},
        {"", 0},
        {"   ", 0},
        {"\"текст\"", 1},
        {"\"\"", 0},
    });
}

TEST_F(ConditionsTest, FindConditionWord)
{
    struct WordCase {
        QString text;
        QString word;
        int position;
    };
    const std::vector<WordCase> cases = {
        {"А И Б", " И ", 1},
        {"А и Б", " И ", 1},
        {"А И НЕ Б", " И ", -1},        // that is И НЕ
        {"А И НЕ Б", " И НЕ ", 1},
        {"А ИЛИ Б", " И ", -1},
        {"А ИЛИ НЕ Б", " ИЛИ НЕ ", 1},
        {"И Б", " И ", -1},             // at the start, given with a blank
        {"И Б", "И", 0},
        {"\"А И Б\" И В", " И ", 7},    // not inside quotes
        {"ЕСЛИ: А ТО Б", "ТО", 8},
        {"ЕСЛИ: ТОТ ТО Б", "ТО", 10},   // whole words only
        {"IF: a then b", "THEN", 6},
        {"A OR B", "OR", 2},
        {"A XOR B", "XOR", -1},         // not a word of the table
        {"A XOR B", "ИЛИ", -1},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(conditionlanguage::FindConditionWord(c.text, c.word), c.position)
            << c.text.toStdString() << " / " << c.word.toStdString();
}

TEST_F(ConditionsTest, BracketsAndReducedPairs)
{
    SetTruth(true, false, false);
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("(А) И (Б)")),
              conditionlanguage::kTrueMarker + QStringLiteral(" И ") + conditionlanguage::kFalseMarker);
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("((А ИЛИ Б))")), conditionlanguage::kTrueMarker);
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("\"(x)\" = А")), QStringLiteral("\"(x)\" = А"));
    // A quoted text stays as written, also when it reads like a group that is
    // reduced elsewhere in the condition.
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("В = \"(А)\" И (А)")),
              QStringLiteral("В = \"(А)\" И ") + conditionlanguage::kTrueMarker);
    c_->header.text2 = QStringLiteral("(А)");
    EXPECT_EQ(Condition(QStringLiteral("В = \"(А)\" И (А)")), 1);
    c_->header.text2.clear();
    // Groups in a row and inside each other, each reduced once, in place.
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("((А) И (Б)) ИЛИ (Б) И ((А))")),
              conditionlanguage::kFalseMarker + QStringLiteral(" ИЛИ ") + conditionlanguage::kFalseMarker +
                  QStringLiteral(" И ") + conditionlanguage::kTrueMarker);
    // A closing bracket without an opening one reduces from the start.
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("Б) ИЛИ А")), conditionlanguage::kFalseMarker + QStringLiteral(" ИЛИ А"));
    // An opening bracket without a closing one stays.
    EXPECT_EQ(parser.conditions.ReduceBrackets(QStringLiteral("(А")), QStringLiteral("(А"));

    // Reduced brackets written without blanks are looked up in the table of
    // pairs (А holds, Б does not).
    Check({
        {"НЕ(А)", 0},
        {"НЕ(Б)", 1},
        {"(А)И(Б)", 0},
        {"(А)И(А)", 1},
        {"(А)ИНЕ(Б)", 1},
        {"(Б)ИНЕ(А)", 0},
        {"(Б)ИЛИ(А)", 1},
        {"(Б)ИЛИ(Б)", 0},
        {"(Б)ИЛИНЕ(А)", 0},
        {"(А)ИЛИНЕ(Б)", 1},
    });
    // НЕ before a marker is replaced one after the other.
    const QString f = conditionlanguage::kFalseMarker;
    Check({
        {"НЕ " + f, 1},
        {"НЕ НЕ " + f, 0},
    });
}

TEST_F(ConditionsTest, DeepChainsEndInRed)
{
    // An ИНАЧЕ text that is itself a chain of names nests one level per clause.
    QString chain;
    for (int i = 0; i < 100; ++i)
        chain += QStringLiteral("ЕСЛИ: Пусто ТО Пусто ИНАЧЕ ");
    chain += QStringLiteral("ЕСЛИ: Пол ТО Пол");
    EXPECT_EQ(Expand(QStringLiteral("{") + chain + QStringLiteral("}")), QStringLiteral("Мужской"));

    QString deep;
    for (int i = 0; i < 600; ++i)
        deep += QStringLiteral("ЕСЛИ: Пусто ТО Пусто ИНАЧЕ ");
    deep += QStringLiteral("Пол");
    const QString text = QStringLiteral("{") + deep + QStringLiteral("}");
    EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"));
}

} // namespace
