// Command evaluation: markup kinds, type detection, the case override, format
// codes, the selections, option lists and date marks.
#include "declension/declension.h"
#include "fieldtest.h"
#include "fields/valueformats.h"
#include "model/usersettings.h"
#include "platform/program.h"

namespace {

using fieldtest::FieldsTest;
using fieldtest::Option;

// The mark that evaluation puts on both sides of a value recognised as a date. Callers of Evaluate
// see it, while the expander takes it out of the finished text.
const QString kEvaluatePilcrow = QStringLiteral("¶");

// The tests run on default user settings, whose currency is the rouble with its Russian forms; the
// expected sums depend on that. Tests may change g_userSettings and the current program freely,
// because TearDown puts both back.
class EvaluateTest : public FieldsTest {
protected:
    void SetUp() override
    {
        // Saved before the defaults overwrite it, since the settings are one global shared by the
        // whole test program.
        savedSettings_ = g_userSettings;
        g_userSettings = CUserSettings();
        answer_ = &AddVariable(QStringLiteral("значение"), QString());
    }
    void TearDown() override
    {
        g_userSettings = savedSettings_;
        SetCurrentProgram(ProgramId::A);
    }

    // The field text evaluated with the variable значение holding the value.
    QString With(const QString& value, const QString& field)
    {
        answer_->header.text2 = value;
        return Expand(QStringLiteral("{") + field + QStringLiteral("}"));
    }

    struct Case {
        QString value;
        QString field;
        QString html;
    };
    // Runs a table of rows through With. EXPECT_EQ lets the remaining rows run after a failure,
    // and the message names the field and the value, as all rows report from the same place.
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(With(c.value, c.field), c.html) << "{" << c.field.toStdString() << "} of \""
                                                      << c.value.toStdString() << "\"";
    }

    CPar* answer_ = nullptr;
    CUserSettings savedSettings_;
};

// ---- markup kinds ---------------------------------------------------------------

TEST_F(EvaluateTest, TableEndClosesWhatTheTableOpened)
{
    // The table end is the table builder's: it closes the open cell, row and
    // table and nothing else (a table end without a table writes nothing).
    composition.openTables.assign(1, CFieldTableState());
    composition.currentFontSize = QStringLiteral("12.0");
    EXPECT_EQ(Evaluate(QStringLiteral(":ТАБЛИЦА")), QString());
    // The last eight characters are exactly the length of "</TABLE>", so the check fixes how the
    // output ends and leaves open what the table start wrote before it. The named command and the
    // colon form have to close the table alike.
    EXPECT_EQ(Expand(QStringLiteral("{ТАБЛИЦА:}{КонецТаблицы}")).right(8), QStringLiteral("</TABLE>"));
    EXPECT_EQ(Expand(QStringLiteral("{ТАБЛИЦА:}{:TABLE}")).right(8), QStringLiteral("</TABLE>"));
    EXPECT_EQ(Expand(QStringLiteral("{КонецТаблицы}")), QString());
}

TEST_F(EvaluateTest, FixedMarkupAndLiterals)
{
    // A colon before the name asks for the closing tag. The Russian and the English name of the
    // font command both give "</font>", and the background is closed as a span.
    EXPECT_EQ(Expand(QStringLiteral("{:FONT}{:шрифт}{:BACKGROUND}")), QStringLiteral("</font></font></span>"));
    // A literal is returned as it is, without date marks even when it reads as a date.
    CMyCommand literal(&doc);
    // The command is filled in by hand, so the test reaches the literal branch without parsing.
    // The same text held by a variable would come back between pilcrows.
    literal.kind = kCmdLiteralMarkup;
    literal.literal = QStringLiteral("12.03.2024");
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.EvaluateCommand(literal), QStringLiteral("12.03.2024"));
}

TEST_F(EvaluateTest, PageNumbersOfTheParser)
{
    // One parser is used throughout, because the page numbers are its own state: empty until
    // ParseForPage has been called, and kept for later commands. The text passed there is empty,
    // as only the numbers 3 and 7 matter.
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGENUMBER"))), QString());
    parser.ParseForPage(QString(), 3, 7);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGENUMBER"))), QStringLiteral("3"));
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGETOTAL"))), QStringLiteral("7"));
}

