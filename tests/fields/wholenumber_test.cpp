// The one reader of numbers that are stored or computed with: a text is read
// whole or refused with the reason, under either regional setting, and what it
// accepts the number formats of the page read as the same value.
#include "fields/fieldtext.h"
#include "fields/numberwords.h"
#include "model/usersettings.h"

#include <gtest/gtest.h>

namespace {

std::string Str(const QString& text) { return text.toStdString(); }

// The two regional settings: a comma before the fraction with no-break blanks
// between groups, and a point before the fraction with commas between groups.
struct Setting {
    const char* name;
    char16_t decimal;
    char16_t thousands;
};
const Setting kSettings[] = {{"comma decimal", u',', u'<'}, {"point decimal", u'.', u','}};

class WholeNumberTest : public ::testing::Test {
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

// What a text gives under one setting: the value as "-digits.digits", or the refusal.
struct Expect {
    const char* value; // nullptr: refused
    NumberRefusal refusal;
};
constexpr Expect Refused(NumberRefusal r) { return {nullptr, r}; }
constexpr Expect Is(const char* value) { return {value, NumberRefusal::None}; }

struct Case {
    const char* text;
    Expect comma; // under kSettings[0]
    Expect point; // under kSettings[1]
};

QString Shown(const NumberReading& r)
{
    return (r.negative ? QStringLiteral("-") : QString()) + r.integer
           + (r.fraction.isEmpty() ? QString() : QLatin1Char('.') + r.fraction);
}

const Case kNumberCases[] = {
    // Numbers written as people write them.
    {"1234", Is("1234"), Is("1234")},
    {"1,234.56", Is("1234.56"), Is("1234.56")},
    {"1.234.567,89", Is("1234567.89"), Is("1234567.89")},
    {"1,234,567.89", Is("1234567.89"), Is("1234567.89")},
    {"1 234,5", Is("1234.5"), Is("1234.5")},
    {"1\u00A0234\u00A0567,89", Is("1234567.89"), Is("1234567.89")},
    {"1\u202F234.5", Is("1234.5"), Is("1234.5")},
    {"  -0,01 ", Is("-0.01"), Is("-0.01")},
    {"-1 500", Is("-1500"), Is("-1500")},
    {"$300.5", Is("300.5"), Is("300.5")},
    {"007", Is("7"), Is("7")},
    {"0,75", Is("0.75"), Is("0.75")},
    {",75", Is("0.75"), Is("0.75")},
    {"-.5", Is("-0.5"), Is("-0.5")},
    {"999 999 999 999,99", Is("999999999999.99"), Is("999999999999.99")},
    // One separator before three digits: the fraction, unless the setting
    // names it the group separator.
    {"1,234", Is("1.234"), Is("1234")},
    {"1.234", Is("1.234"), Is("1.234")},
    // A separator with nothing after it ends the number; zero has no sign;
    // full-width and other decimal digits are the digits they are.
    {"5,", Is("5"), Is("5")},
    {"5.", Is("5"), Is("5")},
    {"1 234,", Is("1234"), Is("1234")},
    {"-0", Is("0"), Is("0")},
    {"-0,00", Is("0.00"), Is("0.00")},
    {"\uFF11\uFF12", Is("12"), Is("12")},
    {"\uFF11 234,5", Is("1234.5"), Is("1234.5")},
    {"\U0001D7CF\U0001D7D0", Is("12"), Is("12")},
    {"\u0661\u0662\u0663", Is("123"), Is("123")},
    {"\u0967\u0968\u0969,5", Is("123.5"), Is("123.5")},
    {"\u06F1 \u06F2\u06F3\u06F4", Is("1234"), Is("1234")},
    {"-\u0E51\u0E52", Is("-12"), Is("-12")},
    {"12,111111111111111111111", Is("12.111111111111111111111"), Is("12.111111111111111111111")},
    {"\t7", Is("7"), Is("7")},
    {" 1 234,56", Is("1234.56"), Is("1234.56")},
    // Refused, and why.
    {"", Refused(NumberRefusal::Empty), Refused(NumberRefusal::Empty)},
    {"  ", Refused(NumberRefusal::Empty), Refused(NumberRefusal::Empty)},
    {"-", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {",", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {".", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {"$", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {"abc", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {"5-", Refused(NumberRefusal::Sign), Refused(NumberRefusal::Sign)},
    {"--5", Refused(NumberRefusal::Sign), Refused(NumberRefusal::Sign)},
    {"1e308", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"12%", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"+5", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"5000 руб.", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"5 000 руб.", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"150 00", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"1 2345", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"12 345.678,9", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"12..3", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"32.13.2025", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"29.02.2027", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"1.234 567", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"12,34,567.5", Refused(NumberRefusal::Grouping), Refused(NumberRefusal::Grouping)},
    {"\u00B2", Refused(NumberRefusal::NoDigits), Refused(NumberRefusal::NoDigits)},
    {"5\u00B2", Refused(NumberRefusal::Stray), Refused(NumberRefusal::Stray)},
    {"12,1111111111111111111111", Refused(NumberRefusal::Fraction), Refused(NumberRefusal::Fraction)},
    {"1 000 000 000 000", Refused(NumberRefusal::TooLarge), Refused(NumberRefusal::TooLarge)},
    {"999999999999999999999", Refused(NumberRefusal::TooLarge), Refused(NumberRefusal::TooLarge)},
};

TEST_F(WholeNumberTest, ReadsANumberWholeOrRefusesItUnderEitherSetting)
{
    for (int s = 0; s < 2; ++s) {
        const Setting& setting = kSettings[s];
        g_userSettings.decimalSeparator = setting.decimal;
        g_userSettings.thousandsSeparator = setting.thousands;
        for (const Case& c : kNumberCases) {
            const QString text = QString::fromUtf8(c.text);
            const Expect& e = s == 0 ? c.comma : c.point;
            const NumberReading r = CParserNumbers::ReadWholeNumber(text);
            const NumberReading given =
                CParserNumbers::ReadWholeNumber(text, QChar(setting.decimal), QChar(setting.thousands));
            SCOPED_TRACE(std::string(setting.name) + ": «" + c.text + "»");
            EXPECT_EQ(int(r.refusal), int(e.refusal));
            EXPECT_EQ(int(given.refusal), int(r.refusal)) << "the settings given and the user's settings differ";
            EXPECT_EQ(r.Ok(), e.value != nullptr);
            if (e.value) {
                EXPECT_EQ(Str(Shown(r)), e.value);
                EXPECT_EQ(Str(Shown(given)), e.value);
                EXPECT_TRUE(r.Reason().isEmpty());
            } else {
                EXPECT_FALSE(r.Reason().isEmpty());
                EXPECT_FALSE(r.ReasonInEnglish().isEmpty());
                EXPECT_EQ(r.Value(), 0.0);
            }
        }
    }
}

// Every text the reader takes, as it is kept for the answer, is the same number
// to the page's formats: its integer and fraction digits and the amount
// written from it.
TEST_F(WholeNumberTest, ThePageReadsEveryAcceptedTextAsTheSameNumber)
{
    for (const Setting& setting : kSettings) {
        g_userSettings.decimalSeparator = setting.decimal;
        g_userSettings.thousandsSeparator = setting.thousands;
        for (const Case& c : kNumberCases) {
            const QString text = CParserNumbers::NumberAnswerText(QString::fromUtf8(c.text));
            const NumberReading r = CParserNumbers::ReadWholeNumber(text);
            if (!r.Ok())
                continue;
            SCOPED_TRACE(std::string(setting.name) + ": «" + c.text + "»");
            QString integer = CParserNumbers::GetIntegerPart(text);
            const bool negative = integer.startsWith(QLatin1Char('-'));
            integer.remove(QLatin1Char('-'));
            while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
                integer.remove(0, 1);
            if (integer.isEmpty())
                integer = QStringLiteral("0");
            EXPECT_EQ(negative, r.negative);
            EXPECT_EQ(Str(integer), Str(r.integer));
            EXPECT_EQ(Str(CParserNumbers::GetFractionPart(text)),
                      Str(r.fraction.isEmpty() ? QStringLiteral("0") : r.fraction));
            // The amount the page writes and the one written from the value
            // agree (leading zeros aside, which the page keeps as typed).
            const QString plain = (r.negative ? QStringLiteral("-") : QString()) + r.integer
                                  + QChar(setting.decimal) + (r.fraction.isEmpty() ? QStringLiteral("0") : r.fraction);
            QString written = CParserNumbers::FormatAmount(text);
            while (written.size() > 1 && written.startsWith(QLatin1Char('0')) && written.at(1).isDigit())
                written.remove(0, 1);
            EXPECT_EQ(Str(written), Str(CParserNumbers::FormatAmount(plain)));
        }
    }
}

TEST_F(WholeNumberTest, AnAmountMayEndInARoubleWordWithOrWithoutGroups)
{
    const struct {
        const char* text;
        const char* value; // nullptr: refused
        qint64 hundredths;
    } cases[] = {
        {"5000 руб.", "5000", 500000},
        {"5 000 руб.", "5000", 500000},
        {"5000руб.", "5000", 500000},
        {"1 234 567,89 руб", "1234567.89", 123456789},
        {"1.234.567,89 рублей", "1234567.89", 123456789},
        {"12,5 р.", "12.5", 1250},
        {"0,99 руб.", "0.99", 99},
        {"0,999 руб.", nullptr, 0}, // a sum is kept in kopecks: more is refused, never cut
        {"0,001", nullptr, 0},
        {"-0 руб.", "0", 0},
        {"\uFF15\uFF10\uFF10 руб.", "500", 50000},
        {"-12 500,10", "-12500.10", -1250010},
        {"15 руб. 30 коп.", nullptr, 0},
        {"руб.", nullptr, 0},
        {"5000 долларов", nullptr, 0},
        {"150 00 руб.", nullptr, 0},
    };
    for (const auto& c : cases) {
        const NumberReading r = CParserNumbers::ReadWholeNumber(QString::fromUtf8(c.text), NumberUse::Amount);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r.Ok(), c.value != nullptr) << Str(r.Reason());
        if (c.value) {
            EXPECT_EQ(Str(Shown(r)), c.value);
            EXPECT_EQ(r.Hundredths(), c.hundredths);
        }
    }
}

// The one reader of a sum of money: read whole as a number is (a rouble word
// may end it), rounded to kopecks half away from zero, held to 0 …
// 999 999 999 999,99 after the rounding; the text kept is the number as the
// number formats read it, in kopecks; a refusal says why, in the same words
// wherever the sum was typed.
TEST_F(WholeNumberTest, ASumOfMoneyIsReadInKopecksWithinItsBounds)
{
    const struct {
        const char* text;
        qint64 kopecks;          // -1: refused
        NumberRefusal refusal;   // of a refused text
        const char* kept;        // the text kept (of a taken text)
    } cases[] = {
        {"1 500", 150000, NumberRefusal::None, "1 500"},
        {"1 500 руб.", 150000, NumberRefusal::None, "1 500"},
        {"1500руб.", 150000, NumberRefusal::None, "1500"},
        {" 12,5 ", 1250, NumberRefusal::None, "12,5"},
        {"0,999", 100, NumberRefusal::None, "1,00"},
        {"0,999 руб.", 100, NumberRefusal::None, "1,00"},
        {"100,005", 10001, NumberRefusal::None, "100,01"},
        {"100,004", 10000, NumberRefusal::None, "100,00"},
        {"0,005", 1, NumberRefusal::None, "0,01"},
        {"12,1111111111111111111111", 1211, NumberRefusal::None, "12,11"},
        {"-0", 0, NumberRefusal::None, "0"},
        {"-0,004", 0, NumberRefusal::None, "0,00"},
        {"\uFF15\uFF10\uFF10", 50000, NumberRefusal::None, "500"},
        {"999 999 999 999,99", 99999999999999, NumberRefusal::None, "999 999 999 999,99"},
        {"999 999 999 999,994", 99999999999999, NumberRefusal::None, "999999999999,99"},
        // Below zero, past the largest once rounded, and no sum at all.
        {"-5", -1, NumberRefusal::Negative, nullptr},
        {"-0,005", -1, NumberRefusal::Negative, nullptr},
        {"-1 500 руб.", -1, NumberRefusal::Negative, nullptr},
        {"999 999 999 999,995", -1, NumberRefusal::TooLarge, nullptr},
        {"1 000 000 000 000", -1, NumberRefusal::TooLarge, nullptr},
        {"-99999999999999999999", -1, NumberRefusal::TooLarge, nullptr},
        {"", -1, NumberRefusal::Empty, nullptr},
        {"руб.", -1, NumberRefusal::NoDigits, nullptr},
        {"5000 долларов", -1, NumberRefusal::Stray, nullptr},
        {"1e308", -1, NumberRefusal::Stray, nullptr},
        {"15 руб. 30 коп.", -1, NumberRefusal::Stray, nullptr},
        {"12 50", -1, NumberRefusal::Grouping, nullptr},
        {"5-", -1, NumberRefusal::Sign, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const NumberReading r = CParserNumbers::ReadMoney(text);
        if (c.kopecks < 0) {
            EXPECT_EQ(r.refusal, c.refusal) << Str(r.Reason());
            EXPECT_EQ(CParserNumbers::MoneyAnswerText(text), text);
            EXPECT_FALSE(r.Reason().isEmpty());
            continue;
        }
        ASSERT_TRUE(r.Ok()) << Str(r.Reason());
        EXPECT_EQ(r.Hundredths(), c.kopecks);
        const QString kept = CParserNumbers::MoneyAnswerText(text);
        EXPECT_EQ(Str(kept), c.kept);
        // What is kept reads back as the same sum, and the page's figures show it.
        EXPECT_EQ(CParserNumbers::ReadMoney(kept).Hundredths(), c.kopecks);
    }

    // One sentence for every place a sum is typed: the text, the field, why
    // and what to type.
    EXPECT_EQ(CParserNumbers::MoneyRefusal(QStringLiteral("поля «Цена»"), QStringLiteral(" -5 "),
                                           CParserNumbers::ReadMoney(QStringLiteral("-5"))),
              QStringLiteral("«-5» не подходит как сумма для поля «Цена»: сумма не бывает меньше нуля.\n\n"
                             "Введите сумму от 0 до 999 999 999 999,99, например 1 234,56."));
    EXPECT_TRUE(CParserNumbers::MoneyRefusal(QStringLiteral("вопроса «Сумма»"), QStringLiteral("999 999 999 999,995"),
                                             CParserNumbers::ReadMoney(QStringLiteral("999 999 999 999,995")))
                    .contains(QStringLiteral("оно больше 999 999 999 999,99")));
}

TEST_F(WholeNumberTest, TheReasonNamesWhatIsWrong)
{
    const struct {
        const char* text;
        const char* reasonHolds;
    } cases[] = {
        {"12%", "«%»"},
        {"1e308", "буквы"},
        {"99999999999999", "12 цифр"},
        {"12,1111111111111111111111", "21 цифры после запятой"},
        {"5-", "минус"},
        {"150 00", "по три"},
    };
    for (const auto& c : cases) {
        const NumberReading r = CParserNumbers::ReadWholeNumber(QString::fromUtf8(c.text));
        EXPECT_TRUE(r.Reason().contains(QString::fromUtf8(c.reasonHolds))) << c.text << ": " << Str(r.Reason());
    }
    EXPECT_DOUBLE_EQ(CParserNumbers::ReadWholeNumber(QStringLiteral("-1 234,5")).Value(), -1234.5);
    // A sum names the register's limit and kopecks; a number, the words'.
    EXPECT_TRUE(CParserNumbers::ReadWholeNumber(QStringLiteral("99999999999999"), NumberUse::Amount)
                    .Reason()
                    .contains(QStringLiteral("999 999 999 999,99")));
    EXPECT_TRUE(CParserNumbers::ReadWholeNumber(QStringLiteral("0,001"), NumberUse::Amount)
                    .Reason()
                    .contains(QStringLiteral("копейках")));
    EXPECT_FALSE(CParserNumbers::ReadWholeNumber(QStringLiteral("99999999999999")).Reason().contains(
        QStringLiteral("реестр")));
}

// The text kept for an answer is one the number formats read as the reader's
// number: blanks at the ends go, and a text they would read otherwise («-0»,
// «5,», full-width digits) is written plainly.
TEST_F(WholeNumberTest, TheKeptAnswerIsReadByTheFormatsAsTheSameNumber)
{
    const struct {
        const char* text;
        const char* comma;
        const char* point;
    } cases[] = {
        {" 7", "7", "7"},
        {"\t7", "7", "7"},
        {" 1 234,56 ", "1 234,56", "1 234,56"},
        {"-0", "0", "0"},
        {"-0,00", "0,00", "0.00"},
        {"5,", "5", "5"},
        {"\uFF11\uFF12,5", "12,5", "12,5"},
        {"\u0661\u0662,5", "12,5", "12,5"},
        {"1.234.567,89", "1.234.567,89", "1.234.567,89"},
        {"5-", "5-", "5-"}, // refused: left as typed
    };
    for (int s = 0; s < 2; ++s) {
        g_userSettings.decimalSeparator = kSettings[s].decimal;
        g_userSettings.thousandsSeparator = kSettings[s].thousands;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kSettings[s].name) + ": «" + c.text + "»");
            const QString kept = CParserNumbers::NumberAnswerText(QString::fromUtf8(c.text));
            EXPECT_EQ(Str(kept), s == 0 ? c.comma : c.point);
            const NumberReading r = CParserNumbers::ReadWholeNumber(kept);
            if (!r.Ok())
                continue;
            EXPECT_EQ(Str(CParserNumbers::FormatAmount(kept)),
                      Str(CParserNumbers::FormatAmount(r.PlainText(QChar(kSettings[s].decimal)))));
        }
    }
    g_userSettings.decimalSeparator = u',';
    g_userSettings.thousandsSeparator = u'<';
    EXPECT_EQ(Str(CParserNumbers::NumberExample()), "1 234,56");
    g_userSettings.decimalSeparator = u'.';
    g_userSettings.thousandsSeparator = u',';
    EXPECT_EQ(Str(CParserNumbers::NumberExample()), "1,234.56");
    g_userSettings.thousandsSeparator = 0;
    EXPECT_EQ(Str(CParserNumbers::NumberExample()), "1234.56");
}

} // namespace

// A digit is a digit in every script and width, by one rule for every reader:
// what fieldtext::HasDigit counts, FoldDigits writes as the ASCII digit of its
// value; letters, signs and other numbers (Roman numerals, superscripts) are
// no decimal digits and stay as they are.
TEST_F(WholeNumberTest, DigitsOfEveryScriptAreReadByOneRule)
{
    const struct {
        const char16_t* text;
        bool hasDigit;
        const char* folded;
    } cases[] = {
        {u"12", true, "12"},
        {u"\uFF11\uFF12", true, "12"},
        {u"\u0661\u0662", true, "12"},
        {u"\u0967\u0968", true, "12"},
        {u"\U0001D7CF", true, "1"},
        {u"\u0661/\u0410", true, "1/\u0410"},
        {u"\u0431/\u043D", false, "\u0431/\u043D"},
        {u"\u2167", false, "\u2167"}, // a Roman numeral
        {u"\u00B2", false, "\u00B2"}, // a superscript two
        {u"III", false, "III"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(Str(text));
        EXPECT_EQ(fieldtext::HasDigit(text), c.hasDigit);
        EXPECT_EQ(Str(CParserNumbers::FoldDigits(text)), c.folded);
        // The reader refuses a text without digits as having none, and only such a text.
        const NumberReading reading = CParserNumbers::ReadWholeNumber(text);
        EXPECT_EQ(reading.refusal == NumberRefusal::NoDigits, !c.hasDigit);
    }
}

// A whole number typed into a dialog's field is read whole within its bounds
// or refused with the field named: no text is read as the number it starts
// with, no fraction is cut, and no length of digits overflows before the
// bounds are checked.
TEST_F(WholeNumberTest, AFieldsWholeNumberIsReadWholeWithinItsBounds)
{
    const struct {
        const char16_t* text;
        std::optional<qint64> value;
    } cases[] = {
        {u"3", 3},
        {u" 12 ", 12},
        {u"\uFF13", 3},              // full-width
        {u"\u0663", 3},              // Arabic-Indic
        {u"-0", 0},
        {u"0", 0},
        {u"100", 100},               // the upper bound
        {u"101", std::nullopt},      // past it
        {u"-1", std::nullopt},       // below the lower bound
        {u"\uFF0D5", std::nullopt},  // a full-width hyphen: no number
        {u"\u22125", std::nullopt},  // a minus sign
        {u"3x", std::nullopt},
        {u"1e1", std::nullopt},
        {u"3,0", std::nullopt},      // a fraction, even of zeros
        {u"12.7", std::nullopt},
        {u"3\u066B5", std::nullopt}, // an Arabic decimal separator
        {u"999999999999", std::nullopt},
        {u"99999999999999999999999999999999", std::nullopt},
        {u"-99999999999999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        QString refusal;
        const std::optional<qint64> value =
            CParserNumbers::ReadFieldInteger(QStringLiteral("Количество строк"), text, 0, 100, &refusal);
        EXPECT_EQ(value, c.value);
        if (c.value) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("«Количество строк»"))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("от 0 до 100")) || !text.trimmed().isEmpty())
                << refusal.toStdString();
        }
    }
    // Negative bounds: a full-width hyphen is no minus sign, so «－5» is
    // refused with the reason, never read as 5.
    QString refusal;
    EXPECT_EQ(CParserNumbers::ReadFieldInteger(QStringLiteral("Отступ"), QStringLiteral("\uFF0D5"), -10, 10, &refusal),
              std::nullopt);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("«Отступ»: «\uFF0D5» не подходит: "))) << refusal.toStdString();
    EXPECT_EQ(CParserNumbers::ReadFieldInteger(QStringLiteral("Отступ"), QStringLiteral("-5"), -10, 10, nullptr),
              std::optional<qint64>(-5));
    EXPECT_EQ(CParserNumbers::ReadFieldInteger(QStringLiteral("Отступ"), QStringLiteral("-999999999999"),
                                               -999999999999LL, 0, nullptr),
              std::optional<qint64>(-999999999999LL));
}
