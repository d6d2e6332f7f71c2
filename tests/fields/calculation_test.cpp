// Calculation fields: parts, names, arithmetic with the user's separators,
// dates as day numbers, and assignments read by later fields.
#include <stdexcept>
#include <vector>

#include "fieldtest.h"
#include "model/usersettings.h"

namespace {

using fieldtest::FieldsTest;

class CalculationTest : public FieldsTest {
protected:
    void SetUp() override
    {
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
        AddVariable(QStringLiteral("Цена"), QStringLiteral("1500"));
        AddVariable(QStringLiteral("Количество"), QStringLiteral("12"));
        AddVariable(QStringLiteral("Фамилия"), QStringLiteral("Иванов"));
        AddVariable(QStringLiteral("Имя"), QStringLiteral("Иван"));
        AddVariable(QStringLiteral("Начало"), QStringLiteral("05.01.2024"));
        AddVariable(QStringLiteral("Окончание"), QStringLiteral("15 января 2024 г."));
    }
    void TearDown() override { g_userSettings = saved_; }

    struct Case {
        QString text;
        QString expected;
    };
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Expand(c.text), c.expected) << c.text.toStdString();
    }

    CUserSettings saved_;
};

TEST_F(CalculationTest, PartsNamesAndArithmetic)
{
    Check({
        {"{Цена}", "1500"},
        {"{Цена*Количество/100}", "180"},
        {"{Цена * Количество}", "18000"},
        {"{(Цена+500)*2}", "4000"},
        {"{Фамилия, Имя}", "Иванов Иван"},       // the comma is dropped, the blank stays
        {"{Фамилия,Имя}", "ИвановИван"},
        {"{\"Итого: \", Цена}", "Итого:  1500"},
        {"{1,5}", "1,5"},                        // a comma before a digit stays in its part
        {"{10/4}", "2,50"},                      // the user's decimal comma
        {"{10-}", "10"},                         // trailing operators are dropped
        {"{10+}", "10"},
        {"{10/*}", "10"},
        {"{\"a=b\"}", "a=b"},                    // "=" in quotes assigns nothing
        {"{\"1-2\"}", "1-2"},                    // a hyphen in quotes is text
        {"{\"1\"-\"2\"}", "-1"},                 // one outside quotes is arithmetic
        {"{Неизвестная+1}", "1"},
        {"{Фамилия-Имя}", "0"},                  // texts in arithmetic count as 0
    });
    EXPECT_EQ(doc.body.calcVariables.GetCount(), 0);
}

// A result that is no finite number never reaches the page as "inf" or "nan".
TEST_F(CalculationTest, NoFiniteResultGivesAnEmptyField)
{
    AddVariable(QStringLiteral("Ставка"), QStringLiteral("12 %"));
    AddVariable(QStringLiteral("Ноль"), QStringLiteral("0"));
    Check({
        {"[{1/0}]", "[]"},
        {"[{-1/0}]", "[]"},
        {"[{0/0}]", "[]"},
        {"[{Цена/Ноль}]", "[]"},
        {"[{Ставка*2}]", "[]"},
        {"[{\"12 %\"*2}]", "[]"},
        {"[{1/0}, {Цена}]", "[, 1500]"},
        {"[{10/4}]", "[2,50]"},
    });
    // An assignment of such a result stores an empty value.
    EXPECT_EQ(Expand(QStringLiteral("{Доля=1/0}[{Доля}]")), QStringLiteral("[]"));
}

TEST_F(CalculationTest, QuotesElsewhereDoNotDropDigits)
{
    Check({
        {"{2*\"3\"}", "6"},
        {"{\"3\"*2}", "6"},
        {"{\"Цена: \" 100}", "Цена:  100"},
        {"{\"x\", 25}", "x 25"},
    });
}

