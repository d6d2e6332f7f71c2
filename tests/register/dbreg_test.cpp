// CDbReg on real register files: the last number, the record count, the
// read-only retry and its message, program B's binder tables; the next
// registration number as the document takes it; and the readers of the
// register that go through its reading index, as the register page does.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "register/contractlist.h"
#include "register/controlschedule.h"
#include "register/dbreg.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registertestutil.h"

namespace dbreg_test {

QString U(const char* text) { return QString::fromUtf8(text); }

double Day(int y, int m, int d) { return OleDateFromDate(QDate(y, m, d)).value_or(0); }

class DbRegTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        g_registerOwner = 100009;
        ASSERT_TRUE(EnsureRegisterTable());
    }
    void TearDown() override
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        SetRegisterDbPath(QString());
    }

    void Add(int number, const QString& numberS, double date, const QString& table = QStringLiteral("book100009"))
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + CDaoDatabase::QuoteIdentifier(table) +
                                   QStringLiteral(" (Number, NumberS, Date, KontragentID) VALUES (?, ?, ?, 0)"),
                               {number, numberS, date}));
    }

    QString path;
    MessageRecorder messages;
};

TEST_F(DbRegTest, LastNumberIsTheGreatestNumberWithItsText)
{
    Add(7, U("7-а"), Day(2023, 1, 5));
    Add(41, U("41/К"), Day(2023, 2, 5));
    Add(12, U("12"), Day(2023, 3, 5));
    const CDbReg reg(QString(), QStringLiteral("Number"), kDbRegLastNumber);
    EXPECT_EQ(reg.m_value, 41);
    EXPECT_EQ(reg.m_lastNumberText, U("41/К"));

    // Two records with the greatest number: the one last in the order.
    Add(41, U("41-бис"), Day(2023, 4, 5));
    const CDbReg twice(QString(), QStringLiteral("Number"), kDbRegLastNumber);
    EXPECT_EQ(twice.m_value, 41);
    EXPECT_TRUE(twice.m_lastNumberText == U("41/К") || twice.m_lastNumberText == U("41-бис"));

    // Another order: the last date.
    const CDbReg byDate(QString(), QStringLiteral("Date, BookID"), kDbRegLastNumber);
    EXPECT_EQ(byDate.m_value, 41);
    EXPECT_EQ(byDate.m_lastNumberText, U("41-бис"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DbRegTest, CountsTheRecordsTheBoundConditionSelects)
{
    Add(1, U("1"), Day(2022, 12, 31));
    Add(2, U("2"), Day(2023, 1, 1));
    Add(3, U("3"), Day(2023, 6, 15) + 0.75);
    Add(4, U("4"), Day(2023, 12, 31));
    Add(5, U("5"), Day(2024, 1, 1));
    struct Case {
        const char* condition;
        QVariantList values;
        int expected;
    } cases[] = {
        {"", {}, 5},
        {"WHERE Date>=? AND Date<?", {Day(2023, 1, 1), Day(2024, 1, 1)}, 3},
        {"where NumberS=?", {U("3")}, 1},
        {"WHERE NumberS=?", {U("3' OR '1'='1")}, 0},
        {"WHERE Number>?", {100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const CDbReg reg(QString(), QStringLiteral("Number"), kDbRegCount, U(c.condition), c.values);
        EXPECT_EQ(reg.m_value, c.expected);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DbRegTest, EmptyOrMissingTableAndBadQueriesGiveZeroQuietly)
{
    for (short mode : {kDbRegLastNumber, kDbRegCount}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), mode).m_value, 0);
        g_registerOwner = 555; // no table of its own
        EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), mode).m_value, 0);
        g_registerOwner = 100009;
    }
    Add(9, U("9"), Day(2023, 1, 1));
    // Only our own column lists are taken for an order, and only a WHERE
    // clause for a condition; anything else is a failing query.
    const char* const orders[] = {"Number; DROP TABLE book100009", "Number) --", "", "1=1 OR Number",
                                  "Numbers DESC, (", "(SELECT COUNT(*) FROM book100009)", "Number COLLATE BINARY"};
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        EXPECT_EQ(CDbReg(QString(), U(order), kDbRegCount).m_value, 0);
    }
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegCount, QStringLiteral("OR 1=1")).m_value, 0);
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegCount,
                     QStringLiteral("WHERE Number=?; DROP TABLE book100009"), {9})
                  .m_value,
              0);
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number DESC"), kDbRegLastNumber).m_value, 9);
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegCount).m_value, 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The clause that leads a query to the table's reading index: none without
// the index, and with it a query that has no condition on the index's first
// field reads the index alone.
TEST_F(DbRegTest, TheReadingIndexClauseLeadsTheQueryToTheIndex)
{
    Add(3, U("3"), Day(2023, 1, 1));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(ReadingIndexClause(db, QStringLiteral("book100009")), QString());
    EXPECT_EQ(ReadingIndexClause(db, QStringLiteral("нет такой")), QString());
    EnsureRegisterReadingIndex(db);
    const QString clause = ReadingIndexClause(db, QStringLiteral("BOOK100009"));
    EXPECT_EQ(clause, QStringLiteral(" INDEXED BY \"tervik_read_book100009\""));
    CDaoRecordset plan(&db);
    ASSERT_TRUE(plan.Open(QStringLiteral("EXPLAIN QUERY PLAN SELECT BookID, Number, NumberS FROM book100009") + clause +
                          QStringLiteral(" ORDER BY Number DESC LIMIT 1")));
    ASSERT_FALSE(plan.IsEOF());
    EXPECT_TRUE(plan.GetFieldText(3).contains(QStringLiteral("COVERING INDEX tervik_read_book100009")))
        << plan.GetFieldText(3).toStdString();
}

