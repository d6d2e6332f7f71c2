// The print template's text, zoom, orientation and file.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "editor/printtemplate.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"

namespace {

// Gives a document a page of the given size and margins in millimetres. The arguments go top,
// left, bottom, right, which is not the order of the fields they land in.
void SetPage(CTervikDoc& doc, double width, int height, int top, int left, int bottom, int right)
{
    // Must come first: it makes the settings tree whose first section holds the page record filled
    // below.
    doc.body.InitNewTemplate(3);
    CPun& page = doc.body.settingsTree.GetRaz(0)->header;
    page.real1 = width;
    page.val0 = uint16_t(height);
    page.val4 = uint16_t(top);
    page.val5 = uint16_t(left);
    page.val2 = uint16_t(bottom);
    page.val3 = uint16_t(right);
}

struct ZoomScope {
    // The old scale is copied in the initializer, before the body overwrites the global.
    explicit ZoomScope(uint32_t stored, float scale) : saved(g_screenScale)
    {
        CSettingsStore().SetNumber(QStringLiteral("ZoomNumber"), stored);
        g_screenScale = scale;
    }
    // Sets the stored zoom back to 1, not to what it was before the scope; only the screen scale
    // is remembered.
    ~ZoomScope()
    {
        CSettingsStore().SetNumber(QStringLiteral("ZoomNumber"), 1);
        g_screenScale = saved;
    }
    float saved;
};

// The head and style sheet of the A4 example, typed from the page's layout:
// 210 × 297 mm, top and bottom 20, left 30, right 15 mm, Arial 8 pt headers.
const char* const kA4Head =
    "\n<HTML XMLNS:IE>\r\n<HEAD><TITLE>Tervikdocs</TITLE>\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"
    "<META HTTP-EQUIV=\"msthemecompatible\" CONTENT=\"yes\">\r\n"
    "<?IMPORT NAMESPACE=\"ie\" IMPLEMENTATION=\"#default\">\r\n"
    "<STYLE TYPE=\"text/css\">\n"
    ".lorstyle\n{\n\tbackground:white;\n\tmargin-top:1in;\n\tmargin-left:1in;\n\twidth:1in;\n\theight:1in;\n"
    "\tborder:dashed 1 white;\n}\n"
    ".pagestyle\n{\n\twidth:8.267700in;\n\theight:12.692890in;\n\tmargin:10px;\n\toverflow:hidden;\n"
    "\tleft:-100in;\n\tbackground:white;\n\tborder-left:1 solid black;\n\tborder-top:1 solid black;\n"
    "\tborder-right:3 solid black;\n\tborder-bottom:3 solid black;\n}\n"
    ".headerstyle\n{\n\tposition:absolute;\n\tfont-family:Arial;\n\tfont-size:8.0pt;\n\tcolor:gray;\n"
    "\ttext-align:right;\n\ttop:.25in;\n\tleft:1in;\n}\n"
    ".footerstyle\n{\n\tposition:absolute;\n\ttop:10.5in;\n\twidth:6in;\n\tleft:1in;\n\tfont-family:arial;\n"
    "\tfont-size:12px;\n\tcolor:gray;\n\tborder-top:1 solid gray;\n}\n"
    "#ui\n{\n\theight:40px;\n\tbackground-color:#C0C0C0;\n\tmargin:0px;\n\tpadding:4px;\n}\n"
    "#zoomcontainer\n{\n\tzoom:94%;\n\twidth:100%;\n\tposition:absolute;\n}\n"
    "#pagecontainer\n{\n\twidth:100%;\n\toverflow:auto;\n\tborder:thin threedhighlight inset;\n"
    "\tbackground:threedshadow;\n}\n"
    ".mmarker\n{\n\tvisibility:hidden;\n\tposition:absolute;\n\ttop:0;\n\tleft:0;\n}\n"
    "</STYLE>\n<SCRIPT LANGUAGE=\"JScript\">\n";

const char* const kTail =
    "<DIV ID=\"pagecontainer\">\n<DIV ID=\"zoomcontainer\">\n<DIV ID=\"mybody\">"
    "<!-- Dynamically created pages go here. --></DIV>\n</DIV>\n</DIV>\n</BODY>\n</HTML>";

TEST(PrintTemplateTest, A4TextAndMetrics)
{
    // Declared before the template, which takes the stored zoom and the screen scale into its
    // text.
    ZoomScope zoom(1, 1.0f);
    CTervikDoc doc;
    SetPage(doc, 210, 297, 20, 30, 20, 15);
    CPrintTemplate t(&doc, testenv::MakeTempFolder());
    // Lengths are inches at 0.03937 to the millimetre: 210 × 0.03937 = 8.2677.
    EXPECT_EQ(t.m_strWidth, QStringLiteral("8.267700"));
    // The height carries one inch more than the paper: 297 × 0.03937 = 11.69289, plus 1 is
    // 12.69289.
    EXPECT_EQ(t.m_strHeight, QStringLiteral("12.692890"));
    EXPECT_EQ(t.m_strTop, QStringLiteral("0.787400"));
    EXPECT_EQ(t.m_strLeft, QStringLiteral("1.181100"));
    // The width less both side margins: 210 - 30 - 15 = 165 mm, or 6.49605 inches.
    EXPECT_EQ(t.m_strContentWidth, QStringLiteral("6.496050"));
    // The added inch stays in the content height: 12.69289 less two margins of 0.7874 is 11.11809.
    EXPECT_EQ(t.m_strContentHeight, QStringLiteral("11.118090"));
    EXPECT_FALSE(t.IsLandscape());

    const QString& text = t.Text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(kA4Head))) << text.left(1500).toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(kTail)));
    EXPECT_TRUE(text.contains(QStringLiteral("\tprinter.orientation = \"portrait\";\n")));
    // The script sets the content width too, so it must carry the same number as the member
    // checked above.
    EXPECT_TRUE(text.contains(QStringLiteral("oLorStyleClass.style.width = \"6.496050in\";")));
    // Cyrillic captions as character references, the rest ASCII.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "VALUE=\"&nbsp;&nbsp;&#1057;&#1090;&#1088;&#1072;&#1085;&#1080;&#1094;&#1072;&nbsp;&nbsp;\" "
        "ONMOUSEUP=\"NewPageSetup()\">&nbsp;")));
    EXPECT_TRUE(text.contains(QStringLiteral("&#1047;&#1072;&#1082;&#1088;&#1099;&#1090;&#1100;&nbsp;"
                                             "&#1086;&#1082;&#1085;&#1086;")));
    EXPECT_TRUE(text.contains(QStringLiteral("<INPUT ID=\"zoomnumber\" TYPE=\"TEXT\" VALUE=\"94\" SIZE=\"1\" "
                                             "MAXLENGTH=\"3\"")));
    for (const QChar c : text)
        ASSERT_LT(c.unicode(), 128) << "not ASCII: " << QString(c).toStdString();
    // The 29 functions, each once, in the file's order.
    const char* const functions[] = {
        "SetWindowCaption(ttp)", "ResetParameters()", "SetHeaderAndFooter()", "NewPageSetup()", "NewPrintMy()",
        "HideLine()", "MouseDownHandler()", "MouseMoveHandler()", "MouseUpHandler()", "FindStyleRule(styleName)",
        "InitClasses()", "Init()", "InitMMarkers()", "CheckPrint()", "PrintPrep()",
        "PrintWhenContentDocComplete()", "PrintNow()", "AddFirstPage()", "OnRectComplete()",
        "OnRectCompleteSimple()", "ShowFilledPagesAndHideExcessPages()",
        "AddHeaderAndFooterToPage(pageNum, newHeader, newFooter)", "AddNewPage()", "AddPageTotalToPages()",
        "ResizeApp()", "Zoomer(string)", "DoPageSetup()", "DoPrintFromPreview()", "ShowHideMargins()"};
    // The place of the last function found. Each next one may not lie before it, which checks the
    // order, and the count of 1 makes sure that the first match is the only one.
    qsizetype at = 0;
    for (const char* f : functions) {
        // The line break ends the match right after the parameter list, so the whole signature is
        // compared.
        const QString decl = QStringLiteral("function ") + QLatin1String(f) + QLatin1Char('\n');
        const qsizetype found = text.indexOf(decl);
        ASSERT_GE(found, at) << f;
        EXPECT_EQ(text.count(decl), 1) << f;
        at = found;
    }
}

