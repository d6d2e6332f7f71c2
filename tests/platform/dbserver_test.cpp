// What only a database on a server has: names that are connections, no
// stored password, the layer's hidden row key, a connection that can be lost,
// and the same case-blind text as a local file on the same rows.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "common/pgserver.h"
#include "common/testenv.h"
#include "platform/database.h"

namespace {

class DbServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TERVIK_PG_DATABASE(name);
        ASSERT_TRUE(db.Open(name)) << db.LastError().toStdString();
        ASSERT_TRUE(db.IsServer());
    }

    QStringList Column(CDaoDatabase& on, const QString& sql, const QVariantList& params = {})
    {
        CDaoRecordset rs(&on);
        QStringList out;
        EXPECT_TRUE(rs.Open(sql, params)) << sql.toStdString() << ": " << rs.LastError().toStdString();
        for (; !rs.IsEOF(); rs.MoveNext())
            out.append(rs.GetFieldText(0));
        return out;
    }

    QString name;
    CDaoDatabase db;
};

TEST(DbServerNames, ServerNamesAndFileNamesAreToldApart)
{
    struct Case { const char* name; bool server; };
    const std::vector<Case> cases = {
        {"postgresql://office.example/register", true},
        {"postgres://u@office.example:5433/register?sslmode=require", true},
        {"POSTGRESQL://office/register", true},
        {"service=office", true},
        {"host=office dbname=register", true},
        {" dbname = register", true},
        {"/home/user/Documents/registry.mdb", false},
        {"/srv/a=b/registry.mdb", false},
        {"C:/Tervik/tables.mdb", false},
        {"registry.mdb", false},
        {"./x=1", false},
        {"", false},
        // The client library's schemes with any number of slashes, and a name
        // that gives a password, are server names: never a file to be made.
        {"postgresql:/clerk:secret@office/register", true},
        {"postgres:office", true},
        {"postgresql:///register", true},
        {"1host=127.0.0.1 password=secret", true},
        {"./report sslpassword=x", true},
        // Another scheme before the client library's: a server name (that
        // the client library cannot read), never a file.
        {"jdbc:postgresql://ivan:JdbcPw99@db.office.local/contracts", true},
        {"JDBC:PostgreSQL:/ivan@db.office.local/contracts", true},
        {"jdbc:postgres:contracts", true},
        {"odbc:jdbc://db.office.local/contracts", true},
        // A path that merely holds the word stays a file.
        {"/home/clerk/password.mdb", false},
        {"/home/clerk/jdbc:postgresql/tables.mdb", false},
        {"/home/clerk/sslpassword/tables.mdb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDaoDatabase::IsServerName(QString::fromUtf8(c.name)), c.server) << c.name;

    // A server database is made by its administrator, never by CreateNew.
    QString error;
    EXPECT_FALSE(CDaoDatabase::CreateNew(QStringLiteral("postgresql://office/register"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("db init"))) << error.toStdString();
}

// A name that holds a password is refused before any connection is tried, and
// the refusal says where a password belongs.
TEST(DbServerNames, APasswordInTheNameIsRefused)
{
    const QStringList names = {
        QStringLiteral("postgresql://clerk:secret@office.example/register"),
        QStringLiteral("postgresql://office.example/register?password=secret"),
        QStringLiteral("host=office.example dbname=register password=secret"),
        QStringLiteral("postgresql://office.example/register?%70assword=secret"),
        QStringLiteral("host=office.example password='sec\\'ret' dbname=register"),
    };
    for (const QString& n : names) {
        CDaoDatabase db;
        EXPECT_FALSE(db.Open(n)) << n.toStdString();
        EXPECT_FALSE(db.IsOpen());
        EXPECT_TRUE(db.GetName().isEmpty());
        EXPECT_TRUE(db.LastError().contains(QStringLiteral(".pgpass"))) << db.LastError().toStdString();
        EXPECT_FALSE(db.LastError().contains(QStringLiteral("secret"))) << db.LastError().toStdString();
    }
}

// A server name as messages show it: every password taken out, the rest as
// given; a file's path as it is.
TEST(DbServerNames, ShownWithoutThePassword)
{
    const struct {
        const char* name;
        bool holds;
        const char* shown;
    } cases[] = {
        {"postgresql://office.example/register", false, "postgresql://office.example/register"},
        {"host=office.example  dbname=register", false, "host=office.example  dbname=register"},
        {"service=office", false, "service=office"},
        {"postgresql://clerk:secret@office.example/register", true, "postgresql://clerk@office.example/register"},
        {"postgresql://clerk:sec:ret@h1,h2/register?sslmode=require", true, "postgresql://clerk@h1,h2/register?sslmode=require"},
        {"postgresql://office.example/register?password=secret&sslmode=require", true,
         "postgresql://office.example/register?sslmode=require"},
        {"postgresql://office.example/register?user=clerk&%70assword=secret", true,
         "postgresql://office.example/register?user=clerk"},
        {"host=office.example password=secret dbname=register", true, "host=office.example dbname=register"},
        {"host=office.example password = 'sec ret\\' x' dbname=register", true, "host=office.example dbname=register"},
        // The passphrase of the client's key is a secret as the password is.
        {"host=office.example sslpassword=secret dbname=register", true, "host=office.example dbname=register"},
        {"postgresql://office.example/register?sslpassword=secret&sslmode=require", true,
         "postgresql://office.example/register?sslmode=require"},
        {"host=office.example dbname='postgresql://h/register?sslpassword=secret'", true,
         "dbname='postgresql://h/register' host='office.example'"},
        // A raw "@" inside the password: the user part runs to the last "@".
        {"postgresql://clerk:P@secret@office.example/register", true, "postgresql://clerk@office.example/register"},
        {"postgresql://clerk:a@b@sec@office.example:5433/register?sslmode=require", true,
         "postgresql://clerk@office.example:5433/register?sslmode=require"},
        // Everything up to the last "@" is the user's part, whatever stands in
        // the password: "@" and "/" (the client library reads the host "ss"),
        // a "/" alone (it reads the host "clerk" and the port "2024"), "?".
        {"postgresql://clerk:P@ss/secret@office.example/register", true, "postgresql://clerk@office.example/register"},
        {"postgresql://clerk:2024/secret@office.example/register", true, "postgresql://clerk@office.example/register"},
        {"postgres://clerk:se?c=ret@office.example/register?sslmode=require", true,
         "postgres://clerk@office.example/register?sslmode=require"},
        {"postgresql://clerk@office.example/register", false, "postgresql://clerk@office.example/register"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        if (CDaoDatabase::IsServerName(name)) {
            EXPECT_EQ(CDaoDatabase::ServerNameHoldsPassword(name), c.holds);
        }
        const QString shown = CDaoDatabase::ShownName(name);
        EXPECT_EQ(shown.toStdString(), std::string(c.shown));
        EXPECT_FALSE(shown.contains(QStringLiteral("sec"))) << shown.toStdString();
    }
    // A name the client library cannot read says why.
    QString unreadable;
    EXPECT_FALSE(CDaoDatabase::ServerNameHoldsPassword(QStringLiteral("host=office.example dbname='x"), &unreadable));
    EXPECT_FALSE(unreadable.isEmpty());
}

// Every form a connection can be written in, with a password that holds the
// URI's own separators: no message and no shown name holds any piece of it
// (three characters or more), decoded or as written.
TEST(DbServerNames, NoPieceOfAPasswordIsShownInAnyForm)
{
    const QStringList secrets = {QStringLiteral("SEC@RET"), QStringLiteral("p@ss/w:rd%40x"),
                                 QStringLiteral("Qz?k&j#Wv=7")};
    const QStringList forms = {
        QStringLiteral("postgresql://office.example:5433/register?user=app&password=%1"),
        QStringLiteral("postgresql://office.example/register?password=%1&sslmode=require"),
        QStringLiteral("postgres://office.example/register?sslpassword=%1"),
        QStringLiteral("postgresql://app:%1@office.example/register"),
        QStringLiteral("postgresql://app:%1@office.example/register?password=%1"),
        QStringLiteral("host=office.example password='%1' dbname=register"),
        QStringLiteral("host=office.example dbname=register sslpassword='%1'"),
        QStringLiteral("jdbc:postgresql://app:%1@office.example/register"),
        // A "?" in the user's part before the query's password.
        QStringLiteral("postgres://app:se?c=%1@office.example/register?password=%1"),
        QStringLiteral("postgresql://app@office.example/register?sslmode=disable&password=%1&user=app"),
    };
    for (const QString& secret : secrets) {
        // As written raw and percent-encoded.
        for (const QString& written : {secret, QString::fromLatin1(secret.toUtf8().toPercentEncoding())}) {
            for (const QString& form : forms) {
                const QString name = form.arg(written);
                SCOPED_TRACE(name.toStdString());
                ASSERT_TRUE(CDaoDatabase::IsServerName(name));
                CDaoDatabase db;
                EXPECT_FALSE(db.Open(name));
                const QString shown = CDaoDatabase::ShownName(name);
                for (const QString& text : {shown, db.LastError()}) {
                    for (const QString& form2 : {secret, written}) {
                        for (qsizetype i = 0; i + 3 <= form2.size(); ++i)
                            EXPECT_FALSE(text.contains(form2.mid(i, 3)))
                                << text.toStdString() << " shows " << form2.mid(i, 3).toStdString();
                    }
                }
            }
        }
    }
    // The rest of a name is still shown when no piece of it is a secret's.
    EXPECT_EQ(CDaoDatabase::ShownName(
                  QStringLiteral("postgresql://office.example:5433/register?user=app&password=SEC@RET")),
              QStringLiteral("postgresql://office.example:5433/register?user=app"));
    EXPECT_EQ(CDaoDatabase::ShownName(
                  QStringLiteral("postgresql://office.example:5433/register?user=app&password=p@ss/w:rd%2540x")),
              QStringLiteral("postgresql://office.example:5433/register?user=app"));
}

// A name the client library cannot read is never shown, in no message: only
// that it cannot be read, and where in the name (the reason in the library's
// wording, which follows the user's language).
TEST(DbServerNames, ANameThatCannotBeReadIsNeverShown)
{
    const struct {
        const char* name;
        bool holds;
        const char* place;
    } cases[] = {
        {"host=office.example password='secret", true, ""},
        {"host=office.example sslpassword='secret", true, ""},
        {"passwd=secret host=office.example", false, "[characters 1–6]"},
        // A raw "/" in a URI's password: libpq reads a host, a port and a
        // database; the user's part runs to the last "@" and holds a password.
        {"postgresql://clerk:sec/ret@office.example/register", true, ""},
        // Another scheme before the client library's: no name the library
        // reads, and never a file.
        {"jdbc:postgresql://clerk:secret@office.example/register", true, ""},
        {"jdbc:postgresql://office.example/register?secret", false, "[characters 1–"},
        // A URI of any scheme: its user's part is a password.
        {"postgresq://clerk:secret@office.example/register", true, ""},
        {"postgresq://office.example/register?secret", false, "[characters 1–"},
        {"host=office.example secret", false, "[characters 21–26]"},
        {"postgresql://office.example/register?secret", false, "[characters 38–43]"},
        // A URI with one slash is no URI to the client library, yet its user
        // part is a password.
        {"postgresql:/clerk:secret@office.example/register", true, ""},
        {"1host=127.0.0.1 password=secret", true, ""},
        // A quoted piece of the name that holds a double quote itself.
        {"host=office user=clerk \"secret\"", false, "[characters 24–31]"},
        {"host=h sec\"ret", false, "[characters 8–14]"},
    };
    const QString prefix = QStringLiteral("(имя сервера, которое не удалось разобрать: ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        ASSERT_TRUE(CDaoDatabase::IsServerName(name));
        QString unreadable;
        EXPECT_EQ(CDaoDatabase::ServerNameHoldsPassword(name, &unreadable), c.holds);
        const QString shown = CDaoDatabase::ShownName(name);
        EXPECT_TRUE(shown.startsWith(prefix)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.place))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("sec"))) << shown.toStdString();
        if (!c.holds) {
            EXPECT_TRUE(unreadable.contains(QString::fromUtf8(c.place))) << unreadable.toStdString();
            EXPECT_FALSE(unreadable.contains(QStringLiteral("sec"))) << unreadable.toStdString();
        }
        CDaoDatabase db;
        EXPECT_FALSE(db.Open(name));
        EXPECT_FALSE(db.LastError().contains(QStringLiteral("sec"))) << db.LastError().toStdString();
    }
}

// What the layer needs on the server is made at the first writable open; making
// it again, from two workstations at once, changes nothing.
TEST_F(DbServerTest, MakingTheServerReadyCanBeRepeated)
{
    auto prepare = [this] {
        CDaoDatabase other;
        return other.Open(name) && other.PrepareServer() ? QString() : other.LastError();
    };
    auto first = std::async(std::launch::async, prepare);
    auto second = std::async(std::launch::async, prepare);
    EXPECT_EQ(first.get(), QString());
    EXPECT_EQ(second.get(), QString());
    ASSERT_TRUE(db.PrepareServer()) << db.LastError().toStdString();
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ? LIKE ?"), {QStringLiteral("Ёж"), QStringLiteral("ё?")}));
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 1);
    // A read-only connection cannot make it.
    CDaoDatabase reader;
    ASSERT_TRUE(reader.Open(name, false, true));
    EXPECT_FALSE(reader.PrepareServer());
    EXPECT_FALSE(reader.LastError().isEmpty());
}

