/*
 * Runs CDaoDatabase and CDaoRecordset against real databases and checks what is stored, what is
 * refused and what the refusal says. DatabaseFixture owns the temporary folder, the path and one
 * open connection. The classes derived from it choose in SetUp whether that connection leads to a
 * local SQLite file or to a PostgreSQL database. A typical test fills the table "people" through
 * MakePeople, acts through the connection or a recordset, and reads the outcome back through
 * Column, which opens a recordset of its own. Tests that look at file bytes, file rights or
 * reading indexes run on local files alone, and some of them close the connection before they
 * touch the file.
 */
#include "platform/database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "common/pgserver.h"
#include "common/testenv.h"

namespace {

// The order of the fields matters: tests that open the whole table or select * read by position,
// with BookID at 0, Name at 1, Number at 2, Date at 3 and Body at 4. Tests of updatable queries
// and of new keys also need the auto-increment key in front.
QList<CDaoFieldInfo> PeopleFields()
{
    return {
        {QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
        {QStringLiteral("Name"), dbText, 250, dbUpdatableField},
        {QStringLiteral("Number"), dbLong, 8, 0},
        {QStringLiteral("Date"), dbDate, 8, 0},
        {QStringLiteral("Body"), dbMemo, 10, 0},
    };
}

// A fresh database of either kind: a new local file, or a new database on the
// test program's PostgreSQL server.
using pgserver::Backend;

// Deliberately not derived from a gtest class, so that it can be joined both to testing::Test and
// to TestWithParam without two Test bases. The helpers that use ASSERT macros return void because
// gtest requires it, and a failed ASSERT leaves only the helper, not the test that called it.
class DatabaseFixture {
protected:
    // Makes and opens the fresh database; the caller checks for failures.
    void MakeDatabase(Backend backend)
    {
        // The folder is made for a server database too, although path then holds a database name.
        // File names are appended to it without a separator, so the folder text has to end with
        // one; otherwise files would land beside the folder instead of in it.
        folder = testenv::MakeTempFolder(QStringLiteral("db"));
        if (backend == Backend::Server) {
            TERVIK_PG_DATABASE(path);
        } else {
            path = folder + QStringLiteral("registry.mdb");
            QString error;
            ASSERT_TRUE(CDaoDatabase::CreateNew(path, &error)) << error.toStdString();
        }
        // Runs during SetUp for both fixtures. A fatal failure recorded there makes gtest skip the
        // test body, so the tests may rely on db being open when they start.
        ASSERT_TRUE(db.Open(path)) << db.LastError().toStdString();
    }

    bool IsServer() const { return db.IsServer(); }

    // A table "people" with the given names in rows numbered 1, 2, 3 ...
    void MakePeople(const QStringList& names)
    {
        // The rows name just Name and Number, so Date and Body stay NULL and BookID is given by
        // the database. In a fresh table the keys run 1, 2, 3 as Number does, which is why several
        // tests can tell the next key in advance. An empty list makes the table without rows.
        ASSERT_TRUE(db.CreateTable(QStringLiteral("people"), PeopleFields()))
            << db.LastError().toStdString();
        int n = 0;
        for (const QString& name : names) {
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO people (Name, Number) VALUES (?, ?)"),
                                   {name, ++n}))
                << db.LastError().toStdString();
        }
    }

    // Gathers one column of a query, as text, in the order the rows come. It returns a value, so
    // the failed open is reported with EXPECT, since ASSERT works only in void functions. A NULL
    // comes out as an empty text here; a test that must tell the two apart asks IsFieldNull on a
    // recordset instead.
    QStringList Column(const QString& sql, const QVariantList& params = {}, int field = 0)
    {
        CDaoRecordset rs(&db);
        QStringList out;
        EXPECT_TRUE(rs.Open(sql, params)) << sql.toStdString() << ": " << rs.LastError().toStdString();
        while (!rs.IsEOF()) {
            out.append(rs.GetFieldText(field));
            rs.MoveNext();
        }
        return out;
    }

    QString folder;
    QString path; // the file, or the server database's name
    // Declared after the folder and path, so it is destroyed before them. Tests close and reopen
    // it freely; each Close also closes the recordsets opened on it, so a recordset is not carried
    // over a reopening.
    CDaoDatabase db;
};

// Tests of what only local files have.
class DatabaseTest : public ::testing::Test, protected DatabaseFixture {
protected:
    // Fixed to a file because these tests need file bytes, permissions, journals or the raw SQLite
    // handle, none of which a server database offers through this connection.
    void SetUp() override { MakeDatabase(Backend::File); }
};

// Tests that both kinds pass alike.
class DbBackendTest : public ::testing::TestWithParam<Backend>, protected DatabaseFixture {
protected:
    void SetUp() override { MakeDatabase(GetParam()); }
};

// Gives each TEST_P of DbBackendTest its backends; without this line gtest would have
// parameterised tests and nothing to run them with. The second argument names each run, so a
// failure tells which backend it came from.
INSTANTIATE_TEST_SUITE_P(Backends, DbBackendTest, pgserver::BothBackends(),
                         pgserver::BackendName());

// ---------------------------------------------------------------------------
// Opening

TEST_F(DatabaseTest, OpenNeverCreatesAMissingFile)
{
    CDaoDatabase other;
    const QString missing = folder + QStringLiteral("нет/serv.mdb");
    const QString missingHere = folder + QStringLiteral("serv.mdb");
    // Three ways to be missing: the folder is not there, the folder is there but the file is not,
    // and no name is given. The second matters most, because SQLite's plain open call would
    // quietly create an empty file in an existing folder. One object takes all three failures, so
    // a failed Open must also leave it fit for another try.
    for (const QString& p : {missing, missingHere, QString()}) {
        EXPECT_FALSE(other.Open(p)) << p.toStdString();
        EXPECT_FALSE(other.IsOpen());
        EXPECT_FALSE(other.LastError().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("нет")));
}

TEST_F(DatabaseTest, OpenRefusesFoldersAndFilesThatAreNoDatabase)
{
    const QString garbage = folder + QStringLiteral("tables.mdb");
    // The length 34 is given because the literal holds zero bytes: a length taken from the text
    // would stop at the first of them, after 15 characters. It counts 15 + 3 + 15 characters and
    // the closing zero. Repeated 200 times this gives 6,800 bytes, well beyond the 100-byte header
    // of an SQLite file, so the refusal is due to the content and not to a short file.
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray("Standard Jet DB\0\0\0garbage garbage", 34)
                                                     .repeated(200)));
    CDaoDatabase other;
    // SQLite reads nothing from a file until the first statement needs it, so opening the handle
    // alone would succeed on this content. Open has to make the engine read the file before it
    // reports success.
    EXPECT_FALSE(other.Open(garbage));
    EXPECT_FALSE(other.IsOpen());
    EXPECT_FALSE(other.LastError().isEmpty());
    EXPECT_FALSE(other.Open(folder));
    EXPECT_FALSE(other.IsOpen());
}

// A database that does not open is told with the file, the reason (the
// file's name not said twice) and what the program did without it.
TEST_F(DatabaseTest, AFailedOpenIsToldWithTheFileAndTheReason)
{
    // The name is searched for in the reason further down, so the two places must be changed
    // together. The content is plain text, which makes the engine, and not a check of the path,
    // supply the reason.
    const QString garbage = folder + QStringLiteral("текст.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray("это не база данных, а текст\n").repeated(100)));
    const QString missing = folder + QStringLiteral("нет/serv.mdb");
    const char* const kept = "Работа идет без нее.";
    const struct {
        QString path;
        QString reason; // empty: the engine's own words, checked apart
    } cases[] = {
        {missing, QStringLiteral("файла нет")},
        {folder, QStringLiteral("\"%1\" - папка, а не файл базы данных").arg(folder)},
        {garbage, QString()},
    };
    for (const auto& c : cases) {
        CDaoDatabase other;
        ASSERT_FALSE(other.Open(c.path)) << c.path.toStdString();
        const QString text = CDaoDatabase::OpenFailureText(c.path, other.LastError(), QString::fromUtf8(kept));
        const QString head = QStringLiteral("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: ").arg(c.path);
        ASSERT_TRUE(text.startsWith(head)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(".\n") + QString::fromUtf8(kept))) << text.toStdString();
        // The text is head, reason, full stop, line break and the closing sentence, so the reason
        // is what remains after cutting both ends; the 2 stands for the full stop and the line
        // break. The closing sentence is converted first because sizes here count UTF-16 units: it
        // has 20 of them but takes 36 bytes in UTF-8.
        const QString reason = text.mid(head.size(), text.size() - head.size() - 2 - QString::fromUtf8(kept).size());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(reason, c.reason);
        }
        // The engine's reason, without the file's name again.
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reason.contains(QStringLiteral("текст.mdb"))) << reason.toStdString();
        // The heading must appear once even if the reason was itself built from a message about a
        // failed open.
        EXPECT_EQ(text.count(QStringLiteral("Не удалось открыть базу данных")), 1) << text.toStdString();
    }
    // No file given at all.
    EXPECT_EQ(CDaoDatabase::OpenFailureText(QString(), QString(), QString()),
              QStringLiteral("Не удалось открыть базу данных.\nПричина: не задано имя файла базы данных."));
}

