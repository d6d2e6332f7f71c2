// tervik-tool db: a database copied between files and a server database with its
// fields, rows and keys, all or nothing; a server database made ready as a first
// run makes the local files, once.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "toolrun.h"

namespace db_tool_test {

using toolrun::RunTool;

QString U(const char* text) { return QString::fromUtf8(text); }

CDaoFieldInfo Field(const QString& name, int type, int attributes = 0)
{
    CDaoFieldInfo field;
    field.name = name;
    field.type = type;
    field.attributes = attributes;
    return field;
}

// A database with a counted table whose keys have gaps (1, 3, 5: the highest
// row deleted, so the file's counter stands at 6), a table without a key, and
// every kind of value.
QString MakeSource(const QString& fileName)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("dbsrc")) + fileName;
    EXPECT_TRUE(CDaoDatabase::CreateNew(path));
    CDaoDatabase db;
    EXPECT_TRUE(db.Open(path));
    EXPECT_TRUE(db.CreateTable(U("Договоры"), {Field(U("BookID"), dbLong, dbAutoIncrField), Field(U("Номер"), dbText),
                                                Field(U("Date"), dbDate), Field(U("Сумма"), dbLong),
                                                Field(U("Body"), dbMemo)}));
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(db.Execute(U("INSERT INTO \"Договоры\" (\"Номер\", \"Date\", \"Сумма\", \"Body\") VALUES (?, ?, ?, ?)"),
                               {U("№%1-ё").arg(i), 45000.5 + i, i * 1000, i == 2 ? QVariant() : QVariant(U("<p>текст</p>"))}));
    EXPECT_TRUE(db.Execute(U("DELETE FROM \"Договоры\" WHERE BookID IN (2, 4, 6)")));
    EXPECT_TRUE(db.CreateTable(U("abbr"), {Field(U("uid"), dbText), Field(U("name"), dbText)}));
    EXPECT_TRUE(db.Execute(U("INSERT INTO abbr (uid, name) VALUES (?, ?)"), {U("ООО"), U("Общество")}));
    return path;
}

// Every table with its fields and its rows in key order, as text.
QString Dump(const QString& name)
{
    CDaoDatabase db;
    if (!db.Open(name, false, true))
        return QStringLiteral("cannot open: ") + db.LastError();
    QString out;
    for (const QString& table : db.GetTableNames()) {
        QList<CDaoFieldInfo> fields;
        db.GetFields(table, fields);
        out += table + QLatin1Char(':');
        for (const CDaoFieldInfo& f : fields)
            out += QStringLiteral(" %1/%2/%3").arg(f.name).arg(f.type).arg(f.attributes & dbAutoIncrField);
        out += QLatin1Char('\n');
        CDaoRecordset rs(&db);
        QStringList order;
        for (const CDaoFieldInfo& f : fields)
            order << CDaoDatabase::QuoteIdentifier(f.name);
        if (!rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db.QuotedTable(table), order.join(u','))))
            return out + rs.LastError();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (int i = 0; i < rs.GetFieldCount(); ++i) {
                const QVariant v = rs.GetFieldValue(i);
                out += QStringLiteral("%1=%2 ").arg(v.isNull() ? QStringLiteral("null") : QString::fromLatin1(v.typeName()),
                                                    v.toString());
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// The key that a row added now gets.
qlonglong NextKey(const QString& name)
{
    CDaoDatabase db;
    EXPECT_TRUE(db.Open(name)) << db.LastError().toStdString();
    CDaoRecordset rs(&db);
    EXPECT_TRUE(rs.Open(U("SELECT * FROM \"Договоры\"")));
    EXPECT_TRUE(rs.AddNew());
    EXPECT_TRUE(rs.SetFieldValue(U("Номер"), U("новый")));
    EXPECT_TRUE(rs.Update()) << rs.LastError().toStdString();
    return rs.GetLastModifiedKey();
}

TEST(DbTool, CopiesAFileIntoAFileWholeOrNotAtAll)
{
    const QString source = MakeSource(QStringLiteral("registry.mdb"));
    const QString target = testenv::MakeTempFolder(QStringLiteral("dbdst")) + QStringLiteral("copy.mdb");
    const QString before = Dump(source);

    auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, target});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_EQ(Dump(target), before);
    EXPECT_EQ(Dump(source), before);
    // The counter goes on after the highest key copied.
    EXPECT_EQ(NextKey(target), 6);

    // A target that holds tables is refused and left alone.
    const QString filled = Dump(target);
    run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, target});
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(Dump(target), filled);

    // A missing source makes no target.
    const QString other = testenv::MakeTempFolder(QStringLiteral("dbdst")) + QStringLiteral("other.mdb");
    run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source + QStringLiteral(".нет"), other});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("copy"), source}).code, 2);
}

