/*
 * Builds the HTML text and measures of a document's pages: header and footer blocks, standalone
 * pages, the framed sheet for editing, and small helpers that cut or label such text. Page
 * measures are kept in millimetres in the record at item 0 of the document's settings tree, and
 * the header and footer definitions hang below that item. A header or footer goes through three
 * stages: its text is picked by page number, laid out as an absolutely positioned DIV, then
 * expanded by the field parser. That last stage temporarily changes highlight flags shared with
 * the rest of the program.
 */
#include "htmlview/pagetext.h"

#include <cmath>

#include "composer/composer.h"
#include "composer/styleunits.h"
#include "fields/parser.h"
#include "model/htmltext.h"
#include "model/shell.h"
#include "platform/appcontext.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// Stands in for a missing record, so that the lookups below can return a reference and their
// callers need no null test. The static object lives until the program ends, so the reference
// never dangles.
const CPun& EmptyRecord()
{
    static const CPun empty;
    return empty;
}

// Six decimals are written, so 1 becomes "1.000000in".
QString Inches(double value) { return QString::asprintf("%fin", value); }

} // namespace

// The result refers into the document's own tree, so don't hold it across a change to that tree.
const CPun& PageSetupRecord(const CTervikDoc& doc)
{
    const CRaz* setup = doc.body.settingsTree.GetRaz(0);
    return setup ? setup->header : EmptyRecord();
}

// Indexes 0 to 2 are used for header texts and 3 to 5 for footer texts. A missing setup item and a
// missing definition both end in the empty record.
const CPun& HeaderFooterDefinition(const CTervikDoc& doc, int index)
{
    const CRaz* setup = doc.body.settingsTree.GetRaz(0);
    const CPar* definition = setup ? setup->GetPar(index) : nullptr;
    return definition ? definition->header : EmptyRecord();
}

// Parameters 5 and 6 are the width and height left between the margins. The width gets one
// millimetre more: a 210 mm sheet with margins of 20 and 10 gives 181 mm, converted to inches. An
// unknown number gives a null string.
QString FormatPageParam(const CPun& setup, int n)
{
    const double k = kInchesPerMm;
    switch (n) {
    case 1: return Inches(setup.real1 * k);
    case 2: return Inches(setup.val0 * k);
    case 3: return Inches(setup.val4 * k);
    case 4: return Inches(setup.val5 * k);
    case 5: return Inches(setup.real1 * k - (setup.val3 * k + setup.val5 * k) + k);
    case 6: return Inches(setup.val0 * k - (setup.val2 * k + setup.val4 * k));
    default: return QString();
    }
}

int HeaderFooterTextIndex(const CTervikDoc& doc, int page, bool footer)
{
    // Page 1 and even pages have their own texts when switched on.
    const int base = footer ? 3 : 0;
    // Page 1 is odd, so the two special cases can't compete. For a footer on page 4, definition 5
    // is taken if its flag is 1, otherwise definition 3.
    if (page == 1 && HeaderFooterDefinition(doc, base + 1).flag == 1)
        return base + 1;
    if (page % 2 == 0 && HeaderFooterDefinition(doc, base + 2).flag == 1)
        return base + 2;
    return base;
}

// The style doesn't follow the text chosen for the page: it comes from definition 0 for headers
// and 1 for footers, whatever the page number.
const CPun& HeaderFooterStyle(const CTervikDoc& doc, bool footer)
{
    return HeaderFooterDefinition(doc, footer ? 1 : 0);
}

