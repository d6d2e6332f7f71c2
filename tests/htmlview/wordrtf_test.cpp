// The Word export's Rich Text: what of the page it keeps, and that markup the
// composer leaves behind (closing tags that close nothing, the head, Word's
// XML block) never becomes text.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <cctype>
#include <vector>

#include "common/testenv.h"
#include "htmlview/wordrtf.h"

namespace {

// Letters beyond ASCII as the document writes them.
QByteArray U(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode()))
                                  : "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    return out;
}

// Uses the default page, on whose measures the expected cell edges rest: a text width of 170 mm is
// 9638 twips, so a cell of 50% ends at 4819.
QByteArray Rtf(const char* html) { return HtmlToRtf(QString::fromUtf8(html), RtfPage()); }

// Each case lists fragments instead of the whole output, so unrelated control words may change
// freely. The numbers follow from the units: 14 pt is \fs28 in half-points, 10 mm of indent is 567
// twips and 6 mm of space is 340. Fonts are numbered as the page first uses them, which is why
// Arial is \f0 in the case of two cells and the default font \f1.
TEST(WordRtf, KeepsTextFormatAndBreaks)
{
    struct Case {
        const char* name;
        const char* html;
        std::vector<QByteArray> present; // in this order
        // Searched in the whole output, regardless of the order above.
        std::vector<QByteArray> absent;
    } const cases[] = {
        {"title with stray closing tags",
         "<TABLE><TBODY><TR><TD><DIV style='text-align:center;'><font style='font-face: Times New Roman; "
         "font-size:14.0pt; font-weight:700; '>ДОГОВОР ЗАЙМА</b></font></font></DIV>"
         "<DIV style='margin-top:6.000000mm;text-indent:10.000000mm; text-align:justify;'>"
         "<font style='font-size:12.0pt; font-weight:400;'>Текст</font></DIV></TD></TR></TBODY></TABLE>",
         {"\\pard\\plain\\qc ", "{\\f0\\fs28\\b " + U(QStringLiteral("ДОГОВОР ЗАЙМА")) + "}\\par",
          "\\pard\\plain\\qj\\fi567\\sb340 {\\f0\\fs24 " + U(QStringLiteral("Текст")) + "}\\par"},
         // A table of single cells lays the page out: no table, no closing tag as text.
         {"\\trowd", "</", "font-"}},
        {"escapes and entities", "<p>a{b}\\c &amp; &lt;x&gt;&nbsp;&laquo;Да&raquo; &#8470;&#x31;</p>",
         {"a\\{b\\}\\\\c & <x>\\~" + U(QStringLiteral("«Да» №1"))}, {"&amp;", "&lt;"}},
        {"blanks collapse", "<p>  один \n\n  два  </p><p><b>три</b> <i>четыре</i></p>",
         {U(QStringLiteral("один два")) + "}\\par", "{\\f0\\fs24\\b " + U(QStringLiteral("три")) + "}",
          "{\\f0\\fs24\\i  " + U(QStringLiteral("четыре")) + "}"},
         {"  " + U(QStringLiteral("два")), U(QStringLiteral("два")) + " "}},
        {"page and line breaks",
         "<p>Один<br>строка</p>&nbsp;<br style='page-break-before:always;clear:both;'/><p>Два</p>"
         "<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p><p>Три</p>",
         {U(QStringLiteral("Один")) + "}\\line {", "\\par\n\\page\n", U(QStringLiteral("Два")), "\\page\n",
          U(QStringLiteral("Три"))},
         {"\\u8204?"}},
        {"head, styles and Word's XML are no text",
         "<html><head><title>Заголовок</title><style>p { x }</style><xml><w:WordDocument><w:View>Print</w:View>"
         "</w:WordDocument></xml></head><body><!-- примечание --><p>Тело</p></body></html>",
         {U(QStringLiteral("Тело"))},
         {U(QStringLiteral("Заголовок")), "Print", "p { x }", U(QStringLiteral("примечание"))}},
        {"a table of two cells",
         "<TABLE WIDTH='100%'><TR><TD STYLE='width:50%;'><font face='Arial'>г. Москва</font></TD>"
         "<TD STYLE='width:50%;text-align:right;'>10 марта</TD></TR></TABLE><p>После</p>",
         {"\\trowd\\trgaph57\\cellx4819\\cellx9638\n", "\\pard\\plain\\intbl\\ql {\\f0\\fs24 " +
          U(QStringLiteral("г. Москва")) + "}\\cell\n",
          "\\pard\\plain\\intbl\\qr {\\f1\\fs24 10 " + U(QStringLiteral("марта")) + "}\\cell\n", "\\row\n",
          "\\pard\\plain\\ql {\\f1\\fs24 " + U(QStringLiteral("После"))},
         {}},
        {"the space above a table stands above every cell of its first row",
         "<DIV STYLE='margin-top:6.000000mm;'><TABLE WIDTH=100%><TR><TD STYLE='width:50%;'>г. Москва</TD>"
         "<TD STYLE='width:50%;text-align:right;'>10 марта</TD></TR><TR><TD>А</TD><TD>Б</TD></TR></TABLE></DIV>",
         {"\\pard\\plain\\intbl\\ql\\sb340 {\\f0\\fs24 " + U(QStringLiteral("г. Москва")),
          "\\pard\\plain\\intbl\\qr\\sb340 {\\f0\\fs24 10 " + U(QStringLiteral("марта")), "\\row\n",
          "\\pard\\plain\\intbl\\ql {\\f0\\fs24 " + U(QStringLiteral("А")),
          "\\pard\\plain\\intbl\\ql {\\f0\\fs24 " + U(QStringLiteral("Б"))},
         {}},
        {"a table inside a table cell gives its rows as lines",
         "<table><tr><td>А</td><td><table><tr><td>Б</td><td>В</td></tr></table></td></tr></table>",
         {"\\cellx", U(QStringLiteral("Б")) + "}\\tab {", U(QStringLiteral("В")) + "}\\cell\n"},
         {}},
    };
    for (const Case& c : cases) {
        const QByteArray rtf = Rtf(c.html);
        // Moves past each fragment found, so the next one must come after it; this is what proves
        // the order and lets a repeated fragment such as \page count twice.
        qsizetype from = 0;
        for (const QByteArray& part : c.present) {
            const qsizetype at = rtf.indexOf(part, from);
            // A missing fragment is reported but does not stop the case; the search for the next
            // one then goes on from the last fragment found.
            EXPECT_GE(at, 0) << c.name << ": missing " << part.constData() << "\n" << rtf.constData();
            if (at >= 0)
                from = at + part.size();
        }
        for (const QByteArray& part : c.absent)
            EXPECT_LT(rtf.indexOf(part), 0) << c.name << ": has " << part.constData() << "\n" << rtf.constData();
    }
}