// A copy that cannot be made says why and makes nothing: a database with no
// table to copy is a failure, not "0 tables copied"; a target that is a loop
// of links, or a link to a missing file, is told as such.
TEST(DbTool, ACopyThatCannotBeMadeSaysWhy)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dbcopywhy"));
    const QString empty = folder + QStringLiteral("empty.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(empty));
    const QString source = MakeSource(QStringLiteral("registry.mdb"));
    const QString loop = folder + QStringLiteral("loop.mdb");
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString dangling = folder + QStringLiteral("dangling.mdb");
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("nowhere/x.mdb"), dangling));
    const struct {
        const char* what;
        QString from, to;
        int code;
        const char* err;
    } cases[] = {
        {"nothing to copy", empty, folder + QStringLiteral("copy.mdb"), 3, "holds no table"},
        {"a loop of links", source, loop, 1, "loop of links"},
        {"a link to a missing file", source, dangling, 1, "link to a missing file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), c.from, c.to});
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8(c.err))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("уже существует"))) << run.Err().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("copy.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("nowhere")));
}

TEST(DbTool, CopiesAFileToTheServerAndBack)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    const QString source = MakeSource(QStringLiteral("registry.mdb"));
    const QString before = Dump(source);

    auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, server});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // The register's tables land in its own schema, where the programs look.
    const QString registry = CDataFolders::ServerDatabaseName(server, QStringLiteral("registry.mdb"));
    EXPECT_EQ(Dump(registry), before);
    EXPECT_EQ(Dump(CDataFolders::ServerDatabaseName(server, QStringLiteral("tables.mdb"))), QString());

    // And back into a file: the same tables and rows.
    const QString back = testenv::MakeTempFolder(QStringLiteral("dbback")) + QStringLiteral("registry.mdb");
    run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), server, back});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_EQ(Dump(back), before);

    // The server's counter goes on after the highest key copied, too.
    EXPECT_EQ(NextKey(registry), 6);
    EXPECT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, server}).code, 3);
}

TEST(DbTool, ACopyThatFailsLeavesTheServerDatabaseEmpty)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    // The second table's name is longer than the server keeps names (63 bytes):
    // the first table is copied, then the copy fails.
    const QString source = MakeSource(QStringLiteral("tables.mdb"));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(source));
        ASSERT_TRUE(db.CreateTable(QString(40, QChar(0x0436)), {Field(U("x"), dbText)}));
    }
    const auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, server});
    EXPECT_EQ(run.code, 3) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains(QStringLiteral("nothing copied"))) << run.Err().toStdString();
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(CDataFolders::ServerDatabaseName(server, QStringLiteral("tables.mdb"))));
    EXPECT_EQ(db.GetTableNames(), QStringList());
}

// What a server database holds of the programs' making: its schemas other
// than the server's own, and whether the layer's functions are there.
QString ServerMade(const QString& server)
{
    CDaoDatabase db;
    if (!db.Open(server, false, true))
        return QStringLiteral("cannot open: ") + db.LastError();
    CDaoRecordset rs(&db);
    // (No LIKE: the layer reads it with its own functions.)
    if (!rs.Open(QStringLiteral("SELECT nspname FROM pg_namespace WHERE left(nspname, 3) <> 'pg_' AND nspname NOT IN "
                                "('public', 'information_schema') UNION ALL SELECT proname FROM pg_proc WHERE "
                                "left(proname, 7) = 'tervik_' ORDER BY 1")))
        return rs.LastError();
    QStringList made;
    for (; !rs.IsEOF(); rs.MoveNext())
        made << rs.GetFieldText(0);
    return made.join(u' ');
}

