// The control settings of a record: reading the record and the defaults of a
// record never on control, the schedule in words, switching control on and
// off, the date rule, and storing the record with its supplementary records
// in one transaction.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVariant>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "register/controlsettings.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace control_settings_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// The day the document counts as today: Saturday 15 June 2024.
const QDate kToday(2024, 6, 15);

TEST(ControlScheduleTextTest, EveryPeriodInWords)
{
    // The weekly wording changes with the gender of the weekday, so all seven are listed. For
    // quarterly the place in the quarter is (month - 1) % 3 + 1: May gives 4 % 3 + 1 = 2 and
    // September gives 8 % 3 + 1 = 3.
    const struct Case {
        QDate control;
        int period;
        const char* text;
    } cases[] = {
        {{2024, 6, 16}, 1, "16 июня 2024 года"},
        {{2025, 1, 3}, 1, "3 января 2025 года"},
        {{2024, 12, 31}, 1, "31 декабря 2024 года"},
        // Weekly by the control date's weekday, Sunday to Saturday.
        {{2024, 6, 16}, 2, "каждое воскресенье до 16.06.2024 г."},
        {{2024, 6, 17}, 2, "каждый понедельник до 17.06.2024 г."},
        {{2024, 6, 18}, 2, "каждый вторник до 18.06.2024 г."},
        {{2024, 6, 19}, 2, "каждую среду до 19.06.2024 г."},
        {{2024, 6, 20}, 2, "каждый четверг до 20.06.2024 г."},
        {{2024, 6, 21}, 2, "каждую пятницу до 21.06.2024 г."},
        {{2024, 6, 22}, 2, "каждую субботу до 22.06.2024 г."},
        {{2024, 7, 5}, 3, "5 числа каждого месяца до 05.07.2024 г."},
        // Quarterly: the month's place in its quarter.
        {{2025, 1, 15}, 4, "15 числа 1 месяца каждого квартала до 15.01.2025 г."},
        {{2025, 3, 15}, 4, "15 числа 3 месяца каждого квартала до 15.03.2025 г."},
        {{2025, 4, 15}, 4, "15 числа 1 месяца каждого квартала до 15.04.2025 г."},
        {{2025, 5, 15}, 4, "15 числа 2 месяца каждого квартала до 15.05.2025 г."},
        {{2025, 9, 1}, 4, "1 числа 3 месяца каждого квартала до 01.09.2025 г."},
        {{2025, 12, 15}, 4, "15 числа 3 месяца каждого квартала до 15.12.2025 г."},
        {{2026, 2, 1}, 5, "1-го февраля каждого года до 01.02.2026 г."},
        {{2026, 8, 23}, 5, "23-го августа каждого года до 23.08.2026 г."},
        // Any other period: the date alone.
        {{2024, 7, 5}, 0, "05.07.2024 г."},
        {{2024, 7, 5}, 6, "05.07.2024 г."},
        {{2024, 7, 5}, -1, "05.07.2024 г."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DescribeSchedule(c.control, c.period), U(c.text));
    }
    // Month names stand in the genitive, as they follow a day number, and are indexed by month -
    // 1. Day 2 is used because the wording writes it without a leading zero, unlike the 05.07.2024
    // form.
    const char* const months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                  "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DescribeSchedule(QDate(2030, month, 2), 1), U("2 ") + U(months[month - 1]) + U(" 2030 года"));
    EXPECT_EQ(NextDateCaption(QDate(2024, 7, 5)), U("Задание для контроля на 05.07.2024 г."));
}

