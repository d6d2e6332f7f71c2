// Fonts, backgrounds and pictures: the font and background elements, the
// style list of a picture, and where a picture may come from.
#include <QDir>
#include <QFile>

#include "common/testenv.h"
#include "fieldtest.h"
#include "model/datafolders.h"

namespace {

using fieldtest::FieldsTest;

// Checks the HTML made from font, background and picture fields, using small files written to a
// temporary folder tree. SetUp points the global g_dataFolders and the document path into that
// tree, and TearDown puts the global back, as other tests in the process share it. Cases reach the
// code by three routes: EvaluateCommand for one bare field text, Expand for text with braces, and
// direct calls of the static style and number helpers of CParser. Expected picture elements come
// from Tag, which escapes the path itself.
class ImagesTest : public FieldsTest {
protected:
    // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, so saved_
    // has to hold the old folders before anything is changed.
    void SetUp() override
    {
        saved_ = g_dataFolders;
        // Paths are joined as root_ plus a relative name with no separator added, so root_ has to
        // end in a slash.
        root_ = testenv::MakeTempFolder(QStringLiteral("pictures"));
        // mkpath makes missing parents too, so pictures/sub also creates pictures. The outside
        // folder is deliberately left out of the settings below.
        for (const char* folder : {"pictures/sub", "mine", "templates", "docs", "outside"})
            QDir().mkpath(root_ + QLatin1String(folder));
        g_dataFolders.picturesFolder = root_ + QStringLiteral("pictures/");
        g_dataFolders.myPicturesFolder = root_ + QStringLiteral("mine/");
        g_dataFolders.templatesFolder = root_ + QStringLiteral("templates/");
        g_dataFolders.libraryMap.clear();
        // The document itself is not written to disk. Its path makes docs the folder "beside the
        // document", where подпись.jpg is found.
        doc.filePath = root_ + QStringLiteral("docs/договор.adf");
        // The font cases expect this face in their style, although their field texts do not name
        // it.
        composition.currentFontFace = QStringLiteral("Arial");

        // The same few bytes serve for each extension, so the cases depend on where a file lies
        // and what it is called, not on its picture data.
        for (const char* file : {"pictures/Герб.png", "pictures/sub/Лого.gif", "pictures/it's & <b>.png",
                                 "docs/подпись.jpg", "mine/фото.bmp", "templates/шапка.png", "outside/secret.png"})
            ASSERT_TRUE(testenv::WriteFileBytes(root_ + QString::fromUtf8(file), QByteArray("GIF89a")));
        // The link lies in an allowed folder while its target lies outside. The target exists by
        // now, so an empty result for link.png cannot come from a dangling link.
        ASSERT_TRUE(QFile::link(root_ + QStringLiteral("outside/secret.png"), root_ + QStringLiteral("pictures/link.png")));
    }
    void TearDown() override { g_dataFolders = saved_; }

    // A null style leaves the style attribute out, while an empty one that is not null, as from
    // the literal "", gives an empty attribute. The two must not be merged: герб.png with the list
    // 200px expects the empty attribute.
    QString Tag(const QString& relative, const QString& style = QString(), bool quoted = false)
    {
        QString src = root_ + relative;
        // The ampersand goes first, because the other replacements insert ampersands of their own,
        // which would otherwise be escaped a second time.
        src.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('\''), QStringLiteral("&#39;"));
        src.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        // The last piece closes whichever attribute is still open: src when there is no style,
        // otherwise style.
        QString tag = QStringLiteral("<img src='") + src +
                      (style.isNull() ? QString() : QStringLiteral("' style='") + style) + QStringLiteral("' />");
        return quoted ? QLatin1Char('"') + tag + QLatin1Char('"') : tag;
    }

    CDataFolders saved_;
    QString root_;
};