// A copy into a server database that fails leaves neither the schema it
// was to fill nor the layer's functions (they are made in the copy's own
// transaction), so the database stays one that `db init` never made ready,
// and the register's commands refuse it.
TEST(DbTool, AFailedCopyLeavesTheServerAsItWasAndTheRegisterRefusesIt)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_EQ(ServerMade(server), QString());
    const QString source = MakeSource(QStringLiteral("registry.mdb"));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(source));
        ASSERT_TRUE(db.CreateTable(QString(40, QChar(0x0436)), {Field(U("x"), dbText)}));
    }
    auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, server});
    EXPECT_EQ(run.code, 3) << run.Err().toStdString();
    EXPECT_EQ(ServerMade(server), QString());

    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    // The register's schema as the programs name it, and "public" named by
    // the search path: neither was made ready.
    const QString publicPath = server.startsWith(QLatin1String("postgres"))
                                   ? server + (server.contains(u'?') ? u'&' : u'?')
                                         + QStringLiteral("options=-csearch_path%3Dpublic")
                                   : server + QStringLiteral(" options='-csearch_path=public'");
    for (const QString& name : {server, publicPath}) {
        SCOPED_TRACE(name.toStdString());
        run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), name, QStringLiteral("add"), adf});
        EXPECT_EQ(run.code, 1) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("never made ready"))) << run.Err().toStdString();
        EXPECT_EQ(ServerMade(server), QString());
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(publicPath, false, true));
        EXPECT_EQ(db.GetTableNames(), QStringList());
    }

    // Once copied whole, the register is there.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(source));
        ASSERT_TRUE(db.Execute(QStringLiteral("DROP TABLE ") + CDaoDatabase::QuoteIdentifier(QString(40, QChar(0x0436)))));
    }
    run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, server});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_EQ(ServerMade(server), QStringLiteral("registry tervik_like tervik_like tervik_like_regex tervik_regex_char"));
}

// The search path is checked as the server reads it, however the name
// writes it (quoted, "$user", a schema that does not exist before "public",
// the keyword form): a database that `db init` never made ready is refused
// with that reason before anything is made in it.
TEST(DbTool, TheSearchPathIsCheckedAsTheServerReadsIt)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_EQ(ServerMade(server), QString());
    const bool uri = server.startsWith(QLatin1String("postgres"));
    const auto withPath = [&](const char* encoded, const char* keyword) {
        return uri ? server + (server.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=") + QString::fromUtf8(encoded)
                   : server + QStringLiteral(" options='") + QString::fromUtf8(keyword) + u'\'';
    };
    // Each name, and whether its first schema is one that does not exist
    // (a quoted or unquoted "$user" whose schema is not there is skipped, as
    // the server skips it: PostgreSQL's own default spelling).
    const struct {
        QString name;
        bool noSchema;
    } names[] = {
        {withPath("-csearch_path%3D%22public%22", "-c search_path=\\\"public\\\""), false},
        {withPath("-csearch_path%3D%22nosuch%22%2Cpublic", "-c search_path=nosuch,public"), true},
        {withPath("-csearch_path%3D%24user%2Cpublic", "-c search_path=$user,public"), false},
        {withPath("-csearch_path%3D%22%24user%22%2Cpublic", "-c search_path=\\\"$user\\\",public"), false},
        {withPath("-csearch_path%3D%22%24user%22%2Cnosuch%2Cpublic", "-c search_path=\\\"$user\\\",nosuch,public"), true},
        // Single quotes are part of the name there: the schema «'public'».
        {withPath("-csearch_path%3D%27public%27", "-csearch_path=\\'public\\'"), true},
        {withPath("-c%20search_path%3DPUBLIC", "-c search_path=PUBLIC"), false},
    };
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    for (const auto& [name, noSchema] : names) {
        SCOPED_TRACE(name.toStdString());
        const auto run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), name, QStringLiteral("add"), adf});
        EXPECT_EQ(run.code, 1) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("never made ready"))) << run.Err().toStdString();
        EXPECT_EQ(run.Err().contains(QStringLiteral("has no schema")), noSchema) << run.Err().toStdString();
        EXPECT_EQ(ServerMade(server), QString());
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(server, false, true));
        EXPECT_EQ(db.GetTableNames(), QStringList());
    }
}

