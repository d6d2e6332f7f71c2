#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "common/testenv.h"
#include "htmlview/export.h"
#include "htmlview/pagetext.h"
#include "htmlview/wordrtf.h"
#include "document/appstate.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"

namespace {

// A small template: one clause group with one clause, A4 with 20 mm margins.
void FillTemplate(CTervikDoc& doc)
{
    InstallComposer();
    doc.documentKind = DocKindTemplate;
    doc.body.InitNewTemplate(3);
    CPun& setup = doc.body.settingsTree.GetRaz(0)->header;
    setup.real1 = 210;
    setup.val0 = 297;
    setup.val2 = 20;
    setup.val3 = 20;
    setup.val4 = 20;
    setup.val5 = 20;
    CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
    ASSERT_NE(clauses, nullptr);
    CPar* group = clauses->paragraphs.Add();
    group->header.flag = 1;
    group->header.text2 = QStringLiteral("Предмет договора");
    CPun* clause = group->items.Add();
    clause->flag = 1;
    clause->text2 = QStringLiteral("Поставщик обязуется поставить товар.");
    doc.SetTitle(QStringLiteral("Договор поставки.adf"));
}

// A two-page loan contract: the title, the first clause, a page break and the
// clause of page 2.
void FillLoan(CTervikDoc& doc)
{
    FillTemplate(doc);
    CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
    CPar& group = clauses->paragraphs[clauses->paragraphs.GetSize() - 1];
    group.header.text2 = QStringLiteral("ДОГОВОР ЗАЙМА");
    group.items[0].text2 = QStringLiteral("Займодавец передает Заемщику деньги.{%}");
    CPun* second = group.items.Add();
    *second = group.items[0];
    second->text2 = QStringLiteral("Заемщик возвращает деньги в срок.");
    doc.SetTitle(QStringLiteral("Договор займа.adf"));
}

QString FindOffice()
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return office;
}

} // namespace

TEST(ExportNames, SuggestedSaveAsName)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Договор: правка", "Договор"},
        {"Подшивка: Договор: правка", "Подшивка - Договор"},
        {"«Договор» \"поставки\", ред. 2", "Договор поставки ред 2"},
        {"a/b\\c", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedSaveAsName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
}

TEST(ExportNames, BaseNameOfTemporaryFiles)
{
    const struct {
        const char* title;
        const char* base;
    } cases[] = {
        {"Подшивка: Договор", "Подшивка - Договор"},
        {"\"Акт\" {1}, 'копия'*", "Акт 1 копия"},
        {"../../etc/passwd", "....etcpasswd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportBaseName(QString::fromUtf8(c.title)), QString::fromUtf8(c.base)) << c.title;
}

TEST(ExportNames, ExtensionsIgnoreCase)
{
    EXPECT_TRUE(HasExtension(QStringLiteral("/x/Договор.ADF"), QStringLiteral(".adf")));
    EXPECT_TRUE(HasExtension(QStringLiteral("/x/Договор.Doc"), QStringLiteral(".doc")));
    EXPECT_FALSE(HasExtension(QStringLiteral("/x/Договор.docx"), QStringLiteral(".doc")));
    EXPECT_EQ(ExportExtension(ExportWord), QStringLiteral(".doc"));
    EXPECT_EQ(ExportExtension(ExportExcel), QStringLiteral(".xls"));
    EXPECT_EQ(ExportExtension(ExportWeb), QStringLiteral(".htm"));
}

TEST(ExportNames, CollisionTestUsesTheRealExtension)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("export"));
    int counter = 0;
    const QString title = QStringLiteral("Акт");
    // Twice to Excel while nothing is there: the same name.
    EXPECT_EQ(MakeExportPath(folder, title, ExportExcel, counter), folder + QStringLiteral("Акт.xls"));
    EXPECT_EQ(MakeExportPath(folder, title, ExportExcel, counter), folder + QStringLiteral("Акт.xls"));
    EXPECT_EQ(counter, 0);

    // A Word file of that name does not move the Excel name…
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("Акт.doc"), "x"));
    EXPECT_EQ(MakeExportPath(folder, title, ExportExcel, counter), folder + QStringLiteral("Акт.xls"));
    // …an Excel file of that name does, and the counter only grows.
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("Акт.xls"), "x"));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("Акт(1).xls"), "x"));
    EXPECT_EQ(MakeExportPath(folder, title, ExportExcel, counter), folder + QStringLiteral("Акт(2).xls"));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(MakeExportPath(folder, title, ExportWord, counter), folder + QStringLiteral("Акт(3).doc"));
}