TEST_F(CalculationTest, DecimalCommaAndThousandsSeparator)
{
    AddVariable(QStringLiteral("Сумма"), QStringLiteral("1234,00"));
    AddVariable(QStringLiteral("Доля"), QStringLiteral("0,5"));
    Check({
        {"{Сумма*1}", "1234"},
        {"{Сумма*Доля}", "617"},
        {"{Сумма/3}", "411,33"},
    });

    g_userSettings.decimalSeparator = u'.';
    g_userSettings.thousandsSeparator = u',';
    Check({
        {"{1,000+1}", "1,001"},     // read without the comma, then grouped
        {"{1000+1}", "1001"},       // no comma: no grouping
        {"{10/4}", "2.50"},
        {"{1,000.5*2}", "2,001"},
    });
}

TEST_F(CalculationTest, AssignmentsAreReadByLaterFields)
{
    // One text.
    EXPECT_EQ(Expand(QStringLiteral("[{ИТОГО=2*3}][{ИТОГО}]")), QStringLiteral("[][6]"));
    // Later texts of the same composition.
    EXPECT_EQ(Expand(QStringLiteral("{Итого*2}")), QStringLiteral("12"));
    EXPECT_EQ(Expand(QStringLiteral("{А=1,Б=2}{А, Б}")), QStringLiteral("1 2"));
    EXPECT_EQ(Expand(QStringLiteral("{Итого Сумма=Цена*Количество}{ИТОГО СУММА}/{итогосумма}")),
              QStringLiteral("18000/18000"));
    ASSERT_EQ(doc.body.calcVariables.GetCount(), 4);
    EXPECT_EQ(doc.body.GetCalcVariable(3).text1, QStringLiteral("ИТОГО|СУММА"));

    // A later assignment overwrites the value; a text keeps its quotes in the
    // list and loses them when read.
    EXPECT_EQ(Expand(QStringLiteral("{итого=Фамилия}{Итого}")), QStringLiteral("Иванов"));
    EXPECT_EQ(doc.body.calcVariables.GetCount(), 4);
    EXPECT_EQ(doc.body.GetCalcVariable(0).text2, QStringLiteral("\"Иванов\""));

    // The composer empties the list for the next composition.
    doc.body.calcVariables.items.RemoveAll();
    EXPECT_EQ(Expand(QStringLiteral("[{ИТОГО}]")), QStringLiteral("[]"));

    // "=x" names nothing and stores nothing.
    EXPECT_EQ(Expand(QStringLiteral("[{=5}]")), QStringLiteral("[]"));
    EXPECT_EQ(doc.body.calcVariables.GetCount(), 0);
}

TEST_F(CalculationTest, AssignmentTakesThePronounCodeOfAQuestionVariable)
{
    CPar& director = AddVariable(QStringLiteral("Директор"), QStringLiteral("Петрова Анна Сергеевна"));
    director.header.real2 = 1;
    CPar& company = AddVariable(QStringLiteral("Компания"), QStringLiteral("Ромашка"));
    company.header.real2 = 3;
    // A variable of a sub-dialog, one level down.
    CPar& parent = AddVariable(QStringLiteral("Стороны"), QString());
    CPar& nested = AddVariable(QStringLiteral("Представитель"), QStringLiteral("Сидоров Пётр"), &parent.shell);
    nested.header.real2 = 2;

    struct PronounCase {
        QString field;
        double code;
    };
    const std::vector<PronounCase> cases = {
        {"{Продавец=Директор}", 1},
        {"{Продавец=Компания}", 3},       // a value of one word
        {"{Продавец=\"Сидоров И.И.\"}", 2},
        {"{Продавец=\"Никто\"}", 2},      // no match: the code stays
        {"{Цифра=Цена}", 0},              // numbers take no code
    };
    for (const PronounCase& c : cases) {
        Expand(c.field);
        const CPar& list = doc.body.calcVariables;
        double code = -1;
        const QString name = c.field.mid(1, c.field.indexOf(QLatin1Char('=')) - 1).toUpper();
        for (const auto& item : list.items) {
            if (item->text1 == name)
                code = item->real2;
        }
        EXPECT_EQ(code, c.code) << c.field.toStdString();
    }
}

