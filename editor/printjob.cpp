/*
 * Sends a finished PDF to the print system by running `lp` with the document on its standard
 * input. SendPdfToPrintSystem builds the arguments with LpArguments and hands them to the
 * installed runner, or to RunPrintCommand when none is installed. Either reports failure as false
 * with the reason in *error.
 */
#include "editor/printjob.h"

#include <QProcess>

#include "platform/appcontext.h"

namespace {

// How long `lp` may take to take the job into the spool.
constexpr int kSpoolTimeoutMs = 120000;

struct InstalledRunner {
    PrintCommandRunner runner;
};
// Refers to a runner kept in the application context, so a replacement affects every later print.
PrintCommandRunner& g_printRunner = AppContext().Part<InstalledRunner>().runner;

} // namespace

QStringList LpArguments(const PrintJobOptions& options)
{
    QStringList args;
    if (!options.printer.isEmpty())
        args << QStringLiteral("-d") << options.printer;
    if (!options.title.isEmpty())
        args << QStringLiteral("-t") << options.title;
    switch (options.sides) {
    case PrintJobOptions::OneSided: args << QStringLiteral("-o") << QStringLiteral("sides=one-sided"); break;
    case PrintJobOptions::LongEdge: args << QStringLiteral("-o") << QStringLiteral("sides=two-sided-long-edge"); break;
    case PrintJobOptions::ShortEdge: args << QStringLiteral("-o") << QStringLiteral("sides=two-sided-short-edge"); break;
    case PrintJobOptions::PrinterDefault: break;
    }
    // The document comes on standard input.
    args << QStringLiteral("-");
    return args;
}

bool RunPrintCommand(const QString& program, const QStringList& arguments, const QByteArray& input, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        if (error)
            *error = process.errorString();
        return false;
    }
    process.write(input);
    // Marks the end of input; without it `lp` would keep waiting for more and run into the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kSpoolTimeoutMs)) {
        if (error)
            *error = process.errorString();
        // The error text is taken before the kill, which would replace it. The second wait lets
        // the process end before QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so both are tested.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) {
            *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            // Falls back to the exit code when the command failed without printing a reason.
            if (error->isEmpty())
                *error = QStringLiteral("%1: код завершения %2").arg(program).arg(process.exitCode());
        }
        return false;
    }
    return true;
}

PrintCommandRunner SetPrintCommandRunner(PrintCommandRunner runner)
{
    // Returned so the caller can put it back afterwards.
    PrintCommandRunner previous = g_printRunner;
    g_printRunner = std::move(runner);
    return previous;
}

bool SendPdfToPrintSystem(const PrintJobOptions& options, const QByteArray& pdf, QString* error)
{
    const QString program = QStringLiteral("lp");
    const QStringList args = LpArguments(options);
    if (g_printRunner)
        return g_printRunner(program, args, pdf, error);
    return RunPrintCommand(program, args, pdf, error);
}
