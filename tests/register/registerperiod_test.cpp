// The period words of register reports and the count of register records in
// a period, through the document's field answers too.
#include <gtest/gtest.h>

#include <QDateTime>

#include "common/printqstring.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "register/registerperiod.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "tests/register/registertestutil.h"

namespace register_period_test {

// Checks the wording and the counting of a period at two levels: the free functions that take
// dates, and the document's methods that take them from its settings header. The counting tests
// insert rows by plain SQL into a real register file, with Date stored as an OLE day number whose
// fraction is the time of day. The table counted is the one of the global g_registerOwner, so the
// owner is set before a count. The register path and the field services are process-wide as well
// and are put back afterwards.
QString U(const char* text) { return QString::fromUtf8(text); }

TEST(RegisterPeriodTest, PeriodWordsInRussianAndEnglish)
{
    // A period is worded in months only when it starts on a 1st, ends on a month's last day and
    // stays within one year. So 1 to 28 February 2024 is written as two dates, because that
    // February has 29 days. The double spaces belong to the expected texts.
    struct Case {
        QDate start, end;
        const char* russian;
        const char* english;
    } cases[] = {
        {{2023, 3, 1}, {2023, 3, 31}, "март 2023 г.", "March, 2023"},
        {{2023, 1, 1}, {2023, 12, 31}, "2023 г.", "January - December,  2023"},
        {{2023, 1, 1}, {2023, 3, 31}, "январь - март 2023 г.", "January - March,  2023"},
        {{2024, 2, 1}, {2024, 2, 29}, "февраль 2024 г.", "February, 2024"},
        {{2024, 2, 1}, {2024, 2, 28}, "с  01 февраля 2024 г. по  28 февраля 2024 г.",
         "February 01,  2024 - February 28,  2024"},
        {{2023, 1, 5}, {2023, 3, 7}, "с  05 января 2023 г. по  07 марта 2023 г.",
         "January 05,  2023 - March 07,  2023"},
        {{2022, 12, 1}, {2023, 1, 31}, "с  01 декабря 2022 г. по  31 января 2023 г.",
         "December 01,  2022 - January 31,  2023"},
        {{2023, 3, 1}, {2023, 4, 30}, "март - апрель 2023 г.", "March - April,  2023"},
        // February of a year that is not a leap year ends on the 28th.
        {{2023, 2, 1}, {2023, 2, 28}, "февраль 2023 г.", "February, 2023"},
        // A start after the end is never a run of months.
        {{2023, 5, 1}, {2023, 3, 31}, "с  01 мая 2023 г. по  31 марта 2023 г.",
         "May 01,  2023 - March 31,  2023"},
        // Whole months across a year end are no run either.
        {{2022, 11, 1}, {2023, 2, 28}, "с  01 ноября 2022 г. по  28 февраля 2023 г.",
         "November 01,  2022 - February 28,  2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start.toString(Qt::ISODate) + QLatin1Char(' ') + c.end.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(FormatPeriodRussian(c.start, c.end), U(c.russian));
        EXPECT_EQ(FormatPeriodEnglish(c.start, c.end), U(c.english));
    }
}

class RegisterCountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        // The owner comes first, because EnsureRegisterTable makes the table of the current
        // g_registerOwner.
        g_registerOwner = 100009;
        ASSERT_TRUE(EnsureRegisterTable());
    }
    void TearDown() override { SetRegisterDbPath(QString()); }

    // Writes to the table of the owner passed in, whatever g_registerOwner says; that table must
    // already exist. A failed ASSERT leaves only this helper, and the test goes on.
    void AddRecord(const QDateTime& when, int owner = 100009)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(RegisterTableName(owner))
                                   + QStringLiteral(" (Number, Date) VALUES (?, ?)"),
                               {1, *OleDateFromDateTime(when)}));
    }

    QString path;
};

