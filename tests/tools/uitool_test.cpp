// tervik-tool hands the commands that run the programs' own parts over to
// tervik-tool-ui beside it: the tool lists every one of them as tervik-tool-ui
// does, and without tervik-tool-ui such a command fails and says why instead of
// answering nothing as if it had run.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/testenv.h"
#include "toolrun.h"

namespace {

using toolrun::RunProgram;
using toolrun::RunTool;

QString UiToolPath()
{
    return QFileInfo(QStringLiteral(TERVIK_TOOL_PATH)).absolutePath() + QStringLiteral("/tervik-tool-ui");
}

// The command lines of a program's help ("  NAME ARGS   what").
QStringList CommandLines(const QString& help)
{
    QStringList lines;
    for (const QString& line : help.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("  ")))
            lines << line;
    return lines;
}

// Help asked for is the command's answer: on standard output with status 0,
// for the tool and for each of its commands (one of tervik-tool-ui's too); a
// command line without a command is a mistake, said on standard error.
TEST(ToolHelp, HelpAskedForGoesToStandardOutput)
{
    const auto all = RunTool({QStringLiteral("--help")});
    ASSERT_EQ(all.code, 0);
    EXPECT_TRUE(all.err.isEmpty()) << all.Err().toStdString();
    QStringList names;
    for (const QString& line : CommandLines(all.Out()))
        names << line.trimmed().section(QLatin1Char(' '), 0, 0);
    ASSERT_GE(names.size(), 15) << all.Out().toStdString();
    for (const QString& name : names) {
        for (const char* option : {"--help", "-h"}) {
            SCOPED_TRACE((name + QLatin1Char(' ') + QString::fromLatin1(option)).toStdString());
            const auto help = RunTool({name, QString::fromLatin1(option)});
            EXPECT_EQ(help.code, 0);
            EXPECT_TRUE(help.Out().startsWith(QStringLiteral("usage: tervik-tool ") + name)) << help.Out().toStdString();
            EXPECT_TRUE(help.err.isEmpty()) << help.Err().toStdString();
        }
    }
    // The register's and the server databases' help are their whole usage.
    EXPECT_TRUE(RunTool({QStringLiteral("register"), QStringLiteral("--help")}).Out().contains(QStringLiteral("set-control")));
    EXPECT_TRUE(RunTool({QStringLiteral("db"), QStringLiteral("--help")}).Out().contains(QStringLiteral("db copy FROM TO")));
    const auto none = RunTool({});
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.Err().contains(QStringLiteral("usage: tervik-tool COMMAND")));
}

TEST(UiTool, TheToolListsEveryCommandOfTheUiTool)
{
    const auto own = RunProgram(UiToolPath(), {QStringLiteral("--help")});
    ASSERT_EQ(own.code, 0) << own.Err().toStdString();
    // Help asked for is the answer: on standard output.
    const QStringList handedOver = CommandLines(own.Out());
    // spell in every build, print with the page engine.
    ASSERT_GE(handedOver.size(), 1) << own.Out().toStdString();
    const auto listed = RunTool({QStringLiteral("--help")});
    ASSERT_EQ(listed.code, 0) << listed.Err().toStdString();
    const QStringList toolLines = CommandLines(listed.Out());
    for (const QString& line : handedOver)
        EXPECT_TRUE(toolLines.contains(line)) << line.toStdString() << "\nnot in\n" << listed.Out().toStdString();
}

TEST(UiTool, WithoutTheUiToolItsCommandsFailAndSayWhy)
{
    // The tool alone in a folder of its own.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("uitool"));
    const QString lonely = folder + QStringLiteral("tervik-tool");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERVIK_TOOL_PATH), lonely));
    const auto run = RunProgram(lonely, {QStringLiteral("spell")}, QByteArray("слово\n"));
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
    EXPECT_TRUE(run.Err().startsWith(QStringLiteral("tervik-tool: cannot run ") +
                                     QFileInfo(folder).canonicalFilePath() + QStringLiteral("/tervik-tool-ui: ")))
        << run.Err().toStdString();
    // Its own commands do not need it: program B's binder page among them.
    const auto own = RunProgram(lonely, {QStringLiteral("decline"), QStringLiteral("--case"), QStringLiteral("2"),
                                         QStringLiteral("стол")});
    EXPECT_EQ(own.code, 0) << own.Err().toStdString();
    const auto binder = RunProgram(lonely, {QStringLiteral("binder-table"), folder + QStringLiteral("нет.adf")});
    EXPECT_EQ(binder.code, 1) << binder.Err().toStdString();
    EXPECT_FALSE(binder.Err().contains(QStringLiteral("tervik-tool-ui"))) << binder.Err().toStdString();
}

} // namespace