TEST_F(EvaluateTest, RegisterFieldsAskTheDocument)
{
    // Nothing is installed: the fields give nothing.
    EXPECT_EQ(Expand(QStringLiteral("[{ТаблицаЖурнала}{КоличествоЗаписей}{ПериодЖурнала}]")), QStringLiteral("[]"));

    // Each service returns a different text, so that a field connected to the wrong one is
    // noticed.
    fieldtest::ScriptedRegister services;
    services.registerTable = [](const CTervikDoc&) { return QStringLiteral("<table>реестр</table>"); };
    services.controlList = [](const CTervikDoc&) { return QStringLiteral("<table>контроль</table>"); };
    services.recordCount = [](const CTervikDoc&) { return QStringLiteral("12"); };
    services.periodRussian = [](const CTervikDoc&) { return QStringLiteral("2024 год"); };
    services.periodEnglish = [](const CTervikDoc&) { return QStringLiteral("year 2024"); };
    services.binderTable = [](const CTervikDoc&) { return QStringLiteral("<table>опись</table>"); };

    struct Case {
        QString text;
        QString programA;
        QString programB;
    };
    // The program changes the tables only: in program B the register and the control field both
    // give the binder table, while the count and the period stay the same. The language of the
    // period follows the name of the field, not the program.
    const std::vector<Case> cases = {
        {"{ТаблицаЖурнала}", "<table>реестр</table>", "<table>опись</table>"},
        {"{TABLEOFREGISTER}", "<table>реестр</table>", "<table>опись</table>"},
        {"{ТаблицаКонтроля}", "<table>контроль</table>", "<table>опись</table>"},
        {"{КоличествоЗаписей}", "12", "12"},
        {"{ПериодЖурнала}", "2024 год", "2024 год"},
        {"{PeriodOfRegister}", "year 2024", "year 2024"},
    };
    for (const Case& c : cases) {
        SetCurrentProgram(ProgramId::A);
        EXPECT_EQ(Expand(c.text), c.programA) << c.text.toStdString();
        SetCurrentProgram(ProgramId::B);
        EXPECT_EQ(Expand(c.text), c.programB) << c.text.toStdString();
    }
}

// ---- type detection and date marks -----------------------------------------------

TEST_F(EvaluateTest, DatesLeaveEvaluationBetweenPilcrows)
{
    // The marks go around the value as it was typed, so «5» марта 2024 г. keeps its quotes and
    // wording. "12.03" has no year, does not count as a full date and gets no marks.
    answer_->header.text2 = QStringLiteral("12.03.2024");
    EXPECT_EQ(Evaluate(QStringLiteral("значение")), kEvaluatePilcrow + QStringLiteral("12.03.2024") + kEvaluatePilcrow);
    answer_->header.text2 = QStringLiteral("«5» марта 2024 г.");
    EXPECT_EQ(Evaluate(QStringLiteral("значение")), kEvaluatePilcrow + QStringLiteral("«5» марта 2024 г.") + kEvaluatePilcrow);
    answer_->header.text2 = QStringLiteral("12.03");
    EXPECT_EQ(Evaluate(QStringLiteral("значение")), QStringLiteral("12.03"));
    // The expander removes the marks.
    EXPECT_EQ(With(QStringLiteral("12.03.2024"), QStringLiteral("значение")), QStringLiteral("12.03.2024"));
}

// ---- the case override and the format codes ----------------------------------------

TEST_F(EvaluateTest, ACaseOnANumberAsksForWordsInThatCase)
{
    // The case turns figures into words, and the code beside it decides what is read. With ДРОБЬ,
    // 3,25 gives only its 25, "двадцати пяти"; with ВАЛЮТАПРОПИСЬЮ the currency names decline too,
    // and a whole 5 gives "пяти рублей" without kopecks. The accusative keeps "двадцать один
    // рубль", as the rouble is inanimate.
    Check({
        {"5", "Р:значение", "пяти"},
        {"-5", "Р:значение", "минус пяти"},
        {"3,25", "Р:ДРОБЬ:значение", "двадцати пяти"},
        {"5", "Р:ВАЛЮТАПРОПИСЬЮ:значение", "пяти рублей"},
        {"21,22", "Р:ВАЛЮТАПРОПИСЬЮ:значение", "двадцати одного рубля двадцати двух копеек"},
        {"21,22", "Д:ВАЛЮТАПРОПИСЬЮ:значение", "двадцати одному рублю двадцати двум копейкам"},
        {"21,22", "В:ВАЛЮТАПРОПИСЬЮ:значение", "двадцать один рубль двадцать две копейки"},
        {"21,22", "Т:ВАЛЮТАПРОПИСЬЮ:значение", "двадцатью одним рублем двадцатью двумя копейками"},
        {"21,22", "П:ВАЛЮТАПРОПИСЬЮ:значение", "двадцати одном рубле двадцати двух копейках"},
        {"1234", "Р:ЦЕЛОЕ:ПРОПИСЬЮ:значение", "одной тысячи двухсот тридцати четырех"},
    });
    // Every code other than the fraction part becomes plain words.
    EXPECT_EQ(With(QStringLiteral("3,25"), QStringLiteral("Р:ЦЕЛОЕ:значение")),
              With(QStringLiteral("3,25"), QStringLiteral("Р:ПРОПИСЬЮ:значение")));
}