TEST(ExportWrappers, WordSizeTextAndOrientation)
{
    CPun setup;
    bool landscape = true;
    EXPECT_EQ(WordSizeText(setup, &landscape), QStringLiteral("size:210mm 297mm; margin:19mm 19mm 19mm 19mm;"));
    EXPECT_FALSE(landscape);
    setup.real1 = 297.9;
    setup.val0 = 210;
    setup.val4 = 10; // top
    setup.val3 = 15; // right
    setup.val2 = 0;  // bottom
    setup.val5 = 25; // left
    EXPECT_EQ(WordSizeText(setup, &landscape), QStringLiteral("size:297mm 210mm; margin:10mm 15mm 19mm 25mm;"));
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(WordPageSetupWrapper(QStringLiteral("<DIV >x"), setup)
                    .contains(QStringLiteral("mso-page-orientation: landscape;} ")));
}

TEST(ExportWrappers, WordFormsByContent)
{
    CPun setup;
    const QString before = QStringLiteral("<HTML><BODY><TABLE><TR><TD>");
    const struct {
        int type;
        const char* page;
        const char* start; // what the written text starts with
        const char* body;  // what it holds of the page
    } cases[] = {
        {ExportWord, "<DIV >один</DIV><DIV >два</DIV></TD></TR>", "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" \t\t\t\txmlns:w=",
         "<body><div class=Section1><DIV >один</DIV><DIV >два</DIV>"},
        // The engine's lower-case tags are found as well.
        {ExportWord, "<div style='x'>один</div></td>", "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" \t\t\t\txmlns:w=",
         "<div class=Section1><div style='x'>один</DIV>"},
        {ExportWord, "<P>абзац</P>", "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:w=\"urn:schemas-microsoft-com:office:word\" xmlns=\"http://www.w3.org/TR/REC-html40\">",
         "<body><P>абзац</P></body></html>"},
        {ExportWord, "<SPAN>просто</SPAN>", "<HTML><BODY>", "<SPAN>просто</SPAN>"},
        {ExportExcel, "<DIV >один</DIV>", "<HTML><BODY>", "<DIV >один</DIV>"},
        {ExportWeb, "<P>абзац</P>", "<HTML><BODY>", "<P>абзац</P>"},
    };
    for (const auto& c : cases) {
        const QString page = before + QString::fromUtf8(c.page);
        const QString text = ExportText(c.type, page, setup);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.start))) << c.type << " " << c.page << ": " << qPrintable(text.left(200));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.body))) << c.type << " " << c.page << ": " << qPrintable(text);
    }
    EXPECT_EQ(ExportText(ExportExcel, QStringLiteral("<DIV >x"), setup), QStringLiteral("<DIV >x"));
}

TEST(ExportWrappers, SaveAsWrapsWordInAnyCase)
{
    const QString page = QStringLiteral("<HTML><BODY><DIV >Текст</DIV></BODY>");
    for (const char* path : {"/t/a.doc", "/t/a.DOC"}) {
        const QString text = SaveAsText(QString::fromLatin1(path), page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("<html xmlns:o="))) << path;
        EXPECT_TRUE(text.endsWith(QStringLiteral("<body><DIV >Текст</DIV></body></html>"))) << path;
    }
    EXPECT_EQ(SaveAsText(QStringLiteral("/t/a.htm"), page), page);
    EXPECT_EQ(SaveAsText(QStringLiteral("/t/a.xls"), page), page);
}