// Tables without an auto-increment field have the layer's hidden key: never
// shown, yet every record can be edited and deleted by it; a forward-only
// recordset reads more rows than one batch.
TEST_F(DbServerTest, TheHiddenRowKeyIsNeverShown)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("lists"), {{QStringLiteral("Item"), dbText, 50, 0},
                                                         {QStringLiteral("N"), dbLong, 4, 0}}));
    EXPECT_EQ(db.GetFieldNames(QStringLiteral("lists")), QStringList({QStringLiteral("Item"), QStringLiteral("N")}));
    EXPECT_EQ(db.FindField(QStringLiteral("lists"), QStringLiteral("_rowid_")), QString());
    // A field may not take the hidden key's name, nor one the server would cut short.
    EXPECT_FALSE(db.CreateField(QStringLiteral("lists"), {QStringLiteral("_rowid_"), dbLong, 4, 0}));
    EXPECT_FALSE(db.CreateField(QStringLiteral("lists"), {QString(32, u'я'), dbLong, 4, 0}));
    EXPECT_TRUE(db.CreateField(QStringLiteral("lists"), {QString(31, u'я'), dbLong, 4, 0})) << db.LastError().toStdString();
    ASSERT_TRUE(db.DeleteField(QStringLiteral("lists"), QString(31, u'я')));

    ASSERT_TRUE(db.BeginImmediate());
    const int rows = 1234;
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO lists (Item, N) VALUES (?, ?)"),
                               {QStringLiteral("п%1").arg(i), i}));
    ASSERT_TRUE(db.Commit());

    CDaoRecordset forward(&db);
    ASSERT_TRUE(forward.OpenForwardOnly(QStringLiteral("SELECT * FROM lists ORDER BY N")));
    EXPECT_EQ(forward.GetFieldCount(), 2);
    int read = 0;
    for (; !forward.IsEOF(); forward.MoveNext()) {
        ASSERT_EQ(forward.GetFieldValue(1).toLongLong(), read) << forward.LastError().toStdString();
        ++read;
    }
    EXPECT_EQ(read, rows);
    EXPECT_TRUE(forward.LastError().isEmpty()) << forward.LastError().toStdString();

    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM [LISTS] WHERE N < ? ORDER BY N DESC"), {3}));
    EXPECT_EQ(rs.GetFieldCount(), 2);
    ASSERT_TRUE(rs.CanUpdate());
    ASSERT_TRUE(rs.Edit());
    ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("item"), QStringLiteral("второй")));
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    ASSERT_TRUE(rs.MoveNext());
    ASSERT_TRUE(rs.Delete()) << rs.LastError().toStdString();
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Item FROM lists WHERE N < 3 ORDER BY N")),
              QStringList({QStringLiteral("п0"), QStringLiteral("второй")}));
}