// A decimal fraction in words takes the case in its nouns too: "целая" and the name
// of its digits agree with the numerals before them.
TEST_F(EvaluateTest, ADecimalFractionInACaseDeclinesItsNouns)
{
    // The count of digits after the comma chooses the noun: two give hundredths, three
    // thousandths, four ten-thousandths, six millionths. Its number follows the numeral, so 1,01
    // has the singular "сотой" and 1,25 the plural "сотыми". Leading zeros count as digits but are
    // not spoken: 1,000002 reads as two millionths.
    Check({
        {"1,01", "Р:значение", "одной целой одной сотой"},
        {"1,25", "Т:значение", "одной целой двадцатью пятью сотыми"},
        {"21,22", "Р:ПРОПИСЬЮ:значение", "двадцати одной целой двадцати двух сотых"},
        {"2,5", "Д:значение", "двум целым пяти десятым"},
        {"1,5", "В:значение", "одну целую пять десятых"},
        {"3,001", "П:значение", "трех целых одной тысячной"},
        {"2,0001", "Т:значение", "двумя целыми одной десятитысячной"},
        {"1,000002", "Д:значение", "одной целой двум миллионным"},
        {"1,5", "И:значение", "одна целая пять десятых"},
    });
}

// A phrase in a field with a case: its head declines, its complement keeps its form.
TEST_F(EvaluateTest, ACaseOnAPhraseDeclinesItsHead)
{
    // Adjectives that agree with the head change with it, and a genitive or prepositional
    // complement such as "отдела кадров" or "по охране труда" does not. Both halves of
    // "пристав-исполнитель" decline. A person takes the genitive form in the accusative:
    // "конкурсного управляющего". After a comma the passport details stay, but a participle that
    // refers to the name agrees with it.
    Check({
        {"заместитель генерального директора", "Р:значение", "заместителя генерального директора"},
        {"начальник отдела кадров", "Д:значение", "начальнику отдела кадров"},
        {"специалист по охране труда", "Т:значение", "специалистом по охране труда"},
        {"Министерство финансов Российской Федерации", "П:значение", "Министерстве финансов Российской Федерации"},
        {"судебный пристав-исполнитель", "Т:значение", "судебным приставом-исполнителем"},
        {"город Санкт-Петербург", "П:значение", "городе Санкт-Петербурге"},
        {"конкурсный управляющий", "В:значение", "конкурсного управляющего"},
        {"Носов Савва Кузьмич", "Т:значение", "Носовым Саввой Кузьмичом"},
        // A surname after a position, and a name before a comma, decline with it.
        {"генеральный директор Иванов", "Р:значение", "генерального директора Иванова"},
        {"Иванова Анна Сергеевна, паспорт 45 10 123456", "Т:значение",
         "Ивановой Анной Сергеевной, паспорт 45 10 123456"},
        {"Петров Петр Петрович, действующий на основании доверенности", "В:значение",
         "Петрова Петра Петровича, действующего на основании доверенности"},
    });
}

TEST_F(EvaluateTest, ACaseOnADateAsksForTheDateInWords)
{
    CParser parser(&doc, &composition);
    const QString date = QStringLiteral("12.03.2024");
    // The expected words are taken from the parser itself, because the wording of dates is checked
    // elsewhere; here it matters that the field gets there. The ДЕНЬ code gives way to the case:
    // the whole date is written, not the day alone.
    const QString words = parser.DateToRussianWords(date, kCaseGenitive);
    EXPECT_EQ(With(date, QStringLiteral("Р:значение")), QString(words).remove(QChar(0x00B6)));
    EXPECT_EQ(With(date, QStringLiteral("Р:ДЕНЬ:значение")), QString(words).remove(QChar(0x00B6)));
}

