#pragma once
// The page that a template without a usable page set-up gets: A4 (210 × 297
// mm), margins left 19, right 19, top 10, bottom 19 mm; header and footer
// lines in Arial 8 pt, the header 2 mm from the top of the page, the footer 12
// mm from its bottom. The composer lays out this page, and the print completes
// a missing set-up with it, so both read the same numbers from here.
class CPun;

// Paper size and margins of the page record (section 0's header).
void SetDefaultPageSize(CPun& page);

// Font and offset of header/footer line `index` (0 the header, 1 the footer).
void SetDefaultHeaderFooterLine(CPun& line, int index);
