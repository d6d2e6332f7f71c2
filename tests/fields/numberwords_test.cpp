// Numbers, sums and ordinals in Russian and English words.
#include "fields/numberwords.h"
#include "declension/declension.h"
#include "model/usersettings.h"

#include <gtest/gtest.h>

namespace {

// Texts compared as UTF-8 so that a failure prints them readably.
std::string WordsStr(const QString& text) { return text.toStdString(); }

// Gives each test a settings object of its own making: the conversions take the currency words
// from the global g_userSettings, so a currency put in by one test would otherwise show up in the
// sums of the next. Tests that name no currency rely on the default settings, whose words are
// рубль and копейка.
class NumberWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the reset on the next line; the other way round, saved_
        // would hold the defaults and TearDown could not bring the former settings back.
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
    }
    // GoogleTest calls this after a failed assertion in the test body too, so a failing test does
    // not leave its currency behind for other suites in the same program.
    void TearDown() override { g_userSettings = saved_; }

    // Replaces the six currency words and leaves the other settings alone. The arguments go in the
    // order after one, after two, after five, first for the unit and then for its hundredth part:
    // 21 takes form1, 22 takes form2, 25 and 11 take form5. The words stay in force until the next
    // call or TearDown, so a loop over several currencies must call this before it converts each
    // amount.
    static void UseCurrency(const char* form1, const char* form2, const char* form5, const char* sub1,
                            const char* sub2, const char* sub5)
    {
        g_userSettings.unitForm1 = QString::fromUtf8(form1);
        g_userSettings.unitForm2 = QString::fromUtf8(form2);
        g_userSettings.unitForm5 = QString::fromUtf8(form5);
        g_userSettings.subunitForm1 = QString::fromUtf8(sub1);
        g_userSettings.subunitForm2 = QString::fromUtf8(sub2);
        g_userSettings.subunitForm5 = QString::fromUtf8(sub5);
    }

private:
    CUserSettings saved_;
};

// One row of a table: the text handed to the conversion and the exact words wanted back. An empty
// expected text means that the input counts as no number.
struct WordsCase {
    QString input;
    QString expected;
};

// ---- Russian ----------------------------------------------------------------

TEST_F(NumberWordsTest, RussianCardinals)
{
    // The rows pin agreement as well as vocabulary. Тысяча is feminine (одна тысяча, две тысячи),
    // while миллион and the larger units are masculine (один миллион, два миллиона). The form of
    // the unit follows the last two digits of its group: 21000 ends in "одна тысяча", but 11000
    // and 112000 take "тысяч". Groups of zeros are passed over, so 1000001 is "один миллион один".
    // A fraction is dropped without rounding, and the minus sign is dropped before zero.
    const std::vector<WordsCase> cases = {
        {"0", "ноль"},
        {"000", "ноль"},
        {"1", "один"},
        {"2", "два"},
        {"5", "пять"},
        {"10", "десять"},
        {"11", "одиннадцать"},
        {"12", "двенадцать"},
        {"14", "четырнадцать"},
        {"19", "девятнадцать"},
        {"20", "двадцать"},
        {"21", "двадцать один"},
        {"40", "сорок"},
        {"99", "девяносто девять"},
        {"100", "сто"},
        {"101", "сто один"},
        {"110", "сто десять"},
        {"111", "сто одиннадцать"},
        {"200", "двести"},
        {"999", "девятьсот девяносто девять"},
        {"1000", "одна тысяча"},
        {"1001", "одна тысяча один"},
        {"2000", "две тысячи"},
        {"3000", "три тысячи"},
        {"4000", "четыре тысячи"},
        {"5000", "пять тысяч"},
        {"11000", "одиннадцать тысяч"},
        {"12000", "двенадцать тысяч"},
        {"21000", "двадцать одна тысяча"},
        {"22000", "двадцать две тысячи"},
        {"101000", "сто одна тысяча"},
        {"112000", "сто двенадцать тысяч"},
        {"1000000", "один миллион"},
        {"2000000", "два миллиона"},
        {"5000000", "пять миллионов"},
        {"11000000", "одиннадцать миллионов"},
        {"1000001", "один миллион один"},
        {"1234567", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь"},
        {"1000000000", "один миллиард"},
        {"2000000000", "два миллиарда"},
        {"1000000000000", "один триллион"},
        {"3000000000000000", "три квадриллиона"},
        {"999999999999999999999",
         "девятьсот девяносто девять квинтиллионов девятьсот девяносто девять квадриллионов "
         "девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов "
         "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
         "девятьсот девяносто девять"},
        // Leading zeros do not count against the reach of the tables.
        {"0000000000000000000000007", "семь"},
        {" 42 ", "сорок два"},
        {"123.45", "сто двадцать три"},
        {"-5", "минус пять"},
        {"-0", "ноль"},
        {"", ""},
        {"abc", ""},
    };
    // EXPECT_EQ does not stop the test, so one run reports all rows that differ; the input
    // streamed at the end tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::IntegerToRussianWords(c.input)), WordsStr(c.expected)) << c.input.toStdString();
}

// Seven groups of three digits, up to the quintillions, make 21 digits that can be named. One
// digit more and the text comes back in figures: a sum in words that silently lost a digit would
// state another amount.
TEST_F(NumberWordsTest, RussianNumbersBeyondTheTablesStayFigures)
{
    // 22 significant digits: not cut to the first 21.
    EXPECT_EQ(WordsStr(CParserNumbers::IntegerToRussianWords("1234567890123456789012")), WordsStr("1234567890123456789012"));
    // The whole input comes back, with its fraction, not only the integer part that was too long.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("1234567890123456789012,5", 0)), WordsStr("1234567890123456789012,5"));
    // In sum mode the figures come back bare, without currency words, so a caller cannot count on
    // finding the unit in the result.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("1234567890123456789012", 1)), WordsStr("1234567890123456789012"));
    // A fraction of more digits than can be named.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("1,1234567890123456789012", 0)), WordsStr("1,1234567890123456789012"));
    // Characters that are no digits are not read as zeros.
    EXPECT_EQ(WordsStr(CParserNumbers::IntegerToRussianWords("12-15")), WordsStr("12-15"));
    // NumberToRussianWords treats such a text as IntegerToRussianWords does and returns it
    // unchanged, whereas a text such as "abc" gives an empty result in both.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("12-15", 0)), WordsStr("12-15"));
    // Points and commas that make no groups of three: no number at all.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("1,50.25", 0)), WordsStr(""));
    // Thousands grouped by a comma before a decimal point: the whole number.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("1,500.25", 0)),
              WordsStr("одна тысяча пятьсот целых двадцать пять сотых"));
}