TEST_F(CalculationTest, DatesTakePartAsDayNumbers)
{
    Check({
        {"{Окончание-Начало}", "10"},
        {"{Окончание - Начало + 1}", "11"},
        {"{Начало-Окончание}", "-10"},
    });

    struct DayCase {
        QString date;
        QString day;
    };
    const std::vector<DayCase> days = {
        {"05.01.2024", "45296"},
        {"5 января 2024 г.", "45296"},
        {"5 февраля 2024 года", "45327"},
        {"5 авг. 2024 г.", "45509"},
        {"Friday, 5 January 2024", "45296"},
        {"01.01.1900", "2"},
        {"не дата", "0"},
        {"", "0"},
    };
    for (const DayCase& c : days)
        EXPECT_EQ(CParser::DateToDayNumber(c.date), c.day) << c.date.toStdString();

    EXPECT_EQ(CParser::ReplaceDatesWithDayNumbers(QStringLiteral("¶15.01.2024¶-¶05.01.2024¶")),
              QStringLiteral("45306-45296"));
    EXPECT_EQ(CParser::ReplaceDatesWithDayNumbers(QStringLiteral("«¶05.01.2024¶»&nbsp;+1")), QStringLiteral("45296+1"));
    EXPECT_EQ(CParser::ReplaceDatesWithDayNumbers(QStringLiteral("1+¶05.01.2024")), QStringLiteral("1+45296"));
    EXPECT_EQ(CParser::ReplaceDatesWithDayNumbers(QStringLiteral("¶нет¶*2")), QStringLiteral("0*2"));
}

TEST_F(CalculationTest, DateArithmeticMovesAMarkedDate)
{
    // "*" adds and "/" subtracts days, exactly like "+" and "-"; a date written
    // with words comes back in the long form.
    Check({
        {"{Начало+10}", "15.01.2024"},
        {"{Начало*10}", "15.01.2024"},
        {"{Начало - 4}", "01.01.2024"},
        {"{Начало/4}", "01.01.2024"},
        {"{Окончание+17}", "1 февраля 2024&nbsp;г."},
        {"{Начало+Количество}", "17.01.2024"},
        {"{10+Начало}", "45306"},           // a day count first: the date is a day number
    });
}

TEST_F(CalculationTest, IndexSuffixesAreNoArithmetic)
{
    AddVariable(QStringLiteral("Код"), QStringLiteral("7712"));
    Check({
        {"{Код[-1]}", "7712"},
        {"{Код[2]}", "7"},
        {"{Код[2]*3}", "21"},
        {"{[Код]+1}", "1"},          // a bracketed name that names nothing, then +1
    });
}

TEST_F(CalculationTest, AFailingLookupMarksItsPartInRed)
{
    {
        fieldtest::ScriptedRegister services;
        services.registerTable = [](const CTervikDoc&) -> QString { throw std::runtime_error("no register"); };
        EXPECT_EQ(Expand(QStringLiteral("[{ТАБЛИЦАЖУРНАЛА, Фамилия}]")),
                  QStringLiteral("[<FONT COLOR=RED>ТАБЛИЦАЖУРНАЛА</FONT> Иванов]"));
        // An arithmetic part computes the marked text like any other.
        EXPECT_EQ(Expand(QStringLiteral("[{ТАБЛИЦАЖУРНАЛА+1}]")), QStringLiteral("[0]"));
        // An assignment stores the marked text.
        Expand(QStringLiteral("{Журнал=ТАБЛИЦАЖУРНАЛА}"));
        ASSERT_EQ(doc.body.calcVariables.GetCount(), 1);
        EXPECT_EQ(doc.body.GetCalcVariable(0).text2, QStringLiteral("<FONT COLOR=RED>ТАБЛИЦАЖУРНАЛА</FONT>"));
    }

    // A value that refers to itself still fails the whole text.
    AddVariable(QStringLiteral("Петля"), QStringLiteral("{Петля*2}"));
    const QString text = QStringLiteral("Цена {Цена}, {Петля+1}.");
    EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"));
}

