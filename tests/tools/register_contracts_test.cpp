// tervik-tool register contracts: the contract list's lines in its order, the
// search, another owner, a register without the owner's table, and usage.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "toolrun.h"

namespace register_contracts_tool_test {

using toolrun::RunTool;

// Drives the contracts subcommand against a throwaway registry.mdb and compares exit codes,
// printed lines and file contents. Each test gets a new database from SetUp, fills it through
// MakeTable and Add, and only then calls RunTool with the same path. MakeTable must come before
// Add for an owner, since the owner number is part of the table name. Expected texts are Russian
// literals decoded from UTF-8 by U, so this source has to stay in UTF-8.
QString U(const char* text) { return QString::fromUtf8(text); }

// An OLE date counts days from 30.12.1899, so 5 March 2023 gives 44990.0. An impossible date falls
// back to 0.0 instead of failing the test.
double Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

class RegisterContractsTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file name is appended without a separator, so the folder string has to end with one.
        path = testenv::MakeTempFolder(QStringLiteral("contracts")) + QStringLiteral("registry.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    }

    void MakeTable(int owner)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The fields the list reads first, then the rest of a register's.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE book%1 (BookID INTEGER PRIMARY KEY, Number INTEGER, "
                                              "NumberS TEXT, Date REAL, KontragentID INTEGER, Name TEXT, "
                                              "Kontragent TEXT, Status TEXT, Predmet TEXT, Price INTEGER, "
                                              "Deb INTEGER, Cred INTEGER, Srok_isp REAL, Srok_opl REAL, "
                                              "Date_contr REAL, Form_rasch TEXT, Otv TEXT, Body TEXT, NF TEXT, "
                                              "Temp_contr REAL, Set_contr REAL, Choice INTEGER, m_Order TEXT, "
                                              "vtorDate REAL, vtorNum TEXT)")
                                   .arg(owner)));
    }

    // main goes into KontragentID: 0 marks a record of its own, any other value ties it to another
    // record. Number receives number.toInt(), which is 0 for text that is not a whole number,
    // while NumberS keeps the text as given.
    void Add(int owner, int id, const QString& name, const QString& number, double date, int main = 0)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book%1 (BookID, Number, NumberS, Date, KontragentID, Name) VALUES (?, ?, ?, ?, ?, ?)").arg(owner),
                               {id, number.toInt(), number, date, main, name}));
    }

    QByteArray Hash() const
    {
        return QCryptographicHash::hash(testenv::ReadFileBytes(path), QCryptographicHash::Sha256);
    }

    QString path;
};

TEST_F(RegisterContractsTool, PrintsTheListsLinesInItsOrder)
{
    MakeTable(100009);
    Add(100009, 1, U("Договор займа"), U("12"), Day(2023, 3, 5));
    // Tied to record 1 through KontragentID, this record must stay out of the listing, even when
    // the search names it exactly.
    Add(100009, 2, U("Соглашение"), U("12"), Day(2023, 3, 5), 1);
    // The outer spaces, the capital letter and the inner tab check that a name is trimmed,
    // lowercased and printed with the tab as a backslash and t, so it cannot split the line.
    Add(100009, 3, U("  Аренда\tпомещения "), U("3"), Day(2022, 1, 10));
    Add(100009, 4, U("купля-продажа"), U("8"), Day(2023, 7, 1));
    // The records stay as they are; the first listing gives the table its
    // reading index, as the register page does, and the later ones write nothing.
    const auto records = [this] { return RunTool({U("register"), U("--db"), path, U("list")}).Out(); };
    // Taken before the first contracts run, so the final comparison covers that run as well.
    const QString recordsBefore = records();
    QByteArray before;

    // Without a search the lines come by name, giving ids 3, 1, 4. The search ignores case and
    // also matches the date part of a line, as 2023 shows.
    struct Case {
        QStringList args;
        const char* out;
    } cases[] = {
        {{}, "3\tаренда\\tпомещения №3 от 10.01.2022 г.\n1\tдоговор займа №12 от 05.03.2023 г.\n"
             "4\tкупля-продажа №8 от 01.07.2023 г.\n"},
        {{U("--search"), U("ЗАЙМ")}, "1\tдоговор займа №12 от 05.03.2023 г.\n"},
        {{U("--search"), U("2023")}, "1\tдоговор займа №12 от 05.03.2023 г.\n4\tкупля-продажа №8 от 01.07.2023 г.\n"},
        {{U("--search"), U("соглашение")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run =
            RunTool(QStringList{U("register"), U("--db"), path, U("contracts")} + c.args);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(run.Out(), U(c.out));
        // A SHA-256 digest is not empty, so the hash is stored after the first case and kept for
        // the rest.
        if (before.isEmpty())
            before = Hash();
    }
    EXPECT_EQ(Hash(), before);
    EXPECT_EQ(records(), recordsBefore);
}

TEST_F(RegisterContractsTool, ReadsTheOwnerAskedForAndNeverMakesATable)
{
    MakeTable(42);
    Add(42, 5, U("Поручение"), U("1"), Day(2024, 2, 29));
    const toolrun::ToolResult other =
        RunTool({U("register"), U("--db"), path, U("--owner"), U("42"), U("contracts")});
    EXPECT_EQ(other.code, 0) << other.Err().toStdString();
    EXPECT_EQ(other.Out(), U("5\tпоручение №1 от 29.02.2024 г.\n"));

    // Without --owner the tool reads owner 100009, whose table does not exist here.
    const toolrun::ToolResult none = RunTool({U("register"), U("--db"), path, U("contracts")});
    EXPECT_EQ(none.code, 0) << none.Err().toStdString();
    EXPECT_TRUE(none.out.isEmpty());
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_FALSE(db.HasTable(QStringLiteral("book100009")));
}

TEST_F(RegisterContractsTool, BadUsageExitsTwoAndAMissingFileOne)
{
    // No table was made, so accepted arguments would exit 0 with empty output; the code 2 is what
    // proves the refusal.
    const QStringList bad[] = {
        {U("register"), U("--db"), path, U("contracts"), U("--search")},
        {U("register"), U("--db"), path, U("contracts"), U("--search"), U("a"), U("--search"), U("b")},
        {U("register"), U("--db"), path, U("contracts"), U("extra")},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
    const toolrun::ToolResult missing =
        RunTool({U("register"), U("--db"), path + U(".none"), U("contracts")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace register_contracts_tool_test
