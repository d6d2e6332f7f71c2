// Value formats: ФОРМАТ:/FORMAT: on texts, numbers and dates, СЛИТНО:, the
// currency, English ordinals and the name parts of plain texts.
#include "fieldtest.h"
#include "fields/valueformats.h"
#include "model/usersettings.h"

namespace {

using fieldtest::FieldsTest;

class ValueFormatsTest : public FieldsTest {
protected:
    void SetUp() override
    {
        // The settings are global to the program, so the tests work on defaults and TearDown puts
        // the saved copy back.
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
        // The name is in small letters and the fields write it the same way, so no letter case
        // style changes the value. The variable is added once and refilled for each case.
        value_ = &AddVariable(QStringLiteral("значение"), QString());
    }
    void TearDown() override { g_userSettings = saved_; }

    struct Case {
        QString value;
        QString field;
        QString html;
    };
    // Writes each value into the one variable and expands the field in braces. It leaves
    // g_userSettings alone, so tests that vary the settings have loops of their own.
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            value_->header.text2 = c.value;
            EXPECT_EQ(Expand("{" + c.field + "}"), c.html) << "{" << c.field.toStdString() << "} of \""
                                                           << c.value.toStdString() << "\"";
        }
    }

    CUserSettings saved_;
    // Not owned: the address of the variable that AddVariable returned.
    CPar* value_ = nullptr;
};

TEST_F(ValueFormatsTest, RussianAndEnglishFormats)
{
    // ФОРМАТ: ties address abbreviations to the next word only when they are in small letters and
    // a blank follows, so "Г. Москва" and "ул.Тверская" stay. FORMAT: leaves such texts alone and
    // writes dates without quotes or "г.", but treats numbers the same way.
    Check({
        {"г. Москва, ул. Тверская, д. 1, кв. 5", "ФОРМАТ:значение",
         "г.&nbsp;Москва, ул.&nbsp;Тверская, д.&nbsp;1, кв.&nbsp;5"},
        {"п. Лесной, пр. Мира, пер. Тихий, № 7", "ФОРМАТ:значение",
         "п.&nbsp;Лесной, пр.&nbsp;Мира, пер.&nbsp;Тихий, №&nbsp;7"},
        {"Г. Москва", "ФОРМАТ:значение", "Г. Москва"},
        {"ул.Тверская", "ФОРМАТ:значение", "ул.Тверская"},
        {"1234,5", "ФОРМАТ:значение", "1&nbsp;234,50"},
        {"05.01.2024", "ФОРМАТ:значение", "«05» января 2024&nbsp;г."},
        {"«5» февраля 2024 г.", "ФОРМАТ:значение", "«05» февраля 2024&nbsp;г."},
        {"05.01.2024", "FORMAT:значение", "05 Января 2024"},
        {"1234,5", "FORMAT:значение", "1&nbsp;234,50"},
        {"г. Москва", "FORMAT:значение", "г. Москва"},
    });
}

TEST_F(ValueFormatsTest, JoinedWords)
{
    // Blanks at the ends are dropped, and a run of blanks, tabs and line breaks inside becomes a
    // single non-breaking blank.
    Check({
        {"ООО  Ромашка", "СЛИТНО:значение", "ООО&nbsp;Ромашка"},
        {"  один\t \r\nдва  ", "SOLIDWORD:значение", "один&nbsp;два"},
        {"слово", "СЛИТНО:значение", "слово"},
    });
}

TEST_F(ValueFormatsTest, CurrencyAmounts)
{
    struct Case {
        QString name;
        int placement;
        QString value;
        QString html;
    };
    // Placement 0 puts the name before the amount, 1 directly after it and 2 after it with a
    // non-breaking blank. The name is escaped for HTML, as "<b>" shows.
    const std::vector<Case> cases = {
        {"руб.", 2, "1000", "1&nbsp;000,00&nbsp;руб."},
        {"$", 0, "1000", "$1&nbsp;000,00"},
        {"р.", 1, "5,5", "5,50р."},
        {"<b>", 1, "5", "5,00&lt;b&gt;"},
        {"руб.", 2, "абв", "абв"},  // no number: the format does not apply
    };
    for (const Case& c : cases) {
        g_userSettings.currencyName = c.name;
        g_userSettings.currencyPlacement = c.placement;
        value_->header.text2 = c.value;
        EXPECT_EQ(Expand(QStringLiteral("{ВАЛЮТА:значение}")), c.html) << c.value.toStdString();
    }
    g_userSettings.currencyName = QStringLiteral("$");
    g_userSettings.currencyPlacement = 0;
    // A plain blank as separator comes out as a plain blank, unlike the default, which gives
    // &nbsp; between the groups.
    g_userSettings.thousandsSeparator = u' ';
    g_userSettings.decimalSeparator = u'.';
    value_->header.text2 = QStringLiteral("1000");
    EXPECT_EQ(Expand(QStringLiteral("{DOLLARS:значение}")), QStringLiteral("$1 000.00"));
}