// An export is composed as the document reads, whatever the screen shows: the
// change-template mode's highlighting drops the leading blank of a
// conditional value on the screen, never in a file. The screen's modes stay
// as they were.
TEST(ExportFiles, ComposedAsTheDocumentReadsInAnyScreenMode)
{
    CTervikDoc doc;
    FillTemplate(doc);
    CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
    clauses->paragraphs[clauses->paragraphs.GetSize() - 1].items[0].text2 =
        QStringLiteral("Сумму займа{ЕСЛИ: \"да\" = \"да\" ТО \" вместе с начисленными процентами\"} вернуть.");
    SetStoredViewMode(doc.body, ViewModeChangeTemplate);
    doc.m_nComposeMode = ViewModeChangeTemplate;
    g_appState.highlightText = 1;
    doc.highlightFields = 1;
    for (const int type : {ExportWord, ExportExcel, ExportWeb}) {
        const QString page = ExportPageText(doc, type, {});
        EXPECT_TRUE(page.contains(QStringLiteral("Сумму займа вместе с начисленными процентами вернуть.")))
            << type << qPrintable(page);
        EXPECT_FALSE(page.contains(QStringLiteral("#00007D"), Qt::CaseInsensitive)) << type;
        EXPECT_FALSE(page.contains(QStringLiteral("Bing("))) << type;
        EXPECT_EQ(StoredViewMode(doc.body), ViewModeChangeTemplate);
        EXPECT_EQ(doc.m_nComposeMode, ViewModeChangeTemplate);
        EXPECT_EQ(g_appState.highlightText, 1);
        EXPECT_EQ(doc.highlightFields, 1);
    }
    g_appState.highlightText = 0;
}

// The Word file carries the document's headers and footers: the texts of
// every page, of page 1 and of even pages where those have their own, the
// separator line, and page fields that count the file's pages.
TEST(ExportFiles, WordFileCarriesHeadersAndFooters)
{
    CTervikDoc doc;
    FillTemplate(doc);
    CRaz* setup = doc.body.settingsTree.GetRaz(0);
    ASSERT_GE(setup->paragraphs.GetSize(), 6);
    CPun& header = setup->paragraphs[0].header;
    header.text1 = QStringLiteral("Договор поставки");
    header.text2.clear();
    header.number = 1; // separator
    CPun& footer = setup->paragraphs[3].header;
    footer.text5 = QStringLiteral("Страница {номер страницы} из {количество страниц}");
    CPun& firstFooter = setup->paragraphs[4].header;
    firstFooter.flag = 1;
    firstFooter.text2 = QStringLiteral("Первая");

    const QByteArray rtf = WordDocument(doc, ExportPageText(doc, ExportWord, {}));
    const QString text = QString::fromLatin1(rtf);
    EXPECT_TRUE(text.contains(QStringLiteral("\\titlepg"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("\\facingp")));
    EXPECT_TRUE(text.contains(QStringLiteral("{\\header\\pard"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\\brdrb\\brdrs")));
    EXPECT_TRUE(text.contains(QStringLiteral("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} ")));
    EXPECT_TRUE(text.contains(QStringLiteral("{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}")));
    EXPECT_FALSE(text.contains(QString::number(kRtfPageNumberMark)));
    const qsizetype firstAt = text.indexOf(QStringLiteral("{\\footerf"));
    ASSERT_GE(firstAt, 0) << qPrintable(text);
    EXPECT_FALSE(text.mid(firstAt, text.indexOf(QLatin1Char('\n'), firstAt) - firstAt).contains(QStringLiteral("PAGE")));
}

TEST(ExportFiles, WrittenAsUtf8WithoutZeroByte)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("w")) + QStringLiteral("Акт.htm");
    ASSERT_TRUE(WriteHtmlFile(path, QStringLiteral("<P>Привет</P>")));
    const QByteArray bytes = testenv::ReadFileBytes(path);
    EXPECT_EQ(bytes, QStringLiteral("<P>Привет</P>").toUtf8());
    EXPECT_FALSE(bytes.endsWith('\0'));
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(WriteHtmlFile(QStringLiteral("/nonexistent-folder/Акт.htm"), QStringLiteral("x")));
}

TEST(ExportFiles, SaveAsTemplateCopyKeepsTheDocumentsOwnFile)
{
    MessageRecorder messages;
    CTervikDoc doc;
    FillTemplate(doc);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("saveas"));
    doc.filePath = folder + QStringLiteral("Договор поставки.adf");

    // Upper-case ".ADF" is a template copy, never HTML.
    const QString copy = folder + QStringLiteral("Копия.ADF");
    ASSERT_TRUE(SaveDocumentAs(doc, copy, [] { return QString(); }));
    EXPECT_EQ(doc.filePath, folder + QStringLiteral("Договор поставки.adf"));
    CTervikDoc reread;
    EXPECT_TRUE(reread.LoadFile(copy));
    EXPECT_FALSE(testenv::ReadFileBytes(copy).contains("<HTML"));

    // An archived record is no template: nothing is written.
    doc.m_nArchivedId = 12;
    EXPECT_FALSE(SaveDocumentAs(doc, folder + QStringLiteral("Архив.adf"), [] { return QString(); }));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Архив.adf")));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Активный документ не является шаблоном")});
}