// A write that the disk refuses (here a file size limit, in a process of its
// own) fails with the engine's reason, and the file keeps what it held.
TEST_F(DatabaseTest, WriteThatTheDiskRefusesFailsAndKeepsTheFileWhole)
{
    MakePeople({QStringLiteral("Иванов")});
    db.Close();
    // The file is closed before it is measured, so the limit is set from its finished size. It
    // leaves 8,192 bytes of room, while the value written below has 200,000 Cyrillic letters,
    // 400,000 bytes in UTF-8, so the insert cannot fit whatever the page layout.
    const qint64 limit = QFileInfo(path).size() + 8192;
    // The outcome comes back as bytes instead of gtest checks, because a failure recorded in
    // another process would not reach this one. The writer opens its own connection there; an
    // SQLite connection must not be used across a fork.
    const std::optional<QByteArray> said = testenv::RunWithFileSizeLimit(limit, [&] {
        CDaoDatabase writer;
        if (!writer.Open(path))
            return "cannot open: " + writer.LastError().toUtf8();
        const bool written = writer.Execute(QStringLiteral("INSERT INTO people (Name, Number) VALUES (?, 2)"),
                                            {QString(200000, QChar(u'ж'))});
        return written ? QByteArray("written") : "failed: " + writer.LastError().toUtf8();
    });
    ASSERT_TRUE(said.has_value());
    // The word "failed: " takes 8 bytes, so a size above 10 asks for at least 3 bytes of reason
    // after it. A bare "failed: " with an empty error text does not pass.
    EXPECT_TRUE(said->startsWith("failed: ") && said->size() > 10) << said->constData();
    ASSERT_TRUE(db.Open(path)) << db.LastError().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")), QStringList{QStringLiteral("Иванов")});
    // SQLite offers the integrity check as a table-valued function, so it can be read like a
    // query. It gives the single row "ok" for a sound file and one row per problem otherwise.
    // Opening the file again also lets the engine roll back whatever the interrupted write left.
    EXPECT_EQ(Column(QStringLiteral("SELECT * FROM pragma_integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST_F(DatabaseTest, CreateNewNeverOverwrites)
{
    MakePeople({QStringLiteral("Иванов")});
    db.Close();
    // Read after Close, so that the bytes are those of the finished file. Comparing them whole
    // catches even a change that would leave the table readable, such as a rewritten header.
    const QByteArray before = testenv::ReadFileBytes(path);
    QString error;
    EXPECT_FALSE(CDaoDatabase::CreateNew(path, &error));
    EXPECT_EQ(error, QStringLiteral("Файл \"") + path + QStringLiteral("\" уже существует."));
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    ASSERT_TRUE(db.Open(path));
    EXPECT_TRUE(db.HasTable(QStringLiteral("people")));
}

// A database file removed goes with its journal, log and log index, named
// as the engine names them (after the file a link leads to): none is left to
// be rolled into the next file of that name.
TEST_F(DatabaseTest, RemovingAFileRemovesItsJournals)
{
    db.Close();
    // Hides the fixture's member of the same name within this test. The absolute form is needed
    // because the names of the side files are checked below to begin with the full path of the
    // database file.
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const struct {
        const char* what;
        bool throughLink;
    } cases[] = {{"the file", false}, {"a link to the file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder + QStringLiteral("made.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(file));
        QString named = file;
        if (c.throughLink) {
            named = folder + QStringLiteral("link.mdb");
            ASSERT_TRUE(QFile::link(file, named));
        }
        // Asked for by the name the caller would use. For the link the side files must still carry
        // the name of the file it leads to, since SQLite follows links when it opens a database
        // and puts its journals beside the real file.
        const QStringList sides = CDaoDatabase::SideFiles(named);
        ASSERT_EQ(sides.size(), 3);
        for (const QString& side : sides) {
            EXPECT_TRUE(side.startsWith(file)) << side.toStdString();
            // The side files are written by hand because a database that was just made and closed
            // need not have them. RemoveFile therefore has to delete them by name, not depend on
            // the engine having opened the database.
            ASSERT_TRUE(testenv::WriteFileBytes(side, QByteArrayLiteral("left behind")));
        }
        QString error;
        EXPECT_TRUE(CDaoDatabase::RemoveFile(named, &error)) << error.toStdString();
        for (const QString& side : sides)
            EXPECT_FALSE(QFileInfo::exists(side)) << side.toStdString();
        // QFileInfo::exists follows links and gives false for a link whose target is gone, so this
        // holds whether the link or its target was removed. The remove after it clears the target
        // in case it is still there, so the name is free for another round.
        EXPECT_FALSE(QFileInfo::exists(named));
        QFile::remove(file);
    }
}

TEST_F(DatabaseTest, ReadOnlyFileOpensReadOnly)
{
    MakePeople({QStringLiteral("Иванов"), QStringLiteral("Петров")});
    db.Close();
    // Taken while the connection is closed, so the mode is in place before Open decides between
    // writing and reading. The test goes on to expect that Open succeeds with reading alone
    // instead of failing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = testenv::ReadFileBytes(path);

    ASSERT_TRUE(db.Open(path)) << db.LastError().toStdString();
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people ORDER BY Number")),
              QStringList({QStringLiteral("Иванов"), QStringLiteral("Петров")}));

    CDaoRecordset rs(&db);
    // Each way of changing a table through a recordset must be refused in turn, and none may leave
    // an edit pending. The same is then asked of the connection for rows, for a new table and for
    // dropping one.
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("people")));
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_FALSE(rs.AddNew());
    EXPECT_FALSE(rs.Edit());
    EXPECT_FALSE(rs.Delete());
    EXPECT_FALSE(rs.LastError().isEmpty());
    rs.Close();
    EXPECT_FALSE(db.Execute(QStringLiteral("DELETE FROM people")));
    EXPECT_FALSE(db.CreateTable(QStringLiteral("other"), PeopleFields()));
    EXPECT_FALSE(db.DeleteTable(QStringLiteral("people")));
    db.Close();
    // Compared after Close, so a write delayed until closing would show as well. Reading and the
    // refused changes together must leave the file identical byte for byte.
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_P(DbBackendTest, ReadOnlyOnRequest)
{
    MakePeople({QStringLiteral("Иванов")});
    db.Close();
    // Here the file or server database itself could be written; the refusal comes from the
    // argument alone. The plain reopening below shows that the request lasts as long as the
    // connection and is not stored in the database.
    ASSERT_TRUE(db.Open(path, /*exclusive=*/true, /*readOnly=*/true));
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_FALSE(db.Execute(QStringLiteral("DELETE FROM people")));
    db.Close();
    ASSERT_TRUE(db.Open(path));
    EXPECT_TRUE(db.CanUpdate());
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")), QStringList{QStringLiteral("Иванов")});
}

// ---------------------------------------------------------------------------
// Values and query text

TEST_P(DbBackendTest, HostileTextTravelsAsBoundValues)
{
    MakePeople({});
    // The texts would end a quoted string, end a statement, stand for a bracketed name, a
    // parameter or a pattern if they were pasted into the query. Bound as values they are plain
    // characters.
    const QStringList hostile = {
        QStringLiteral("O'Brien"),
        QStringLiteral("\"; DROP TABLE people; --"),
        QStringLiteral("'); DROP TABLE people; --"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("[people]"),
        QStringLiteral("?"),
        QStringLiteral("ООО \"Ромашка\""),
        QStringLiteral("*"),
    };
    for (const QString& text : hostile) {
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO people (Name) VALUES (?)"), {text}))
            << text.toStdString() << ": " << db.LastError().toStdString();
        // The same text goes in a second time through a recordset, which builds its own insert
        // statement. Both writing paths are thus tested, and each text is stored twice.
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.OpenTable(QStringLiteral("people")));
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("Name"), text));
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    }
    ASSERT_TRUE(db.HasTable(QStringLiteral("people")));
    for (const QString& text : hostile) {
        // Equality must find the two copies and no others, even for "*" and "?", which are
        // wildcards in LIKE but ordinary characters here. With eight texts the table ends with 16
        // rows.
        EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name=?"), {text}),
                  QStringList({text, text}))
            << text.toStdString();
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")).size(), hostile.size() * 2);
}

TEST_P(DbBackendTest, QueryTextMustBeOneStatement)
{
    MakePeople({QStringLiteral("Иванов")});
    CDaoRecordset rs(&db);
    struct Case { QString sql; bool query; };
    // The flag picks the entry point: true goes to the recordset, which takes queries, false to
    // Execute. A DELETE with RETURNING yields rows like a query, so looking at the result columns
    // is not enough to refuse it; the recordset has to see that the statement changes data.
    const std::vector<Case> refused = {
        {QStringLiteral("SELECT * FROM people; DROP TABLE people"), true},
        {QStringLiteral("SELECT * FROM people; DELETE FROM people;"), true},
        {QStringLiteral("DELETE FROM people"), true},
        {QStringLiteral("DELETE FROM people RETURNING *"), true},
        {QStringLiteral(""), true},
        {QStringLiteral("DELETE FROM people; DROP TABLE people"), false},
        {QStringLiteral("SELECT * FROM people WHERE Name=?"), true}, // no value given
        {QStringLiteral("SELECT * FROM nowhere"), true},
    };
    for (const Case& c : refused) {
        if (c.query) {
            EXPECT_FALSE(rs.Open(c.sql)) << c.sql.toStdString();
            EXPECT_FALSE(rs.IsOpen());
            EXPECT_FALSE(rs.LastError().isEmpty()) << c.sql.toStdString();
        } else {
            EXPECT_FALSE(db.Execute(c.sql)) << c.sql.toStdString();
        }
    }
    // The row is still there after the whole list, so no half of a refused text was run, not even
    // the part before the first semicolon. A check made after running the first statement would be
    // too late for a DELETE.
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")), QStringList{QStringLiteral("Иванов")});
    // Trailing blanks, a semicolon and comments are no second statement.
    EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM people; -- all\n")));
}

TEST_P(DbBackendTest, ValuesKeepTheirKind)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("v"),
                               {{QStringLiteral("id"), dbLong, 0, dbAutoIncrField},
                                {QStringLiteral("t"), dbText, 50, 0},
                                {QStringLiteral("n"), dbLong, 4, 0},
                                {QStringLiteral("d"), dbDate, 8, 0},
                                {QStringLiteral("b"), dbLongBinary, 0, 0},
                                {QStringLiteral("m"), dbMemo, 0, 0}}));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("v")));
    // Each member is bound to the column with the same letter, in positions 1 to 5; position 0 is
    // the key and is left to the database.
    struct Row { QVariant t, n, d, b, m; };
    const QString longText = QString(100000, QChar(u'ж'));
    // Each row aims at a loss. The number 9007199254740993 is 2 to the 53rd plus 1, which a double
    // cannot hold, so a detour through floating point would give ...992. The text 0123 would lose
    // its zero as a number, the blob holds a zero byte and needs its length given, and the
    // fractions used are exact in binary, so they can be compared with ==.
    const std::vector<Row> rows = {
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), 0, 0.0, QByteArray(""), QStringLiteral("")},
        {QStringLiteral("0123"), qlonglong(9007199254740993LL), 45292.75, QByteArray("\0\x01\xff", 3), longText},
        {QStringLiteral("x"), true, -1.25, QByteArray("blob"), QStringLiteral("42")},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetFieldValue(1, r.t));
        ASSERT_TRUE(rs.SetFieldValue(2, r.n));
        ASSERT_TRUE(rs.SetFieldValue(3, r.d));
        ASSERT_TRUE(rs.SetFieldValue(4, r.b));
        ASSERT_TRUE(rs.SetFieldValue(5, r.m));
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    }
    // Puts the recordset back on the first row, so the checks below walk the rows in the order
    // they were added.
    ASSERT_TRUE(rs.Requery());
    ASSERT_EQ(rs.GetRecordCount(), 4);
    // NULL stays NULL and the empty text stays an empty text.
    EXPECT_TRUE(rs.IsFieldNull(1));
    EXPECT_TRUE(rs.IsFieldNull(4));
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_FALSE(rs.IsFieldNull(1));
    EXPECT_EQ(rs.GetFieldValue(1).typeId(), QMetaType::QString);
    EXPECT_EQ(rs.GetFieldValue(4).toByteArray(), QByteArray(""));
    // An empty blob is easy to lose: SQLite stores NULL when a blob is bound from a null pointer,
    // even with length 0. The value must therefore be bound in a way that keeps it apart from the
    // NULL in the first row.
    EXPECT_FALSE(rs.IsFieldNull(4));
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetFieldValue(1), QVariant(QStringLiteral("0123"))); // text stays text
    EXPECT_EQ(rs.GetFieldValue(2).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(rs.GetFieldValue(3).toDouble(), 45292.75);
    EXPECT_EQ(rs.GetFieldValue(4).toByteArray(), QByteArray("\0\x01\xff", 3));
    EXPECT_EQ(rs.GetFieldValue(5).toString(), longText); // no length limit
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetFieldValue(2).toLongLong(), 1); // true is stored as 1
    EXPECT_EQ(rs.GetFieldValue(3).toDouble(), -1.25);
    EXPECT_EQ(rs.GetFieldValue(5).typeId(), QMetaType::QString); // "42" stays text in a memo

    // Values that have no stored form are refused, not stored as something else.
    ASSERT_TRUE(rs.Edit());
    // Dates are kept as numbers with the time as the fraction, for instance 45292.75 above, and a
    // QDate has no such form by itself. The refusal comes at SetFieldValue, before anything is
    // written, and the edit is then dropped. Execute must refuse the same value, since it binds
    // without going through a field.
    EXPECT_FALSE(rs.SetFieldValue(3, QDate(2024, 3, 1)));
    rs.CancelUpdate();
    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO v (d) VALUES (?)"), {QDate(2024, 3, 1)}));
    EXPECT_FALSE(db.LastError().isEmpty());
}