// Mode 0 reads a number without currency. The numerals agree with the feminine целая and with the
// feminine name of the decimal place, hence "одна целая" and "две десятых".
TEST_F(NumberWordsTest, RussianPlainNumbers)
{
    // The number of digits written after the separator names the place, so trailing zeros count:
    // "3,10" is ten hundredths and "1,1000" is one thousand ten-thousandths. A fraction of zeros
    // only is left out here ("3,00" is "три"), unlike in FractionInWords, which says it. The minus
    // stays even when the whole part is zero, as in "-0,5". "1000 рублей" gives nothing because
    // the text is not cut at the blank here, as NumberToWords does before converting.
    const std::vector<WordsCase> cases = {
        {"0", "ноль"},
        {"0,0", "ноль"},
        {"0,5", "ноль целых пять десятых"},
        {"1,5", "одна целая пять десятых"},
        {"2,25", "две целых двадцать пять сотых"},
        {"1,01", "одна целая одна сотая"},
        {"3,10", "три целых десять сотых"},
        {"3,00", "три"},
        {"3,000", "три"},
        {"21,2", "двадцать одна целая две десятых"},
        {"11,11", "одиннадцать целых одиннадцать сотых"},
        {"22,21", "двадцать две целых двадцать одна сотая"},
        // Fractions of three and more digits.
        {"2,125", "две целых сто двадцать пять тысячных"},
        {"1,001", "одна целая одна тысячная"},
        {"1,0001", "одна целая одна десятитысячная"},
        {"5,12345", "пять целых двенадцать тысяч триста сорок пять стотысячных"},
        {"7,000002", "семь целых две миллионных"},
        {"0,1234567", "ноль целых один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь "
                      "десятимиллионных"},
        {"1,1000", "одна целая одна тысяча десятитысячных"},
        // Separators and quotes.
        {"1.234.567,89", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых "
                         "восемьдесят девять сотых"},
        {"1234.5", "одна тысяча двести тридцать четыре целых пять десятых"},
        {"\"15\"", "пятнадцать"},
        {"$300", "триста"},
        {",5", "ноль целых пять десятых"},
        // The minus sign is said.
        {"-3,5", "минус три целых пять десятых"},
        {"-0,5", "минус ноль целых пять десятых"},
        {"-1000", "минус одна тысяча"},
        // No number.
        {"abc", ""},
        {"", ""},
        {"-", ""},
        {"1000 рублей", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords(c.input, 0)), WordsStr(c.expected)) << c.input.toStdString();
}

