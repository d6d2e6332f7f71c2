// Reading ".docx" files the tests make: what each kind of Word content becomes.
#include <QFile>
#include <gtest/gtest.h>

#include "common/docxmaker.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "converter/docxpackage.h"
#include "converter/docxreader.h"

namespace {

using docxmaker::Para;

// Styles as Word writes them: a default paragraph style, headings by name
// (with an outline level too), a title, a style with only an outline level,
// a centred style and a bold character style.
const QByteArray kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"Heading 2\"/><w:basedOn w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Outline3\"><w:name w:val=\"Мой раздел\"/>"
    "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"MyHeading\"><w:name w:val=\"Свой заголовок\"/><w:basedOn w:val=\"Heading2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Centred\"><w:name w:val=\"Centred\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Loop1\"><w:name w:val=\"Loop1\"/><w:basedOn w:val=\"Loop2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Loop2\"><w:name w:val=\"Loop2\"/><w:basedOn w:val=\"Loop1\"/></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong\"/><w:rPr><w:b/></w:rPr></w:style>";

// numId 1: decimal "%1." and "%1.%2." below it; 2: lower letters "%1)";
// 3: upper Roman; 4: Cyrillic letters; 5: a bullet in the Symbol font;
// 6: the same list as 1 started again at 5.
const QByteArray kNumbering =
    "<w:abstractNum w:abstractNumId=\"10\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2.\"/></w:lvl>"
    "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerRoman\"/><w:lvlText w:val=\"%1.%2.%3\"/><w:isLgl/></w:lvl>"
    "</w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"11\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/>"
    "<w:lvlText w:val=\"%1)\"/><w:suff w:val=\"nothing\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"12\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"3\"/><w:numFmt w:val=\"upperRoman\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"13\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"russianLower\"/>"
    "<w:lvlText w:val=\"%1)\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"14\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
    "<w:lvlText w:val=\"\xef\x82\xb7\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"10\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"11\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"12\"/></w:num>"
    "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"13\"/></w:num>"
    "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"14\"/></w:num>"
    "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"10\"/>"
    "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>";

// Makes a paragraph that belongs to a list. The level counts from 0, so level 1 takes the "%1.%2."
// pattern of numId 1. The numId need not exist in kNumbering: 99 is used for a list that is not
// defined.
QByteArray Numbered(int numId, int level, const QByteArray& text)
{
    return Para(text, QByteArray("<w:numPr><w:ilvl w:val=\"") + QByteArray::number(level) +
                          "\"/><w:numId w:val=\"" + QByteArray::number(numId) + "\"/></w:numPr>");
}

// One block the reader should return. The comparison is exact, so tags, entities and a list label
// at the front of the text are part of html.
struct Expected {
    DocxBlock::Kind kind;
    // Headings count from 1, one more than Word's outline level: outline level 4 is heading 5. A
    // title is a heading of level 0. Paragraphs and tables have 0 too.
    int level;
    // 0 is left, 1 centred, 2 right and 3 justified. A table has 0, and the alignment of its cells
    // is written into the markup.
    int alignment;
    const char* html;
};

// The body is the inside of the Word body element. It is an owning QByteArray because cases join
// it from pieces at run time, while the expected texts are plain literals.
struct ContentCase {
    const char* what;
    QByteArray body;
    std::vector<Expected> blocks;
};

constexpr auto P = DocxBlock::Paragraph;
constexpr auto H = DocxBlock::Heading;
constexpr auto T = DocxBlock::Table;

// In the heading case the paragraph's own outline level wins over its style: level 9 makes a
// Heading1 paragraph body text again, though it keeps the style's bold. MyHeading gets level 2
// through the style it is based on. Loop1 and Loop2 are based on each other, so following the
// chain has to end, and the result is a plain paragraph, as it is for a style that does not exist.
std::vector<ContentCase> ContentCases()
{
    // In the numbering case two items on level 1 give 1.1. and 1.2., and the next item on level 0
    // gives 2. and starts the level below again, so 2.1. follows. List 6 shares its definition
    // with list 1 but counts for itself from 5. The third level is lower Roman, yet isLgl makes it
    // 1.2.1 and not 1.2.i. In the table case a cell that continues a vertical merge stays as a
    // blank cell, and its own text is lost.
    return {
        {"plain paragraphs; empty ones and page breaks dropped",
         Para("Первый пункт") + "<w:p/>" + Para("  ") + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + Para("Второй"),
         {{P, 0, 0, "Первый пункт"}, {P, 0, 0, "Второй"}}},
        {"headings by style name, title, outline level of a style, of the paragraph, inherited",
         Para("Глава", "<w:pStyle w:val=\"Heading1\"/>") + Para("Раздел", "<w:pStyle w:val=\"Heading2\"/>") +
             Para("Название", "<w:pStyle w:val=\"Title\"/>") + Para("Третий", "<w:pStyle w:val=\"Outline3\"/>") +
             Para("Прямо", "<w:outlineLvl w:val=\"4\"/>") + Para("Свой", "<w:pStyle w:val=\"MyHeading\"/>") +
             Para("Текст", "<w:pStyle w:val=\"Heading1\"/><w:outlineLvl w:val=\"9\"/>") +
             Para("Петля", "<w:pStyle w:val=\"Loop1\"/>") + Para("Нет стиля", "<w:pStyle w:val=\"Missing\"/>"),
         {{H, 1, 0, "<B>Глава</B>"},
          {H, 2, 0, "Раздел"},
          {H, 0, 0, "Название"},
          {H, 3, 0, "Третий"},
          {H, 5, 0, "Прямо"},
          {H, 2, 0, "Свой"},
          {P, 0, 0, "<B>Текст</B>"},
          {P, 0, 0, "Петля"},
          {P, 0, 0, "Нет стиля"}}},
        {"bold, italic, underline runs, switched off, from a character style",
         "<w:p><w:r><w:t>обычный </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>жирный</w:t></w:r>"
         "<w:r><w:rPr><w:b w:val=\"1\"/></w:rPr><w:t> ещё</w:t></w:r>"
         "<w:r><w:rPr><w:i/></w:rPr><w:t>курсив</w:t></w:r><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t>черта</w:t></w:r>"
         "<w:r><w:rPr><w:u w:val=\"none\"/><w:b w:val=\"false\"/></w:rPr><w:t>снова</w:t></w:r>"
         "<w:r><w:rPr><w:rStyle w:val=\"Strong\"/><w:i/></w:rPr><w:t>оба</w:t></w:r></w:p>"
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>тонкий</w:t></w:r></w:p>",
         {{P, 0, 0, "обычный <B>жирный ещё</B><I>курсив</I><U>черта</U>снова<B><I>оба</I></B>"}, {H, 1, 0, "тонкий"}}},
        {"alignment: direct, from the style, overridden",
         Para("Л", "<w:jc w:val=\"left\"/>") + Para("Ц", "<w:jc w:val=\"center\"/>") + Para("П", "<w:jc w:val=\"right\"/>") +
             Para("Ш", "<w:jc w:val=\"both\"/>") + Para("Стиль", "<w:pStyle w:val=\"Centred\"/>") +
             Para("Поверх", "<w:pStyle w:val=\"Centred\"/><w:jc w:val=\"end\"/>"),
         {{P, 0, 0, "Л"}, {P, 0, 1, "Ц"}, {P, 0, 2, "П"}, {P, 0, 3, "Ш"}, {P, 0, 1, "Стиль"}, {P, 0, 2, "Поверх"}}},
        {"line breaks, tabs, blanks kept",
         "<w:p><w:r><w:t>строка</w:t><w:br/><w:t>вторая</w:t><w:cr/><w:t>а</w:t><w:tab/><w:t xml:space=\"preserve\">б  в</w:t>"
         "</w:r></w:p>",
         {{P, 0, 0, "строка<BR>вторая<BR>а&nbsp;&nbsp;&nbsp;&nbsp;б &nbsp;в"}}},
        {"HTML characters and braces escaped",
         Para("a &amp; b &lt; c &gt; \"d\" {поле} 'e'"),
         {{P, 0, 0, "a &amp; b &lt; c &gt; &quot;d&quot; &#123;поле&#125; 'e'"}}},
        {"a table with a merged and a spanned cell; a nested table becomes lines",
         "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>"
         "<w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>" + Para("А1") + "</w:tc>"
         "<w:tc>" + Para("Б1 &amp;", "<w:jc w:val=\"center\"/>") + Para("ещё") + "</w:tc></w:tr>"
         "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr>" + Para("скрыто") + "</w:tc><w:tc><w:tbl><w:tr><w:tc>" + Para("в1") +
         "</w:tc><w:tc>" + Para("в2") + "</w:tc></w:tr></w:tbl></w:tc></w:tr>"
         "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>" + Para("после"),
         {{T, 0, 0,
           "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4 WIDTH=100%>"
           "<TR><TD VALIGN=TOP>А1</TD><TD VALIGN=TOP ALIGN=CENTER>Б1 &amp;<BR>ещё</TD></TR>"
           "<TR><TD VALIGN=TOP>&nbsp;</TD><TD VALIGN=TOP>в1<BR>в2</TD></TR>"
           "<TR><TD VALIGN=TOP COLSPAN=2>&nbsp;</TD></TR></TABLE>"},
          {P, 0, 0, "после"}}},
        {"decimal and multi-level numbering; a restarted list; numbering switched off",
         Numbered(1, 0, "один") + Numbered(1, 1, "подпункт") + Numbered(1, 1, "ещё") + Numbered(1, 2, "глубже") +
             Numbered(1, 0, "два") + Numbered(1, 1, "снова") + Para("без номера", "<w:numPr><w:numId w:val=\"0\"/></w:numPr>") +
             Numbered(6, 0, "пять") + Numbered(6, 0, "шесть") + Numbered(99, 0, "неизвестный"),
         {{P, 0, 0, "1. один"},
          {P, 0, 0, "1.1. подпункт"},
          {P, 0, 0, "1.2. ещё"},
          {P, 0, 0, "1.2.1 глубже"},
          {P, 0, 0, "2. два"},
          {P, 0, 0, "2.1. снова"},
          {P, 0, 0, "без номера"},
          {P, 0, 0, "5. пять"},
          {P, 0, 0, "6. шесть"},
          {P, 0, 0, "неизвестный"}}},
        {"letters, Roman numerals, Cyrillic letters, bullets; a numbered heading",
         Numbered(2, 0, "а") + Numbered(2, 0, "б") + Numbered(3, 0, "три") + Numbered(3, 0, "четыре") +
             Numbered(4, 0, "первый") + Numbered(4, 0, "второй") + Numbered(5, 0, "точка") +
             Para("Глава", "<w:pStyle w:val=\"Heading1\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"),
         {{P, 0, 0, "a)а"},
          {P, 0, 0, "b)б"},
          {P, 0, 0, "III. три"},
          {P, 0, 0, "IV. четыре"},
          {P, 0, 0, "а) первый"},
          {P, 0, 0, "б) второй"},
          {P, 0, 0, "\u2022 точка"},
          {H, 1, 0, "1. <B>Глава</B>"}}},
        {"revisions, fields, hyperlinks, content controls, drawings",
         "<w:p><w:ins><w:r><w:t>вставлено </w:t></w:r></w:ins><w:del><w:r><w:delText>удалено</w:delText></w:r></w:del>"
         "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
         "<w:hyperlink><w:r><w:t> ссылка</w:t></w:r></w:hyperlink>"
         "<w:r><w:drawing><w:inline><w:t>картинка</w:t></w:inline></w:drawing></w:r></w:p>"
         "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/></w:sdtPr><w:sdtContent>" + Para("в элементе") + "</w:sdtContent></w:sdt>",
         {{P, 0, 0, "вставлено 7 ссылка"}, {P, 0, 0, "в элементе"}}},
    };
}

// Writes each case as a real file with the shared styles and numbering, reads it back and compares
// block by block.
TEST(DocxReader, ContentBecomesTemplateMarkup)
{
    // The file name is appended directly, so the folder has to come with its trailing separator.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("docx"));
    for (const ContentCase& c : ContentCases()) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so each file replaces the one before.
        const QString path = folder + QStringLiteral("case.docx");
        ASSERT_TRUE(docxmaker::WriteDocx(path, c.body, kStyles, kNumbering));
        // Declared inside the loop so that no blocks or reason from an earlier case can remain.
        DocxDocument document;
        QString why;
        ASSERT_TRUE(ReadDocx(path, document, &why)) << qPrintable(why);
        // This has to be an ASSERT: the loop below indexes the document's blocks by the expected
        // count, and a shorter result would be read past its end.
        ASSERT_EQ(document.blocks.size(), c.blocks.size());
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            const DocxBlock& block = document.blocks[i];
            EXPECT_EQ(block.html, QString::fromUtf8(c.blocks[i].html)) << "block " << i;
            EXPECT_EQ(block.kind, c.blocks[i].kind) << "block " << i;
            EXPECT_EQ(block.level, c.blocks[i].level) << "block " << i;
            EXPECT_EQ(block.alignment, c.blocks[i].alignment) << "block " << i;
        }
    }
}