// Checks the frame of the file: font table, paper line, closing brace, pure 7-bit bytes and
// balanced groups.
TEST(WordRtf, PaperFontsAndSevenBitText)
{
    // Measures are in millimetres and come out in twips, 1440 to the inch: 297 gives 16838, 210
    // gives 11906 and 25 gives 1417. The four margins all differ, so two swapped sides would be
    // noticed.
    RtfPage page;
    page.width = 297;
    page.height = 210;
    page.top = 10;
    page.right = 15;
    page.bottom = 20;
    page.left = 25;
    // Width and height are already given turned; the flag only adds the \landscape word and must
    // not swap them again.
    page.landscape = true;
    const QByteArray rtf = HtmlToRtf(QStringLiteral("<p><font face=\"Arial, sans-serif\">Я</font> и {Ω}</p>"), page);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil Arial;}"
                               "{\\f1\\fnil Times New Roman;}}\n"))
        << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\paperw16838\\paperh11906\\margl1417\\margr850\\margt567\\margb1134\\landscape\n"))
        << rtf.constData();
    EXPECT_TRUE(rtf.endsWith("}\n"));
    for (const char c : rtf)
        EXPECT_TRUE(uchar(c) < 0x80) << rtf.constData();
    // Braces balance: the document is one group.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\') {
            // Skips the character after a backslash, so an escaped brace is not counted as a
            // group. For a control word this drops just its first letter, which does no harm.
            ++i;
            continue;
        }
        depth += rtf.at(i) == '{' ? 1 : rtf.at(i) == '}' ? -1 : 0;
        // Up to the third byte from the end the outer group must still be open; only the last two
        // bytes, the closing brace and the line end, may stand at depth 0. An early closing brace
        // would make readers drop the rest.
        EXPECT_GE(depth, i + 2 < rtf.size() ? 1 : 0) << i;
    }
    EXPECT_EQ(depth, 0);
}