// Texts come back character for character, whichever way they are read:
// letters beyond the first plane and the noncharacters U+FFFE and U+FFFF too.
TEST_P(DbBackendTest, TextsComeBackAsStored)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("t"), {{QStringLiteral("id"), dbLong, 0, dbAutoIncrField},
                                                     {QStringLiteral("s"), dbMemo, 0, 0}}));
    // The second text holds characters that take two UTF-16 units each, and the third the two
    // noncharacters that a strict UTF-8 or UTF-16 converter may replace or cut. The last one has a
    // no-break space and the letters of an HTML entity, which must not be decoded into one.
    const QStringList texts = {
        QStringLiteral("Договор № 5 «Ёлка»"),
        QString::fromUtf16(u"\U0001F600 \U00020BB7 пара"),
        QString::fromUtf16(u"a\uFFFEb\uFFFFc"),
        QString::fromUtf16(u"\u00B6\u2021\u00A0&nbsp;\"'"),
    };
    for (const QString& text : texts)
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t (s) VALUES (?)"), {text})) << db.LastError().toStdString();
    const QString query = QStringLiteral("SELECT s FROM t ORDER BY id");
    // The three ways read through different code: a whole table, a query that can be updated, and
    // a reader that takes rows one at a time. Each must return identical texts in the order they
    // were stored.
    for (const char* how : {"table", "query", "forward"}) {
        SCOPED_TRACE(how);
        CDaoRecordset rs(&db);
        const QString way = QString::fromLatin1(how);
        ASSERT_TRUE(way == QLatin1String("table")     ? rs.OpenTable(QStringLiteral("t"))
                    : way == QLatin1String("query")   ? rs.Open(query)
                                                      : rs.OpenForwardOnly(query))
            << rs.LastError().toStdString();
        // Looked up by name because the position differs: opened as a table the text is field 1,
        // after the key, while the queries select it alone as field 0.
        const int field = rs.GetFieldIndex(QStringLiteral("s"));
        for (const QString& text : texts) {
            ASSERT_FALSE(rs.IsEOF());
            EXPECT_EQ(rs.GetFieldText(field), text);
            rs.MoveNext();
        }
        EXPECT_TRUE(rs.IsEOF());
    }
}

// ---------------------------------------------------------------------------
// Names

TEST_P(DbBackendTest, BadNamesAreRefused)
{
    MakePeople({QStringLiteral("Иванов")});
    // Taken before the cases run and compared after them. The lists show what a bare false would
    // not, such as a call that reports failure after it has already made or dropped something.
    const QStringList tablesBefore = db.GetTableNames();
    const QStringList fieldsBefore = db.GetFieldNames(QStringLiteral("people"));
    const CDaoFieldInfo text{QStringLiteral("f"), dbText, 255, 0};
    struct Case { const char* what; std::function<bool()> run; };
    // The quote in the middle would close a quoted name, and the rest would then run as a
    // statement of its own if names were pasted without being checked.
    const QString injected = QStringLiteral("people\"; DROP TABLE people; --");
    const std::vector<Case> cases = {
        {"open a missing table", [&] { CDaoRecordset rs(&db); return rs.OpenTable(QStringLiteral("nope")); }},
        {"open an injected table", [&] { CDaoRecordset rs(&db); return rs.OpenTable(injected); }},
        {"drop a missing table", [&] { return db.DeleteTable(QStringLiteral("nope")); }},
        {"drop an injected table", [&] { return db.DeleteTable(injected); }},
        {"rename a missing table", [&] { return db.RenameTable(QStringLiteral("nope"), QStringLiteral("x")); }},
        {"rename onto a table", [&] {
             // This case needs a table of its own to rename and drops it again whatever the rename
             // gave, so the list of tables compared at the end is not disturbed. The target
             // differs from "people" in case alone, which must still count as taken.
             db.CreateTable(QStringLiteral("other"), {text});
             const bool ok = db.RenameTable(QStringLiteral("other"), QStringLiteral("PEOPLE"));
             db.DeleteTable(QStringLiteral("other"));
             return ok;
         }},
        {"field of a missing table", [&] { return db.CreateField(QStringLiteral("nope"), text); }},
        {"rename a missing field", [&] { return db.RenameField(QStringLiteral("people"), QStringLiteral("nofield"), QStringLiteral("x")); }},
        {"rename onto a field", [&] { return db.RenameField(QStringLiteral("people"), QStringLiteral("Name"), QStringLiteral("NUMBER")); }},
        {"drop a missing field", [&] { return db.DeleteField(QStringLiteral("people"), QStringLiteral("nofield")); }},
        {"drop an injected field", [&] { return db.DeleteField(QStringLiteral("people"), QStringLiteral("Name\"; DROP TABLE people; --")); }},
        {"a field twice", [&] { return db.CreateField(QStringLiteral("people"), {QStringLiteral("NAME"), dbText, 10, 0}); }},
        {"an existing table in other case", [&] { return db.CreateTable(QStringLiteral("People"), {text}); }},
        {"a table without fields", [&] { return db.CreateTable(QStringLiteral("empty"), {}); }},
        {"repeated fields", [&] { return db.CreateTable(QStringLiteral("rep"), {text, {QStringLiteral("F"), dbLong, 4, 0}}); }},
        {"two auto-increment fields", [&] { return db.CreateTable(QStringLiteral("two"), {{QStringLiteral("a"), dbLong, 0, dbAutoIncrField}, {QStringLiteral("b"), dbLong, 0, dbAutoIncrField}}); }},
        {"auto-increment text", [&] { return db.CreateTable(QStringLiteral("at"), {{QStringLiteral("a"), dbText, 10, dbAutoIncrField}}); }},
        {"auto-increment added later", [&] { return db.CreateField(QStringLiteral("people"), {QStringLiteral("k"), dbLong, 0, dbAutoIncrField}); }},
        {"unknown type", [&] { return db.CreateTable(QStringLiteral("ut"), {{QStringLiteral("a"), 99, 0, 0}}); }},
        {"empty name", [&] { return db.CreateTable(QString(), {text}); }},
        {"blank name", [&] { return db.CreateTable(QStringLiteral("  "), {text}); }},
        {"leading blank", [&] { return db.CreateTable(QStringLiteral(" a"), {text}); }},
        {"bracket", [&] { return db.CreateTable(QStringLiteral("a]b"), {text}); }},
        {"point", [&] { return db.CreateTable(QStringLiteral("a.b"), {text}); }},
        {"control character", [&] { return db.CreateTable(QStringLiteral("a\nb"), {text}); }},
        {"reserved", [&] { return db.CreateTable(QStringLiteral("sqlite_x"), {text}); }},
        {"too long", [&] { return db.CreateTable(QString(65, u'я'), {text}); }},
        {"bad field name", [&] { return db.CreateField(QStringLiteral("people"), {QStringLiteral("a!b"), dbText, 10, 0}); }},
        {"bad new field name", [&] { return db.RenameField(QStringLiteral("people"), QStringLiteral("Name"), QStringLiteral("[x]")); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run()) << c.what;
    }
    EXPECT_EQ(db.GetTableNames(), tablesBefore);
    EXPECT_EQ(db.GetFieldNames(QStringLiteral("people")), fieldsBefore);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")), QStringList{QStringLiteral("Иванов")});
    // A name that matches no table gives an empty result instead of a quoted form, so a caller
    // cannot build a statement around a name that was never looked up.
    EXPECT_EQ(db.QuotedTable(injected), QString());
}

// What a refusal tells the user («Данные > Базы данных» shows it) is Russian.
TEST_P(DbBackendTest, RefusalsAreToldInRussian)
{
    const CDaoFieldInfo name{QStringLiteral("Наименование"), dbText, 255, 0};
    ASSERT_TRUE(db.CreateTable(QStringLiteral("физлицо"), {name})) << db.LastError().toStdString();
    // Since each case below must fail, these two tables stay as they are and the cases do not
    // depend on their order.
    ASSERT_TRUE(db.CreateTable(QStringLiteral("юрлицо"), {name})) << db.LastError().toStdString();
    const struct {
        const char* what;
        std::function<bool()> run;
        const char* told; // exactly, or nothing: Russian words only
    } cases[] = {
        {"rename onto a table", [&] { return db.RenameTable(QStringLiteral("физлицо"), QStringLiteral("юрлицо")); },
         "Таблица \"юрлицо\" уже существует."},
        {"a table made twice", [&] { return db.CreateTable(QStringLiteral("ЮРЛИЦО"), {name}); },
         "Таблица \"ЮРЛИЦО\" уже существует."},
        {"a field twice", [&] { return db.CreateField(QStringLiteral("юрлицо"), name); },
         "В таблице \"юрлицо\" уже есть поле \"Наименование\"."},
        {"rename a missing table", [&] { return db.RenameTable(QStringLiteral("нет"), QStringLiteral("да")); }, nullptr},
        {"a table without fields", [&] { return db.CreateTable(QStringLiteral("пустая"), {}); },
         "В таблице \"пустая\" нет полей."},
        {"reserved", [&] { return db.CreateTable(QStringLiteral("sqlite_x"), {name}); }, nullptr},
        {"bracket", [&] { return db.CreateTable(QStringLiteral("а]б"), {name}); }, nullptr},
        {"a missing field", [&] { return db.DeleteField(QStringLiteral("юрлицо"), QStringLiteral("ИНН")); }, nullptr},
    };
    // Three Latin letters in a row are taken as an English word, which shows up an engine message
    // passed on untranslated. Shorter runs are allowed. A case with an exact expected text is put
    // through this check as well.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    for (const auto& c : cases) {
        EXPECT_FALSE(c.run()) << c.what;
        const QString told = db.LastError();
        if (c.told) {
            EXPECT_EQ(told, QString::fromUtf8(c.told)) << c.what;
        }
        QString words = told;
        // The name the caller asked for may be quoted in the message, and sqlite_x would match the
        // pattern by itself. It is taken out of a copy, so the check for an empty message still
        // sees the full text.
        words.remove(QStringLiteral("sqlite_x"));
        EXPECT_FALSE(told.isEmpty()) << c.what;
        EXPECT_FALSE(words.contains(english)) << c.what << ": " << told.toStdString();
    }
}