// Checks what the content cases leave out: the page, the default font size and the plain text kept
// beside the markup.
TEST(DocxReader, PageDefaultSizeAndPlainText)
{
    // The page of the last section counts; an earlier section's does not.
    const QByteArray body =
        Para("до", "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\"/></w:sectPr>") + Para("&lt;w:t&gt;x&lt;/w:t&gt;") +
        "<w:p><w:r><w:t>Текст</w:t><w:br/><w:t>дальше</w:t></w:r></w:p>"
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" w:left=\"1701\" w:header=\"708\"/></w:sectPr>";
    const QString path = testenv::MakeTempFolder(QStringLiteral("docx")) + QStringLiteral("page.docx");
    ASSERT_TRUE(docxmaker::WriteDocx(path, body, kStyles));
    DocxDocument document;
    QString why;
    ASSERT_TRUE(ReadDocx(path, document, &why)) << qPrintable(why);
    // The numbers are Word's twentieths of a point, passed on unconverted: 11906 / 1440 * 25.4 is
    // 210 mm, the width of an A4 sheet. The earlier section has width and height the other way
    // round, so taking the wrong section would show here.
    EXPECT_EQ(document.page.width, 11906);
    EXPECT_EQ(document.page.height, 16838);
    EXPECT_EQ(document.page.top, 1134);
    EXPECT_EQ(document.page.right, 850);
    EXPECT_EQ(document.page.bottom, 1134);
    EXPECT_EQ(document.page.left, 1701);
    // Half-points from the document defaults in kStyles: 24 means 12 pt.
    EXPECT_EQ(document.defaultSizeHalfPoints, 24);
    // The closing section properties make no block of their own, so just the three paragraphs
    // count.
    ASSERT_EQ(document.blocks.size(), 3u);
    // The plain text has its entities resolved, while html on the next line keeps them escaped.
    EXPECT_EQ(document.blocks[1].plain, QStringLiteral("<w:t>x</w:t>")) << "markup in the text is text";
    EXPECT_EQ(document.blocks[1].html, QStringLiteral("&lt;w:t&gt;x&lt;/w:t&gt;"));
    // A line break is <BR> in the markup but a blank in the plain text, so the words on either
    // side stay apart.
    EXPECT_EQ(document.blocks[2].plain, QStringLiteral("Текст дальше"));
}

