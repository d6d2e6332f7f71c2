#pragma once
// Printing made pages: the application's printer, the print dialog and the
// pages of a made PDF drawn onto a printer.
#include <QByteArray>
#include <QString>

#include "editor/previewrules.h"

class QPrinter;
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

// Draws the pages of the range onto the printer, one job, each page on paper
// of its own size; the range's alert is shown; false when nothing printed.
bool PrintPdfPages(QPrinter& printer, const QByteArray& pdf, const PrintRangeChoice& choice);
// The print dialog over the application's printer, then the pages it chose;
// currentPage: the page shown (1 from the print command).
bool PrintWithDialog(QWidget* parent, const QByteArray& pdf, int currentPage);
// The print set-up: the print dialog over the application's printer, only to
// choose the printer and its options.
void RunPrintSetup(QWidget* parent);
