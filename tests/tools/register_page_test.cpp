// tervik-tool register page and control: the register page and the extract
// composed from the installed templates with the period, selection and
// supplements asked for; the control journal for a day, after the control
// dates were brought up to that day; bad usage, dates that do not read and a
// template that cannot be read.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "toolrun.h"

namespace register_page_tool_test {

using toolrun::RunTool;

// Tests two commands against a register file made afresh for each test. The fixture creates the
// table, Add fills it, Register puts the file's path in front of a command's own arguments, and
// RunTool runs the tool on it. Results are read in two ways: from the printed page, by its text
// and its number cells, and from the file itself, where the control command stores the next
// control date. Records must be added before the tool runs, and the control test depends on the
// order of its runs, since each works on what the file then holds.
QString U(const char* text) { return QString::fromUtf8(text); }

// A date as the register stores it, a number of days. A date that does not exist becomes 0.0, the
// same value the tests give to records without a control date, so a mistyped date here would not
// fail by itself.
double Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

QStringList Args(std::initializer_list<const char*> args)
{
    QStringList list;
    for (const char* arg : args)
        list << U(arg);
    return list;
}

QString Installed(const char* name) { return QStringLiteral(TERVIK_DATA_DIR "/archives/") + U(name); }

// The record numbers in the page's rows (the number cells' text).
QStringList RowNumbers(const QString& page)
{
    // Ties a number cell to its click handler, so other right-aligned cells are not taken for
    // record numbers; the quotes around the alignment are optional. If a template changes this
    // markup, the list comes back empty, which looks the same as a page without rows.
    static const QRegularExpression numberCell(
        QStringLiteral("<TD ALIGN=\"?right\"? WIDTH=5% onclick='window\\.external\\.Direc\\(\\d+\\);event\\.stopPropagation\\(\\)'[^>]*>([^<]*)</TD>"));
    QStringList numbers;
    for (auto m = numberCell.globalMatch(page); m.hasNext();)
        numbers << m.next().captured(1);
    return numbers;
}

class RegisterPageTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::MakeTempFolder(QStringLiteral("regpage")) + QStringLiteral("registry.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "CREATE TABLE book100009 (BookID INTEGER PRIMARY KEY, Number INTEGER, NumberS TEXT, Date REAL, "
            "KontragentID INTEGER, Kontragent TEXT, Name TEXT, Status TEXT, Predmet TEXT, Price INTEGER, Deb "
            "INTEGER, Cred INTEGER, Date_contr REAL, Form_rasch TEXT, Otv TEXT, NF TEXT, Temp_contr REAL, "
            "Set_contr REAL, Choice INTEGER, m_Order TEXT, vtorDate REAL, vtorNum TEXT, Srok_isp REAL, Srok_opl "
            "REAL, Body TEXT)")));
    }

    // A main record has main = 0. A supplement gives its main record's BookID there, repeats the
    // main record's number and date in the first fields, and carries its own in ownNumber and
    // ownDate: record 3 of the tests is "1/1" of 20.03.2024 under contract 1 of 05.03.2024. The
    // number is stored twice, as an integer and as text. A failed assertion leaves only this
    // helper, and the calling test goes on.
    void Add(int id, const char* number, double date, const char* name, int choice, double control, int main = 0,
             const char* ownNumber = "", double ownDate = 0)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book100009 (BookID, Number, NumberS, Date, KontragentID, "
                                              "Name, Status, Choice, Set_contr, vtorNum, vtorDate, m_Order) VALUES "
                                              "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {id, QString::fromUtf8(number).toInt(), U(number), date, main, U(name),
                                U("договор № 1 от 05.03.2024 г."), choice, control, U(ownNumber), ownDate,
                                U("Проверить исполнение")}));
    }

    QVariant NextControlDate(int id)
    {
        CDaoDatabase db;
        if (!db.Open(path))
            return QVariant();
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT Temp_contr FROM book100009 WHERE BookID=?"), {id}) || rs.IsEOF())
            return QVariant();
        return rs.GetFieldValue(0);
    }

    QStringList Register(const QStringList& rest) const
    {
        return QStringList{QStringLiteral("register"), QStringLiteral("--db"), path} + rest;
    }

    QString path;
};

