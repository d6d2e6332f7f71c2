#pragma once
// What the print and the preview lay out besides the page itself: the paper
// and margins of a document, and the layer of page-sized boxes that holds each
// printed page's header and footer.
//
// The page set-up lives in section 0 ("PageSetup") of the settings tree; a
// template without it, or with fewer than six header/footer paragraphs, gets
// the page the composer lays out in that case first (A4, margins 19/19/10/19
// mm, Arial 8 pt headers 2 mm from the top, footers 12 mm from the bottom), so
// that nothing is read from a record that is not there.
#include <QString>

class CTervikDoc;
class CRaz;

// The completed "PageSetup" section (section 0 of the settings tree).
CRaz& EnsurePageSetup(CTervikDoc& doc);

// Paper and margins in millimetres, as stored (width × height, not turned).
struct PrintPaper {
    double width = 210, height = 297;
    double top = 0, left = 0, bottom = 0, right = 0;
    // Width not smaller than height.
    bool IsLandscape() const { return width >= height; }
};
PrintPaper PaperOf(CTervikDoc& doc);

// The page of header and footer boxes: one box of the paper's size per page,
// each holding that page's header and footer DIVs (GetMyHeaderFooter with the
// page number and the page total) where the template places them; printed
// without margins, page i of it lies over page i of the document.
QString BuildHeaderFooterLayer(CTervikDoc& doc, int pageCount);
