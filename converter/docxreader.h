#pragma once
// The content of a ".docx" as the converter keeps it: a sequence of blocks
// (paragraphs, headings, tables) whose text is already markup for a template,
// and the page of the document's last section.
//
// What is read: word/document.xml (paragraphs, runs, tables), word/styles.xml
// (heading styles and outline levels, the styles' bold, italic, underline,
// alignment and numbering, the default font size) and word/numbering.xml
// (automatic numbering, written out as the numbers Word shows). Texts are
// escaped as HTML; the braces "{" and "}" too, so that a brace in the Word text
// is shown as it is and never read as a field of the template.
//
// Not carried over: pictures and drawings, text boxes, footnotes and endnotes,
// comments, headers and footers, field codes (their last shown result is kept),
// bookmarks and hyperlink targets (the text is kept), fonts and font sizes of
// runs, colours, highlighting, strike-through, sub- and superscript, indents,
// spacing, tab stops (a tab becomes blanks), page breaks, columns, sections
// other than the last one's page, merged table cells (a cell covered by the one
// above is left empty), table borders and widths, nested tables (their cells
// become lines of the outer cell), deleted revisions (inserted ones are kept),
// empty paragraphs, and the numbering formats other than decimal, letters,
// Roman numerals, Cyrillic letters (without ё, й, ъ, ы, ь) and bullets (these are counted in decimal).
#include <QByteArray>
#include <QString>
#include <vector>

struct DocxBlock {
    enum Kind { Paragraph, Heading, Table };
    Kind kind = Paragraph;
    // A heading's level: 0 for a title, 1 to 9 for "Heading 1" to "Heading 9"
    // (or the outline level plus one).
    int level = 0;
    // 0 left, 1 centre, 2 right, 3 justified (the template's alignment codes).
    int alignment = 0;
    QString html;  // the block as template markup
    QString plain; // its text alone (for captions)
};

// The page of the document (twentieths of a point, as Word stores them);
// 0 where the document gives no value.
struct DocxPage {
    int width = 0;
    int height = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

struct DocxDocument {
    std::vector<DocxBlock> blocks;
    DocxPage page;
    // The document's default font size in half points; 0 when not given.
    int defaultSizeHalfPoints = 0;
};

// What one document may make, far beyond any real contract (a contract of
// 500 pages has some 10,000 paragraphs and 2 million characters of markup):
// paragraphs and tables (those in table cells included), and characters of
// text and markup (a template stores two bytes a character).
constexpr int kMaxDocxBlocks = 100000;
constexpr int kMaxDocxCharacters = 16 * 1024 * 1024;

// Reads the ".docx" at the path. False, with the reason in `why`, when the file
// is no readable ".docx": not a zip package, no word/document.xml, a part that
// is no well-formed XML or unpacks beyond the part limit; or when it makes more
// than the bounds above.
bool ReadDocx(const QString& path, DocxDocument& document, QString* why);

// The same from the three parts' XML (the styles and numbering may be empty).
bool ParseDocxParts(const QByteArray& documentXml, const QByteArray& stylesXml, const QByteArray& numberingXml,
                    DocxDocument& document, QString* why);

// The text escaped for a template: & < > " and the braces as character references.
QString EscapeTemplateText(const QString& text);

// The number text of counter `n` in a Word number format ("decimal",
// "lowerLetter", "upperRoman" …); a format it does not know counts in decimal,
// "none" gives nothing.
QString FormatWordNumber(int n, const QString& format);
