// tervik-tool's help and the kinds of its arguments: every command's --help,
// wherever it stands, is the command's usage on standard output with status
// 0 and does nothing else; an option never stands for a file; a file that is
// no template is refused naming the file and what it is not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/testenv.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// The commands that the tool's usage lists.
QStringList ListedCommands()
{
    const auto run = toolrun::RunTool({QStringLiteral("--help")});
    EXPECT_EQ(run.code, 0) << run.Err().toStdString();
    QStringList names;
    const QStringList lines = run.Out().split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral("commands:"));
    for (qsizetype i = start + 1; start >= 0 && i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QStringLiteral("  ")))
            names << lines.at(i).trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

// Every command, with --help alone, after an argument, and where a command
// of the command (register's, db's) or its file stands: the usage, on
// standard output, status 0, nothing on standard error, and no file made in
// the working folder.
TEST(ToolHelp, EveryCommandsHelpIsItsUsageOnStandardOutput)
{
    const QStringList commands = ListedCommands();
    ASSERT_GE(commands.size(), 15) << commands.join(u' ').toStdString();
    for (const char* expected : {"register", "db", "dump", "build", "library", "print", "spell", "builddb"})
        EXPECT_TRUE(commands.contains(U(expected))) << expected;

    QList<QStringList> lines;
    for (const QString& command : commands) {
        lines << QStringList{command, QStringLiteral("--help")} << QStringList{command, QStringLiteral("-h")}
              << QStringList{command, QStringLiteral("файл.adf"), QStringLiteral("--help")};
    }
    lines << QStringList{QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("r.mdb"),
                         QStringLiteral("add"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("register"), QStringLiteral("period"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("X.mdb"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("--help"), QStringLiteral("Y.mdb")}
          << QStringList{QStringLiteral("build"), QStringLiteral("-"), QStringLiteral("--help")}
          << QStringList{QStringLiteral("import"), QStringLiteral("a.docx"), QStringLiteral("--help")};

    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolhelp"));
    for (const QStringList& args : lines) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const auto run = toolrun::RunToolIn(folder, args);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_TRUE(run.Out().startsWith(QStringLiteral("usage: tervik-tool ")) ||
                    run.Out().contains(QStringLiteral("usage: tervik-tool ") + args.first()))
            << run.Out().toStdString();
        EXPECT_TRUE(run.Out().contains(args.first())) << run.Out().toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.Err().toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    }
}

// An option where a file stands is a mistake in the command line: the usage
// on standard error, status 2, and no file of that name is made.
TEST(ToolHelp, AnOptionInAFilesPlaceIsNoFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("tooloption"));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("s.sql"), QByteArray("CREATE TABLE t (a TEXT);\n")));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("l.json"), QByteArray(R"({"items": []})")));
    ASSERT_TRUE(CDaoDatabase::CreateNew(folder + QStringLiteral("r.mdb")));
    const QList<QStringList> lines = {
        {QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("X.mdb"), QStringLiteral("--force")},
        {QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("--from"), QStringLiteral("Y.mdb")},
        {QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("-x")},
        {QStringLiteral("builddb"), QStringLiteral("s.sql"), QStringLiteral("--out")},
        {QStringLiteral("build"), QStringLiteral("l.json"), QStringLiteral("--out")},
        {QStringLiteral("import"), QStringLiteral("a.docx"), QStringLiteral("--out")},
        {QStringLiteral("dump"), QStringLiteral("--all")},
        {QStringLiteral("library"), QStringLiteral("--all")},
        // A lone "-" is no database to make, and a file's option takes no
        // option for its file.
        {QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("X.mdb"), QStringLiteral("-")},
        {QStringLiteral("builddb"), QStringLiteral("s.sql"), QStringLiteral("-")},
        {QStringLiteral("build"), QStringLiteral("l.json"), QStringLiteral("-")},
        {QStringLiteral("print"), QStringLiteral("a.adf"), QStringLiteral("--pdf"), QStringLiteral("--foo")},
        {QStringLiteral("print"), QStringLiteral("a.adf"), QStringLiteral("--pdf"), QStringLiteral("-x")},
        {QStringLiteral("print"), QStringLiteral("a.adf"), QStringLiteral("--pdf"), QStringLiteral("o.pdf"),
         QStringLiteral("--preview-html"), QStringLiteral("--foo")},
        {QStringLiteral("print"), QStringLiteral("a.adf"), QStringLiteral("--pdf"), QStringLiteral("o.pdf"),
         QStringLiteral("-x")},
        {QStringLiteral("compose"), QStringLiteral("a.adf"), QStringLiteral("-x")},
        {QStringLiteral("variables"), QStringLiteral("-x")},
        {QStringLiteral("binder-table"), QStringLiteral("a.adf"), QStringLiteral("--db"), QStringLiteral("-x")},
        {QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("-x"), QStringLiteral("list")},
        {QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("r.mdb"), QStringLiteral("add"),
         QStringLiteral("a.adf"), QStringLiteral("--answers"), QStringLiteral("-x")},
        {QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("r.mdb"), QStringLiteral("add"),
         QStringLiteral("-x")},
        {QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("r.mdb"), QStringLiteral("page"),
         QStringLiteral("--template"), QStringLiteral("-x")},
        {QStringLiteral("expand"), QStringLiteral("--template"), QStringLiteral("-x"), QStringLiteral("{дата}")},
    };
    const QStringList before = QDir(folder).entryList(QDir::Files);
    for (const QStringList& args : lines) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const auto run = toolrun::RunToolIn(folder, args);
        EXPECT_EQ(run.code, 2) << run.Err().toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("usage"))) << run.Err().toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    }
}

