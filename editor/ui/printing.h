#pragma once
// Printing made pages: the application's printer, the print dialog, and the
// made PDF itself, text and all, given to a PDF file or to the print system.
#include <QByteArray>
#include <QPrinter>
#include <QString>

#include "editor/previewrules.h"
#include "editor/printjob.h"

class QWidget;

// The job name of every print.
extern const QString g_printJobName; // "Tervik Document template"

// The application's printer (the print set-up dialog changes it); tests put a
// PDF-file printer in its place (null restores the application's own).
QPrinter& ApplicationPrinter();
QPrinter* SetApplicationPrinter(QPrinter* printer);
// Whether the printer can print: a file printer, or a printer installed.
bool PrinterAvailable(const QPrinter& printer);
// The message when no printer is there.
extern const QString g_noPrinterMessage;

// The pages of the range as one job: a printer that prints to a file gets
// those pages of the PDF written whole into its file; a printer gets them
// through the print system (`lp`) with the printer's name and two-sided
// setting. The range's alert is shown; a failed write or job is reported;
// false when nothing printed.
bool PrintPdfPages(QPrinter& printer, const QByteArray& pdf, const PrintRangeChoice& choice);
// The two ends of PrintPdfPages: the pages written whole into a PDF file, and
// the pages handed to the print system as one job.
bool PrintPdfPagesToFile(const QString& path, const QByteArray& pdf, const PrintRangeChoice& choice);
bool PrintPdfPagesToPrintSystem(const PrintJobOptions& options, const QByteArray& pdf, const PrintRangeChoice& choice);
// The printer prints to a file (its output is PDF, or it has a file name).
bool PrintsToFile(const QPrinter& printer);
// The print system's two-sided setting for the print dialog's choice.
PrintJobOptions::Sides SidesOf(QPrinter::DuplexMode duplex);
// The print system's options for one job of the printer.
PrintJobOptions PrintJobOptionsOf(const QPrinter& printer);
// The print dialog over the application's printer, then the pages it chose;
// currentPage: the page shown (1 from the print command).
bool PrintWithDialog(QWidget* parent, const QByteArray& pdf, int currentPage);
// The print set-up: the print dialog over the application's printer, only to
// choose the printer and its options.
void RunPrintSetup(QWidget* parent);
