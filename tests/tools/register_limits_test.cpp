// tervik-tool register: what the register must refuse to stay usable (a number
// beyond its field, an owner that is no person's or company's number), the
// server database given to `db init` read as its register, and every command
// making the one check of whether a file holds a register.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/recordset.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace register_limits_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const QString kPower = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Доверенность.adf");

toolrun::ToolResult Register(const QString& db, const QStringList& args)
{
    return toolrun::RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--db"), db} + args);
}

QString MakeRegister()
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("reglimits")) + QStringLiteral("n.mdb");
    EXPECT_TRUE(CDaoDatabase::CreateNew(path));
    return path;
}

QStringList AddArgs(const QString& number)
{
    QStringList args = {QStringLiteral("add"), kPower, QStringLiteral("--date"), QStringLiteral("11.12.2026")};
    if (!number.isEmpty())
        args << QStringLiteral("--number") << number;
    return args;
}

// A number beyond the register's field is refused with the reason and the
// file keeps its bytes; the register goes on counting, up to the greatest
// number that fits, whose next number is refused in turn.
TEST(RegisterLimits, ANumberThatDoesNotFitIsRefusedAndTheRegisterKeepsCounting)
{
    const QString db = MakeRegister();
    auto run = Register(db, AddArgs(QStringLiteral("7")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = Register(db, AddArgs(QStringLiteral("7/А")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    for (const char* number : {"99999999999", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(number);
        const QByteArray before = testenv::ReadFileBytes(db);
        run = Register(db, AddArgs(U(number)));
        EXPECT_EQ(run.code, 3);
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(U("Номер документа %1 не помещается в реестр").arg(U(number))))
            << run.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(db), before);
        run = Register(db, {QStringLiteral("next-number")});
        EXPECT_EQ(run.Out(), QStringLiteral("8\n"));
    }
    run = Register(db, AddArgs(QStringLiteral("8")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // The greatest number that fits is taken: the numbers are used up. None
    // is offered (never one that is refused, nor one wrapped round), a
    // registration without a number of its own says so and writes nothing,
    // and a free number typed is still taken.
    run = Register(db, AddArgs(QStringLiteral("2147483646")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = Register(db, {QStringLiteral("next-number")});
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
    EXPECT_TRUE(run.Err().contains(QStringLiteral("used up"))) << run.Err().toStdString();
    {
        const QByteArray before = testenv::ReadFileBytes(db);
        run = Register(db, AddArgs(QString()));
        EXPECT_EQ(run.code, 3);
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(U("Номера документов в реестре исчерпаны"))) << run.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(db), before);
    }
    run = Register(db, AddArgs(QStringLiteral("9")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = Register(db, {QStringLiteral("list")});
    EXPECT_EQ(run.Out().count(QLatin1Char('\n')), 5) << run.Out().toStdString();
}

// A refused registration (a number taken) leaves the file's bytes as they
// were, also when the register has no reading index yet: nothing is made for
// a record that is not written.
TEST(RegisterLimits, ARefusedAddLeavesTheFileAsItWas)
{
    const QString db = MakeRegister();
    ASSERT_EQ(Register(db, AddArgs(QStringLiteral("5"))).code, 0);
    {
        CDaoDatabase database;
        ASSERT_TRUE(database.Open(db));
        ASSERT_TRUE(database.Execute(QStringLiteral("DROP INDEX IF EXISTS tervik_read_book100009")));
        ASSERT_TRUE(database.Execute(QStringLiteral("VACUUM")));
    }
    const QByteArray before = testenv::ReadFileBytes(db);
    auto run = Register(db, AddArgs(QStringLiteral("5")));
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.Err().contains(U("уже зарегистрирован"))) << run.Err().toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(db), before);
    // Asking for the next number writes nothing either.
    run = Register(db, {QStringLiteral("next-number")});
    EXPECT_EQ(run.Out(), QStringLiteral("6\n"));
    EXPECT_EQ(testenv::ReadFileBytes(db), before);
    // The next record written makes the reading index.
    ASSERT_EQ(Register(db, AddArgs(QStringLiteral("6"))).code, 0);
    CDaoDatabase database;
    ASSERT_TRUE(database.Open(db));
    CDaoRecordset rs(&database);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                        {QStringLiteral("tervik_read_book100009")}));
    EXPECT_FALSE(rs.IsEOF());
}

// Every date a record may carry is counted: a period from the first day the
// register takes to the last (31.12.9999) counts every record, and so does a
// period that ends on that last day.
TEST(RegisterLimits, APeriodUpToTheLastDayCountsEveryRecord)
{
    const QString db = MakeRegister();
    const char* const dates[] = {"01.01.1900", "15.06.2024", "30.12.9999", "31.12.9999"};
    int number = 1;
    for (const char* date : dates) {
        const auto run = Register(db, {QStringLiteral("add"), kPower, QStringLiteral("--date"), U(date),
                                       QStringLiteral("--number"), QString::number(number++)});
        ASSERT_EQ(run.code, 0) << date << run.Err().toStdString();
    }
    const struct {
        const char* from;
        const char* to;
        const char* count;
    } periods[] = {
        {"01.01.1900", "31.12.9999", "4\n"},
        {"31.12.9999", "31.12.9999", "1\n"},
        {"01.01.2024", "31.12.9999", "3\n"},
        {"01.01.1900", "30.12.9999", "3\n"},
    };
    for (const auto& p : periods) {
        const auto run = Register(db, {QStringLiteral("count"), QStringLiteral("--from"), U(p.from),
                                       QStringLiteral("--to"), U(p.to)});
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(run.Out(), U(p.count)) << p.from << " - " << p.to;
    }
}

// An owner that is not a positive number is refused by every command before
// the file is touched: its table "book-1" would be read by no program.
TEST(RegisterLimits, AnOwnerThatIsNoPositiveNumberIsRefused)
{
    const QString db = MakeRegister();
    ASSERT_EQ(Register(db, AddArgs(QStringLiteral("1"))).code, 0);
    const QByteArray before = testenv::ReadFileBytes(db);
    const QList<QStringList> commands = {
        AddArgs(QStringLiteral("2")),
        {QStringLiteral("list")},
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2026"), QStringLiteral("--to"),
         QStringLiteral("31.12.2026")},
    };
    for (const char* owner : {"-1", "0", "-100009", "2147483648", "abc"}) {
        for (const QStringList& command : commands) {
            const QStringList args = QStringList{QStringLiteral("--owner"), U(owner)} + command;
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const toolrun::ToolResult run = Register(db, args);
            EXPECT_EQ(run.code, 2);
            EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
            EXPECT_TRUE(run.Err().contains(U("the owner \"%1\" is refused: an owner is a whole number from 1 to "
                                             "2147483647").arg(U(owner))))
                << run.Err().toStdString();
            EXPECT_EQ(testenv::ReadFileBytes(db), before);
        }
    }
    CDaoDatabase database;
    ASSERT_TRUE(database.Open(db));
    EXPECT_EQ(database.GetTableNames(), QStringList{QStringLiteral("book100009")});
}

// The register's own table with four of its fields is no register for any
// command: none answers from it, none writes to it.
TEST(RegisterLimits, EveryCommandRefusesAnOwnerTableWithoutTheRecordsFields)
{
    const QString db = MakeRegister();
    {
        CDaoDatabase database;
        ASSERT_TRUE(database.Open(db));
        ASSERT_TRUE(database.Execute(QStringLiteral("CREATE TABLE book100009 (BookID INTEGER PRIMARY KEY, "
                                                    "Number INTEGER, NumberS TEXT, Date REAL)")));
        ASSERT_TRUE(database.Execute(QStringLiteral("INSERT INTO book100009 VALUES (1, 4, '4', 46000)")));
    }
    const QByteArray before = testenv::ReadFileBytes(db);
    const QList<QStringList> commands = {
        {QStringLiteral("list")},
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2020"), QStringLiteral("--to"),
         QStringLiteral("31.12.2030")},
        {QStringLiteral("text"), QStringLiteral("1")},
        {QStringLiteral("contracts")},
        AddArgs(QStringLiteral("9")),
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = Register(db, command);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("is no register")) && run.Err().contains(U("Body")))
            << run.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(db), before);
    }
}

