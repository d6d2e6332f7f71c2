// Deadline control: the next control date of every period, the month
// lengths, and the refresh of the next control dates of an owner's table with
// its once-a-day mark.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "register/controlschedule.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registertestutil.h"

namespace control_schedule_test {

// The expected messages are Cyrillic, so their literals are decoded as UTF-8 before being compared
// with the recorded QStrings.
QString U(const char* text) { return QString::fromUtf8(text); }

TEST(ControlScheduleTest, NextControlDateOfEveryPeriod)
{
    // Periods 2 to 5 look for a matching day from today on, and the result is capped at the
    // control date. Quarterly from 10 January 2025 with day 15 gives 15 April, but a control date
    // of 15 March 2025 cuts that back to 15 March. From 20 November 2024 with day 31, month 14 is
    // February 2025 and the day drops to 28. With a control date of 29 February, 1 March 2025
    // already counts as passed, so the yearly answer is 1 March 2026.
    const struct Case {
        QDate today, control;
        int period;
        QDate expected;
        const char* why;
    } cases[] = {
        // Not on control, once and any other value: the control date itself.
        {{2024, 6, 5}, {2024, 6, 14}, 0, {2024, 6, 14}, "off"},
        {{2024, 6, 5}, {2024, 6, 14}, 1, {2024, 6, 14}, "once"},
        {{2024, 6, 20}, {2024, 6, 14}, 1, {2024, 6, 14}, "once, passed"},
        {{2024, 6, 5}, {2024, 6, 14}, -1, {2024, 6, 14}, "negative"},
        {{2024, 6, 5}, {2024, 6, 14}, 6, {2024, 6, 14}, "unknown period"},
        // Weekly, control date Friday 14 June 2024.
        {{2024, 6, 5}, {2024, 6, 14}, 2, {2024, 6, 7}, "weekly, Wednesday before"},
        {{2024, 6, 7}, {2024, 6, 14}, 2, {2024, 6, 7}, "weekly, on the weekday"},
        {{2024, 6, 8}, {2024, 6, 14}, 2, {2024, 6, 14}, "weekly, Saturday after"},
        {{2024, 6, 15}, {2024, 6, 14}, 2, {2024, 6, 14}, "weekly, control date passed"},
        {{2024, 6, 2}, {2024, 6, 14}, 2, {2024, 6, 7}, "weekly, from Sunday"},
        {{2024, 12, 28}, {2025, 3, 7}, 2, {2025, 1, 3}, "weekly, across the year end"},
        // Monthly: the day lowered to the month's length, leap years counted.
        {{2025, 2, 10}, {2025, 12, 31}, 3, {2025, 2, 28}, "monthly, February of a common year"},
        {{2024, 2, 10}, {2024, 12, 31}, 3, {2024, 2, 29}, "monthly, February of a leap year"},
        {{2024, 4, 30}, {2024, 12, 31}, 3, {2024, 4, 30}, "monthly, 30-day month"},
        {{2024, 3, 20}, {2024, 12, 15}, 3, {2024, 4, 15}, "monthly, day passed"},
        {{2024, 3, 15}, {2024, 12, 15}, 3, {2024, 3, 15}, "monthly, on the day"},
        {{2024, 3, 10}, {2024, 12, 15}, 3, {2024, 3, 15}, "monthly, day ahead"},
        {{2024, 12, 20}, {2025, 6, 15}, 3, {2025, 1, 15}, "monthly, into January"},
        {{2024, 1, 31}, {2024, 12, 31}, 3, {2024, 1, 31}, "monthly, 31st on the 31st"},
        {{2024, 3, 20}, {2024, 4, 10}, 3, {2024, 4, 10}, "monthly, not past the control date"},
        {{2024, 5, 20}, {2024, 4, 10}, 3, {2024, 4, 10}, "monthly, control date passed"},
        // Quarterly: three months ahead whenever today is not the day.
        {{2025, 1, 10}, {2025, 12, 15}, 4, {2025, 4, 15}, "quarterly, day ahead"},
        {{2025, 1, 15}, {2025, 12, 15}, 4, {2025, 1, 15}, "quarterly, on the day"},
        {{2025, 1, 16}, {2025, 12, 15}, 4, {2025, 4, 15}, "quarterly, day passed"},
        {{2024, 11, 20}, {2025, 12, 31}, 4, {2025, 2, 28}, "quarterly, into a common February"},
        {{2023, 11, 20}, {2025, 12, 31}, 4, {2024, 2, 29}, "quarterly, into a leap February"},
        {{2024, 12, 1}, {2025, 12, 5}, 4, {2025, 3, 5}, "quarterly, month 15"},
        {{2025, 1, 10}, {2025, 3, 15}, 4, {2025, 3, 15}, "quarterly, not past the control date"},
        // Yearly: this year until the day, then next; 29 February kept or 1 March.
        {{2025, 3, 1}, {2028, 2, 29}, 5, {2026, 3, 1}, "yearly, 29 February in a common year"},
        {{2028, 1, 10}, {2028, 2, 29}, 5, {2028, 2, 29}, "yearly, 29 February in its year"},
        {{2027, 3, 1}, {2028, 2, 29}, 5, {2028, 2, 29}, "yearly, next year a leap year"},
        {{2024, 6, 5}, {2026, 6, 5}, 5, {2024, 6, 5}, "yearly, on the day"},
        {{2024, 6, 6}, {2026, 6, 5}, 5, {2025, 6, 5}, "yearly, day passed"},
        {{2024, 6, 6}, {2025, 3, 1}, 5, {2025, 3, 1}, "yearly, not past the control date"},
        {{2026, 6, 6}, {2025, 3, 1}, 5, {2025, 3, 1}, "yearly, control date passed"},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the dates alone would not tell which rule broke.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NextControlDate(c.today, c.control, c.period), c.expected);
    }
}