// Follows header and footer texts into their groups: left, centre and right parts are separated by
// tabs, page marks become fields, and a first page of its own gets separate groups.
TEST(WordRtf, HeadersAndFootersOfThePages)
{
    // The marks stand in the HTML as plain decimal numbers, and the converter has to find them in
    // the text and put fields in their place.
    const QByteArray page = QByteArray::number(kRtfPageNumberMark);
    const QByteArray count = QByteArray::number(kRtfPageCountMark);
    // The 1 is only the stored result, shown until the reader works out the field.
    const QByteArray pageField = "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
    const QByteArray countField = "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}";
    RtfPage paper;
    // The offset is the distance from the paper's edge in millimetres: 5 gives \headery283, and
    // the footer's 12 gives \footery680.
    paper.header.offset = 5;
    // A header text's own paragraph space stays in the header.
    paper.header.odd.centre = QStringLiteral("<DIV STYLE='margin-top:6mm'><b>Договор</b></DIV>");
    paper.header.odd.font = QStringLiteral("Arial");
    // Comes out as \fs16; the footer, which sets no size, is expected at \fs20.
    paper.header.odd.points = 8;
    // The line is drawn on the side facing the text: below the header (\brdrb) and above the
    // footer (\brdrt).
    paper.header.odd.separator = true;
    paper.footer.offset = 12;
    paper.footer.odd.right = QStringLiteral("Страница ") + QString::fromLatin1(page) + QStringLiteral(" из ") +
                             QString::fromLatin1(count);
    paper.footer.odd.separator = true;
    // Page 1 has a footer of its own: an empty one.
    paper.footer.hasFirst = true;

    const QByteArray rtf = HtmlToRtf(QStringLiteral("<p>Текст</p>"), paper);
    // Listed in file order, as the search below only moves forward. The header font is used first
    // and becomes \f0; the footer and the text share \f1.
    const std::vector<QByteArray> present = {
        "{\\colortbl;\\red128\\green128\\blue128;}",
        "\\titlepg\\headery283\\footery680\n",
        // Text width 170 mm: centre and right tab stops.
        "{\\header\\pard\\plain\\ql\\tqc\\tx4819\\tqr\\tx9638\\brdrb\\brdrs\\brdrw10\\brsp20\\brdrcf1\\cf1 \\tab "
        "{\\f0\\fs16\\b " + U(QStringLiteral("Договор")) + "}\\tab \\par}\n",
        "{\\headerf\\pard\\plain\\ql\\tqc",
        "{\\footer\\pard\\plain\\ql\\tqc\\tx4819\\tqr\\tx9638\\brdrt\\brdrs\\brdrw10\\brsp20\\brdrcf1\\cf1 \\tab \\tab "
        "{\\f1\\fs20 " + U(QStringLiteral("Страница ")) + pageField + " " + U(QStringLiteral("из ")) + countField +
            "}\\par}\n",
        // The empty footer of page 1: no line.
        "{\\footerf\\pard\\plain\\ql\\cf1 \\tab \\tab \\par}\n",
        // The text's first paragraph has no space above it.
        "\\pard\\plain\\ql {\\f1\\fs24 " + U(QStringLiteral("Текст")),
    };
    qsizetype from = 0;
    for (const QByteArray& part : present) {
        const qsizetype at = rtf.indexOf(part, from);
        EXPECT_GE(at, 0) << "missing " << part.constData() << "\n" << rtf.constData();
        if (at >= 0)
            from = at + part.size();
    }
    // No digits of the page mark may be left over beside the field.
    EXPECT_FALSE(rtf.contains(page)) << rtf.constData();
    // Only texts for odd pages are set, so nothing may ask for different left and right pages.
    EXPECT_FALSE(rtf.contains("\\facingp")) << rtf.constData();

    // Without texts there are no header groups at all.
    const QByteArray plain = HtmlToRtf(QStringLiteral("<p>Текст</p>"), RtfPage());
    EXPECT_FALSE(plain.contains("\\header")) << plain.constData();
    EXPECT_FALSE(plain.contains("\\colortbl")) << plain.constData();
}

} // namespace