TEST(ExportFiles, SaveAsHtmlAndItsFailure)
{
    MessageRecorder messages;
    CTervikDoc doc;
    FillTemplate(doc);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("saveas"));
    const QString path = folder + QStringLiteral("Договор.htm");
    ASSERT_TRUE(SaveDocumentAs(doc, path, [] { return QString(); }));
    const QString written = QString::fromUtf8(testenv::ReadFileBytes(path));
    EXPECT_TRUE(written.contains(QStringLiteral("Поставщик обязуется поставить товар.")));
    EXPECT_FALSE(written.contains(QStringLiteral("<script")));

    // In the text-edit mode the page shown is written.
    SetStoredViewMode(doc.body, ViewModeEditText);
    ASSERT_TRUE(SaveDocumentAs(doc, path, [] { return QStringLiteral("<P>Правка</P>"); }));
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("<P>Правка</P>"));

    EXPECT_FALSE(SaveDocumentAs(doc, QStringLiteral("/nonexistent-folder/x.htm"), [] { return QString(); }));
    // Told in Russian, with the file and the reason.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(
        QStringLiteral("Не удалось сохранить документ в файл \"/nonexistent-folder/x.htm\": ")))
        << messages.Texts().first().toStdString();
}

// The text typed in «Правка» and not yet kept: every «Сохранить как» writes
// it, the template copy (kept as the hand edit, as «Сохранить» keeps it, and
// read back from the copy) as well as the web page.
TEST(ExportFiles, SaveAsInTheEditModeWritesTheTextOnScreen)
{
    class TypedPage : public IDocumentView {
    public:
        bool IsPageDirty() const override { return true; }
        QString GetPageHtml() const override { return QStringLiteral("<P>Набранный в правке текст</P>"); }
    } view;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("saveas-edit"));
    for (const char* name : {"Копия.adf", "Копия.htm"}) {
        SCOPED_TRACE(name);
        MessageRecorder messages;
        CTervikDoc doc;
        FillTemplate(doc);
        doc.filePath = folder + QStringLiteral("Договор поставки.adf");
        doc.AttachView(&view);
        SetStoredViewMode(doc.body, ViewModeEditText);
        const QString path = folder + QString::fromUtf8(name);
        ASSERT_TRUE(SaveDocumentAs(doc, path, [&] { return view.GetPageHtml(); }));
        doc.DetachView(&view);
        if (path.endsWith(QStringLiteral(".adf"))) {
            CTervikDoc reread;
            ASSERT_TRUE(reread.LoadFile(path));
            EXPECT_EQ(reread.body.bodyTree.header.text4, view.GetPageHtml());
            EXPECT_EQ(StoredViewMode(reread.body), ViewModeEditText);
            EXPECT_EQ(doc.filePath, folder + QStringLiteral("Договор поставки.adf"));
        } else {
            EXPECT_TRUE(QString::fromUtf8(testenv::ReadFileBytes(path)).contains(view.GetPageHtml()));
        }
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
    }
}

