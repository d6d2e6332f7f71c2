// The date object of field commands and of the document.
#include "fieldtest.h" // QString printing for every test of this program
#include "document/daty.h"

namespace {

std::string DateStr(const QString& text) { return text.toStdString(); }

TEST(DatyTest, PartsByToken)
{
    CDaty date;
    date.SetDateText(QStringLiteral("05.01.2024"));
    struct Case {
        const char* token;
        QString part;
    };
    // Tokens in capitals are what Format knows; the year is also accepted as "year" and "Year",
    // but "Day" is not a token and gives an empty text, as the empty token does. Day and month
    // keep their leading zero, while DAYTH drops it: 05 and 5th.
    const std::vector<Case> cases = {
        {"DAY", "05"},          {"DAYTH", "5th"},           {"DAYOFWEEK", "пятница"},
        {"DAYINWORDS", "пятое"}, {"MONTH", "01"},           {"MONTHINWORDS", "января"},
        {"YEAR", "2024"},       {"year", "2024"},           {"Year", "2024"},
        {"Day", ""},            {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateStr(date.Format(QString::fromUtf8(c.token))), DateStr(c.part)) << c.token;
}

TEST(DatyTest, EnglishOrdinalDays)
{
    struct Case {
        int day;
        const char* text;
    };
    // The last digit alone does not decide the ending: 11, 12 and 13 take "th", while 21, 22, 23
    // and 31 follow it and take "st", "nd", "rd" and "st".
    const std::vector<Case> cases = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"}, {11, "11th"},
        {12, "12th"}, {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},
        {30, "30th"}, {31, "31st"},
    };
    for (const Case& c : cases) {
        CDaty date(QDateTime(QDate(2024, 1, c.day), QTime(0, 0)));
        EXPECT_EQ(DateStr(date.DayText(1)), c.text) << c.day;
    }
}

TEST(DatyTest, RussianDayWords)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "первое"}, {3, "третье"}, {11, "одиннадцатое"}, {20, "двадцатое"}, {23, "двадцать третье"},
        {30, "тридцатое"}, {31, "тридцать первое"},
    };
    // The same day is read in two forms: 2 gives the neuter ordinal, with a compound such as
    // "двадцать третье" in two words, and 7 gives two figures, so the 3rd is "третье" and "03".
    for (const auto& [day, words] : cases) {
        CDaty date(QDateTime(QDate(2024, 3, day), QTime(12, 0)));
        EXPECT_EQ(DateStr(date.DayText(2)), words) << day;
        EXPECT_EQ(DateStr(date.DayText(7)), DateStr(QString::asprintf("%02d", day))) << day;
    }
}

TEST(DatyTest, ReadingDateTexts)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // The last two rows expect a null QDate, which compares equal to another null QDate. A day
    // that does not exist, such as 31.02.2024, must not roll over into March.
    const std::vector<Case> cases = {
        {"«05» февраля 2024 г.", QDate(2024, 2, 5)},
        {"\"12.03.2024\"", QDate(2024, 3, 12)},
        {"5th day of March 2024", QDate(2024, 3, 5)},
        {"Friday, March 8, 2024", QDate(2024, 3, 8)},
        {"1&nbsp;апреля&nbsp;2024&nbsp;года", QDate(2024, 4, 1)},
        {"31.02.2024", QDate()},
        {"не дата", QDate()},
    };
    for (const Case& c : cases) {
        CDaty date;
        date.SetDateText(QString::fromUtf8(c.text));
        EXPECT_EQ(date.GetDate(), c.date) << c.text;
        EXPECT_EQ(date.IsValid(), c.date.isValid()) << c.text;
    }
}

TEST(DatyTest, InvalidDatesHaveNoParts)
{
    // The text replaces the current moment a new CDaty would otherwise stand for, so a failed
    // reading must leave no date behind and each part comes out empty.
    CDaty date;
    date.SetDateText(QStringLiteral("не дата"));
    EXPECT_EQ(date.DayText(0), QString());
    EXPECT_EQ(date.MonthInWords(), QString());
    EXPECT_EQ(date.YearText(), QString());
    EXPECT_EQ(date.DayOfWeekText(), QString());
    EXPECT_EQ(date.Format(QStringLiteral("YEAR")), QString());
}

TEST(DatyTest, ANewDateIsNow)
{
    // Midnight may pass while the test runs. The day is therefore taken before and after the read,
    // and either one is accepted.
    const QDate before = QDate::currentDate();
    CDaty date;
    const QDate now = date.GetDate();
    EXPECT_TRUE(now == before || now == QDate::currentDate());
    // A copy made before the first read reads the clock of its own.
    CDaty copy = CDaty();
    EXPECT_TRUE(copy.IsValid());
}

} // namespace