namespace {

// One picture group of the Rich Text: its control words and its data.
struct PictureGroup {
    QByteArray blip; // "pngblip", "jpegblip"
    // picw and pich are the pixels of the embedded data, the goal values the size on the page in
    // twips. At 15 twips to a pixel, 40 pixels shown at their own size give 600.
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
    // The bytes decoded from hex, ready to compare with a file or to load as an image.
    QByteArray data;
};

// The picture groups of a Rich Text, read back as a reader of the format
// reads them: the control words up to the first blank or line end, then the
// data as hex digits up to the group's end.
std::vector<PictureGroup> PictureGroups(const QByteArray& rtf)
{
    std::vector<PictureGroup> groups;
    for (qsizetype at = rtf.indexOf("{\\pict"); at >= 0; at = rtf.indexOf("{\\pict", at + 1)) {
        // The first closing brace ends the group, which holds as long as a picture group contains
        // nothing but control words and hex digits; a nested group would cut it short.
        const qsizetype end = rtf.indexOf('}', at);
        // An unclosed group ends the search and is not returned, so the caller's count of groups
        // fails.
        if (end < 0)
            break;
        const QByteArray group = rtf.mid(at + 1, end - at - 1);
        qsizetype words = 0;
        while (words < group.size() && group.at(words) != '\n' && group.at(words) != ' ')
            ++words;
        PictureGroup picture;
        // The text begins with a backslash, so the first piece is empty and matches no name.
        for (const QByteArray& word : group.left(words).split('\\')) {
            // Walks back over the trailing digits to part name and value: picwgoal600 becomes
            // picwgoal and 600, while pngblip has no digits and gets 0.
            qsizetype digits = word.size();
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(word.at(digits - 1))))
                --digits;
            const QByteArray name = word.left(digits);
            const int value = word.mid(digits).toInt();
            // Whole names are compared for the sizes, since picw is also the start of picwgoal;
            // only the format is matched by its ending.
            if (name.endsWith("blip"))
                picture.blip = name;
            else if (name == "picw")
                picture.picw = value;
            else if (name == "pich")
                picture.pich = value;
            else if (name == "picwgoal")
                picture.picwgoal = value;
            else if (name == "pichgoal")
                picture.pichgoal = value;
        }
        // The digits may be wrapped over several lines, so line ends and blanks are taken out
        // before decoding.
        QByteArray hex = group.mid(words);
        hex.replace('\n', "").replace(' ', "");
        picture.data = QByteArray::fromHex(hex);
        groups.push_back(picture);
    }
    return groups;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    // The buffer writes straight into this array. A format Qt cannot write leaves it empty, which
    // the test checks before it uses the bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Filled(int width, int height, QRgb colour)
{
    // A format without transparency, so the same picture can be written as PNG, JPEG and BMP
    // alike.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A GIF of 1×1 black pixel, as a GIF writer lays it out (Qt reads GIF, it
// does not write it).
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90400000000002c00000000010001000002024401003b");

} // namespace

