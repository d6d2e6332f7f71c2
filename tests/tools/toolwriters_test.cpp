// Every command of tervik-tool that writes a file it is given, against what
// is not a plain file there: a pipe that nobody reads, a link to a plain
// file, a link to a device that takes nothing (/dev/full) and a loop of
// links. A link to a file is written through (the link stays a link); the
// others are refused with a status other than 0 and stay as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "common/docxmaker.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "toolrun.h"

namespace {

QString Fixture(const char* name) { return QStringLiteral(TERVIK_TEST_DATA_DIR "/") + QString::fromUtf8(name); }

// The kind of what stands at a path, links not followed.
mode_t KindAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

TEST(ToolWriters, EveryWriterWritesThroughALinkAndReplacesNothingElse)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolwriters"));
    // The sources of every writing command.
    const QString sql = folder + QStringLiteral("reg.sql");
    ASSERT_TRUE(testenv::WriteFileBytes(sql, QByteArray("CREATE TABLE t (a TEXT);\nINSERT INTO t VALUES ('x');\n")));
    const QString docx = folder + QStringLiteral("Доверенность.docx");
    ASSERT_TRUE(docxmaker::WriteDocx(docx, docxmaker::Para("Я, {фио}, доверяю")));
    const QString database = folder + QStringLiteral("source.mdb");
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(database));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(database));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (a TEXT)")));
    }
    const auto dumped = [](const char* fixture) {
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("dump"), Fixture(fixture)});
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        return run.out;
    };
    struct Command {
        const char* name;
        QStringList args; // the target is appended
        QByteArray input;
    } commands[] = {
        {"builddb", {QStringLiteral("builddb"), sql}, {}},
        {"build .adf", {QStringLiteral("build"), QStringLiteral("-")}, dumped("archive/sample.adf")},
        {"build .lst", {QStringLiteral("build"), QStringLiteral("-")}, dumped("archive/names.lst")},
        {"build .dat", {QStringLiteral("build"), QStringLiteral("-")}, R"({"styleTables": [[], []]})"},
        {"build .ltr", {QStringLiteral("build"), QStringLiteral("-")}, R"({"items":[{"image":6,"label":"раз"}],"selected":0})"},
        {"import", {QStringLiteral("import"), docx}, {}},
        {"db copy", {QStringLiteral("db"), QStringLiteral("copy"), database}, {}},
        {"print --pdf", {QStringLiteral("print"), Fixture("archive/sample.adf"), QStringLiteral("--pdf")}, {}},
        {"print --preview-html",
         {QStringLiteral("print"), Fixture("archive/sample.adf"), QStringLiteral("--pdf"), folder + QStringLiteral("p.pdf"),
          QStringLiteral("--preview-html")},
         {}},
    };
    const auto suffix = [](const char* name) {
        const QString text = QString::fromUtf8(name);
        return text.startsWith(QStringLiteral("build ")) ? text.mid(6) : QStringLiteral(".out");
    };

    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const QString here = testenv::MakeTempFolder(QStringLiteral("toolwriter"));
        const QString ext = suffix(c.name);
        // A plain file (empty: a database is copied only into an empty one)
        // and the link to it.
        const QString file = here + QStringLiteral("file") + ext;
        ASSERT_TRUE(testenv::WriteFileBytes(file, QByteArray()));
        const QString link = here + QStringLiteral("link") + ext;
        ASSERT_TRUE(QFile::link(file, link));
        const QString full = here + QStringLiteral("full") + ext;
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
        const QString loop = here + QStringLiteral("loop") + ext;
        const QString other = here + QStringLiteral("other") + ext;
        ASSERT_TRUE(QFile::link(other, loop));
        ASSERT_TRUE(QFile::link(loop, other));
        const QString fifo = here + QStringLiteral("fifo") + ext;
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QStringList before = QDir(here).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        before.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });

        toolrun::ToolResult run = toolrun::RunTool(c.args + QStringList{link}, c.input);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(KindAt(link), mode_t(S_IFLNK));
        EXPECT_FALSE(testenv::ReadFileBytes(file).isEmpty());

        for (const QString& target : {full, loop, fifo}) {
            SCOPED_TRACE(QFileInfo(target).fileName().toStdString());
            const mode_t kind = KindAt(target);
            run = toolrun::RunTool(c.args + QStringList{target}, c.input);
            EXPECT_NE(run.code, 0);
            EXPECT_NE(run.code, -1);
            EXPECT_FALSE(run.err.isEmpty());
            EXPECT_EQ(KindAt(target), kind);
        }
        EXPECT_EQ(KindAt(other), mode_t(S_IFLNK));
        // Nothing made beside them (no new version) but the lock files, which stay.
        QStringList left = QDir(here).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
        EXPECT_EQ(left, before);
    }
}

} // namespace