// Field codes are still unexpanded in the result; GetMyHeaderFooter expands them. The texts are
// inserted as markup, without escaping.
QString BuildHeaderFooterDiv(const CTervikDoc& doc, int page, bool footer)
{
    const CPun& texts = HeaderFooterDefinition(doc, HeaderFooterTextIndex(doc, page, footer));
    const CPun& style = HeaderFooterStyle(doc, footer);
    const CPun& setup = PageSetupRecord(doc);

    const float k = float(kInchesPerMm);
    const float left = float(setup.val5) * k;
    const float position = float(style.val4) * k;
    const float width = float(setup.real1) * k - (float(setup.val3) * k + float(setup.val5) * k);
    // The cast drops any fraction of the point size.
    const QString size = QString::asprintf("%d.0pt", int(style.val0));

    const QString& leftText = texts.text1;
    const QString& centreText = texts.text2;
    const QString& rightText = texts.text5;
    const bool anyText = !leftText.isEmpty() || !centreText.isEmpty() || !rightText.isEmpty();

    QString div = footer ? QStringLiteral("<DIV ID='myfooteri") : QStringLiteral("<DIV ID='myheaderi");
    div += QString::asprintf("%d", page);
    div += QStringLiteral("' STYLE='position:absolute;");
    div += QStringLiteral("font-family:") + StyleFontFace(style.text3) + QStringLiteral(";");
    div += QStringLiteral("font-size:") + size + QStringLiteral(";");
    div += QStringLiteral("color:gray;\n");
    // The separating line is drawn only when there is text for it to set off.
    if (style.number != 0 && anyText)
        div += footer ? QStringLiteral("border-top:1px solid gray;\n") : QStringLiteral("border-bottom:1px solid gray;\n");
    if (footer)
        div += QStringLiteral("top:null;") + QStringLiteral("bottom:") + QString::asprintf("%f", double(position)) +
               QStringLiteral("in; ");
    else
        div += QStringLiteral("top:") + QString::asprintf("%f", double(position)) + QStringLiteral("in; ");
    div += QStringLiteral("width:") + QString::asprintf("%f", double(width)) + QStringLiteral("in; ");
    div += QStringLiteral("left:") + QString::asprintf("%f", double(left)) + QStringLiteral("in;'> ");

    div += QStringLiteral("<TABLE STYLE='font-size:") + size;
    // A text standing alone gets 98% of the width, and the empty cells keep 1% each. This first
    // case also takes a block with no text at all.
    if (centreText.isEmpty() && rightText.isEmpty()) {
        div += QStringLiteral(";' WIDTH=100%><TR><TD STYLE='width:98%;text-align:left;'>") + leftText +
               QStringLiteral("</TD><TD STYLE='width:1%;'></TD><TD STYLE='width:1%;'></TD</TR></TABLE></DIV>");
    } else if (centreText.isEmpty() && leftText.isEmpty()) {
        div += QStringLiteral(";' WIDTH=100%><TR><TD STYLE='width:1%;'></TD><TD STYLE='width:1%;'></TD>"
                              "<TD STYLE='width:98%;text-align:right;'>") +
               rightText + QStringLiteral("</TD</TR></TABLE></DIV>");
    } else if (centreText.isEmpty()) {
        div += QStringLiteral(";' WIDTH=100%><TR><TD STYLE='width:50%;text-align:left;'>") + leftText +
               QStringLiteral("</TD><TD STYLE='width:1%;'></TD><TD STYLE='width:49%;text-align:right;'>") + rightText +
               QStringLiteral("</TD</TR></TABLE></DIV>");
    } else if (leftText.isEmpty() && rightText.isEmpty()) {
        div += QStringLiteral(";' WIDTH=100%><TR><TD STYLE='width:1%;'></TD><TD STYLE='width:98%;text-align:center;'>") +
               centreText + QStringLiteral("</TD><TD STYLE='width:1%;'></TD</TR></TABLE></DIV>");
    } else {
        // A centre text with a neighbour on at least one side: the outer columns are equal, so the
        // centre stays in the middle even when one side is empty.
        div += QStringLiteral(";' WIDTH=100%><TR><TD STYLE='width:33%;text-align:left;'>") + leftText +
               QStringLiteral("</TD><TD STYLE='width:34%;text-align:center;'>") + centreText +
               QStringLiteral("</TD><TD STYLE='width:33%;text-align:right;'>") + rightText +
               QStringLiteral("</TD</TR></TABLE></DIV>");
    }
    return div;
}

QString GetMyHeaderFooter(CTervikDoc& doc, int page, int total, bool footer)
{
    const QString div = BuildHeaderFooterDiv(doc, page, footer);
    // Highlighting is switched off in both places while the parser runs, and the old values are
    // put back afterwards, because the flags outlive this call.
    const int savedFrame = g_appState.highlightText;
    const int savedDoc = doc.highlightFields;
    g_appState.highlightText = 0;
    doc.highlightFields = 0;
    QString expanded;
    {
        // The block destroys the parser before the flags are restored, so its whole life passes
        // with highlighting off.
        CParser parser(&doc);
        expanded = parser.ParseForPage(div, page, total);
    }
    g_appState.highlightText = savedFrame;
    doc.highlightFields = savedDoc;
    // The header and footer texts are the template's markup: a length written
    // there without its unit gets one.
    return PageStylesWithUnits(expanded);
}

// Successive calls give "Test - 0", "Test - 1" and so on. The counter is shared by all callers and
// starts again with the program.
QString NextTextRefresh()
{
    static int counter = 0;
    return QString::asprintf("Test - %d", counter++);
}

void StorePrintZoom(int zoom)
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("ZoomNumber"), uint32_t(zoom));
}

// The table width is the sheet less its left and right margins, in millimetres: 210 with 20 and 10
// gives 180.
QString BuildStandalonePage(const QString& bodyHtml, const CPun& setup)
{
    const float width = float(setup.real1) - float(setup.val3) - float(setup.val5);
    QString body = bodyHtml;
    qsizetype sheetStart = 0, sheetEnd = 0;
    if (FindPageSheet(body, &sheetStart, &sheetEnd)) {
        // The body in the program's sheet: all of the sheet's cell is the
        // text, also what stands before its first paragraph (a user's table or
        // line at the top); the new page's sheet takes the place of the old.
        body = body.mid(sheetStart, sheetEnd - sheetStart);
    } else {
        // Without a recognised sheet, the text is taken from its first DIV on. A body with no DIV
        // goes in whole.
        const qsizetype div = body.indexOf(QLatin1String("<div"), 0, Qt::CaseInsensitive);
        if (div >= 0) {
            body = body.mid(div);
            // The cut above removed the opening tags of the old table, so its closing tags must go
            // too, or they would close the new table early.
            static const QLatin1String tail("</TD></TR></TBODY></TABLE>");
            if (body.endsWith(tail, Qt::CaseInsensitive))
                body.chop(tail.size());
        }
    }
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                          "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                          "<STYLE type=\"text/css\"> BODY {background-color: #FFFFFF;} </STYLE></HEAD>\r\n\r\n"
                          "<BODY><TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE=") +
           QString::asprintf("'width:%fmm;'", double(width)) + QStringLiteral(" CLASS=tervik-pagetable><TBODY><TR><TD>") + body +
           QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>");
}