TEST(ControlDateRuleTest, OnlyADateAfterTodayIsAccepted)
{
    // Today itself is refused; tomorrow is the first accepted day. An invalid date is refused with
    // the same message as a past one.
    const struct {
        QDate chosen;
        bool accepted;
    } cases[] = {{kToday.addDays(-30), false}, {kToday.addDays(-1), false}, {kToday, false},
                 {kToday.addDays(1), true},    {kToday.addYears(3), true},  {QDate(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toString().toStdString());
        // Made anew for each case, so a message from an earlier refusal is not counted against the
        // next date.
        MessageRecorder messages;
        EXPECT_EQ(AcceptControlDate(c.chosen, kToday), c.accepted);
        EXPECT_EQ(messages.Texts(),
                  c.accepted ? QStringList() : QStringList{U("Выберите дату контроля позднее текущей даты")});
    }
}

// What a record of the register holds of its control.
struct StoredControl {
    // Kept as raw values so that a test can compare a record before and after a store without a
    // date conversion hiding a difference.
    QVariant setControl, nextControl, order, choice;
};

// Sets up a register file, an owner table and a document whose creation time fixes today, so the
// computed dates do not depend on the day the tests run.
class ControlSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("ctlsettings")));
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        savedOwner = g_registerOwner;
        g_registerOwner = 100009;
        ASSERT_TRUE(EnsureRegisterTable());
        // The settings take today from the document's creation time. The afternoon hour shows that
        // only the date part counts.
        doc.creationTime = QDateTime(kToday, QTime(14, 30));
    }
    void TearDown() override
    {
        // One test makes the file read-only; write access is given back here in case that test
        // stops before doing so itself.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
        g_registerOwner = savedOwner;
    }

    // Expects a valid date within the convertible range, since the result is dereferenced without
    // a check.
    static QVariant Day(const QDate& day) { return *OleDateFromDate(day); }

    // A main record on control and two supplementary records of it, and an
    // unrelated main record; ids in that order.
    void MakeContractWithSupplements()
    {
        // Added first because its id goes into KontragentID of the supplements, which is what ties
        // them to it; main records hold 0 there.
        main = regrows::AddRecord({{"Name", U("Договор")}, {"KontragentID", 0}, {"Set_contr", Day({2024, 9, 20})},
                                   {"Temp_contr", Day({2024, 7, 20})}, {"Choice", 3}, {"m_Order", U("Сверка")}});
        // Period -1 and dates of their own set the supplements apart from the main record, so a
        // test can tell which fields a store passed on and which it left.
        firstSupplement = regrows::AddRecord({{"KontragentID", main}, {"Set_contr", Day({2024, 8, 1})},
                                              {"Temp_contr", Day({2024, 8, 1})}, {"Choice", -1}});
        secondSupplement = regrows::AddRecord({{"KontragentID", main}, {"Set_contr", Day({2024, 8, 2})},
                                               {"Temp_contr", Day({2024, 8, 2})}, {"Choice", -1}});
        other = regrows::AddRecord({{"KontragentID", 0}, {"Set_contr", Day({2024, 10, 1})},
                                    {"Temp_contr", Day({2024, 10, 1})}, {"Choice", 1}, {"m_Order", U("Иное")}});
        ASSERT_GT(other, 0);
    }

    // Reads through a connection of its own, so it sees what was really stored and not what a
    // settings object holds. A missing record gives four null values.
    StoredControl Read(int id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        // The column order must match the member order of StoredControl, because the result is
        // filled by position.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Set_contr, Temp_contr, m_Order, Choice FROM ")
                                + QuotedRegisterTable() + QStringLiteral(" WHERE BookID=?"),
                            {id}));
        if (rs.IsEOF())
            return {};
        return {rs.GetFieldValue(0), rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3)};
    }

    static QDate AsDate(const QVariant& value) { return DateFromOleDate(value.toDouble()).value_or(QDate()); }

    QString path;
    int savedOwner = 0;
    CTervikDoc doc;
    // Stay 0 until MakeContractWithSupplements has run, so tests using these ids call it first.
    int main = 0, firstSupplement = 0, secondSupplement = 0, other = 0;
};

TEST_F(ControlSettingsTest, ARecordNeverOnControlOpensOffWithTomorrow)
{
    const int id = regrows::AddRecord({{"Name", U("Договор")}, {"KontragentID", 0}, {"Choice", 0}});
    CControlSettings settings(&doc, id, 0);
    EXPECT_TRUE(settings.RecordFound());
    EXPECT_EQ(settings.today, kToday);
    EXPECT_FALSE(settings.onControl);
    EXPECT_EQ(settings.period, 0);
    // Tomorrow, 16 June, is the earliest day AcceptControlDate lets through, so the default can be
    // kept as it is.
    EXPECT_EQ(settings.controlDate, kToday.addDays(1));
    EXPECT_EQ(settings.nextDate, kToday.addDays(1));
    EXPECT_EQ(settings.ScheduleText(), U(" не действующий / снят с контроля "));
    // While off control there is no task to announce, so the caption is empty although a next date
    // is already set.
    EXPECT_EQ(settings.TaskCaption(), QString());

    // Switched on: once, tomorrow.
    settings.SwitchOn();
    // Period 0 means off, so switching on has to replace it with a real one, and 1 is the default.
    EXPECT_EQ(settings.period, 1);
    EXPECT_EQ(settings.ScheduleText(), U("16 июня 2024 года"));
    EXPECT_EQ(settings.TaskCaption(), U("Задание для контроля на 16.06.2024 г."));
}

