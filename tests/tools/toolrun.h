#pragma once
// Runs tervik-tool as a person would and keeps what it answered.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "common/testenv.h"
#include "tervik_buildpaths.h"
#include "tools/uicommands.h"

namespace toolrun {

struct ToolResult {
    int code = -1;   // -1: the tool did not start, did not end within a minute, or crashed
    QByteArray out;
    QByteArray err;
    QString Out() const { return QString::fromUtf8(out); }
    QString Err() const { return QString::fromUtf8(err); }
};

// The end of a program started with the arguments: what it answered, once it
// ended (within `timeoutMs`), checked for a sanitizer's report as every run
// of the tests is.
inline ToolResult FinishProgram(QProcess& process, const QString& program, const QStringList& args,
                                int timeoutMs = 60000)
{
    ToolResult run;
    if (!process.waitForFinished(timeoutMs))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A sanitizer's report of the program fails the test, whatever the test
    // looks at of the run.
    testenv::ExpectNoSanitizerReport(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')), run.code, run.err);
    return run;
}

// The program with the arguments, the input on its standard input, in the
// environment, in the working folder (the test's own when empty).
inline ToolResult RunProgram(const QString& program, const QStringList& args, const QByteArray& input = QByteArray(),
                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                             const QString& workingFolder = QString())
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, args);
    ToolResult run;
    if (!process.waitForStarted(60000))
        return run;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    return FinishProgram(process, program, args);
}

// The environment of a run of the tool with the arguments. Under the
// sanitizers the print command, which loads the page engine, runs without
// ASan's check of the size passed to delete (Qt WebEngine's own library frees
// objects with another size than they were made with, and ASan can turn that
// check off only for a whole process); every other command keeps it.
inline QProcessEnvironment ToolEnvironment(const QStringList& args, QProcessEnvironment env)
{
#ifdef TERVIK_SANITIZED
    if (!args.isEmpty() && args.first() == QLatin1String(ui_commands::kPrint)) {
        const QString name = QStringLiteral("ASAN_OPTIONS");
        const QString options = env.value(name);
        env.insert(name, (options.isEmpty() ? QString() : options + QLatin1Char(':'))
                             + QStringLiteral("new_delete_type_mismatch=0"));
    }
#endif
    return env;
}

// The tool with the arguments, the input on its standard input, in the environment.
inline ToolResult RunTool(const QStringList& args, const QByteArray& input = QByteArray(),
                          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return RunProgram(QStringLiteral(TERVIK_TOOL_PATH), args, input, ToolEnvironment(args, env));
}

// The tool started as RunTool runs it, for runs side by side; FinishTool
// waits for its end and gives what it answered.
inline void StartTool(QProcess& process, const QStringList& args)
{
    process.setProcessEnvironment(ToolEnvironment(args, QProcessEnvironment::systemEnvironment()));
    process.start(QStringLiteral(TERVIK_TOOL_PATH), args);
}
inline ToolResult FinishTool(QProcess& process, const QStringList& args, int timeoutMs = 60000)
{
    return FinishProgram(process, QStringLiteral(TERVIK_TOOL_PATH), args, timeoutMs);
}

// The tool as RunTool runs it, in the working folder.
inline ToolResult RunToolIn(const QString& workingFolder, const QStringList& args, const QByteArray& input = QByteArray())
{
    return RunProgram(QStringLiteral(TERVIK_TOOL_PATH), args, input,
                      ToolEnvironment(args, QProcessEnvironment::systemEnvironment()), workingFolder);
}

// The tool as RunTool runs it, but no file it writes may grow beyond 512 bytes
// (the shell's "ulimit -f 1", SIGXFSZ ignored): its writes fail part way as on
// a full disk.
inline ToolResult RunToolWithSmallFileLimit(const QStringList& args, const QByteArray& input = QByteArray())
{
    return RunProgram(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 1 && exec \"$0\" \"$@\""),
                                  QStringLiteral(TERVIK_TOOL_PATH)}
                          + args,
                      input, ToolEnvironment(args, QProcessEnvironment::systemEnvironment()));
}

} // namespace toolrun
