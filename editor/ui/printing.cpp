#include "editor/ui/printing.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>

#include "platform/appcontext.h"
#include "platform/notifier.h"

const QString g_printJobName = QStringLiteral("Tervik Document template");
const QString g_noPrinterMessage = QStringLiteral("Принтер не установлен. Печать невозможна.");

namespace {

// The printer installed instead of the application's, a part of the application context.
struct InstalledPrinter {
    QPrinter* printer = nullptr;
};
QPrinter*& g_testPrinter = AppContext().Part<InstalledPrinter>().printer;

// The resolution pages are drawn at: the printer's, at most 300 dpi.
constexpr int kMaxDpi = 300;

} // namespace

QPrinter& ApplicationPrinter()
{
    if (g_testPrinter)
        return *g_testPrinter;
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QPrinter* SetApplicationPrinter(QPrinter* printer)
{
    QPrinter* previous = g_testPrinter;
    g_testPrinter = printer;
    return previous;
}

bool PrinterAvailable(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return true;
    if (!printer.printerName().isEmpty())
        return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool PrintPdfPages(QPrinter& printer, const QByteArray& pdf, const PrintRangeChoice& choice)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0)
        return false;
    const PrintRange range = ResolvePrintRange(choice, document.pageCount());
    if (!range.alert.isEmpty())
        ShowMessage(range.alert, MsgButtons::Ok, MsgIcon::Warning);
    if (!range.print || range.last < range.first)
        return false;

    printer.setDocName(g_printJobName);
    printer.setFullPage(true);
    auto pageLayout = [&](int page) {
        const QSizeF points = document.pagePointSize(page);
        return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    printer.setPageLayout(pageLayout(range.first - 1));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = range.first - 1; page < range.last; ++page) {
        if (page > range.first - 1) {
            printer.setPageLayout(pageLayout(page));
            printer.newPage();
        }
        const QSizeF points = document.pagePointSize(page);
        const int dpi = std::min(printer.resolution(), kMaxDpi);
        const QSize pixels((points * dpi / 72.0).toSize());
        const QImage image = document.render(page, pixels);
        const QRect target = painter.viewport();
        painter.drawImage(QRect(QPoint(0, 0), target.size()), image);
    }
    painter.end();
    return true;
}

bool PrintWithDialog(QWidget* parent, const QByteArray& pdf, int currentPage)
{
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
    for (int copy = 0; copy < copies; ++copy)
        printed = PrintPdfPages(printer, pdf, choice) || printed;
    printer.setCopyCount(copies);
    return printed;
}

void RunPrintSetup(QWidget* parent)
{
    QPrintDialog dialog(&ApplicationPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Параметры печати"));
    dialog.exec();
}