QString FramedEditPage(const QString& page, const CPun& setup)
{
    // A width that is infinite, not a number or below 1 mm can't make a sheet, so the page comes
    // back unchanged.
    if (!std::isfinite(setup.real1) || setup.real1 < 1)
        return page;
    const int top = setup.val4, right = setup.val3, bottom = setup.val2, left = setup.val5;
    // In CSS, min-height doesn't count the padding, so the margins are taken off here and return
    // as padding: 297 with 20 above and below gives 257.
    const int height = qMax(0, int(setup.val0) - top - bottom);
    // The desk keeps 12 pixels around the sheet, also when the window is
    // narrower than the sheet (auto margins are 0 then).
    // The desk has the compose mode's colour, which follows the ribbon look.
    const QString style = QStringLiteral("<STYLE id=\"tervik-sheet\">HTML {background-color: ") + SheetDeskColour() +
                          QStringLiteral("; padding: 0 12px;} ") +
                          QString::asprintf("BODY {background-color: #FFFFFF; width: fit-content; min-height: %dmm; "
                                            "margin: 12px auto; padding: %dmm %dmm %dmm %dmm; "
                                            "border: 1px solid #646464; box-shadow: 3px 3px 4px #646464;}",
                                            height, top, right, bottom, left) +
                          QStringLiteral("</STYLE>");
    // At the end of the head, these rules follow the page's own BODY rules and win over equal
    // ones. A page without a closing head tag gets the style in front.
    const qsizetype headEnd = page.indexOf(QLatin1String("</HEAD>"), 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        return style + page;
    return page.left(headEnd) + style + page.mid(headEnd);
}

// Text without a body tag is returned whole, while a body tag that never closes gives a null
// string.
QString ExtractBodyHtml(const QString& pageHtml)
{
    const qsizetype open = pageHtml.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (open < 0)
        return pageHtml;
    const qsizetype openEnd = pageHtml.indexOf(QLatin1Char('>'), open);
    if (openEnd < 0)
        return QString();
    // The search runs from the end, so an earlier "</body" inside the text doesn't cut it short.
    // In "<BODY>ab</BODY>" openEnd is 5 and close is 8, which leaves "ab". If no closing tag
    // follows the opening one, the text runs to the end.
    qsizetype close = pageHtml.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    if (close < openEnd)
        close = pageHtml.size();
    return pageHtml.mid(openEnd + 1, close - openEnd - 1);
}

QString DocumentKindStatusText(int frameMode, const CTervikDoc* doc)
{
    // The frame's mode is tested before the document, so text editing has its label even with no
    // document.
    if (frameMode == ViewModeEditText)
        return QStringLiteral("Обычный (нешаблонный) текст");
    if (doc == nullptr)
        return QString();
    switch (doc->documentKind) {
    case DocKindTemplate: return QStringLiteral("Шаблон");
    case DocKindRegister: return QStringLiteral("Подшивка");
    case DocKindArchivedText: return QStringLiteral("Архивный текстовый документ");
    default: return QStringLiteral(" ");
    }
}

// Only the low 16 bits count, so 67538 (65536 + 2002) matches too.
bool BingIsPart(int y) { return (y & 0xFFFF) == 2002; }

// Packs two 16-bit numbers into one code. With x = 10 and y = 3, a nonzero z gives 3 * 65536 + 10
// = 196618; a zero z puts 777 in the upper half instead of y. For a part, the upper half is x less
// the profile's offset and the lower half is 777.
int BingItemCode(int x, int y, int z)
{
    x &= 0xFFFF;
    y &= 0xFFFF;
    if (BingIsPart(y)) {
        const int offset = CurrentProfile().partIdOffset;
        // The offset itself, or anything below it, names no part.
        const int part = x > offset ? x - offset : 777;
        // Shifting as unsigned keeps a large upper half from overflowing a signed int.
        return int((uint32_t(part) << 16) | 777u);
    }
    return int((uint32_t(z != 0 ? y : 777) << 16) | uint32_t(x));
}

// Everything from the last "</DI" on is replaced by one whole closing tag, which also mends a tag
// broken off in the middle: "<DIV>a</di" becomes "<DIV>a</DIV>".
QString TruncateAfterLastDivAnyCase(const QString& text)
{
    const qsizetype at = text.lastIndexOf(QLatin1String("</DI"), -1, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    return text.left(at) + QStringLiteral("</DIV>");
}