TEST_F(EvaluateTest, NumberFormatCodes)
{
    // Comma and point both separate the fraction, and a grouping blank is dropped from the result.
    // The fraction is returned as digits, or "0" when there is none, and the whole part keeps its
    // minus. The language of the code picks the language of the words: ПРОПИСЬЮ Russian, INWORDS
    // English. ДРОБЬПРОПИСЬЮ in one word reads the entire number, while ДРОБЬ:ПРОПИСЬЮ reads only
    // the digits after the comma.
    Check({
        {"1234,56", "ЦЕЛОЕ:значение", "1234"},
        {"1 234,56", "ЦЕЛАЯЧАСТЬ:значение", "1234"},
        {"1234.56", "ALIQUOT:значение", "1234"},
        {"1234,56", "ДРОБЬ:значение", "56"},
        {"1234,56", "ДРОБНАЯЧАСТЬ:значение", "56"},
        {"1234", "FRACTION:значение", "0"},
        {"-1234,5", "ЦЕЛОЕ:значение", "-1234"},
        {"1234,56", "ЦЕЛОЕ:ПРОПИСЬЮ:значение", "одна тысяча двести тридцать четыре"},
        {"1234,56", "ДРОБЬ:ПРОПИСЬЮ:значение", "пятьдесят шесть"},
        {"1234,56", "ALIQUOT:INWORDS:значение", "one thousand, two hundred and thirty-four"},
        {"1105", "INWORDS:значение", "one thousand, one hundred and five"},
        {"5", "ПРОПИСЬЮ:значение", "пять"},
        {"0", "ПРОПИСЬЮ:значение", "ноль"},
        {"-5", "ПРОПИСЬЮ:значение", "минус пять"},
        {"-5", "INWORDS:значение", "minus five"},
        {"2,125", "ПРОПИСЬЮ:значение", "две целых сто двадцать пять тысячных"},
        {"3,5", "ДРОБЬПРОПИСЬЮ:значение", "три целых пять десятых"},
        {"21,25", "ВАЛЮТАПРОПИСЬЮ:значение", "двадцать один рубль двадцать пять копеек"},
        {"0,50", "ВАЛЮТАПРОПИСЬЮ:значение", "пятьдесят копеек"},
        {"21", "ORDINALINWORDS:значение", "twenty-first"},
        // More digits than the words reach: the figures stay.
        {"1234567890123456789012345", "ПРОПИСЬЮ:значение", "1234567890123456789012345"},
        // Number codes leave what is no number alone.
        {"абв", "ЦЕЛОЕ:значение", "абв"},
        {"абв", "ПРОПИСЬЮ:значение", "абв"},
        {"12.03.2024", "ЦЕЛОЕ:значение", "12.03.2024"},
    });
}

// An amount typed with grouped digits and a word after it: the value is a
// number (its first group is), and every number code reads it whole.
TEST_F(EvaluateTest, GroupedAmountsWithAWordAreReadWhole)
{
    // Codes for amounts write two decimals and group with non-breaking blanks, so 150 000 becomes
    // 150&nbsp;000,00, while ЦЕЛОЕ gives the bare 150000. ДРОБЬ tells a missing fraction from a
    // typed one: "0" for 150 000 and "00" for 1 500,00.
    Check({
        {"150 000 руб.", "ВАЛЮТАПРОПИСЬЮ:значение", "сто пятьдесят тысяч рублей"},
        {"150 000 руб.", "ФОРМАТ:значение", "150&nbsp;000,00"},
        {"150 000 руб.", "FORMAT:значение", "150&nbsp;000,00"},
        {"150 000 руб.", "ЦЕЛОЕ:значение", "150000"},
        {"150 000 руб.", "ДРОБЬ:значение", "0"},
        {"150 000 руб.", "ВАЛЮТА:значение", "150&nbsp;000,00&nbsp;руб."},
        {"150 000 руб.", "ПРОПИСЬЮ:значение", "сто пятьдесят тысяч"},
        {"1 500,50 руб.", "ВАЛЮТАПРОПИСЬЮ:значение", "одна тысяча пятьсот рублей пятьдесят копеек"},
        {"1 500,00 руб.", "ФОРМАТ:значение", "1&nbsp;500,00"},
        {"1 500,00 руб.", "ЦЕЛОЕ:значение", "1500"},
        {"1 500,00 руб.", "ДРОБЬ:значение", "00"},
        {"1 500,00 руб.", "ВАЛЮТА:значение", "1&nbsp;500,00&nbsp;руб."},
        // The same amount without grouping is no number (a word follows the
        // blank after it) and passes unchanged.
        {"150000 руб.", "ВАЛЮТАПРОПИСЬЮ:значение", "150000 руб."},
    });
}