// Letters repeat after the alphabet ends and do not count on like digits: 27 is "aa" and 28 is
// "BB", not "AB". The Russian list has 28 letters, without ё, й, ъ, ы and ь, so 10 is К and 28 is
// я. Zero has no letter and falls back to decimal, as does the format ordinalText, while "none"
// gives an empty text.
TEST(DocxReader, NumberFormats)
{
    struct Case {
        int n;
        const char* format;
        const char* text;
    } cases[] = {
        {1, "decimal", "1"},          {12, "decimal", "12"},       {3, "lowerLetter", "c"},
        {27, "lowerLetter", "aa"},    {28, "upperLetter", "BB"},   {4, "upperRoman", "IV"},
        {1994, "upperRoman", "MCMXCIV"}, {9, "lowerRoman", "ix"},  {10, "russianUpper", "К"},  {28, "russianLower", "я"},
        {7, "decimalZero", "07"},     {3, "none", ""},             {5, "ordinalText", "5"},
        {0, "lowerLetter", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatWordNumber(c.n, QString::fromLatin1(c.format)), QString::fromUtf8(c.text))
            << c.n << " " << c.format;
}

// A refusal has three parts: ReadDocx returns false, the reason names what was wrong, and the
// document holds no blocks.
TEST(DocxReader, RefusesWhatIsNoReadableDocx)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bad"));
    // A valid document part. The cases cut it, extend it or put a broken part beside it, so each
    // has one defect.
    const QByteArray goodDocument = docxmaker::Document(Para("текст"));
    struct Case {
        const char* what;
        const char* file;
        docxmaker::Parts parts; // empty: the bytes below are the file
        QByteArray bytes;
        // Just a fragment is compared, so the wording around it may change, but the name of the
        // part or the kind of fault must stay in the message.
        const char* reason;     // a part of the reason given
    } cases[] = {
        {"not a zip", "text.docx", {}, QByteArray("Это просто текст, а не документ Word."), "zip"},
        {"an empty file", "empty.docx", {}, QByteArray(), "zip"},
        {"a cut zip", "cut.docx", {}, QByteArray("PK\x03\x04\x14\x00\x00\x00", 8), "zip"},
        {"no document part", "nodoc.docx", {{QStringLiteral("word/other.xml"), goodDocument}}, {}, "word/document.xml"},
        {"malformed document", "badxml.docx",
         {{QStringLiteral("word/document.xml"), goodDocument.left(goodDocument.size() - 20)}}, {}, "XML"},
        {"document of another kind", "other.docx",
         {{QStringLiteral("word/document.xml"), QByteArray("<html><body/></html>")}}, {}, "no Word document"},
        {"text after the root", "trailing.docx",
         {{QStringLiteral("word/document.xml"), goodDocument + "<extra/>"}}, {}, "XML"},
        {"malformed styles", "badstyles.docx",
         {{QStringLiteral("word/document.xml"), goodDocument},
          {QStringLiteral("word/styles.xml"), QByteArray("<w:styles xmlns:w=\"x\"><w:style>")}},
         {}, "word/styles.xml"},
        {"malformed numbering", "badnumbering.docx",
         {{QStringLiteral("word/document.xml"), goodDocument},
          {QStringLiteral("word/numbering.xml"), QByteArray("<w:numbering xmlns:w=\"x\"></w:num>")}},
         {}, "word/numbering.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + QString::fromLatin1(c.file);
        // The empty file has neither parts nor bytes. It takes the first branch and is written
        // with no content. The cut zip gives its length of 8 explicitly, because its bytes include
        // zeros that would otherwise end the literal early.
        if (c.parts.empty())
            ASSERT_TRUE(testenv::WriteFileBytes(path, c.bytes));
        else
            ASSERT_TRUE(docxmaker::WritePackage(path, c.parts));
        DocxDocument document;
        QString why;
        EXPECT_FALSE(ReadDocx(path, document, &why));
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.reason))) << qPrintable(why);
        // This matters most for the broken styles and numbering: there the document part itself is
        // good, and still nothing of it may be handed out.
        EXPECT_TRUE(document.blocks.empty());
    }
    DocxDocument document;
    QString why;
    // A path where no file exists. Here it is enough that some reason is given.
    EXPECT_FALSE(ReadDocx(folder + QStringLiteral("нет такого.docx"), document, &why));
    EXPECT_FALSE(why.isEmpty());
}

