#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/datepicture.h"
#include "platform/oledate.h"
#include "platform/russiandate.h"

namespace {

std::string Show(const QString& s) { return s.toStdString(); }
std::string Show(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate).toStdString() : "invalid"; }

} // namespace

// ---- date numbers ----

TEST(OleDate, KnownDaysHaveTheirNumbers)
{
    struct Case {
        QDate date;
        double number;
    };
    const std::vector<Case> cases = {
        {QDate(1899, 12, 30), 0},          {QDate(1899, 12, 31), 1},
        {QDate(1900, 1, 1), 2},            {QDate(1900, 3, 1), 61},
        {QDate(2024, 1, 1), 45292},        {QDate(2024, 12, 31), 45657},
        {QDate(2024, 2, 29), 45351},       {QDate(1899, 12, 29), -1},
        {QDate(100, 1, 1), -657434},       {QDate(9999, 12, 31), 2958465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.date));
        ASSERT_TRUE(OleDateFromDate(c.date).has_value());
        EXPECT_EQ(*OleDateFromDate(c.date), c.number);
        ASSERT_TRUE(DateFromOleDate(c.number).has_value());
        EXPECT_EQ(*DateFromOleDate(c.number), c.date);
    }
}

TEST(OleDate, TimeIsTheFractionAndCountsForwardBeforeDayZero)
{
    EXPECT_DOUBLE_EQ(*OleDateFromDateTime(QDateTime(QDate(2024, 1, 1), QTime(12, 0))), 45292.5);
    EXPECT_DOUBLE_EQ(*OleDateFromDateTime(QDateTime(QDate(2024, 1, 1), QTime(6, 0))), 45292.25);
    // Before 30 December 1899 the whole part is negative, the time still forward.
    EXPECT_DOUBLE_EQ(*OleDateFromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(*DateTimeFromOleDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(*DateTimeFromOleDate(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    EXPECT_EQ(*DateFromOleDate(-1.25), QDate(1899, 12, 29));

    const QDateTime moment(QDate(2024, 3, 15), QTime(17, 45, 30, 250));
    EXPECT_EQ(*DateTimeFromOleDate(*OleDateFromDateTime(moment)), moment);
    const QDateTime early(QDate(1850, 7, 1), QTime(23, 59, 59, 999));
    EXPECT_EQ(*DateTimeFromOleDate(*OleDateFromDateTime(early)), early);

    // A time that rounds up to midnight moves to the next day; the day alone does not.
    EXPECT_EQ(*DateTimeFromOleDate(45292.9999999999), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(*DateFromOleDate(45292.9999999999), QDate(2024, 1, 1));
    const std::optional<QDateTime> last = DateTimeFromOleDate(2958465.999999997);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
}

TEST(OleDate, OutOfRangeAndInvalidValuesAreRefused)
{
    EXPECT_FALSE(OleDateFromDate(QDate()).has_value());
    EXPECT_FALSE(OleDateFromDate(QDate(99, 12, 31)).has_value());
    EXPECT_FALSE(OleDateFromDate(QDate(10000, 1, 1)).has_value());
    EXPECT_FALSE(OleDateFromDateTime(QDateTime()).has_value());
    EXPECT_TRUE(IsOleDateInRange(QDate(100, 1, 1)));
    EXPECT_FALSE(IsOleDateInRange(QDate(2024, 2, 30)));

    for (double v : {-657435.0, 2958466.0, std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(IsValidOleDate(v));
        EXPECT_FALSE(DateFromOleDate(v).has_value());
        EXPECT_FALSE(DateTimeFromOleDate(v).has_value());
    }
    EXPECT_TRUE(IsValidOleDate(-657434.0));
    EXPECT_TRUE(IsValidOleDate(2958465.5));
}

// The end of a period whose last day counts whole: the number of the day
// after it, also after the last day that has a number of its own, so that a
// period ending on 31.12.9999 counts that day.
TEST(OleDate, TheDayAfterHasANumberUpToTheLastDay)
{
    const struct {
        QDate date;
        double after;
    } cases[] = {
        {QDate(1899, 12, 30), 1},
        {QDate(2024, 2, 28), 45351},
        {QDate(9999, 12, 30), *OleDateFromDate(QDate(9999, 12, 31))},
        {QDate(9999, 12, 31), *OleDateFromDate(QDate(9999, 12, 31)) + 1},
        {QDate(100, 1, 1), *OleDateFromDate(QDate(100, 1, 2))},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(OleDateOfDayAfter(c.date).has_value()) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(*OleDateOfDayAfter(c.date), c.after) << c.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_FALSE(OleDateOfDayAfter(QDate()).has_value());
    EXPECT_FALSE(OleDateOfDayAfter(QDate(10000, 1, 1)).has_value());
}

TEST(OleDate, NowIsToday)
{
    const QDate before = QDate::currentDate();
    const std::optional<QDate> today = DateFromOleDate(CurrentOleDate());
    ASSERT_TRUE(today.has_value());
    EXPECT_TRUE(*today == before || *today == before.addDays(1));
}

// ---- the date reader ----

TEST(RussianDateReader, AcceptedForms)
{
    struct Case {
        const char* text;
        QDate date;
    };
    const std::vector<Case> cases = {
        // numeric, day first
        {"05.03.2024", QDate(2024, 3, 5)},
        {"5.3.2024", QDate(2024, 3, 5)},
        {"05/03/2024", QDate(2024, 3, 5)},
        {"05-03-2024", QDate(2024, 3, 5)},
        {"  05.03.2024  ", QDate(2024, 3, 5)},
        {"05 . 03 . 2024", QDate(2024, 3, 5)},
        {"\u00a005.03.2024\u00a0", QDate(2024, 3, 5)},
        {"29.02.2024", QDate(2024, 2, 29)},
        // two- and one-digit years: 00-29 → 20xx, 30-99 → 19xx
        {"05.03.24", QDate(2024, 3, 5)},
        {"01.01.00", QDate(2000, 1, 1)},
        {"31.12.29", QDate(2029, 12, 31)},
        {"01.01.30", QDate(1930, 1, 1)},
        {"31.12.99", QDate(1999, 12, 31)},
        {"1.2.3", QDate(2003, 2, 1)},
        // year first
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-3-5", QDate(2024, 3, 5)},
        {"2024.03.05", QDate(2024, 3, 5)},
        {"2024/03/05", QDate(2024, 3, 5)},
        // Russian month names: genitive, nominative, short, any case
        {"5 марта 2024", QDate(2024, 3, 5)},
        {"05 март 2024", QDate(2024, 3, 5)},
        {"15 МАЯ 2024", QDate(2024, 5, 15)},
        {"15 Май 2024", QDate(2024, 5, 15)},
        {"1 января 2024", QDate(2024, 1, 1)},
        {"5 февраль 2024", QDate(2024, 2, 5)},
        {"5 февраля 2024", QDate(2024, 2, 5)},
        {"31 декабря 1999", QDate(1999, 12, 31)},
        {"5 мар. 2024", QDate(2024, 3, 5)},
        {"5 мар 24", QDate(2024, 3, 5)},
        {"5 февр. 2024", QDate(2024, 2, 5)},
        {"5 сент 2024", QDate(2024, 9, 5)},
        {"5-мар-2024", QDate(2024, 3, 5)},
        {"5.марта.2024", QDate(2024, 3, 5)},
        {"5 сентября 2024", QDate(2024, 9, 5)},
        {"5 ноября 2024", QDate(2024, 11, 5)},
        // the year word
        {"5 марта 2024 г.", QDate(2024, 3, 5)},
        {"5 марта 2024г.", QDate(2024, 3, 5)},
        {"5 марта 2024 г", QDate(2024, 3, 5)},
        {"5 марта 2024 года", QDate(2024, 3, 5)},
        {"05.03.2024 г.", QDate(2024, 3, 5)},
        // weekday in front
        {"пятница, 5 января 2024 г.", QDate(2024, 1, 5)},
        {"понедельник, 15 сентября 2025 г.", QDate(2025, 9, 15)},
        {"пт 5 января 2024", QDate(2024, 1, 5)},
        {"Friday, 5 January 2024", QDate(2024, 1, 5)},
        // English
        {"5 March 2024", QDate(2024, 3, 5)},
        {"March 5, 2024", QDate(2024, 3, 5)},
        {"march 5 2024", QDate(2024, 3, 5)},
        {"Sept. 5, 2024", QDate(2024, 9, 5)},
        {"05-Mar-2024", QDate(2024, 3, 5)},
        {"марта 5 2024", QDate(2024, 3, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDate> date = ReadRussianDate(QString::fromUtf8(c.text));
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(Show(*date), Show(c.date));
    }
}

TEST(RussianDateReader, RefusedTexts)
{
    const char* const refused[] = {
        "",
        "   ",
        "31.02.2024",        // no such day
        "29.02.2023",        // not a leap year
        "32.01.2024",
        "00.01.2024",
        "05.13.2024",
        "05.00.2024",
        "31 апреля 2024",
        "12.05",             // no year
        "март 2024",         // no day
        "5 марта",           // no year
        "05.03/2024",        // mixed separators
        "05,03,2024",        // comma is no numeric separator
        "05 03 2024",        // blanks: a number, not a date
        "1 200 300",
        "05.03.2024.",
        ".05.03.2024",
        "05.03.024",         // three-digit year
        "05.03.20245",
        "01.01.0099",        // before the first year of date numbers
        "005.03.2024",
        "2024-03-05 12:30",  // no time part
        "12:30",
        "5 мартобря 2024",   // no such month
        "5 марта 2024 лет",
        "«5» марта 2024",    // quotation marks are the caller's to remove
        "5 марта, 2024, г.",
        "5 -- марта 2024",
        "пятница пятница 5 марта 2024",
        "г. 5 марта 2024",
        "abc",
        "100",
        "2024-05",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        const std::optional<QDate> date = ReadRussianDate(QString::fromUtf8(text));
        EXPECT_FALSE(date.has_value()) << Show(date.value_or(QDate()));
    }
}

TEST(RussianDateReader, NamesAndYearsAndDateNumbers)
{
    EXPECT_EQ(ExpandTwoDigitYear(0), 2000);
    EXPECT_EQ(ExpandTwoDigitYear(29), 2029);
    EXPECT_EQ(ExpandTwoDigitYear(30), 1930);
    EXPECT_EQ(ExpandTwoDigitYear(99), 1999);
    EXPECT_EQ(ExpandTwoDigitYear(2024), 2024);

    EXPECT_EQ(MonthFromName(QStringLiteral("ДЕКАБРЯ")), 12);
    EXPECT_EQ(MonthFromName(QStringLiteral("May")), 5);
    EXPECT_EQ(MonthFromName(QStringLiteral("мая")), 5);
    EXPECT_EQ(MonthFromName(QStringLiteral("мар.")), 0);
    EXPECT_EQ(MonthFromName(QStringLiteral("пятница")), 0);
    EXPECT_TRUE(IsWeekdayName(QStringLiteral("Воскресенье")));
    EXPECT_FALSE(IsWeekdayName(QStringLiteral("март")));

    EXPECT_EQ(ReadRussianDateNumber(QStringLiteral("01.01.2024")), std::optional<double>(45292));
    EXPECT_EQ(ReadRussianDateNumber(QStringLiteral("31 декабря 2024 г.")), std::optional<double>(45657));
    EXPECT_FALSE(ReadRussianDateNumber(QStringLiteral("31.02.2024")).has_value());
}

// ---- the picture writer ----

TEST(DatePicture, EveryElement)
{
    struct Case {
        QDate date;
        const char* picture;
        const char* expected;
    };
    const QDate jan5(2024, 1, 5);   // Friday
    const QDate mar15(2024, 3, 15); // Friday
    const QDate may1(2005, 5, 1);   // Sunday
    const std::vector<Case> cases = {
        {jan5, "d", "5"},
        {mar15, "d", "15"},
        {jan5, "dd", "05"},
        {jan5, "ddd", "пт"},
        {may1, "ddd", "вс"},
        {jan5, "dddd", "пятница"},
        {may1, "dddd", "воскресенье"},
        {jan5, "ddddd", "пятница"},
        {jan5, "M", "1"},
        {QDate(2024, 11, 5), "M", "11"},
        {jan5, "MM", "01"},
        {mar15, "MMM", "мар"},
        {may1, "MMM", "май"},
        {may1, "d MMM yyyy", "1 мая 2005"},
        {mar15, "MMMM", "март"},
        {mar15, "MMMM yyyy", "март 2024"},
        {mar15, "d MMMM yyyy", "15 марта 2024"},
        {mar15, "dd MMMM", "15 марта"},
        {mar15, "dddd MMMM", "пятница март"},      // a weekday is no day number
        {mar15, "'d' MMMM", "d март"},             // nor is quoted text
        {mar15, "MMMMM", "март"},
        {jan5, "y", "24"},
        {may1, "y", "5"},
        {may1, "yy", "05"},
        {may1, "yyy", "05"},
        {jan5, "yyyy", "2024"},
        {jan5, "yyyyy", "2024"},
        {jan5, "dd.MM.yyyy", "05.01.2024"},
        {jan5, "d.M.yy", "5.1.24"},
        {jan5, "yyyy-MM-dd", "2024-01-05"},
        {mar15, "d MMMM yyyy 'г.'", "15 марта 2024 г."},
        {mar15, "dddd, d MMMM yyyy 'г.'", "пятница, 15 марта 2024 г."},
        {jan5, "'abc''bar'", "abc'bar"},
        {jan5, "d''M", "5'1"},
        {jan5, "'day' d", "day 5"},
        {jan5, "'unclosed d", "unclosed d"},
        {jan5, "d/M/y hh:mm", "5/1/24 hh:mm"},   // other characters are copied
        {jan5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(Show(FormatDatePicture(c.date, QString::fromUtf8(c.picture))), c.expected);
    }
    EXPECT_TRUE(FormatDatePicture(QDate(), QStringLiteral("dd.MM.yyyy")).isEmpty());
}

TEST(DatePicture, SystemPicturesWriteDatesTheReaderReadsBack)
{
    const QStringList shortPictures = SystemShortDatePictures();
    const QStringList longPictures = SystemLongDatePictures();
    ASSERT_FALSE(shortPictures.isEmpty());
    ASSERT_FALSE(longPictures.isEmpty());
    EXPECT_EQ(shortPictures.first(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(longPictures.first(), QStringLiteral("d MMMM yyyy 'г.'"));
    for (const QDate& date : {QDate(2024, 1, 5), QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2029, 5, 1)}) {
        for (const QString& picture : shortPictures + longPictures) {
            const QString text = FormatDatePicture(date, picture);
            SCOPED_TRACE(Show(picture) + " → " + Show(text));
            const std::optional<QDate> back = ReadRussianDate(text);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, date);
        }
    }
}

TEST(DatePicture, NameTables)
{
    EXPECT_EQ(RussianMonthName(2, true), QStringLiteral("февраля"));
    EXPECT_EQ(RussianMonthName(2, false), QStringLiteral("февраль"));
    EXPECT_EQ(RussianMonthShortName(9, true), QStringLiteral("сен"));
    EXPECT_EQ(RussianWeekdayName(7), QStringLiteral("воскресенье"));
    EXPECT_EQ(RussianWeekdayShortName(1), QStringLiteral("пн"));
    EXPECT_TRUE(RussianMonthName(0, false).isEmpty());
    EXPECT_TRUE(RussianMonthName(13, true).isEmpty());
    EXPECT_TRUE(RussianWeekdayName(8).isEmpty());
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(MonthFromName(RussianMonthName(m, true)), m);
        EXPECT_EQ(MonthFromName(RussianMonthName(m, false)), m);
        EXPECT_EQ(MonthFromName(RussianMonthShortName(m, false)), m);
    }
}