TEST_F(ValueFormatsTest, EnglishOrdinals)
{
    // The last two digits decide before the last one: 11, 12, 13, 111 and 112 take "th", while 21,
    // 22 and 101 follow their last digit. An integer part of 0 has no ordinal, so "0" and "0.75"
    // give an empty text.
    Check({
        {"1", "ORDINAL:значение", "1st"},     {"2", "ORDINAL:значение", "2nd"},
        {"3", "ORDINAL:значение", "3rd"},     {"4", "ORDINAL:значение", "4th"},
        {"11", "ORDINAL:значение", "11th"},   {"12", "ORDINAL:значение", "12th"},
        {"13", "ORDINAL:значение", "13th"},   {"21", "ORDINAL:значение", "21st"},
        {"22", "ORDINAL:значение", "22nd"},   {"101", "ORDINAL:значение", "101st"},
        {"111", "ORDINAL:значение", "111th"}, {"112", "ORDINAL:значение", "112th"},
        {"65536", "ORDINAL:значение", "65536th"},
        {"0", "ORDINAL:значение", ""},        {"0.75", "ORDINAL:значение", ""},
        {"абв", "ORDINAL:значение", "абв"},  // no number: the format does not apply
    });
    CParser parser(&doc, &composition);
    // Called directly, the function returns an empty text for a value that is no number; it is the
    // field that keeps the text, as with "абв" above.
    EXPECT_EQ(CValueFormats::NumberToEnglishOrdinal(QStringLiteral("нет")), QString());
    EXPECT_EQ(CValueFormats::NumberToEnglishOrdinal(QStringLiteral("0 %")), QString());
    EXPECT_EQ(CValueFormats::NumberToEnglishOrdinal(QStringLiteral("\"23\"")), QStringLiteral("23rd"));
}

// A number grouped by blanks is read whole by every number format: the ordinal
// takes the same integer as {ЦЕЛОЕ:} and {ФОРМАТ:}, never its first group.
TEST_F(ValueFormatsTest, NumberFormatsReadAGroupedNumberWhole)
{
    // The fraction and the words after the number are dropped before the ending is chosen: "1
    // 234,50" is 1234 and takes "th". "1 012" ends in 12 and takes "th" too, while "-1 002" keeps
    // its sign and takes "nd".
    Check({
        {"1 234,50", "ORDINAL:значение", "1234th"},
        {"1 234,50", "ЦЕЛОЕ:значение", "1234"},
        {"1 234,50", "ФОРМАТ:значение", "1&nbsp;234,50"},
        {"150 000 руб.", "ORDINAL:значение", "150000th"},
        {"150 000 руб.", "ЦЕЛОЕ:значение", "150000"},
        {"150 000 руб.", "ФОРМАТ:значение", "150&nbsp;000,00"},
        {"2 001", "ORDINAL:значение", "2001st"},
        {"1 012", "ORDINAL:значение", "1012th"},
        {"-1 002", "ORDINAL:значение", "-1002nd"},
    });
    CParser parser(&doc, &composition);
    EXPECT_EQ(CValueFormats::NumberToEnglishOrdinal(QStringLiteral("\"3 003\"")), QStringLiteral("3003rd"));
}