// The layer's text type and functions live in "public": a search path
// without it is refused up front with that reason, for reading as for
// writing, and nothing is made; the same database named with "public" at the
// end of its path works.
TEST(DbTool, ASearchPathWithoutPublicIsRefusedUpFront)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("init"), server}).code, 0);
    const bool uri = server.startsWith(QLatin1String("postgres"));
    const auto withPath = [&](const char* encoded, const char* keyword) {
        return uri ? server + (server.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=") + QString::fromUtf8(encoded)
                   : server + QStringLiteral(" options='") + QString::fromUtf8(keyword) + u'\'';
    };
    const QString without = withPath("-csearch_path%3Dregistry", "-c search_path=registry");
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    for (const QStringList& command : {QStringList{QStringLiteral("list")}, QStringList{QStringLiteral("add"), adf}}) {
        SCOPED_TRACE(command.first().toStdString());
        const auto run = RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--db"), without} + command);
        EXPECT_EQ(run.code, 1) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("не содержит схему public"))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("citext\" does not exist"))) << run.Err().toStdString();
    }
    const QString with = withPath("-csearch_path%3Dregistry%2Cpublic", "-c search_path=registry,public");
    const auto run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), with, QStringLiteral("list")});
    EXPECT_EQ(run.code, 0) << run.Err().toStdString();
}

// A copy into a server database goes to the schema that the name's search
// path names first, as the server reads it (a quoted name keeps its case).
TEST(DbTool, ACopyGoesToTheSchemaTheServerReadsFirst)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    const QString name = server.startsWith(QLatin1String("postgres"))
                             ? server + (server.contains(u'?') ? u'&' : u'?')
                                   + QStringLiteral("options=-csearch_path%3D%22Quoted%22%2Cpublic")
                             : server + QStringLiteral(" options='-c search_path=\\\"Quoted\\\",public'");
    const QString source = MakeSource(QStringLiteral("registry.mdb"));
    const auto run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), source, name});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_EQ(ServerMade(server), QStringLiteral("Quoted tervik_like tervik_like tervik_like_regex tervik_regex_char"));
    EXPECT_EQ(Dump(name), Dump(source));
}

TEST(DbTool, InitMakesTheServerReadyOnce)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    auto run = RunTool({QStringLiteral("db"), QStringLiteral("init"), server});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QStringList lines = run.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.Out().toStdString();

    // Each database holds what the installation's file holds.
    const QString data = QStringLiteral(TERVIK_DATA_DIR "/");
    const std::pair<const char*, const char*> files[] = {{"data/", "tables.mdb"},
                                                         {"data/", "serv.mdb"},
                                                         {"archives/", "registry.mdb"},
                                                         {"archives/", "archives.mdb"}};
    for (const auto& [folder, file] : files) {
        SCOPED_TRACE(file);
        const QString name = CDataFolders::ServerDatabaseName(server, U(file));
        EXPECT_TRUE(lines.contains(U(file) + QLatin1Char('\t') + name));
        EXPECT_EQ(Dump(name), Dump(data + U(folder) + U(file)));
    }

    // The reference tables through the organiser, as from the file.
    const QString tables = CDataFolders::ServerDatabaseName(server, QStringLiteral("tables.mdb"));
    const auto fromServer = RunTool({QStringLiteral("tables"), tables});
    const auto fromFile = RunTool({QStringLiteral("tables"), data + QStringLiteral("data/tables.mdb")});
    ASSERT_EQ(fromServer.code, 0) << fromServer.Err().toStdString();
    EXPECT_EQ(fromServer.Out(), fromFile.Out());

    // Once: a second run is refused; asked to keep what is there, it makes what
    // is missing and leaves the rest.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(CDataFolders::ServerDatabaseName(server, QStringLiteral("serv.mdb"))));
        ASSERT_TRUE(db.DeleteTable(QStringLiteral("names")));
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM abbr")));
    }
    EXPECT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("init"), server}).code, 3);
    run = RunTool({QStringLiteral("db"), QStringLiteral("init"), server, QStringLiteral("--keep-existing")});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(CDataFolders::ServerDatabaseName(server, QStringLiteral("serv.mdb"))));
    EXPECT_TRUE(db.HasTable(QStringLiteral("names")));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM abbr")));
    EXPECT_TRUE(rs.IsEOF());
}

TEST(DbTool, InitRefusesWhatIsNoServerDatabase)
{
    const struct {
        const char* name;
        QString target;
    } cases[] = {
        {"a file", testenv::MakeTempFolder(QStringLiteral("dbinit")) + QStringLiteral("tables.mdb")},
        {"a password in the address", QStringLiteral("postgresql://user:secret@localhost/office")},
        {"a password keyword", QStringLiteral("host=localhost dbname=office password=secret")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunTool({QStringLiteral("db"), QStringLiteral("init"), c.target});
        EXPECT_EQ(run.code, 2);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(c.target));
    }
}