// Each picture of the page is embedded at the size the page gives it, read
// back from the file: PNG and JPEG data as the files hold them, GIF and BMP as
// PNG; a picture that cannot be taken is left out and named.
TEST(WordRtf, PicturesAreEmbeddedAtTheirSize)
{
    // File names are appended directly, so the helper's path has to end with a separator. Only the
    // first folder is later given to the page; the second stands for any place outside it.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("rtf-pictures"));
    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("rtf-elsewhere"));
    // Width and height differ for the PNG and the BMP, so swapped sides would show in the sizes
    // read back.
    const QByteArray png = Encoded(Filled(40, 20, qRgb(200, 0, 0)), "PNG");
    const QByteArray jpeg = Encoded(Filled(30, 30, qRgb(0, 0, 200)), "JPEG");
    const QByteArray bmp = Encoded(Filled(10, 12, qRgb(0, 200, 0)), "BMP");
    ASSERT_FALSE(png.isEmpty());
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_FALSE(bmp.isEmpty());
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("Логотип.png"), png));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("подпись.JPG"), jpeg));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("печать.gif"), kGif));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("штамп.bmp"), bmp));
    // The name promises a picture and the content is none, so the content has to decide.
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("не рисунок.png"), QByteArrayLiteral("text")));
    // A valid PNG, so that its place is the only reason to leave it out.
    ASSERT_TRUE(testenv::WriteFileBytes(elsewhere + QStringLiteral("чужой.png"), png));
    // Fully encoded, the Cyrillic letters become percent sequences that must be decoded before the
    // file is found.
    const QString fileUrl = QUrl::fromLocalFile(folder + QStringLiteral("Логотип.png")).toString(QUrl::FullyEncoded);

    // One row gives either the expected picture or, with an empty blip, a picture that is left
    // out.
    struct Case {
        const char* what;
        QString img;          // the IMG tag
        QByteArray blip;      // empty: left out
        int picw, pich;       // pixels of the embedded data
        int goalw, goalh;     // twips on the page
        QByteArray sameData;  // the file's own bytes, when kept as they are
    };
    // The goal sizes are page pixels times 15. A width of 80 for the 40×20 PNG makes the height
    // 40, hence 1200×600; a height of 10 gives 300×150. A zoom of 0.50 turns the 10×12 BMP into
    // 5×6, hence 75×90. With both sides given the proportions are not kept: the 1×1 GIF at 30×15
    // gives 450×225. The pixel counts of the embedded data stay those of the file throughout.
    const Case cases[] = {
        {"PNG at its own size", QStringLiteral("<img src='%1Логотип.png'>").arg(folder), "pngblip", 40, 20, 600, 300, png},
        {"PNG, width given, height in proportion",
         QStringLiteral("<img src='%1Логотип.png' style='width:80px;'>").arg(folder), "pngblip", 40, 20, 1200, 600, png},
        {"PNG as a file address", QStringLiteral("<img src=\"%1\">").arg(fileUrl), "pngblip", 40, 20, 600, 300, png},
        {"PNG as the program's own address",
         QStringLiteral("<img src='tervik:%1Логотип.png' style='height:10px'>").arg(folder), "pngblip", 40, 20, 300, 150,
         png},
        {"JPEG sized by attributes", QStringLiteral("<IMG SRC='%1подпись.JPG' width=60 height='45'>").arg(folder),
         "jpegblip", 30, 30, 900, 675, jpeg},
        {"GIF converted", QStringLiteral("<img src='%1печать.gif' style='height:15px;width:30px;'>").arg(folder),
         "pngblip", 1, 1, 450, 225, QByteArray()},
        {"BMP converted, zoomed", QStringLiteral("<img src='%1штамп.bmp' style='zoom:0.50;'>").arg(folder), "pngblip",
         10, 12, 75, 90, QByteArray()},
        {"outside the picture folders", QStringLiteral("<img src='%1чужой.png'>").arg(elsewhere), {}, 0, 0, 0, 0, {}},
        {"missing", QStringLiteral("<img src='%1нет.png'>").arg(folder), {}, 0, 0, 0, 0, {}},
        {"not a picture", QStringLiteral("<img src='%1не рисунок.png'>").arg(folder), {}, 0, 0, 0, 0, {}},
        {"a step out of the folder",
         QStringLiteral("<img src='%1../%2/чужой.png'>").arg(folder, QDir(elsewhere).dirName()), {}, 0, 0, 0, 0, {}},
        {"relative", QStringLiteral("<img src='Логотип.png'>"), {}, 0, 0, 0, 0, {}},
    };
    RtfPage page;
    page.pictureFolders = {folder};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so it names the pictures of this one conversion only.
        QStringList leftOut;
        const QString html = QStringLiteral("<p>До ") + c.img + QStringLiteral(" после</p>");
        const QByteArray rtf = HtmlToRtf(html, page, &leftOut);
        // The text around the picture stays in its paragraph, the blanks too.
        const qsizetype before = rtf.indexOf(U(QStringLiteral("До")) + "}");
        const qsizetype after = rtf.indexOf(U(QStringLiteral(" после")));
        // Both positions must be valid before the text between them is cut out below.
        ASSERT_GE(before, 0) << rtf.constData();
        ASSERT_GT(after, before) << rtf.constData();
        // The search also matches \pard, so neither the end of a paragraph nor the start of a new
        // one may slip in around the picture.
        EXPECT_EQ(rtf.mid(before, after - before).count("\\par"), 0) << rtf.constData();
        if (!c.blip.isEmpty()) {
            // The blank between the word and the picture stands outside the run's group and must
            // not be lost.
            EXPECT_TRUE(rtf.contains(U(QStringLiteral("До")) + "} {\\pict")) << rtf.constData();
        }
        const std::vector<PictureGroup> groups = PictureGroups(rtf);
        if (c.blip.isEmpty()) {
            EXPECT_TRUE(groups.empty());
            // Leaving a picture out is never silent: it must be named exactly once.
            ASSERT_EQ(leftOut.size(), 1);
            continue;
        }
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'|').toStdString();
        ASSERT_EQ(groups.size(), 1u) << rtf.constData();
        const PictureGroup& g = groups[0];
        EXPECT_EQ(g.blip, c.blip);
        EXPECT_EQ(g.picw, c.picw);
        EXPECT_EQ(g.pich, c.pich);
        EXPECT_EQ(g.picwgoal, c.goalw);
        EXPECT_EQ(g.pichgoal, c.goalh);
        // Empty for the converted GIF and BMP, whose PNG bytes depend on the encoder; for them the
        // format and size checks below have to do.
        if (!c.sameData.isEmpty()) {
            EXPECT_EQ(g.data, c.sameData);
        }
        // The data is a picture of the format the group names, of its size.
        QImage read;
        // Loaded under the format the group claims, so a JPEG labelled as PNG would not pass as a
        // matter of course.
        ASSERT_TRUE(read.loadFromData(g.data, c.blip == "pngblip" ? "PNG" : "JPEG"));
        EXPECT_EQ(read.size(), QSize(c.picw, c.pich));
    }

    // Without picture folders nothing is read.
    QStringList leftOut;
    // A default page lists no folders, so even a picture that exists is refused and named by the
    // path its tag gives.
    const QByteArray none = HtmlToRtf(QStringLiteral("<img src='%1Логотип.png'>").arg(folder), RtfPage(), &leftOut);
    EXPECT_TRUE(PictureGroups(none).empty());
    EXPECT_EQ(leftOut, QStringList{folder + QStringLiteral("Логотип.png")});
}