TEST_F(ImagesTest, FontsAndBackgrounds)
{
    struct Case {
        QString field;
        QString html;
    };
    // A malformed colour is dropped whole, not cut to its good part: #C00';x:' leaves the font
    // without a colour, and #FF'> gives the white that a bare BACKGROUND: gets. Good colours come
    // out in capitals, #abc as #ABC.
    const std::vector<Case> cases = {
        {"#C00000 ШРИФТ:", "<font  style='color:#C00000;font-family:Arial;'>"},
        {"ШРИФТ:", "<font  style='font-family:Arial;'>"},
        {"red FONT:", "<font  style='color:RED;font-family:Arial;'>"},
        {"#C00';x:' ШРИФТ:", "<font  style='font-family:Arial;'>"},
        {"#FFFF99 BACKGROUND:", "<span style ='background-color:#FFFF99;'>"},
        {"BACKGROUND:", "<span style ='background-color:#FFFFFF;'>"},
        {"#abc ФОН:", "<span style ='background-color:#ABC;'>"},
        {"#FF'> ФОН:", "<span style ='background-color:#FFFFFF;'>"},
        {":ШРИФТ", "</font>"},
        {":BACKGROUND", "</span>"},
    };
    for (const Case& c : cases) {
        CParser parser(&doc, &composition);
        EXPECT_EQ(parser.EvaluateCommand(Command(c.field)), c.html) << c.field.toStdString();
    }
    // The face name is filtered as well: quotes and angle brackets go, letters and blanks stay, so
    // the rest of the name runs on as "Romanscript".
    composition.currentFontFace = QStringLiteral("Times New Roman'><script>");
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("ШРИФТ:"))),
              QStringLiteral("<font  style='font-family:Times New Romanscript;'>"));
}