// A server name that holds a secret is refused, and no command shows the
// secret in what it says; a name that cannot be read is not shown at all.
TEST(DbTool, APasswordInAServerNameIsNeverShown)
{
    const QString file = testenv::MakeTempFolder(QStringLiteral("dbsecret")) + QStringLiteral("tables.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(file));
    const QStringList names = {
        QStringLiteral("postgresql://clerk:Zx9secret@localhost/office"),
        QStringLiteral("postgresql://localhost/office?%70assword=Zx9secret"),
        QStringLiteral("host=localhost dbname=office password=Zx9secret"),
        // The passphrase of the client's key, and names that cannot be read.
        QStringLiteral("host=localhost dbname=office sslpassword=Zx9secret"),
        QStringLiteral("postgresql://localhost/office?sslpassword=Zx9secret"),
        QStringLiteral("passwd=Zx9secret host=localhost dbname=office"),
        QStringLiteral("postgresql://clerk:Zx9/secret@localhost/office"),
        QStringLiteral("postgresq://clerk:Zx9secret@localhost/office"),
        // A raw "@" in the password, a URI with one slash, a name no server
        // reads that gives a password, a quoted word holding quotes.
        QStringLiteral("postgresql://clerk:P@Zx9ecret@localhost/office"),
        QStringLiteral("postgresql:/clerk:Zx9secret@localhost/office"),
        QStringLiteral("1host=127.0.0.1 password=Zx9secret"),
        QStringLiteral("host=localhost user=clerk \"Zx9secret\""),
        QStringLiteral("host=localhost Zx9\"secret"),
        // Everything up to the last "@" is the user's part: a password with
        // "@" and "/", or with "/" alone (the client library reads a host and
        // a port there, and no password).
        QStringLiteral("postgresql://ivan:P@Zx9/w0rd@localhost/office"),
        QStringLiteral("postgresql://ivan:2024/Zx9@localhost/office"),
        // Another scheme before the client library's: a server name that no
        // command takes for a file, with a password or without.
        QStringLiteral("jdbc:postgresql://ivan:Zx9JdbcPw@localhost/office"),
        QStringLiteral("jdbc:postgresql://localhost/office?Zx9"),
        // A password in the query that holds "@", "/", ":" and "%": the
        // user's part is not taken to run to an "@" in a query's value.
        QStringLiteral("postgresql://localhost:5432/office?user=app&password=SEC@Zx9RET"),
        QStringLiteral("postgresql://localhost:5432/office?user=app&password=p@Zx9s/w:rd%2540Zx9"),
        QStringLiteral("postgresql://localhost/office?password=p@Zx9s/w:rd%2540Zx9&sslmode=disable"),
        QStringLiteral("host=localhost dbname=office password='p@Zx9s/w:rd%2540Zx9'"),
        QStringLiteral("postgresql://app:p%40Zx9s@localhost/office"),
    };
    const QString sql = testenv::MakeTempFolder(QStringLiteral("dbsecretsql")) + QStringLiteral("tables.sql");
    ASSERT_TRUE(testenv::WriteFileBytes(sql, QByteArrayLiteral("CREATE TABLE t (a TEXT);\n")));
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    struct Run {
        QStringList command;
        toolrun::ToolResult result;
    };
    std::vector<Run> runs;
    for (const QString& name : names) {
        const QString db = QStringLiteral("--db");
        const QString reg = QStringLiteral("register");
        const QList<QStringList> commands = {
            {reg, db, name, QStringLiteral("list")},
            {reg, db, name, QStringLiteral("next-number")},
            {reg, db, name, QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2026"),
             QStringLiteral("--to"), QStringLiteral("31.12.2026")},
            {reg, db, name, QStringLiteral("text"), QStringLiteral("1")},
            {reg, db, name, QStringLiteral("contracts")},
            {reg, db, name, QStringLiteral("page")},
            {reg, db, name, QStringLiteral("control")},
            {reg, db, name, QStringLiteral("add"), adf},
            {QStringLiteral("binder-table"), adf, db, name},
            {QStringLiteral("tables"), name},
            {QStringLiteral("tables"), name, QStringLiteral("Договоры")},
            {QStringLiteral("builddb"), sql, name},
            {QStringLiteral("db"), QStringLiteral("copy"), name, file + QStringLiteral(".copy")},
            {QStringLiteral("db"), QStringLiteral("copy"), file, name},
            {QStringLiteral("db"), QStringLiteral("init"), name},
        };
        for (const QStringList& command : commands)
            runs.push_back({command, {}});
    }
    // Every run is a process of its own that reads nothing another writes: they
    // run side by side, as many at a time as the machine has cores.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(2, QThread::idealThreadCount()); ++w)
        workers.emplace_back([&] {
            for (size_t i = next++; i < runs.size(); i = next++)
                runs[i].result = RunTool(runs[i].command);
        });
    for (std::thread& worker : workers)
        worker.join();
    for (const Run& run : runs) {
        SCOPED_TRACE(run.command.join(u' ').toStdString());
        EXPECT_NE(run.result.code, 0);
        EXPECT_FALSE(run.result.err.isEmpty());
        EXPECT_FALSE(run.result.err.contains("Zx9") || run.result.out.contains("Zx9")) << run.result.err.toStdString();
    }
    // A server name is never made into a file.
    for (const QString& name : names)
        EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
}

// A file copied to a server name without a search path of its own goes to
// the schema of what the file is, told by its tables when its name is not
// one of the programs' (a register named "reg.mdb" is a register); a file
// whose tables do not tell is refused with the reason, nothing made. The
// register's commands then find the register copied.
TEST(DbTool, ACopyGoesToTheSchemaOfWhatTheFileIs)
{
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dbkind"));
    const QString reg = folder + QStringLiteral("reg.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(reg));
    auto run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("add"), adf,
                        QStringLiteral("--number"), QStringLiteral("77")});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QString people = folder + QStringLiteral("люди.mdb");
    const QString other = folder + QStringLiteral("other.mdb");
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(people));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(people));
        ASSERT_TRUE(db.CreateTable(U("физлицо"), {Field(U("x"), dbText)}));
        ASSERT_TRUE(db.CreateTable(U("юрлицо"), {Field(U("x"), dbText)}));
        ASSERT_TRUE(CDaoDatabase::CreateNew(other));
        CDaoDatabase second;
        ASSERT_TRUE(second.Open(other));
        ASSERT_TRUE(second.CreateTable(U("x"), {Field(U("x"), dbText)}));
    }
    const struct {
        QString file;
        const char* schema; // null: refused
    } cases[] = {
        {reg, "registry"},
        {people, "tables"},
        {other, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString server;
        TERVIK_PG_DATABASE(server);
        run = RunTool({QStringLiteral("db"), QStringLiteral("copy"), c.file, server});
        if (!c.schema) {
            EXPECT_EQ(run.code, 3);
            EXPECT_TRUE(run.Err().contains(QStringLiteral("cannot tell which of the programs' databases"))) << run.Err().toStdString();
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_EQ(ServerMade(server), QString());
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(ServerMade(server), QString::fromLatin1(c.schema) + QStringLiteral(" tervik_like tervik_like tervik_like_regex tervik_regex_char"));
        if (c.file == reg) {
            run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), server, QStringLiteral("list")});
            EXPECT_EQ(run.code, 0) << run.Err().toStdString();
            EXPECT_EQ(run.Out().count(u'\n'), 1) << run.Out().toStdString();
            EXPECT_TRUE(run.Out().contains(QStringLiteral("77"))) << run.Out().toStdString();
        }
    }
}