// Mode 1 reads the number as a sum with the currency words from the settings; with the defaults
// these are roubles and kopecks.
TEST_F(NumberWordsTest, RussianSumsWithRoubles)
{
    // A fraction is brought to two digits first: "2,5" is fifty kopecks, and "1,059" is 5.9
    // kopecks, rounded to six. Rounding can carry into the roubles: "2,999" is 299.9 kopecks, so
    // 300, which reads "три рубля". A part equal to zero is left out ("5,00", "0,50"), but a sum
    // of zero still needs a unit and reads "ноль рублей". After a round thousand or million the
    // currency takes the form used after five.
    const std::vector<WordsCase> cases = {
        {"1", "один рубль"},
        {"2", "два рубля"},
        {"3", "три рубля"},
        {"4", "четыре рубля"},
        {"5", "пять рублей"},
        {"11", "одиннадцать рублей"},
        {"12", "двенадцать рублей"},
        {"14", "четырнадцать рублей"},
        {"21", "двадцать один рубль"},
        {"22", "двадцать два рубля"},
        {"25", "двадцать пять рублей"},
        {"111", "сто одиннадцать рублей"},
        {"1000", "одна тысяча рублей"},
        {"1001", "одна тысяча один рубль"},
        {"2000", "две тысячи рублей"},
        {"1000000", "один миллион рублей"},
        {"2000000000", "два миллиарда рублей"},
        {"2,5", "два рубля пятьдесят копеек"},
        {"1,03", "один рубль три копейки"},
        {"1,11", "один рубль одиннадцать копеек"},
        {"5,00", "пять рублей"},
        {"0,50", "пятьдесят копеек"},
        {"0", "ноль рублей"},
        // Kopecks are rounded to two digits, half away from zero.
        {"1,059", "один рубль шесть копеек"},
        {"1,054", "один рубль пять копеек"},
        {"2,999", "три рубля"},
        {"1 234 567,89", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей "
                         "восемьдесят девять копеек"},
        {"1&nbsp;000,5", "одна тысяча рублей пятьдесят копеек"},
        {"1.234.567,89", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей "
                         "восемьдесят девять копеек"},
        {"-21,50", "минус двадцать один рубль пятьдесят копеек"},
        {"-0,50", "минус пятьдесят копеек"},
        {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords(c.input, 1)), WordsStr(c.expected)) << c.input.toStdString();
}

// "одна" and "две" before a currency word follow the gender that the declension
// engine gives the word: копейка and гривна are feminine.
TEST_F(NumberWordsTest, RussianSumsWithFeminineKopecks)
{
    // Checked ahead of the sums because they depend on it: 0 is the engine's answer for a feminine
    // word. If this line fails together with the rows below, the cause lies in the declension
    // engine and not in the building of the numerals.
    EXPECT_EQ(GetPhraseGender(QStringLiteral("копейка"), &g_declScratch), 0) << "копейка is feminine";
    // Roubles and kopecks take their gender separately within one sum: "21,22" has the masculine
    // "один" and the feminine "две". The rounding rows sit on the edge between the two numerals:
    // 1.4 kopecks give "одна копейка" and 1.5 give "две копейки". The half must be judged on the
    // decimal digits, since 1.015 held in a binary double lies slightly below the half.
    const std::vector<WordsCase> cases = {
        {"21,22", "двадцать один рубль двадцать две копейки"},
        {"1,01", "один рубль одна копейка"},
        {"1,02", "один рубль две копейки"},
        {"1,21", "один рубль двадцать одна копейка"},
        {"0,01", "одна копейка"},
        {"-0,02", "минус две копейки"},
        // Kopecks are rounded to two digits, half away from zero.
        {"1,014", "один рубль одна копейка"},
        {"1,015", "один рубль две копейки"},
        {"1,205", "один рубль двадцать одна копейка"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords(c.input, 1)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, RussianSumsWithAFeminineUnit)
{
    // The same check for the unit itself, as the rows below expect "одна" and "две" in front of
    // it.
    EXPECT_EQ(GetPhraseGender(QStringLiteral("гривна"), &g_declScratch), 0) << "гривна is feminine";
    // Has to come before the conversions, which read the currency words from the settings at the
    // time of the call.
    UseCurrency("гривна", "гривны", "гривен", "копейка", "копейки", "копеек");
    // Only numerals ending in one or two show the gender, so 5 and 12 read as they would with
    // roubles. In "22,02" both the unit and its hundredth part are feminine.
    const std::vector<WordsCase> cases = {
        {"1", "одна гривна"},
        {"2", "две гривны"},
        {"5", "пять гривен"},
        {"21", "двадцать одна гривна"},
        {"22,02", "двадцать две гривны две копейки"},
        {"12", "двенадцать гривен"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords(c.input, 1)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, RussianSumsWithAMasculineSubunit)
{
    // The counterpart to копейка: with цент the numeral must turn masculine, which shows that the
    // gender comes from the word set here and is not fixed for the hundredth part.
    UseCurrency("доллар", "доллара", "долларов", "цент", "цента", "центов");
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("21,21", 1)), WordsStr("двадцать один доллар двадцать один цент"));
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToRussianWords("2,02", 1)), WordsStr("два доллара два цента"));
}