TEST_F(RegisterCountTest, CountsBothEndDaysWholeAndOnlyTheOwnersTable)
{
    AddRecord(QDateTime(QDate(2023, 2, 28), QTime(23, 59)));  // before
    AddRecord(QDateTime(QDate(2023, 3, 1), QTime(0, 0)));     // first day
    AddRecord(QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    // 23:30 is stored as a fraction of about 0.98, so comparing with the bare day number of 31
    // March would lose this row.
    AddRecord(QDateTime(QDate(2023, 3, 31), QTime(23, 30)));  // last day, late
    AddRecord(QDateTime(QDate(2023, 4, 1), QTime(0, 0)));     // after
    // The second owner's table is made before its row is added. If the tables were mixed, the 10
    // March row would raise the first count from 3 to 4.
    g_registerOwner = 7;
    ASSERT_TRUE(EnsureRegisterTable());
    AddRecord(QDateTime(QDate(2023, 3, 10), QTime(9, 0)), 7);

    g_registerOwner = 100009;
    EXPECT_EQ(CountRecordsInPeriod(QDate(2023, 3, 1), QDate(2023, 3, 31)), QStringLiteral("3"));
    EXPECT_EQ(CountRecordsInPeriod(QDate(2023, 3, 31), QDate(2023, 3, 31)), QStringLiteral("1"));
    EXPECT_EQ(CountRecordsInPeriod(QDate(2024, 1, 1), QDate(2024, 12, 31)), QStringLiteral("0"));
    g_registerOwner = 7;
    EXPECT_EQ(CountRecordsInPeriod(QDate(2023, 3, 1), QDate(2023, 3, 31)), QStringLiteral("1"));
    // An owner without a table: the query fails, the count is 0.
    g_registerOwner = 8;
    EXPECT_EQ(CountRecordsInPeriod(QDate(2023, 3, 1), QDate(2023, 3, 31)), QStringLiteral("0"));
}

TEST_F(RegisterCountTest, NoRegisterFileGivesAnEmptyText)
{
    // A missing file gives an empty text, while a missing table in an existing file gives "0".
    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb"));
    EXPECT_EQ(CountRecordsInPeriod(QDate(2023, 3, 1), QDate(2023, 3, 31)), QString());
}

TEST_F(RegisterCountTest, DocumentFieldsAnswerFromItsPeriodAndKeepOtherServices)
{
    // Services installed before the register's keep answering the rest.
    struct Numbers : IRegisterServices {
        QString BuildBinderTable(const CTervikDoc&) override { return QStringLiteral("binder table"); }
    } numbers;
    IRegisterServices* before = CTervikDoc::SetRegisterServices(&numbers);
    InstallRegisterFieldServices();
    // Installing twice must not stack: the single removal below has to bring back numbers.
    InstallRegisterFieldServices();

    AddRecord(QDateTime(QDate(2023, 1, 31), QTime(23, 30)));
    CTervikDoc doc;
    doc.body.settingsTree.header.real1 = *OleDateFromDate(QDate(2023, 1, 1));
    // The end is midnight at the start of 31 January, yet the record of 23:30 that day counts.
    doc.body.settingsTree.header.real2 = *OleDateFromDate(QDate(2023, 1, 31));
    EXPECT_EQ(doc.FormatPeriodRussian(), U("январь 2023 г."));
    EXPECT_EQ(doc.FormatPeriodEnglish(), U("January, 2023"));
    EXPECT_EQ(doc.CountRecordsInPeriod(), QStringLiteral("1"));
    EXPECT_EQ(CTervikDoc::RegisterServices().BuildBinderTable(doc), QStringLiteral("binder table"));

    RemoveRegisterFieldServices();
    EXPECT_EQ(&CTervikDoc::RegisterServices(), &numbers);
    // numbers is a local object, so the earlier services must be back before it goes out of scope.
    CTervikDoc::SetRegisterServices(before);
}

} // namespace register_period_test