// Whether a name sets the search path is asked of the server, never read
// from the name's words: a role whose default search path is "public" and an
// application named "search_path" take the register's schema as any name
// does, and a database named "search_path_db" is made ready and used.
TEST(DbTool, WhetherANameSetsTheSearchPathIsAskedOfTheServer)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_TRUE(server.startsWith(QLatin1String("postgresql://tervik@"))) << server.toStdString();
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(server));
        db.Execute(QStringLiteral("CREATE ROLE app LOGIN SUPERUSER")); // there already on a second run
        ASSERT_TRUE(db.Execute(QStringLiteral("ALTER ROLE app SET search_path = public"))) << db.LastError().toStdString();
        ASSERT_TRUE(db.Execute(QStringLiteral("DROP DATABASE IF EXISTS search_path_db"))) << db.LastError().toStdString();
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE DATABASE search_path_db"))) << db.LastError().toStdString();
    }
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    QString app = server;
    app.replace(QStringLiteral("postgresql://tervik@"), QStringLiteral("postgresql://app@"));
    app += QStringLiteral("&application_name=search_path");
    const QString named = pgserver::DatabaseName(QStringLiteral("search_path_db"));
    const struct {
        QString prepare; // the name `db init` is given
        QString used;    // the name the register's commands are given
        QString plain;   // the same database as the programs name it
    } cases[] = {
        {server, app, server},
        {named, named, named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used.toStdString());
        auto run = RunTool({QStringLiteral("db"), QStringLiteral("init"), c.prepare});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), c.used, QStringLiteral("add"), adf,
                       QStringLiteral("--number"), QStringLiteral("41")});
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        // The record is in the register's schema, where every name finds it,
        // and no table was made in "public".
        for (const QString& name : {c.used, c.plain}) {
            run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), name, QStringLiteral("list")});
            EXPECT_EQ(run.code, 0) << run.Err().toStdString();
            EXPECT_TRUE(run.Out().contains(QStringLiteral("41"))) << run.Out().toStdString();
        }
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(c.plain + QStringLiteral("&options=-csearch_path%3Dpublic"), false, true));
        EXPECT_EQ(db.GetTableNames(), QStringList());
    }
}

