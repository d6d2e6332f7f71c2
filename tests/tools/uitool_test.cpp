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

TEST(UiTool, TheToolListsEveryCommandOfTheUiTool)
{
    const auto own = RunProgram(UiToolPath(), {QStringLiteral("--help")});
    ASSERT_EQ(own.code, 0) << own.Err().toStdString();
    const QStringList handedOver = CommandLines(own.Err());
    // spell in every build, print with the page engine.
    ASSERT_GE(handedOver.size(), 1) << own.Err().toStdString();
    const auto listed = RunTool({QStringLiteral("--help")});
    ASSERT_EQ(listed.code, 0) << listed.Err().toStdString();
    const QStringList toolLines = CommandLines(listed.Err());
    for (const QString& line : handedOver)
        EXPECT_TRUE(toolLines.contains(line)) << line.toStdString() << "\nnot in\n" << listed.Err().toStdString();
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
