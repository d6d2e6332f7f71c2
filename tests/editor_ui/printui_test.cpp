// The print preview, printing and the text-edit mode's print, on the page
// engine, driven by key presses.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "common/testenv.h"
#include "editor/printjob.h"
#include "editor/ui/printcommands.h"
#include "editor/ui/printing.h"
#include "editor/ui/printpreview.h"
#include "editor_ui/printfixture.h"
#include "htmlview/pagetext.h"
#include "htmlview/ui/printmaker.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

using printfixture::PageText;
using printfixture::WaitUntil;
using uitest::WithModal;

// Reads the zoom from the settings store, not from the preview, because the two may differ: after
// a typed zoom the preview is at 150 while 93 stays stored.
int StoredZoom() { return int(CSettingsStore().GetNumber(QStringLiteral("ZoomNumber"))); }

// Everything a PDF file says, page by page.
QStringList PdfFileTexts(const QString& path)
{
    // A file that cannot be loaded has no pages, so the list is then empty and a check of its size
    // fails. The texts come from PageText and hold no blanks.
    QPdfDocument pdf;
    pdf.load(path);
    QStringList texts;
    for (int i = 0; i < pdf.pageCount(); ++i)
        texts << PageText(pdf, i);
    return texts;
}

// The text that pdftotext reads on a page of a PDF file, blanks collapsed.
QString PdfToText(const QString& pdftotext, const QString& path, int page)
{
    // The same number for the first and the last page limits the output to one page, and «-» sends
    // it to standard output. Single blanks survive here, so expected texts are written with them,
    // unlike those compared with PageText. If the program does not start, the result is empty.
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                              path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Gives each test the three-page document loaded in a shown view and a PDF printer installed as
// the application's printer, so that printing ends in printerFile and can be read back. SetUp
// changes global state (program, application state, scale, folders, printer); tests may change it
// further, and TearDown puts back the printer, the scale, the temp folder and a fresh application
// state.
class PrintUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        g_screenScale = 1.0f;
        InstallComposer();
        // Each test starts from the same stored zoom, whatever zoom an earlier one left in the
        // settings. With 1 stored, the preview is expected to open at 94.
        StorePrintZoom(1);
        savedTemp = g_dataFolders.tempFolder;
        g_dataFolders.tempFolder = testenv::MakeTempFolder(QStringLiteral("temp"));
        printfixture::FillThreePages(doc);
        view = std::make_unique<CTervikView>(&doc);
        view->resize(900, 700);
        view->show();
        // The spy is made before the load starts, so the signal cannot come unseen.
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        view->OnInitialUpdate();
        // A failed ASSERT in SetUp skips the test's body and the rest of SetUp, but TearDown still
        // runs.
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; })) << "the page did not load";
        // The folder and the file name are joined without a separator, so the folder's path has to
        // end with one.
        printerFile = testenv::MakeTempFolder(QStringLiteral("printer")) + QStringLiteral("printed.pdf");
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printerFile);
        previousPrinter = SetApplicationPrinter(printer.get());
    }
    void TearDown() override
    {
        // The application's printer is changed back first, as the fixture's own printer is
        // destroyed with the members soon after. The view goes before the state is reset and
        // before the document it was given.
        SetApplicationPrinter(previousPrinter);
        view.reset();
        g_appState = CAppState();
        g_screenScale = 0.0f;
        g_dataFolders.tempFolder = savedTemp;
    }

    // Waits until the pages have been made again. The spy must be new or cleared before the action
    // that starts the remake: a count left from an earlier one would meet the first condition at
    // once.
    static bool Remade(CPrintPreview* preview, QSignalSpy& ready)
    {
        return WaitUntil([&] { return ready.count() > 0 && !preview->IsBusy(); }, 60000);
    }

    // Declared before the view, which holds its address, so it is also destroyed after it.
    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
    MessageRecorder messages;
    QString printerFile;
    std::unique_ptr<QPrinter> printer;
    // Null from the start, since TearDown reads it even when SetUp stopped before installing the
    // printer.
    QPrinter* previousPrinter = nullptr;
    QString savedTemp;
};

