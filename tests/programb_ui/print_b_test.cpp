// Program B's printing as a user reaches it (offscreen): Ctrl+P through the
// print dialog into a PDF file, the preview of «Просмотр», the page set-up of
// «Страница» with the page and the print following it, and the shell's print
// commands over the socket, which print without a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <thread>

#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/ui/printing.h"
#include "editor/ui/printpreview.h"
#include "htmlview/ui/tervikview.h"
#include "model/body.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "programb/ddecommand.h"
#include "programb/ui/ddeserver.h"
#include "programb/ui/holderapp.h"
#include "programb/ui/mainframe.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/programbtest.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::WaitUntil;
using uitest::WithModal;

// A template of two pages (the first clause ends with a page break) with a
// header "Стр. N из M" on the right and a footer "Подвал N" in the centre.
QString MakeTwoPageTemplate(const QString& name)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("tpl")) + name;
    CTervikDoc doc;
    EXPECT_TRUE(doc.CreateTemplateFile(DocKindTemplate, path));
    CRaz& setup = doc.body.settingsTree.sections[0];
    setup.header.real1 = 210;
    setup.header.val0 = 297;
    CPun& header = setup.paragraphs[0].header;
    header.text1.clear();
    header.text2.clear();
    header.text5 = QStringLiteral("Стр. {номер страницы} из {количество страниц}");
    CPun& footer = setup.paragraphs[3].header;
    footer.text1.clear();
    footer.text2 = QStringLiteral("Подвал {номер страницы}");
    footer.text5.clear();
    CPar& group = doc.body.bodyTree.sections[1].paragraphs[0];
    group.items[0].text2 = QStringLiteral("Альфа первого листа{%}");
    CPun* second = group.items.Add();
    *second = group.items[0];
    second->text2 = QStringLiteral("Бета второго листа");
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