// "--" ends the options: a file whose name begins with "-" is read after it.
// The word after an option that takes a text is that text, "-h" included,
// never a request for help.
TEST(ToolHelp, DashDashEndsTheOptionsAndATextIsTheOptionsText)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("tooldashes"));
    const QString json = folder + QStringLiteral("-dash.json");
    ASSERT_TRUE(testenv::WriteFileBytes(json, QByteArray(R"({"items": []})")));
    auto run = toolrun::RunToolIn(folder, {QStringLiteral("build"), QStringLiteral("--"), QStringLiteral("-dash.json"),
                                           QStringLiteral("-dash.ltr")});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = toolrun::RunToolIn(folder, {QStringLiteral("dump"), QStringLiteral("--"), QStringLiteral("-dash.ltr")});
    EXPECT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Out().contains(QStringLiteral("\"items\""))) << run.Out().toStdString();
    // Without "--" the same name is an option the command does not know.
    run = toolrun::RunToolIn(folder, {QStringLiteral("dump"), QStringLiteral("-dash.ltr")});
    EXPECT_EQ(run.code, 2) << run.Err().toStdString();
    // "--help" after "--" is a file's name.
    run = toolrun::RunToolIn(folder, {QStringLiteral("dump"), QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(run.code, 1) << run.Err().toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();

    const QString db = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(db));
    const QList<QStringList> texts = {
        {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("contracts"), QStringLiteral("--search"),
         QStringLiteral("-h")},
        {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("set-control"), QStringLiteral("1"),
         QStringLiteral("--date"), QStringLiteral("01.01.2026"), QStringLiteral("--period"), QStringLiteral("1"),
         QStringLiteral("--task"), QStringLiteral("-h")},
        {QStringLiteral("tables"), db, QStringLiteral("t"), QStringLiteral("--search"), QStringLiteral("-h")},
        {QStringLiteral("compose"), QStringLiteral("a.adf"), QStringLiteral("--mode"), QStringLiteral("--help")},
    };
    for (const QStringList& args : texts) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        run = toolrun::RunToolIn(folder, args);
        EXPECT_NE(run.code, -1);
        EXPECT_FALSE(run.Out().contains(QStringLiteral("usage:"))) << run.Out().toStdString();
    }
}

