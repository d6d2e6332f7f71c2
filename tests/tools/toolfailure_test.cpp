// Failures of tervik-tool told as failures: output that the disk or a file
// size limit refuses, and a register file that is no register.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/testenv.h"
#include "platform/database.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace tool_failure_test {

using toolrun::ToolResult;

const QString kLoan = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The tool with its standard output sent by the shell into `target` (a file,
// /dev/full), no file of it growing beyond `limitBlocks` blocks of 512 bytes
// when given (the shell's "ulimit -f", SIGXFSZ ignored).
ToolResult RunInto(const QString& target, const QStringList& args, int limitBlocks = 0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERVIK_OUTPUT"), target);
    const QString limit = limitBlocks > 0 ? QStringLiteral("ulimit -f %1 && ").arg(limitBlocks) : QString();
    return toolrun::RunProgram(QStringLiteral("/bin/sh"),
                               QStringList{QStringLiteral("-c"),
                                           QStringLiteral("trap '' XFSZ; ") + limit +
                                               QStringLiteral("exec \"$0\" \"$@\" > \"$TERVIK_OUTPUT\""),
                                           QStringLiteral(TERVIK_TOOL_PATH)} +
                                   args,
                               QByteArray(), env);
}

// A register file with one record, made by the tool.
QString MakeRegister()
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("outreg")) + QStringLiteral("registry.mdb");
    EXPECT_TRUE(CDaoDatabase::CreateNew(path));
    const ToolResult add = toolrun::RunTool({QStringLiteral("register"), QStringLiteral("--db"), path,
                                             QStringLiteral("add"), kLoan});
    EXPECT_EQ(add.code, 0) << add.Err().toStdString();
    return path;
}

// Every command that prints its answer: into a full disk, or past a file size
// limit after its first block, it ends with status 1 and the system's reason,
// never with status 0 and a cut-off answer.
// What a command reads whole is a file: a device (which would never end) or a
// pipe (which would wait for a writer for ever) is refused with the reason,
// by every command that reads one.
TEST(ToolInput, EveryCommandRefusesADeviceOrAPipeAsItsInput)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolinput"));
    const QString fifo = folder + QStringLiteral("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString reg = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(reg));
    for (const QString& input : {QStringLiteral("/dev/zero"), fifo}) {
        const QList<QStringList> commands = {
            {QStringLiteral("builddb"), input, folder + QStringLiteral("out.mdb")},
            {QStringLiteral("build"), input, folder + QStringLiteral("out.adf")},
            {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("add"), adf, QStringLiteral("--answers"), input},
            {QStringLiteral("spell"), QStringLiteral("--dict"), input},
        };
        for (const QStringList& command : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString());
            const ToolResult run = toolrun::RunTool(command, QByteArrayLiteral("кот\n"));
            EXPECT_NE(run.code, 0);
            EXPECT_NE(run.code, -1) << "the command did not end";
            EXPECT_TRUE(run.Err().contains(QStringLiteral("not a file"))) << run.Err().toStdString();
            EXPECT_TRUE(run.Err().contains(input)) << run.Err().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("out.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("out.adf")));
}

// An input larger than a command reads (a sparse file of 6 GB, one byte
// past the limit) is refused with its size and the limit before anything is
// read or made, by every command that reads one whole.
TEST(ToolInput, AnInputLargerThanACommandReadsIsRefusedUnread)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolbig"));
    const QString adf = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString reg = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(reg));
    const struct {
        const char* name;
        qint64 size;
    } inputs[] = {
        {"sparse.json", qint64(6) << 30},
        {"past.json", (qint64(256) << 20) + 1},
    };
    for (const auto& input : inputs) {
        const QString path = folder + QString::fromLatin1(input.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(input.size)) << file.errorString().toStdString();
        }
        const QList<QStringList> commands = {
            {QStringLiteral("builddb"), path, folder + QStringLiteral("out.mdb")},
            {QStringLiteral("build"), path, folder + QStringLiteral("out.adf")},
            {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("add"), adf, QStringLiteral("--answers"), path},
            {QStringLiteral("spell"), QStringLiteral("--dict"), path},
        };
        for (const QStringList& command : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString());
            const ToolResult run = toolrun::RunTool(command, QByteArrayLiteral("кот\n"));
            EXPECT_EQ(run.code, 1) << run.Err().toStdString();
            EXPECT_TRUE(run.Err().contains(QStringLiteral("\"%1\" is too large to read: %2 bytes, and a command reads "
                                                          "at most 268435456 bytes (256 MiB)")
                                               .arg(path)
                                               .arg(input.size)))
                << run.Err().toStdString();
        }
        QFile::remove(path);
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("out.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("out.adf")));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(reg, false, true));
    EXPECT_EQ(db.GetTableNames(), QStringList());
}

