/*
 * Checks the text helpers of the model, most of them through tables that pair an input with the
 * exact result expected, and prints the input when a row fails. Inputs go through one converter
 * from UTF-8, so positions and lengths in the tables count QChar units, not bytes. The helpers are
 * called as plain functions; for names of organizations the test passes its own lookup functions
 * in place of a legal-form table. After the tables, one test feeds pseudo-random texts to many of
 * the same helpers and checks just ranges and non-empty results. The last two tests cover the
 * cleaning of font names and of HTML.
 */
#include <gtest/gtest.h>
#include <limits>

#include <QDir>
#include <QFile>

#include "common/testenv.h"
#include "model/conditionwords.h"
#include "model/datetext.h"
#include "model/fileaccess.h"
#include "model/htmltext.h"
#include "model/numbertext.h"
#include "model/variablenames.h"
#include "model/wordtext.h"
#include "platform/notifier.h"

namespace {

// Results are compared and printed as UTF-8 std::string, so a failed row shows readable Cyrillic.
std::string Show(const QString& s) { return s.toStdString(); }
// The literals are UTF-8, where a Cyrillic letter takes two bytes. After this conversion it is one
// QChar, which is what the positions in the tables below rely on.
QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(TextUtils, DigitsAndCapitals)
{
    // The result is an int compared with 1 and 0, not a bool.
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(IsDigitChar(QLatin1Char(c)), 1) << c;
    // The Arabic-Indic digit must give 0 although Unicode counts it as a decimal digit: a check
    // built on QChar::isDigit would accept it and fail here.
    for (QChar c : U("aZ .,-$ЯёⅣ٣"))
        EXPECT_EQ(IsDigitChar(c), 0) << Show(QString(c));

    struct Case {
        const char* text;
        bool upper;
    };
    // Digits, quotes, blanks and hyphens do not spoil an upper-case text, but at least one letter
    // is needed: "ИП-1" passes, while "123" and blanks do not. One small letter is enough to
    // refuse.
    const std::vector<Case> cases = {
        {"ООО", true}, {"ЗАО \"РОГА\" 2", true}, {"OOO", true}, {"Ооо", false},
        {"ООо", false}, {"123", false}, {"", false}, {"  ", false}, {"ИП-1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUpperCaseText(U(c.text)), c.upper) << c.text;
}

TEST(TextUtils, IsDateText)
{
    struct Case {
        const char* text;
        bool date;
    };
    // Quotes, pilcrows and &nbsp; entities around or inside a date do not prevent its recognition,
    // and letter case does not matter. The form alone is not enough, since the day has to exist:
    // "31.02.2024" looks like a date and is refused.
    const std::vector<Case> cases = {
        {"12.05.2024", true},
        {"5 февраля 2024 г.", true},
        {"«05» февраля 2024 г.", true},
        {"\"12.05.2024\"", true},
        {"¶12.05.2024¶", true},
        {"5&nbsp;марта&nbsp;2024&nbsp;г.", true},
        {"05 ФЕВРАЛЯ 2024 ГОДА", true},
        {"2024-05-12", true},
        {"12.05.24", true},
        {"March 5, 2024", true},
        {"12.05", false},              // too short
        {"2024-05", false},            // one '-'
        {"12:30 01.01.2024", false},   // a time
        {"31.02.2024", false},         // no such day
        {"1,5,2024", false},           // commas without letters
        {"12345678", false},
        {"Ромашка", false},
        {"март 2024", false},          // no day
        {"", false},
        {"12 сентября 2024 года, понедельник и вторник", false}, // longer than 32
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDateText(U(c.text)), c.date) << c.text;
}

TEST(TextUtils, FindNumberEnd)
{
    struct Case {
        const char* text;
        int start;
        int end;
    };
    // The result is the index of the number's last character, not the one after it, and -1 means
    // no number. In "12,5)" the digits and the comma fill indexes 0 to 3 and the bracket ends the
    // number, so the answer is 3. In "1 200" the blank ends it at 0, so digits grouped with blanks
    // are not read as one number.
    const std::vector<Case> cases = {
        {"200 руб", 0, -1},     // a letter follows the blank
        {"1 200", 0, 0},
        {"12,5)", 0, 3},
        {"12 %", 0, 1},
        {"10 %", 0, -1},        // "0 %" anywhere refuses
        {"1234", 0, 3},
        {"\"1234\"", 0, 3},     // positions in the text without quotes
        {"-12.50", 0, 5},
        {"$100", 0, 3},
        {"1.2.3", 0, -1},       // a second point
        {"12:30", 0, -1},
        {"12 : 30", 0, -1},
        {"12а", 0, -1},
        {"12   ", 0, 1},        // blanks to the end
        {" 12", 0, -1},         // a blank at the start
        {"(12)", 0, -1},
        {"сумма 12", 6, 7},
        {"сумма 12", 2, -1},    // start on a letter
        {"1234", 4, 3},         // start at the end: start - 1
        {"1234", 9, -1},
        {"", 0, -1},
        {"\"\"", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNumberEnd(U(c.text), c.start), c.end) << c.text << " from " << c.start;
}

TEST(TextUtils, PartSeparatorAndBrackets)
{
    // A comma between two digits belongs to a decimal number and does not separate parts. In
    // "1,5,x" the comma at 1 is passed over and the one at 3 is found, because a letter follows
    // it.
    EXPECT_EQ(FindPartSeparator(U("1,5")), -1);
    EXPECT_EQ(FindPartSeparator(U("А,Б")), 1);
    // The comma at 2 stands inside quotes and is skipped, so the one at 5 is the answer.
    EXPECT_EQ(FindPartSeparator(U("\"а,б\",в")), 5);
    EXPECT_EQ(FindPartSeparator(U("1,5,x")), 3);
    // A comma with nothing after it separates nothing.
    EXPECT_EQ(FindPartSeparator(U("abc,")), -1);

    // The second argument picks the bracket, 0 for the opening and 1 for the closing one, and the
    // third asks for the last instead of the first. The quoted pair at 4 and 6 must not count,
    // which leaves opening brackets at 0 and 12 and closing ones at 10 and 14.
    const QString t = U("(a \"(b)\" c) (d)");
    EXPECT_EQ(FindBracketOutsideQuotes(t, 0, false), 0);
    EXPECT_EQ(FindBracketOutsideQuotes(t, 0, true), 12);
    EXPECT_EQ(FindBracketOutsideQuotes(t, 1, false), 10);
    EXPECT_EQ(FindBracketOutsideQuotes(t, 1, true), 14);
    EXPECT_EQ(FindBracketOutsideQuotes(U("\"(\" x"), 0, false), -1);
    EXPECT_EQ(FindBracketOutsideQuotes(U(""), 1, true), -1);
}

TEST(TextUtils, ParseDecimalNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Either side of the point may be empty: "-.5" has no whole part and still keeps its sign, and
    // "7." has no fraction. An empty text gives 0.
    const std::vector<Case> cases = {
        {"", 0}, {"12", 12}, {"12.5", 12.5}, {"-.5", -0.5}, {"+3.25", 3.25},
        {"-12.125", -12.125}, {"0.05", 0.05}, {"7.", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimalNumber(U(c.text)), c.value) << c.text;
    // A very long fraction neither overflows nor turns into NaN.
    EXPECT_NEAR(ParseDecimalNumber(QStringLiteral("1.") + QString(400, QLatin1Char('5'))), 1.5555555, 1e-6);
}

TEST(TextUtils, VariableNames)
{
    struct Case {
        const char* name;
        bool digitsForbidden;
        bool valid;
    };
    // Blanks around a name are tolerated, but blanks alone are no name. In these rows an operator
    // word is refused where a blank joins it to another word, at the front, in the middle or at
    // the end; "ORDER" passes although it begins with OR.
    const std::vector<Case> cases = {
        {"СУММА ДОГОВОРА", false, true},
        {"  сумма  ", false, true},
        {"Сумма1", false, true},
        {"Сумма1", true, false},
        {"NOT Х", false, false},
        {"А AND Б", false, false},
        {"А or Б", false, false},   // upper-cased first
        {"Сумма-1", false, false},
        {"СУММА NOT", false, false},
        {"AND", false, true},       // the word alone is no operator
        {"ORDER", false, true},
        {"А И Б", false, true},     // Russian words are not looked for
        {"", false, false},
        {"   ", false, false},
        {"Сумма{1}", false, false},
        {"Имя\"", false, false},
        {"a\\b", false, false},
        {"a~b", false, false},
        {"a_b", false, true},
    };
    for (const Case& c : cases) {
        // A new recorder for each name starts with an empty list, so the counts below belong to
        // this name alone.
        MessageRecorder recorder;
        EXPECT_EQ(IsValidVariableName(U(c.name), c.digitsForbidden), c.valid) << c.name;
        if (c.valid) {
            EXPECT_TRUE(recorder.Messages().empty()) << c.name;
        } else {
            // A refused name is reported once, not once for each broken rule. The assertion stops
            // the test here, because the next lines read the first message and need it to exist.
            ASSERT_EQ(recorder.Messages().size(), 1u) << c.name;
            EXPECT_EQ(recorder.Messages()[0].text, U("Недопустимое имя переменной"));
            EXPECT_EQ(recorder.Messages()[0].buttons, MsgButtons::Ok);
        }
    }
    // The underscore is missing from this list on purpose of the rule above, where "a_b" is a
    // valid name.
    const char* forbidden = ".,:;`!@?#$%^&*()+-=|'\"[]\\/<>~{}";
    for (const char* p = forbidden; *p; ++p) {
        MessageRecorder recorder;
        // The character stands between two valid letters, so it alone can be the cause of the
        // refusal.
        EXPECT_FALSE(IsValidVariableName(QStringLiteral("А") + QLatin1Char(*p) + QStringLiteral("Б"), false)) << *p;
    }
}

TEST(TextUtils, TrailingDigits)
{
    struct Case {
        const char* text;
        const char* stripped;
        int number;
    };
    // The first character is never taken as part of the number: "12" splits into "1" and 2, and
    // "7" stays whole with number 0. Blanks after the digits are dropped with them. When the
    // digits do not fit an int they are still stripped, but the number is 0, so 0 does not prove
    // that no digits were there.
    const std::vector<Case> cases = {
        {"юрлицо2", "юрлицо", 2},
        {"физлицо12", "физлицо", 12},
        {"физлицо12  ", "физлицо", 12},
        {"12", "1", 2},
        {"7", "7", 0},
        {"абв", "абв", 0},
        {"", "", 0},
        {"а1б", "а1б", 0},
        {"лицо99999999999", "лицо", 0}, // too big for an int
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(StripTrailingDigits(U(c.text))), c.stripped) << c.text;
        EXPECT_EQ(GetTrailingNumber(U(c.text)), c.number) << c.text;
    }
}

TEST(TextUtils, NamesAndWords)
{
    struct Pair {
        const char* in;
        const char* out;
    };
    // One quote at the front is kept, while blanks and further quotes before the first letter are
    // dropped: two quotes, a blank and the word come out as one quote and the word. A text that
    // starts with a digit is left as it is.
    for (const Pair& p : std::vector<Pair>{
             {"ромашка", "Ромашка"},
             {"  ромашка", "Ромашка"},
             {"\"  ромашка\"", "\"Ромашка\""},
             {"\"\" ромашка", "\"Ромашка"},
             {"", ""},
             {"\"", "\""},
             {"1abc", "1abc"},
         })
        EXPECT_EQ(Show(CapitalizeFirstLetter(U(p.in))), p.out) << p.in;

    // Small words such as "of", "and", "or" and "the" stay in lower case unless they come first,
    // even after an opening quote. The rest is lowered before it is capitalized, so capitals in
    // the input do not survive, and a letter after a hyphen starts a new word. Outer blanks go,
    // inner double blanks stay.
    for (const Pair& p : std::vector<Pair>{
             {"the bank of new-york", "The Bank of New-York"},
             {"  THE BANK OF NEW-YORK  ", "The Bank of New-York"},
             {"\"\"bank of the west", "\"Bank of the West"},
             {"'acme and sons", "'Acme and Sons"},
             {"and or", "And or"},
             {"a", "A"},
             {"war  and peace", "War  and Peace"},
             {"", ""},
         })
        EXPECT_EQ(Show(MakeEnglishTitleCase(U(p.in))), p.out) << p.in;

    // The weekday is found only with its capital letter, so "friday" stays. Commas left at the
    // ends are removed with it, which turns ",,Monday,," into an empty text.
    for (const Pair& p : std::vector<Pair>{
             {"Friday, March 5, 2024", "March 5, 2024"},
             {"5 March 2024, Tuesday", "5 March 2024,"}, // the comma before a blank stays
             {"friday, 5 March", "friday, 5 March"},
             {",,Monday,,", ""},
         })
        EXPECT_EQ(Show(RemoveEnglishWeekday(U(p.in))), p.out) << p.in;

    // Just the blank ends a word. A tab is trimmed at the front but does not split, so the text
    // with tabs keeps both of its words.
    for (const Pair& p : std::vector<Pair>{
             {"  Иван Петров ", "Иван"}, {"Иван", "Иван"}, {"", ""}, {"\tИван\tПетров", "Иван\tПетров"},
         })
        EXPECT_EQ(Show(GetFirstWord(U(p.in))), p.out) << p.in;

    // The digits are read as a fraction, so zeros are added on the right: "5" is five tenths and
    // becomes "50". Extra digits are cut, not rounded: "567" gives "56", not "57".
    for (const Pair& p : std::vector<Pair>{
             {"", "00"}, {"5", "50"}, {"56", "56"}, {"567", "56"},
         })
        EXPECT_EQ(Show(MakeTwoDigitFraction(U(p.in))), p.out) << p.in;

    // A run of blanks gives one bar, and blanks at the ends give none.
    for (const Pair& p : std::vector<Pair>{
             {"  a  b c ", "a|b|c"}, {"abc", "abc"}, {"", ""}, {"   ", ""},
         })
        EXPECT_EQ(Show(ReplaceSpacesWithBars(U(p.in))), p.out) << p.in;

    struct Style {
        const char* text;
        int style;
    };
    // Style 1 is two capitals followed by small letters; style 2 is a normal capitalized word or
    // one all in capitals. Two letters are too few to tell, and a comma, quote, apostrophe, slash,
    // backslash or asterisk gives 0.
    for (const Style& s : std::vector<Style>{
             {"ИПетров", 1}, {"Иванов", 2}, {"ИВАНОВ", 2}, {"  ИПетров", 1}, {"иванов", 0},
             {"Ив", 0}, {"Иванов, Петров", 0}, {"\"Рога\"", 0}, {"О'Нил", 0}, {"А/Б", 0},
             {"Ab*", 0}, {"A\\b", 0}, {"", 0},
         })
        EXPECT_EQ(GetCapitalizationStyle(U(s.text)), s.style) << s.text;
}

TEST(TextUtils, EnglishConditionWords)
{
    struct Case {
        const char* text;
        int position;
        int code;
    };
    // The codes run from 4 to 11: AND, OR, NOT, IF, THEN, ELSE, AND NOT, OR NOT; 0 means no word.
    // The pairs have to be tried before the single words, or "x OR NOT y" would stop at OR with 5
    // instead of 11. A word may follow an opening brace but not a round bracket, and a position
    // outside the text gives 0.
    const std::vector<Case> cases = {
        {"x OR NOT y", 2, 11},
        {"x OR y", 2, 5},
        {"x or not y", 2, 11},
        {"x OR NOT", 2, 5},     // no blank after NOT
        {"x OR NOTy", 2, 5},
        {"{AND", 1, 0},         // ends the text: no separator
        {"WIF x", 1, 0},        // a letter before
        {"IF x", 0, 7},
        {"if:x", 0, 7},
        {"IF\rx", 0, 7},
        // A line break is written CR LF, LF or CR: either half stands before
        // a word or after it.
        {"IF\nx", 0, 7},
        {"\nIF x", 1, 7},
        {"\rIF x", 1, 7},
        {"a\r\nTHEN\r\nx", 3, 8},
        {"{IF x", 1, 7},
        {"a AND b", 2, 4},
        {"a AND NOT b", 2, 10},
        {"a AND NOTHING", 2, 10}, // NOT needs no separator after it
        {"NOT a", 0, 6},
        {"THEN a", 0, 8},
        {"ELSE a", 0, 9},
        {"ELSEWHERE", 0, 0},
        {"IF", 0, 0},           // fewer than three characters
        {"ANDY b", 0, 0},
        {"a(IF x", 2, 0},
        {"IF x", 7, 0},
        {"IF x", -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchEnglishConditionWord(c.position, U(c.text)), c.code) << c.text << " at " << c.position;
}

// The one reader of a leading integer (font sizes, widths, counts, settings):
// one rule for a value beyond int, held at the nearest end of int.
TEST(TextUtils, LeadingInteger)
{
    struct Case {
        const char* text;
        int value;
    };
    // Blanks and tabs are skipped, then one sign may come, and a digit must follow directly: "- 5"
    // gives 0. Reading stops at the first other character, so "12.5px" is 12. The row of leading
    // zeros shows that the value decides about overflow, not the count of digits.
    const std::vector<Case> cases = {
        {" 11pt", 11},
        {"12.5px", 12},
        {"-3", -3},
        {"+7%", 7},
        {"\t 42 ", 42},
        {"pt", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-2147483649", std::numeric_limits<int>::min()},
        {"-99999999999999", std::numeric_limits<int>::min()},
        {"000000000000000000000012", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInteger(U(c.text)), c.value) << c.text;
}

TEST(TextUtils, CutToInt)
{
    struct Case {
        double value;
        int result;
    };
    // The cut goes towards zero, so -12.9 becomes -12 and not -13. Converting a double outside the
    // range of int is undefined in C++, so the range has to be checked before the cast. NaN
    // compares false with everything and would slip through a check that only looks for values too
    // small or too large.
    const std::vector<Case> cases = {
        {12.9, 12},
        {-12.9, -12},
        {0.0, 0},
        {2147483647.0, 2147483647},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {2147483648.0, -1},
        {-2147483649.0, -1},
        {1e300, -1},
        {std::numeric_limits<double>::infinity(), -1},
        {-std::numeric_limits<double>::infinity(), -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutToInt(c.value, -1), c.result) << c.value;
}

TEST(TextUtils, RussianConditionWords)
{
    struct Case {
        const char* text;
        int position;
        int code;
    };
    // The codes are those of the English words. Three words begin with the same letter, so the
    // longer ones and the pairs must win over the single "и": "а иначе б" gives 9, not 4. Here
    // "не" needs a separator after it in both pairs, so "а и небо" is a plain "и" with 4, unlike
    // AND NOT in the English table.
    const std::vector<Case> cases = {
        {"а или не б", 2, 11},
        {"а и не б", 2, 10},
        {"а иначе б", 2, 9},
        {"а И б", 2, 4},
        {"а ИЛИ б", 2, 5},
        {"а или небо", 2, 5},
        {"а и небо", 2, 4},
        {"то б", 0, 8},
        {"не б", 0, 6},
        {"если б", 0, 7},
        {"{ЕСЛИ:б", 1, 7},
        {"аесли б", 1, 0},
        {"тот б", 0, 0},
        {"ни б", 0, 0},
        {"а и", 2, 0},          // fewer than three characters left
        {"и\nб", 0, 4},
        {"а\nТО\nб", 2, 8},
        {"а\rИНАЧЕ\rб", 2, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchRussianConditionWord(c.position, U(c.text)), c.code) << c.text << " at " << c.position;
}

TEST(TextUtils, OrganizationNames)
{
    // A legal-form table that knows two abbreviations.
    const auto lookUp = [](const QString& word) {
        if (word == U("ООО"))
            return U("Общество с ограниченной ответственностью");
        if (word == U("АО"))
            return U("Акционерное общество");
        // An unknown word comes back unchanged, and that is how a caller can tell that the table
        // has no entry for it.
        return word;
    };
    struct Case {
        const char* text;
        int mode;
        const char* result;
    };
    // With the form in front, mode 1 gives the full form, 2 the name, 3 both, and 0 just trims.
    // With a single-word form after the last comma, modes 0, 1 and 2 alike move it to the front,
    // and only 3 also expands it. A form of several words is moved only when the name before the
    // comma is quoted, since otherwise the comma may belong to the name.
    const std::vector<Case> cases = {
        {"ООО Ромашка", 1, "Общество с ограниченной ответственностью"},
        {"ООО Ромашка", 2, "Ромашка"},
        {"ООО Ромашка", 3, "Общество с ограниченной ответственностью Ромашка"},
        {"ООО Ромашка", 0, "ООО Ромашка"},
        {"  ООО Ромашка", 0, "ООО Ромашка"},
        {"ЗАО Ромашка", 2, "ЗАО Ромашка"},      // the table does not know it
        {"ООО", 2, "ООО"},                      // no rest
        {"", 2, ""},
        {"Ромашка, ООО", 0, "ООО Ромашка"},
        {"Ромашка, ООО", 1, "ООО Ромашка"},
        {"Ромашка, ООО", 3, "Общество с ограниченной ответственностью Ромашка"},
        {"Ромашка, ЗАО", 3, "ЗАО Ромашка"},
        {"Ромашка ,  ООО  ", 0, "ООО Ромашка"},
        {"Ромашка, ООО,", 0, "Ромашка, ООО,"},   // nothing after the last comma
        {"Рога и копыта, ООО", 2, "ООО Рога и копыта"},
        {"«Ромашка», Общество с ограниченной ответственностью", 0,
         "Общество с ограниченной ответственностью «Ромашка»"},
        {"‡Ромашка‡, Общество с ограниченной ответственностью", 3,
         "Общество с ограниченной ответственностью ‡Ромашка‡"},
        {"Ромашка, Общество с ограниченной ответственностью", 0,
         "Ромашка, Общество с ограниченной ответственностью"}, // the name is not quoted
        {"‡ООО‡ Ромашка", 2, "‡ООО‡ Ромашка"},
        {"Иван Петров", 3, "Иван Петров"},
        {"Ромашка, «ООО»", 3, "Ромашка, «ООО»"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(NormalizeOrganizationName(U(c.text), c.mode, lookUp)), c.result)
            << c.text << " mode " << c.mode;
}

// A legal form in front written in full or not in capitals is found as the
// abbreviation is: whole words, any letter case, ё as е, the longest form.
TEST(TextUtils, LegalFormInFullInFront)
{
    const QList<QPair<QString, QString>> forms = {
        {U("ООО"), U("Общество с ограниченной ответственностью")},
        {U("АО"), U("Акционерное общество")},
        {U("ПАО"), U("Публичное акционерное общество")},
        {U("ИП"), U("Индивидуальный предприниматель")},
        {U("ЖСК"), U("Жилищно-строительный кооператив")},
        {U("НП"), U("Некоммерческое партнерство")},
    };
    // This optional fourth argument finds forms that lookUp, which compares one exact word,
    // cannot. It holds the list by reference, so the list must outlive it.
    const auto formInFront = [&forms](const QString& text) { return FindLegalFormInFront(text, forms); };
    struct Case {
        const char* text;
        int mode;
        const char* result;
    };
    // Where the form is expanded, it takes the spelling of the list, not of the input: capitals
    // are normalized and "партнёрство" comes out with е. The name keeps its own letters, so
    // "Берёзка" still has its ё. Mode 0 leaves the form as written.
    const std::vector<Case> cases = {
        {"Индивидуальный предприниматель Зуева К. А.", 1, "Индивидуальный предприниматель"},
        {"индивидуальный предприниматель Зуева К. А.", 1, "Индивидуальный предприниматель"},
        {"ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ Зуева К. А.", 1, "Индивидуальный предприниматель"},
        {"Индивидуальный предприниматель Зуева К. А.", 2, "Зуева К. А."},
        {"индивидуальный предприниматель Зуева К. А.", 3, "Индивидуальный предприниматель Зуева К. А."},
        {"индивидуальный предприниматель Зуева К. А.", 0, "индивидуальный предприниматель Зуева К. А."},
        {"  ип Зуева К. А.", 1, "Индивидуальный предприниматель"},
        {"Публичное акционерное общество «Вега»", 1, "Публичное акционерное общество"},
        {"публичное акционерное общество «Вега»", 2, "«Вега»"},
        {"Акционерное общество \"Вега\"", 2, "\"Вега\""},
        {"некоммерческое партнёрство «Гильдия»", 1, "Некоммерческое партнерство"},
        {"жилищно-строительный кооператив «Берёзка»", 3, "Жилищно-строительный кооператив «Берёзка»"},
        // No name after the form, a word that only starts like one, no form.
        {"Индивидуальный предприниматель", 1, "Индивидуальный предприниматель"},
        {"Акционерное обществознание", 1, "Акционерное обществознание"},
        {"Иван Петров", 1, "Иван Петров"},
        // The short forms keep what they gave.
        {"ООО Ромашка", 1, "Общество с ограниченной ответственностью"},
        {"Ромашка, ООО", 3, "Общество с ограниченной ответственностью Ромашка"},
    };
    // The comparison is exact, so "ип" in small letters would come back from here unchanged.
    const auto lookUp = [&forms](const QString& word) {
        for (const auto& [abbreviation, fullName] : forms)
            if (abbreviation == word)
                return fullName;
        return word;
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(NormalizeOrganizationName(U(c.text), c.mode, lookUp, formInFront)), c.result)
            << c.text << " mode " << c.mode;
    const LegalFormMatch match = FindLegalFormInFront(U("ПУБЛИЧНОЕ АКЦИОНЕРНОЕ ОБЩЕСТВО «Вега»"), forms);
    // The length covers the form without the blank after it: 9 + 1 + 11 + 1 + 8 letters and blanks
    // make 30.
    EXPECT_EQ(match.length, 30);
    EXPECT_EQ(Show(match.abbreviation), "ПАО");
    // The beginning of a form is no match, and length 0 says so.
    EXPECT_EQ(FindLegalFormInFront(U("Акционерное"), forms).length, 0);
}

TEST(TextUtils, GroupDigitsWithNbsp)
{
    struct Pair {
        const char* in;
        const char* out;
    };
    // Groups of three are counted from the right end of the whole part: seven digits leave one in
    // front, which gives 1, 234 and 567. The sign, the dollar and the decimals take no part in the
    // count. Quotes and what follows the number are dropped, and a text that is no number gives a
    // lone &nbsp;, never an empty result.
    for (const Pair& p : std::vector<Pair>{
             {"1234567", "1&nbsp;234&nbsp;567"},
             {"123456", "123&nbsp;456"},
             {"1234", "1&nbsp;234"},
             {"123", "123"},
             {"\"100\"", "100"},
             {"abc", "&nbsp;"},
             {"", "&nbsp;"},
             {"1234 руб", "&nbsp;"},        // a letter after the blank: no number
             {"1234 %", "1&nbsp;234"},
             {"-1234567", "-1&nbsp;234&nbsp;567"},
             {"1234,50", "1&nbsp;234,50"},
             {"$1234", "$1&nbsp;234"},
         })
        EXPECT_EQ(Show(GroupDigitsWithNbsp(U(p.in))), p.out) << p.in;
}

TEST(TextUtils, SystemAnswers)
{
    EXPECT_EQ(GetDateLocale(), 1024);

    // The file name is appended directly, so the folder has to come with its trailing separator.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("readable"));
    const QString file = folder + QStringLiteral("шаблон.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(file, QByteArray("x")));
    EXPECT_TRUE(IsFileReadable(file));
    EXPECT_FALSE(IsFileReadable(folder + QStringLiteral("нет.adf")));
    // A folder exists but is not a file that can be read, so existence alone must not be enough.
    EXPECT_FALSE(IsFileReadable(folder));
    EXPECT_FALSE(IsFileReadable(QString()));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    // Opening the file shows whether the permission took effect for this user; if it can still be
    // read, the check is skipped.
    if (!QFile(file).open(QIODevice::ReadOnly)) { // root reads anything
        EXPECT_FALSE(IsFileReadable(file));
    }
}

TEST(TextUtils, ArbitraryTextsNeverBreakTheFunctions)
{
    // Texts made of the characters the functions look for, in random order.
    const QString alphabet = U("0123456789 .,-$:%\"'()<>{}&;nbsp¶«»‡гоДАNOTIFИЛНЕр\r\n\t");
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    quint32 seed = 12345;
    auto next = [&seed] {
        // The unsigned product wraps modulo 2 to the 32nd, which C++ defines. The low bits of such
        // a generator repeat after short periods, so eight of them are shifted out.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        QString t;
        // Lengths run from 0 to 39, so empty texts occur too.
        const int length = int(next() % 40);
        for (int k = 0; k < length; ++k)
            t += alphabet.at(qsizetype(next() % quint32(alphabet.size())));
        // Positions run from -2 to 42, before the start as well as past the end of the longest
        // text.
        const int pos = int(next() % 45) - 2;
        // Where a result is dropped, here and below, the call only has to return without a crash
        // or an endless loop.
        IsDateText(t);
        const int end = FindNumberEnd(t, pos);
        EXPECT_GE(end, -1);
        // For an empty text this leaves -1 as the only permitted answer.
        EXPECT_LT(end, int(t.size()));
        FindPartSeparator(t);
        ParseDecimalNumber(t);
        StripTrailingDigits(t);
        GetTrailingNumber(t);
        CapitalizeFirstLetter(t);
        MakeEnglishTitleCase(t);
        RemoveEnglishWeekday(t);
        GetCapitalizationStyle(t);
        GetFirstWord(t);
        MakeTwoDigitFraction(t);
        EXPECT_GE(MatchEnglishConditionWord(pos, t), 0);
        EXPECT_GE(MatchRussianConditionWord(pos, t), 0);
        ReplaceSpacesWithBars(t);
        // Mode 4 lies outside the modes of the tables above. The lookup changes each word it gets,
        // so each one looks like a known form.
        NormalizeOrganizationName(t, int(next() % 5), [](const QString& w) { return w + QStringLiteral("!"); });
        FindBracketOutsideQuotes(t, int(next() % 2), next() % 2 == 0);
        EXPECT_FALSE(GroupDigitsWithNbsp(t).isEmpty());
    }
}

TEST(HtmlText, StyleFontFaceDropsWhatCouldEndTheStyle)
{
    // Quotes and angle brackets are removed and the rest stays, even the semicolon: inside a
    // quoted CSS name it is just a character, and it would end the declaration only if a quote
    // closed the name first.
    const struct {
        const char* face;
        const char* expected;
    } cases[] = {
        {"Times New Roman", "Times New Roman"},
        {"Arial'; color:red", "Arial; color:red"},
        {"\"Liberation Serif\"", "Liberation Serif"},
        {"</style><b>", "/styleb"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleFontFace(QString::fromUtf8(c.face)), QString::fromUtf8(c.expected)) << c.face;
}

TEST(HtmlText, HtmlToPlainTextKeepsTheTextOutsideTags)
{
    // Tags vanish without leaving a blank, and so do line breaks, which is why "a", "b" and "c"
    // run together. Runs of blanks shrink to one after the tags are gone, so blanks from both
    // sides of a tag merge. Of the entities here just &nbsp; is turned into a blank; an unclosed
    // tag swallows the text to its end.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<SPAN STYLE='color:#00007D'>ООО «Ромашка»</SPAN>", "ООО «Ромашка»"},
        {"  1&nbsp;500&nbsp;&nbsp;руб.\r\n ", "1 500 руб."},
        {"a<br />b\r\nc", "abc"},
        {"<P>один   два</P> <P> три</P>", "один два три"},
        {"&quot;Альфа&quot; &amp; Ко", "&quot;Альфа&quot; &amp; Ко"},
        {"до <незакрытого тега", "до"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToPlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}