TEST_F(ValueFormatsTest, NamePartsOfPlainTexts)
{
    struct Case {
        QString value;
        int code;
        QString part;
    };
    // Code 34 gives the surname, 35 the first name and 36 the patronymic. A lone word is the
    // surname. Of four plain words the first is the surname, the last the patronymic and the two
    // between them the first name, unless a particle such as "кызы" or "Ван" binds two words
    // together.
    const std::vector<Case> cases = {
        {"Иванов Иван Иванович", 34, "Иванов"},
        {"Иванов Иван Иванович", 35, "Иван"},
        {"Иванов Иван Иванович", 36, " Иванович"},
        {"Иванов Иван", 35, ""},
        {"Иванов Иван", 36, "Иван"},
        {"Петров", 34, "Петров"},
        {"Петров", 35, ""},
        {"Петров", 36, ""},
        {"  Иванов   Иван Иванович  ", 34, "Иванов"},
        {"Иванов Иван Петр Иванович", 35, "Иван Петр"},
        // A patronymic of two words and a surname with its particle stay whole.
        {"Гусейнова Айгюн Рафик кызы", 34, "Гусейнова"},
        {"Гусейнова Айгюн Рафик кызы", 35, "Айгюн"},
        {"Гусейнова Айгюн Рафик кызы", 36, "Рафик кызы"},
        {"Ван Гог Анна Петровна", 34, "Ван Гог"},
        {"Ван Гог Анна Петровна", 35, "Анна"},
        {"Ван Гог Анна Петровна", 36, "Петровна"},
        {" .,-:\"* ", 34, ""},
        {"", 34, ""},
    };
    CParser parser(&doc, &composition);
    for (const Case& c : cases)
        EXPECT_EQ(CValueFormats::GetPlainNamePart(c.value, c.code), c.part) << c.value.toStdString() << " / " << c.code;
    // The fields need not agree with the codes above: for a lone word FIRST gives the word itself,
    // where code 35 gives an empty text.
    Check({
        {"Иванов Иван Иванович", "ИМЯ:значение", "Иван"},
        {"Петров", "ОТЧЕСТВО:значение", ""},
        {"Петров", "FIRST:значение", "Петров"},
        // A date keeps its text.
        {"05.01.2024", "ФАМИЛИЯ:значение", "05.01.2024"},
    });
}

} // namespace

namespace {

// The regional settings a user may choose; each names its thousands and
// decimal separators ('<' is a non-breaking blank).
struct Separators {
    // Used only in the failure messages, to tell apart cases that share a value.
    const char* name;
    char16_t thousands;
    char16_t decimal;
};
// The values that the tests above get from a fresh CUserSettings: 1234,5 is written there as
// 1&nbsp;234,50.
const Separators kDefaults{"по умолчанию", u'<', u','};
const Separators kCommaPoint{"«,» и «.»", u',', u'.'};
const Separators kPointComma{"«.» и «,»", u'.', u','};

} // namespace

