// Number texts as figures: integer and fraction parts, amounts with the user's
// separators, the number in words of a field and the fraction in words.
#include "fields/numberwords.h"
#include "model/usersettings.h"

#include <gtest/gtest.h>

namespace {

// Texts compared as UTF-8 so that a failure prints them readably.
std::string FormatStr(const QString& text) { return text.toStdString(); }

// Every test starts from the default settings and leaves them as it found them.
class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
    }
    void TearDown() override { g_userSettings = saved_; }

private:
    CUserSettings saved_;
};

struct TextCase {
    QString input;
    QString expected;
};

TEST_F(NumberFormatTest, IntegerPart)
{
    const std::vector<TextCase> cases = {
        {"1.234.567,89", "1234567"},
        {"1234.5", "1234"},
        {"$1,500", "1"}, // the last comma is the decimal separator
        {"$300.5", "300"},
        {"\"150000\"", "150000"},
        // Thousands grouped by blanks or by several points are read whole.
        {"1 234,50", "1234"},
        {"1 234 567", "1234567"},
        {"1&nbsp;234,50", "1234"},
        {"1.234.567", "1234567"},
        {"1 2345", "1"}, // no group of three: the number ends before the blank
        // A word after a grouped number is ignored: the type check finds a
        // number at the start (‹1›), so the number is read whole.
        {"1 234 руб.", "1234"},
        {"1 500,00 руб.", "1500"},
        {"-5", "-5"},
        {"-1.234,5", "-1234"},
        {"0,75", "0"},
        {"abc", ""},
        {"", ""},
        {"200 руб", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStr(CParserNumbers::GetIntegerPart(c.input)), FormatStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberFormatTest, FractionPart)
{
    const std::vector<TextCase> cases = {
        {"1234,5", "5"},
        {"1234", "0"},
        {"12.30", "30"},
        {"1,500.25", "25"}, // grouped by commas: the point is the decimal separator
        {"\"3,14\"", "14"},
        {"5,", ""},
        {"-2,75", "75"},
        {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStr(CParserNumbers::GetFractionPart(c.input)), FormatStr(c.expected)) << c.input.toStdString();
}

struct AmountCase {
    char16_t thousands;
    char16_t decimal;
    QString input;
    QString expected;
};

TEST_F(NumberFormatTest, AmountWithSeparators)
{
    const std::vector<AmountCase> cases = {
        // '<' is a non-breaking blank; the fraction is rounded to kopecks, half
        // away from zero, carrying into the whole part.
        {u'<', u',', "1234567,891", "1&nbsp;234&nbsp;567,89"},
        {u'<', u',', "5", "5,00"},
        {u'<', u',', "1234.5", "1&nbsp;234,50"},
        {u'<', u',', "999,999", "1&nbsp;000,00"},
        {u'<', u',', "999,994", "999,99"},
        {u'<', u',', "1000", "1&nbsp;000,00"},
        {u'<', u',', "100000", "100&nbsp;000,00"},
        {u'<', u',', "$300.5", "300,50"},
        {u'<', u',', "\"1.234.567,8\"", "1&nbsp;234&nbsp;567,80"},
        // The minus sign stays in front and is never separated from the digits.
        {u'<', u',', "-123", "-123,00"},
        {u'<', u',', "-1234,5", "-1&nbsp;234,50"},
        {u'<', u',', "-123456", "-123&nbsp;456,00"},
        {u'<', u',', ",5", "0,50"},
        // Amounts typed or written with grouped thousands keep all their digits.
        {u'<', u',', "1 234 567,891", "1&nbsp;234&nbsp;567,89"},
        {u'<', u',', "1&nbsp;234,5", "1&nbsp;234,50"},
        {u'<', u',', "1.234.567", "1&nbsp;234&nbsp;567,00"},
        // 0: no grouping.
        {0, u',', "1234567", "1234567,00"},
        {0, u'.', "1234567,5", "1234567.50"},
        // Other separators are written as they are; HTML's own characters escaped.
        {u' ', u',', "1234567", "1 234 567,00"},
        {u'.', u',', "1234567,1", "1.234.567,10"},
        {u',', u'.', "1234567", "1,234,567.00"},
        {u'\'', u'.', "12345", "12'345.00"},
        {u'&', u',', "1234", "1&amp;234,00"},
        {u'<', u'<', "12,34", "12&nbsp;34"},
        // A text that does not start with a number.
        {u'<', u',', "abc", ""},
        {u'<', u',', "", ""},
    };
    for (const auto& c : cases) {
        g_userSettings.thousandsSeparator = c.thousands;
        g_userSettings.decimalSeparator = c.decimal;
        EXPECT_EQ(FormatStr(CParserNumbers::FormatAmount(c.input)), FormatStr(c.expected))
            << c.input.toStdString() << " with separators " << int(c.thousands) << "/" << int(c.decimal);
    }
}

TEST_F(NumberFormatTest, NumberToWordsReadsUpToTheFirstBlank)
{
    // Without the cut the letter after the blank would make it no number at all.
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("1000 рублей", 1)), FormatStr("одна тысяча"));
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("1000 dollars", 0)), FormatStr("one thousand"));
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("1,5", 1)), FormatStr("одна целая пять десятых"));
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("1.5", 0)), FormatStr("one point five"));
    // Any flag other than 1 means English.
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("21", 2)), FormatStr("twenty-one"));
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("рублей", 1)), FormatStr(""));
    // Thousands grouped by blanks are not cut at the first blank.
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("1 234 рубля", 1)), FormatStr("одна тысяча двести тридцать четыре"));
    EXPECT_EQ(FormatStr(CParserNumbers::NumberToWords("\"12 000\"", 0)), FormatStr("twelve thousand"));
}