// Rows copied with their keys (as a copy of a local database does) move the
// numbering on: a new record never takes a copied key.
TEST_F(DbServerTest, CopiedKeysMoveTheNumberingOn)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book1"), {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                                         {QStringLiteral("NumberS"), dbText, 50, 0}}));
    for (int key : {5, 17, 9})
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (BookID, NumberS) VALUES (?, ?)"), {key, key}))
            << db.LastError().toStdString();
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("book1")));
    ASSERT_TRUE(rs.AddNew());
    EXPECT_EQ(rs.GetFieldValue(0).toLongLong(), 18);
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    EXPECT_EQ(rs.GetLastModifiedKey(), 18);
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES (?)"), {QStringLiteral("next")}));
    EXPECT_EQ(Column(db, QStringLiteral("SELECT BookID FROM book1 WHERE NumberS=?"), {QStringLiteral("NEXT")}),
              QStringList{QStringLiteral("19")});
}

// The server's backend is ended in the middle of a transaction: every
// operation then fails with a readable message, nothing of the transaction is
// stored, and once it is rolled back the connection is made again.
TEST_F(DbServerTest, ALostConnectionStoresNothingHalf)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book1"), {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                                         {QStringLiteral("NumberS"), dbText, 50, 0}}));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('before')")));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("book1")));
    const QStringList pid = Column(db, QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_EQ(pid.size(), 1);

    ASSERT_TRUE(db.BeginImmediate());
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('half')")));
    CDaoDatabase admin;
    ASSERT_TRUE(admin.Open(name)) << admin.LastError().toStdString();
    // The second argument makes the server wait until the backend has gone.
    EXPECT_EQ(Column(admin, QStringLiteral("SELECT pg_terminate_backend(?, 60000)"), {pid.first().toLongLong()}),
              QStringList{QStringLiteral("1")});

    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('after')")));
    EXPECT_TRUE(db.LastError().contains(QStringLiteral("потеряно"))) << db.LastError().toStdString();
    EXPECT_FALSE(rs.Edit());
    EXPECT_FALSE(rs.LastError().isEmpty());
    CDaoRecordset more(&db);
    EXPECT_FALSE(more.Open(QStringLiteral("SELECT * FROM book1")));
    EXPECT_FALSE(more.LastError().isEmpty());
    EXPECT_FALSE(db.Commit());
    EXPECT_TRUE(db.LastError().contains(QStringLiteral("потеряно"))) << db.LastError().toStdString();
    EXPECT_EQ(Column(admin, QStringLiteral("SELECT NumberS FROM book1 ORDER BY BookID")),
              QStringList{QStringLiteral("before")});

    // Rolled back, the connection is made again for the next operation.
    EXPECT_TRUE(db.Rollback());
    EXPECT_FALSE(db.InTransaction());
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('again')"))) << db.LastError().toStdString();
    EXPECT_EQ(Column(admin, QStringLiteral("SELECT NumberS FROM book1 ORDER BY BookID")),
              QStringList({QStringLiteral("before"), QStringLiteral("again")}));
}