TEST(ControlScheduleTest, InvalidDatesGiveTheControlDate)
{
    // Without a valid today there is nothing to count from, so the control date comes back
    // unchanged even for a weekly period.
    EXPECT_EQ(NextControlDate(QDate(), QDate(2024, 6, 14), 2), QDate(2024, 6, 14));
    // An invalid control date comes back invalid; today is not put in its place.
    EXPECT_FALSE(NextControlDate(QDate(2024, 6, 14), QDate(), 3).isValid());
}

TEST(ControlScheduleTest, DaysInMonth)
{
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(DaysInMonth(month, 2025), common[month - 1]);
        // Checked against Qt as well, so a slip in the hand-written table above cannot hide an
        // error.
        EXPECT_EQ(DaysInMonth(month, 2025), QDate(2025, month, 1).daysInMonth());
    }
    // Century years are leap only when divisible by 400: 2000 and 2400 have 29 days in February,
    // 1900 and 2100 have 28.
    const struct {
        int year, february;
    } years[] = {{2024, 29}, {2023, 28}, {2000, 29}, {1900, 28}, {2100, 28}, {2400, 29}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        EXPECT_EQ(DaysInMonth(2, y.year), y.february);
    }
    // Month numbers just outside 1 to 12 give 0 days, so a caller has to wrap the month into the
    // year first.
    EXPECT_EQ(DaysInMonth(0, 2024), 0);
    EXPECT_EQ(DaysInMonth(13, 2024), 0);
}

TEST(ControlScheduleTest, DayCode)
{
    // The code is year * 10000 + month * 100 + day: 20240000 + 600 + 15 = 20240615. Later days get
    // larger codes, and the once-a-day mark is stored in this form.
    EXPECT_EQ(ControlDayCode(QDate(2024, 6, 15)), 20240615u);
    EXPECT_EQ(ControlDayCode(QDate(2025, 1, 1)), 20250101u);
}

// The day the records are refreshed for, and the day their next date starts as.
const QDate kToday(2024, 6, 5);
// Lies before all dates the refresh is expected to write, so reading it back shows that the record
// was left alone.
const QDate kUntouched(2000, 1, 1);

