// tervik-tool builddb, run as the build runs it: the databases it makes (and the
// ones the build shipped with it) open in the sqlite3 program, which compares and
// sorts their text, and in the programs' database layer, which does so without
// regard to case.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/database.h"
#include "toolrun.h"

namespace {

struct Sqlite3Run {
    int code = -1;
    QString out;
    QString err;
};

// The sqlite3 program on a file, with the statements given on its standard input.
Sqlite3Run RunSqlite3(const QString& file, const QString& statements)
{
    Sqlite3Run run;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(program.isEmpty()) << "the sqlite3 program is missing (scripts/setup.sh installs it)";
    if (program.isEmpty())
        return run;
    QProcess process;
    process.start(program, {QStringLiteral("-bail"), QStringLiteral("-batch"), file});
    if (!process.waitForStarted(60000))
        return run;
    process.write(statements.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const char* const kPeopleSource = R"sql(-- People; a ";" in a comment ends nothing.
PRAGMA encoding = 'UTF-8';
BEGIN;
CREATE TABLE people (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  note VARCHAR(50)
);
INSERT INTO people (name, note) VALUES
  ('петров', 'a;b'),
  ('Иванов', NULL),
  ('ёлкин', 'ЁЛКА'),
  ('ПЕТРОВ', NULL),
  ('Борисов', NULL);
COMMIT;
)sql";

TEST(BuildDbTool, BuildsAFileThatTheSqlite3ProgramAndTheLayerQuery)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("builddb"));
    const QString source = folder + QStringLiteral("people.mdb.sql");
    const QString target = folder + QStringLiteral("data/people.mdb");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("data")));
    ASSERT_TRUE(testenv::WriteFileBytes(source, kPeopleSource));
    const toolrun::ToolResult built = toolrun::RunTool({QStringLiteral("builddb"), source, target});
    ASSERT_EQ(built.code, 0) << built.Err().toStdString();
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".tmp")));

    // The sqlite3 program compares and sorts the text columns (as stored, by code).
    const Sqlite3Run plain = RunSqlite3(
        target, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%';\n"
                               "SELECT name FROM people WHERE name = 'петров' ORDER BY name;\n"
                               "SELECT note FROM people WHERE note > 'a' ORDER BY note, name;\n"));
    EXPECT_EQ(plain.code, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.err, QString());
    EXPECT_EQ(plain.out, QStringLiteral("0\nпетров\na;b\nЁЛКА\n"));

    // The programs' layer compares and sorts without regard to case.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(target)) << db.LastError().toStdString();
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT name FROM people WHERE name=? OR note=? ORDER BY name, id"),
                        {QStringLiteral("Петров"), QStringLiteral("ёлка")}));
    QStringList names;
    for (; !rs.IsEOF(); rs.MoveNext())
        names.append(rs.GetFieldText(0));
    EXPECT_EQ(names, QStringList({QStringLiteral("петров"), QStringLiteral("ПЕТРОВ"), QStringLiteral("ёлкин")}));
}

TEST(BuildDbTool, AFailedBuildLeavesTheTargetAsItWas)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("builddb"));
    const QString target = folder + QStringLiteral("serv.mdb");
    const QByteArray before("an earlier file");
    struct Case { const char* what; QByteArray source; QString expected; };
    const std::vector<Case> cases = {
        {"a statement the engine refuses",
         "CREATE TABLE a (x TEXT);\n\nINSERT INTO nowhere VALUES (1);\n", QStringLiteral(":3: ")},
        {"a collation of the programs' own in the schema",
         "CREATE TABLE a (x TEXT COLLATE NOCASE_U);\n", QStringLiteral("NOCASE_U")},
        {"a transaction left open", "BEGIN;\nCREATE TABLE a (x TEXT);\n", QStringLiteral("COMMIT")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testenv::WriteFileBytes(target, before));
        const QString source = folder + QStringLiteral("bad.sql");
        ASSERT_TRUE(testenv::WriteFileBytes(source, c.source));
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("builddb"), source, target});
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_TRUE(run.Err().contains(c.expected)) << c.what << ": " << run.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(target), before) << c.what;
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".tmp"))) << c.what;
    }
    const toolrun::ToolResult missing =
        toolrun::RunTool({QStringLiteral("builddb"), folder + QStringLiteral("none.sql"), target});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(testenv::ReadFileBytes(target), before);
}

// A database is a file: a device, a pipe or a folder at the target's name
// is refused with the reason before anything is built (a device would take
// the bytes and the command would end as if a database were made).
TEST(BuildDbTool, ATargetThatIsNoFileIsRefused)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("builddb"));
    const QString source = folder + QStringLiteral("serv.mdb.sql");
    ASSERT_TRUE(testenv::WriteFileBytes(source, "CREATE TABLE a (x TEXT);\n"));
    const QString zeroLink = folder + QStringLiteral("zero.mdb");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    for (const QString& target : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), zeroLink, folder}) {
        SCOPED_TRACE(target.toStdString());
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("builddb"), source, target});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.Err().contains(QStringLiteral("not a database file"))) << run.Err().toStdString();
    }
    EXPECT_TRUE(QFileInfo(zeroLink).isSymLink());
    // A plain file there is still made.
    const toolrun::ToolResult made = toolrun::RunTool({QStringLiteral("builddb"), source, folder + QStringLiteral("a.mdb")});
    EXPECT_EQ(made.code, 0) << made.Err().toStdString();
}