// An answer may hold more fraction digits than kopecks (one answer feeds a
// rate of 7,125 % and an amount alike). Every amount format rounds it to
// kopecks half away from zero, the figures and the words from the same
// rounded value, and a rounded zero has no sign; the number formats keep the
// digits as typed.
TEST_F(EvaluateTest, AmountsAreRoundedToKopecksInFiguresAndWords)
{
    // One value with its expected figures and words. The genitive may be null, and the genitive
    // check is then left out for that row.
    struct Row {
        const char* value;
        const char* figures;
        const char* words;
        const char* genitive;
    };
    // Halves go away from zero: 1,235 becomes 1,24 and -1,235 becomes -1,24. Values like 1,235 or
    // 19,995 have no exact binary form, so they show whether the decimal digits are what gets
    // rounded. The carry can reach the whole part, as 0,999 gives 1,00 and 999999999999,995 a full
    // trillion. The sign is decided after rounding: -0,001 loses it, -0,005 keeps it.
    const Row rows[] = {
        {"0,001", "0,00", "ноль рублей", "ноля рублей"},
        {"0,004", "0,00", "ноль рублей", "ноля рублей"},
        {"0,005", "0,01", "одна копейка", "одной копейки"},
        {"1,234", "1,23", "один рубль двадцать три копейки", "одного рубля двадцати трех копеек"},
        {"1,235", "1,24", "один рубль двадцать четыре копейки", "одного рубля двадцати четырех копеек"},
        {"1.234", "1,23", "один рубль двадцать три копейки", "одного рубля двадцати трех копеек"},
        {"0,999", "1,00", "один рубль", "одного рубля"},
        {"19,995", "20,00", "двадцать рублей", "двадцати рублей"},
        {"999999999999,995", "1&nbsp;000&nbsp;000&nbsp;000&nbsp;000,00", "один триллион рублей",
         nullptr},
        {"-1,235", "-1,24", "минус один рубль двадцать четыре копейки",
         "минус одного рубля двадцати четырех копеек"},
        {"-0,001", "0,00", "ноль рублей", "ноля рублей"},
        {"-0,005", "-0,01", "минус одна копейка", "минус одной копейки"},
        {"1,2", "1,20", "один рубль двадцать копеек", "одного рубля двадцати копеек"},
    };
    for (const Row& r : rows) {
        // The same figures serve four codes: the two format codes give them bare, and the two
        // currency codes add the abbreviation behind a non-breaking blank. The words are compared
        // separately, so a row fails if figures and words were rounded differently.
        const QString figures = QString::fromUtf8(r.figures);
        Check({
            {r.value, "ФОРМАТ:значение", figures},
            {r.value, "FORMAT:значение", figures},
            {r.value, "ВАЛЮТА:значение", figures + QStringLiteral("&nbsp;руб.")},
            {r.value, "DOLLARS:значение", figures + QStringLiteral("&nbsp;руб.")},
            {r.value, "ВАЛЮТАПРОПИСЬЮ:значение", QString::fromUtf8(r.words)},
        });
        if (r.genitive)
            Check({{r.value, "Р:ВАЛЮТАПРОПИСЬЮ:значение", QString::fromUtf8(r.genitive)}});
    }
    // The currency placed before the figures, and the English sum in words.
    g_userSettings.currencyPlacement = 0;
    // English needs only two forms of each name, the one after one and the one used for other
    // numbers, so the forms for two to four are left alone.
    g_userSettings.currencyName = QStringLiteral("$");
    g_userSettings.unitForm1 = QStringLiteral("dollar");
    g_userSettings.unitForm5 = QStringLiteral("dollars");
    g_userSettings.subunitForm1 = QStringLiteral("cent");
    g_userSettings.subunitForm5 = QStringLiteral("cents");
    // Only the name and its place change, the decimal comma stays: "$1,00". In words a part that
    // is zero is left out, so 0,999 is "one dollar" and 0,005 "one cent"; if both are zero, as for
    // -0,001 after rounding, "zero dollars" remains.
    Check({
        {"0,999", "CURRENCY:значение", "$1,00"},
        {"1,235", "CURRENCY:значение", "$1,24"},
        {"0,999", "CURRENCYINWORDS:значение", "one dollar"},
        {"0,005", "CURRENCYINWORDS:значение", "one cent"},
        {"1,235", "CURRENCYINWORDS:значение", "one dollar and twenty-four cents"},
        {"-0,001", "CURRENCYINWORDS:значение", "zero dollars"},
    });
}

TEST_F(EvaluateTest, NumberFormatsKeepTheFractionAsTyped)
{
    // The counterpart of the amounts: 0,999 has the whole part 0 here, although the currency codes
    // would write it as 1,00. The value without a code also comes back with its three digits.
    Check({
        {"7,125", "ПРОПИСЬЮ:значение", "семь целых сто двадцать пять тысячных"},
        {"7,125", "ДРОБЬ:значение", "125"},
        {"7,125", "ЦЕЛОЕ:значение", "7"},
        {"0,999", "ЦЕЛОЕ:значение", "0"},
        {"0,999", "ДРОБЬ:значение", "999"},
        {"7,125", "значение", "7,125"},
    });
}

TEST_F(EvaluateTest, EnglishSumsInWordsUseTheCurrencyForms)
{
    // The forms have to be set before evaluation, because the words for the currency are read from
    // g_userSettings and not from the name of the code.
    g_userSettings.unitForm1 = QStringLiteral("dollar");
    g_userSettings.unitForm5 = QStringLiteral("dollars");
    g_userSettings.subunitForm1 = QStringLiteral("cent");
    g_userSettings.subunitForm5 = QStringLiteral("cents");
    // CURRENCYINWORDS has to give what a direct call of the number routine gives. DOLLARSINWORDS
    // is checked by its beginning only, which is enough to show that the same forms are used.
    EXPECT_EQ(With(QStringLiteral("21,50"), QStringLiteral("CURRENCYINWORDS:значение")),
              CParserNumbers::NumberToEnglishWords(QStringLiteral("21,50"), 1));
    EXPECT_TRUE(With(QStringLiteral("21,50"), QStringLiteral("DOLLARSINWORDS:значение")).startsWith(
        QStringLiteral("twenty-one dollars")));
}