// Gives each test its own settings folder and register file, because the refresh depends on a mark
// kept in the settings and on the global owner and register path.
class ControlRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the first refresh: a mark left by another test for the same day and
        // owner could make that refresh skip its work.
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("controlsettings"))
                                          + QStringLiteral("conf"));
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        // The owner is a global shared by the whole test program, so the old value is kept before
        // it is overwritten and put back in TearDown.
        savedOwner = g_registerOwner;
        g_registerOwner = 100009;
        // Follows the owner assignment because the table belongs to the current owner; its name is
        // built from g_registerOwner.
        ASSERT_TRUE(EnsureRegisterTable());
    }
    void TearDown() override
    {
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
        g_registerOwner = savedOwner;
    }

    // An invalid date becomes a null value, which is how a record without a control date is made.
    // The validity check comes first because the conversion result is dereferenced unchecked.
    static QVariant Day(const QDate& day) { return day.isValid() ? QVariant(*OleDateFromDate(day)) : QVariant(); }

    // A record of the current owner's table; returns its BookID.
    qint64 AddRecord(const QVariant& control, const QVariant& choice)
    {
        // The helpers open the member path, not the register path set globally, so a test that
        // switches files has to keep the two in step.
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        // The table is picked by the owner at the time of the call; changing g_registerOwner first
        // puts the record into another owner's table.
        EXPECT_TRUE(rs.OpenTable(RegisterTableName(g_registerOwner)));
        EXPECT_TRUE(rs.AddNew());
        rs.SetFieldValue(QStringLiteral("Number"), 1);
        rs.SetFieldValue(QStringLiteral("Set_contr"), control);
        rs.SetFieldValue(QStringLiteral("Choice"), choice);
        rs.SetFieldValue(QStringLiteral("Temp_contr"), Day(kUntouched));
        EXPECT_TRUE(rs.Update());
        return rs.GetLastModifiedKey();
    }

    // Gives an invalid date when the record is missing, its field is null or the number is no
    // date. None of these equals kUntouched, so a lost record cannot pass for an untouched one.
    QDate NextDate(qint64 id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        // The id is bound as a parameter, while the table name has to be joined into the text
        // because SQL takes no parameter there.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Temp_contr FROM ") + QuotedRegisterTable()
                                + QStringLiteral(" WHERE BookID=?"),
                            {id}));
        if (!rs.MoveFirst() || rs.IsFieldNull(0))
            return QDate();
        return DateFromOleDate(rs.GetFieldValue(0).toDouble()).value_or(QDate());
    }

    // Puts a known value back between two refreshes, so that the second one shows whether it
    // wrote. It returns void because the ASSERT macros need that.
    void SetNextDate(qint64 id, const QDate& day)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE ") + QuotedRegisterTable()
                                   + QStringLiteral(" SET Temp_contr=? WHERE BookID=?"),
                               {Day(day), id}));
    }

    // Reads through a new store object each time, so the value comes from the settings and not
    // from an object the test kept.
    static uint32_t MarkDay() { return CSettingsStore().GetNumber(QStringLiteral("LastUpdateControl")); }

    QString path;
    int savedOwner = 0;
};