// Nesting is followed to a fixed depth and skipped beyond it, never by
// unbounded recursion; a start value beyond Word's limit counts from the limit.
TEST(DocxReader, DeepNestingAndHugeStartValues)
{
    // Puts one paragraph inside 20000 nested content controls. The same number of closing tags
    // follows, so the XML stays well formed and the depth alone is tested.
    QByteArray deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<w:sdt><w:sdtContent>";
    deep += Para("глубоко");
    for (int i = 0; i < 20000; ++i)
        deep += "</w:sdtContent></w:sdt>";
    // The start value is the largest 32-bit signed integer; counting one item on from it would
    // overflow.
    const QByteArray numbering =
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"2147483647\"/>"
        "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>";
    const QString path = testenv::MakeTempFolder(QStringLiteral("deep")) + QStringLiteral("deep.docx");
    // The deep part stands between ordinary paragraphs, which shows that reading goes on correctly
    // after the skipped levels. The styles are empty here.
    ASSERT_TRUE(docxmaker::WriteDocx(path, Para("до") + deep + Numbered(1, 0, "а") + Numbered(1, 0, "б"), QByteArray(),
                                     numbering));
    DocxDocument document;
    QString why;
    ASSERT_TRUE(ReadDocx(path, document, &why)) << qPrintable(why);
    // Three and not four: the paragraph in the depths is left out, and the document is read
    // without an error.
    ASSERT_EQ(document.blocks.size(), 3u);
    EXPECT_EQ(document.blocks[0].html, QStringLiteral("до"));
    // The start is cut to 32767. The cut applies to the start alone, so the next item goes on to
    // 32768.
    EXPECT_EQ(document.blocks[1].html, QStringLiteral("32767. а"));
    EXPECT_EQ(document.blocks[2].html, QStringLiteral("32768. б"));
}