TEST(DbRegOrder, ReversedOrderTurnsEachColumnRound)
{
    const struct {
        const char* order;
        const char* reversed;
    } cases[] = {
        {"Number", "Number DESC"},
        {"Number DESC", "Number ASC"},
        {" Date  desc ,BookID", "Date ASC, BookID DESC"},
        {"Date ASC, Number, NumberS DESC", "Date DESC, Number DESC, NumberS ASC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDbReg::ReversedOrder(U(c.order)), U(c.reversed)) << c.order;
}

// The next number, a count, the contract list and the control dates read
// the register's short fields through its reading index; the contract list
// and the control dates make it when missing on a file that can be written,
// while a question of CDbReg (the next number, a count) never writes to the
// file and reads the table itself then. The answers stay those of the table.
TEST_F(DbRegTest, RegisterReadersGoThroughTheReadingIndex)
{
    const auto readingIndexes = [this] {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE "
                                           "'tervik_read_%'")));
        QStringList names;
        for (bool more = !rs.IsEOF(); more; more = rs.MoveNext() && !rs.IsEOF())
            names << rs.GetFieldText(0);
        return names;
    };
    const auto dropIndexes = [&] {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        for (const QString& name : readingIndexes())
            ASSERT_TRUE(db.Execute(QStringLiteral("DROP INDEX ") + CDaoDatabase::QuoteIdentifier(name)));
    };
    Add(3, U("3"), Day(2023, 1, 1));
    Add(12, U("12-К"), Day(2023, 3, 1));
    Add(8, U("8"), Day(2023, 2, 1));

    const struct {
        const char* what;
        std::function<void()> read;
        bool makesIndex = false;
    } cases[] = {
        {"the next number", [] { EXPECT_EQ(NextFreeRegisterNumber(), 13); }},
        {"the last number with its text",
         [] {
             const CDbReg last(QString(), QStringLiteral("Date"), kDbRegLastNumber);
             EXPECT_EQ(last.m_value, 12);
             EXPECT_EQ(last.m_lastNumberText, U("12-К"));
         }},
        {"a count",
         [] {
             EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegCount, QStringLiteral("WHERE Number > ?"), {5})
                           .m_value,
                       2);
         }},
        {"the contract list",
         [] {
             CContractList list;
             ASSERT_TRUE(list.Load());
             EXPECT_EQ(list.Search(QString()).size(), 3);
         },
         true},
        {"the control dates", [] { RefreshControlDates(QDate(2024, 1, 1), ControlMark::Ignore); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dropIndexes();
        ASSERT_TRUE(readingIndexes().isEmpty());
        const QByteArray before = testenv::ReadFileBytes(path);
        c.read();
        if (c.makesIndex) {
            EXPECT_EQ(readingIndexes(), QStringList{QStringLiteral("tervik_read_book100009")});
        } else {
            EXPECT_TRUE(readingIndexes().isEmpty());
            EXPECT_EQ(testenv::ReadFileBytes(path), before);
            // With the index there, the same answer through it.
            {
                CDaoDatabase db;
                ASSERT_TRUE(db.Open(path));
                EnsureRegisterReadingIndex(db);
            }
            c.read();
        }
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

TEST_F(DbRegTest, MissingFileOpensNothingAndReadLastNumberSaysOne)
{
    const QString missing = testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb");
    SetRegisterDbPath(missing);
    CDbReg reg(QString(), QStringLiteral("Number"), kDbRegLastNumber);
    EXPECT_EQ(reg.m_value, 0);
    EXPECT_EQ(reg.m_database, nullptr);
    EXPECT_EQ(reg.ReadLastNumber(), 1);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DbRegTest, ReadOnlyFileAnswersBothModes)
{
    Add(3, U("3"), Day(2023, 1, 1));
    Add(8, U("8"), Day(2023, 2, 1));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegLastNumber).m_value, 8);
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegCount).m_value, 2);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DbRegTest, FileThatDoesNotOpenIsReported)
{
    const QString garbage = testenv::MakeTempFolder(QStringLiteral("bad")) + QStringLiteral("registry.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray(8192, 'x')));
    SetRegisterDbPath(garbage);
    EXPECT_EQ(CDbReg(QString(), QStringLiteral("Number"), kDbRegLastNumber).m_value, 0);
    // The text, the file and the engine's reason.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Ошибка доступа к архиву\nФайл: \"%1\"\nПричина: ")
                                                   .arg(garbage)))
        << messages.Texts()[0].toStdString();
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("не является базой данных"))) << messages.Texts()[0].toStdString();

    // Program B's binder tables give up without a word.
    messages.Clear();
    EXPECT_EQ(CDbReg(CDbRegBinder{garbage, U("Дело")}, QStringLiteral("Number"), kDbRegCount).m_value, 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DbRegTest, BinderTableOfAnotherFileByItsName)
{
    const QString archives = testenv::MakeTempFolder(QStringLiteral("archives")) + QStringLiteral("archives.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(archives));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(archives));
        ASSERT_TRUE(db.CreateTable(U("Дела 2023"), {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                                     {QStringLiteral("Number"), dbLong, 8, 0},
                                                     {QStringLiteral("NumberS"), dbText, 50, 0}}));
        for (int n : {4, 17, 2})
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"Дела 2023\" (Number, NumberS) VALUES (?, ?)"),
                                   {n, QString::number(n) + U("-д")}));
    }
    // The table name is matched without regard to case, Cyrillic included.
    const CDbReg last(CDbRegBinder{archives, U("ДЕЛА 2023")}, QStringLiteral("Number"), kDbRegLastNumber);
    EXPECT_EQ(last.m_value, 17);
    EXPECT_EQ(last.m_lastNumberText, U("17-д"));
    EXPECT_EQ(last.m_tableName, U("ДЕЛА 2023"));
    EXPECT_EQ(CDbReg(CDbRegBinder{archives, U("Дела 2023")}, QStringLiteral("Number"), kDbRegCount,
                     QStringLiteral("WHERE Number<?"), {10})
                  .m_value,
              2);
    EXPECT_EQ(CDbReg(CDbRegBinder{archives, U("Нет такого")}, QStringLiteral("Number"), kDbRegCount).m_value, 0);
    // The register file is not looked at.
    Add(99, U("99"), Day(2023, 1, 1));
    EXPECT_EQ(CDbReg(CDbRegBinder{archives, U("Дела 2023")}, QStringLiteral("Number"), kDbRegLastNumber).m_value, 17);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The number the document offers: 1 without a register file, else the