TEST_F(CalculationTest, EvaluatorVariablesBelongToOneParser)
{
    // Evaluator variables are reached through quoted expressions; the
    // assignment prints its value.
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.Parse(QStringLiteral("{\"x=5\"+0}|{\"x\"*2}")), QStringLiteral("5|10"));
    EXPECT_EQ(parser.Parse(QStringLiteral("{\"x\"*3}")), QStringLiteral("15"));

    // Another composition (another parser), or another document, starts empty.
    CParser next(&doc);
    EXPECT_EQ(next.Parse(QStringLiteral("{\"x\"*3}")), QStringLiteral("0"));
    CTervikDoc otherDocument;
    CParser other(&otherDocument);
    EXPECT_EQ(other.Parse(QStringLiteral("{\"x\"+1}")), QStringLiteral("1"));
}

} // namespace

namespace {

using fieldtest::FieldsTest;

// A sum is one value from where it is typed or computed: a number answer that
// the document states as money is read as its kopecks, so that the sum, the
// parts computed from it and their remainder agree; computed values round
// half away from zero as typed ones do. A number that is no money keeps its
// fraction.
class MoneyTest : public FieldsTest {
protected:
    void SetUp() override
    {
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
    }
    void TearDown() override { g_userSettings = saved_; }

    // A number question.
    CPar& AddNumber(const QString& name, const QString& value)
    {
        CPar& variable = AddVariable(name, value);
        variable.header.kind = 3;
        return variable;
    }
    // A clause of the document holding the text, and the text expanded.
    QString Compose(const QString& text)
    {
        CRaz* section = doc.body.bodyTree.sections.Add();
        section->paragraphs.Add()->header.text2 = text;
        return Expand(text);
    }

