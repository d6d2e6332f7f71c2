#pragma once
// A print job handed to the print system (CUPS) as PDF: the options the print
// dialog chose (each copy is a job of its own, so a job has one copy), the command line of `lp` built from them, and the runner that
// starts it (tests put their own in its place).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct PrintJobOptions {
    enum Sides { PrinterDefault, OneSided, LongEdge, ShortEdge };
    QString printer;   // empty: the print system's default printer
    QString title;     // the job's name
    Sides sides = PrinterDefault;
};

// The arguments of `lp` for the options; the document is read from standard input.
QStringList LpArguments(const PrintJobOptions& options);

// Runs the program with the arguments, the input on its standard input; true
// when it ends with exit code 0, else false with the reason in *error.
using PrintCommandRunner =
    std::function<bool(const QString& program, const QStringList& arguments, const QByteArray& input, QString* error)>;
bool RunPrintCommand(const QString& program, const QStringList& arguments, const QByteArray& input, QString* error);
// The runner printing uses (an empty one restores RunPrintCommand); gives the previous one.
PrintCommandRunner SetPrintCommandRunner(PrintCommandRunner runner);

// Hands the PDF to the print system as one job: `lp` with the options.
bool SendPdfToPrintSystem(const PrintJobOptions& options, const QByteArray& pdf, QString* error);