TEST_F(PrintUiTest, PreviewPagesZoomPageSetupAndHeaders)
{
    // PreviewFromView returns only when the preview is closed, so the checks run in the second
    // function while it is open, and the press of «close» at its end lets the test go on. An
    // ASSERT in that function leaves the function only, not the test.
    uitest::WithModal([&] { PreviewFromView(*view); }, [&](QWidget* modal) {
        auto* preview = qobject_cast<CPrintPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !preview->IsBusy(); }, 60000));
        ASSERT_EQ(preview->PageCount(), 3);
        // The body shows under the headers: dark pixels in the text's rows
        // of page 1, below the header.
        const QImage page = preview->Document()->render(0, QSize(420, 594));
        int dark = 0;
        for (int y = 25; y < 200; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 100)
                    ++dark;
        EXPECT_GT(dark, 20);
        const char* const words[] = {"Альфа", "Бета", "Гамма"};
        for (int i = 0; i < 3; ++i) {
            // PageText removes the blanks, so page 0 has to contain «Стр.1из3», and so on. The
            // word of each clause shows that the page breaks fell where the template puts them.
            const QString text = PageText(*preview->Document(), i);
            EXPECT_TRUE(text.contains(QStringLiteral("Стр.%1из3").arg(i + 1))) << i << ": " << qPrintable(text);
            EXPECT_TRUE(text.contains(QString::fromUtf8(words[i]))) << i;
        }

        // The zoom buttons move one point and store it; a typed zoom applies on Enter only, unstored.
        auto* zoomIn = preview->findChild<QPushButton*>(QStringLiteral("zoomIn"));
        auto* zoomOut = preview->findChild<QPushButton*>(QStringLiteral("zoomOut"));
        auto* box = preview->findChild<QLineEdit*>(QStringLiteral("zoomnumber"));
        EXPECT_EQ(preview->Zoom(), 94);
        QTest::keyClick(zoomIn, Qt::Key_Space);
        EXPECT_EQ(preview->Zoom(), 95);
        EXPECT_EQ(StoredZoom(), 95);
        // Two steps down from 95 give 93, which shows that each press moves the zoom by one and is
        // stored by itself.
        QTest::keyClick(zoomOut, Qt::Key_Space);
        QTest::keyClick(zoomOut, Qt::Key_Space);
        EXPECT_EQ(StoredZoom(), 93);
        EXPECT_EQ(box->text(), QStringLiteral("93"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1500"));
        EXPECT_EQ(box->text(), QStringLiteral("150")); // three characters at most
        EXPECT_EQ(preview->Zoom(), 93);
        // Until Return the zoom stays at 93 although the box says 150. Afterwards the preview uses
        // 150 and the store keeps 93, so only the buttons write to it.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(preview->Zoom(), 150);
        EXPECT_EQ(StoredZoom(), 93);
        // A zoom that is none is refused with the field named, and the box
        // shows the zoom in use again.
        for (const QString& typed : {QStringLiteral("0"), QStringLiteral("1e1")}) {
            // «1e1» would be ten to a parser that takes exponents. Here it is refused like zero,
            // and the recorder is cleared so that each text has to give exactly one message.
            messages.Clear();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(preview->Zoom(), 150);
            EXPECT_EQ(box->text(), QStringLiteral("150"));
            EXPECT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().value(0).startsWith(QStringLiteral("«Масштаб»: «") + typed + QStringLiteral("»")))
                << messages.Texts().value(0).toStdString();
        }
        // Drops the expected refusal, so that the check after the preview closes finds only
        // messages from the dialogs and remakes.
        messages.Clear();

        // "Страница": 297 × 210 typed, OK: the pages are made again, landscape.
        QSignalSpy ready(preview, &CPrintPreview::pagesReady);
        auto* pageButton = preview->findChild<QPushButton*>(QStringLiteral("pageSetup"));
        // A modal dialog within the modal preview: this inner call ends when the page dialog
        // closes, and the preview stays open for the checks that follow.
        uitest::WithModal([&] { QTest::keyClick(pageButton, Qt::Key_Space); }, [&](QWidget* dialog) {
            // Over the preview, not over the view that the preview blocks.
            EXPECT_EQ(dialog->parentWidget(), preview);
            auto* width = uitest::Control<QLineEdit>(dialog, 1020);
            auto* height = uitest::Control<QLineEdit>(dialog, 1019);
            width->setFocus();
            QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(width, QStringLiteral("297"));
            height->setFocus();
            QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(height, QStringLiteral("210"));
            QTest::keyClick(height, Qt::Key_Return);
        });
        ASSERT_TRUE(Remade(preview, ready));
        ASSERT_EQ(preview->PageCount(), 3);
        const QSizeF size = preview->Document()->pagePointSize(0);
        // PDF sizes are in points, 72 to the inch of 25.4 mm: 297 mm is about 841.9 and 210 mm
        // about 595.3. One point of tolerance covers rounding.
        EXPECT_NEAR(size.width(), 297 * 72 / 25.4, 1.0);
        EXPECT_NEAR(size.height(), 210 * 72 / 25.4, 1.0);
        // The zoom in use survives the remake; neither the stored 93 nor the opening 94 comes
        // back.
        EXPECT_EQ(preview->Zoom(), 150);

        // "Колонтитулы": a Cyrillic header typed key by key is on the remade pages.
        ready.clear();
        auto* headersButton = preview->findChild<QPushButton*>(QStringLiteral("headerFooter"));
        uitest::WithModal([&] { QTest::keyClick(headersButton, Qt::Key_Space); }, [&](QWidget* dialog) {
            EXPECT_EQ(dialog->parentWidget(), preview);
            auto* left = uitest::Control<QLineEdit>(dialog, 1029);
            left->setFocus();
            uitest::TypeKeys(left, QStringLiteral("Сверху"));
            QTest::keyClick(left, Qt::Key_Return);
        });
        ASSERT_TRUE(Remade(preview, ready));
        for (int i = 0; i < preview->PageCount(); ++i)
            EXPECT_TRUE(PageText(*preview->Document(), i).contains(QStringLiteral("Сверху"))) << i;

        QTest::keyClick(preview->findChild<QPushButton*>(QStringLiteral("close")), Qt::Key_Space);
    });
    // The print template was written for the preview.
    EXPECT_TRUE(QFile::exists(g_dataFolders.tempFolder + QStringLiteral("pravek.htm")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
    // Both dialogs opened from the preview edit the document itself, so the new size and header
    // outlast the preview and the document is marked as changed.
    const CPun& page = doc.body.settingsTree.GetRaz(0)->header;
    EXPECT_EQ(page.real1, 297.0);
    EXPECT_EQ(page.val0, 210);
    EXPECT_EQ(doc.body.settingsTree.GetRaz(0)->paragraphs[0].header.text1, QStringLiteral("Сверху"));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
}

// "Страница" and "Колонтитулы" left with Esc make nothing again; a header
// confirmed makes the pages again, and "Закрыть окно" pressed meanwhile keeps
// the preview until the page engine has finished them.
TEST_F(PrintUiTest, PreviewRemakesOnlyConfirmedDialogsAndClosesAfterTheRemakeInProgress)
{
    // Starts as true, so the test also fails if the preview never reports that it has finished.
    bool closedBusy = true;
    uitest::WithModal([&] { PreviewFromView(*view); }, [&](QWidget* modal) {
        auto* preview = qobject_cast<CPrintPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !preview->IsBusy(); }, 60000));
        QSignalSpy ready(preview, &CPrintPreview::pagesReady);
        for (const char* name : {"pageSetup", "headerFooter"}) {
            auto* button = preview->findChild<QPushButton*>(QString::fromLatin1(name));
            uitest::WithModal([&] { QTest::keyClick(button, Qt::Key_Space); },
                              [&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
            // Checked as soon as the dialog has closed. The same check after a confirmed header
            // finds the preview busy, so a remake started by Esc would show here.
            EXPECT_FALSE(preview->IsBusy()) << name;
        }
        EXPECT_EQ(ready.count(), 0);

        auto* headersButton = preview->findChild<QPushButton*>(QStringLiteral("headerFooter"));
        uitest::WithModal([&] { QTest::keyClick(headersButton, Qt::Key_Space); }, [&](QWidget* dialog) {
            auto* left = uitest::Control<QLineEdit>(dialog, 1029);
            left->setFocus();
            uitest::TypeKeys(left, QStringLiteral("Внизу"));
            QTest::keyClick(left, Qt::Key_Return);
        });
        // The rest has a meaning only while the remake is running: with the pages already made,
        // the close button would have nothing to wait for.
        ASSERT_TRUE(preview->IsBusy());
        QTest::keyClick(preview->findChild<QPushButton*>(QStringLiteral("close")), Qt::Key_Space);
        EXPECT_TRUE(preview->isVisible());
        // Connected after the press, which works because the preview is still open at this point.
        // The pointer is captured by value since this function returns before the signal comes,
        // while closedBusy belongs to the test and lives longer. Nothing presses close again, so
        // the first press has to take effect by itself once the pages are ready.
        QObject::connect(preview, &QDialog::finished, preview, [&, preview] { closedBusy = preview->IsBusy(); });
    });
    EXPECT_FALSE(closedBusy);
    EXPECT_EQ(doc.body.settingsTree.GetRaz(0)->paragraphs[0].header.text1, QStringLiteral("Внизу"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
}

TEST_F(PrintUiTest, PrintDialogRangesAndHighlightOnEveryPath)
{
    // With three pages in the document, 2 to 9 prints pages 2 and 3 after a warning, while 5 to 6
    // starts past the end and prints nothing. The last row leaves the dialog with Esc, which gives
    // neither a page nor a message.
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        bool accept;
        int pages; // printed; 0: nothing
        const char* alert;
    } const cases[] = {
        {QPrinter::AllPages, 0, 0, true, 3, ""},
        {QPrinter::PageRange, 2, 9, true, 2,
         "Внимание: конечная страница больше числа страниц документа. Будут напечатаны страницы до последней."},
        {QPrinter::PageRange, 5, 6, true, 0, "Ошибка: начальная страница больше числа страниц документа."},
        {QPrinter::CurrentPage, 0, 0, true, 1, ""},
        {QPrinter::AllPages, 0, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        // Removed before each row, so a file found afterwards was written by this row and its
        // absence proves that nothing was printed.
        QFile::remove(printerFile);
        messages.Clear();
        // The range is set on the application's printer and the dialog is then confirmed
        // untouched, so it has to take over the range it finds there.
        printer->setPrintRange(c.range);
        printer->setFromTo(c.from, c.to);
        g_appState.highlightText = 1;
        bool printed = false;
        uitest::WithModal([&] { printed = PrintFromView(*view); }, [&](QWidget* dialog) {
            if (c.accept)
                QTest::keyClick(dialog, Qt::Key_Return);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // The highlight setting must read 1 again whichever way the call ended: printed, range
        // refused or dialog left.
        EXPECT_EQ(g_appState.highlightText, 1) << c.from;
        EXPECT_EQ(printed, c.pages > 0) << c.from << "-" << c.to;
        EXPECT_EQ(messages.Texts(), c.alert[0] ? QStringList{QString::fromUtf8(c.alert)} : QStringList())
            << c.from;
        if (c.pages > 0) {
            EXPECT_EQ(PdfFileTexts(printerFile).size(), c.pages) << c.from;
        } else {
            EXPECT_FALSE(QFile::exists(printerFile)) << c.from;
        }
    }
    printer->setPrintRange(QPrinter::AllPages);
}

TEST_F(PrintUiTest, TextEditModePrintsTheEditedPage)
{
    // Changing the mode loads the page again. The spy is new, so the load done in SetUp is not
    // counted.
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    view->SwitchViewMode(ViewModeEditText);
    ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
    QSignalSpy pushed(view.get(), &CTervikView::bodyMirrorChanged);
    // Puts the caret at the end of the last div and inserts there through the browser's editing
    // command, which raises input events as typing does; setting the text from the script would
    // not. The command's own result tells whether it was carried out.
    const QVariant ok = viewtest::RunJs(*view, QStringLiteral(
        "(function(){ var divs = document.querySelectorAll('div'); var d = divs[divs.length-1];"
        " d.focus(); var r = document.createRange(); r.selectNodeContents(d); r.collapse(false);"
        " var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
        " return document.execCommand('insertText', false, ' Дописано'); })()"));
    ASSERT_TRUE(ok.toBool());
    // The edit happens in the page and reaches the view's copy of the body only later, so the test
    // waits for it before asking for the page to print.
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Дописано")); }));
    const QString page = PrintedPage(*view);
    ASSERT_TRUE(page.contains(QStringLiteral("Дописано")));
    const CPrintMaker::Result made = CPrintMaker::MakePdf(doc, page);
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    // QBuffer needs an array it can point to without const, hence the copy of the const result.
    QByteArray bytes = made.pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    ASSERT_EQ(pdf.pageCount(), 3);
    // The text was added to the last clause, which stands on the third page, index 2.
    EXPECT_TRUE(PageText(pdf, 2).contains(QStringLiteral("Дописано")));
    // The document's own print form does not hold what was typed.
    const CPrintMaker::Result form = CPrintMaker::MakePdf(doc);
    ASSERT_TRUE(form.ok);
    bytes = form.pdf;
    QBuffer formBuffer(&bytes);
    formBuffer.open(QIODevice::ReadOnly);
    QPdfDocument formPdf;
    formPdf.load(&formBuffer);
    // The last page's index is taken from the count below, and an empty PDF would make it -1. The
    // check for missing words would also pass on a PDF without pages.
    ASSERT_GT(formPdf.pageCount(), 0);
    EXPECT_FALSE(PageText(formPdf, formPdf.pageCount() - 1).contains(QStringLiteral("Дописано")));
}

TEST_F(PrintUiTest, AFailedTemplateWriteIsReportedAndThePrintGoesOn)
{
    // The subfolder «missing» is never created, so pravek.htm cannot be written there. TearDown
    // brings the real temp folder back.
    g_dataFolders.tempFolder = testenv::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("missing/");
    QFile::remove(printerFile);
    bool printed = false;
    uitest::WithModal([&] { printed = PrintFromView(*view); },
                 [&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_TRUE(printed);
    ASSERT_EQ(messages.Texts().size(), 1);
    // Only the start is compared, up to the full path of the file; what follows is left open.
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Не удалось записать файл ") +
                                                    g_dataFolders.tempFolder + QStringLiteral("pravek.htm")));
    // The template file is not needed for printing: all three pages are there in spite of the
    // failed write.
    EXPECT_EQ(PdfFileTexts(printerFile).size(), 3);
}

TEST_F(PrintUiTest, DirectPrintAndNoPrinter)
{
    QFile::remove(printerFile);
    EXPECT_TRUE(PrintDocumentDirect(doc, *printer));
    EXPECT_EQ(PdfFileTexts(printerFile).size(), 3);
    QPrinter none(QPrinter::HighResolution);
    none.setPrinterName(QStringLiteral("Нет такого принтера"));
    EXPECT_FALSE(PrintDocumentDirect(doc, none));
    // The whole list is compared, so this also shows that the successful print before it gave no
    // message.
    EXPECT_EQ(messages.Texts(), QStringList{g_noPrinterMessage});
}

// Printing to a PDF file writes the made PDF itself: its text is there for
// pdftotext to read, with every page's header, and the file is small (drawn
// as pictures the three pages took megabytes). A range writes those pages.
TEST_F(PrintUiTest, PrintingToAFileKeepsTheTextAndTheHeaders)
{
    // The tool is looked up at run time. On CI its absence is a failure, so that the test cannot
    // silently drop out there; elsewhere the test is skipped.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty() && qEnvironmentVariableIsSet("CI"))
        FAIL() << "pdftotext is not installed (scripts/setup.sh installs it)";
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QFile::remove(printerFile);
    ASSERT_TRUE(PrintDocumentDirect(doc, *printer));
    EXPECT_LT(QFileInfo(printerFile).size(), 200 * 1024);
    const struct {
        int page;
        const char* text;
    } all[] = {{1, "Альфа первого листа"}, {1, "Стр. 1 из 3"}, {2, "Бета второго листа"}, {2, "Стр. 2 из 3"},
               {3, "Гамма третьего листа"}, {3, "Стр. 3 из 3"}};
    for (const auto& c : all) {
        // Read by a separate program from the finished file, so the words are proved to be there
        // as text and the header to carry the right number on each page.
        const QString text = PdfToText(pdftotext, printerFile, c.page);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << c.page << ": " << qPrintable(text);
    }

    const CPrintMaker::Result made = CPrintMaker::MakePdf(doc);
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    QFile::remove(printerFile);
    // Pages count from 1 and both ends are included, so 2 to 3 gives two pages.
    PrintRangeChoice range;
    range.kind = PrintRangeChoice::PageRange;
    range.from = 2;
    range.to = 3;
    ASSERT_TRUE(PrintPdfPages(*printer, made.pdf, range));
    EXPECT_EQ(PdfPageCount(testenv::ReadFileBytes(printerFile)), 2);
    EXPECT_LT(QFileInfo(printerFile).size(), 150 * 1024);
    // Page 1 of the new file is page 2 of the document and still reads «Стр. 2 из 3»: the pages
    // are taken from the finished PDF and are not numbered again.
    const QString first = PdfToText(pdftotext, printerFile, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Бета второго листа"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("Стр. 2 из 3"))) << qPrintable(first);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));

    // A file that cannot be written is reported, not shown as printed.
    EXPECT_FALSE(PrintPdfPagesToFile(QStringLiteral("/nonexistent-folder/printed.pdf"), made.pdf, PrintRangeChoice()));
    // Exactly one message, because the check just before found none; it must name the file that
    // could not be written.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Не удалось записать файл /nonexistent-folder/printed.pdf")))
        << qPrintable(messages.Texts().first());
}

// A printer gets the pages of the range as PDF through `lp`, one job per
// call, with the printer's name and two-sided setting; a job the print
// system refuses is reported with what it said.
TEST_F(PrintUiTest, APrinterGetsThePdfThroughThePrintSystem)
{
    // What one call of the command runner received. The test keeps these records instead of
    // starting a program.
    struct Job {
        QString program;
        QStringList args;
        QByteArray pdf;
    };
    QList<Job> jobs;
    // Serves as both the answer and the error text of the replaced runner: while it is empty each
    // job is accepted, and once it is set each job is refused with these words.
    QString refusal;
    // SetPrintCommandRunner returns the runner it replaces, and the destructor puts that one back
    // even when an ASSERT leaves the test early. The jobs and the refusal are declared before it
    // and so outlive it, as the replaced runner refers to both.
    struct Restore {
        PrintCommandRunner previous;
        ~Restore() { SetPrintCommandRunner(previous); }
    } restore{SetPrintCommandRunner(
        [&](const QString& program, const QStringList& args, const QByteArray& input, QString* error) {
            jobs.append({program, args, input});
            *error = refusal;
            return refusal.isEmpty();
        })};
    const CPrintMaker::Result made = CPrintMaker::MakePdf(doc);
    ASSERT_TRUE(made.ok) << made.error.toStdString();

    // Each duplex mode of QPrinter has its own setting for the job; DuplexAuto leaves the choice
    // to the printer.
    const struct {
        QPrinter::DuplexMode duplex;
        PrintJobOptions::Sides sides;
    } duplexes[] = {{QPrinter::DuplexNone, PrintJobOptions::OneSided},
                    {QPrinter::DuplexLongSide, PrintJobOptions::LongEdge},
                    {QPrinter::DuplexShortSide, PrintJobOptions::ShortEdge},
                    {QPrinter::DuplexAuto, PrintJobOptions::PrinterDefault}};
    for (const auto& c : duplexes)
        EXPECT_EQ(SidesOf(c.duplex), c.sides) << int(c.duplex);
    EXPECT_EQ(PrintJobOptionsOf(*printer).title, g_printJobName);

    const PrintJobOptions options{QStringLiteral("Офис"), g_printJobName, PrintJobOptions::LongEdge};
    PrintRangeChoice current;
    current.kind = PrintRangeChoice::CurrentPage;
    // Counted from 1: the job must hold a single page, and it is the third one, with the last
    // clause on it.
    current.currentPage = 3;
    EXPECT_TRUE(PrintPdfPagesToPrintSystem(options, made.pdf, current));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].program, QStringLiteral("lp"));
    // Compared with LpArguments itself, so this checks that the options are passed on unchanged,
    // not how each argument is spelled.
    EXPECT_EQ(jobs[0].args, LpArguments(options));
    EXPECT_EQ(PdfPageCount(jobs[0].pdf), 1);
    // A copy that QBuffer can point to; it has to stay alive as long as the PDF is read from the
    // buffer.
    QByteArray bytes = jobs[0].pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument sent;
    sent.load(&buffer);
    EXPECT_TRUE(PageText(sent, 0).contains(QStringLiteral("Гамматретьеголиста")))
        << qPrintable(PageText(sent, 0));
    EXPECT_TRUE(messages.Texts().isEmpty());

    refusal = QStringLiteral("lp: The printer or class does not exist.");
    EXPECT_FALSE(PrintPdfPagesToPrintSystem(options, made.pdf, PrintRangeChoice()));
    // One more job, not two: a refused job is not sent again. Its default range took all three
    // pages.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(PdfPageCount(jobs[1].pdf), 3);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Документ не напечатан: ") + refusal});
}

// An archived text keeps its page and header settings in the head of its
// stored text. Printed before it was ever opened for editing, it prints on
// the page that head names (148 × 210 mm here, with its header), not on the
// default A4 page, in both programs.
TEST(ArchivedTextPrint, PrintsOnThePageItsStoredTextNames)
{
    // Stands in for the register: only record 7 has a stored text, and any other number gives an
    // empty one.
    struct StoredText : IRegisterServices {
        QString ArchivedText(CTervikDoc&, int recordId, int) override
        {
            ++reads;
            return recordId == 7 ? text : QString();
        }
        QString text;
        int reads = 0;
    };
    // Each program has its own document kind for an archived text, and both have to find the page
    // in the stored head.
    const struct {
        ProgramId program;
        DocumentKind kind;
    } cases[] = {{ProgramId::B, DocKindArchivedText}, {ProgramId::A, DocKindArchived}};
    for (const auto& c : cases) {
        SetCurrentProgram(c.program);
        g_appState = CAppState();
        InstallComposer();
        const QString savedTemp = g_dataFolders.tempFolder;
        g_dataFolders.tempFolder = testenv::MakeTempFolder(QStringLiteral("temp"));

        // This document only produces the stored text. The one that is printed never gets these
        // settings directly, so a 148 × 210 page can come only from reading the head.
        CTervikDoc writer;
        writer.body.InitNewTemplate(3);
        CRaz& setup = writer.body.settingsTree.sections[0];
        setup.header.real1 = 148;
        setup.header.val0 = 210;
        setup.paragraphs[0].header.text1 = QStringLiteral("Шапка из подшивки");
        StoredText stored;
        stored.text = writer.FormatHeaderFooterStyle() + QStringLiteral("\r\n<DIV>Текст из подшивки</DIV>");
        // Installed before the view loads its document, and withdrawn at the end of the round
        // because the object lives only that long.
        IRegisterServices* previousRegister = CTervikDoc::SetRegisterServices(&stored);

        CTervikDoc doc;
        doc.documentKind = c.kind;
        doc.m_nArchivedId = 7;
        auto view = std::make_unique<CTervikView>(&doc);
        view->resize(800, 600);
        view->show();
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        view->OnInitialUpdate();
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; })) << int(c.program);
        // Guards the premise of the test: with the head already read, the print would prove
        // nothing about a text that was never opened for editing.
        ASSERT_TRUE(doc.m_strPageHead.isEmpty()) << "the text was read for editing before the print";

        const QString file = testenv::MakeTempFolder(QStringLiteral("printer")) + QStringLiteral("archived.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        MessageRecorder messages;
        EXPECT_TRUE(PrintViewDirect(*view, printer)) << int(c.program);
        QPdfDocument pdf;
        pdf.load(file);
        ASSERT_EQ(pdf.pageCount(), 1) << int(c.program);
        // 148 mm is about 419.5 points and 210 mm about 595.3, while the width of A4 would be
        // 595.3, far outside the tolerance of one point.
        EXPECT_NEAR(pdf.pagePointSize(0).width(), 148 * 72 / 25.4, 1.0) << int(c.program);
        EXPECT_NEAR(pdf.pagePointSize(0).height(), 210 * 72 / 25.4, 1.0) << int(c.program);
        const QString text = PageText(pdf, 0);
        // PageText strips the blanks, so the stored words are expected run together. Body and
        // header are checked separately, as the header comes from the head and the body from the
        // div after it.
        EXPECT_TRUE(text.contains(QStringLiteral("Текстизподшивки"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Шапкаизподшивки"))) << qPrintable(text);
        EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));

        // The view goes first, while its document and the register are still there; then the
        // earlier register, the folder and a fresh state are set for the next round.
        view.reset();
        CTervikDoc::SetRegisterServices(previousRegister);
        g_dataFolders.tempFolder = savedTemp;
        g_appState = CAppState();
    }
}

} // namespace