    CUserSettings saved_;
};

TEST_F(MoneyTest, TheSumAndItsPartsStateOneValue)
{
    const QString contract = QStringLiteral("{авансом=стоимость*аванс/100}{остаток=стоимость-авансом}"
                                            "{ВАЛЮТА:стоимость}|{ВАЛЮТА:авансом}|{ВАЛЮТА:остаток}|"
                                            "{ВАЛЮТАПРОПИСЬЮ:остаток}");
    const struct {
        const char* typed;
        const char* composed;
    } cases[] = {
        {"100,005", "100,01&nbsp;руб.|50,01&nbsp;руб.|50,00&nbsp;руб.|пятьдесят рублей"},
        {"333,335", "333,34&nbsp;руб.|166,67&nbsp;руб.|166,67&nbsp;руб.|сто шестьдесят шесть рублей шестьдесят семь "
                    "копеек"},
        {"64999,99", "64&nbsp;999,99&nbsp;руб.|32&nbsp;500,00&nbsp;руб.|32&nbsp;499,99&nbsp;руб.|тридцать две тысячи "
                     "четыреста девяносто девять рублей девяносто девять копеек"},
        {"0,999", "1,00&nbsp;руб.|0,50&nbsp;руб.|0,50&nbsp;руб.|пятьдесят копеек"},
        {"120 000", "120&nbsp;000,00&nbsp;руб.|60&nbsp;000,00&nbsp;руб.|60&nbsp;000,00&nbsp;руб.|шестьдесят тысяч рублей"},
    };
    for (const auto& c : cases) {
        doc.body.dialogTree.sections.RemoveAll();
        doc.body.bodyTree.sections.RemoveAll();
        doc.body.calcVariables.items.RemoveAll();
        AddNumber(QStringLiteral("стоимость"), QString::fromUtf8(c.typed));
        AddNumber(QStringLiteral("аванс"), QStringLiteral("50"));
        EXPECT_EQ(Compose(contract), QString::fromUtf8(c.composed)) << c.typed;
    }
}

TEST_F(MoneyTest, ComputedValuesRoundAsTypedOnes)
{
    const struct {
        const char* text;
        const char* composed;
    } cases[] = {
        {"{а=1000,01}{б=а/2}{ВАЛЮТА:б}", "500,01&nbsp;руб."},
        {"{б=-1000,01/2}{ВАЛЮТА:б}", "-500,01&nbsp;руб."},
        {"{б=64999,99*50/100}{ВАЛЮТА:б}", "32&nbsp;500,00&nbsp;руб."},
        {"{итог=0,1+0,2}{итог}", "0,30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.composed)) << c.text;
}

// The register's price ({цена = …}) and a variable assigned by name from a
// money variable are money too; a rate is not, nor a number the document
// never states as money, nor a text answer.
TEST_F(MoneyTest, OnlyWhatTheDocumentStatesAsMoneyIsRounded)
{
    AddNumber(QStringLiteral("сумма займа"), QStringLiteral("0,999"));
    AddNumber(QStringLiteral("ставка"), QStringLiteral("7,125"));
    AddNumber(QStringLiteral("залог"), QStringLiteral("2,345"));
    AddNumber(QStringLiteral("штраф"), QStringLiteral("3,335"));
    AddVariable(QStringLiteral("примечание"), QStringLiteral("5,555"));
    const QString text = QStringLiteral("{цена = сумма займа}{з = залог}{ВАЛЮТА:з}|{цена}|{сумма займа}|{ставка}|"
                                        "{ПРОПИСЬЮ:ставка}|{залог}|{штраф}|{примечание}|{ВАЛЮТА:примечание}");
    EXPECT_EQ(Compose(text), QStringLiteral("2,35&nbsp;руб.|1,00|1,00|7,125|семь целых сто двадцать пять тысячных|"
                                            "2,35|3,335|5,555|5,56&nbsp;руб."));
}

// The register's price and the variables stated as money are found wherever
// the document assigns them: in the texts a condition chooses (ТО, ИНАЧЕ,
// THEN, ELSE), among several assignments of one field; a condition compares a
// sum in kopecks, as the document states it. A comparison in a condition
// assigns nothing, and a number only compared or written in words keeps its
// fraction.
TEST_F(MoneyTest, MoneyIsFoundInEveryAssignment)
{
    const struct {
        const char* typed;
        const char* text;
        const char* composed;
    } cases[] = {
        {"100,005", "{ЕСЛИ: вид ТО цена=сумма}{цена}|{сумма}", "100,01|100,01"},
        {"100,005", "{ЕСЛИ: вид = \"кредит\" ТО \"x\" ИНАЧЕ цена=сумма}{цена}|{сумма}", "100,01|100,01"},
        {"100,005", "{IF: вид THEN цена=сумма}{цена}|{сумма}", "100,01|100,01"},
        {"100,005", "{ЕСЛИ: вид ТО итог=сумма ИНАЧЕ итог=0}{ВАЛЮТА:итог}|{сумма}", "100,01&nbsp;руб.|100,01"},
        {"100,005", "{срок=12, цена=сумма}{цена}|{сумма}", "100,01|100,01"},
        {"-0,005", "{ВАЛЮТА:сумма}|{сумма}", "-0,01&nbsp;руб.|-0,01"},
        {"-0,004", "{ВАЛЮТА:сумма}|{сумма}", "0,00&nbsp;руб.|0,00"},
        {"1000,004", "{ЕСЛИ: сумма > 1000 ТО \"больше\" ИНАЧЕ \"не больше\"}|{ВАЛЮТА:сумма}",
         "не больше|1&nbsp;000,00&nbsp;руб."},
        // The other side: no money.
        {"1000,004", "{ЕСЛИ: сумма > 1000 ТО \"больше\" ИНАЧЕ \"не больше\"}|{сумма}", "больше|1000,004"},
        {"100,005", "{ЕСЛИ: цена = сумма ТО \"да\" ИНАЧЕ \"нет\"}|{сумма}", "нет|100,005"},
        {"100,005", "{ПРОПИСЬЮ:сумма}|{сумма}", "сто целых пять тысячных|100,005"},
        {"100,005", "{ЕСЛИ: вид ТО итог=сумма*2}{ВАЛЮТА:итог}|{сумма}", "200,01&nbsp;руб.|100,005"},
    };
    for (const auto& c : cases) {
        doc.body.dialogTree.sections.RemoveAll();
        doc.body.bodyTree.sections.RemoveAll();
        doc.body.calcVariables.items.RemoveAll();
        AddNumber(QStringLiteral("сумма"), QString::fromUtf8(c.typed));
        AddVariable(QStringLiteral("вид"), QStringLiteral("заем"));
        EXPECT_EQ(Compose(QString::fromUtf8(c.text)), QString::fromUtf8(c.composed)) << c.text;
    }
}

// Sums of money are computed on their decimal value: a table of ordinary
// prices times percentages, rates and shares, composed end to end (the
// assignment, the figures of ВАЛЮТА:, the words of ВАЛЮТАПРОПИСЬЮ: and the
// figures of a computed field), against exact arithmetic done here on whole
// kopecks: the price in kopecks times the numerator over the denominator,
// rounded half away from zero on integers.
namespace decimal {

// Kopecks as a plain sum: «130,70», «-19,61».
QString PlainSum(qint64 kopecks)
{
    const qint64 magnitude = kopecks < 0 ? -kopecks : kopecks;
    return (kopecks < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char(',')
           + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
}

// Kopecks as ВАЛЮТА: writes them: «1&nbsp;500,23&nbsp;руб.».
QString CurrencyFigures(qint64 kopecks)
{
    const qint64 magnitude = kopecks < 0 ? -kopecks : kopecks;
    const QString digits = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += QStringLiteral("&nbsp;");
        grouped += digits.at(k);
    }
    return (kopecks < 0 ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',')
           + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0')) + QStringLiteral("&nbsp;руб.");
}

// A computed field's figures: the decimal comma, no ",00".
QString ComputedFigures(qint64 kopecks)
{
    const QString plain = PlainSum(kopecks);
    return plain.endsWith(QStringLiteral(",00")) ? plain.chopped(3) : plain;
}

// kopecks * numerator / denominator rounded half away from zero.
qint64 Share(qint64 kopecks, qint64 numerator, qint64 denominator)
{
    const qint64 product = (kopecks < 0 ? -kopecks : kopecks) * numerator;
    const qint64 rounded = (2 * product + denominator) / (2 * denominator);
    return kopecks < 0 ? -rounded : rounded;
}

} // namespace decimal

TEST_F(MoneyTest, PricesTimesPercentagesAreComputedOnTheirDecimalValue)
{
    const qint64 prices[] = {1,       5,        35,        50,        105,        1999,        10035,
                             13070,   33333,    99999,     100015,    123455,     499990,      1500000,
                             6499999, 10000005, 123456789, 987654321, 9999999999, 11111111111};
    const struct {
        const char* operation;
        qint64 numerator;
        qint64 denominator;
    } operations[] = {
        {"*1/100", 1, 100},         {"*3/100", 3, 100},       {"*5/100", 5, 100},     {"*7,5/100", 75, 1000},
        {"*10/100", 10, 100},       {"*12/100", 12, 100},     {"*13/100", 13, 100},   {"*15/100", 15, 100},
        {"*18/100", 18, 100},       {"*20/100", 20, 100},     {"*22/100", 22, 100},   {"*30/100", 30, 100},
        {"*33,33/100", 3333, 10000}, {"*0,5/100", 5, 1000},   {"*2,5/100", 25, 1000}, {"*1,5", 3, 2},
        {"/3", 1, 3},               {"*2/3", 2, 3},           {"/7", 1, 7},           {"/1,2*0,2", 1, 6},
        {"*18/118", 18, 118},       {"*20/120", 20, 120},     {"*0,87", 87, 100},     {"*1,2", 6, 5},
        {"*(1+12,5/100)", 1125, 1000}, {"*(100-13)/100", 87, 100},
    };
    int checked = 0;
    for (const bool negative : {false, true}) {
        for (const qint64 price : prices) {
            for (const auto& op : operations) {
                const QString typed = decimal::PlainSum(price);
                const qint64 expected = decimal::Share(negative ? -price : price, op.numerator, op.denominator);
                const QString operation = QString::fromUtf8(op.operation);
                const QString sign = negative ? QStringLiteral("-") : QString();
                doc.body.dialogTree.sections.RemoveAll();
                doc.body.bodyTree.sections.RemoveAll();
                doc.body.calcVariables.items.RemoveAll();
                AddNumber(QStringLiteral("стоимость"), typed);
                const QString text = QStringLiteral("{итог=%1стоимость%2}{ВАЛЮТА:итог}|{ВАЛЮТАПРОПИСЬЮ:итог}|"
                                                    "{%1стоимость%2}|{ВАЛЮТА:стоимость}")
                                         .arg(sign, operation);
                const QString composed = Compose(text);
                const QString wanted = decimal::CurrencyFigures(expected) + QLatin1Char('|')
                                       + CParserNumbers::NumberToRussianWords(decimal::PlainSum(expected), 1)
                                       + QLatin1Char('|') + decimal::ComputedFigures(expected) + QLatin1Char('|')
                                       + decimal::CurrencyFigures(price);
                EXPECT_EQ(composed, wanted) << typed.toStdString() << " " << sign.toStdString() << op.operation;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 2 * 20 * 26);
}

// The sums the issue was seen with, and the half kopeck of each kind of
// operation, in the figures and the words.
TEST_F(MoneyTest, AHalfKopeckRoundsAwayFromZeroWhereverItComesFrom)
{
    const struct {
        const char* text;
        const char* composed;
    } cases[] = {
        {"{а=130,70}{б=а*15/100}{ВАЛЮТА:б}", "19,61&nbsp;руб."},
        {"{с=0,35}{н=с*1,5}{ВАЛЮТА:н} ({ВАЛЮТАПРОПИСЬЮ:н})", "0,53&nbsp;руб. (пятьдесят три копейки)"},
        {"{с=100,35}{н=с*1,5}{ВАЛЮТА:н}", "150,53&nbsp;руб."},
        {"{с=1000,15}{н=с*1,5}{ВАЛЮТА:н}", "1&nbsp;500,23&nbsp;руб."},
        {"{с=0,01}{н=с/2}{ВАЛЮТА:н}", "0,01&nbsp;руб."},          // a quotient
        {"{с=0,01}{н=0-с/2}{ВАЛЮТА:н}", "-0,01&nbsp;руб."},       // below zero, away from zero
        {"{с=0,05}{н=с*0,1}{ВАЛЮТА:н}", "0,01&nbsp;руб."},        // a product of two fractions
        {"{с=0,1}{н=с+0,005}{ВАЛЮТА:н}", "0,11&nbsp;руб."},       // a sum
        {"{с=0,015}{н=с*1}{ВАЛЮТА:н}", "0,02&nbsp;руб."},
        {"{н=1,125*10%7}{ВАЛЮТА:н}", "4,25&nbsp;руб."},           // a remainder: 11,25 % 7
        {"{н=1,05^2}{ВАЛЮТА:н}", "1,10&nbsp;руб."},               // a whole power: 1,1025
        {"{н=100/3*3}{ВАЛЮТА:н}", "100,00&nbsp;руб."},            // a third of a sum, three times
        {"{н=2/3}{ВАЛЮТА:н}", "0,67&nbsp;руб."},
        // Division by zero stays an empty field.
        {"{н=5/0}[{ВАЛЮТА:н}]", "[]"},
        {"{н=5%0}[{ВАЛЮТА:н}]", "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compose(QString::fromUtf8(c.text)), QString::fromUtf8(c.composed)) << c.text;
}

// A money value is the kopecks it shows, also when the template assigns it:
// the sum ВАЛЮТА: shows is the sum every computation takes. A variable the
// template never writes as money keeps its fraction, computed exactly.
TEST_F(MoneyTest, AnAssignedSumIsTheKopecksItShows)
{
    const struct {
        const char* text;
        const char* composed;
    } cases[] = {
        {"{с=1,005}{ВАЛЮТА:с}; {с*3}", "1,01&nbsp;руб.; 3,03"},
        {"{взнос=\"1,005\"}{ВАЛЮТА:взнос}; {взнос*3}; {взнос}", "1,01&nbsp;руб.; 3,03; 1,01"},
        {"{взнос=0,999}{взнос*2}|{ВАЛЮТАПРОПИСЬЮ:взнос}", "2|один рубль"},
        {"{взнос=-1,005}{взнос*3}|{ВАЛЮТА:взнос}", "-3,03|-1,01&nbsp;руб."},
        {"{взнос=1,005}{долг=взнос}{долг*3}|{ВАЛЮТА:долг}", "3,03|1,01&nbsp;руб."},
        // The other side: no money, the fraction stays.
        {"{коэф=1,005}{коэф*3}|{коэф}", "3,02|1,005"},
        {"{коэф=1,005}{ПРОПИСЬЮ:коэф}", "одна целая пять тысячных"},
        // A text stays a text.
        {"{взнос=\"около 5,555\"}{ВАЛЮТА:взнос}|{взнос}", "около 5,555|около 5,555"},
    };
    for (const auto& c : cases) {
        doc.body.bodyTree.sections.RemoveAll();
        doc.body.calcVariables.items.RemoveAll();
        EXPECT_EQ(Compose(QString::fromUtf8(c.text)), QString::fromUtf8(c.composed)) << c.text;
    }
}

} // namespace

// An answer grouped in thousands is computed whole whatever blank groups it:
// a blank, a no-break space, a narrow no-break space (as a number pasted from
// a bank's statement or typed with a keyboard layout that groups by it), and
// the markup's no-break space; a sum of money and a plain number alike.
TEST_F(MoneyTest, AGroupedAnswerIsComputedWholeWhateverBlankGroupsIt)
{
    const char16_t* blanks[] = {u" ", u"\u00A0", u"\u202F", u"&nbsp;"};
    for (const char16_t* blank : blanks) {
        const QString group = QString::fromUtf16(blank);
        doc.body.dialogTree.sections.RemoveAll();
        doc.body.bodyTree.sections.RemoveAll();
        doc.body.calcVariables.items.RemoveAll();
        AddNumber(QStringLiteral("стоимость"), QStringLiteral("1") + group + QStringLiteral("234,56"));
        AddNumber(QStringLiteral("количество"), QStringLiteral("2") + group + QStringLiteral("500"));
        EXPECT_EQ(Compose(QStringLiteral("{ВАЛЮТА:стоимость}|{н=стоимость*15/100}{ВАЛЮТА:н}|{стоимость*2}|"
                                         "{количество*2}|{количество-стоимость}")),
                  QStringLiteral("1&nbsp;234,56&nbsp;руб.|185,18&nbsp;руб.|2469,12|5000|1265,44"))
            << QString(group).toStdString();
    }
}