TEST_F(ControlSettingsTest, WhatCannotBeReadLeavesTheDefaults)
{
    // Four ways for the read to fail. The owner table exists but is empty in the first two; the
    // last two take away the table or the file.
    const struct Case {
        int recordId;
        bool missingTable, missingFile;
        const char* why;
    } cases[] = {
        {-1, false, false, "no record asked for"},
        {42, false, false, "no such record"},
        {1, true, false, "no owner table"},
        {1, false, true, "no register file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Owner and path are set again for every case, so that the fault of one case does not
        // carry over into the next.
        g_registerOwner = c.missingTable ? 55 : 100009;
        SetRegisterDbPath(c.missingFile ? path + U(".missing") : path);
        // Stands before the constructor because the read happens there, and a failed read is
        // expected to stay silent.
        MessageRecorder messages;
        CControlSettings settings(&doc, c.recordId, 0);
        EXPECT_FALSE(settings.RecordFound());
        EXPECT_FALSE(settings.onControl);
        EXPECT_EQ(settings.period, 0);
        EXPECT_EQ(settings.task, QString());
        EXPECT_EQ(settings.controlDate, kToday.addDays(1));
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

TEST_F(ControlSettingsTest, ARecordOnControlOpensWithItsScheduleAndNextDate)
{
    // Seen from 15 June 2024: quarterly on day 10 moves three months ahead to 10 September,
    // monthly on day 10 has passed and gives 10 July. A task holding just the text &nbsp; counts
    // as empty, like a null or blank one.
    const struct Case {
        QDate control;
        int period;
        QVariant order;
        QDate next;
        const char* schedule;
        QString task;
    } cases[] = {
        {{2024, 6, 21}, 2, U("Позвонить"), {2024, 6, 21}, "каждую пятницу до 21.06.2024 г.", U("Позвонить")},
        {{2025, 5, 10}, 4, U("&nbsp;"), {2024, 9, 10}, "10 числа 2 месяца каждого квартала до 10.05.2025 г.",
         QString()},
        // Quarterly on today's day: this month.
        {{2025, 12, 15}, 4, QVariant(), {2024, 6, 15}, "15 числа 3 месяца каждого квартала до 15.12.2025 г.",
         QString()},
        {{2025, 6, 10}, 3, U(""), {2024, 7, 10}, "10 числа каждого месяца до 10.06.2025 г.", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        // Temp_contr gets an old date on purpose: the expected next dates show that it is computed
        // on opening and not taken from the record.
        const int id = regrows::AddRecord({{"KontragentID", 0}, {"Set_contr", Day(c.control)}, {"Choice", c.period},
                                           {"m_Order", c.order}, {"Temp_contr", Day({2000, 1, 1})}});
        CControlSettings settings(&doc, id, 0);
        EXPECT_TRUE(settings.onControl);
        EXPECT_EQ(settings.period, c.period);
        EXPECT_EQ(settings.controlDate, c.control);
        EXPECT_EQ(settings.nextDate, c.next);
        EXPECT_EQ(settings.ScheduleText(), U(c.schedule));
        EXPECT_EQ(settings.task, c.task);
        EXPECT_EQ(settings.ShownTask(), c.task);
        EXPECT_EQ(settings.TaskCaption(), NextDateCaption(c.next));
    }
}

TEST_F(ControlSettingsTest, SwitchingOffAndOnKeepsTheTaskAndThePeriod)
{
    const int id = regrows::AddRecord(
        {{"KontragentID", 0}, {"Set_contr", Day({2024, 12, 15})}, {"Choice", 3}, {"m_Order", U("Сверка")}});
    CControlSettings settings(&doc, id, 0);
    // Changed in the object only, without a store, so the text checked after switching back on
    // must have been kept in memory.
    settings.task = U("Сверка актов");
    settings.SwitchOff();
    // Switching off hides the task but does not clear it; ShownTask is empty while the task member
    // keeps its text.
    EXPECT_EQ(settings.ShownTask(), QString());
    EXPECT_EQ(settings.ScheduleText(), OffControlScheduleText());
    settings.SwitchOn();
    EXPECT_EQ(settings.ShownTask(), U("Сверка актов"));
    EXPECT_EQ(settings.period, 3);
    // Monthly on day 15 with today being the 15th: the day itself counts, so the next date is
    // today.
    EXPECT_EQ(settings.nextDate, QDate(2024, 6, 15));

    // A period that is none of the five becomes "once" when switched on.
    const int supplement = regrows::AddRecord({{"KontragentID", id}, {"Set_contr", Day({2024, 8, 1})}, {"Choice", -1}});
    CControlSettings negative(&doc, supplement, 0);
    // A stored period of -1 opens as off control, although the refresh of the whole table gives
    // such a record its control date.
    EXPECT_FALSE(negative.onControl);
    negative.SwitchOn();
    EXPECT_EQ(negative.period, 1);
    EXPECT_EQ(negative.ScheduleText(), U("1 августа 2024 года"));
}

TEST_F(ControlSettingsTest, OkStoresTheRecordAndThePeriodOfItsSupplements)
{
    MakeContractWithSupplements();
    CControlSettings settings(&doc, main, 0);
    settings.SetPeriod(2);
    settings.SetControlDate(QDate(2024, 8, 30)); // a Friday
    // Quotes, an apostrophe and a semicolon must come back unchanged, which requires the task to
    // be passed as a value and not pasted into the SQL text.
    settings.task = U("Проверить \"оплату\" O'Neil; DROP TABLE x");
    MessageRecorder messages;
    ASSERT_EQ(settings.Store(), ControlStoreOutcome::Stored);
    EXPECT_TRUE(messages.Texts().isEmpty());

    const StoredControl stored = Read(main);
    EXPECT_EQ(AsDate(stored.setControl), QDate(2024, 8, 30));
    // The weekday comes from the new control date, a Friday; the first Friday from Saturday 15
    // June is the 21st.
    EXPECT_EQ(AsDate(stored.nextControl), QDate(2024, 6, 21));
    EXPECT_EQ(stored.order.toString(), settings.task);
    EXPECT_EQ(stored.choice.toInt(), 2);
    // The supplements take the period; their dates stay.
    EXPECT_EQ(Read(firstSupplement).choice.toInt(), 2);
    // The supplement keeps 1 August in both dates, so only the period is passed down from the main
    // record.
    EXPECT_EQ(AsDate(Read(firstSupplement).setControl), QDate(2024, 8, 1));
    EXPECT_EQ(AsDate(Read(firstSupplement).nextControl), QDate(2024, 8, 1));
    EXPECT_EQ(Read(secondSupplement).choice.toInt(), 2);
    // Another record is untouched.
    EXPECT_EQ(Read(other).choice.toInt(), 1);
    EXPECT_EQ(Read(other).order.toString(), U("Иное"));
}

// The control date 30.12.1899 would be stored as the date number 0, "no
// date": it is refused with the reason, on control or off, and the record
// keeps what it held.
TEST_F(ControlSettingsTest, TheDayThatStandsForNoDateIsRefused)
{
    MakeContractWithSupplements();
    // Taken once before the loop. Every round must leave the record equal to it, so a write in one
    // round would also show in the next.
    const StoredControl before = Read(main);
    // Covers off, once and monthly, because the refusal must not depend on how the next date is
    // worked out.
    for (const int period : {0, 1, 3}) {
        SCOPED_TRACE(period);
        CControlSettings settings(&doc, main, 0);
        if (period == 0)
            settings.SwitchOff();
        else
            settings.SetPeriod(period);
        settings.SetControlDate(QDate(1899, 12, 30));
        MessageRecorder messages;
        EXPECT_EQ(settings.Store(), ControlStoreOutcome::StaysOpen);
        ASSERT_EQ(messages.Texts().size(), 1);
        // Only the date is looked for, so the wording around it can change without breaking the
        // test.
        EXPECT_TRUE(messages.Texts().front().contains(U("30.12.1899")));
        const StoredControl after = Read(main);
        // Compared as raw values, because a date number of 0 written here could be lost in a
        // conversion to QDate.
        EXPECT_EQ(after.setControl, before.setControl);
        EXPECT_EQ(after.nextControl, before.nextControl);
        EXPECT_EQ(after.choice, before.choice);
    }
}

TEST_F(ControlSettingsTest, OffStoresPeriodZeroAnEmptyTaskAndAComputedNextDate)
{
    MakeContractWithSupplements();
    // Taken off control before, with a control date that has passed: opened
    // off, the next date is never computed in the dialog.
    const int earlier = regrows::AddRecord({{"KontragentID", 0}, {"Set_contr", Day({2024, 3, 1})},
                                            {"Temp_contr", Day({2024, 3, 1})}, {"Choice", 0}, {"m_Order", U("x")}});
    // For period 0 the next date is the control date itself. The main record therefore moves from
    // 20 July to 20 September, and the earlier one keeps 1 March although that day has passed.
    const struct {
        int id;
        QDate control;
    } cases[] = {{main, {2024, 9, 20}}, {earlier, {2024, 3, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CControlSettings settings(&doc, c.id, 0);
        settings.SwitchOff();
        ASSERT_EQ(settings.Store(), ControlStoreOutcome::Stored);
        const StoredControl stored = Read(c.id);
        EXPECT_EQ(stored.choice.toInt(), 0);
        // Both records held a task before. The hidden text stays in the object, but the empty
        // shown one is what gets stored.
        EXPECT_EQ(stored.order.toString(), QString());
        EXPECT_EQ(AsDate(stored.setControl), c.control);
        EXPECT_EQ(AsDate(stored.nextControl), c.control);
        // Guards against storing 0, the number that stands for no date, when the dialog was opened
        // off and had no next date computed.
        EXPECT_GT(stored.nextControl.toDouble(), 0.0);
    }
    // Period 0 reaches the supplements as well, replacing their -1, while the unrelated record
    // keeps its 1.
    EXPECT_EQ(Read(firstSupplement).choice.toInt(), 0);
    EXPECT_EQ(Read(secondSupplement).choice.toInt(), 0);
    EXPECT_EQ(Read(other).choice.toInt(), 1);
}

TEST_F(ControlSettingsTest, AnEmptyTaskIsStoredEmptyAndReadBackEmpty)
{
    const int id = regrows::AddRecord({{"KontragentID", 0}, {"Choice", 0}});
    CControlSettings settings(&doc, id, 0);
    // Gives period 1 and tomorrow as the control date, which the stored values below must show.
    settings.SwitchOn();
    settings.task.clear();
    ASSERT_EQ(settings.Store(), ControlStoreOutcome::Stored);
    const StoredControl stored = Read(id);
    EXPECT_EQ(stored.order.toString(), QString());
    EXPECT_EQ(stored.choice.toInt(), 1);
    EXPECT_EQ(AsDate(stored.setControl), kToday.addDays(1));
    EXPECT_EQ(AsDate(stored.nextControl), kToday.addDays(1));

    // Opened a second time to check the way back: an empty task must not turn into some
    // placeholder text on reading.
    CControlSettings again(&doc, id, 0);
    EXPECT_TRUE(again.onControl);
    EXPECT_EQ(again.task, QString());
    EXPECT_EQ(again.ShownTask(), QString());
}

TEST_F(ControlSettingsTest, WithoutARecordIdOkAddsARecordOfTheControlFields)
{
    const int before = regrows::RecordCount();
    // An id of -1 means no record yet, so storing adds one. An id that is given but not found is
    // treated differently: it is refused, as the last test shows.
    CControlSettings settings(&doc, -1, 0);
    settings.SwitchOn();
    settings.task = U("Новое");
    ASSERT_EQ(settings.Store(), ControlStoreOutcome::Stored);
    EXPECT_EQ(regrows::RecordCount(), before + 1);
}

TEST_F(ControlSettingsTest, AFailedWriteStoresNothing)
{
    MakeContractWithSupplements();
    const struct Case {
        const char* why;
        // Run after the settings have been read and before Store, so that opening succeeds and
        // only the write meets the fault.
        std::function<void()> breakIt;
        // Failures while writing leave the dialog open for another try; a register that cannot be
        // opened for writing cancels it.
        ControlStoreOutcome outcome;
        const char* message; // null: none
    } cases[] = {
        {"the second supplement refuses its period",
         [&] {
             CDaoDatabase db;
             ASSERT_TRUE(db.Open(path));
             // Refuses only the second supplement, so changes already made to other records in the
             // same store must be rolled back. The word in RAISE is the one that appears in
             // brackets in the expected message.
             ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Choice ON book100009 "
                                                   "WHEN OLD.BookID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                        .arg(secondSupplement)));
         },
         // The database's reason stands under the message.
         ControlStoreOutcome::StaysOpen, "Ошибка при изменени поля Choice подчиненных документов\nзначение нарушает ограничение таблицы (no)"},
        {"the record refuses its fields",
         [&] {
             CDaoDatabase db;
             ASSERT_TRUE(db.Open(path));
             // Fires on any column of the main record, unlike the trigger above, which watches
             // only Choice on a supplement.
             ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON book100009 "
                                                   "WHEN OLD.BookID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                        .arg(main)));
         },
         ControlStoreOutcome::StaysOpen, "Ошибка при изменени полей\nзначение нарушает ограничение таблицы (no)"},
        {"the register file is read-only",
         [&] { ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner)); }, ControlStoreOutcome::Cancelled,
         nullptr},
        {"the owner table is gone",
         [&] {
             CDaoDatabase db;
             ASSERT_TRUE(db.Open(path));
             // Renamed instead of dropped, so the rows survive and can be compared once the name
             // is put back.
             ASSERT_TRUE(db.Execute(QStringLiteral("ALTER TABLE book100009 RENAME TO kept")));
         },
         ControlStoreOutcome::Cancelled, "Нельзя открыть запись для сохранении данных"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CControlSettings settings(&doc, main, 0);
        ASSERT_TRUE(settings.RecordFound());
        c.breakIt();
        // Period, date and task all differ from the stored 3, 20 September 2024 and old text, so
        // even a partly kept write would show below.
        settings.SetPeriod(5);
        settings.SetControlDate(QDate(2025, 2, 1));
        settings.task = U("Другое");
        MessageRecorder messages;
        EXPECT_EQ(settings.Store(), c.outcome);
        // Compares the whole list, so a second message fails the test just as a missing one does.
        EXPECT_EQ(messages.Texts(), c.message ? QStringList{U(c.message)} : QStringList());

        // Put right again; everything is as it was.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The same repair runs after every case. IF EXISTS covers the cases without a trigger, and
        // a trigger left behind would block the next case's writes.
        db.Execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        // The result is ignored on purpose: the rename succeeds only after the case that moved the
        // table away and fails in the others.
        db.Execute(QStringLiteral("ALTER TABLE kept RENAME TO book100009"));
        // Closed before Read opens its own connection to the same file.
        db.Close();
        const StoredControl stored = Read(main);
        // The values from MakeContractWithSupplements must still stand, which also makes them the
        // starting point for the next case.
        EXPECT_EQ(stored.choice.toInt(), 3);
        EXPECT_EQ(stored.order.toString(), U("Сверка"));
        EXPECT_EQ(AsDate(stored.setControl), QDate(2024, 9, 20));
        EXPECT_EQ(AsDate(stored.nextControl), QDate(2024, 7, 20));
        EXPECT_EQ(Read(firstSupplement).choice.toInt(), -1);
        EXPECT_EQ(Read(secondSupplement).choice.toInt(), -1);
    }
}

TEST_F(ControlSettingsTest, AMissingRecordIsNotAddedByOk)
{
    CControlSettings settings(&doc, 42, 0);
    settings.SwitchOn();
    MessageRecorder messages;
    // The record may have been deleted since its id was chosen. The store reports this and stays
    // open, and the count below proves that no new record took its place.
    EXPECT_EQ(settings.Store(), ControlStoreOutcome::StaysOpen);
    EXPECT_EQ(messages.Texts(), QStringList{U("Ошибка при изменении записи")});
    EXPECT_EQ(regrows::RecordCount(), 0);
}

} // namespace control_settings_test