// A sum in a field case: the numerals and the currency words agree in the case,
// for every currency of the kept list and every case code.
TEST_F(NumberWordsTest, RussianSumsInEveryCase)
{
    // The words of one currency in the argument order of UseCurrency, so that the loop below can
    // pass them on by position.
    struct Currency {
        const char* forms[6]; // after one, two, five; the hundredth part after one, two, five
    };
    const Currency rouble{{"рубль", "рубля", "рублей", "копейка", "копейки", "копеек"}};
    // Only the head word changes with number and case; "США" stays as it is in all forms, and so
    // does "стерлингов" in the pound below.
    const Currency dollar{{"доллар США", "доллара США", "долларов США", "цент", "цента", "центов"}};
    // An indeclinable word has the same form throughout, so with the euro and the tenge only the
    // numeral and the hundredth part show the case.
    const Currency euro{{"евро", "евро", "евро", "евроцент", "евроцента", "евроцентов"}};
    const Currency hryvnia{{"гривна", "гривны", "гривен", "копейка", "копейки", "копеек"}};
    const Currency tenge{{"тенге", "тенге", "тенге", "тиын", "тиына", "тиынов"}};
    // The adjective and the noun differ in number after two: "белорусских" is plural while "рубля"
    // is singular. In the other cases they agree again, as in "двум белорусским рублям", so the
    // case forms cannot be made by declining this form word by word.
    const Currency byn{{"белорусский рубль", "белорусских рубля", "белорусских рублей", "копейка", "копейки", "копеек"}};
    const Currency pound{{"фунт стерлингов", "фунта стерлингов", "фунтов стерлингов", "пенс", "пенса", "пенсов"}};
    const Currency yuan{{"юань", "юаня", "юаней", "фэнь", "фэня", "фэней"}};
    const Currency franc{{"швейцарский франк", "швейцарских франка", "швейцарских франков", "сантим", "сантима",
                          "сантимов"}};
    // An amount, a case code and the sum wanted in that case. As the rows show, 1 is the
    // nominative, 2 the genitive, 3 the dative, 4 the accusative, 6 the instrumental and 7 the
    // prepositional; the single row with code 5 expects the nominative text.
    struct Case {
        // Points at one of the constants above, which outlive the table. The loop tells the yuan
        // apart by this address, so a copy of the currency stored here would break that test.
        const Currency* currency;
        const char* amount;
        int code;
        const char* expected;
    };
    // Outside the nominative and accusative the form after two gives way to the plural: "два
    // рубля" but "двух рублей", "двум рублям". A numeral ending in one keeps the currency in the
    // singular, as in "двадцати одного рубля". The accusative differs from the nominative only
    // where a feminine one stands: "одну копейку", "одну тысячу", against an unchanged "двадцать
    // две копейки".
    const std::vector<Case> cases = {
        {&rouble, "21,22", 1, "двадцать один рубль двадцать две копейки"},
        {&rouble, "21,22", 2, "двадцати одного рубля двадцати двух копеек"},
        {&rouble, "21,22", 3, "двадцати одному рублю двадцати двум копейкам"},
        {&rouble, "21,22", 4, "двадцать один рубль двадцать две копейки"},
        {&rouble, "21,22", 5, "двадцать один рубль двадцать две копейки"},
        {&rouble, "21,22", 6, "двадцатью одним рублем двадцатью двумя копейками"},
        {&rouble, "21,22", 7, "двадцати одном рубле двадцати двух копейках"},
        {&rouble, "5", 2, "пяти рублей"},
        {&rouble, "5", 3, "пяти рублям"},
        {&rouble, "5", 4, "пять рублей"},
        {&rouble, "5", 6, "пятью рублями"},
        {&rouble, "5", 7, "пяти рублях"},
        // After a round thousand and after zero the currency stays in the genitive plural.
        {&rouble, "1000", 2, "одной тысячи рублей"},
        {&rouble, "1000", 3, "одной тысяче рублей"},
        {&rouble, "1000", 4, "одну тысячу рублей"},
        {&rouble, "1000", 6, "одной тысячей рублей"},
        {&rouble, "1000", 7, "одной тысяче рублей"},
        {&rouble, "0", 2, "ноля рублей"},
        {&rouble, "0,01", 2, "одной копейки"},
        {&rouble, "0,01", 3, "одной копейке"},
        {&rouble, "0,01", 4, "одну копейку"},
        {&rouble, "0,01", 6, "одной копейкой"},
        {&rouble, "0,01", 7, "одной копейке"},
        {&rouble, "-2", 2, "минус двух рублей"},
        {&dollar, "1,01", 2, "одного доллара США одного цента"},
        {&dollar, "1,01", 3, "одному доллару США одному центу"},
        {&dollar, "1,01", 6, "одним долларом США одним центом"},
        {&dollar, "1,01", 7, "одном долларе США одном центе"},
        {&dollar, "3", 3, "трем долларам США"},
        {&dollar, "3", 6, "тремя долларами США"},
        {&euro, "2,50", 2, "двух евро пятидесяти евроцентов"},
        {&euro, "2,50", 3, "двум евро пятидесяти евроцентам"},
        {&euro, "2,50", 6, "двумя евро пятьюдесятью евроцентами"},
        {&euro, "2,50", 7, "двух евро пятидесяти евроцентах"},
        {&hryvnia, "21", 2, "двадцати одной гривны"},
        {&hryvnia, "21", 3, "двадцати одной гривне"},
        {&hryvnia, "21", 4, "двадцать одну гривну"},
        {&hryvnia, "21", 6, "двадцатью одной гривной"},
        {&hryvnia, "2", 3, "двум гривнам"},
        {&hryvnia, "2", 7, "двух гривнах"},
        {&tenge, "5,05", 2, "пяти тенге пяти тиынов"},
        {&tenge, "5,05", 6, "пятью тенге пятью тиынами"},
        {&byn, "1", 2, "одного белорусского рубля"},
        {&byn, "1", 6, "одним белорусским рублем"},
        {&byn, "2", 2, "двух белорусских рублей"},
        {&byn, "2", 3, "двум белорусским рублям"},
        {&byn, "2", 6, "двумя белорусскими рублями"},
        {&byn, "2", 7, "двух белорусских рублях"},
        {&pound, "1", 2, "одного фунта стерлингов"},
        {&pound, "4,02", 3, "четырем фунтам стерлингов двум пенсам"},
        {&yuan, "1", 6, "одним юанем"},
        {&yuan, "3,03", 7, "трех юанях трех фэнях"},
        {&franc, "1", 2, "одного швейцарского франка"},
        {&franc, "2", 7, "двух швейцарских франках"},
    };
    for (const Case& c : cases) {
        // The six words are installed before either conversion below, and the first of them also
        // names the currency in a failure message.
        const char* const* f = c.currency->forms;
        UseCurrency(f[0], f[1], f[2], f[3], f[4], f[5]);
        EXPECT_EQ(WordsStr(CParserNumbers::SumToRussianWordsInCase(QString::fromUtf8(c.amount), c.code)),
                  WordsStr(QString::fromUtf8(c.expected)))
            << f[0] << " " << c.amount << ", code " << c.code;
        // The same sum in words declined as an amount (`tervik-tool decline --kind 4`)
        // takes the same forms, its currency words with it; a currency word the
        // word engine and the dictionary do not know («фэнь») is put into the case
        // by the currency's own rules only.
        if (c.currency == &yuan)
            continue;
        // The second route starts from the nominative sum (code 1) and declines the finished text,
        // so it knows the currency only from its words. The gender passed is masculine for all
        // rows, yet "двадцать одна гривна" must still become "двадцати одной гривны": the feminine
        // has to come from the phrase itself.
        EXPECT_EQ(WordsStr(DeclinePhrase(CParserNumbers::SumToRussianWordsInCase(QString::fromUtf8(c.amount), 1),
                                         kPhraseAmountInWords, kPhraseMasculine, c.code, 0)),
                  WordsStr(QString::fromUtf8(c.expected)))
            << "as an amount: " << f[0] << " " << c.amount << ", code " << c.code;
    }
    // No case, or a code beyond the cases: the nominative sum.
    UseCurrency("рубль", "рубля", "рублей", "копейка", "копейки", "копеек");
    // Codes 0 and 8 lie just outside the range 1 to 7, and 1 is the nominative proper. Roubles are
    // set again above because the loop leaves the currency of its last row in the settings.
    for (int code : {0, 1, 8})
        EXPECT_EQ(CParserNumbers::SumToRussianWordsInCase("21,22", code), CParserNumbers::NumberToRussianWords("21,22", 1));
}