TEST_F(ImagesTest, StyleLists)
{
    struct Case {
        QString list;
        QString style;
    };
    // In a long list the first four numbers are the top, left, bottom and right borders, then come
    // width and height. For 0, 0, 0, 0, 120, 40 the zero borders add nothing and height stands
    // before width. A lone 3 is a top border, but a lone 150 is a width.
    const std::vector<Case> cases = {
        {"150", "width:150px;"},
        {"50%", "zoom:0.50;"},
        {"5%", "zoom:0.05;"},
        {"200%", "zoom:2.00;"},
        {"3", "border-top:3px solid black;"},
        {"0", ""},
        {"1, 1, 1, 1", "border-right:1px solid black;border-bottom:1px solid black;"
                       "border-left:1px solid black;border-top:1px solid black;"},
        {"0, 0, 0, 0, 120, 40", "height:40px;width:120px;"},
        {"1, 2, 3, 4, 50%, 10%", ";zoom:0.50;border-right:4px solid black;border-bottom:3px solid black;"
                                 "border-left:2px solid black;border-top:1px solid black;"},
        // A first number of 10 or more, or a percentage, is the whole size.
        {"12, 2, 3, 4, 50, 10", "width:12px;"},
        {"25%, 2, 3", "zoom:0.25;"},
        {"200px", ""},
        // The numbers read before an unexpected character stay.
        {"0, 0, 0, 0, 120, 4o", "width:120px;"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("логотип.jpg: ") + c.list;
        // The second argument is the position of the colon, 11 for "логотип.jpg: ". The list is
        // read after it, leading blank included.
        EXPECT_EQ(CParser::BuildImageStyle(text, int(text.indexOf(QLatin1Char(':')))), c.style) << c.list.toStdString();
    }
}

TEST_F(ImagesTest, StyleNumbersAndFixedNumbers)
{
    struct Read {
        QString text;
        int start;
        int end;
        QString number;
    };
    // The result is the position where reading stopped: 7 is the comma in the first row, 5 the
    // brace in the second, 4 the end of the text in the third. Blanks inside a number are skipped,
    // so "1 2" reads as 12. An unexpected character gives -1 and leaves the text as it was.
    const std::vector<Read> reads = {
        {"a: 1 2 ,3", 2, 7, "12"},
        {"a:-5%}", 2, 5, "-5%"},
        {"a:77", 2, 4, "77"},
        {"a:7x", 2, -1, "a:7x"},
    };
    for (const Read& r : reads) {
        // The call overwrites its text argument with the number read, so each row works on a copy.
        QString text = r.text;
        EXPECT_EQ(CParser::ReadStyleNumber(r.start, text), r.end) << r.text.toStdString();
        EXPECT_EQ(text, r.number) << r.text.toStdString();
    }

    struct Fixed {
        double number;
        int decimals;
        QString text;
    };
    // -1.25 is exact in binary, so it is a true tie and shows rounding away from zero. -0.001
    // rounds to zero and must lose its minus sign.
    const std::vector<Fixed> fixed = {
        {0.5, 2, "0.50"}, {0.05, 2, "0.05"}, {1.5, 2, "1.50"}, {150, 0, "150"},
        {-1.25, 1, "-1.3"}, {-0.001, 2, "0.00"}, {2, 0, "2"},
    };
    for (const Fixed& f : fixed)
        EXPECT_EQ(CParser::FormatFixedNumber(f.number, f.decimals), f.text) << f.number << " / " << f.decimals;
}

TEST_F(ImagesTest, PicturesFromTheAllowedFolders)
{
    struct Case {
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        // Names are matched without regard to case: the field text comes in capitals.
        {"{герб.png}", Tag("pictures/Герб.png")},
        {"{ГЕРБ.PNG}", Tag("pictures/Герб.png")},
        {"{sub/лого.gif}", Tag("pictures/sub/Лого.gif")},
        {"{sub\\лого.gif}", Tag("pictures/sub/Лого.gif")},
        {"{подпись.jpg}", Tag("docs/подпись.jpg")},
        {"{фото.bmp}", Tag("mine/фото.bmp")},
        // Quotes and markup of a file name stay inside the attribute.
        {"{it's & <b>.png}", Tag("pictures/it's & <b>.png")},
        // With a style list.
        {"{герб.png: 150}", Tag("pictures/Герб.png", "width:150px;")},
        {"{подпись.jpg: 0, 0, 0, 0, 120, 40}", Tag("docs/подпись.jpg", "height:40px;width:120px;")},
        {"{герб.png: 200px}", Tag("pictures/Герб.png", "")},
        // An absolute path inside an allowed folder.
        {"{" + root_ + "templates/шапка.png}", Tag("templates/шапка.png")},
        // Missing, outside the folders, or leaving them through a link: nothing.
        {"{нет.png}", ""},
        {"{../outside/secret.png}", ""},
        {"{sub/../../outside/secret.png}", ""},
        {"{" + root_ + "outside/secret.png}", ""},
        {"{/etc/passwd.png}", ""},
        {"{link.png}", ""},
        {"{C:\\Pictures\\герб.png}", ""},
        {"{\\\\server\\share\\герб.png}", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.field), c.html) << c.field.toStdString();

    // The expander keeps the picture of a kind-60 field between quotes until the end.
    CParser parser(&doc, &composition);
    // Without a style list the element comes back between double quotes. With one, the text parses
    // as another command kind and the quotes are absent.
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("герб.png"))), Tag("pictures/Герб.png", QString(), true));
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("герб.png: 50%"))), Tag("pictures/Герб.png", "zoom:0.50;"));
}