TEST_F(NumberFormatTest, FractionInRussianWords)
{
    const std::vector<TextCase> cases = {
        {"3,5", "три целых пять десятых"},
        {"1,25", "одна целая двадцать пять сотых"},
        {"2,125", "две целых сто двадцать пять тысячных"},
        {"4", "четыре целых ноль десятых"},
        {"4,00", "четыре целых ноль десятых"},
        {"4,000", "четыре целых ноль тысячных"},
        {"0,5", "ноль целых пять десятых"},
        {"21,1", "двадцать одна целая одна десятая"},
        {"2,2", "две целых две десятых"},
        {"11,11", "одиннадцать целых одиннадцать сотых"},
        {"1,001", "одна целая одна тысячная"},
        {"1,0002", "одна целая две десятитысячных"},
        // The fraction keeps all its digits, named by their count.
        {"1,12345", "одна целая двенадцать тысяч триста сорок пять стотысячных"},
        {"3,10", "три целых десять сотых"},
        {"-3,5", "минус три целых пять десятых"},
        {"\"7,5\"", "семь целых пять десятых"},
        {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStr(CParserNumbers::FractionInWords(c.input, 1)), FormatStr(c.expected)) << c.input.toStdString();
}

TEST_F(NumberFormatTest, FractionInWordsWithEnglishNumbers)
{
    EXPECT_EQ(FormatStr(CParserNumbers::FractionInWords("3,5", 0)), FormatStr("three целых five десятых"));
    EXPECT_EQ(FormatStr(CParserNumbers::FractionInWords("0,25", 0)), FormatStr("zero целых twenty-five сотых"));
}

TEST_F(NumberFormatTest, UnreadableNumbersStayFigures)
{
    // More digits than the word tables reach.
    const QString tooLong = "1234567890123456789012345";
    EXPECT_EQ(FormatStr(CParserNumbers::FractionInWords(tooLong + ",5", 1)), FormatStr(tooLong + ",5"));
    // Thousands grouped by commas are read whole, never as 1,500 and a fraction.
    EXPECT_EQ(FormatStr(CParserNumbers::FractionInWords("1,500.25", 1)),
              FormatStr("одна тысяча пятьсот целых двадцать пять сотых"));
}

} // namespace