TEST_P(DbBackendTest, NamesWithQuotesAreQuotedNotPasted)
{
    const QString name = QStringLiteral("долг \"Ромашки\"");
    ASSERT_TRUE(db.CreateTable(name, {{QStringLiteral("поле \"1\""), dbText, 255, 0}}))
        << db.LastError().toStdString();
    // Inside a quoted SQL name a quote is written twice. The name ends in a quote, so the result
    // ends in three: two for the name's own and one that closes it.
    EXPECT_EQ(db.QuotedTable(name), QStringLiteral("\"долг \"\"Ромашки\"\"\""));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(name));
    ASSERT_TRUE(rs.AddNew());
    // The field is found in other case even with quotes in its name, so lookup works on the plain
    // name and quoting happens afterwards, when the statement is built.
    ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("ПОЛЕ \"1\""), QStringLiteral("значение")));
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    ASSERT_TRUE(rs.Requery());
    EXPECT_EQ(rs.GetFieldText(0), QStringLiteral("значение"));
}

TEST_P(DbBackendTest, NamesAreFoundWithoutRegardToCase)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("Физлицо"),
                               {{QStringLiteral("uuid"), dbLong, 0, dbAutoIncrField},
                                {QStringLiteral("Название записи"), dbText, 255, 0}}));
    // The answer is the spelling stored in the schema, not the one asked for. Statements need the
    // stored one: SQLite ignores case in names for ASCII letters alone, and PostgreSQL compares
    // quoted names exactly, so a Cyrillic name in other case would not be found by either engine.
    EXPECT_EQ(db.FindTable(QStringLiteral("ФИЗЛИЦО")), QStringLiteral("Физлицо"));
    EXPECT_EQ(db.FindField(QStringLiteral("физлицо"), QStringLiteral("НАЗВАНИЕ ЗАПИСИ")),
              QStringLiteral("Название записи"));
    // The names stand in the statement text in brackets and in the wrong case, so Execute has to
    // put the stored spelling in their place before the engine sees them. The recordset below has
    // to do the same for its query, including in ORDER BY.
    EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO [физлицо] ([название ЗАПИСИ]) VALUES (?)"),
                           {QStringLiteral("Иванов И.И.")}))
        << db.LastError().toStdString();

    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM [ФИЗЛИЦО] WHERE UUID=? ORDER BY [название записи]"), {1}))
        << rs.LastError().toStdString();
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldIndex(QStringLiteral("НАЗВАНИЕ записи")), 1);
    EXPECT_EQ(rs.GetFieldIndex(QStringLiteral("UUID")), 0);
    // A missing name gives -1, which no real field has, since positions begin at 0.
    EXPECT_EQ(rs.GetFieldIndex(QStringLiteral("нет")), -1);
    EXPECT_EQ(rs.GetFieldText(QStringLiteral("название записи")), QStringLiteral("Иванов И.И."));
    EXPECT_TRUE(rs.CanUpdate());
    // A bracketed name inside a text value is a value, not a name.
    EXPECT_EQ(Column(QStringLiteral("SELECT '[ФИЗЛИЦО]' FROM [физлицо]")), QStringList{QStringLiteral("[ФИЗЛИЦО]")});
}

// ---------------------------------------------------------------------------
// Text without regard to case

TEST_P(DbBackendTest, CyrillicComparesAndSortsWithoutRegardToCase)
{
    // The order of the names is chosen so that the rows do not come out right by chance: "петров"
    // is row 1 and "ПЕТРОВ" row 6, which settles their order wherever Number breaks the tie.
    // SQLite's own NOCASE folds ASCII letters alone and would not match these two.
    MakePeople({QStringLiteral("петров"), QStringLiteral("Иванов"), QStringLiteral("ёлкин"),
                QStringLiteral("ИВАНОВА"), QStringLiteral("Smith"), QStringLiteral("ПЕТРОВ"),
                QStringLiteral("adams"), QStringLiteral("Борисов")});
    struct Case { QString value; QStringList expected; };
    // The last case is a beginning of two stored names and must find nothing: equality compares
    // the whole text, also when case is ignored.
    const std::vector<Case> equal = {
        {QStringLiteral("ИВАНОВ"), {QStringLiteral("Иванов")}},
        {QStringLiteral("Петров"), {QStringLiteral("петров"), QStringLiteral("ПЕТРОВ")}},
        {QStringLiteral("ЁЛКИН"), {QStringLiteral("ёлкин")}},
        {QStringLiteral("SMITH"), {QStringLiteral("Smith")}},
        {QStringLiteral("Иван"), {}},
    };
    for (const Case& c : equal) {
        EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name=? ORDER BY Number"), {c.value}),
                  c.expected)
            << c.value.toStdString();
    }
    const QStringList sorted = Column(QStringLiteral("SELECT Name FROM people ORDER BY Name, Number"));
    // The letter ё comes last, after п, because its code U+0451 lies beyond those of а to я; the
    // order is that of the lower-case character codes and not of the Russian alphabet. Latin names
    // come first for the same reason.
    EXPECT_EQ(sorted, QStringList({QStringLiteral("adams"), QStringLiteral("Smith"),
                                   QStringLiteral("Борисов"), QStringLiteral("Иванов"),
                                   QStringLiteral("ИВАНОВА"), QStringLiteral("петров"),
                                   QStringLiteral("ПЕТРОВ"), QStringLiteral("ёлкин")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name LIKE ? ORDER BY Number"),
                     {QStringLiteral("иван*")}),
              QStringList({QStringLiteral("Иванов"), QStringLiteral("ИВАНОВА")}));
    // Both bounds are strict and compared without case. "Борисов" is above "б" because it is
    // longer, "Иванов" is below "ИВАНОВА" because it is its beginning, and "ИВАНОВА" itself is
    // left out. The Latin names lie below "б", and those in п and ё above the upper bound.
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name>? AND Name<? ORDER BY Name"),
                     {QStringLiteral("б"), QStringLiteral("ИВАНОВА")}),
              QStringList({QStringLiteral("Борисов"), QStringLiteral("Иванов")}));
}

TEST_P(DbBackendTest, EveryKindOfQueryComparesWithoutRegardToCase)
{
    MakePeople({QStringLiteral("петров"), QStringLiteral("Иванов"), QStringLiteral("ёлкин"),
                QStringLiteral("ИВАНОВА"), QStringLiteral("ПЕТРОВ"), QStringLiteral("Ёлкин")});
    // "Text" and "Title" name text columns, and "Title" a table as well: neither is
    // taken for a column where it is a type or a table.
    ASSERT_TRUE(db.CreateTable(QStringLiteral("other"), {{QStringLiteral("Title"), dbText, 50, 0},
                                                         {QStringLiteral("Text"), dbMemo, 0, 0}}));
    ASSERT_TRUE(db.CreateTable(QStringLiteral("Title"), {{QStringLiteral("Number"), dbLong, 4, 0}}));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO other (Title, Text) VALUES (?, ?)"),
                           {QStringLiteral("ПЕТРОВ"), QStringLiteral("ёлкин")}));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Title (Number) VALUES (1)"))) << db.LastError().toStdString();
    struct Case { const char* what; QString sql; QVariantList params; QStringList expected; };
    // Each case puts the text comparison in another place of the query, so that handling WHERE and
    // ORDER BY alone would not do. In the BETWEEN case both bounds are the same word but for case,
    // so it adds row 4 alone. The groups come as Иванов 1, ИВАНОВА 1, петров 2 and ёлкин 2. A
    // collation written in the query must win, so BINARY finds one spelling.
    const std::vector<Case> cases = {
        {"a subquery", QStringLiteral("SELECT Name FROM people WHERE Number IN (SELECT Number FROM people WHERE Name=?) ORDER BY Number"),
         {QStringLiteral("ЁЛКИН")}, {QStringLiteral("ёлкин"), QStringLiteral("Ёлкин")}},
        {"a qualified quoted name", QStringLiteral("SELECT people.Name FROM people WHERE people.\"Name\"=? ORDER BY people.Number"),
         {QStringLiteral("иванов")}, {QStringLiteral("Иванов")}},
        {"IN and BETWEEN", QStringLiteral("SELECT Name FROM people WHERE Name IN (?, ?) OR Name BETWEEN ? AND ? ORDER BY Number"),
         {QStringLiteral("ПЕТРОВ"), QStringLiteral("x"), QStringLiteral("иванова"), QStringLiteral("ИВАНОВА")},
         {QStringLiteral("петров"), QStringLiteral("ИВАНОВА"), QStringLiteral("ПЕТРОВ")}},
        {"a join condition", QStringLiteral("SELECT people.Name FROM people JOIN other ON other.Title=people.Name ORDER BY people.Number"),
         {}, {QStringLiteral("петров"), QStringLiteral("ПЕТРОВ")}},
        {"a table after a join condition",
         QStringLiteral("SELECT people.Name FROM people JOIN other ON other.Text=people.Name, Title WHERE Title.Number=? ORDER BY people.Number"),
         {1}, {QStringLiteral("ёлкин"), QStringLiteral("Ёлкин")}},
        {"groups", QStringLiteral("SELECT count(*) FROM people GROUP BY Name ORDER BY Name"), {},
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}},
        {"a type is no column", QStringLiteral("SELECT Name FROM people WHERE CAST(Number AS TEXT)=?"),
         {QStringLiteral("3")}, {QStringLiteral("ёлкин")}},
        {"a collation the query names", QStringLiteral("SELECT Name FROM people WHERE Name COLLATE BINARY=?"),
         {QStringLiteral("Ёлкин")}, {QStringLiteral("Ёлкин")}},
        {"descending", QStringLiteral("SELECT Name FROM people ORDER BY Name DESC, Number"), {},
         {QStringLiteral("ёлкин"), QStringLiteral("Ёлкин"), QStringLiteral("петров"), QStringLiteral("ПЕТРОВ"),
          QStringLiteral("ИВАНОВА"), QStringLiteral("Иванов")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Column(c.sql, c.params), c.expected) << c.what;

    // The result columns keep their names, and a one-table query stays updatable.
    CDaoRecordset rs(&db);
    // Whatever is added to the query to compare without case must not reach its result columns:
    // the name has to remain "Name", and the query must still be recognised as one over a single
    // table.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Name, Body FROM people WHERE Name=? ORDER BY Name"), {QStringLiteral("Петров")}));
    EXPECT_EQ(rs.GetFieldName(0), QStringLiteral("Name"));
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_TRUE(rs.CanUpdate());
    rs.Close();

    // Statements that change rows find them the same way.
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET Body=? WHERE Name=?"), {QStringLiteral("п"), QStringLiteral("Петров")}));
    EXPECT_EQ(db.RowsAffected(), 2);
    // Two rows match ЁЛКИН by name, and the two "петров" rows match by the Body just set to "п",
    // asked for here as "П". Together that makes four, and the two names in И stay.
    ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM people WHERE Name=? OR Body=?"), {QStringLiteral("ЁЛКИН"), QStringLiteral("П")}));
    EXPECT_EQ(db.RowsAffected(), 4);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people ORDER BY Number")),
              QStringList({QStringLiteral("Иванов"), QStringLiteral("ИВАНОВА")}));
}