TEST_F(EvaluateTest, DateFormatCodes)
{
    const QString date = QStringLiteral("05.01.2024");
    // Apart from DAYTH, the English codes give the same Russian words and figures as their Russian
    // counterparts: DAYINWORDS is "пятое" and DAYOFWEEK "пятница". The parts are always written in
    // their full width, so February is "02" even when the date was typed with the month's name.
    // "17" is a number and no date, so МЕСЯЦ returns it untouched.
    Check({
        {date, "ДЕНЬ:значение", "05"},
        {date, "DAY:значение", "05"},
        {date, "ДЕНЬПРОПИСЬЮ:значение", "пятое"},
        {date, "DAYINWORDS:значение", "пятое"},
        {date, "ДЕНЬНЕДЕЛИ:значение", "пятница"},
        {date, "DAYOFWEEK:значение", "пятница"},
        {date, "DAYTH:значение", "5th"},
        {date, "МЕСЯЦ:значение", "01"},
        {date, "MONTH:значение", "01"},
        {date, "МЕСЯЦПРОПИСЬЮ:значение", "января"},
        {date, "MONTHINWORDS:значение", "января"},
        {date, "ГОД:значение", "2024"},
        {date, "YEAR:значение", "2024"},
        {"«21» февраля 2024 г.", "ДЕНЬ:значение", "21"},
        {"«21» февраля 2024 г.", "DAYTH:значение", "21st"},
        {"«21» февраля 2024 г.", "МЕСЯЦ:значение", "02"},
        // Codes without a conversion of their own leave the date as it is.
        {date, "ГОДПРОПИСЬЮ:значение", date},
        {date, "CUSTOMDATE:значение", date},
        // Date codes leave what is no date alone.
        {"абв", "ДЕНЬ:значение", "абв"},
        {"17", "МЕСЯЦ:значение", "17"},
    });
    CParser parser(&doc, &composition);
    // Compared with the parser's modes 2 and 3 instead of a fixed text, as the picture in use
    // depends on settings that this fixture does not fix.
    EXPECT_EQ(With(date, QStringLiteral("КОРОТКАЯ:значение")), parser.FormatDateRegional(date, 2));
    EXPECT_EQ(With(date, QStringLiteral("LONG:значение")), parser.FormatDateRegional(date, 3));
}

TEST_F(EvaluateTest, CodesWithoutAConversionPassTheValue)
{
    // These codes are recognised, so they must not be taken for part of the variable's name, yet
    // they have no conversion for a text and let it through.
    Check({
        {"текст", "СПИСОК:значение", "текст"},
        {"текст", "ВНИМАНИЕ:значение", "текст"},
        {"текст", "NOTE:значение", "текст"},
        {"текст", "ГОДПРОПИСЬЮ:значение", "текст"},
    });
}

TEST_F(EvaluateTest, ACaseOnAPhraseGoesToThePhraseDeclension)
{
    const QString phrase = QStringLiteral("генеральный директор");
    // Case 5 is left out, as no field letter stands for it; the table of letters below has an
    // empty entry at that index to keep the others in place.
    for (int fieldCase : {1, 2, 3, 4, 6, 7}) {
        static const char* const kSuffix[] = {"", "И", "Р", "Д", "В", "", "Т", "П"};
        // The letter goes in front despite the array's name: case 2 gives the field "Р:значение".
        const QString field = QString::fromUtf8(kSuffix[fieldCase]) + QStringLiteral(":значение");
        EXPECT_EQ(With(phrase, field), DeclinePhrase(phrase, kPhraseGeneral, 0, fieldCase, 0)) << fieldCase;
    }
    // Without a case the value is not declined.
    EXPECT_EQ(With(phrase, QStringLiteral("значение")), phrase);
    // The Russian format declines first.
    CParser parser(&doc, &composition);
    // The order matters because formatting may add markup: the expected text is the declined
    // phrase passed to FormatRussian, with a command built from the same field.
    EXPECT_EQ(With(phrase, QStringLiteral("Р:ФОРМАТ:значение")),
              CValueFormats::FormatRussian(DeclinePhrase(phrase, kPhraseGeneral, 0, kCaseGenitive, 0),
                                   Command(QStringLiteral("Р:ФОРМАТ:значение"))));
}

// The styles of the variable's name that capitalise take a value whose quotes
// the lookup wrote as «&quot;» word by word: a quoted first word keeps its
// capital, the small words of a title stay small, the quotes stay.
TEST_F(EvaluateTest, CapitalisingStylesSeeThroughEscapedQuotes)
{
    // The spelling of the variable's name is the instruction: "ЗначениЕ", with capitals at both
    // ends, asks for a title, "Значение" for a capital on the first word only. In the title "of"
    // and "and" stay small, also in quotes, but "the" gets its capital as the first word. The
    // capital goes on the first letter after &quot;, not on the entity.
    Check({
        {QStringLiteral("\"quoted title\" of it"), QStringLiteral("ЗначениЕ"),
         QStringLiteral("&quot;Quoted Title&quot; of It")},
        {QStringLiteral("the \"old bank\" and \"of\" it"), QStringLiteral("ЗначениЕ"),
         QStringLiteral("The &quot;Old Bank&quot; and &quot;of&quot; It")},
        {QStringLiteral("the end of it"), QStringLiteral("ЗначениЕ"), QStringLiteral("The End of It")},
        {QStringLiteral("\"договор\" аренды"), QStringLiteral("Значение"), QStringLiteral("&quot;Договор&quot; аренды")},
        {QStringLiteral("договор аренды"), QStringLiteral("Значение"), QStringLiteral("Договор аренды")},
    });
}