// The test server's URI as a keyword string ("host=… port=… user=… dbname=…").
QString KeywordForm(const QString& uri)
{
    const QUrl url(uri);
    const QUrlQuery query(url);
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
        .arg(query.queryItemValue(QStringLiteral("host")), query.queryItemValue(QStringLiteral("port")),
             url.userName(), url.path().mid(1));
}

// A server name's own server options go to the server with the search path
// the tool adds to them, in both forms of a name: a setting the server
// refuses is refused (nothing written, in the register's schema or
// anywhere), and one it takes holds (a read-only default refuses the write);
// a name whose options set nothing wrong writes as before.
TEST(DbTool, TheNamesOwnServerOptionsStayWithTheToolsSearchPath)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("init"), server}).code, 0);
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const auto list = [&] {
        return RunTool({QStringLiteral("register"), QStringLiteral("--db"), server, QStringLiteral("list")}).Out();
    };
    const QString before = list();
    const auto tables = [&](const char* schema) {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(server + QStringLiteral("&options=-csearch_path%3D") + QString::fromLatin1(schema)
                                + QStringLiteral("%2Cpublic"),
                            false, true))
            << db.LastError().toStdString();
        return db.GetTableNames().join(u' ');
    };
    const QString registerTables = tables("registry");
    const struct {
        const char* options;
        const char* refusal; // empty: written
    } cases[] = {
        {"-csearch_path=\"Reg Schema\",public", "Не удалось подключиться"},
        {"-cstatement_timeout=abc", "Не удалось подключиться"},
        {"-cdefault_transaction_read_only=on", "read-only"},
        {"-cstatement_timeout=60000", ""},
    };
    int number = 60;
    for (const auto& c : cases) {
        const QByteArray options(c.options);
        for (const QString& name :
             {server + QStringLiteral("&options=") + QString::fromLatin1(options.toPercentEncoding()),
              KeywordForm(server) + QStringLiteral(" options='") + QString::fromUtf8(options) + u'\''}) {
            SCOPED_TRACE(name.toStdString());
            const QString wanted = QString::number(++number);
            const auto run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), name, QStringLiteral("add"),
                                      adf, QStringLiteral("--number"), wanted});
            if (*c.refusal) {
                EXPECT_NE(run.code, 0) << run.Out().toStdString();
                EXPECT_TRUE(run.Err().contains(QString::fromUtf8(c.refusal))) << run.Err().toStdString();
                EXPECT_EQ(list(), before);
                EXPECT_EQ(tables("registry"), registerTables);
            } else {
                EXPECT_EQ(run.code, 0) << run.Err().toStdString();
                EXPECT_TRUE(list().contains(wanted)) << list().toStdString();
            }
            EXPECT_EQ(tables("public"), QString());
        }
    }
}