TEST(PrintTemplateTest, ZoomAndOrientation)
{
    struct Case {
        // Stored numbers up to 4 do not count as a zoom and give the default, which is 94 at scale
        // 1 and 84 at 1.24. From 5 on the number is taken as it is, whatever the scale: 5 at 1.24
        // stays 5.
        uint32_t stored;
        float scale;
        int zoom;
    } const zooms[] = {
        {1, 1.0f, 94}, {1, 1.24f, 84}, {4, 1.0f, 94}, {5, 1.24f, 5}, {150, 1.0f, 150}, {10000, 1.0f, 10000},
    };
    for (const Case& c : zooms) {
        // Built anew for each row, before the template, and undone at the end of the row.
        ZoomScope scope(c.stored, c.scale);
        CTervikDoc doc;
        SetPage(doc, 210, 297, 20, 30, 20, 15);
        CPrintTemplate t(&doc, testenv::MakeTempFolder());
        EXPECT_EQ(t.Zoom(), c.zoom) << c.stored << " " << c.scale;
        EXPECT_TRUE(t.Text().contains(QStringLiteral("zoom:%1%;").arg(c.zoom)));
    }
    struct Page {
        double width;
        int height;
        // The results fit a comparison of the width with the height that includes the added inch.
        // For 280 × 260 that is 11.02 against 11.24, so the page is portrait although it is wider
        // than high; for 280 × 254 it is 11.02 against 11.00, so it is landscape.
        bool landscape;
    } const pages[] = {{297, 210, true}, {280, 260, false}, {280, 254, true}, {210, 297, false}};
    ZoomScope scope(1, 1.0f);
    for (const Page& p : pages) {
        CTervikDoc doc;
        SetPage(doc, p.width, p.height, 20, 30, 20, 15);
        CPrintTemplate t(&doc, testenv::MakeTempFolder());
        EXPECT_EQ(t.IsLandscape(), p.landscape) << p.width << "x" << p.height;
        EXPECT_TRUE(t.Text().contains(p.landscape ? QStringLiteral("\"landscape\"") : QStringLiteral("\"portrait\"")));
    }
}