TEST_F(EvaluateTest, NamesGoToTheirOwnRules)
{
    // The variable is stored as "ФИО" and asked for as "фио", so the name is found regardless of
    // letter case.
    AddVariable(QStringLiteral("ФИО"), QStringLiteral("Иванов Иван Иванович"));
    CParser parser(&doc, &composition);
    CMyCommand command = Command(QStringLiteral("Р:фио"));
    // Checked first, because the comparison below only means something if the command was
    // recognised as a full name and went to the rules for names.
    ASSERT_EQ(command.kind, kCmdFullName);
    EXPECT_EQ(Expand(QStringLiteral("{Р:фио}")),
              parser.FormatNameValue(QStringLiteral("Иванов Иван Иванович"), command));
}

// ---- selections --------------------------------------------------------------------

TEST_F(EvaluateTest, CharacterSelection)
{
    // Positions count from 1 and include blanks: the third of "77 12" is the blank, shown as a
    // non-breaking one so that a form cell is not empty. A position past the end gives the same.
    // Index 0 returns the whole value without its blanks, and a negative index returns it
    // unchanged.
    Check({
        {"7712345678", "значение[3]", "1"},
        {"77 12", "значение[3]", "&nbsp;"},
        {"77 12 345678", "значение[0]", "7712345678"},
        {"7712", "значение[20]", "&nbsp;"},
        {"7712", "значение[-1]", "7712"},
    });
}

TEST_F(EvaluateTest, LineSelection)
{
    // The first number is the line, the second the width. At width 10 the first line of "один два
    // три четыре" is "один два"; what remains, with its leading blank, is eleven characters long,
    // so the second line holds only "три". A word longer than the width is cut hard:
    // "длинноеслово" at 5 gives "длинн", then "оесло". A line past the end gives a non-breaking
    // blank.
    Check({
        {"один два три четыре", "значение[2ПО10]", "три"},
        {"один два", "значение[3ПО10]", "&nbsp;"},
        {"один два три четыре", "значение[1ПО10]", "один два"},
        {"длинноеслово без пробелов", "значение[1ПО5]", "длинн"},
        {"длинноеслово", "значение[2ПО5]", "оесло"},
        {"слово", "значение[2000000000ПО0]", ""}, // a width of 0 holds nothing, and ends at once
    });
}

TEST_F(EvaluateTest, WrappedLines)
{
    struct Case {
        QString text;
        int width;
        QString rest;
    };
    // Gives the text that remains after the first line. The blank at the break stays at the front
    // of the rest: " три". A word without a break is cut at the width, and a width of 0 takes
    // nothing away, so a loop that waits for the text to run out would not end with it.
    const std::vector<Case> cases = {
        {"", 10, ""},
        {"один два три", 10, " три"},
        {"один", 10, ""},
        {"одиндватри", 4, "дватри"},
        {"один", 0, "один"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CParser::RemoveWrappedLine(c.text, c.width), c.rest) << c.text.toStdString() << " / " << c.width;
    EXPECT_EQ(CParser::GetWrappedLine(QStringLiteral("один два три"), 2, 10), QStringLiteral("три"));
    EXPECT_EQ(CParser::GetWrappedLine(QStringLiteral("один два три"), 5, 10), QStringLiteral("&nbsp;"));
}

// ---- option lists ---------------------------------------------------------------------

TEST_F(EvaluateTest, OptionsJoinedByCommas)
{
    CPar& documents = AddChoice(QStringLiteral("документы"), QString(), 6,
                                {{QStringLiteral(" договор "), true}, {QStringLiteral("акт"), true},
                                 {QStringLiteral("накладная"), false}, {QStringLiteral("счет"), true}});
    // Only the chosen options are listed, trimmed, with " и " before the last one. "накладная" is
    // not chosen, so "счет" follows "акт" directly.
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:документы}")), QStringLiteral("договор, акт и счет"));
    // The reference reaches into the document, so clearing flags changes what the next expansion
    // sees. With one option left there is neither comma nor "и", and with none the field is empty.
    documents.items[0].flag = 0;
    documents.items[3].flag = 0;
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:документы}")), QStringLiteral("акт"));
    documents.items[1].flag = 0;
    EXPECT_EQ(Expand(QStringLiteral("[{ЧЕРЕЗЗАПЯТУЮ:документы}]")), QStringLiteral("[]"));
    // Option texts are text.
    documents.items[2].flag = 1;
    // The markup characters in an option must come out escaped, or "<приемки>" would be read as a
    // tag and vanish from the page.
    documents.items[2].text2 = QStringLiteral("акт <приемки> & \"сверки\"");
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:документы}")),
              QStringLiteral("акт &lt;приемки&gt; &amp; &quot;сверки&quot;"));
}