TEST_F(NumberWordsTest, RussianOrdinalDays)
{
    // Mode 1 gives the day of a month as a neuter ordinal. Only the last word becomes an ordinal:
    // 21 is "двадцать первое". Reading stops at the first separator, so "05.03.2024" yields 5 and
    // not a number grouped by points, and the leading zero does not matter.
    const std::vector<WordsCase> cases = {
        {"1", "первое"},       {"2", "второе"},          {"3", "третье"},
        {"4", "четвертое"},    {"5", "пятое"},           {"6", "шестое"},
        {"7", "седьмое"},      {"8", "восьмое"},         {"9", "девятое"},
        {"10", "десятое"},     {"11", "одиннадцатое"},   {"12", "двенадцатое"},
        {"19", "девятнадцатое"}, {"20", "двадцатое"},    {"21", "двадцать первое"},
        {"22", "двадцать второе"}, {"23", "двадцать третье"}, {"30", "тридцатое"},
        {"31", "тридцать первое"}, {"01", "первое"},
        // A date is read by its day.
        {"05.03.2024", "пятое"}, {"\"07\"", "седьмое"}, {"15,5", "пятнадцатое"},
        {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToRussianWords(c.input, 1)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, RussianOrdinalYears)
{
    // Mode 2 puts the year into the genitive and adds "года". Only the last part that is not zero
    // becomes an ordinal, and the words before it stay nominative cardinals: 2024 is "две тысячи
    // двадцать четвертого", 2100 "две тысячи сотого". A round thousand fuses with its count into
    // one word, 2000 giving "двухтысячного", while 1000 is plain "тысячного". Thirteen digits stay
    // figures but still get "года".
    const std::vector<WordsCase> cases = {
        {"1999", "одна тысяча девятьсот девяносто девятого года"},
        {"2000", "двухтысячного года"},
        {"2001", "две тысячи первого года"},
        {"2010", "две тысячи десятого года"},
        {"2013", "две тысячи тринадцатого года"},
        {"2023", "две тысячи двадцать третьего года"},
        {"2024", "две тысячи двадцать четвертого года"},
        {"2040", "две тысячи сорокового года"},
        {"2050", "две тысячи пятидесятого года"},
        {"2090", "две тысячи девяностого года"},
        {"2100", "две тысячи сотого года"},
        {"2200", "две тысячи двухсотого года"},
        {"1900", "одна тысяча девятисотого года"},
        {"1812", "одна тысяча восемьсот двенадцатого года"},
        {"1000", "тысячного года"},
        {"3000", "трехтысячного года"},
        {"10000", "десятитысячного года"},
        {"10 000", "десятитысячного года"},
        {"21000", "двадцатиоднотысячного года"},
        {"1000000", "миллионного года"},
        {"988", "девятьсот восемьдесят восьмого года"},
        {"0", "нулевого года"},
        {"1234567890123", "1234567890123 года"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToRussianWords(c.input, 2)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, RussianOrdinalOtherModeGivesCardinals)
{
    // A mode other than day or year falls back to the plain cardinal, without "года" or an ordinal
    // ending.
    EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToRussianWords("2024", 0)), WordsStr("две тысячи двадцать четыре"));
    EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToRussianWords("0", 0)), WordsStr("ноль"));
    // Ordinals give up sooner than cardinals: thirteen digits already come back as figures,
    // although IntegerToRussianWords names up to 21. In day mode nothing is added to them.
    EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToRussianWords("1234567890123", 1)), WordsStr("1234567890123"));
}