TEST(PrintTemplateTest, FileIsUtf16WithoutMarkAndAFailedWriteIsReported)
{
    ZoomScope scope(1, 1.0f);
    CTervikDoc doc;
    SetPage(doc, 210, 297, 20, 30, 20, 15);
    // A face with other letters is written as it is; quotes and angle brackets
    // cannot enter the style text.
    doc.body.settingsTree.GetRaz(0)->paragraphs[0].header.text3 = QStringLiteral("Тимес'<x>\"");
    const QString folder = testenv::MakeTempFolder();
    // Made after the face is set, because the template takes its strings from the document when it
    // is constructed.
    CPrintTemplate t(&doc, folder);
    EXPECT_EQ(t.Path(), folder + QStringLiteral("pravek.htm"));
    // Only the quotes and angle brackets are dropped; the letters between them stay, so the x
    // remains in the name.
    EXPECT_TRUE(t.Text().contains(QStringLiteral("font-family:Тимесx;")));
    // An older, longer file is replaced whole.
    ASSERT_TRUE(testenv::WriteFileBytes(t.Path(), QByteArray(1 << 20, 'x')));
    ASSERT_TRUE(t.SaveToFile());
    const QByteArray bytes = testenv::ReadFileBytes(t.Path());
    // Two bytes for each UTF-16 unit and nothing else: a byte order mark would make the file two
    // bytes longer.
    ASSERT_EQ(bytes.size(), t.Text().size() * 2);
    // The text begins with a line break and "<", and the low byte of each comes first.
    EXPECT_EQ(bytes.left(4), QByteArray("\n\0<\0", 4));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2), t.Text());

    // Constructing a template for a folder that is not there succeeds; only the write fails, and
    // it must give a reason.
    CPrintTemplate missing(&doc, folder + QStringLiteral("no/such/folder/"));
    QString error;
    EXPECT_FALSE(missing.SaveToFile(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrintTemplateTest, MissingPageSetupGetsTheDefaultsAndNoDocumentEndsTheBuild)
{
    ZoomScope scope(1, 1.0f);
    CTervikDoc doc; // no settings tree at all
    // Construction fills in the missing page setup, so it changes the document and does not merely
    // read it: the checks below find a settings section with six paragraphs in doc.
    CPrintTemplate t(&doc, testenv::MakeTempFolder());
    EXPECT_EQ(t.m_strWidth, QStringLiteral("8.267700"));
    EXPECT_EQ(t.m_strHeaderFont, QStringLiteral("Arial"));
    EXPECT_EQ(t.m_strHeaderFontSize, QStringLiteral("8.0pt"));
    // Stops the test here if there is no section, since the next line reads through the pointer.
    ASSERT_NE(doc.body.settingsTree.GetRaz(0), nullptr);
    EXPECT_EQ(doc.body.settingsTree.GetRaz(0)->paragraphs.GetSize(), 6);

    // Must exist before the constructor runs, to catch the message shown there.
    MessageRecorder messages;
    // Without a document the constructor tells the user and then throws, so no half-built template
    // is left to use.
    EXPECT_THROW(CPrintTemplate(nullptr, testenv::MakeTempFolder()), std::runtime_error);
    // Compared as a whole list, so a second message for the same failure would also fail the test.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Нет документа для печати.")});
}

} // namespace