// Earlier builds stored the collation in the schema ("VARCHAR(250) COLLATE
// NOCASE_U"); those files open, compare, sort and change as before.
TEST_F(DatabaseTest, FilesWithTheCollationInTheirSchemaKeepWorking)
{
    // Built with the SQLite library directly, because CreateTable is what the older schema is to
    // be set against: a field it makes now carries no collation.
    const QString earlier = folder + QStringLiteral("tables.mdb");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(earlier).constData(), &raw,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    // The schema records only the collation's name; any comparison makes the file.
    const auto byBytes = [](void*, int na, const void* a, int nb, const void* b) {
        // Compares the common length first and then the lengths, so that a shorter text comes
        // before a longer one it begins. With "аб" and "а" the common bytes are equal and the
        // difference of 2 bytes decides.
        const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
        return c != 0 ? c : na - nb;
    };
    // The CREATE TABLE below names this collation, so the connection has to know it before the
    // script runs. It is registered on this handle alone and is gone once the handle is closed;
    // the connection that opens the file later must supply its own.
    ASSERT_EQ(sqlite3_create_collation(raw, "NOCASE_U", SQLITE_UTF8, nullptr, byBytes), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE people (BookID INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " Name VARCHAR(250) COLLATE NOCASE_U, Body TEXT COLLATE NOCASE_U);"
                           "INSERT INTO people (Name) VALUES ('петров'), ('Ёлкин'), ('ИВАНОВ'), ('ПЕТРОВ');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the file is opened again, so the other connection finds it complete and
    // unlocked.
    sqlite3_close(raw);

    // The object is still open on the file made in SetUp, so this also moves an open connection to
    // another file without a Close in between.
    ASSERT_TRUE(db.Open(earlier)) << db.LastError().toStdString();
    QList<CDaoFieldInfo> fields;
    ASSERT_TRUE(db.GetFields(QStringLiteral("people"), fields));
    ASSERT_EQ(fields.size(), 3);
    // The COLLATE clause in the declared type must not confuse the reading of it: VARCHAR(250)
    // still gives a text field of size 250, and TEXT a memo.
    EXPECT_EQ(fields[1].type, dbText);
    EXPECT_EQ(fields[1].size, 250);
    EXPECT_EQ(fields[2].type, dbMemo);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name=? ORDER BY BookID"), {QStringLiteral("Петров")}),
              QStringList({QStringLiteral("петров"), QStringLiteral("ПЕТРОВ")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people ORDER BY Name, BookID")),
              QStringList({QStringLiteral("ИВАНОВ"), QStringLiteral("петров"), QStringLiteral("ПЕТРОВ"),
                           QStringLiteral("Ёлкин")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name LIKE ?"), {QStringLiteral("ё*")}),
              QStringList{QStringLiteral("Ёлкин")});

    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("PEOPLE")));
    ASSERT_TRUE(rs.AddNew());
    // The script added four rows, so the next key is 5, and it is known as soon as AddNew returns.
    EXPECT_EQ(rs.GetFieldValue(0).toLongLong(), 5);
    ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("name"), QStringLiteral("ёлкина")));
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    rs.Close();
    // A field added now carries no collation and compares the same way.
    ASSERT_TRUE(db.CreateField(QStringLiteral("people"), {QStringLiteral("Отметка"), dbText, 20, 0}));
    // The pattern takes both "Ёлкин" and the "ёлкина" just added, so the query after it returns
    // two names. The value is stored as "Ёж" and asked for as "ёж", which tests a field without
    // the stored collation beside those that have one.
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET [ОТМЕТКА]=? WHERE Name LIKE ?"),
                           {QStringLiteral("Ёж"), QStringLiteral("ЁЛКИН*")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE [отметка]=? ORDER BY Name"), {QStringLiteral("ёж")}),
              QStringList({QStringLiteral("Ёлкин"), QStringLiteral("ёлкина")}));
}

TEST_P(DbBackendTest, LikeFollowsTheDesktopEnginePatterns)
{
    struct Case { QString text; QString pattern; bool match; };
    // The wildcards are * for any run, ? for one character, # for a digit, and brackets for a set
    // or range, with ! for all but those; % and _ of standard SQL work as well. Without a wildcard
    // the whole text must match. The long last case is there for time: a matcher that goes back
    // over every star would try an enormous number of splits before giving up.
    const std::vector<Case> cases = {
        {QStringLiteral("иванов"), QStringLiteral("ИВАН*"), true},
        {QStringLiteral("ИВАНОВ"), QStringLiteral("иван?в"), true},
        {QStringLiteral("иванов"), QStringLiteral("иван?"), false},
        {QStringLiteral("Петров"), QStringLiteral("*ОВ"), true},
        {QStringLiteral("ООО «Ромашка»"), QStringLiteral("*ромаш*"), true},
        {QStringLiteral("п1"), QStringLiteral("П#"), true},
        {QStringLiteral("пх"), QStringLiteral("П#"), false},
        {QStringLiteral("борис"), QStringLiteral("[А-В]*"), true},
        {QStringLiteral("борис"), QStringLiteral("[!А-В]*"), false},
        {QStringLiteral("Дмитрий"), QStringLiteral("[!А-В]*"), true},
        {QStringLiteral("*x"), QStringLiteral("[*]*"), true},
        {QStringLiteral("ax"), QStringLiteral("[*]*"), false},
        {QStringLiteral("1000"), QStringLiteral("100%"), true},
        {QStringLiteral("abc"), QStringLiteral("A_C"), true},
        {QStringLiteral("abcd"), QStringLiteral("abc"), false},
        {QStringLiteral(""), QStringLiteral(""), true},
        {QStringLiteral(""), QStringLiteral("*"), true},
        {QStringLiteral("aXbYc"), QStringLiteral("a*b*c"), true},
        {QStringLiteral("aXbY"), QStringLiteral("a*b*c"), false},
        {QStringLiteral("[ABC"), QStringLiteral("[abc"), true}, // an unclosed [ is literal
        {QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"), QStringLiteral("*a*a*a*a*a*a*a*a*a*c"), false},
    };
    for (const Case& c : cases) {
        CDaoRecordset rs(&db);
        // Text and pattern are both bound values and no table is involved, so the result rests on
        // the LIKE function alone.
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ? LIKE ?"), {c.text, c.pattern})) << rs.LastError().toStdString();
        EXPECT_EQ(rs.GetFieldValue(0).toInt(), c.match ? 1 : 0)
            << c.text.toStdString() << " LIKE " << c.pattern.toStdString();
    }
    CDaoRecordset rs(&db);
    // With ESCAPE the percent sign after ! is an ordinary character, so "100!%" matches "100%" and
    // not "1000", though "100%" unescaped matches both. A NULL on the left gives NULL, neither
    // true nor false.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ? LIKE ? ESCAPE '!', ? LIKE ? ESCAPE '!', NULL LIKE 'a'"),
                        {QStringLiteral("100%"), QStringLiteral("100!%"), QStringLiteral("1000"),
                         QStringLiteral("100!%")}));
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 1);
    EXPECT_EQ(rs.GetFieldValue(1).toInt(), 0);
    EXPECT_TRUE(rs.IsFieldNull(2));
}

// ---------------------------------------------------------------------------
// Recordsets

TEST_P(DbBackendTest, NavigationAndRecordCount)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Number, Name FROM people ORDER BY Number DESC")));
    EXPECT_EQ(rs.GetRecordCount(), 3); // exact at once
    EXPECT_EQ(rs.GetFieldCount(), 2);
    EXPECT_EQ(rs.GetFieldName(1), QStringLiteral("Name"));
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("c"));
    // Positions count from 0, so the last of three is 2. The step past the last record succeeds
    // and reaches the end, where there is no position and no value to read; only a second step
    // fails. MovePrev from the end comes back to the last record, which here has Number 1.
    ASSERT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.GetFieldText(QStringLiteral("name")), QStringLiteral("a"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 2);
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetAbsolutePosition(), -1);
    QVariant v;
    EXPECT_FALSE(rs.GetFieldValue(0, v));
    EXPECT_FALSE(rs.MoveNext());
    ASSERT_TRUE(rs.MovePrev());
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 1);
    ASSERT_TRUE(rs.MoveFirst());
    // The front mirrors the end: one step before the first record succeeds and sets BOF, the next
    // one fails.
    ASSERT_TRUE(rs.MovePrev());
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_FALSE(rs.MovePrev());
    EXPECT_FALSE(rs.GetFieldValue(7, v));
    EXPECT_FALSE(rs.GetFieldValue(QStringLiteral("nope"), v));

    CDaoRecordset empty(&db);
    ASSERT_TRUE(empty.Open(QStringLiteral("SELECT * FROM people WHERE Number>?"), {10}));
    EXPECT_EQ(empty.GetRecordCount(), 0);
    // An empty result stands at both ends at once, which is how a caller can tell it without
    // counting. MoveFirst and MoveLast fail there and leave a message, so their result has to be
    // checked before a field is read.
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_FALSE(empty.MoveLast());
    EXPECT_FALSE(empty.MoveFirst());
    EXPECT_FALSE(empty.LastError().isEmpty());
}

TEST_P(DbBackendTest, EditingATableThroughAQuery)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    CDaoRecordset rs(&db);
    // The key is not among the selected columns, yet the query must be updatable, so the recordset
    // has to keep track of each row's key by itself. The table name comes back in its stored
    // spelling.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Number, Name FROM [PEOPLE] WHERE Number>=? ORDER BY Number DESC"), {2}));
    ASSERT_TRUE(rs.CanUpdate());
    EXPECT_EQ(rs.GetTableName(), QStringLiteral("people"));
    // Edit every record in turn.
    while (!rs.IsEOF()) {
        // Each record is edited and saved before the move, since a move throws a pending edit
        // away. Name is not part of the sort or the condition, so the edits do not disturb the
        // walk.
        ASSERT_TRUE(rs.Edit());
        ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("NAME"), rs.GetFieldText(1) + QStringLiteral("!")));
        EXPECT_EQ(rs.GetFieldText(1).right(1), QStringLiteral("!")); // the buffer is read while editing
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
        ASSERT_TRUE(rs.MoveNext());
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people ORDER BY Number")),
              QStringList({QStringLiteral("a"), QStringLiteral("b!"), QStringLiteral("c!"), QStringLiteral("d!")}));

    // A move or CancelUpdate drops a pending edit.
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Edit());
    ASSERT_TRUE(rs.SetFieldValue(1, QStringLiteral("lost")));
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetEditMode(), CDaoRecordset::dbEditNone);
    ASSERT_TRUE(rs.Edit());
    ASSERT_TRUE(rs.SetFieldValue(1, QStringLiteral("lost")));
    rs.CancelUpdate();
    // Without a pending edit, Update and SetFieldValue both fail instead of writing to the current
    // record. The query after them shows that neither dropped edit reached the table.
    EXPECT_FALSE(rs.Update());
    EXPECT_FALSE(rs.SetFieldValue(1, QStringLiteral("lost")));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Name=?"), {QStringLiteral("lost")}),
              QStringList());

    // The recordset reads what is stored now.
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET Name=? WHERE Number=?"), {QStringLiteral("changed"), 4}));
    // The value was changed by a plain statement after the query ran. The first record in
    // descending order is Number 4, and moving to it must show the new text without a Requery.
    ASSERT_TRUE(rs.MoveFirst());
    EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("changed"));
}