TEST_F(EvaluateTest, OptionsAsIndentedLines)
{
    // The list has to continue the look of the paragraph it stands in, so the block's style is
    // built from the composition's current values: the indent in millimetres, the line height in
    // inches, the alignment as a ready piece of style.
    composition.currentIndent = QStringLiteral("12.500000");
    composition.currentLineHeight = QStringLiteral("0.196850");
    composition.currentAlignment = QStringLiteral("text-align:justify;");
    AddChoice(QStringLiteral("Обязанности"), QString(), 6,
              {{QStringLiteral("оплатить"), true}, {QStringLiteral("принять"), true}, {QStringLiteral("нет"), false}});
    // This block appears three times: each of the two options closes the open div and starts its
    // own, and one more is opened at the end for the text that follows the field. Options end with
    // a semicolon and the last chosen one with a full stop; "нет" is not chosen and so does not
    // count as the last.
    const QString block =
        QStringLiteral("</div><div style='text-indent:12.500000mm;line-height:0.196850in;text-align:justify;'>");
    EXPECT_EQ(Expand(QStringLiteral("{СПИСКОМ:Обязанности}")),
              block + QStringLiteral("-&nbsp;оплатить;") + block + QStringLiteral("-&nbsp;принять.") + block);
}

TEST_F(EvaluateTest, OptionListOfAnUnknownVariableKeepsTheValue)
{
    // A calculated value has no options to join, so the code has nothing to work on and the value
    // passes as it is.
    AddCalc(QStringLiteral("СПИСОКДЕЛ"), QStringLiteral("из расчета"));
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:списокдел}")), QStringLiteral("из расчета"));
}

TEST_F(EvaluateTest, TheLastVariableOfTheNameGivesTheOptions)
{
    // The same name occurs on two pages with different options chosen. The later one counts; the
    // options of the two variables are not merged.
    AddChoice(QStringLiteral("Выбор"), QString(), 6, {{QStringLiteral("первый"), true}});
    AddPage();
    AddChoice(QStringLiteral("Выбор"), QString(), 6, {{QStringLiteral("второй"), true}});
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:выбор}")), QStringLiteral("второй"));
}

} // namespace

namespace {

// A phrase put into a case by a field takes the same forms as the declension
// engine gives it: adverbs before adjectives, a name after an abbreviation,
// participial phrases after a comma, numerals with the words they count.
TEST_F(EvaluateTest, CasesOfPhrasesAreThoseOfTheDeclensionEngine)
{
    // The expected forms are written out here. "весьма" and "юридически" do not change, the
    // abbreviation and its complement in "МВД России" stay, and the participle after the comma
    // takes the case of its noun. With numerals both parts decline: "пять рабочих дней" becomes
    // "пяти рабочим дням", and "двое суток" becomes "двух суток".
    Check({
        {"весьма существенное нарушение", "Р:значение", "весьма существенного нарушения"},
        {"юридически значимое сообщение", "Д:значение", "юридически значимому сообщению"},
        {"МВД России", "Т:значение", "МВД России"},
        {"работы, выполненные подрядчиком", "Р:значение", "работ, выполненных подрядчиком"},
        {"квартира, находящаяся в собственности", "В:значение", "квартиру, находящуюся в собственности"},
        {"два экземпляра", "Т:значение", "двумя экземплярами"},
        {"пять рабочих дней", "Д:значение", "пяти рабочим дням"},
        {"двое суток", "Р:значение", "двух суток"},
    });
    // These phrases are compared with the engine's own result, not with fixed texts, so the test
    // holds field and engine together even if the engine's forms change.
    for (const char* value : {"весьма существенное нарушение", "договор, заключённый между сторонами",
                              "двадцать пять процентов", "ГУ МВД России по Самарской области"}) {
        const QString phrase = QString::fromUtf8(value);
        // Each pair joins the letter of the field with the engine's number for the same case; a
        // mismatch would compare two different cases.
        for (const auto& [prefix, fieldCase] : {std::pair{"Р:", 2}, std::pair{"Д:", 3}, std::pair{"Т:", 6},
                                                std::pair{"П:", 7}})
            EXPECT_EQ(With(phrase, QString::fromUtf8(prefix) + "значение"),
                      DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, &g_declScratch), fieldCase, 0))
                << value << " " << prefix;
    }
}

} // namespace