// The same rows in a local file and on the server: equality, order, ranges,
// groups and LIKE give the same answers, Cyrillic and Latin, any case.
TEST_F(DbServerTest, TextComparesAsInALocalFile)
{
    const QString filePath = testenv::MakeTempFolder(QStringLiteral("dbsame")) + QStringLiteral("tables.mdb");
    QString error;
    ASSERT_TRUE(CDaoDatabase::CreateNew(filePath, &error)) << error.toStdString();
    CDaoDatabase file;
    ASSERT_TRUE(file.Open(filePath));
    const QStringList names = {
        QStringLiteral("ёлкин"),  QStringLiteral("Ёлкин"),  QStringLiteral("Елкин"),   QStringLiteral("елкин"),
        QStringLiteral("Яковлев"), QStringLiteral("яковлев"), QStringLiteral("Жуков"),   QStringLiteral("ЖУКОВ"),
        QStringLiteral("Smith"),   QStringLiteral("smith"),   QStringLiteral("Zorro"),   QStringLiteral("_x"),
        QStringLiteral("[a]"),     QStringLiteral("100%"),    QStringLiteral("1 000"),   QStringLiteral(""),
        QStringLiteral("Ääkkönen"), QStringLiteral("äÄ"),      QStringLiteral("ООО «Ромашка»"), QStringLiteral("ооо \"ромашка\""),
    };
    for (CDaoDatabase* on : {&file, &db}) {
        ASSERT_TRUE(on->CreateTable(QStringLiteral("people"), {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                                               {QStringLiteral("Name"), dbText, 100, 0}}));
        ASSERT_TRUE(on->BeginImmediate());
        for (const QString& n : names)
            ASSERT_TRUE(on->Execute(QStringLiteral("INSERT INTO people (Name) VALUES (?)"), {n}));
        ASSERT_TRUE(on->Commit());
    }
    struct Case { const char* sql; QVariantList params; };
    const std::vector<Case> cases = {
        {"SELECT Name FROM people ORDER BY Name, BookID", {}},
        {"SELECT Name FROM people ORDER BY Name DESC, BookID", {}},
        {"SELECT Name FROM people WHERE Name = ? ORDER BY BookID", {QStringLiteral("ЁЛКИН")}},
        {"SELECT Name FROM people WHERE Name = ? ORDER BY BookID", {QStringLiteral("SMITH")}},
        {"SELECT Name FROM people WHERE Name = ? ORDER BY BookID", {QStringLiteral("ÄÄ")}},
        {"SELECT Name FROM people WHERE Name >= ? AND Name < ? ORDER BY BookID", {QStringLiteral("е"), QStringLiteral("Я")}},
        {"SELECT Name FROM people WHERE Name > ? ORDER BY BookID", {QStringLiteral("Я")}},
        {"SELECT count(*) FROM people GROUP BY Name", {}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("Ё*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("[е-ж]*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("[!а-я]*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("*ромашка*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("#*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("[[]*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ORDER BY BookID", {QStringLiteral("_x")}},
        {"SELECT Name FROM people WHERE Name NOT LIKE ? ORDER BY BookID", {QStringLiteral("*к*")}},
        {"SELECT Name FROM people WHERE Name LIKE ? ESCAPE '!' ORDER BY BookID", {QStringLiteral("100!%")}},
        {"SELECT Name FROM people WHERE lower(Name) LIKE ? || '%' ORDER BY BookID", {QStringLiteral("ж")}},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const QStringList fromFile = Column(file, sql, c.params);
        EXPECT_FALSE(fromFile.isEmpty()) << c.sql;
        EXPECT_EQ(Column(db, sql, c.params), fromFile) << c.sql;
    }
}

// A second writer's wait is bounded by its busy timeout, and it gets on once
// the first commits.
TEST_F(DbServerTest, ASecondWorkstationWaitsItsTurn)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book1"), {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                                         {QStringLiteral("NumberS"), dbText, 50, 0}}));
    CDaoDatabase other;
    ASSERT_TRUE(other.Open(name));
    other.SetBusyTimeout(300);
    ASSERT_TRUE(db.BeginImmediate());
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('1')")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(other.BeginImmediate());
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_TRUE(other.LastError().contains(QStringLiteral("занята"))) << other.LastError().toStdString();
    // Reading is never held up.
    EXPECT_EQ(Column(other, QStringLiteral("SELECT count(*) FROM book1")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(other.BeginImmediate()) << other.LastError().toStdString();
    EXPECT_EQ(Column(other, QStringLiteral("SELECT NumberS FROM book1")), QStringList{QStringLiteral("1")});
    // A failed statement leaves the transaction open with what it wrote, as on a file.
    ASSERT_TRUE(other.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES ('2')")));
    EXPECT_FALSE(other.Execute(QStringLiteral("INSERT INTO nowhere (NumberS) VALUES ('x')")));
    EXPECT_TRUE(other.InTransaction());
    ASSERT_TRUE(other.Commit()) << other.LastError().toStdString();
    EXPECT_EQ(Column(db, QStringLiteral("SELECT NumberS FROM book1 ORDER BY BookID")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace
