// tervik-tool register set-control: a record put on control, its control
// changed and taken off, its supplementary records following it; bad usage,
// unreadable dates, an unknown record and a register that cannot be written.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QVariant>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "toolrun.h"

namespace register_setcontrol_tool_test {

using toolrun::RunTool;

// Tests a command that changes the register, by running it and then reading the file back. The
// fixture stores four records: main record 1, its supplements 2 and 3, and the unrelated main
// record 4. Run starts the tool on that file, Read fetches one record's control fields as a
// StoredControl, and Hash covers the whole file where nothing at all may change. Successful
// changes are followed field by field, refusals by the hash, and a write that breaks off halfway
// by the old values still being there.
QString U(const char* text) { return QString::fromUtf8(text); }

double Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

// A value that cannot be converted gives an invalid QDate, which equals none of the real dates
// expected.
QDate AsDate(const QVariant& value) { return DateFromOleDate(value.toDouble()).value_or(QDate()); }

// The control fields of one record, both as read and as expected. The default choice is a value
// the tests never store; -1 would not do, because the supplements start with it. A missing record
// therefore cannot pass for a stored one.
struct StoredControl {
    QDate setControl, nextControl;
    QString order;
    int choice = -99;
};

class RegisterSetControlTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::MakeTempFolder(QStringLiteral("setcontrol")) + QStringLiteral("registry.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The fields the control settings read first, then the rest of a register's.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE book100009 (BookID INTEGER PRIMARY KEY, "
                                              "KontragentID INTEGER, Set_contr REAL, Temp_contr REAL, "
                                              "m_Order TEXT, Choice INTEGER, Number INTEGER, NumberS TEXT, "
                                              "Date REAL, Kontragent TEXT, Name TEXT, Status TEXT, Predmet TEXT, "
                                              "Price INTEGER, Deb INTEGER, Cred INTEGER, Srok_isp REAL, "
                                              "Srok_opl REAL, Date_contr REAL, Form_rasch TEXT, Otv TEXT, "
                                              "Body TEXT, NF TEXT, vtorDate REAL, vtorNum TEXT)")));
        // Each record starts with its own dates, so a change that reaches the wrong one shows. The
        // second value is KontragentID: 0 for a main record, otherwise the BookID of the main
        // record, here 1 for both supplements.
        const QVariantList rows[] = {
            {1, 0, Day(2024, 9, 20), Day(2024, 7, 20), U("Сверка"), 3},
            {2, 1, Day(2024, 8, 1), Day(2024, 8, 1), U("&nbsp;"), -1},
            {3, 1, Day(2024, 8, 2), Day(2024, 8, 2), U("&nbsp;"), -1},
            {4, 0, Day(2024, 10, 1), Day(2024, 10, 1), U("Иное"), 1},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book100009 (BookID, KontragentID, Set_contr, Temp_contr, m_Order, Choice) "
                                                   "VALUES (?, ?, ?, ?, ?, ?)"), row));
    }
    // One test makes the register read-only. The owner's rights are put back here, not at the end
    // of that test, because this runs even when a failed assertion has ended the test early.
    void TearDown() override { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

    toolrun::ToolResult Run(const QStringList& args)
    {
        return RunTool(QStringList{U("register"), U("--db"), path, U("set-control")} + args);
    }

    // EXPECT is used because the ASSERT macros need a function that returns void. The column
    // numbers below follow the order of the SELECT.
    StoredControl Read(int id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Set_contr, Temp_contr, m_Order, Choice FROM book100009 "
                                           "WHERE BookID=?"),
                            {id}));
        if (rs.IsEOF())
            return {};
        return {AsDate(rs.GetFieldValue(0)), AsDate(rs.GetFieldValue(1)), rs.GetFieldText(2),
                rs.GetFieldValue(3).toInt()};
    }

    QByteArray Hash() const
    {
        return QCryptographicHash::hash(testenv::ReadFileBytes(path), QCryptographicHash::Sha256);
    }

    QString path;
};

TEST_F(RegisterSetControlTool, StoresTheControlAsTheDialogDoes)
{
    // The cases build on each other and must stay in this order: all change record 1, and the
    // second gives no --task to show that the text from the first is kept. From Saturday
    // 15.06.2024, the weekly case takes the Friday of 30.08.2024 and gets 21.06; the quarterly one
    // takes day 10 three months after June and gets 10.09. With period 0 the task "x" is not
    // stored, and the date is kept although it is past.
    const struct Case {
        QStringList args;
        StoredControl main;
        int supplementChoice;
        const char* why;
    } cases[] = {
        {{U("1"), U("--date"), U("30.08.2024"), U("--period"), U("2"), U("--task"), U("Позвонить 'юристу'"),
          U("--today"), U("15.06.2024")},
         {{2024, 8, 30}, {2024, 6, 21}, U("Позвонить 'юристу'"), 2},
         2,
         "weekly with a task"},
        {{U("1"), U("--today"), U("15.06.2024"), U("--period"), U("4"), U("--date"), U("10 мая 2025 г.")},
         {{2025, 5, 10}, {2024, 9, 10}, U("Позвонить 'юристу'"), 4},
         4,
         "quarterly, the task kept"},
        {{U("1"), U("--date"), U("10.05.2025"), U("--period"), U("1"), U("--task"), U(""), U("--today"),
          U("15.06.2024")},
         {{2025, 5, 10}, {2025, 5, 10}, QString(), 1},
         1,
         "once, an empty task"},
        {{U("1"), U("--date"), U("01.03.2024"), U("--period"), U("0"), U("--task"), U("x"), U("--today"),
          U("15.06.2024")},
         {{2024, 3, 1}, {2024, 3, 1}, QString(), 0},
         0,
         "off control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const toolrun::ToolResult run = Run(c.args);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(run.Out(), QString());
        const StoredControl stored = Read(1);
        EXPECT_EQ(stored.setControl, c.main.setControl);
        EXPECT_EQ(stored.nextControl, c.main.nextControl);
        EXPECT_EQ(stored.order, c.main.order);
        EXPECT_EQ(stored.choice, c.main.choice);
        for (int supplement : {2, 3}) {
            EXPECT_EQ(Read(supplement).choice, c.supplementChoice);
            // Supplements take over the period but keep their own dates, 1 August for record 2 and
            // 2 August for record 3, which is the day supplement - 1.
            EXPECT_EQ(Read(supplement).setControl, QDate(2024, 8, supplement - 1));
        }
        // Record 4 is a main record of its own, so no case may touch it.
        EXPECT_EQ(Read(4).choice, 1);
        EXPECT_EQ(Read(4).order, U("Иное"));
    }
}

TEST_F(RegisterSetControlTool, RefusesWithoutWriting)
{
    // Taken over the whole file and compared once after all cases, so it catches any write, but
    // does not tell which case made it.
    const QByteArray before = Hash();
    const QStringList good{U("1"), U("--date"), U("30.08.2024"), U("--period"), U("2")};
    // Code 2 stands for arguments that are refused, code 3 for a good command naming a record the
    // register lacks. 30.12.1899 is day zero of OLE dates, stored as 0, and is refused even with
    // period 0, which takes a record off control.
    const struct Case {
        QStringList args;
        int code;
        const char* err; // a part of standard error; null: the usage
    } cases[] = {
        {{}, 2, nullptr},
        {good.mid(0, 3), 2, nullptr},
        {good.mid(0, 4), 2, nullptr},
        {{U("x"), U("--date"), U("30.08.2024"), U("--period"), U("2")}, 2, nullptr},
        {{U("0"), U("--date"), U("30.08.2024"), U("--period"), U("2")}, 2, nullptr},
        {{U("1"), U("--date"), U("30.08.2024"), U("--period"), U("6")}, 2, "--period is 0 to 5"},
        {{U("1"), U("--date"), U("30.08.2024"), U("--period"), U("-1")}, 2, "--period is 0 to 5"},
        {{U("1"), U("--date"), U("30.12.1899"), U("--period"), U("2")}, 2, "30.12.1899"},
        {{U("1"), U("--date"), U("30.12.1899"), U("--period"), U("0")}, 2, "30.12.1899"},
        {good + QStringList{U("--period"), U("3")}, 2, nullptr},
        {good + QStringList{U("--owner"), U("3")}, 2, "unknown option \"--owner\""},
        {{U("1"), U("--date"), U("31.02.2024"), U("--period"), U("2")}, 2, "unreadable date \"31.02.2024\""},
        {good + QStringList{U("--today"), U("вчера")}, 2, "unreadable date \"вчера\""},
        {{U("77"), U("--date"), U("30.08.2024"), U("--period"), U("2")}, 3, "no record 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = Run(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.Out(), QString());
        if (c.err)
            EXPECT_TRUE(run.Err().contains(U(c.err))) << run.Err().toStdString();
        else
            EXPECT_TRUE(run.Err().contains(U("set-control ID --date DATE"))) << run.Err().toStdString();
    }
    EXPECT_EQ(Hash(), before);
}

TEST_F(RegisterSetControlTool, AFailedWriteLeavesEveryRecordAsItWas)
{
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // Lets the command fail partway: the update of Choice is refused for record 3 only. ABORT
        // undoes just the statement that met it, so anything an earlier statement wrote to record
        // 1 must be rolled back by the command.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Choice ON book100009 "
                                              "WHEN OLD.BookID = 3 BEGIN SELECT RAISE(ABORT, 'no'); END")));
    }
    toolrun::ToolResult run = Run({U("1"), U("--date"), U("30.08.2024"), U("--period"), U("0")});
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.Err().contains(U("Ошибка при изменени поля Choice подчиненных документов")))
        << run.Err().toStdString();
    // Period 0 would have set the choice to 0 and emptied the task, so the old values show that
    // the main record was restored too.
    EXPECT_EQ(Read(1).choice, 3);
    EXPECT_EQ(Read(1).order, U("Сверка"));
    EXPECT_EQ(Read(2).choice, -1);

    // A register file that cannot be written.
    const QByteArray before = Hash();
    // The file stays readable, so only writing can fail. The trigger is still in place and would
    // also end the command with code 3; the message checked below tells the two failures apart.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    run = Run({U("1"), U("--date"), U("30.08.2024"), U("--period"), U("0")});
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.Err().contains(U("cannot be written"))) << run.Err().toStdString();
    EXPECT_EQ(Hash(), before);
}

} // namespace register_setcontrol_tool_test