// ---- English ----------------------------------------------------------------

TEST_F(NumberWordsTest, EnglishCardinals)
{
    // Punctuation is compared exactly, so the rows fix where "and" and the commas go: "and" stands
    // before the tens and ones of a group, even when its hundreds are zero (1005 is "one thousand,
    // and five"), but not before bare hundreds (1100). The reach is twelve digits, counted without
    // leading zeros: "000000000000005" has fifteen characters and still reads "five".
    const std::vector<WordsCase> cases = {
        {"0", "zero"},
        {"1", "one"},
        {"12", "twelve"},
        {"21", "twenty-one"},
        {"40", "forty"},
        {"105", "one hundred and five"},
        {"110", "one hundred and ten"},
        {"999", "nine hundred and ninety-nine"},
        {"1000", "one thousand"},
        {"1100", "one thousand, one hundred"},
        {"1105", "one thousand, one hundred and five"},
        {"1005", "one thousand, and five"},
        {"2023", "two thousand, and twenty-three"},
        {"1000000", "one million"},
        {"1001000", "one million one thousand"},
        {"1234567",
         "one million, two hundred and thirty-four thousand, five hundred and sixty-seven"},
        {"1000000000", "one billion"},
        {"999999999999", "nine hundred and ninety-nine billion, nine hundred and ninety-nine million, "
                         "nine hundred and ninety-nine thousand, nine hundred and ninety-nine"},
        {"000000000000005", "five"},
        {"123.45", "one hundred and twenty-three"},
        {"-21", "minus twenty-one"},
        // Beyond twelve digits the figures stay.
        {"1234567890123", "1234567890123"},
        {"12-15", "12-15"},
        {"", ""},
        {"-", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::IntegerToEnglishWords(c.input)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, EnglishDecimals)
{
    // Takes the fraction digits alone and names them one by one, so a leading zero is heard. The
    // result begins with a blank so that it can be joined straight to the words of the whole part;
    // without digits it is empty and adds no "point".
    EXPECT_EQ(WordsStr(CParserNumbers::EnglishDecimalsToWords("05")), WordsStr(" point zero five"));
    EXPECT_EQ(WordsStr(CParserNumbers::EnglishDecimalsToWords("123")), WordsStr(" point one two three"));
    EXPECT_EQ(WordsStr(CParserNumbers::EnglishDecimalsToWords("")), WordsStr(""));
}

TEST_F(NumberWordsTest, EnglishPlainNumbers)
{
    // A zero whole part reads "nought" before decimals but "zero" when it stands alone. A fraction
    // of zeros only is dropped, so "3.000" is three: a single point is decimal even with three
    // digits after it, whereas in "1,234.5" the comma followed by a point can only group
    // thousands.
    const std::vector<WordsCase> cases = {
        {"0", "zero"},
        {"1.5", "one point five"},
        {"0.25", "nought point two five"},
        {"12.05", "twelve point zero five"},
        {"3,00", "three"},
        {"3.000", "three"},
        {"1,234.5", "one thousand, two hundred and thirty-four point five"}, // thousands grouped by a comma
        {"-1.5", "minus one point five"},
        {"\"7\"", "seven"},
        {"abc", ""},
        {"1234567890123", "1234567890123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords(c.input, 0)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, EnglishSums)
{
    // The forms after two and after five are the same word, as English has a single plural.
    UseCurrency("dollar", "dollars", "dollars", "cent", "cents", "cents");
    // Rounding and the leaving out of zero parts follow the Russian sums: "1.019" is 1.9 cents, so
    // two, and "0.50" names no dollars. The two parts are joined by "and", and each chooses
    // singular or plural on its own, as in "one dollar and one cent".
    const std::vector<WordsCase> cases = {
        {"21.50", "twenty-one dollars and fifty cents"},
        {"1.01", "one dollar and one cent"},
        {"0.50", "fifty cents"},
        {"0.01", "one cent"},
        {"5", "five dollars"},
        {"1", "one dollar"},
        {"0", "zero dollars"},
        {"2.5", "two dollars and fifty cents"},
        {"1.019", "one dollar and two cents"},
        {"1.014", "one dollar and one cent"},
        {"-5", "minus five dollars"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords(c.input, 1)), WordsStr(c.expected)) << c.input.toStdString();
}

// A sum in English words never takes Russian currency words: the installation's
// currencies, listed in Russian, give their English words; English words the user
// wrote stay; an unknown currency keeps the user's words.
TEST_F(NumberWordsTest, EnglishSumsTakeEnglishCurrencyWords)
{
    // The forms stand here as after one, after five, after two, which is not the order of
    // UseCurrency; a new row must keep to it.
    const struct {
        const char* forms[6];
        const char* input;
        const char* expected;
    } cases[] = {
        {{"рубль", "рублей", "рубля", "копейка", "копеек", "копейки"}, "21.50", "twenty-one roubles and fifty kopecks"},
        {{"рубль", "рублей", "рубля", "копейка", "копеек", "копейки"}, "1.01", "one rouble and one kopeck"},
        {{"доллар США", "долларов США", "доллара США", "цент", "центов", "цента"}, "5", "five US dollars"},
        {{"евро", "евро", "евро", "евроцент", "евроцентов", "евроцента"}, "2.01", "two euros and one cent"},
        {{"фунт стерлингов", "фунтов стерлингов", "фунта стерлингов", "пенс", "пенсов", "пенса"}, "1.02",
         "one pound sterling and two pence"},
        {{"Dollar", "Dollars", "Dollars", "Cent", "Cents", "Cents"}, "3", "three Dollars"},
        {{"тугрик", "тугриков", "тугрика", "мунгу", "мунгу", "мунгу"}, "3", "three тугриков"},
    };
    for (const auto& c : cases) {
        // Puts the forms into the order UseCurrency wants by swapping the second and third of each
        // group. The last row depends on it: an unknown currency takes the form after five as its
        // English plural, so 3 gives "three тугриков" and not "тугрика".
        UseCurrency(c.forms[0], c.forms[2], c.forms[1], c.forms[3], c.forms[5], c.forms[4]);
        EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords(c.input, 1)), WordsStr(c.expected)) << c.input;
    }
}

TEST_F(NumberWordsTest, EnglishWholeTokenAndDigitsModes)
{
    // Mode 2 reads the whole part only, without currency, so the ".56" of the next line is dropped
    // and not rounded.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords("2023", 2)), WordsStr("two thousand, and twenty-three"));
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords("1234.56", 2)), WordsStr("one thousand, two hundred and thirty-four"));
    // Mode -1 writes the whole part in words and puts the fraction digits right behind it as
    // figures, without a blank. A number without a fraction gets "0", the same text that
    // GetFractionPart gives for it.
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords("20", -1)), WordsStr("twenty0"));
    EXPECT_EQ(WordsStr(CParserNumbers::NumberToEnglishWords("8,5", -1)), WordsStr("eight5"));
}