// A part is never read beyond the limit, whatever the zip's directory says:
// a zip bomb is refused, not unpacked.
TEST(DocxReader, PartLimit)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("bomb")) + QStringLiteral("bomb.docx");
    // 200,000 blanks pack into a few hundred bytes.
    const QByteArray big = docxmaker::Document(Para(QByteArray(200000, ' ') + "x"));
    ASSERT_TRUE(docxmaker::WritePackage(path, {{QStringLiteral("word/document.xml"), big}}));
    // Makes sure the test has a real bomb: the part is over 200000 bytes, and the file must be
    // under 10000.
    EXPECT_LT(QFile(path).size(), 10000);

    // The package is used directly here because ReadPart takes the limit as an argument, so a
    // small one can be set for the test.
    CDocxPackage package;
    QString why;
    ASSERT_TRUE(package.Open(path, &why)) << qPrintable(why);
    QByteArray data;
    bool present = false;
    // The limit is about half of what the part unpacks to.
    EXPECT_FALSE(package.ReadPart(QStringLiteral("word/document.xml"), data, present, &why, 100000));
    // The flag tells a refused part from a missing one: here the part exists but is too large.
    EXPECT_TRUE(present);
    // What was unpacked before the limit was reached is not handed out.
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(why.contains(QStringLiteral("больше чем в"))) << qPrintable(why);

    // The limit is inclusive: with exactly the size of the part the read succeeds.
    ASSERT_TRUE(package.ReadPart(QStringLiteral("word/document.xml"), data, present, &why, big.size()));
    EXPECT_EQ(data, big) << "a part exactly at the limit is read whole";
    // A missing part is no failure. The call returns true and reports the absence through the
    // flag, so a caller has to look at both.
    ASSERT_TRUE(package.ReadPart(QStringLiteral("word/missing.xml"), data, present, &why));
    EXPECT_FALSE(present);
}

