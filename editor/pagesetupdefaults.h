#pragma once
// The page set-up section of a document's settings tree, made complete before
// the print template or a page dialog reads it: a template without the
// "PageSetup" section, or with fewer than six header/footer paragraphs, gets
// the page the composer lays out in that case (A4, margins 19/19/10/19 mm,
// Arial 8 pt headers 2 mm from the top, footers 12 mm from the bottom), so
// nothing is ever read from a record that is not there.
class CTervikDoc;
class CRaz;

// The completed "PageSetup" section (section 0 of the settings tree).
CRaz& EnsurePageSetup(CTervikDoc& doc);

class QString;

// The C library's reading of a number typed into an edit: leading blanks, an
// optional sign and the digits that follow; anything else reads as 0.
int ReadEditInteger(const QString& text);