// greatest Number plus 1 (1 for an empty table or an owner without one).
TEST_F(DbRegTest, DocumentTakesTheNextRegistrationNumber)
{
    InstallRegisterFieldServices();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int expected;
    } cases[] = {
        {"empty table", [] {}, 1},
        {"greatest number", [this] {
             Add(41, U("41"), Day(2023, 1, 1));
             Add(3, U("3"), Day(2023, 1, 2));
         }, 42},
        {"two records with the greatest number", [this] { Add(41, U("41а"), Day(2023, 1, 3)); }, 42},
        {"owner without a table", [] { g_registerOwner = 777; }, 1},
        {"no register file", [] {
             SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("nofile")) + QStringLiteral("registry.mdb"));
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        CTervikDoc doc;
        doc.SetNextRegisterNumber();
        EXPECT_EQ(doc.m_nRegNumber, c.expected);
        EXPECT_EQ(doc.registrationNumber, QString::number(c.expected));
        EXPECT_EQ(NextFreeRegisterNumber(), c.expected);
    }
    // Once the greatest number that fits is taken, no number is offered.
    SetRegisterDbPath(path);
    g_registerOwner = 100009;
    Add(2147483646, U("2147483646"), Day(2023, 1, 4));
    CTervikDoc doc;
    doc.SetNextRegisterNumber();
    EXPECT_EQ(doc.m_nRegNumber, 0);
    EXPECT_EQ(doc.registrationNumber, QString());
    EXPECT_EQ(NextFreeRegisterNumber(), kRegisterNumbersUsedUp);
    RemoveRegisterFieldServices();
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace dbreg_test