TEST_P(DbBackendTest, AddNewNumbersTheRecordAtOnce)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Removes the row with the highest key, 3. A key taken as the highest present plus one would
    // be 3 again; the expected 4 shows that the counter goes on past deleted rows.
    ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM people WHERE Number=3")));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM people ORDER BY Number")));
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.AddNew());
    // The key is known before Update, and keys are never given twice.
    const qlonglong key = rs.GetFieldValue(QStringLiteral("BookID")).toLongLong();
    EXPECT_EQ(key, 4);
    ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("Name"), QStringLiteral("new")));
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(rs.GetLastModifiedKey(), key);
    EXPECT_EQ(rs.GetRecordCount(), 3);
    // The current record is still the one before AddNew; the new one is last.
    EXPECT_EQ(rs.GetFieldText(QStringLiteral("Name")), QStringLiteral("a"));
    // The new record is put after the others whatever the query's order says. Its Number is NULL,
    // which SQLite would sort first, so a Requery could place it elsewhere.
    ASSERT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.GetFieldValue(0).toLongLong(), key);
    EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("new"));
    // An empty record can be added as well.
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(rs.GetLastModifiedKey(), key + 1);

    CDaoRecordset empty(&db);
    ASSERT_TRUE(db.CreateTable(QStringLiteral("empty"), PeopleFields()));
    ASSERT_TRUE(empty.OpenTable(QStringLiteral("EMPTY")));
    ASSERT_TRUE(empty.AddNew());
    // A table that has had no rows starts at 1, so finding the next key must also work where there
    // is nothing to count from.
    EXPECT_EQ(empty.GetFieldValue(0).toLongLong(), 1);
    ASSERT_TRUE(empty.Update());
    ASSERT_TRUE(empty.MoveFirst());
    EXPECT_EQ(empty.GetFieldValue(0).toLongLong(), 1);
}

TEST_P(DbBackendTest, DeleteKeepsThePositionsInStep)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM people ORDER BY Number")));
    // Delete b and d while walking.
    while (!rs.IsEOF()) {
        const QString name = rs.GetFieldText(1);
        if (name == u"b" || name == u"d") {
            ASSERT_TRUE(rs.Delete()) << rs.LastError().toStdString();
            QVariant v;
            // After Delete the position stays on the removed record, which can be neither read nor
            // edited. The MoveNext below then lands on the next one: after b it is c, not d, so
            // the usual loop with one MoveNext per turn skips nothing.
            EXPECT_FALSE(rs.GetFieldValue(1, v)); // the deleted record is current
            EXPECT_FALSE(rs.Edit());
        }
        rs.MoveNext();
    }
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people ORDER BY Number")),
              QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    ASSERT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("c"));
    ASSERT_TRUE(rs.Delete());
    // Stepping back from the deleted c has to pass over the place where b was and reach a. The
    // count of 1 after Requery confirms it from the database.
    ASSERT_TRUE(rs.MovePrev());
    EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("a"));
    ASSERT_TRUE(rs.Requery());
    EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST_P(DbBackendTest, RegisterStyleQueriesWork)
{
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book100009"),
                               {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                {QStringLiteral("Number"), dbLong, 8, 0},
                                {QStringLiteral("NumberS"), dbText, 50, dbUpdatableField},
                                {QStringLiteral("Date"), dbDate, 8, 0},
                                {QStringLiteral("KontragentID"), dbLong, 8, 0},
                                {QStringLiteral("Temp_contr"), dbDate, 8, 0},
                                {QStringLiteral("Set_contr"), dbDate, 8, 0},
                                {QStringLiteral("Choice"), dbLong, 8, 0}}));
    const QList<QVariantList> rows = {
        {1, QStringLiteral("1"), 45000.0, 0, 1},
        {2, QStringLiteral("2"), 45100.0, 0, 0},
        {2, QStringLiteral("2/1"), 45100.0, 2, -1},
        {3, QStringLiteral("3"), 45400.0, 0, 2},
    };
    for (const QVariantList& r : rows)
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book100009 (Number, NumberS, Date, KontragentID, Choice) "
                                              "VALUES (?, ?, ?, ?, ?)"), r));
    // A period of dates, the order of the register page, a count at once.
    EXPECT_EQ(Column(QStringLiteral("SELECT * FROM [BOOK100009] WHERE DATE>=? AND DATE<=? ORDER BY DATE, NUMBER, NUMBERS"),
                     {45050.0, 45400.0}, 2),
              QStringList({QStringLiteral("2"), QStringLiteral("2/1"), QStringLiteral("3")}));
    // The control dates: a column subset edited record by record.
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT TEMP_CONTR, SET_CONTR, CHOICE FROM [BOOK100009] WHERE CHOICE<>0")));
    // The condition leaves out zero alone, so the rows with 1, -1 and 2 count. The second row is
    // not touched, and its control date stays NULL, seen as the empty text in the column read
    // after the loop.
    EXPECT_EQ(rs.GetRecordCount(), 3);
    while (!rs.IsEOF()) {
        ASSERT_TRUE(rs.Edit());
        ASSERT_TRUE(rs.SetFieldValue(QStringLiteral("temp_contr"), 45500.5));
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
        ASSERT_TRUE(rs.MoveNext());
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT Temp_contr FROM book100009 ORDER BY BookID")),
              QStringList({QStringLiteral("45500.5"), QString(), QStringLiteral("45500.5"), QStringLiteral("45500.5")}));
    // The last number in the order of Number.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM [BOOK100009] WHERE BOOKID = ? ORDER BY BOOKID"), {3}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldText(QStringLiteral("NUMBERS")), QStringLiteral("2/1"));
}

// Counts the statements on the table "people" that the engine runs on a
// connection while it lives.
class StatementCounter {
public:
    // A server database has no engine handle: nothing is counted.
    explicit StatementCounter(sqlite3* db) : m_db(db)
    {
        // SQLite keeps the address of this object and calls back through it, so the counter must
        // stay where it is while the trace is on. A connection holds one trace callback at a time:
        // a second counter on the same handle would replace the first.
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::Count, this);
    }
    ~StatementCounter()
    {
        // Takes the callback off before the object goes; the connection lives longer and would
        // otherwise call into a destroyed counter with its next statement.
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    int count = 0;

private:
    // Static because SQLite calls a plain C function; the object comes back as the context
    // pointer. For this kind of event the last argument is the statement's SQL text. Statements
    // that do not name "people", such as those on the schema or on transactions, are passed over,
    // so a test can ask for an exact count.
    static int Count(unsigned, void* self, void*, void* text)
    {
        if (std::strstr(static_cast<const char*>(text), "people") != nullptr)
            ++static_cast<StatementCounter*>(self)->count;
        return 0;
    }
    // Borrowed from the connection and not closed here, so the counter has to go before the
    // connection is closed.
    sqlite3* m_db;
};

// An updatable query runs once: walking and reading every record runs no
// further statement, while a record still shows what is stored after any
// change, however it was made.
TEST_P(DbBackendTest, AnUpdatableQueryRunsOnceAndStillSeesTheStoredValues)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    {
        CDaoRecordset rs(&db);
        // Set before the query opens, so the count takes in the opening too. The inner block ends
        // the counting before the updates that follow.
        StatementCounter statements(db.Handle());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Number, Name FROM people ORDER BY Number")));
        ASSERT_TRUE(rs.CanUpdate());
        QStringList names;
        // Both columns are read for each row, then the walk turns back from the end to the last
        // record and reads it by name. A count of 1 afterwards means the rows were served from the
        // first run, not asked for again one by one.
        for (; !rs.IsEOF(); rs.MoveNext())
            names << rs.GetFieldText(1) + rs.GetFieldText(0);
        ASSERT_TRUE(rs.MovePrev());
        names << rs.GetFieldText(QStringLiteral("name"));
        EXPECT_EQ(names, QStringList({QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("c3"),
                                      QStringLiteral("c")}));
        if (!IsServer()) {
            EXPECT_EQ(statements.count, 1);
        }
    }

    const QString longText(3000, QChar(0x0436)); // 6,000 bytes: read from the table when needed
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET Body=? WHERE Number=2"), {longText}));
    struct Change {
        const char* what;
        std::function<bool()> change;
        QString secondName;
    };
    CDaoDatabase other;
    // A second connection to the same database, so its writes do not pass through db. SQLite lets
    // a connection notice such a write when it next reads the file, which is why that case also
    // runs a count on this one.
    ASSERT_TRUE(other.Open(path));
    const std::vector<Change> changes = {
        {"nothing", [] { return true; }, QStringLiteral("b")},
        {"a statement of the connection",
         [&] { return db.Execute(QStringLiteral("UPDATE people SET Name='x' WHERE Number=2")); }, QStringLiteral("x")},
        {"another recordset",
         [&] {
             CDaoRecordset second(&db);
             return second.Open(QStringLiteral("SELECT Name FROM people WHERE Number=2")) && second.Edit() &&
                    second.SetFieldValue(0, QStringLiteral("y")) && second.Update();
         },
         QStringLiteral("y")},
        {"another connection, seen by a statement of this one",
         [&] {
             CDaoRecordset seen(&db);
             return other.Execute(QStringLiteral("UPDATE people SET Name='z' WHERE Number=2")) &&
                    seen.Open(QStringLiteral("SELECT count(*) FROM people"));
         },
         QStringLiteral("z")},
    };
    for (const Change& c : changes) {
        // Puts the name back first, because the round before left its own text with "!" in the
        // table. Each case thus starts from "b" and differs only in who makes the change.
        ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET Name='b' WHERE Number=2")));
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Number, Name, Body FROM people ORDER BY Number"))) << c.what;
        // Made after the recordset has run its query and before it reaches row 2, so a copy of the
        // values kept since the opening is out of date. The record must show the new name and the
        // long text must still come whole.
        ASSERT_TRUE(c.change()) << c.what;
        ASSERT_TRUE(rs.MoveNext());
        EXPECT_EQ(rs.GetFieldText(1), c.secondName) << c.what;
        EXPECT_EQ(rs.GetFieldText(2), longText) << c.what;
        // Edit starts from what is stored, and the update is what the table then holds.
        ASSERT_TRUE(rs.Edit()) << c.what;
        EXPECT_EQ(rs.GetFieldText(1), c.secondName) << c.what;
        ASSERT_TRUE(rs.SetFieldValue(1, c.secondName + QStringLiteral("!")));
        ASSERT_TRUE(rs.Update()) << c.what;
        // Read without a move in between: the record just saved must show what was written, not
        // the value held before the edit.
        EXPECT_EQ(rs.GetFieldText(1), c.secondName + QStringLiteral("!")) << c.what;
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_EQ(rs.GetFieldText(1), QStringLiteral("a")) << c.what;
    }

    // Opened inside a transaction that is then rolled back: the records show
    // what is stored, not what the transaction had written.
    ASSERT_TRUE(db.BeginImmediate());
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET Name='gone' WHERE Number=1")));
    CDaoRecordset rs(&db);
    // The query sees the name written by the open transaction, since it runs on the same
    // connection. Rollback takes that back, so values kept from this moment would be wrong, and
    // the recordset has to treat a rollback like any other change.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Name FROM people ORDER BY Number")));
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(rs.GetFieldText(0), QStringLiteral("a"));
}

