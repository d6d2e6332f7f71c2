// A print job for the print system: the command line of `lp` built from the
// print dialog's options, and the runner that hands the PDF to it.
#include <gtest/gtest.h>

#include <QFile>

#include "common/testenv.h"
#include "editor/printjob.h"

namespace {

// Options that are not set add no argument, and those that are set come in a fixed order: printer,
// title, sides. The closing "-" is there in every case and makes lp read the document from
// standard input.
TEST(PrintJob, LpArgumentsFromTheOptions)
{
    struct Case {
        PrintJobOptions options;
        QStringList args;
    } const cases[] = {
        {{QString(), QString(), PrintJobOptions::PrinterDefault}, {QStringLiteral("-")}},
        {{QStringLiteral("Офис 2"), QStringLiteral("Tervik Document template"), PrintJobOptions::OneSided},
         {QStringLiteral("-d"), QStringLiteral("Офис 2"), QStringLiteral("-t"),
          QStringLiteral("Tervik Document template"), QStringLiteral("-o"), QStringLiteral("sides=one-sided"),
          QStringLiteral("-")}},
        {{QStringLiteral("hp"), QString(), PrintJobOptions::LongEdge},
         {QStringLiteral("-d"), QStringLiteral("hp"), QStringLiteral("-o"), QStringLiteral("sides=two-sided-long-edge"),
          QStringLiteral("-")}},
        {{QString(), QString(), PrintJobOptions::ShortEdge},
         {QStringLiteral("-o"), QStringLiteral("sides=two-sided-short-edge"), QStringLiteral("-")}},
        // A name that looks like an option stays the printer's name.
        {{QStringLiteral("-o x; rm"), QString(), PrintJobOptions::PrinterDefault},
         {QStringLiteral("-d"), QStringLiteral("-o x; rm"), QStringLiteral("-")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LpArguments(c.options), c.args) << c.options.printer.toStdString();
}

// The runner starts the program with the arguments as they are (no shell),
// gives it the document on standard input, and reports what a failing
// program says, and a program that is not there.
TEST(PrintJob, RunnerHandsTheDocumentAndReportsFailures)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("lp"));
    const QString fake = folder + QStringLiteral("lp");
    ASSERT_TRUE(testenv::WriteFileBytes(
        fake, "#!/bin/sh\n"
              "dir=$(dirname \"$0\")\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$dir/args\"\n"
              "cat > \"$dir/input\"\n"
              "if [ \"$2\" = broken ]; then echo 'lp: The printer or class does not exist.' >&2; exit 1; fi\n"));
    // Without the execute right the script could not be started, and the test would only see the
    // error of a missing program.
    ASSERT_TRUE(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    const QByteArray pdf("%PDF-1.4\n\x00\x01 binary\n%%EOF\n", 24);

    QString error;
    // The blank, the semicolon and $(x) would be split or expanded by a shell; they must arrive as
    // one unchanged argument.
    const QStringList args = LpArguments({QStringLiteral("Офис 2"), QStringLiteral("Договор; $(x)"),
                                          PrintJobOptions::LongEdge});
    EXPECT_TRUE(RunPrintCommand(fake, args, pdf, &error)) << error.toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(folder + QStringLiteral("input")), pdf);
    EXPECT_EQ(QString::fromUtf8(testenv::ReadFileBytes(folder + QStringLiteral("args"))),
              args.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Cleared so that the next check sees only the message of its own run.
    error.clear();
    EXPECT_FALSE(RunPrintCommand(fake, LpArguments({QStringLiteral("broken"), QString(), {}}), pdf, &error));
    // What the program wrote to standard error becomes the message, without the line break echo
    // adds.
    EXPECT_EQ(error, QStringLiteral("lp: The printer or class does not exist."));

    error.clear();
    // No program runs here, so the text comes from the system and is only required not to be
    // empty.
    EXPECT_FALSE(RunPrintCommand(folder + QStringLiteral("no-such-lp"), {QStringLiteral("-")}, pdf, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrintJob, SendGoesToLpThroughTheInstalledRunner)
{
    QString program;
    QStringList arguments;
    QByteArray input;
    // The runner is global. The one installed here holds references to this test's locals, so it
    // must be taken out before they go.
    PrintCommandRunner previous = SetPrintCommandRunner(
        [&](const QString& p, const QStringList& a, const QByteArray& i, QString* error) {
            program = p;
            arguments = a;
            input = i;
            *error = QStringLiteral("спулер не ответил");
            // A refusal from the runner must come back from SendPdfToPrintSystem as false, with
            // the runner's error text unchanged.
            return false;
        });
    QString error;
    EXPECT_FALSE(SendPdfToPrintSystem({QStringLiteral("hp"), QString(), PrintJobOptions::OneSided}, "PDF", &error));
    // Put back before the checks, so that the tests that follow get the earlier runner whatever
    // these checks find.
    SetPrintCommandRunner(previous);
    // The bare name, without a folder, is what reaches the runner.
    EXPECT_EQ(program, QStringLiteral("lp"));
    EXPECT_EQ(arguments, LpArguments({QStringLiteral("hp"), QString(), PrintJobOptions::OneSided}));
    EXPECT_EQ(input, QByteArray("PDF"));
    EXPECT_EQ(error, QStringLiteral("спулер не ответил"));
}

} // namespace
