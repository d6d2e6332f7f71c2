// tervik-tool print, run as a person would; the PDF checked with poppler's
// pdfinfo and pdftotext.
#include <QProcess>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/testenv.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

// Prints documents to PDF through the tool and measures the result with poppler's command-line
// programs. WriteTemplate builds a three-page template from a Layout in millimetres; PageSizes,
// Words and DarkPixels then read back the page sizes, the word boxes and the drawn pixels in
// points, and this factor joins the two units. The tests cover page geometry with headers and
// footers, the endings of the sample contracts, and the HTML preview with the exit statuses of
// failed calls.
constexpr double kPtPerMm = 72.0 / 25.4;

// The box is in points from the top left corner of the page, so y grows downwards: a header has
// small y values and a footer large ones.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};
using PageWords = QList<QList<Word>>;

// Returns the program's standard output, or an empty string when it does not start or finish
// within 60 seconds. The callers then find no sizes or words, and the tests' checks on the number
// of pages fail.
QString RunPoppler(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page's size in points ("Page    i size: w x h pts").
QList<QSizeF> PageSizes(const QString& pdf, int pages)
{
    // With a page range pdfinfo prints one numbered size line for each page. The range also caps
    // the result at `pages` entries, so a longer document shows only in the page count from Words.
    const QString info = RunPoppler(QStringLiteral("pdfinfo"),
                                    {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QString::number(pages), pdf});
    QList<QSizeF> sizes;
    // "Page    1 size: 595.28 x 841.89 pts (A4)" gives the size 595.28 by 841.89; a "Page size:"
    // line without a page number does not match.
    static const QRegularExpression re(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// How many pixels of the rectangle (points) are dark on page `page` as poppler
// draws it, at 72 dpi: the text that pdftotext finds must also be visible.
int DarkPixels(const QString& pdf, int page, const QRectF& area)
{
    QProcess process;
    // At 72 dpi one pixel is one point, so `area` can index the image directly. -gray gives one
    // byte for each pixel, and with no output name the image goes to standard output.
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-r"), QStringLiteral("72"),
                                               QStringLiteral("-gray"), pdf});
    if (!process.waitForFinished(60000))
        return -1;
    const QByteArray image = process.readAllStandardOutput();
    // P5 <width> <height> 255 <pixels>
    const QList<QByteArray> head = image.left(64).simplified().split(' ');
    if (head.size() < 4 || head.at(0) != "P5")
        return -1;
    const int width = head.at(1).toInt();
    const int height = head.at(2).toInt();
    // The pixels are the last width * height bytes, so the start is counted from the end and the
    // header's length need not be known. A 596 by 842 image has 501832 pixel bytes; after a
    // 15-byte header, start is 15.
    const qsizetype start = image.size() - qsizetype(width) * height;
    // Values below 128 count as dark. The cast to uchar below is needed where char is signed:
    // white, 255, would read as -1 and count as dark.
    int dark = 0;
    // The area is clamped to the image, and a pixel it only partly covers is included: from 71.4
    // to 83.2 the rows are 71 to 83.
    for (int y = std::max(0, int(area.top())); y < std::min(height, int(area.bottom()) + 1); ++y)
        for (int x = std::max(0, int(area.left())); x < std::min(width, int(area.right()) + 1); ++x)
            if (uchar(image.at(start + qsizetype(y) * width + x)) < 128)
                ++dark;
    return dark;
}

PageWords Words(const QString& pdf)
{
    const QString xml = RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PageWords pages;
    QXmlStreamReader reader(xml);
    // atEnd() also turns true on an XML error, so empty or broken output ends the loop with the
    // pages read so far. A page without words still gets its own empty list, which keeps list
    // index and page number in step.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("page")) {
            pages.append(QList<Word>());
        } else if (reader.name() == QLatin1String("word") && !pages.isEmpty()) {
            // The attributes are copied before readElementText() moves the reader on to the
            // closing tag, which has none.
            const auto a = reader.attributes();
            Word w{a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble(),
                   a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble(),
                   reader.readElementText()};
            pages.last().append(w);
        }
    }
    return pages;
}