TEST(ExportFiles, ExportToTheTemporaryFolderAndCleanUpOnlyOwnFiles)
{
    MessageRecorder messages;
    CTervikDoc doc;
    FillTemplate(doc);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("tmp"));
    // Another document's export that shares the prefix of the title.
    const QString other = folder + QStringLiteral("Договор поставки товара.doc");
    ASSERT_TRUE(testenv::WriteFileBytes(other, "other"));

    int counter = 0;
    QString path;
    const QString text = ExportDocumentToFolder(doc, ExportWord, {}, folder, counter, &path);
    EXPECT_EQ(path, folder + QStringLiteral("Договор поставки.doc"));
    // A Rich Text document on the page set-up's paper (A4, 20 mm margins).
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1"))) << qPrintable(text.left(80));
    EXPECT_TRUE(text.contains(QStringLiteral("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134")))
        << qPrintable(text.left(300));
    EXPECT_EQ(testenv::ReadFileBytes(path), text.toUtf8());

    CExportFiles files;
    files.Remember(path);
    files.DeleteAll();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(other));

    // A temporary folder that cannot be written is reported with the path.
    ExportDocumentToFolder(doc, ExportExcel, {}, QStringLiteral("/nonexistent-folder/"), counter, &path);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Не удалось создать временный файл для экспорта документа - "
                                         "/nonexistent-folder/Договор поставки.xls")});
}

// The three exports open in LibreOffice as what they stand for: the Word file
// in Writer and the Excel file in Calc (only Calc writes CSV), the web page in
// Writer; what LibreOffice reads back holds the contract's text. LibreOffice
// runs without a display, with a profile of its own in a temporary folder, so
// that it runs as root on a fresh machine and beside other instances. Skipped
// where LibreOffice is not installed, except on a CI machine.
TEST(ExportFiles, OpenInLibreOffice)
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The setup script installs it: on a CI machine its absence is a fault.
    if (office.isEmpty() && qEnvironmentVariableIsSet("CI"))
        FAIL() << "LibreOffice is not installed (scripts/setup.sh installs it)";
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";

    CTervikDoc doc;
    FillTemplate(doc);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("lo"));
    const QString profile = QUrl::fromLocalFile(testenv::MakeTempFolder(QStringLiteral("lo-profile"))).toString();
    struct Case {
        int type;
        const char* filter;    // LibreOffice's output filter
        const char* extension; // of the file it writes
    } cases[] = {
        {ExportWord, "txt:Text (encoded):UTF8", "txt"},
        {ExportExcel, "csv:Text - txt - csv (StarCalc):44,34,76", "csv"},
        {ExportWeb, "txt:Text (encoded):UTF8", "txt"},
    };
    int counter = 0;
    for (const Case& c : cases) {
        QString path;
        ExportDocumentToFolder(doc, c.type, {}, folder, counter, &path);
        ASSERT_FALSE(path.isEmpty());
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                               QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                               QString::fromLatin1(c.filter), QStringLiteral("--outdir"), folder, path});
        ASSERT_TRUE(process.waitForFinished(180000)) << qPrintable(path);
        const QString output =
            path.left(path.lastIndexOf(QLatin1Char('.')) + 1) + QString::fromLatin1(c.extension);
        QFile read(output);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly))
            << qPrintable(path) << " " << process.readAllStandardOutput().constData() << " "
            << process.readAllStandardError().constData();
        const QString text = QString::fromUtf8(read.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("Поставщик обязуется поставить товар."))) << qPrintable(text);
        read.close();
        QFile::remove(output);
    }
}