TEST_F(ControlRefreshTest, EveryRecordOnControlGetsItsOwnNextDate)
{
    // Seen from Wednesday 5 June 2024: weekly finds Friday 7 June, quarterly goes from month 6 to
    // 9, and yearly has missed 1 March and moves to 2025. A period of -1 still counts as on
    // control and gets its control date; 0 or a missing control date leaves the record alone.
    const struct {
        QDate control;
        QVariant choice;
        QDate expected;
        const char* why;
    } records[] = {
        {{2024, 6, 14}, 1, {2024, 6, 14}, "once"},
        {{2024, 6, 14}, 2, {2024, 6, 7}, "weekly"},
        {{2024, 12, 15}, 3, {2024, 6, 15}, "monthly"},
        {{2024, 12, 15}, 4, {2024, 9, 15}, "quarterly"},
        {{2026, 3, 1}, 5, {2025, 3, 1}, "yearly"},
        {{2024, 7, 1}, -1, {2024, 7, 1}, "negative period"},
        {{2024, 6, 20}, 0, kUntouched, "off control"},
        {QDate(), 2, kUntouched, "no control date"},
    };
    // Filled in the order of the table, so one index serves both the ids and the expected rows.
    QList<qint64> ids;
    for (const auto& r : records)
        ids.append(AddRecord(Day(r.control), r.choice));

    MessageRecorder messages;
    EXPECT_TRUE(RefreshControlDates(kToday));
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(records[i].why);
        EXPECT_EQ(NextDate(ids.at(i)), records[i].expected);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(MarkDay(), 20240605u);
    // The mark has two parts, the day and the owner; both must match for a later refresh to be
    // skipped.
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("LastUpdateControlOwner")), 100009u);
}

TEST_F(ControlRefreshTest, ControlDateThatIsNoDateKeepsTheNextDate)
{
    // Added before the good record, so the test also shows that an unusable control date skips one
    // record and does not end the pass.
    const qint64 text = AddRecord(QStringLiteral("завтра"), 3);
    const qint64 good = AddRecord(Day(QDate(2024, 12, 15)), 3);
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(text), kUntouched);
    EXPECT_EQ(NextDate(good), QDate(2024, 6, 15));
}

TEST_F(ControlRefreshTest, UnreadablePeriodIsReportedAndTheLastOneUsed)
{
    // The first record has no period read before it: 0, its control date.
    const qint64 first = AddRecord(Day(QDate(2024, 12, 15)), QStringLiteral("x"));
    const qint64 monthly = AddRecord(Day(QDate(2024, 12, 20)), 3);
    // Takes over period 3 from the record before it: day 25 gives 25 June. Falling back to 0 would
    // have given 25 December, so the order in which the three records are added matters.
    const qint64 second = AddRecord(Day(QDate(2024, 12, 25)), QStringLiteral("y"));
    MessageRecorder messages;
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(messages.Texts(), QStringList({U("Ошибка при получении поля Choice"),
                                             U("Ошибка при получении поля Choice")}));
    EXPECT_EQ(NextDate(first), QDate(2024, 12, 15));
    EXPECT_EQ(NextDate(monthly), QDate(2024, 6, 20));
    EXPECT_EQ(NextDate(second), QDate(2024, 6, 25));
}

TEST_F(ControlRefreshTest, OnceADayForOneOwnerAndOneFile)
{
    const qint64 weekly = AddRecord(Day(QDate(2024, 6, 14)), 2);
    ASSERT_TRUE(RefreshControlDates(kToday));
    ASSERT_EQ(NextDate(weekly), QDate(2024, 6, 7));

    // The same day again: the table is not touched.
    SetNextDate(weekly, kUntouched);
    // False means the pass was skipped because the mark already holds this day, owner and file.
    EXPECT_FALSE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(weekly), kUntouched);

    // Another owner chosen the same day is refreshed.
    g_registerOwner = 5;
    ASSERT_TRUE(EnsureRegisterTable());
    const qint64 other = AddRecord(Day(QDate(2024, 6, 30)), 1);
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(other), QDate(2024, 6, 30));
    // The mark remembers a single owner, so 5 has replaced 100009. That is why going back to the
    // first owner below refreshes again.
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("LastUpdateControlOwner")), 5u);
    SetNextDate(other, kUntouched);
    EXPECT_FALSE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(other), kUntouched);

    // Back to the first owner the same day: refreshed again.
    g_registerOwner = 100009;
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(weekly), QDate(2024, 6, 7));

    // Another register file the same day is refreshed.
    const QString first = path;
    // Day and owner still match the mark here, so the new file alone is what makes the next
    // refresh run.
    path = regtest::MakeRegisterFile();
    ASSERT_TRUE(EnsureRegisterTable());
    const qint64 inOther = AddRecord(Day(QDate(2024, 6, 14)), 2);
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(inOther), QDate(2024, 6, 7));

    // The next day refreshes the first file too.
    path = first;
    // Setting path redirects only the helpers; the refresh itself follows the register path, so
    // both are moved back to the first file.
    SetRegisterDbPath(first);
    SetNextDate(weekly, kUntouched);
    EXPECT_TRUE(RefreshControlDates(kToday.addDays(1)));
    // From Thursday 6 June the next Friday is still 7 June. The reset to kUntouched above is what
    // makes this second write visible.
    EXPECT_EQ(NextDate(weekly), QDate(2024, 6, 7));
    EXPECT_EQ(MarkDay(), 20240606u);
}