TEST_F(RegisterPageTool, PagePrintsTheRegisterOfThePeriod)
{
    // One record for each thing a case can filter on: record 2 alone has a Choice other than 0 and
    // so counts as active, record 3 is a supplement, and record 4 is dated outside 2024.
    Add(1, "1", Day(2024, 3, 5), "Договор поставки", 0, 0);
    Add(2, "2", Day(2024, 4, 10), "Договор аренды", 1, Day(2024, 12, 31));
    Add(3, "1", Day(2024, 3, 5), "Соглашение", 0, 0, 1, "1/1", Day(2024, 3, 20));
    Add(4, "3", Day(2025, 1, 10), "Договор займа", 0, 0);

    // The numbers are in page order: supplement "1/1" stands right after its main record 1, before
    // 2. The first case leaves --supplements out and still gets it, so supplements are included by
    // default. The fourth case reaches into 2025 and therefore finds record 4, whose number is
    // "3".
    const struct Case {
        QStringList args;
        QStringList numbers;
    } cases[] = {
        {Args({"--from", "01.01.2024", "--to", "31.12.2024"}), {U("1"), U("1/1"), U("2")}},
        {Args({"--from", "1 января 2024", "--to", "31.12.2024", "--supplements", "no"}), {U("1"), U("2")}},
        {Args({"--selection", "active", "--from", "01.01.2024", "--to", "31.12.2024"}), {U("2")}},
        {Args({"--selection", "inactive", "--supplements", "no", "--from", "01.01.2024", "--to", "31.12.2025"}),
         {U("1"), U("3")}},
        {Args({"--from", "01.01.2023", "--to", "31.12.2023"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(Register(QStringList{U("page")} + c.args));
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        const QString page = run.Out();
        EXPECT_TRUE(page.contains(U("РЕЕСТР ДОКУМЕНТОВ")));
        EXPECT_EQ(RowNumbers(page), c.numbers);
        // The total counts supplements too, 3 in the first case. The closing "<" ends the number,
        // so 1 cannot match 10. For the empty period this line, with its 0, is what shows that the
        // page was really composed.
        EXPECT_TRUE(page.contains(QStringLiteral("Всего документов: %1<").arg(c.numbers.size())));
    }
    const toolrun::ToolResult run =
        RunTool(Register(Args({"page", "--from", "01.01.2024", "--to", "31.12.2024"})));
    // A supplement is captioned with the number and date of its main record, not with its own
    // "1/1" and 20.03.2024.
    EXPECT_TRUE(run.Out().contains(U("Соглашение к договору № 1 от 05.03.2024&nbsp;г.")));
    EXPECT_TRUE(run.Out().contains(U("Название документа")));
    // The table's style reaches the page whole.
    EXPECT_TRUE(run.Out().contains(U("STYLE='font-family:Arial;font-size:9.0pt;font-weight:400;font-style:normal; "
                                     "background-color:white;cursor:default;")));
}

TEST_F(RegisterPageTool, ExtractListsMainRecordsUnderTheRegistersCaptions)
{
    Add(1, "1", Day(2024, 3, 5), "Договор поставки", 0, 0);
    Add(2, "2", Day(2024, 4, 10), "Договор аренды", 1, Day(2024, 12, 31));
    Add(3, "1", Day(2024, 3, 5), "Соглашение", 0, 0, 1, "1/1", Day(2024, 3, 20));
    const toolrun::ToolResult run = RunTool(Register(QStringList{U("page"), U("--template"),
                                                                 Installed("Выписка из реестра.adf")} +
                                                     Args({"--from", "01.01.2024", "--to", "31.12.2024"})));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Out().contains(U("ВЫПИСКА ИЗ РЕЕСТРА")));
    // Only which records are listed matters here, so the order is taken out by sorting. The
    // supplement is missing although --supplements is not given; the register page for the same
    // dates shows it.
    QStringList numbers = RowNumbers(run.Out());
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({U("1"), U("2")}));
    EXPECT_TRUE(run.Out().contains(U("Всего документов: 2<")));
    EXPECT_TRUE(run.Out().contains(U("Название документа")));
}

TEST_F(RegisterPageTool, ControlRefreshesForTheDayAndPrintsTheJournal)
{
    Add(1, "1", Day(2024, 3, 5), "Договор поставки", 1, Day(2024, 6, 5));   // once: overdue
    Add(2, "2", Day(2024, 4, 10), "Договор аренды", 2, Day(2024, 12, 27));  // weekly on Fridays
    Add(3, "1", Day(2024, 3, 5), "Соглашение", 1, Day(2024, 6, 5), 1, "1/1", Day(2024, 3, 20));

    // 10.06.2024 is a Monday. Record 1 was due on 05.06 and is overdue; record 2 falls on Friday
    // 14.06, in the current week. The supplement has the same overdue date as record 1 but is not
    // listed, hence a total of 2.
    toolrun::ToolResult run = RunTool(Register(Args({"control", "--today", "10.06.2024"})));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    QString journal = run.Out();
    EXPECT_TRUE(journal.contains(U("КОНТРОЛЬ ИСПОЛНЕНИЯ ДОКУМЕНТОВ")));
    EXPECT_TRUE(journal.contains(U("по состоянию на 10.06.2024")));
    EXPECT_TRUE(journal.contains(U("Просроченные задания")));
    EXPECT_TRUE(journal.contains(U("На текущей неделе")));
    EXPECT_TRUE(journal.contains(U("Договор аренды&nbsp;№2 от  10.04.24&nbsp;г. ")));
    EXPECT_TRUE(journal.contains(U("Количество заданий: 2<")));
    EXPECT_FALSE(journal.contains(U("Соглашение")));
    // The date was added as 0 and the tool was given no date for this record, so 14.06 can only
    // come from the refresh: the first Friday from 10.06, taken from the weekday of 27.12.2024.
    EXPECT_EQ(NextControlDate(2).toDouble(), Day(2024, 6, 14));

    // The same day again after the control date changed: the refresh runs
    // again (no once-a-day mark), and the list reaches only next week.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE book100009 SET Set_contr=? WHERE BookID=2"), {Day(2025, 1, 9)}));
    }
    run = RunTool(Register(Args({"control", "--today", "10.06.2024", "--period", "1"})));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // 09.01.2025 is a Thursday, so the weekly task moves from Friday 14.06 to Thursday 13.06. A
    // refresh skipped as already done that day would leave 14.06 here.
    EXPECT_EQ(NextControlDate(2).toDouble(), Day(2024, 6, 13));
    EXPECT_TRUE(run.Out().contains(U("Количество заданий: 2<")));

    // A later day: the weekly task is tomorrow.
    run = RunTool(Register(Args({"control", "--today", "19.06.2024"})));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // 19.06.2024 is a Wednesday and the task still falls on Thursdays, so the next date is 20.06.
    EXPECT_TRUE(run.Out().contains(U("Завтра")));
    EXPECT_EQ(NextControlDate(2).toDouble(), Day(2024, 6, 20));
}

