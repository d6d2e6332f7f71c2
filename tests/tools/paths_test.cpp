// tervik-tool paths, run as a person would with HOME at an empty folder.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "toolrun.h"

namespace {

// Runs the tool's paths command with HOME at a fresh temporary folder and checks both what it
// prints and what it leaves on disk. RunPaths prepares the environment, runs the command and turns
// its tab-separated lines into a map, which the first test queries by the printed names. That test
// runs the command twice on one home, so that the second run meets the files of the first; the
// other checks that refused arguments change nothing.
struct PathsRun {
    int exitCode = -1;
    QString out;
    QString err;
    QMap<QString, QString> paths;
};

PathsRun RunPaths(const QString& home, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG variables take precedence over the defaults under HOME, so a value inherited from the
    // caller could move a folder out of the test's home.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR", "TERVIK_DATA_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    const toolrun::ToolResult r = toolrun::RunTool(QStringList{QStringLiteral("paths")} + args, QByteArray(), env);
    PathsRun run;
    run.exitCode = r.code;
    run.out = r.Out();
    run.err = r.Err();
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line with no tab (-1) or no name before it (0) is skipped. "networkDbFolder" and a tab
        // with nothing after it gives tab = 15 and is kept with an empty value.
        if (tab > 0)
            run.paths.insert(line.left(tab), line.mid(tab + 1));
    }
    return run;
}

TEST(PathsTool, FirstRunIntoAnEmptyHomeAndASecondRun)
{
    struct Case {
        QStringList args;
        QString registerFolder;
        QString registerDb;
        QString privateFolder;
        QString styles;
    };
    const Case cases[] = {
        {{}, QStringLiteral("Реестр/"), QStringLiteral("registry.mdb"), QStringLiteral("ТЕРВИК Договор/"), QStringLiteral("stl.dat")},
        {{QStringLiteral("--program"), QStringLiteral("a")}, QStringLiteral("Реестр/"), QStringLiteral("registry.mdb"),
         QStringLiteral("ТЕРВИК Договор/"), QStringLiteral("stl.dat")},
        {{QStringLiteral("--program"), QStringLiteral("b")}, QStringLiteral("Подшивки/"), QStringLiteral("archives.mdb"),
         QStringLiteral("Tervik Document Rus/"), QStringLiteral("stylesgallery.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Each case gets its own home, so files made for one cannot satisfy the checks of the
        // next. The path has to end with a slash, as names are appended to it directly.
        const QString home = testenv::MakeTempFolder(QStringLiteral("toolhome"));
        ASSERT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

        const PathsRun first = RunPaths(home, c.args);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QString ws = home + QStringLiteral("Documents/ТЕРВИК Документы/");
        const QMap<QString, QString>& p = first.paths;
        EXPECT_EQ(p.value(QStringLiteral("programFolder")), QStringLiteral(TERVIK_DATA_DIR "/"));
        EXPECT_EQ(p.value(QStringLiteral("workspaceFolder")), ws);
        EXPECT_EQ(p.value(QStringLiteral("registerFolder")), ws + c.registerFolder);
        EXPECT_EQ(p.value(QStringLiteral("privateFolder")),
                  home + QStringLiteral(".local/share/Halvorn/") + c.privateFolder);
        EXPECT_EQ(p.value(QStringLiteral("GetServDbPath")), ws + QStringLiteral("База данных/serv.mdb"));
        EXPECT_EQ(p.value(QStringLiteral("GetRegisterDbPath")), ws + c.registerFolder + c.registerDb);
        EXPECT_EQ(p.value(QStringLiteral("GetStylesFilePath")), ws + QStringLiteral("База данных/") + c.styles);
        // value() gives an empty string for a missing key too, so only contains() shows that the
        // line was printed.
        EXPECT_TRUE(p.contains(QStringLiteral("networkDbFolder")));
        EXPECT_TRUE(p.value(QStringLiteral("networkDbFolder")).isEmpty());

        // What the output names was made and filled.
        for (const char* folder : {"workspaceFolder", "templatesFolder", "dbFolder", "registerFolder",
                                   "fragmentsFolder", "picturesFolder", "privateDataFolder", "tempFolder", "dictFolder"})
            EXPECT_TRUE(QFileInfo(p.value(QString::fromLatin1(folder))).isDir()) << folder;
        for (const char* file : {"GetServDbPath", "GetTablesDbPath", "GetRegisterDbPath"})
            EXPECT_TRUE(QFileInfo(p.value(QString::fromLatin1(file))).isFile()) << file;

        // A second run copies nothing over the user's files and prints the same.
        const QString serv = p.value(QStringLiteral("GetServDbPath"));
        // These bytes are no database, yet the second run must still exit with 0 and leave them as
        // they are.
        ASSERT_TRUE(testenv::WriteFileBytes(serv, "the user's own"));
        const PathsRun second = RunPaths(home, c.args);
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_EQ(second.out, first.out);
        EXPECT_EQ(testenv::ReadFileBytes(serv), QByteArray("the user's own"));
    }
}

TEST(PathsTool, RefusesUnknownArguments)
{
    const QString home = testenv::MakeTempFolder(QStringLiteral("toolhome"));
    // An option without its value, a value other than a or b, and a stray word. They share one
    // home, so the check after the loop covers all three.
    for (const QStringList& args : {QStringList{QStringLiteral("--program")}, QStringList{QStringLiteral("--program"), QStringLiteral("c")},
                                    QStringList{QStringLiteral("extra")}}) {
        const PathsRun run = RunPaths(home, args);
        EXPECT_EQ(run.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: tervik-tool paths")));
    }
    // Hidden matters here: the private folder lies under .local, which a plain listing would leave
    // out.
    EXPECT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "a refused call prepares nothing";
}

} // namespace