// A file that is no template, given where a template is read, is refused
// naming the file and saying what it is not; its bytes are never shown as a
// template's format.
TEST(ToolHelp, AFileThatIsNoTemplateIsNamed)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolnotemplate"));
    const QString db = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(db));
    const QByteArray registerBytes = testenv::ReadFileBytes(db);
    // Bytes whose start reads as an archive string: "ZQXW…" would be shown
    // as the format of a template if the bytes were echoed.
    const QString random = folder + QStringLiteral("шум.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(random, QByteArray("\x08ZQXWVUTS and more bytes")));
    const QString text = folder + QStringLiteral("письмо.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(text, U("Просто текст, не шаблон.\n").toUtf8()));
    const QString empty = folder + QStringLiteral("пусто.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(empty, QByteArray()));

    for (const QString& file : {random, text, empty}) {
        const QList<QStringList> lines = {
            {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add"), file},
            {QStringLiteral("binder-table"), file},
            {QStringLiteral("compose"), file},
            {QStringLiteral("variables"), file},
            {QStringLiteral("dump"), file},
        };
        for (const QStringList& args : lines) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            const auto run = toolrun::RunTool(args);
            EXPECT_EQ(run.code, 1) << run.Err().toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
            EXPECT_TRUE(run.Err().contains(file)) << run.Err().toStdString();
            EXPECT_TRUE(run.Err().contains(QStringLiteral("no template"))) << run.Err().toStdString();
            EXPECT_FALSE(run.Err().contains(QStringLiteral("ZQXW"))) << run.Err().toStdString();
            EXPECT_FALSE(run.Err().contains(QStringLiteral("Unknown format"))) << run.Err().toStdString();
        }
    }
    EXPECT_EQ(testenv::ReadFileBytes(db), registerBytes);

    // A template of a version this build does not read: every command that
    // opens a template names the file and its version.
    QByteArray newer;
    {
        CArchive ar(&newer);
        ar << QStringLiteral("ADF9.0") << qint32(0) << qint32(0);
        ar.Close();
    }
    const QString future = folder + QStringLiteral("новый.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(future, newer));
    const QList<QStringList> opening = {
        {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add"), future},
        {QStringLiteral("binder-table"), future},
        {QStringLiteral("compose"), future},
        {QStringLiteral("variables"), future},
        {QStringLiteral("expand"), QStringLiteral("--template"), future, QStringLiteral("{дата}")},
        {QStringLiteral("dump"), future},
        {QStringLiteral("print"), future, QStringLiteral("--pdf"), folder + QStringLiteral("out.pdf")},
    };
    for (const QStringList& args : opening) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const auto run = toolrun::RunTool(args);
        EXPECT_EQ(run.code, 1) << run.Err().toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(future)) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("version ADF9.0"))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("Unknown format"))) << run.Err().toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("out.pdf")));
    EXPECT_EQ(testenv::ReadFileBytes(db), registerBytes);
}

// dump tells a ShellFile (.lst, .dsc, any other name) by its content: a file
// of another kind is refused, named, and its bytes are never printed.
TEST(ToolHelp, DumpRefusesAFileOfAnotherKindAsAShellFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("tooldumpkind"));
    const QString db = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(db));
    QByteArray noise;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(char(state >> 24));
    }
    const QString random = folder + QStringLiteral("шум.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(random, noise));
    const QString template45 = folder + QStringLiteral("шаблон.lst");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/sample.adf"), template45));
    // A ShellFile with bytes after its end is no ShellFile either.
    const QString longer = folder + QStringLiteral("длиннее.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(longer, testenv::ReadFileBytes(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/names.lst"))
                                                    + QByteArray("tail")));
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {db, "it is a database (SQLite)"},
        {random, "it is no ShellFile"},
        {template45, "it is a template (.adf)"},
        {longer, "4 bytes follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto run = toolrun::RunTool({QStringLiteral("dump"), c.path});
        EXPECT_EQ(run.code, 1) << run.Out().left(200).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.Err().contains(c.path)) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8(c.says))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("SQLite format"))) << run.Err().toStdString();
    }
    EXPECT_EQ(toolrun::RunTool({QStringLiteral("dump"), QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/names.lst")}).code, 0);
}

} // namespace