// What a command reads on standard input takes memory in proportion to what
// it must hold, never more than the cap allows: run with its address space
// limited to 600 MB, each command that reads standard input ends soon with
// its reason, never with an abort, given a device's endless zeros (refused at
// the first NUL byte), one line of 200 MB (a word of 200 MB is no word:
// refused past 4096 bytes), bytes that are no UTF-8 (refused by the line,
// after the lines before it were answered) or 200 MB of JSON. (Under the
// sanitizers, which reserve terabytes of address space, without the limit.)
TEST(ToolInput, StandardInputIsReadWithinBoundedMemory)
{
#ifdef TERVIK_SANITIZED
    const QString limit;
#else
    const QString limit = QStringLiteral("ulimit -v 614400 && ");
#endif
    const QString folder = testenv::MakeTempFolder(QStringLiteral("toolstdin"));
    const char* const kZeros = "cat /dev/zero";
    const char* const kLongLine = "head -c 209715200 /dev/zero | tr '\\000' a";
    const char* const kNoUtf8 = "printf '\\320\\272\\320\\276\\321\\202\\n\\377\\376\\n'";
    const char* const kBigJson = "{ printf '{\"a\":\"'; head -c 209715200 /dev/zero | tr '\\000' a; printf '\"}'; }";
    const struct {
        QStringList args;
        const char* input;    // a shell command whose output is the input
        const char* refusal;  // what standard error says
        const char* answered; // what standard output says first
    } cases[] = {
        {{QStringLiteral("words")}, kZeros, "\"standard input\" is no text: line 1 holds a NUL byte", ""},
        {{QStringLiteral("words")}, kLongLine, "line 1 of \"standard input\" is longer than 4096 bytes", ""},
        {{QStringLiteral("words")}, kNoUtf8, "\"standard input\" is no UTF-8 text: line 2", "кот\tкот\tкота"},
        {{QStringLiteral("spell")}, kZeros, "\"standard input\" is no text: line 1 holds a NUL byte", ""},
        {{QStringLiteral("spell")}, kLongLine, "line 1 of \"standard input\" is longer than 4096 bytes", ""},
        {{QStringLiteral("spell")}, kNoUtf8, "\"standard input\" is no UTF-8 text: line 2", ""},
        {{QStringLiteral("build"), QStringLiteral("-"), folder + QStringLiteral("out.adf")}, kZeros,
         "\"standard input\" is no text: it holds a NUL byte (at byte 1)", ""},
        // Read whole, as JSON must be, and refused for what it holds.
        {{QStringLiteral("build"), QStringLiteral("-"), folder + QStringLiteral("out.adf")}, kBigJson, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.args.join(u' ') + QStringLiteral(" < ") + QString::fromUtf8(c.input)).toStdString());
#ifdef TERVIK_SANITIZED
        // Without the limit, 200 MB of JSON is only a slow run.
        if (c.input == kBigJson)
            continue;
#endif
        const ToolResult run = toolrun::RunProgram(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"),
                        limit + QString::fromUtf8(c.input) + QStringLiteral(" | \"$0\" \"$@\""),
                        QStringLiteral(TERVIK_TOOL_PATH)}
                + c.args,
            QByteArray(), toolrun::ToolEnvironment(c.args, QProcessEnvironment::systemEnvironment()));
        EXPECT_EQ(run.code, 1) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().startsWith(QStringLiteral("tervik-tool"))) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8(c.refusal))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("bad_alloc"))) << run.Err().toStdString();
        if (*c.answered)
            EXPECT_TRUE(run.Out().startsWith(QString::fromUtf8(c.answered))) << run.Out().toStdString();
        else
            EXPECT_EQ(run.Out(), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("out.adf")));
}

// A command line that does not read is refused with what is wrong in it,
// the option named, before the usage.
TEST(ToolInput, ARefusedOptionIsNamed)
{
    const QList<QStringList> commands = {
        {QStringLiteral("tables"), QStringLiteral("x.mdb"), QStringLiteral("--bogus")},
        {QStringLiteral("builddb"), QStringLiteral("--bogus"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("db"), QStringLiteral("copy"), QStringLiteral("a"), QStringLiteral("--bogus")},
        {QStringLiteral("register"), QStringLiteral("next-date"), QStringLiteral("--bogus"), QStringLiteral("1")},
        {QStringLiteral("db"), QStringLiteral("--bogus")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const ToolResult run = toolrun::RunTool(command);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.Err().contains(QStringLiteral("\"--bogus\""))) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("usage"))) << run.Err().toStdString();
    }
}