// A forward-only recordset reads the rows one at a time: every row once, in
// the query's order; it moves only forward and changes nothing.
TEST_P(DbBackendTest, AForwardOnlyRecordsetReadsEveryRowOnce)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    struct Case {
        const char* sql;
        QVariantList params;
        QStringList names;
    };
    // The cases cover a bound value with a set order, a result without rows, and a grouped query,
    // which could not be updated in any case.
    const std::vector<Case> cases = {
        {"SELECT Name FROM people WHERE Number>=? ORDER BY Number DESC", {2}, {"d", "c", "b"}},
        {"SELECT Name FROM people WHERE Number>?", {10}, {}},
        {"SELECT Name FROM people GROUP BY Name HAVING Name<>'c'", {}, {"a", "b", "d"}},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        CDaoRecordset rs(&db);
        StatementCounter statements(db.Handle());
        ASSERT_TRUE(rs.OpenForwardOnly(sql, c.params)) << c.sql << ": " << rs.LastError().toStdString();
        EXPECT_FALSE(rs.CanUpdate()) << c.sql;
        QStringList names;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            names << rs.GetFieldText(QStringLiteral("NAME"));
            // The total is not known in advance, because rows are fetched as they are asked for:
            // at the first row the count is 1 and the position 0, and only at the end does the
            // count equal the size of the result. Callers that need the total early should use
            // Open.
            EXPECT_EQ(rs.GetRecordCount(), names.size()) << c.sql; // the records read so far
            EXPECT_EQ(rs.GetAbsolutePosition(), names.size() - 1) << c.sql;
        }
        EXPECT_EQ(names, c.names) << c.sql;
        EXPECT_EQ(rs.GetRecordCount(), c.names.size()) << c.sql;
        if (!IsServer()) {
            EXPECT_EQ(statements.count, 1) << c.sql;
        }
        QVariant v;
        EXPECT_FALSE(rs.GetFieldValue(0, v)) << c.sql;
        EXPECT_FALSE(rs.MoveNext()) << c.sql;
        EXPECT_FALSE(rs.MoveFirst()) << c.sql;
        EXPECT_FALSE(rs.MovePrev()) << c.sql;
        EXPECT_FALSE(rs.AddNew()) << c.sql;
        // Requery starts again from the first row.
        ASSERT_TRUE(rs.Requery()) << c.sql;
        EXPECT_EQ(rs.IsEOF(), c.names.isEmpty()) << c.sql;
        if (!c.names.isEmpty()) {
            EXPECT_EQ(rs.GetFieldText(0), c.names.first()) << c.sql;
            EXPECT_FALSE(rs.Edit()) << c.sql;
            EXPECT_FALSE(rs.Delete()) << c.sql;
            // The refused Edit and Delete must not have moved the reader or lost the row it holds.
            EXPECT_EQ(rs.GetFieldText(0), c.names.first()) << c.sql;
        }
    }
    // Only a SELECT opens it; closing the database closes it.
    CDaoRecordset rs(&db);
    EXPECT_FALSE(rs.OpenForwardOnly(QStringLiteral("DELETE FROM people")));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")).size(), 4);
    ASSERT_TRUE(rs.OpenForwardOnly(QStringLiteral("SELECT Name FROM people")));
    // Closed with the reading half done. SQLite will not close a connection with sqlite3_close
    // while it has unfinished statements, so the database has to end the recordset's statement
    // first, and the recordset must then know that it is closed.
    db.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(rs.MoveNext());
}

TEST_P(DbBackendTest, QueriesOverSeveralRowsAreReadOnly)
{
    MakePeople({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(db.CreateTable(QStringLiteral("other"), {{QStringLiteral("Number"), dbLong, 4, 0}}));
    // In each of these a result row does not stand for one stored row of a named table, or its
    // column is computed, so there would be nothing definite to update. Opening must still
    // succeed, since such queries are good for reading.
    const QStringList queries = {
        QStringLiteral("SELECT Name, count(*) FROM people GROUP BY Name"),
        QStringLiteral("SELECT DISTINCT Name FROM people"),
        QStringLiteral("SELECT Name FROM people GROUP BY Name"),
        QStringLiteral("SELECT Name FROM people UNION SELECT Name FROM people"),
        QStringLiteral("SELECT people.Name FROM people JOIN other ON people.Number=other.Number"),
        QStringLiteral("SELECT people.Name FROM people, other"),
        QStringLiteral("SELECT max(Number) FROM people"),
        QStringLiteral("SELECT Name || '!' FROM people"),
        QStringLiteral("SELECT * FROM (SELECT * FROM people)"),
    };
    for (const QString& q : queries) {
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.Open(q)) << q.toStdString() << ": " << rs.LastError().toStdString();
        EXPECT_FALSE(rs.CanUpdate()) << q.toStdString();
        // The table "other" is empty, so the join and the pair of tables give no rows; reading and
        // editing a current record is tried only where there is one. AddNew must be refused either
        // way.
        if (rs.GetRecordCount() > 0) {
            EXPECT_FALSE(rs.GetFieldText(0).isEmpty()) << q.toStdString();
            EXPECT_FALSE(rs.Edit()) << q.toStdString();
            EXPECT_FALSE(rs.Delete()) << q.toStdString();
        }
        EXPECT_FALSE(rs.AddNew()) << q.toStdString();
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people")).size(), 3);
}

TEST_P(DbBackendTest, ClosingTheDatabaseClosesItsRecordsets)
{
    MakePeople({QStringLiteral("a")});
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("people")));
    db.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(rs.MoveFirst());
    EXPECT_FALSE(rs.AddNew());
    EXPECT_EQ(rs.GetFieldValue(0), QVariant());

    // Made with new so that it can be deleted while the recordset is still alive, the reverse of
    // the usual order. The database has to tell its recordsets that it is going, or the orphan
    // would keep a dangling pointer and use it in the Open below.
    auto* temp = new CDaoDatabase;
    ASSERT_TRUE(temp->Open(path));
    CDaoRecordset orphan(temp);
    ASSERT_TRUE(orphan.OpenTable(QStringLiteral("people")));
    delete temp;
    EXPECT_FALSE(orphan.IsOpen());
    EXPECT_FALSE(orphan.Open(QStringLiteral("SELECT 1")));
}

// ---------------------------------------------------------------------------
// Schema

TEST_P(DbBackendTest, TablesAndFieldsAreMadeAsAsked)
{
    // Takes in the whole range of field types, among them several that hold plain numbers. They
    // must be stored so that each can be told from the others when the schema is read back.
    const QList<CDaoFieldInfo> fields = {
        {QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
        {QStringLiteral("Flag"), dbBoolean, 1, 0},
        {QStringLiteral("Small"), dbInteger, 2, 0},
        {QStringLiteral("Number"), dbLong, 8, 0},
        {QStringLiteral("Price"), dbCurrency, 8, 0},
        {QStringLiteral("Rate"), dbDouble, 8, 0},
        {QStringLiteral("Date"), dbDate, 8, 0},
        {QStringLiteral("NumberS"), dbText, 50, dbUpdatableField},
        {QStringLiteral("Body"), dbMemo, 10, 0},
        {QStringLiteral("Picture"), dbLongBinary, 0, 0},
    };
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book100009"), fields)) << db.LastError().toStdString();
    QList<CDaoFieldInfo> read;
    ASSERT_TRUE(db.GetFields(QStringLiteral("BOOK100009"), read));
    ASSERT_EQ(read.size(), fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(read[i].name, fields[i].name) << i;
        // The type must come back exactly, so a Boolean, an Integer and a Long may not all end as
        // the same declared type. Size is compared for the text field alone, and of the attributes
        // just the auto-increment one.
        EXPECT_EQ(read[i].type, fields[i].type) << i;
        EXPECT_EQ(read[i].ordinal, i);
        EXPECT_EQ(bool(read[i].attributes & dbAutoIncrField), i == 0) << i;
    }
    EXPECT_EQ(read[7].size, 50);

    // Tables in creation order, without the engine's own.
    ASSERT_TRUE(db.CreateTable(QStringLiteral("абв"), {{QStringLiteral("x"), dbText, 255, 0}}));
    // SQLite keeps its auto-increment counters in a table of its own, which appears as soon as
    // such a field exists. It must not show in this list.
    EXPECT_EQ(db.GetTableNames(), QStringList({QStringLiteral("book100009"), QStringLiteral("абв")}));
    EXPECT_FALSE(db.GetFields(QStringLiteral("nope"), read));
    // The list still holds the ten fields read before, so a failed GetFields has to empty it
    // instead of leaving another table's fields in the caller's hands.
    EXPECT_TRUE(read.isEmpty());
}

TEST_P(DbBackendTest, FieldsAndTablesChangeAndKeepTheirData)
{
    MakePeople({QStringLiteral("Иванов")});
    ASSERT_TRUE(db.CreateField(QStringLiteral("PEOPLE"), {QStringLiteral("Отметки"), dbText, 255, 0x22}));
    EXPECT_EQ(db.GetFieldNames(QStringLiteral("people")).last(), QStringLiteral("Отметки"));
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE people SET [ОТМЕТКИ]=?"), {QStringLiteral("есть")}));
    // The new text field compares without regard to case too.
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE [отметки]=?"), {QStringLiteral("ЕСТЬ")}),
              QStringList{QStringLiteral("Иванов")});

    ASSERT_TRUE(db.RenameField(QStringLiteral("people"), QStringLiteral("отметки"), QStringLiteral("Заметки")));
    ASSERT_TRUE(db.RenameField(QStringLiteral("people"), QStringLiteral("заметки"), QStringLiteral("ЗАМЕТКИ"))) // case only
        << db.LastError().toStdString();
    EXPECT_EQ(db.FindField(QStringLiteral("people"), QStringLiteral("заметки")), QStringLiteral("ЗАМЕТКИ"));
    EXPECT_EQ(Column(QStringLiteral("SELECT [Заметки] FROM people")), QStringList{QStringLiteral("есть")});

    ASSERT_TRUE(db.RenameTable(QStringLiteral("people"), QStringLiteral("Люди")));
    // The new name differs from the present one in case alone. The check for a name already taken
    // would find the table itself, so it has to let that one match pass; the same holds for the
    // field renamed above.
    ASSERT_TRUE(db.RenameTable(QStringLiteral("люди"), QStringLiteral("ЛЮДИ"))) << db.LastError().toStdString();
    EXPECT_EQ(db.GetTableNames(), QStringList{QStringLiteral("ЛЮДИ")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM [люди]")), QStringList{QStringLiteral("Иванов")});

    ASSERT_TRUE(db.DeleteField(QStringLiteral("люди"), QStringLiteral("заметки")));
    EXPECT_EQ(db.FindField(QStringLiteral("люди"), QStringLiteral("заметки")), QString());
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM [люди]")), QStringList{QStringLiteral("Иванов")});
    // The key cannot be dropped; the engine's refusal is reported.
    EXPECT_FALSE(db.DeleteField(QStringLiteral("люди"), QStringLiteral("BookID")));
    EXPECT_FALSE(db.LastError().isEmpty());

    // A new record still gets the next key after the renames.
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.OpenTable(QStringLiteral("люди")));
    ASSERT_TRUE(rs.AddNew());
    // The key counter has to follow the table through both renames: one row was added, so the next
    // key is 2.
    EXPECT_EQ(rs.GetFieldValue(0).toLongLong(), 2);
    ASSERT_TRUE(rs.Update());
    rs.Close();

    ASSERT_TRUE(db.DeleteTable(QStringLiteral("Люди")));
    EXPECT_TRUE(db.GetTableNames().isEmpty());
}

// ---------------------------------------------------------------------------
// Reading indexes

class ReadingIndexTest : public DatabaseTest {
protected:
    // The engine's answer to a one-column query, row by row.
    QStringList Engine(const char* sql, const QString& argument = QString())
    {
        // Goes to SQLite directly, past the rewriting of names and comparisons that the recordset
        // does, so the tests see the indexes and plans as the engine has them. A null argument
        // binds nothing, for statements without a parameter. The last column is taken because
        // EXPLAIN QUERY PLAN puts its description there, after three numbers.
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
        const QByteArray text = argument.toUtf8();
        if (!argument.isNull())
            sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int last = sqlite3_column_count(stmt) - 1;
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, last))));
        }
        sqlite3_finalize(stmt);
        return out;
    }
    QStringList Indexes(const QString& table) { return Engine("SELECT name FROM pragma_index_list(?)", table); }
    QStringList IndexFields(const QString& index)
    {
        return Engine("SELECT name FROM pragma_index_info(?) ORDER BY seqno", index);
    }
    // SQLite raises this number whenever the schema changes, so two equal readings show that no
    // index was built or dropped in between.
    QString SchemaVersion() { return Engine("PRAGMA schema_version").value(0); }
};

