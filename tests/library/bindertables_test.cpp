// The binder tables in real SQLite files: the fields of a new table, a table
// that exists already, renames and drops, and a database that does not open.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"

namespace binder_tables_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// Shared ground for the tests: SetUp() fixes dbPath, and each helper opens its own short-lived
// connection to it. The functions under test take no path and find the database through the global
// g_dataFolders, so both must point at the same place.
class BinderTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, as GetRegisterDbPath() builds the path from this folder.
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("register"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
    }

    QStringList Tables()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        return db.GetTableNames();
    }

    // Counts by stepping to the end of the recordset. The checks are EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    int Rows(const QString& table)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(table)));
        int rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            ++rows;
        return rows;
    }

    // BookID is left out because the database numbers it. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void AddRow(const QString& table)
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(table)
                                   + QStringLiteral(" (Number, f1) VALUES (?, ?)"),
                               {7, U("карточка")}));
    }

    QString dbPath;
    // Collects what the functions report to the user. Tests call Clear() between steps so that a
    // count covers only the steps since then.
    MessageRecorder messages;
};

// The same binder tables on both kinds of binder database: a local file, and the
// network set's database on a server, reached through the data folders.
class BinderTablesBackendTest : public BinderTablesTest, public ::testing::WithParamInterface<pgserver::Backend> {
protected:
    // The server branch does not call the base SetUp(): it sets dbConnection instead of a register
    // folder, and GetRegisterDbPath() then gives a server database name.
    void SetUp() override
    {
        if (GetParam() == pgserver::Backend::File) {
            BinderTablesTest::SetUp();
            return;
        }
        QString server;
        TERVIK_PG_DATABASE(server);
        // The database's schema of the register, as "tervik-tool db init" makes it.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(server));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE SCHEMA registry"))) << db.LastError().toStdString();
        g_dataFolders.dbConnection = server;
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_EQ(dbPath, CDataFolders::ServerDatabaseName(server, QStringLiteral("registry.mdb")));
    }
    // g_dataFolders outlives the test, so a connection left in it would send later file tests to
    // the server. GoogleTest runs this even when SetUp() fails.
    void TearDown() override { g_dataFolders.dbConnection.clear(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, BinderTablesBackendTest,
                         pgserver::BothBackends(),
                         pgserver::BackendName());

TEST_F(BinderTablesTest, NewTableHasTheBinderRecordFieldsInOrder)
{
    // The letter takes two bytes in UTF-8, so the name is 64 characters but 128 bytes; a limit
    // counted in bytes would show up here.
    const QString name(64, QChar(0x0416)); // the longest binder name
    ASSERT_TRUE(CreateBinderTable(name));
    EXPECT_EQ(Tables(), QStringList{name});

    CDaoDatabase db;
    ASSERT_TRUE(db.Open(dbPath));
    QList<CDaoFieldInfo> fields;
    ASSERT_TRUE(db.GetFields(name, fields));
    // 5 fixed fields and f1 to f28 make 33. It is an ASSERT because the checks below index up to
    // fields[32].
    ASSERT_EQ(fields.size(), 33);
    QStringList expected = {U("BookID"), U("Number"), U("NumberS"), U("Date"), U("Body")};
    for (int i = 1; i <= 28; ++i)
        expected << QStringLiteral("f%1").arg(i);
    QStringList names;
    for (const CDaoFieldInfo& field : fields)
        names << field.name;
    EXPECT_EQ(names, expected);
    const int types[] = {dbLong, dbLong, dbText, dbDate, dbMemo};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fields[i].type, types[i]) << i;
    // Tests the single bit, as the database may report other attributes with it.
    EXPECT_TRUE(fields[0].attributes & dbAutoIncrField);
    for (int i = 5; i < 33; ++i)
        EXPECT_EQ(fields[i].type, dbText) << i;
    EXPECT_EQ(Rows(name), 0);
    EXPECT_TRUE(messages.Texts().isEmpty());

    // Sizes are checked in the declared layout, not read back from the table: index 2 is NumberS
    // and index 32 is f28.
    const QList<CDaoFieldInfo> layout = BinderRecordFields();
    EXPECT_EQ(layout[2].size, 10);
    EXPECT_EQ(layout[32].size, 255);
    EXPECT_EQ(layout[32].attributes, dbUpdatableField);
}

// Creating a table that exists counts as success and is silent; the row added between the calls
// shows that the table was not made anew.
TEST_P(BinderTablesBackendTest, ExistingTableStaysWithItsRows)
{
    ASSERT_TRUE(CreateBinderTable(U("Входящие")));
    AddRow(U("Входящие"));
    EXPECT_TRUE(CreateBinderTable(U("Входящие")));
    EXPECT_TRUE(CreateBinderTable(U("входящие"))); // the database compares names without case
    EXPECT_EQ(Tables(), QStringList{U("Входящие")});
    EXPECT_EQ(Rows(U("Входящие")), 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_P(BinderTablesBackendTest, RenameAndDrop)
{
    ASSERT_TRUE(CreateBinderTable(U("А")));
    ASSERT_TRUE(CreateBinderTable(U("Б")));
    AddRow(U("А"));

    // Onto a name that has a table: reported, both stay.
    EXPECT_FALSE(RenameBinderTable(U("А"), U("Б")));
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(Tables(), (QStringList{U("А"), U("Б")}));

    messages.Clear();
    EXPECT_TRUE(RenameBinderTable(U("А"), U("В")));
    // The renamed table keeps its place in the list, ahead of the other one, though its new name
    // sorts after it.
    EXPECT_EQ(Tables(), (QStringList{U("В"), U("Б")}));
    EXPECT_EQ(Rows(U("В")), 1);
    // A binder without a table renames nothing.
    EXPECT_TRUE(RenameBinderTable(U("Нет"), U("Тоже нет")));
    // A name the database refuses is reported.
    EXPECT_FALSE(RenameBinderTable(U("В"), QString(65, QLatin1Char('x'))));
    // Counted since the last Clear(), so the one message belongs to the refused 65-character name;
    // the good rename and the one without a table were silent.
    EXPECT_EQ(messages.Texts().size(), 1);

    messages.Clear();
    // The table still has this name because the refused rename left it alone.
    EXPECT_TRUE(DeleteBinderTable(U("В")));
    EXPECT_TRUE(DeleteBinderTable(U("Нет")));
    EXPECT_EQ(Tables(), QStringList{U("Б")});
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(BinderTablesTest, MissingDatabaseIsReportedAndNeverCreated)
{
    // SetUp() has just created the file, so it is removed to get the missing database.
    ASSERT_TRUE(QFile::remove(dbPath));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        bool (*run)();
        const char* kept;
    };
    const Case cases[] = {
        {"create", [] { return CreateBinderTable(QStringLiteral("А")); }, "Таблица подшивки \"А\" в ней не создана."},
        {"rename", [] { return RenameBinderTable(QStringLiteral("А"), QStringLiteral("Б")); },
         "Таблица подшивки \"А\" в ней не переименована."},
        {"delete", [] { return DeleteBinderTable(QStringLiteral("А")); }, "Таблица подшивки \"А\" в ней не удалена."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        EXPECT_FALSE(c.run());
        // The file, the reason and what was not done.
        EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файла нет.\n%2")
                                                    .arg(dbPath, U(c.kept))});
        // Checked after each case, since SQLite by default creates a missing file when it opens
        // it.
        EXPECT_FALSE(QFileInfo::exists(dbPath));
    }
}

TEST_F(BinderTablesTest, ProgramBUsesItsArchivesDatabase)
{
    g_dataFolders.program = ProgramId::B;
    const QString archives = g_dataFolders.registerFolder + U("archives.mdb");
    ASSERT_EQ(g_dataFolders.GetRegisterDbPath(), archives);
    ASSERT_TRUE(CDaoDatabase::CreateNew(archives));
    ASSERT_TRUE(CreateBinderTable(U("Подшивка")));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(archives));
    EXPECT_EQ(db.GetTableNames(), QStringList{U("Подшивка")});
    // Tables() reads dbPath, which SetUp() fixed before the program was switched, so it looks into
    // the other database.
    EXPECT_TRUE(Tables().isEmpty()); // not in program A's "registry.mdb"
}

} // namespace binder_tables_test