TEST(ToolOutput, AWriteThatFailsIsAFailureWithTheSystemsReason)
{
    const QString reg = MakeRegister();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("out"));
    const struct {
        const char* name;
        QStringList args;
    } commands[] = {
        {"dump", {QStringLiteral("dump"), kLoan}},
        {"compose", {QStringLiteral("compose"), kLoan}},
        {"variables", {QStringLiteral("variables"), kLoan}},
        {"binder-table",
         {QStringLiteral("binder-table"), QStringLiteral(TERVIK_DATA_DIR "/archives/Договоры.adf"), QStringLiteral("--db"),
          QStringLiteral(TERVIK_DATA_DIR "/archives/archives.mdb")}},
        {"register list", {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("list")}},
        {"register page", {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("page")}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const QString whole = folder + QString::fromUtf8(c.name) + QStringLiteral(".out");
        const ToolResult ok = RunInto(whole, c.args);
        ASSERT_EQ(ok.code, 0) << ok.Err().toStdString();
        const qint64 size = QFileInfo(whole).size();
        EXPECT_GT(size, 0);

        const ToolResult full = RunInto(QStringLiteral("/dev/full"), c.args);
        EXPECT_EQ(full.code, 1);
        EXPECT_TRUE(full.Err().contains(SystemReason(ENOSPC))) << full.Err().toStdString();

        if (size > 512) {
            const QString cut = folder + QString::fromUtf8(c.name) + QStringLiteral(".cut");
            const ToolResult limited = RunInto(cut, c.args, 1);
            EXPECT_EQ(limited.code, 1);
            EXPECT_TRUE(limited.Err().contains(SystemReason(EFBIG))) << limited.Err().toStdString();
        }
    }
}

// A registration whose printed line is lost after the record was stored says
// that the record is stored and under which number: a rerun would store it
// a second time.
TEST(ToolOutput, ARegistrationWhoseLineIsLostSaysItIsStored)
{
    const QString reg = MakeRegister();
    const ToolResult full = RunInto(QStringLiteral("/dev/full"),
                                    {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("add"), kLoan});
    EXPECT_EQ(full.code, 1);
    EXPECT_TRUE(full.Err().contains(SystemReason(ENOSPC))) << full.Err().toStdString();
    const ToolResult list = toolrun::RunTool({QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("list")});
    ASSERT_EQ(list.code, 0) << list.Err().toStdString();
    const QStringList rows = list.Out().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    const QStringList stored = rows.last().split(u'\t');
    EXPECT_TRUE(full.Err().contains(QStringLiteral("the record is stored: %1 under the number %2").arg(stored.at(0), stored.at(2))))
        << full.Err().toStdString();
}

// A control that the full disk does not let be stored says why under the
// message, and the record stays as it was.
TEST(ToolOutput, AControlThatCannotBeStoredGivesTheSystemsReason)
{
    const QString reg = MakeRegister();
    const QByteArray before = testenv::ReadFileBytes(reg);
    const ToolResult run = toolrun::RunToolWithSmallFileLimit(
        {QStringLiteral("register"), QStringLiteral("--db"), reg, QStringLiteral("set-control"), QStringLiteral("1"),
         QStringLiteral("--date"), QStringLiteral("01.09.2025"), QStringLiteral("--period"), QStringLiteral("1")});
    EXPECT_EQ(run.code, 3) << run.Err().toStdString();
    const QStringList lines = run.Err().split(u'\n', Qt::SkipEmptyParts);
    const qsizetype at = lines.indexOf(QString::fromUtf8("Ошибка при изменени полей"));
    ASSERT_GE(at, 0) << run.Err().toStdString();
    ASSERT_LT(at + 1, lines.size()) << run.Err().toStdString();
    EXPECT_FALSE(lines.at(at + 1).trimmed().isEmpty());
    EXPECT_EQ(testenv::ReadFileBytes(reg), before);
}

// A SQLite file whose owner table lacks the register's columns, and a file
// that is no database: every register command says that the file is no
// register and ends with status 1, never with an empty answer.
TEST(ToolOutput, AFileThatIsNoRegisterIsRefused)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("noreg"));
    const QString other = folder + QStringLiteral("other.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(other));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(other));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE book100009 (a INTEGER, b TEXT)")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book100009 VALUES (1, 'x')")));
    }
    const QString text = folder + QStringLiteral("text.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(text, QByteArray("no database, only a line of text\n").repeated(200)));
    const QList<QStringList> commands = {
        {QStringLiteral("page")},
        {QStringLiteral("control")},
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2024"), QStringLiteral("--to"),
         QStringLiteral("31.12.2024")},
        {QStringLiteral("list")},
        {QStringLiteral("set-control"), QStringLiteral("1"), QStringLiteral("--date"), QStringLiteral("01.02.2025"),
         QStringLiteral("--period"), QStringLiteral("1")},
    };
    for (const QString& file : {other, text}) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE((QFileInfo(file).fileName() + u' ' + command.join(u' ')).toStdString());
            const ToolResult run =
                toolrun::RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--db"), file} + command);
            EXPECT_EQ(run.code, 1) << run.Out().left(300).toStdString();
            EXPECT_TRUE(run.Out().isEmpty()) << run.Out().left(300).toStdString();
            EXPECT_TRUE(run.Err().contains(QStringLiteral("no register"))) << run.Err().toStdString();
            EXPECT_FALSE(run.Err().contains(QStringLiteral("no record"))) << run.Err().toStdString();
        }
    }
}

} // namespace tool_failure_test