TEST_F(ControlRefreshTest, NoRecordOnControlLeavesTheMarkUnwritten)
{
    const qint64 off = AddRecord(Day(QDate(2024, 6, 14)), 0);
    // True although nothing was written: the pass ran and found no record on control.
    EXPECT_TRUE(RefreshControlDates(kToday));
    // 1 is what reads back while no day has been marked; a written mark would be 20240605.
    EXPECT_EQ(MarkDay(), 1u);
    EXPECT_EQ(NextDate(off), kUntouched);

    // A record put on control later that day is refreshed.
    const qint64 once = AddRecord(Day(QDate(2024, 6, 14)), 1);
    // Runs on the same day only because the first pass left no mark.
    EXPECT_TRUE(RefreshControlDates(kToday));
    EXPECT_EQ(NextDate(once), QDate(2024, 6, 14));
    EXPECT_EQ(MarkDay(), 20240605u);
}

TEST_F(ControlRefreshTest, IgnoringTheMarkNeitherReadsNorWritesIt)
{
    const qint64 weekly = AddRecord(Day(QDate(2024, 6, 14)), 2);
    ASSERT_TRUE(RefreshControlDates(kToday));
    SetNextDate(weekly, kUntouched);
    // With the mark respected this call would return false, as the day and owner are the ones just
    // refreshed.
    EXPECT_TRUE(RefreshControlDates(kToday, ControlMark::Ignore));
    EXPECT_EQ(NextDate(weekly), QDate(2024, 6, 7));
    // Saturday 8 June is past Friday the 7th, so the next date moves on to the 14th. The mark
    // checked below stays at 5 June, which shows that this mode does not write it.
    EXPECT_TRUE(RefreshControlDates(QDate(2024, 6, 8), ControlMark::Ignore));
    EXPECT_EQ(NextDate(weekly), QDate(2024, 6, 14));
    EXPECT_EQ(MarkDay(), 20240605u);
}

TEST_F(ControlRefreshTest, MissingTableOrFileEndsSilentlyWithoutMark)
{
    MessageRecorder messages;
    // No table has been made for this owner, and the refresh is expected to fail without creating
    // a mark or showing a message.
    g_registerOwner = 77;
    EXPECT_FALSE(RefreshControlDates(kToday));
    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("nofile")) + QStringLiteral("registry.mdb"));
    EXPECT_FALSE(RefreshControlDates(kToday));
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(MarkDay(), 1u);
}

TEST_F(ControlRefreshTest, DocumentServicesRefreshForTheDayGiven)
{
    const qint64 weekly = AddRecord(Day(QDate(2024, 6, 14)), 2);
    CRegisterFieldServices services;
    CTervikDoc doc;
    // Only the date part of the time matters for the result: from 8 June the next Friday is the
    // 14th. The mark is written too, so this route follows the once-a-day rule.
    services.RefreshControlDates(doc, QDateTime(QDate(2024, 6, 8), QTime(0, 0)));
    EXPECT_EQ(NextDate(weekly), QDate(2024, 6, 14));
    EXPECT_EQ(MarkDay(), 20240608u);
}

} // namespace control_schedule_test