// What one document makes is bounded: past so many paragraphs and tables, or
// so much text, the document is refused with the reason instead of becoming a
// template too large to show.
TEST(DocxReader, DocumentBeyondTheBoundsIsRefused)
{
    // Builds a body of equal paragraphs, count of them with length characters each.
    auto paragraphs = [](int count, int length) {
        const QByteArray one = Para(QByteArray(length, 'x'));
        QByteArray body;
        // Takes the full size at once, so that appending many paragraphs does not grow and copy
        // the buffer over and over.
        body.reserve(one.size() * count);
        for (int i = 0; i < count; ++i)
            body += one;
        return body;
    };
    // Puts the whole body into the single cell of a table.
    auto inOneCell = [](const QByteArray& body) { return "<w:tbl><w:tr><w:tc>" + body + "</w:tc></w:tr></w:tbl>"; };
    const int longLength = 1 << 20;
    // The division rounds down, so this is how many paragraphs of 1048576 characters fit within
    // the bound. One more is then over it whatever the remainder, and one fewer stays clearly
    // below.
    const int longCount = kMaxDocxCharacters / longLength;
    // Paragraphs in a cell count although they end up in a single table block. Together with the
    // table itself, kMaxDocxBlocks of them are one over the bound, while the same number outside a
    // table is still read.
    const struct {
        const char* name;
        QByteArray body;
        bool read;
    } cases[] = {
        {"as many paragraphs as the bound", paragraphs(kMaxDocxBlocks, 1), true},
        {"one paragraph more", paragraphs(kMaxDocxBlocks + 1, 1), false},
        {"paragraphs in a table cell beyond the bound", inOneCell(paragraphs(kMaxDocxBlocks, 1)), false},
        {"text just within the bound", paragraphs(longCount - 1, longLength), true},
        {"more text than the bound", paragraphs(longCount + 1, longLength), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocxDocument document;
        QString why;
        // Passes the XML straight to the parser with no styles or numbering. No zip is involved,
        // so a refusal comes from the bounds on the document and not from the limit on a part.
        EXPECT_EQ(ParseDocxParts(docxmaker::Document(c.body), QByteArray(), QByteArray(), document, &why), c.read)
            << qPrintable(why);
        if (c.read) {
            EXPECT_FALSE(document.blocks.empty());
        } else {
            // Blocks gathered before the bound was passed must not remain, or a caller could show
            // part of a document that was refused.
            EXPECT_TRUE(document.blocks.empty());
            EXPECT_TRUE(why.contains(QStringLiteral("больше, чем вмещает шаблон"))) << qPrintable(why);
        }
    }
}

} // namespace