TEST_F(NumberWordsTest, EnglishOrdinals)
{
    // Only the last word turns into an ordinal, also behind a hyphen: 21 is "twenty-first", 65536
    // ends in "thirty-sixth". The fraction is ignored, so "7.5" is "seventh", and "0.75" is empty
    // just as "0" is, zero having no ordinal here. Beyond twelve digits the figures come back
    // without an ending.
    const std::vector<WordsCase> cases = {
        {"1", "first"},
        {"2", "second"},
        {"3", "third"},
        {"11", "eleventh"},
        {"12", "twelfth"},
        {"20", "twentieth"},
        {"21", "twenty-first"},
        {"40", "fortieth"},
        {"100", "one hundredth"},
        {"101", "one hundred first"},
        {"112", "one hundred twelfth"},
        {"120", "one hundred twentieth"},
        {"121", "one hundred and twenty-first"},
        {"1000", "one thousandth"},
        {"65536", "sixty-five thousand, five hundred and thirty-sixth"},
        {"05", "fifth"},
        {"7.5", "seventh"},
        {"-3", "minus third"},
        {"0", ""},
        {"0.75", ""},
        {"abc", ""},
        {"1234567890123", "1234567890123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::OrdinalToEnglishWords(c.input)), WordsStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberWordsTest, EnglishTitleCase)
{
    // Short words such as "of" and "the" stay small except at the start, where "the" and "a" get a
    // capital. An opening quote does not count as the first word, a part behind a hyphen gets its
    // own capital, and text in capitals is lowered first, so "HELLO" becomes "Hello".
    const std::vector<WordsCase> cases = {
        {"the end of the story", "The End of the Story"},
        {"a tale of two cities", "A Tale of Two Cities"},
        {"twenty-first", "Twenty-First"},
        {"HELLO WORLD", "Hello World"},
        {"\"the bank\"", "\"The Bank\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsStr(CParserNumbers::CapitalizeEnglishTitle(c.input)), WordsStr(c.expected)) << c.input.toStdString();
}

} // namespace
