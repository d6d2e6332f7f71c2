#pragma once
// The texts that the view builds from a document without asking the page:
// page measures for the print template, the header and footer of a printed
// page, the standalone page around a shown body, the status text of the
// document kind, and the structure item that a click in the change-template
// mode selects.
//
// The page set-up record is the header of section 0 of the settings tree:
// width `real1` (dbl1), height `val0`, margins bottom `val2`, right `val3`,
// top `val4`, left `val5`, all millimetres. Its paragraphs 0 to 5 are the six
// header and footer definitions. A template without that section or those
// paragraphs reads as zeros and empty texts.
//
// HTML read back from the page engine is searched without regard to letter
// case: the engine writes tags in lower case.
#include <QString>

class CPun;
class CTervikDoc;

// Inches per millimetre as the page measures use it.
constexpr double kInchesPerMm = 0.03937;

// The page set-up record of the document; a shared empty record when the
// template has none.
const CPun& PageSetupRecord(const CTervikDoc& doc);
// Header record of one header/footer definition (0 to 5); empty when missing.
const CPun& HeaderFooterDefinition(const CTervikDoc& doc, int index);

// GetPageParam (n): 1 width, 2 height, 3 top margin, 4 left margin, 5 content
// width (+1 mm), 6 content height, in inches as "%fin"; any other n gives "".
QString FormatPageParam(const CPun& setup, int n);


// The edit mode's page (its print form) shown on the sheet of the compose
// mode: the desk in the compose mode's colour (SheetDeskColour of
// composer/composer.h, by the ribbon look), the white sheet with its frame and the page set-up's
// margins around the text. Only a style before the head's end is added: the
// body, which is what the edited text keeps, stays as it is. A record without
// a usable width leaves the page as it is.
QString FramedEditPage(const QString& page, const CPun& setup);

// The definition (0 to 5) whose left (text1), centre (text2) and right
// (text5) texts a page's header or footer shows: 0 (header) or 3 (footer),
// the next one on page 1 and the one after on even pages when switched on
// (flag 1).
int HeaderFooterTextIndex(const CTervikDoc& doc, int page, bool footer);
// The definition whose face (text3), size in points (val0), distance from the
// paper's edge in millimetres (val4) and separator switch (number) the
// header (0) or the footer (1) has.
const CPun& HeaderFooterStyle(const CTervikDoc& doc, bool footer);

// The absolutely positioned DIV of a printed page's header (footer = false)
// or footer, before its fields are expanded.
QString BuildHeaderFooterDiv(const CTervikDoc& doc, int page, bool footer);
// The DIV with its fields expanded for the page and the page count; the
// highlight switches are off during the expansion and restored afterwards.
QString GetMyHeaderFooter(CTervikDoc& doc, int page, int total, bool footer);

// "Test - %d" with a process-wide call counter that starts at 0.
QString NextTextRefresh();

// Stores the print template's zoom as the number setting "ZoomNumber".
void StorePrintZoom(int zoom);

// The standalone page of a shown body. A body in the program's sheet
// (FindPageSheet) gives all of the sheet's cell, what stands before its first
// paragraph included; any other body loses everything before its first "<div"
// and then a trailing "</td></tr></tbody></table>", both ignoring letter case.
// The text goes into a new sheet of the content width.
QString BuildStandalonePage(const QString& bodyHtml, const CPun& setup);

// The inner text of the BODY element of a page (ignoring letter case); the
// whole text when it has no BODY tag.
QString ExtractBodyHtml(const QString& pageHtml);

// The status text that tells the document kind; an empty text means that
// nothing is written (no document and not in the text-edit mode).
QString DocumentKindStatusText(int frameMode, const CTervikDoc* doc);

// The structure item code of a click in the change-template mode (Bing x, y,
// z): a part of the body tree when y is 2002 (x less the program's offset
// 2113 in program B, 2000 in program A; the offset itself selects nothing),
// else a clause group x, or its clause y when z is not 0.
bool BingIsPart(int y);
int BingItemCode(int x, int y, int z);

// The text with everything from its last "</di" (any letter case) on
// replaced by "</DIV>"; unchanged without one.
QString TruncateAfterLastDivAnyCase(const QString& text);