// A server database that `db init` never made ready holds no register: every
// command refuses it, saying to run `db init`, and nothing is made there (no
// owner's table in the schema every name ends with, no schema); after `db
// init` the register is where the programs look.
TEST(RegisterLimits, AServerDatabaseWithoutTheRegisterIsRefused)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    const QList<QStringList> commands = {
        AddArgs(QStringLiteral("1")),
        {QStringLiteral("list")},
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2026"), QStringLiteral("--to"),
         QStringLiteral("31.12.2026")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = Register(server, command);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("db init"))) << run.Err().toStdString();
    }
    {
        CDaoDatabase plain;
        ASSERT_TRUE(plain.Open(server, false, true)) << plain.LastError().toStdString();
        EXPECT_TRUE(plain.GetTableNames().isEmpty()) << plain.GetTableNames().join(u',').toStdString();
    }
    auto run = toolrun::RunTool({QStringLiteral("db"), QStringLiteral("init"), server, QStringLiteral("--keep-existing")});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = Register(server, AddArgs(QStringLiteral("1")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = Register(server, {QStringLiteral("list")});
    EXPECT_EQ(run.Out().count(QLatin1Char('\n')), 1) << run.Out().toStdString();
}

// The server database given to `db init` is read as the register that
// `db init` made there: what is added through the one name is listed through
// the other, and nothing is made in the schema every name ends with. The
// binder page reads its binders there as well.
TEST(RegisterLimits, TheServerDatabaseOfDbInitIsItsRegister)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    auto run = toolrun::RunTool({QStringLiteral("db"), QStringLiteral("init"), server});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QString registry = CDataFolders::ServerDatabaseName(server, QStringLiteral("registry.mdb"));
    ASSERT_TRUE(run.Out().contains(QStringLiteral("registry.mdb\t") + CDaoDatabase::ShownName(registry)));

    run = Register(server, AddArgs(QStringLiteral("1")));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_EQ(run.Out(), QStringLiteral("1\t1\n"));
    for (const QString& name : {registry, server}) {
        run = Register(name, {QStringLiteral("list")});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(run.Out().count(QLatin1Char('\n')), 1) << run.Out().toStdString();
        run = Register(name, {QStringLiteral("next-number")});
        EXPECT_EQ(run.Out(), QStringLiteral("2\n"));
    }
    CDaoDatabase plain;
    ASSERT_TRUE(plain.Open(server));
    EXPECT_FALSE(plain.HasTable(QStringLiteral("book100009")));
    CDaoDatabase reg;
    ASSERT_TRUE(reg.Open(registry));
    EXPECT_TRUE(reg.HasTable(QStringLiteral("book100009")));

    run = toolrun::RunTool({QStringLiteral("binder-table"), QStringLiteral(TERVIK_DATA_DIR "/archives/Договоры.adf"),
                            QStringLiteral("--db"), server});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Out().startsWith(QStringLiteral("<TABLE"))) << run.Out().toStdString();
}

} // namespace register_limits_test
