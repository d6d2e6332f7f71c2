/*
 * Takes finished PDF pages to a file or to the print system. PrintWithDialog turns the dialog's
 * answers into a PrintRangeChoice and calls PrintPdfPages for each copy; that picks the file end
 * or the print-system end from the printer's settings, and both ends first cut the chosen pages
 * out with PagesToPrint. The QPrinter serves here as a holder of settings (name, duplex, output
 * file, range, copies); no page is painted on it. The ends show their own write and job errors, so
 * a caller gets only a bool.
 */
#include "editor/ui/printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "editor/printjob.h"
#include "htmlview/ui/printmaker.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"

const QString g_printJobName = QStringLiteral("Tervik Document template");
const QString g_noPrinterMessage = QStringLiteral("Принтер не установлен. Печать невозможна.");

namespace {

// The printer installed instead of the application's, a part of the application context.
struct InstalledPrinter {
    QPrinter* printer = nullptr;
};
// A reference into the context's part, not a copy: assigning to it changes the pointer held there.
// Null means that no replacement is installed.
QPrinter*& g_testPrinter = AppContext().Part<InstalledPrinter>().printer;

// A job that the print system did not take, or pages that could not be cut out.
const QString kPrintFailed = QStringLiteral("Документ не напечатан: ");

} // namespace

QPrinter& ApplicationPrinter()
{
    if (g_testPrinter)
        return *g_testPrinter;
    // Built by the first call that finds no replacement and kept from then on, so what one dialog
    // sets is still there for the next print.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// Nothing is deleted here: the printer must live as long as it is installed, and the returned
// pointer lets the caller put the previous one back.
QPrinter* SetApplicationPrinter(QPrinter* printer)
{
    QPrinter* previous = g_testPrinter;
    g_testPrinter = printer;
    return previous;
}

bool PrinterAvailable(const QPrinter& printer)
{
    // A PDF printer with a file name needs no installed device, so this is settled before the
    // system is asked.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return true;
    // A printer's name alone is not enough: the system must still know it. Without a name the
    // default printer decides.
    if (!printer.printerName().isEmpty())
        return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    return !QPrinterInfo::defaultPrinter().isNull();
}

// Either sign is enough here, while PrinterAvailable wants both before it skips the look at
// installed printers.
bool PrintsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

PrintJobOptions::Sides SidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return PrintJobOptions::OneSided;
    case QPrinter::DuplexLongSide: return PrintJobOptions::LongEdge;
    case QPrinter::DuplexShortSide: return PrintJobOptions::ShortEdge;
    // Leaves the switch for the return below, so the printer's own two-sided setting applies.
    case QPrinter::DuplexAuto: break;
    }
    return PrintJobOptions::PrinterDefault;
}

PrintJobOptions PrintJobOptionsOf(const QPrinter& printer)
{
    PrintJobOptions options;
    options.printer = printer.printerName();
    options.title = g_printJobName;
    options.sides = SidesOf(printer.duplex());
    return options;
}

namespace {

// The pages of the range as a PDF of their own; empty when nothing is printed
// (the range's alert is shown, a failure reported).
QByteArray PagesToPrint(const QByteArray& pdf, const PrintRangeChoice& choice)
{
    const int count = PdfPageCount(pdf);
    if (count <= 0)
        return QByteArray();
    const PrintRange range = ResolvePrintRange(choice, count);
    // An alert does not end the job by itself: range.print decides, so a range can be warned about
    // and still be printed.
    if (!range.alert.isEmpty())
        ShowMessage(range.alert, MsgButtons::Ok, MsgIcon::Warning);
    if (!range.print || range.last < range.first)
        return QByteArray();
    QString error;
    // Both ends are included: 3 to 3 passes the test above and gives one page.
    const QByteArray pages = PdfPages(pdf, range.first, range.last, &error);
    if (pages.isEmpty())
        ShowMessage(kPrintFailed + error, MsgButtons::Ok, MsgIcon::Warning);
    return pages;
}

} // namespace

bool PrintPdfPagesToFile(const QString& path, const QByteArray& pdf, const PrintRangeChoice& choice)
{
    // The pages are cut out before the file is touched, so a range that yields nothing leaves an
    // existing file as it is.
    const QByteArray pages = PagesToPrint(pdf, choice);
    if (pages.isEmpty())
        return false;
    QString error;
    if (!WriteFileWhole(path, pages, &error)) {
        ShowMessage(QStringLiteral("Не удалось записать файл %1: %2").arg(path, error), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    return true;
}

bool PrintPdfPagesToPrintSystem(const PrintJobOptions& options, const QByteArray& pdf, const PrintRangeChoice& choice)
{
    const QByteArray pages = PagesToPrint(pdf, choice);
    if (pages.isEmpty())
        return false;
    QString error;
    if (!SendPdfToPrintSystem(options, pages, &error)) {
        ShowMessage(kPrintFailed + error, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

bool PrintPdfPages(QPrinter& printer, const QByteArray& pdf, const PrintRangeChoice& choice)
{
    printer.setDocName(g_printJobName);
    if (PrintsToFile(printer))
        return PrintPdfPagesToFile(printer.outputFileName(), pdf, choice);
    return PrintPdfPagesToPrintSystem(PrintJobOptionsOf(printer), pdf, choice);
}

bool PrintWithDialog(QWidget* parent, const QByteArray& pdf, int currentPage)
{
    // The dialog writes its choices into this shared printer, which is why they are read from the
    // printer and not from the dialog.
    QPrinter& printer = ApplicationPrinter();
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintRangeChoice choice;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        choice.kind = PrintRangeChoice::PageRange;
        // The page numbers go on as typed; PagesToPrint has them resolved against the PDF's page
        // count.
        choice.from = printer.fromPage();
        choice.to = printer.toPage();
        break;
    case QPrinter::CurrentPage:
        choice.kind = PrintRangeChoice::CurrentPage;
        choice.currentPage = currentPage;
        break;
    default:
        choice.kind = PrintRangeChoice::AllPages;
        break;
    }
    const int copies = std::max(1, printer.copyCount());
    bool printed = false;
    // Each copy is a job of its own, as the template printed them.
    printer.setCopyCount(1);
    // The call stands left of the || so that later copies are still sent after a success. With
    // three copies of which only the second fails, the result is true.
    for (int copy = 0; copy < copies; ++copy)
        printed = PrintPdfPages(printer, pdf, choice) || printed;
    // The printer outlives this call, so the user's copy count is put back for the next dialog.
    printer.setCopyCount(copies);
    return printed;
}

void RunPrintSetup(QWidget* parent)
{
    QPrintDialog dialog(&ApplicationPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Параметры печати"));
    dialog.exec();
}