// The text of a page of a PDF without its blanks.
QString PageText(QPdfDocument& pdf, int page)
{
    QString text = pdf.getAllText(page).text();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

QString Pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// What pdftotext reads on a page, blanks collapsed.
QString PdfToText(const QString& path, int page)
{
    QProcess process;
    process.start(Pdftotext(), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The left edge (points) of a word on page 1 as pdftotext's boxes give it; -1 when absent.
double WordLeft(const QString& path, const QString& word)
{
    QProcess process;
    process.start(Pdftotext(), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(word) +
                                 QStringLiteral("</word>"));
    const QRegularExpressionMatch match = box.match(boxes);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

class ProgramBPrint : public ProgramBTest {
protected:
    void SetUp() override
    {
        ProgramBTest::SetUp();
        printerFile = testenv::MakeTempFolder(QStringLiteral("printer")) + QStringLiteral("printed.pdf");
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printerFile);
        previousPrinter = SetApplicationPrinter(printer.get());
    }
    void TearDown() override
    {
        ProgramBTest::TearDown();
        SetApplicationPrinter(previousPrinter);
    }

    // Starts program B on the two-page template, its page shown.
    void StartOnTemplate()
    {
        const QString path = MakeTwoPageTemplate(QStringLiteral("Печать.adf"));
        ASSERT_TRUE(progb::theApp.InitInstance({path}));
        ASSERT_TRUE(PageShows(QStringLiteral("Альфа")));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    // Ctrl+P as a user presses it; the print dialog is accepted with Enter.
    void PressCtrlPAndAccept()
    {
        QFile::remove(printerFile);
        WithModal(
            [&] {
                Frame().activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Frame();
                QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
            },
            [&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    }

    // A button of the ribbon's first tab, clicked.
    void ClickRibbon(int id)
    {
        QWidget* panel = Frame().RibbonBar()->Panel(0);
        ASSERT_NE(panel, nullptr);
        auto* button = panel->findChild<QToolButton*>(QStringLiteral("id%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    bool PageScriptSays(const QString& script)
    {
        return WaitUntil([&] {
            bool done = false;
            bool value = false;
            View()->Page()->runJavaScript(script, [&](const QVariant& result) {
                value = result.toBool();
                done = true;
            });
            return WaitUntil([&] { return done; }, 10000) && value;
        });
    }

    QString printerFile;
    std::unique_ptr<QPrinter> printer;
    QPrinter* previousPrinter = nullptr;
};

// Ctrl+P prints through the print dialog into the PDF file: the document's
// text, its two pages, each with its header and footer. «Страница» then
// changes the left margin: the page shown takes the new width and the next
// print moves the text by the difference.
TEST_F(ProgramBPrint, CtrlPPrintsAndThePageSetUpMovesThePageAndThePrint)
{
    if (Pdftotext().isEmpty() && qEnvironmentVariableIsSet("CI"))
        FAIL() << "pdftotext is not installed (scripts/setup.sh installs it)";
    if (Pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    StartOnTemplate();
    CTervikDoc* doc = Frame().ActiveDocument();
    ASSERT_NE(doc, nullptr);

    PressCtrlPAndAccept();
    ASSERT_TRUE(QFile::exists(printerFile));
    QPdfDocument pdf;
    pdf.load(printerFile);
    EXPECT_EQ(pdf.pageCount(), 2);
    const struct {
        int page;
        const char* text;
    } expected[] = {{1, "Альфа первого листа"}, {1, "Стр. 1 из 2"}, {1, "Подвал 1"},
                    {2, "Бета второго листа"},  {2, "Стр. 2 из 2"}, {2, "Подвал 2"}};
    for (const auto& c : expected) {
        const QString text = PdfToText(printerFile, c.page);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << c.page << ": " << qPrintable(text);
    }
    EXPECT_FALSE(PdfToText(printerFile, 1).contains(QStringLiteral("Бета")));
    const double leftBefore = WordLeft(printerFile, QStringLiteral("Альфа"));
    ASSERT_GT(leftBefore, 0);

    // «Страница»: the left margin becomes 19 mm wider.
    const CPun& page = doc->body.settingsTree.GetRaz(0)->header;
    const int oldLeft = page.val5;
    const int newLeft = oldLeft + 19;
    WithModal([&] { ClickRibbon(57605); }, [&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("id229"));
        auto* left = uitest::Control<QLineEdit>(dialog, 1023);
        left->setFocus();
        QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(left, QString::number(newLeft));
        QTest::keyClick(left, Qt::Key_Return);
    });
    EXPECT_EQ(page.val5, newLeft);
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    const QString width = QString::asprintf("%fmm", page.real1 - (newLeft + page.val3));
    EXPECT_TRUE(PageScriptSays(QStringLiteral("document.body.innerHTML.indexOf('%1') >= 0").arg(width)))
        << "the page shown does not have the new width " << qPrintable(width);

    PressCtrlPAndAccept();
    ASSERT_TRUE(QFile::exists(printerFile));
    const double leftAfter = WordLeft(printerFile, QStringLiteral("Альфа"));
    EXPECT_NEAR(leftAfter - leftBefore, 19 * 72 / 25.4, 1.5);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
}

// «Просмотр» shows the pages with their headers and footers; program B's
// preview leaves the highlight mode as it is.
TEST_F(ProgramBPrint, PreviewShowsThePages)
{
    StartOnTemplate();
    g_appState.highlightText = 1;
    WithModal([&] { ClickRibbon(57609); }, [&](QWidget* modal) {
        auto* preview = qobject_cast<CPrintPreview*>(modal);
        ASSERT_NE(preview, nullptr) << qPrintable(modal->metaObject()->className());
        EXPECT_EQ(g_appState.highlightText, 1);
        ASSERT_TRUE(WaitUntil([&] { return !preview->IsBusy(); }, 60000));
        ASSERT_EQ(preview->PageCount(), 2);
        EXPECT_TRUE(PageText(*preview->Document(), 0).contains(QStringLiteral("Альфапервоголиста")));
        EXPECT_TRUE(PageText(*preview->Document(), 0).contains(QStringLiteral("Стр.1из2")));
        EXPECT_TRUE(PageText(*preview->Document(), 1).contains(QStringLiteral("Бетавтороголиста")));
        EXPECT_TRUE(PageText(*preview->Document(), 1).contains(QStringLiteral("Подвал2")));
        QTest::keyClick(preview->findChild<QPushButton*>(QStringLiteral("close")), Qt::Key_Space);
    });
    EXPECT_EQ(g_appState.highlightText, 1);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));

    // «Настройка принтера» (the print button's menu): the print dialog over
    // the application's printer, to choose it.
    WithModal([&] { Frame().Action(57606)->trigger(); }, [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Параметры печати"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// The page's window.external reaches the same page set-up and print as the
// ribbon (the print template's "Страница" and "Печать..." call them).
TEST_F(ProgramBPrint, WindowExternalOpensThePageSetUpAndThePrintDialog)
{
    StartOnTemplate();
    const struct {
        const char* call;
        const char* dialogClass;
    } calls[] = {{"NewPageSetup", "CNewPageSetup"}, {"NewPrintMy", "QPrintDialog"}};
    ASSERT_TRUE(PageScriptSays(QStringLiteral("location.pathname.indexOf('/~page/') == 0")));
    for (const auto& c : calls) {
        QString shown;
        bool closed = false;
        WithModal(
            [&] {
                View()->Page()->runJavaScript(QStringLiteral("window.external.%1()").arg(QLatin1String(c.call)));
                EXPECT_TRUE(WaitUntil([&] { return closed; })) << c.call;
            },
            [&](QWidget* dialog) {
                shown = QString::fromLatin1(dialog->metaObject()->className());
                QTest::keyClick(dialog, Qt::Key_Escape);
                closed = true;
            });
        EXPECT_EQ(shown, QLatin1String(c.dialogClass)) << c.call;
    }
    EXPECT_FALSE(QFile::exists(printerFile));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
}

// The shell's "[print(…)]" opens the file and prints it on the application's
// printer without a dialog; "[printto(…)]" prints on the printer named, and
// one the print system does not know is reported, nothing printed.
TEST_F(ProgramBPrint, ShellPrintCommandsPrintWithoutADialog)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    const QString path = MakeTwoPageTemplate(QStringLiteral("Из оболочки.adf"));
    const QString server = progb::DdeServerName();
    // Any dialog that comes up is recorded and closed, so that the test ends.
    QStringList dialogs;
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    guard.start();

    auto send = [&](const QString& command) {
        bool answered = false;
        bool finished = false;
        std::thread sender([&] {
            answered = progb::SendDdeCommand(server, command, 10000);
            finished = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return finished; }));
        sender.join();
        return answered;
    };

    const qsizetype windows = frame.ChildFrames().size();
    QFile::remove(printerFile);
    EXPECT_TRUE(send(QStringLiteral("[print(%1)]").arg(progb::QuoteDdeArgument(path))));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(printerFile); }, 60000));
    EXPECT_EQ(frame.ChildFrames().size(), windows + 1);
    QPdfDocument pdf;
    pdf.load(printerFile);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(PageText(pdf, 0).contains(QStringLiteral("Альфапервоголиста")));
    EXPECT_TRUE(PageText(pdf, 1).contains(QStringLiteral("Стр.2из2")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));

    QFile::remove(printerFile);
    const QString command = QStringLiteral("[printto(%1,%2,%3,%4)]")
                                .arg(progb::QuoteDdeArgument(path),
                                     progb::QuoteDdeArgument(QStringLiteral("Нет такого принтера")),
                                     progb::QuoteDdeArgument(QStringLiteral("winspool")),
                                     progb::QuoteDdeArgument(QStringLiteral("Ne00:")));
    EXPECT_TRUE(send(command));
    ASSERT_TRUE(WaitUntil([&] { return !messages.Texts().isEmpty(); }));
    EXPECT_EQ(messages.Texts(), QStringList{g_noPrinterMessage});
    EXPECT_FALSE(QFile::exists(printerFile));
    guard.stop();
    EXPECT_TRUE(dialogs.isEmpty()) << qPrintable(dialogs.join(QLatin1Char(',')));
}

} // namespace