// A name with a leading backslash is relative, as one without it: looked up
// under the pictures folder and beside the document, in any case of letters,
// also when the document was opened by a relative path.
TEST_F(ImagesTest, RelativeNamesInEveryCaseAndLocation)
{
    for (const char* file : {"pictures/logo.png", "pictures/UP.PNG", "pictures/sub/pic.png", "docs/рядом.png",
                             "docs/Печать.Png"})
        ASSERT_TRUE(testenv::WriteFileBytes(root_ + QString::fromUtf8(file), QByteArray("GIF89a")));
    struct Case {
        QString field;
        // The name as spelled on disk. The src must carry this spelling whatever the case of the
        // field text.
        QString file; // under root_; empty: no picture
    };
    const std::vector<Case> cases = {
        // In the pictures folder: lower-case, upper-case and mixed names.
        {"{logo.png}", "pictures/logo.png"},
        {"{\\logo.png}", "pictures/logo.png"},
        {"{\\LOGO.PNG}", "pictures/logo.png"},
        {"{\\UP.PNG}", "pictures/UP.PNG"},
        {"{\\up.png}", "pictures/UP.PNG"},
        // In a subfolder of the pictures folder.
        {"{\\sub\\pic.png}", "pictures/sub/pic.png"},
        {"{\\SUB\\PIC.PNG}", "pictures/sub/pic.png"},
        {"{sub\\Pic.png}", "pictures/sub/pic.png"},
        // Beside the document.
        {"{\\рядом.png}", "docs/рядом.png"},
        {"{\\РЯДОМ.PNG}", "docs/рядом.png"},
        {"{печать.png}", "docs/Печать.Png"},
        {"{\\ПЕЧАТЬ.PNG}", "docs/Печать.Png"},
        // Missing, or a network location: nothing.
        {"{\\нет.png}", ""},
        {"{\\\\logo.png}", ""},
        {"{\\..\\outside\\secret.png}", ""},
    };
    const QString absoluteDocument = doc.filePath;
    const QString previous = QDir::currentPath();
    // The absolute path goes first, because the second pass changes the current folder and the
    // document path and they are restored only after the loop.
    for (const bool relativeDocument : {false, true}) {
        if (relativeDocument) {
            // The document opened as "docs/договор.adf" from the root folder.
            ASSERT_TRUE(QDir::setCurrent(root_));
            // Tag still expects paths that begin with root_, so a relative document path must not
            // show up in the src.
            doc.filePath = QStringLiteral("docs/договор.adf");
        }
        for (const Case& c : cases)
            EXPECT_EQ(Expand(c.field), c.file.isEmpty() ? QString() : Tag(c.file))
                << c.field.toStdString() << (relativeDocument ? " (relative document path)" : "");
    }
    // The current folder belongs to the whole process. The ASSERT above returns early only when
    // the change failed, so there is nothing to restore then.
    QDir::setCurrent(previous);
    doc.filePath = absoluteDocument;
}

TEST_F(ImagesTest, AVariableMayCarryThePicture)
{
    // Calculated variables are stored under the file name in capitals, as the field's name is
    // after parsing. No file of these names is written, so a picture can come only from the value.
    AddCalc(QStringLiteral("ЛОГОТИП.PNG"), QStringLiteral("<img src='") + root_ + QStringLiteral("pictures/Герб.png' />"));
    AddCalc(QStringLiteral("ТАЙНА.PNG"), QStringLiteral("<img src='") + root_ + QStringLiteral("outside/secret.png' />"));
    AddCalc(QStringLiteral("ТЕКСТ.PNG"), QStringLiteral("просто текст"));
    EXPECT_EQ(Expand(QStringLiteral("{логотип.png}")), Tag("pictures/Герб.png"));
    // The variable's element has no style, yet the list in the field adds one to the result.
    EXPECT_EQ(Expand(QStringLiteral("{логотип.png: 120}")), Tag("pictures/Герб.png", "width:120px;"));
    // A path taken from a variable's value meets the same folder limits as one written in the
    // field. A value that is no picture element gives nothing either.
    EXPECT_EQ(Expand(QStringLiteral("{тайна.png}")), QString());
    EXPECT_EQ(Expand(QStringLiteral("{текст.png}")), QString());
}

TEST_F(ImagesTest, APictureThatNamesItselfStopsInRed)
{
    CPar& logo = AddVariable(QStringLiteral("Логотип"), QString());
    // A variable PNG in the shell of Логотип answers to the dotted name ЛОГОТИП.PNG, which is also
    // how the file name reads. Its value is the same field again, so expansion would never end
    // without a stop.
    CRaz* sub = logo.shell.sections.Add();
    CPar* png = sub->paragraphs.Add();
    png->header.text1 = QStringLiteral("PNG");
    png->header.text2 = QStringLiteral("{логотип.png}");
    const QString text = QStringLiteral("до {логотип.png} после");
    // The whole input comes back unexpanded in red, including the words around the field.
    EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"));
}

} // namespace