// A journal beside the target is never rolled into the file built: a hot
// journal of the file replaced (a write cut off part way) is rolled back into
// that file first, a journal without its file is stale; neither is there
// after the build, and the new file reads whole.
TEST(BuildDbTool, AJournalBesideTheTargetNeverReachesTheNewFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("builddb"));
    const QString source = folder + QStringLiteral("people.mdb.sql");
    ASSERT_TRUE(testenv::WriteFileBytes(source, kPeopleSource));
    // A database in the middle of a write: its pages spill into the file
    // before the commit, so the journal is needed to read it again.
    const QString live = folder + QStringLiteral("live.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(live));
    CDaoDatabase writer;
    ASSERT_TRUE(writer.Open(live));
    ASSERT_TRUE(writer.Execute(QStringLiteral("CREATE TABLE t (x BLOB)")));
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(writer.Execute(QStringLiteral("INSERT INTO t VALUES (zeroblob(3000))")));
    ASSERT_TRUE(writer.Execute(QStringLiteral("PRAGMA cache_size = 2")));
    ASSERT_TRUE(writer.BeginImmediate());
    ASSERT_TRUE(writer.Execute(QStringLiteral("UPDATE t SET x = randomblob(3000)")));
    const QString journal = live + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo::exists(journal));
    struct Case {
        const char* what;
        bool withFile;
    } cases[] = {{"a hot journal of the file replaced", true}, {"a journal without its file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = folder + QStringLiteral("%1.mdb").arg(c.withFile ? "hot" : "stale");
        if (c.withFile) {
            ASSERT_TRUE(QFile::copy(live, target));
        }
        ASSERT_TRUE(QFile::copy(journal, target + QStringLiteral("-journal")));
        const toolrun::ToolResult built = toolrun::RunTool({QStringLiteral("builddb"), source, target});
        ASSERT_EQ(built.code, 0) << built.Err().toStdString();
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-journal")));
        const Sqlite3Run read = RunSqlite3(
            target, QStringLiteral("PRAGMA integrity_check;\nSELECT count(*) FROM people;\n"));
        EXPECT_EQ(read.code, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, QStringLiteral("ok\n5\n")) << read.err.toStdString();
    }
    ASSERT_TRUE(writer.Rollback());

    // A target that another program is writing is refused, and left to it.
    const QString busy = folder + QStringLiteral("busy.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(busy));
    CDaoDatabase other;
    ASSERT_TRUE(other.Open(busy));
    ASSERT_TRUE(other.Execute(QStringLiteral("CREATE TABLE t (x TEXT)")));
    ASSERT_TRUE(other.BeginImmediate());
    ASSERT_TRUE(other.Execute(QStringLiteral("INSERT INTO t VALUES ('mine')")));
    // (Nothing in this process may open the file now: closing it would
    // drop the lock of the write.)
    const toolrun::ToolResult refused = toolrun::RunTool({QStringLiteral("builddb"), source, busy});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.Err().contains(QStringLiteral("in use"))) << refused.Err().toStdString();
    ASSERT_TRUE(other.Commit());
    other.Close();
    const Sqlite3Run kept = RunSqlite3(busy, QStringLiteral("SELECT x FROM t;\n"));
    EXPECT_EQ(kept.out, QStringLiteral("mine\n")) << kept.err.toStdString();
}

// Every database of the installation tree: the sqlite3 program compares and sorts
// every text column of every table.
TEST(BuildDbTool, ShippedDatabasesAnswerTheSqlite3Program)
{
    QStringList files;
    QDirIterator it(QStringLiteral(TERVIK_DATA_DIR), {QStringLiteral("*.mdb")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    ASSERT_FALSE(files.isEmpty());
    int textColumns = 0;
    for (const QString& file : files) {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(file, false, /*readOnly=*/true)) << db.LastError().toStdString();
        QString statements;
        for (const QString& table : db.GetTableNames()) {
            QList<CDaoFieldInfo> fields;
            ASSERT_TRUE(db.GetFields(table, fields));
            for (const CDaoFieldInfo& f : fields) {
                if (f.type != dbText && f.type != dbMemo)
                    continue;
                ++textColumns;
                const QString t = CDaoDatabase::QuoteIdentifier(table);
                const QString c = CDaoDatabase::QuoteIdentifier(f.name);
                statements += QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'Я' OR %2 < 'а';\n"
                                             "SELECT %2 FROM %1 ORDER BY %2 LIMIT 1;\n")
                                  .arg(t, c);
            }
        }
        db.Close();
        if (statements.isEmpty())
            continue;
        const Sqlite3Run run = RunSqlite3(file, statements);
        EXPECT_EQ(run.code, 0) << file.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << file.toStdString();
    }
    EXPECT_GT(textColumns, 0);
}

} // namespace