// The Word export opens in LibreOffice Writer as a text document (not as a web
// page in Writer/Web): converted to PDF, page 1 holds the title and the first
// clause, page 2 the clause after the page break, each with its footer's page
// number and count; no markup shows as text.
TEST(ExportFiles, WordExportOpensInWriterWithTheTitleOnPageOne)
{
    const QString office = FindOffice();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if ((office.isEmpty() || pdftotext.isEmpty()) && qEnvironmentVariableIsSet("CI"))
        FAIL() << "LibreOffice or pdftotext is not installed (scripts/setup.sh installs them)";
    if (office.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    CTervikDoc doc;
    FillLoan(doc);
    doc.body.settingsTree.GetRaz(0)->paragraphs[3].header.text5 =
        QStringLiteral("Страница {номер страницы} из {количество страниц}");
    const QString folder = testenv::MakeTempFolder(QStringLiteral("lo-word"));
    const QString profile = QUrl::fromLocalFile(testenv::MakeTempFolder(QStringLiteral("lo-profile"))).toString();
    int counter = 0;
    QString path;
    ExportDocumentToFolder(doc, ExportWord, {}, folder, counter, &path);
    ASSERT_FALSE(path.isEmpty());
    // Save as ".doc" writes the same kind of file.
    const QString saved = folder + QStringLiteral("Сохранённый.doc");
    ASSERT_TRUE(SaveDocumentAs(doc, saved, {}));

    for (const QString& file : {path, saved}) {
        QProcess convert;
        convert.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                               QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                               QStringLiteral("--outdir"), folder, file});
        ASSERT_TRUE(convert.waitForFinished(300000)) << qPrintable(file);
        const QString said = QString::fromLocal8Bit(convert.readAllStandardOutput());
        // Writer's own PDF export, not Writer/Web's.
        EXPECT_TRUE(said.contains(QLatin1String("using filter : writer_pdf_Export"))) << qPrintable(said);
        const QString pdf = file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".pdf");
        auto pageText = [&](int page) {
            QProcess text;
            text.start(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), pdf, QStringLiteral("-")});
            text.waitForFinished(60000);
            return QString::fromUtf8(text.readAllStandardOutput()).simplified();
        };
        const QString first = pageText(1);
        EXPECT_TRUE(first.contains(QStringLiteral("ДОГОВОР ЗАЙМА"))) << qPrintable(first);
        EXPECT_TRUE(first.contains(QStringLiteral("Займодавец передает Заемщику деньги."))) << qPrintable(first);
        EXPECT_FALSE(first.contains(QLatin1Char('<'))) << qPrintable(first);
        EXPECT_FALSE(first.contains(QStringLiteral("Заемщик возвращает"))) << qPrintable(first);
        const QString second = pageText(2);
        EXPECT_TRUE(second.contains(QStringLiteral("Заемщик возвращает деньги в срок."))) << qPrintable(second);
        // The footer counts the pages of the file.
        EXPECT_TRUE(first.contains(QStringLiteral("Страница 1 из 2"))) << qPrintable(first);
        EXPECT_TRUE(second.contains(QStringLiteral("Страница 2 из 2"))) << qPrintable(second);
    }
}