// A service whose entry in the service file sets server options, and
// PGOPTIONS: the tool's search path, which the name then gives, hides neither
// (a read-only default there refuses the write, as the service's user
// would see with psql).
TEST(DbTool, TheServicesAndTheEnvironmentsServerOptionsStay)
{
    QString server;
    TERVIK_PG_DATABASE(server);
    ASSERT_EQ(RunTool({QStringLiteral("db"), QStringLiteral("init"), server}).code, 0);
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString services = testenv::MakeTempFolder(QStringLiteral("pgservice")) + QStringLiteral("pg_service.conf");
    const QString keyword = KeywordForm(server);
    QByteArray file = "# services\n[plain]\n" + keyword.toUtf8().replace(' ', '\n') + "\n[readonly]\n"
                      + keyword.toUtf8().replace(' ', '\n') + "\noptions=-cdefault_transaction_read_only=on\n";
    ASSERT_TRUE(testenv::WriteFileBytes(services, file));
    const struct {
        const char* name;
        const char* pgoptions; // null: not set
        bool written;
    } cases[] = {
        {"service=plain", nullptr, true},
        {"service=readonly", nullptr, false},
        {"service=plain", "-cdefault_transaction_read_only=on", false},
        {"service=readonly", "-cdefault_transaction_read_only=off", false},
    };
    int number = 80;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " PGOPTIONS=" + (c.pgoptions ? c.pgoptions : "-"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGSERVICEFILE"), services);
        env.remove(QStringLiteral("PGOPTIONS"));
        if (c.pgoptions)
            env.insert(QStringLiteral("PGOPTIONS"), QString::fromLatin1(c.pgoptions));
        const QString wanted = QString::number(++number);
        const auto run = RunTool({QStringLiteral("register"), QStringLiteral("--db"), QString::fromLatin1(c.name),
                                  QStringLiteral("add"), adf, QStringLiteral("--number"), wanted},
                                 QByteArray(), env);
        const auto list = RunTool({QStringLiteral("register"), QStringLiteral("--db"), server, QStringLiteral("list")});
        if (c.written) {
            EXPECT_EQ(run.code, 0) << run.Err().toStdString();
            EXPECT_TRUE(list.Out().contains(wanted)) << list.Out().toStdString();
        } else {
            EXPECT_NE(run.code, 0) << run.Out().toStdString();
            EXPECT_TRUE(run.Err().contains(QStringLiteral("read-only"))) << run.Err().toStdString();
            EXPECT_FALSE(list.Out().contains(wanted)) << list.Out().toStdString();
        }
    }
}

// A database file whose name reads as keyword=value pairs ("reg=1.mdb"),
// given as it stands in the working folder, is that file for every command
// that takes a database (a name that holds a password stays a server name,
// never shown, though a file of that name exists).
TEST(DbTool, AnExistingFileWhoseNameHoldsAnEqualsSignIsAFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dbequals"));
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    ASSERT_TRUE(CDaoDatabase::CreateNew(folder + QStringLiteral("reg=1.mdb")));
    ASSERT_TRUE(CDaoDatabase::CreateNew(folder + QStringLiteral("built=1.mdb")));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("s.sql"), QByteArray("CREATE TABLE a (x TEXT);\n")));
    const struct {
        QStringList args;
        const char* out; // what standard output holds
    } cases[] = {
        {{QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("reg=1.mdb"), QStringLiteral("add"), adf,
          QStringLiteral("--number"), QStringLiteral("31")},
         "\t31\n"},
        {{QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("reg=1.mdb"), QStringLiteral("list")}, "31"},
        {{QStringLiteral("tables"), QStringLiteral("reg=1.mdb")}, "book100009"},
        {{QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("reg=1.mdb"), QStringLiteral("copy.mdb")},
         "1 tables copied into copy.mdb"},
        {{QStringLiteral("builddb"), QStringLiteral("s.sql"), QStringLiteral("built=1.mdb")}, ""},
        {{QStringLiteral("tables"), QStringLiteral("built=1.mdb")}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const toolrun::ToolResult run = toolrun::RunToolIn(folder, c.args);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_TRUE(run.Out().contains(QString::fromUtf8(c.out))) << run.Out().toStdString();
    }
    EXPECT_EQ(Dump(folder + QStringLiteral("copy.mdb")), Dump(folder + QStringLiteral("reg=1.mdb")));

    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("reg=1.mdb"), folder + QStringLiteral("password=Zx9.mdb")));
    const toolrun::ToolResult secret = toolrun::RunToolIn(folder, {QStringLiteral("tables"), QStringLiteral("password=Zx9.mdb")});
    EXPECT_NE(secret.code, 0);
    EXPECT_FALSE(secret.err.contains("Zx9") || secret.out.contains("Zx9")) << secret.Err().toStdString();
}

} // namespace db_tool_test