// A number typed with grouped thousands, or with the separators that the user's
// settings name, is read as the whole number by every number format; a text
// whose points and commas make no groups of three is no number and stays as
// typed. With the default settings a single point or comma before three digits
// («1.234», «1,234») is the decimal separator: the defaults group by blanks.
TEST_F(ValueFormatsTest, GroupedNumbersWithEverySeparatorSetting)
{
    // Hides the fixture's Case. One value has four expected texts because the four fields must
    // agree on the number they read.
    struct Case {
        Separators settings;
        QString value;
        QString formatted; // ФОРМАТ:
        QString words;     // ПРОПИСЬЮ:
        QString currency;  // ВАЛЮТА:
        QString sumWords;  // ВАЛЮТАПРОПИСЬЮ:
    };
    const QString n = QStringLiteral("&nbsp;");
    // The same text may be two numbers: "1,234" is 1234 when the comma groups thousands, but 1.234
    // with the defaults. Repeated separators outweigh the settings: in "1.234.567,89" the points
    // group even under kCommaPoint, and the result is written with the user's own separators, as
    // 1,234,567.89. Amounts show two decimals, while ПРОПИСЬЮ: still names the thousandths of
    // 1.234.
    const std::vector<Case> cases = {
        // The user's separators: thousands «,», decimals «.».
        {kCommaPoint, "1,234.56", "1,234.56", "одна тысяча двести тридцать четыре целых пятьдесят шесть сотых",
         "1,234.56" + n + "руб.", "одна тысяча двести тридцать четыре рубля пятьдесят шесть копеек"},
        {kCommaPoint, "12,345,678.9", "12,345,678.90",
         "двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь целых девять десятых",
         "12,345,678.90" + n + "руб.",
         "двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь рублей девяносто копеек"},
        {kCommaPoint, "1,234", "1,234.00", "одна тысяча двести тридцать четыре", "1,234.00" + n + "руб.",
         "одна тысяча двести тридцать четыре рубля"},
        {kCommaPoint, "1234.5", "1,234.50", "одна тысяча двести тридцать четыре целых пять десятых",
         "1,234.50" + n + "руб.", "одна тысяча двести тридцать четыре рубля пятьдесят копеек"},
        {kCommaPoint, "1.234.567,89", "1,234,567.89",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых восемьдесят девять сотых",
         "1,234,567.89" + n + "руб.",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей восемьдесят девять копеек"},
        // Thousands «.», decimals «,».
        {kPointComma, "1.234", "1.234,00", "одна тысяча двести тридцать четыре", "1.234,00" + n + "руб.",
         "одна тысяча двести тридцать четыре рубля"},
        {kPointComma, "1.234,5", "1.234,50", "одна тысяча двести тридцать четыре целых пять десятых",
         "1.234,50" + n + "руб.", "одна тысяча двести тридцать четыре рубля пятьдесят копеек"},
        // The defaults: groups by dots or by commas, and a single separator.
        {kDefaults, "1.234.567,89", "1" + n + "234" + n + "567,89",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых восемьдесят девять сотых",
         "1" + n + "234" + n + "567,89" + n + "руб.",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей восемьдесят девять копеек"},
        {kDefaults, "1.234.567", "1" + n + "234" + n + "567,00",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь",
         "1" + n + "234" + n + "567,00" + n + "руб.",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей"},
        {kDefaults, "1,234,567.89", "1" + n + "234" + n + "567,89",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых восемьдесят девять сотых",
         "1" + n + "234" + n + "567,89" + n + "руб.",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей восемьдесят девять копеек"},
        {kDefaults, "1 234 567,89", "1" + n + "234" + n + "567,89",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых восемьдесят девять сотых",
         "1" + n + "234" + n + "567,89" + n + "руб.",
         "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей восемьдесят девять копеек"},
        {kDefaults, "1.234", "1,23", "одна целая двести тридцать четыре тысячных", "1,23" + n + "руб.",
         "один рубль двадцать три копейки"},
        {kDefaults, "1,234", "1,23", "одна целая двести тридцать четыре тысячных", "1,23" + n + "руб.",
         "один рубль двадцать три копейки"},
        // Points and commas that make no groups of three: no number, the text stays.
        {kDefaults, "12,34,567.5", "12,34,567.5", "12,34,567.5", "12,34,567.5", "12,34,567.5"},
        {kCommaPoint, "1,23.4", "1,23.4", "1,23.4", "1,23.4", "1,23.4"},
        {kDefaults, "1.234.56", "1.234.56", "1.234.56", "1.234.56", "1.234.56"},
    };
    for (const Case& c : cases) {
        // Starts from the defaults for each case, so only the two separators differ and the
        // currency stays "руб." after a blank, as the expected amounts have it.
        g_userSettings = CUserSettings();
        g_userSettings.thousandsSeparator = c.settings.thousands;
        g_userSettings.decimalSeparator = c.settings.decimal;
        value_->header.text2 = c.value;
        const std::string where = c.value.toStdString() + " with the separators " + c.settings.name;
        EXPECT_EQ(Expand(QStringLiteral("{ФОРМАТ:значение}")), c.formatted) << where;
        EXPECT_EQ(Expand(QStringLiteral("{ПРОПИСЬЮ:значение}")), c.words) << where;
        EXPECT_EQ(Expand(QStringLiteral("{ВАЛЮТА:значение}")), c.currency) << where;
        // Kopecks are named only when there are some: "1,234" as 1234 ends with "рубля", while
        // "12,345,678.9" ends with ninety kopecks, not nine.
        EXPECT_EQ(Expand(QStringLiteral("{ВАЛЮТАПРОПИСЬЮ:значение}")), c.sumWords) << where;
    }
}