// Pictures inserted into the page («Вставить рисунок»: a logo, a signature
// scan) are in the Word file: a picture group for each, with its data; one
// outside the picture folders is named to the user. Where LibreOffice is
// installed, Writer shows each picture: the PDF it makes of the file holds
// them at their pixel sizes.
TEST(ExportFiles, WordFileCarriesThePicturesOfThePage)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("word-pictures"));
    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("word-elsewhere"));
    struct Picture {
        const char* name;
        const char* format;
        QSize size;
        QRgb colour;
    };
    const Picture pictures[] = {{"логотип.png", "PNG", {64, 32}, qRgb(200, 30, 30)},
                                {"подпись.jpg", "JPEG", {48, 24}, qRgb(30, 30, 200)},
                                {"печать.bmp", "BMP", {20, 36}, qRgb(30, 160, 30)}};
    QString html = QStringLiteral("<p>Реквизиты сторон</p>");
    for (const Picture& p : pictures) {
        QImage image(p.size, QImage::Format_RGB32);
        image.fill(p.colour);
        const QString path = folder + QString::fromUtf8(p.name);
        ASSERT_TRUE(image.save(path, p.format)) << p.name;
        html += QStringLiteral("<p>") + QString::fromUtf8(p.name) + QStringLiteral(": <img src='") + path +
                QStringLiteral("'></p>");
    }
    const QString foreign = elsewhere + QStringLiteral("чужой.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(foreign, "PNG"));
    html += QStringLiteral("<p><img src='") + foreign + QStringLiteral("'></p>");

    MessageRecorder messages;
    CTervikDoc doc;
    FillTemplate(doc);
    doc.filePath = folder + QStringLiteral("Договор.adf"); // the pictures lie beside it
    SetStoredViewMode(doc.body, ViewModeEditText);
    const QString saved = folder + QStringLiteral("Договор.doc");
    ASSERT_TRUE(SaveDocumentAs(doc, saved, [&] { return html; }));
    const QByteArray rtf = testenv::ReadFileBytes(saved);
    // One picture group for each picture of the folders, with the file's data.
    ASSERT_EQ(rtf.count("{\\pict"), 3) << rtf.left(2000).constData();
    const qsizetype jpegAt = rtf.indexOf("{\\pict\\jpegblip\\picw48\\pich24\\picwgoal720\\pichgoal360\n");
    ASSERT_GE(jpegAt, 0);
    const QByteArray jpegHex = testenv::ReadFileBytes(folder + QStringLiteral("подпись.jpg")).toHex().left(128);
    EXPECT_EQ(rtf.mid(rtf.indexOf('\n', jpegAt) + 1, 128), jpegHex);
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw64\\pich32\\picwgoal960\\pichgoal480\n"));
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw20\\pich36\\picwgoal300\\pichgoal540\n"));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(foreign)) << messages.Texts()[0].toStdString();
    // The export to a temporary file for Word writes the same pictures.
    int counter = 0;
    QString exported;
    ExportDocumentToFolder(doc, ExportWord, [&] { return html; }, testenv::MakeTempFolder(QStringLiteral("word-tmp")),
                           counter, &exported);
    EXPECT_EQ(testenv::ReadFileBytes(exported), rtf);

    const QString office = FindOffice();
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (office.isEmpty() || pdfimages.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdfimages is not installed: the file was checked, not opened";
    const QString profile = QUrl::fromLocalFile(testenv::MakeTempFolder(QStringLiteral("lo-profile"))).toString();
    QProcess convert;
    convert.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                           QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), folder, saved});
    ASSERT_TRUE(convert.waitForFinished(300000));
    const QString pdf = folder + QStringLiteral("Договор.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << convert.readAllStandardError().constData();
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(list.waitForFinished(60000));
    // "page num type width height …", after two heading lines.
    QStringList sizes;
    const QStringList lines = QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        if (columns.size() > 4 && columns[2] == QLatin1String("image"))
            sizes << columns[3] + QLatin1Char('x') + columns[4];
    }
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("20x36"), QStringLiteral("48x24"), QStringLiteral("64x32")}))
        << lines.join(QLatin1Char('\n')).toStdString();
}
