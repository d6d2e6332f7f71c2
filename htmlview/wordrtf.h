#pragma once
// The Word export's file: the composed page as a Rich Text document, which
// Word opens as a ".doc" and LibreOffice opens in Writer as a text document
// (an HTML file would open in Writer/Web, as a web page).
//
// What is kept of the page: paragraphs (DIV, P, headings, list items) with
// their alignment, first-line indent and space above; bold, italic and
// underlined text, its size and font face; line and page breaks; tables with
// more than one cell in a row (a table of single cells only lays the page out
// and gives its content as paragraphs; a table inside a table cell gives its
// rows as lines; the space above a row stands above each of its cells).
// Closing tags that close nothing are left out. Pictures (IMG) are embedded
// at the size the page gives them (style width/height in px or another unit,
// zoom, or the width/height attributes; otherwise their own size in pixels at
// 96 dpi): PNG and JPEG files as they are, any other picture (GIF, BMP …)
// converted to PNG; only a picture file inside the page's picture folders
// (htmlview/pictures.h) is read. Colours and borders are not kept.
//
// Headers and footers are written as the document's own: one gray line with
// the left, centre and right texts at the margin, the centre and the right
// edge, a separator line under a header or over a footer, and the page number
// and page count as Word fields that count the file's real pages.
#include <QByteArray>
#include <QString>
#include <QStringList>

// In header and footer texts these numbers stand for the page number and the
// page count; they become Word's PAGE and NUMPAGES fields.
constexpr int kRtfPageNumberMark = 2080000001;
constexpr int kRtfPageCountMark = 2080000002;

// One header or footer line: its texts (HTML) and their font.
struct RtfHeaderFooter {
    QString left, centre, right;
    QString font;
    int points = 10;
    bool separator = false; // a line under a header, over a footer
    bool IsEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
};

// The headers and footers of the pages: `odd` on every page unless page 1 or
// the even pages have their own (`first`, `even` set).
struct RtfHeaderFooterSet {
    RtfHeaderFooter odd, first, even;
    bool hasFirst = false, hasEven = false;
    int offset = 0; // millimetres from the paper's edge
    bool IsEmpty() const
    {
        return odd.IsEmpty() && (!hasFirst || first.IsEmpty()) && (!hasEven || even.IsEmpty());
    }
};

struct RtfPage {
    int width = 210, height = 297;                  // millimetres
    int top = 20, right = 20, bottom = 20, left = 20; // margins, millimetres
    bool landscape = false;
    RtfHeaderFooterSet header, footer;
    // The folders pictures may be read from (PictureFolders); with none, no
    // picture is embedded.
    QStringList pictureFolders;
};

// The page as a Rich Text document (7-bit text; letters beyond ASCII as
// Unicode escapes).
// `leftOut`, when given, receives the address of each picture that could not
// be embedded (outside the folders, missing, or not a picture that reads).
QByteArray HtmlToRtf(const QString& html, const RtfPage& page, QStringList* leftOut = nullptr);
