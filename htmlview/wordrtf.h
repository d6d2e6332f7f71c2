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
// rows as lines). Closing tags that close nothing are left out. Pictures,
// colours and borders are not kept.
#include <QByteArray>
#include <QString>

struct RtfPage {
    int width = 210, height = 297;                  // millimetres
    int top = 20, right = 20, bottom = 20, left = 20; // margins, millimetres
    bool landscape = false;
};

// The page as a Rich Text document (7-bit text; letters beyond ASCII as
// Unicode escapes).
QByteArray HtmlToRtf(const QString& html, const RtfPage& page);