// All values are millimetres, by default an A4 portrait page. The tests fill this by position, so
// the order of the fields matters: {297, 210, 15, 20, 18, 10, 8, 9} means top 15, left 20, bottom
// 18, right 10, header 8 and footer 9.
struct Layout {
    double width = 210, height = 297;
    int top = 20, left = 25, bottom = 20, right = 15;
    int headerOffset = 5, footerOffset = 6;
};

// A template of three clauses, the first two ending with a page break; the
// header of every page "Стр. {номер страницы} из {количество страниц}" on
// the right, the footer "Подвал" in the centre; the first page's header
// "Первая" when firstOwn.
QString WriteTemplate(const Layout& l, bool firstOwn, const QString& folderHint)
{
    CBody body;
    body.InitNewTemplate(3);
    // The fixed indexes here and below rely on the structure that InitNewTemplate(3) sets up. The
    // casts drop fractions, so height and margins should be whole millimetres.
    CRaz& setup = body.settingsTree.sections[0];
    setup.header.real1 = l.width;
    setup.header.val0 = uint16_t(l.height);
    setup.header.val4 = uint16_t(l.top);
    setup.header.val5 = uint16_t(l.left);
    setup.header.val2 = uint16_t(l.bottom);
    setup.header.val3 = uint16_t(l.right);
    CPun& header = setup.paragraphs[0].header;
    // The test compares the whole header line, so anything left in these two texts could end up in
    // the comparison.
    header.text1.clear();
    header.text2.clear();
    header.text5 = QStringLiteral("Стр. {номер страницы} из {количество страниц}");
    header.val4 = uint16_t(l.headerOffset);
    header.val0 = 10;
    // This entry holds two unrelated things: the footer's offset and the first page's own header.
    // That header's text is set even when the flag is 0, so the test also shows that it then stays
    // unused.
    CPun& first = setup.paragraphs[1].header;
    first.val4 = uint16_t(l.footerOffset);
    first.val0 = 10;
    first.flag = firstOwn ? 1 : 0;
    first.text1 = QStringLiteral("Первая");
    setup.paragraphs[3].header.text2 = QStringLiteral("Подвал");
    CPar& group = body.bodyTree.sections[1].paragraphs[0];
    // The {%} ends the page. The third clause goes without it, so that the template gives three
    // pages and not an empty fourth.
    group.items[0].text2 = QStringLiteral("Альфа первого листа{%}");
    CPun* second = group.items.Add();
    *second = group.items[0];
    second->text2 = QStringLiteral("Бета второго листа{%}");
    CPun* third = group.items.Add();
    *third = group.items[0];
    third->text2 = QStringLiteral("Гамма третьего листа");
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = testenv::MakeTempFolder(folderHint) + QStringLiteral("Печать.adf");
    // ASSERT_TRUE needs a function that returns void, so a failed write is only recorded here and
    // the path is returned all the same.
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

// Matches a whole word exactly and returns the first one, or nullptr. The pointer leads into
// `words`, so that list must outlive it unchanged.
const Word* Find(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

TEST(PrintTool, PagesSizesHeadersAndFooters)
{
    struct Case {
        Layout layout;
        bool firstOwn;
    } const cases[] = {
        {{}, false},
        {{297, 210, 15, 20, 18, 10, 8, 9}, true}, // landscape
    };
    for (const Case& c : cases) {
        const QString source = WriteTemplate(c.layout, c.firstOwn, QStringLiteral("print"));
        const QString pdf = testenv::MakeTempFolder(QStringLiteral("pdf")) + QStringLiteral("out.pdf");
        const toolrun::ToolResult r = toolrun::RunTool({QStringLiteral("print"), source, QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(r.code, 0) << r.Err().toStdString();
        EXPECT_EQ(r.Out(), QStringLiteral("pages\t3\n"));

        const Layout& l = c.layout;
        const QList<QSizeF> sizes = PageSizes(pdf, 3);
        ASSERT_EQ(sizes.size(), 3);
        for (const QSizeF& s : sizes) {
            // For example, 210 mm is 595.28 points; one point of difference is allowed for
            // rounding.
            EXPECT_NEAR(s.width(), l.width * kPtPerMm, 1.0);
            EXPECT_NEAR(s.height(), l.height * kPtPerMm, 1.0);
        }
        const PageWords pages = Words(pdf);
        ASSERT_EQ(pages.size(), 3);
        const char* const body[] = {"Альфа", "Бета", "Гамма"};
        const double pageHeight = l.height * kPtPerMm;
        for (int i = 0; i < 3; ++i) {
            const QList<Word>& words = pages.at(i);
            // the body word of this page only, within the margins
            const Word* text = Find(words, QString::fromUtf8(body[i]));
            ASSERT_NE(text, nullptr) << "page " << i + 1;
            for (int j = 0; j < 3; ++j) {
                if (j != i) {
                    EXPECT_EQ(Find(words, QString::fromUtf8(body[j])), nullptr) << "page " << i + 1;
                }
            }
            // With the default layout the word must start at 68.87 points or further right (25 mm
            // is 70.87, less 2) and end by 554.76 (195 mm is 552.76, plus 2).
            EXPECT_GE(text->xMin, l.left * kPtPerMm - 2);
            EXPECT_GE(text->yMin, l.top * kPtPerMm - 2);
            EXPECT_LE(text->xMax, (l.width - l.right) * kPtPerMm + 2);
            // and visible: the header and footer layer over it hides nothing
            EXPECT_GT(DarkPixels(pdf, i + 1, QRectF(text->xMin, text->yMin, text->xMax - text->xMin,
                                                    text->yMax - text->yMin)),
                      10)
                << "page " << i + 1;

            // the header: "Стр. i из 3", or the first page's own
            const bool own = i == 0 && c.firstOwn;
            const Word* head = Find(words, own ? QStringLiteral("Первая") : QStringLiteral("Стр."));
            ASSERT_NE(head, nullptr) << "page " << i + 1;
            if (!own) {
                QStringList line;
                // Words whose tops lie within a point of the found word form its line. Comparing
                // the joined line shows that both the page number and the page count were filled
                // in.
                for (const Word& w : words)
                    if (std::abs(w.yMin - head->yMin) < 1)
                        line << w.text;
                EXPECT_EQ(line.join(QLatin1Char(' ')), QStringLiteral("Стр. %1 из 3").arg(i + 1));
            }
            EXPECT_LE(head->yMax, l.top * kPtPerMm);
            // An offset of 5 mm is 14.17 points, so the top of the word must lie between 13.17 and
            // 20.17.
            EXPECT_GE(head->yMin, l.headerOffset * kPtPerMm - 1);
            EXPECT_LE(head->yMin, l.headerOffset * kPtPerMm + 6);
            EXPECT_GE(head->xMin, l.left * kPtPerMm - 2);
            EXPECT_LE(head->xMax, (l.width - l.right) * kPtPerMm + 2);

            const Word* foot = Find(words, QStringLiteral("Подвал"));
            ASSERT_NE(foot, nullptr) << "page " << i + 1;
            EXPECT_GE(foot->yMin, pageHeight - l.bottom * kPtPerMm);
            // The footer's offset is measured up from the bottom edge. On the default page, 841.89
            // points high, 6 mm puts the word's lower edge between 818.88 and 825.88.
            EXPECT_LE(foot->yMax, pageHeight - l.footerOffset * kPtPerMm + 1);
            EXPECT_GE(foot->yMax, pageHeight - l.footerOffset * kPtPerMm - 6);
        }
    }
}

// The sample contracts end with the heading «АДРЕСА, РЕКВИЗИТЫ И ПОДПИСИ
// СТОРОН» and the parties' table: printed, the heading, the parties' details
// and both signature lines stand on one page, whatever the page before holds.
TEST(PrintTool, TheSampleContractsKeepTheirEndingOnOnePage)
{
    const QString folder = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/");
    const char* const contracts[] = {"Договор купли-продажи автомобиля", "Договор оказания услуг",
                                     "Договор аренды нежилого помещения", "Договор возмездного оказания услуг",
                                     "Договор займа"};
    for (const char* contract : contracts) {
        SCOPED_TRACE(contract);
        const QString pdf = testenv::MakeTempFolder(QStringLiteral("pdf")) + QStringLiteral("out.pdf");
        const toolrun::ToolResult r = toolrun::RunTool(
            {QStringLiteral("print"), folder + QString::fromUtf8(contract) + QStringLiteral(".adf"), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(r.code, 0) << r.Err().toStdString();
        const PageWords pages = Words(pdf);
        ASSERT_FALSE(pages.isEmpty());
        // Stays -1 when no page has the heading, which can't equal the last index, as `pages` is
        // not empty here.
        int heading = -1;
        int signatures = 0;
        for (int page = 0; page < pages.size(); ++page) {
            if (Find(pages.at(page), QStringLiteral("РЕКВИЗИТЫ")))
                heading = page;
            for (const Word& word : pages.at(page))
                signatures += word.text.startsWith(QStringLiteral("_____")) ? 1 : 0;
        }
        // The heading on the last page, where both signature lines are.
        EXPECT_EQ(heading, pages.size() - 1);
        // Both counts are needed: two on the last page alone would let a third signature line on
        // an earlier page pass.
        int onLastPage = 0;
        for (const Word& word : pages.last())
            onLastPage += word.text.startsWith(QStringLiteral("_____")) ? 1 : 0;
        EXPECT_EQ(signatures, 2);
        EXPECT_EQ(onLastPage, 2);
    }
}

TEST(PrintTool, PreviewTemplateAndFailures)
{
    const QString source = WriteTemplate({}, false, QStringLiteral("print"));
    const QString folder = testenv::MakeTempFolder(QStringLiteral("out"));
    const toolrun::ToolResult r =
        toolrun::RunTool({QStringLiteral("print"), source, QStringLiteral("--pdf"), folder + QStringLiteral("a.pdf"),
                          QStringLiteral("--preview-html"), folder + QStringLiteral("a.htm")});
    ASSERT_EQ(r.code, 0) << r.Err().toStdString();
    const QByteArray html = testenv::ReadFileBytes(folder + QStringLiteral("a.htm"));
    // The preview is UTF-16, so the length is half the byte count. fromUtf16() drops a leading
    // byte order mark, so the text checked next starts after one if it is there.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(html.constData()), html.size() / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n<HTML XMLNS:IE>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("zoom:94%;")));
    // 210 / 25.4 is 8.267717, but the page writes 8.267700, so the unrounded quotient would not
    // match.
    EXPECT_TRUE(text.contains(QStringLiteral("width:8.267700in;")));

    // Status 2 stands for arguments the command can't accept, status 1 for a well-formed call that
    // fails on a missing template or an output folder that does not exist.
    struct Failure {
        QStringList args;
        int code;
    } const failures[] = {
        {{QStringLiteral("print"), source}, 2},
        {{QStringLiteral("print"), QStringLiteral("--pdf")}, 2},
        {{QStringLiteral("print"), source, QStringLiteral("--pdf"), folder + QStringLiteral("b.pdf"),
          QStringLiteral("--what")}, 2},
        {{QStringLiteral("print"), folder + QStringLiteral("нет.adf"), QStringLiteral("--pdf"),
          folder + QStringLiteral("c.pdf")}, 1},
        {{QStringLiteral("print"), source, QStringLiteral("--pdf"), folder + QStringLiteral("no/such/d.pdf")}, 1},
    };
    for (const Failure& f : failures) {
        const toolrun::ToolResult failed = toolrun::RunTool(f.args);
        EXPECT_EQ(failed.code, f.code) << f.args.join(QLatin1Char(' ')).toStdString();
        if (f.code == 1) {
            EXPECT_FALSE(failed.Err().isEmpty());
        }
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("c.pdf")));
}

} // namespace