TEST_F(RegisterPageTool, BadUsageUnreadableDatesAndTemplates)
{
    // A file that exists and can be read but holds no template, as against the missing path
    // further down. Both end with code 1, while a mistake in the arguments ends with 2.
    const QString notATemplate = testenv::MakeTempFolder(QStringLiteral("bad")) + QStringLiteral("Реестр.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(notATemplate, QByteArray("no template")));
    // Each with what standard error names (null: the unreadable file or date
    // is named by its own message).
    const struct Case {
        QStringList args;
        int code;
        const char* named;
    } cases[] = {
        {Args({"page", "--selection", "maybe"}), 2, "--selection is all, active or inactive, not \"maybe\""},
        {Args({"page", "--supplements", "perhaps"}), 2, "--supplements is yes or no, not \"perhaps\""},
        {Args({"page", "--from", "01.01.2024"}), 2, "--from and --to go together"},
        {Args({"page", "--from", "сегодня", "--to", "01.01.2024"}), 2, "unreadable date \"сегодня\""},
        {Args({"page", "--template"}), 2, "--template lacks its value"},
        {Args({"page", "--template", "-x"}), 2, "--template takes a file, not \"-x\""},
        {Args({"page", "--template", ""}), 2, "--template takes a file, not \"\""},
        {Args({"page", "--bogus", "1"}), 2, "unknown option \"--bogus\""},
        {Args({"page", "--selection", "all", "--selection", "active"}), 2, "--selection is given twice"},
        {QStringList{U("page"), U("--template"), notATemplate}, 1, nullptr},
        {Args({"page", "--template", "/nonexistent/Реестр.adf"}), 1, nullptr},
        {Args({"control", "--period", "4"}), 2, "--period is 0 to 3 (0 every group, 1 up to next week, 2 up to next "
                                                "month, 3 up to next year), not \"4\""},
        {Args({"control", "--period", "-1"}), 2, "--period is 0 to 3"},
        {Args({"control", "--period", "x"}), 2, "--period is 0 to 3"},
        {Args({"control", "--period"}), 2, "--period lacks its value"},
        {Args({"control", "--template", "-x"}), 2, "--template takes a file, not \"-x\""},
        {Args({"control", "--selection", "all"}), 2, "unknown option \"--selection\""},
        {Args({"control", "--today", "вчера"}), 2, "unreadable date \"вчера\""},
        {Args({"control", "--today", "01.01.2024", "--today", "02.01.2024"}), 2, "--today is given twice"},
        {QStringList{U("control"), U("--template"), notATemplate}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(Register(c.args));
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        // Nothing may reach standard output on failure, not even part of a page, since a caller
        // may be saving it to a file.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
        if (c.named) {
            EXPECT_TRUE(run.Err().contains(QString::fromUtf8(c.named))) << run.Err().toStdString();
        }
    }
}

// A register file that is no database: the page and the journal are not
// made, and the tool says why and fails.
TEST_F(RegisterPageTool, RegisterThatIsNoDatabaseFails)
{
    // The file exists and is not empty, so the failure comes from its contents. The arguments are
    // written out below because Register would put in the fixture's good file.
    const QString garbage = testenv::MakeTempFolder(QStringLiteral("garbage")) + QStringLiteral("registry.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray(4096, 'g')));
    for (const char* command : {"page", "control"}) {
        SCOPED_TRACE(command);
        const toolrun::ToolResult run =
            RunTool({QStringLiteral("register"), QStringLiteral("--db"), garbage, U(command)});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("cannot open the register file"))) << run.Err().toStdString();
    }
}

} // namespace register_page_tool_test