TEST_F(ReadingIndexTest, TheShortFieldsAreReadFromTheIndexAlone)
{
    MakePeople({QStringLiteral("Иванов"), QStringLiteral("Петров")});
    // Fields named in any case; one the table lacks is left out.
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("PEOPLE"),
                                      {QStringLiteral("date"), QStringLiteral("NUMBER"), QStringLiteral("Нет"),
                                       QStringLiteral("name")}))
        << db.LastError().toStdString();
    EXPECT_EQ(Indexes(QStringLiteral("people")), QStringList{QStringLiteral("tervik_read_people")});
    // The index keeps the order in which the fields were asked for, in the table's own spelling.
    // The order counts: an index on Date, then Number can serve a range of dates sorted by both,
    // which the plan below checks.
    EXPECT_EQ(IndexFields(QStringLiteral("tervik_read_people")),
              QStringList({QStringLiteral("Date"), QStringLiteral("Number"), QStringLiteral("Name")}));
    const QStringList plan =
        Engine("EXPLAIN QUERY PLAN SELECT BookID, Name FROM people WHERE Date>=0 ORDER BY Date, Number");
    // A single step means that no sorting step was needed besides the search. BookID is selected
    // without being listed in the index, but SQLite stores the integer key in each index entry, so
    // the index still covers the query.
    ASSERT_EQ(plan.size(), 1);
    EXPECT_TRUE(plan[0].contains(QStringLiteral("COVERING INDEX tervik_read_people"))) << plan[0].toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM people WHERE Date IS NULL ORDER BY Date, Number")),
              QStringList({QStringLiteral("Иванов"), QStringLiteral("Петров")}));

    // Asked again for the same fields, the file is left as it is.
    const QString version = SchemaVersion();
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), {QStringLiteral("Date"), QStringLiteral("Number"),
                                                                  QStringLiteral("Name")}));
    EXPECT_EQ(SchemaVersion(), version);
}

TEST_F(ReadingIndexTest, TheIndexFollowsTheTableThroughItsChanges)
{
    MakePeople({QStringLiteral("Иванов")});
    const QStringList fields = {QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Отметки")};
    // The list names a field that the table does not have yet. It is left out now and taken in by
    // the same call once the field has been added.
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), fields));
    EXPECT_EQ(IndexFields(QStringLiteral("tervik_read_people")),
              QStringList({QStringLiteral("Date"), QStringLiteral("Name")}));

    // A field added: the index is built again over it.
    ASSERT_TRUE(db.CreateField(QStringLiteral("people"), {QStringLiteral("Отметки"), dbText, 255, 0x22}));
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), fields));
    EXPECT_EQ(IndexFields(QStringLiteral("tervik_read_people")),
              QStringList({QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Отметки")}));

    // The table renamed: one index, under the new name.
    ASSERT_TRUE(db.RenameTable(QStringLiteral("people"), QStringLiteral("Люди")));
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("люди"), fields)) << db.LastError().toStdString();
    // Exactly one index under the new name: the one carrying the old table name must go, or each
    // rename would leave another index to be kept up with every write.
    EXPECT_EQ(Indexes(QStringLiteral("Люди")), QStringList{QStringLiteral("tervik_read_Люди")});

    // A field the index holds can still be dropped; the rows keep the rest.
    ASSERT_TRUE(db.DeleteField(QStringLiteral("люди"), QStringLiteral("name"))) << db.LastError().toStdString();
    EXPECT_EQ(db.FindField(QStringLiteral("люди"), QStringLiteral("name")), QString());
    EXPECT_EQ(Column(QStringLiteral("SELECT Number FROM [люди]")), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(db.EnsureReadingIndex(QStringLiteral("люди"), fields));
    EXPECT_EQ(IndexFields(QStringLiteral("tervik_read_Люди")),
              QStringList({QStringLiteral("Date"), QStringLiteral("Отметки")}));
    // An index of the file's own on the field still stops the drop, as the engine says.
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE INDEX own ON [люди] (Number)")));
    EXPECT_FALSE(db.DeleteField(QStringLiteral("люди"), QStringLiteral("Number")));
    EXPECT_FALSE(db.LastError().isEmpty());
}

TEST_F(ReadingIndexTest, NothingIsWrittenWhereNothingMayBe)
{
    MakePeople({QStringLiteral("Иванов")});
    const QString version = SchemaVersion();
    // Inside a transaction of the caller's.
    ASSERT_TRUE(db.BeginImmediate());
    // True although nothing is built: the index only speeds up reading, so having to do without it
    // here is no error. The version compared further down shows that neither this call nor the one
    // on the read-only file changed the schema.
    EXPECT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), {QStringLiteral("Name")}));
    ASSERT_TRUE(db.Rollback());
    // On a file open read-only.
    db.Close();
    // The second argument is the exclusive flag and the third asks for reading only.
    ASSERT_TRUE(db.Open(path, false, true));
    EXPECT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), {QStringLiteral("Name")}));
    EXPECT_EQ(SchemaVersion(), version);
    EXPECT_TRUE(Indexes(QStringLiteral("people")).isEmpty());
    // A file another connection is writing: not built this time, and said why;
    // built once the other connection is done.
    db.Close();
    ASSERT_TRUE(db.Open(path));
    CDaoDatabase other;
    ASSERT_TRUE(other.Open(path));
    // Takes the write lock at once, before any row is changed, so db finds the file busy. This is
    // reported as a failure, unlike the two cases above, because a later try can succeed, as it
    // does after the rollback.
    ASSERT_TRUE(other.BeginImmediate());
    EXPECT_FALSE(db.EnsureReadingIndex(QStringLiteral("people"), {QStringLiteral("Name")}));
    EXPECT_FALSE(db.LastError().isEmpty());
    ASSERT_TRUE(other.Rollback());
    EXPECT_TRUE(db.EnsureReadingIndex(QStringLiteral("people"), {QStringLiteral("Name")}))
        << db.LastError().toStdString();
    EXPECT_EQ(Indexes(QStringLiteral("people")), QStringList{QStringLiteral("tervik_read_people")});
    // A table that is not there is reported.
    EXPECT_FALSE(db.EnsureReadingIndex(QStringLiteral("нет"), {QStringLiteral("Name")}));
    EXPECT_FALSE(db.LastError().isEmpty());
}

} // namespace

// A database one office user makes at the default mask (022) in the group's
// folder is the group's: the other user opens it for writing and writes it,
// and the journal the engine makes beside it while he writes has the
// database's rights too.
TEST(DatabaseOfficeUsers, ADatabaseOneUserMadeIsWrittenByTheOther)
{
    // The process has to take on other user and group identities, which the system allows only to
    // root; elsewhere the test is skipped, not failed.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString path = testenv::MakeOfficeFolder(QStringLiteral("db-office")) + QStringLiteral("registry.mdb");
    // The work is done under another identity, so the result comes back as text for the checks
    // here. With mask 022 a file created at 0666 ends as 0644, which the group cannot write, so
    // CreateNew must widen the rights itself to reach the 0664 expected below.
    ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                  CDaoDatabase db;
                  const bool made = CDaoDatabase::CreateNew(path) && db.Open(path)
                                    && db.Execute(QStringLiteral("CREATE TABLE t(a TEXT)"));
                  return QByteArray(made ? "made" : "not made");
              }).out,
              "made");
    const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
        CDaoDatabase db;
        if (!db.Open(path) || !db.Execute(QStringLiteral("BEGIN"))
            || !db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("значение")}))
            return "refused: " + db.LastError().toUtf8();
        struct stat journal {};
        // Looked at between the insert and COMMIT, because in SQLite's usual mode the journal
        // exists only while a transaction is writing and is deleted when it ends.
        const bool there = stat(QFile::encodeName(path + QStringLiteral("-journal")).constData(), &journal) == 0;
        const bool committed = db.Execute(QStringLiteral("COMMIT"));
        // The rights are printed in octal, so a journal with mode 0664 gives "written 664". A
        // journal that the group could not write would keep the other user from rolling back after
        // a crash.
        return QByteArray(committed ? "written " : "not committed ")
               + (there ? QByteArray::number(journal.st_mode & 0777, 8) : QByteArray("no journal"));
    });
    EXPECT_EQ(run.out, QByteArray("written 664"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    // The group must be the office group and not the first user's own, since the group's write
    // permission helps the other user only if he belongs to that group.
    EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
}
