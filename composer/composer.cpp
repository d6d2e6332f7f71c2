// The page skeleton: head, sheet frame, print form, the body by document kind,
// the print variant with its colour replacements and the page around a text
// edited by hand.
#include "composer/composer.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QRegularExpressionMatchIterator>

#include <algorithm>
#include <cmath>

#include "model/htmltext.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "composer/pagedefaults.h"
#include "composer/styleunits.h"

namespace {

// The composer writes the revised page markup (the profile says).
bool RevisedMarkup() { return CurrentProfile().revisedPageMarkup; }

// Leaves the HEAD element open: PrintHead or ScreenHead has to follow directly, adding its STYLE
// block and the closing tag.
const QString kDocType = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD><META http-equiv=Content-Type "
    "content=\"text/html; charset=utf-8\"><TITLE></TITLE>");

// Cancels the default action of every mouse press and blocks text selection
// while a mouse button is held down.
const QString kSelectionBlockingScript = QStringLiteral(
    "<script> function returnFalse(e){  return false;}function cancelEvent(e){ "
    " if(e.preventDefault)e.preventDefault();  else e.returnValue=false;} function"
    " addHandler(e,event,action,param){ "
    " if(document.addEventListener)e.addEventListener(event,action,param);  else"
    " if(document.attachEvent)e.attachEvent('on'+event,action);  else e['on'+event]=action;} function"
    " removeHandler(e,event,action,param){ "
    " if(document.addEventListener)e.removeEventListener(event,action,param);  else"
    " if(document.attachEvent)e.detachEvent('on'+event,action);  else e['on'+event]=returnFalse;}"
    " addHandler(document,'mousedown',mouseDown,false);addHandler(document,'mouseup',mouseUp,false);"
    " function mouseDown(e){  e=e||event;  cancelEvent(e); "
    " addHandler(document,'selectstart',returnFalse,false);} function mouseUp(e){ "
    " removeHandler(document,'selectstart',returnFalse,false);}</script>");

// mouseDown and mouseUp are defined by kSelectionBlockingScript, so ScreenHead writes that script
// before this tag.
const QString kScreenBody = QStringLiteral("<BODY onmousedown=\"mouseDown(this)\" onmouseup=\"mouseUp(this)\"> ");
// ReplacePageBreakParagraphs searches for this exact string, and its regular expression spells out
// the same declarations. A change here has to be made in that pattern too, or breaks in texts read
// back from the page engine are no longer found.
const QString kPageBreakParagraph =
    QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");

// Replaces every page-break paragraph by the text: as the composer writes it
// and as the page engine gives it back (tags in lower case, the attribute in
// double quotes, the zero-width non-joiner as a character).
void ReplacePageBreakParagraphs(QString& text, const QString& with)
{
    // The composer's own form goes first, as a plain case-sensitive search. Only a page that still
    // mentions a page break after it pays for the regular expression.
    text.replace(kPageBreakParagraph, with);
    if (!text.contains(QLatin1String("page-break-after"), Qt::CaseInsensitive))
        return;
    // The back reference \1 asks for the same quote at both ends of the attribute. The joiner is
    // accepted as a number, as a named entity or as the character itself: decimal 8204 is
    // hexadecimal 200C.
    static const QRegularExpression engineForm(
        QStringLiteral("<p\\s+style\\s*=\\s*([\"'])\\s*page-break-after:\\s*always;\\s*height:\\s*2px;\\s*"
                       "font-face:\\s*2px;?\\s*\\1\\s*>(?:&#8204;|&zwnj;|\\x{200C})</p>"),
        QRegularExpression::CaseInsensitiveOption);
    // In this overload a backslash with a digit inside the replacement text would be read as a
    // captured group, which the plain replacement above does not do.
    text.replace(engineForm, with);
}

// The colours around the sheet: the page background and the start colours of
// the shadow gradients (program A: grey; program B: by the ribbon look).
struct FrameColours {
    // Also the end colour of every gradient, so that the shadow fades into the desk around the
    // sheet.
    QString background;
    QString start;
    // Used for one cell only, the corner at the right end of the bottom shadow row.
    QString lastStart;
};

// Values are in the order background, start, lastStart. The look is read anew on each call, so a
// changed look shows with the next composition. For LookBlack all three are equal: the gradients
// run from a colour to itself and no shadow is seen.
FrameColours CurrentFrameColours()
{
    if (!CurrentProfile().ribbonLooks)
        return {QStringLiteral("#ABABAB"), QStringLiteral("#83858B"), QStringLiteral("#A8AAB2")};
    switch (g_appState.applicationLook) {
    case LookBlack:
        return {QStringLiteral("#464646"), QStringLiteral("#464646"), QStringLiteral("#464646")};
    case LookSilver:
        return {QStringLiteral("#AAAEB5"), QStringLiteral("#83858B"), QStringLiteral("#A8AAB2")};
    case LookAqua:
        return {QStringLiteral("#B0B7C9"), QStringLiteral("#83858B"), QStringLiteral("#A8AAB2")};
    default:
        return {QStringLiteral("#A4C3EB"), QStringLiteral("#83858B"), QStringLiteral("#A8AAB2")};
    }
}

// Type 1 runs the gradient from left to right, for the shadow at the sheet's right edge; type 0
// runs it from top to bottom, for the shadow below the sheet. The result ends with its semicolon,
// so callers can put it anywhere in a style attribute.
QString Gradient(const QString& start, const QString& end, int type)
{
    return QStringLiteral("filter:progid:DXImageTransform.Microsoft.Gradient(startColorStr=") + start +
           QStringLiteral(", endColorStr=") + end + QStringLiteral(", gradientType=") + QString::number(type) +
           QStringLiteral(");");
}

// %f writes six decimals, so 170 becomes "170.000000mm".
QString Millimetres(double value) { return QString::asprintf("%fmm", value); }

// A literal, case-sensitive replacement over the whole page: the spellings given by the callers
// have to match the markup letter for letter.
void ReplaceAll(QString& page, const char16_t* from, const char16_t* to)
{
    page.replace(QString::fromUtf16(from), QString::fromUtf16(to));
}

// The print colours (the revised markup writes "color:aliceblue" without its
// ";" in an edited text and "lightsteelblue" without its "=").
void ApplyColourReplacements(QString& page, bool revisedEdit, bool revised)
{
    ReplaceAll(page, u"floralwhite", u"white");
    ReplaceAll(page, u"color:#0000BD", u"color:#000000");
    ReplaceAll(page, u"color:#00007D", u"color:#000000");
    ReplaceAll(page, u"cursor:hand;", u"cursor:default;");
    ReplaceAll(page, u"#9ACFBB", u"#FFFFFF");
    ReplaceAll(page, u"#EEEEEE", u"#FFFFFF");
    // The form without the semicolon also matches where the colour is the last declaration of a
    // style.
    if (revisedEdit)
        ReplaceAll(page, u"color:aliceblue", u"color:white");
    else
        ReplaceAll(page, u"color:aliceblue;", u"color:white;");
    // Without the "=", the name is replaced wherever it stands, also inside a style. With it, only
    // an unquoted attribute value such as BGCOLOR=lightsteelblue changes.
    if (revised && !revisedEdit)
        ReplaceAll(page, u"lightsteelblue", u"white");
    else
        ReplaceAll(page, u"=lightsteelblue", u"=white");
}

void ApplyJournalReplacements(QString& page)
{
    // Background tints of the control journal, all turned to white. ComposePrintHtml applies them
    // only to DocKindControl, and only when a text for editing is made without the revised markup.
    static const char16_t* const colours[] = {u"#CC8CCC", u"#FFE6FF", u"#FFFAFF", u"#E8FFFF", u"#E9E9FF", u"#F8FFFF",
                                              u"#F8F8FF", u"#F0FFFF", u"#7CB9B9", u"#A8A8E8", u"#DCFFFF", u"#50B9B9"};
    for (const char16_t* colour : colours)
        ReplaceAll(page, colour, u"#FFFFFF");
}

void ApplyPageBreakReplacements(QString& page)
{
    // The new break is written as "<br style=...", which none of the three replacements below
    // match; a plain "<br>" here would be turned into an empty paragraph by them.
    ReplacePageBreakParagraphs(page, QStringLiteral("&nbsp;<br style='page-break-before:always;clear:both;'/>"));
    ReplaceAll(page, u"<BR>", u"<p></p>");
    ReplaceAll(page, u"<br />", u"<p></p>");
    ReplaceAll(page, u"<br>", u"<p></p>");
}

// Adapter between the document's composer interface and CPageComposer. Since the composer lives
// for one call, whatever has to last until the next one, such as m_lastPageLength or
// m_strPageHead, is kept in the document.
class CComposerHook : public IPageComposer {
public:
    QString ComposePageHtml(CTervikDoc& doc, int printForm) override
    {
        // The hook has no way to pass noWrapTable; only ComposePrintHtml sets it, calling the
        // composer directly.
        return CPageComposer(doc).ComposePageHtml(printForm);
    }
    QString ComposePrintHtml(CTervikDoc& doc, int pageBreaks) override
    {
        return CPageComposer(doc).ComposePrintHtml(pageBreaks);
    }
    QString GetFinalHtml(CTervikDoc& doc) override { return CPageComposer(doc).GetFinalHtml(); }
    QString WrapTextForEditing(CTervikDoc& doc, const QString& text, int printForm) override
    {
        return CPageComposer(doc).WrapTextForEditing(text, printForm);
    }
};

} // namespace

void InstallComposer()
{
    // The hook keeps no state: every call composes with a composer of its own.
    static CComposerHook hook;
    // The document class is given a bare pointer, so the hook has to be static. Installing it
    // again sets the same pointer and does no harm.
    CTervikDoc::SetPageComposer(&hook);
}

// Lets code that holds only the composition state number a clause by the composer's own rules.
QString CPageComposition::ClauseNumber(int style) const
{
    return CPageComposer::FormatClauseNumberOf(*this, style);
}

QString TruncateAfterLastDiv(const QString& text, Qt::CaseSensitivity cs)
{
    // Searching for "</DI" also finds a closing tag that was cut short; the whole tag is put back
    // below. "<DIV>a</DIV></TD></TR>" becomes "<DIV>a</DIV>", and a text without such a tag is
    // returned unchanged.
    const qsizetype at = text.lastIndexOf(QStringLiteral("</DI"), -1, cs);
    if (at < 0)
        return text;
    return text.left(at) + QStringLiteral("</DIV>");
}

// Finds the one-cell table that PrintHead puts around a page and gives the range of its cell's
// content. The table has to be the first thing in the body and the last, otherwise it is taken for
// a table of the text. The patterns are static, so they are compiled once.
bool FindPageSheet(const QString& html, qsizetype* contentStart, qsizetype* contentEnd)
{
    static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    // \G ties the match to the search offset. Only white space, styles, scripts and comments may
    // stand before the table, so a table further down the text cannot be picked up.
    static const QRegularExpression sheetOpen(
        QStringLiteral("\\G(?:\\s+|<style\\b[^>]*>.*?</style\\s*>|<script\\b[^>]*>.*?</script\\s*>|<!--.*?-->)*"
                       "<table\\b([^>]*)>\\s*<tbody\\b[^>]*>\\s*<tr\\b[^>]*>\\s*<td\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marked(QStringLiteral("\\bclass\\s*=\\s*[\"']?tervik-pagetable\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Signs of a sheet stored without the class mark. All four have to hold, since a table of the
    // user's may well share one or two of them; the width in millimetres is what PrintTableStyle
    // writes.
    static const QRegularExpression oldSheet[] = {
        QRegularExpression(QStringLiteral("\\bborder\\s*=\\s*[\"']?0\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bcellpadding\\s*=\\s*[\"']?2\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bcellspacing\\s*=\\s*[\"']?0\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bstyle\\s*=\\s*[\"']?[^>]*width:\\s*[0-9.]+mm"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    static const QRegularExpression tableTag(QStringLiteral("<(/?)table\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cellEnd(QStringLiteral("</td\\s*>\\s*</tr\\s*>\\s*</tbody\\s*>\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pageEnd(QStringLiteral("^\\s*(?:</body\\s*>)?\\s*(?:</html\\s*>)?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch body = bodyTag.match(html);
    // A fragment without a body tag is searched from its start.
    const qsizetype from = body.hasMatch() ? body.capturedEnd() : 0;
    const QRegularExpressionMatch open = sheetOpen.match(html, from);
    if (!open.hasMatch())
        return false;
    const QString attributes = open.captured(1);
    bool isSheet = marked.match(attributes).hasMatch();
    if (!isSheet) {
        isSheet = true;
        for (const QRegularExpression& check : oldSheet)
            isSheet = isSheet && check.match(attributes).hasMatch();
    }
    if (!isSheet)
        return false;
    // The sheet's own end: the closing tag that balances its opening.
    int depth = 1;
    // The scan starts behind the sheet's opening tag with depth 1. With one table nested in the
    // text the depth goes 1, 2, 1, 0, and the tag that brings it to 0 closes the sheet.
    QRegularExpressionMatchIterator tags = tableTag.globalMatch(html, open.capturedEnd());
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        depth += tag.captured(1).isEmpty() ? 1 : -1;
        if (depth > 0)
            continue;
        if (!pageEnd.match(html.mid(tag.capturedEnd())).hasMatch())
            return false; // something follows the sheet: it is no sheet of the whole page
        const QString inner = html.mid(open.capturedEnd(), tag.capturedStart() - open.capturedEnd());
        // The cell, row and body endings have to be the last thing before the table's closing tag,
        // which the pattern's "$" ensures.
        const QRegularExpressionMatch end = cellEnd.match(inner);
        if (!end.hasMatch())
            return false;
        // Either pointer may be null, and both are left untouched when the result is false. The
        // range is half open: the end is the position of the cell's closing tag.
        if (contentStart)
            *contentStart = open.capturedEnd();
        if (contentEnd)
            *contentEnd = open.capturedEnd() + end.capturedStart();
        return true;
    }
    // The table is never closed, so there is no complete sheet.
    return false;
}

// ---- records -----------------------------------------------------------------------

const CPun& CPageComposer::Record(int s, int g, int c) const
{
    // Returned for any index outside the tree, so callers can read fields without testing for
    // null. It is static because the function returns a reference.
    static const CPun empty;
    const CRaz* section = m_doc.body.bodyTree.GetRaz(s);
    if (section == nullptr)
        return empty;
    // A negative group index asks for the section's own header, and a negative clause index below
    // for the group's: Record(1, 0, -1) is the header of the first group in section 1.
    if (g < 0)
        return section->header;
    const CPar* group = section->GetPar(g);
    if (group == nullptr)
        return empty;
    if (c < 0)
        return group->header;
    const CPun* clause = group->GetPun(c);
    return clause != nullptr ? *clause : empty;
}

// ---- page metrics ---------------------------------------------------------------------

void CPageComposer::ComputePageMetrics()
{
    // The page setup is section 0 of the settings tree. The defaults set below go into the
    // document itself, not only into this composition.
    CShell& tree = m_doc.body.settingsTree;
    CRaz* setup = tree.GetRaz(0);
    // A width below 1 mm, or no finite number at all (a damaged file), gives
    // the default page.
    if (setup == nullptr || !(std::isfinite(setup->header.real1) && setup->header.real1 >= 1)) {
        if (setup == nullptr)
            setup = tree.sections.Add();
        // A setup needs its two header and footer lines before the loop below can index them.
        // Lines that already exist are reset as well, so that page size and lines come from the
        // same set of defaults.
        while (setup->paragraphs.GetSize() < 2)
            setup->paragraphs.Add();
        SetDefaultPageSize(setup->header);
        for (int i = 0; i < 2; ++i)
            SetDefaultHeaderFooterLine(setup->paragraphs[i].header, i);
    }
    const CPun& page = setup->header;
    const double width = page.real1;
    // The record's numbered fields hold the height and the four margins in whole millimetres. With
    // width 210, left 30 and right 10 the content is 170 mm wide; with height 297 and margins of
    // 20 it is 257 mm high.
    const int height = page.val0, left = page.val5, right = page.val3, top = page.val4, bottom = page.val2;
    composition.m_contentWidthMm = float(width - (left + right));
    composition.m_pageContentWidth = Millimetres(double(composition.m_contentWidthMm));
    composition.m_pageMarginLeft = Millimetres(left);
    composition.m_pageMarginRight = Millimetres(right);
    composition.m_pageContentHeight = Millimetres(height - (top + bottom));
    composition.m_pageMarginTop = Millimetres(top);
    composition.m_pageMarginBottom = Millimetres(bottom);
}

double CPageComposer::IndentMm(const CPun& record)
{
    // A value that is no finite number counts as no indent, which keeps "nan" or "inf" out of the
    // styles.
    return std::isfinite(record.real2) ? record.real2 : 0.0;
}

// Returns the value of a STYLE attribute with its quotes, and records the font in the composition
// on the way. It reads m_pageContentWidth, so ComputePageMetrics has to run first.
QString CPageComposer::PrintTableStyle()
{
    const QString width = QStringLiteral(";width:") + composition.m_pageContentWidth + QStringLiteral(";'");
    const CShell& tree = m_doc.body.bodyTree;
    const CRaz* clauseSection = nullptr;
    // Only the first clause section counts; later ones do not influence the sheet's font.
    for (const auto& section : tree.sections) {
        if (section->header.kind == 1) {
            clauseSection = section.get();
            break;
        }
    }
    // Without a clause section the style holds the width alone, and the composition's current font
    // is left as it was.
    if (clauseSection == nullptr)
        return QStringLiteral("'") + width;
    // The first clause's font, or the section's when it has no groups (the
    // group's own when its first group holds no clause).
    const CPun* font = &clauseSection->header;
    if (const CPar* group = clauseSection->GetPar(0)) {
        const CPun* clause = group->GetPun(0);
        font = clause != nullptr ? clause : &group->header;
    }
    composition.currentFontFace = StyleFontFace(font->text3);
    // The size is stored in whole points: 11 gives "11.0pt".
    composition.currentFontSize = QString::asprintf("%d.0pt", int(font->val0));
    return QStringLiteral("'font-family:") + composition.currentFontFace + QStringLiteral(";font-size:") +
           composition.currentFontSize + width;
}

// ---- head pieces ----------------------------------------------------------------------

QString CPageComposer::ScreenHead(const QString& frameColour) const
{
    QString head;
    if (RevisedMarkup()) {
        // The binder's name goes into an HTML comment. With its angle brackets escaped it cannot
        // close that comment early and spill into the page.
        QString marker = LinkedBinder(m_doc.body);
        marker.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        head = QStringLiteral("<STYLE type=\"text/css\"> BODY { background-color: ") +
               CurrentFrameColours().background +
               QStringLiteral(";} TD { vertical-align:top; empty-cells: show;} </STYLE> <!--ARCHIVE=") + marker +
               QStringLiteral("--> </HEAD>\n\n");
    } else {
        head = QStringLiteral("<STYLE type=\"text/css\"> BODY {background-color: #ABABAB;} TD { vertical-align:top; "
                              "empty-cells: show;} </STYLE> <!--ARCHIVE=none--></HEAD>\n\n");
    }
    // The script has to precede the body tag that names its functions. FramePageTop ends inside
    // the open content cell, so the page text follows directly and FramePageBottom has to come
    // after it.
    return head + kSelectionBlockingScript + kScreenBody + FramePageTop(frameColour);
}

QString CPageComposer::PrintHead(const QString& tableStyle, bool styledCell) const
{
    QString head =
        RevisedMarkup() ? QStringLiteral("<STYLE type=\"text/css\">  TD { vertical-align:top; empty-cells:show;} </STYLE>")
                        : QStringLiteral("<STYLE type=\"text/css\"> TD { vertical-align:top; empty-cells: show;} </STYLE>");
    head += QStringLiteral("</HEAD>\r\n\r\n<BODY>");
    // A null style, not merely an empty one, means a page without the sheet table. The caller then
    // has to leave out the closing tags of that table too, as ComposePageHtml does.
    if (!tableStyle.isNull()) {
        // The sheet: the one-cell table that gives the page its width and
        // face, marked so that the edited page knows it from a table of the
        // text (as the stand-alone page marks it).
        head += QStringLiteral("<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE=") + tableStyle +
                (styledCell ? QStringLiteral(" CLASS=tervik-pagetable><TBODY><TR><TD style=\"vertical-align:top;\">")
                            : QStringLiteral(" CLASS=tervik-pagetable><TBODY><TR><TD>"));
    }
    return head;
}

// ---- the sheet frame ------------------------------------------------------------------

QString CPageComposer::FramePageTop(const QString& colour) const
{
    // The frame is a grid of six columns: desk, left margin, content, right margin, shadow, desk.
    // The desk columns ask for 40% each, which centres the sheet, and the sheet's columns get
    // their width from the text-indent of a non-breaking space.
    const QString c = colour.isEmpty() ? QStringLiteral("white") : colour;
    const bool revised = RevisedMarkup();
    const FrameColours frame = CurrentFrameColours();
    QString html;
    html.reserve(1200);
    html += QStringLiteral("<table BORDER=0 CELLPADDING=0 CELLSPACING=0><tbody><tr STYLE='height:") +
            composition.m_pageMarginTop +
            (revised ? QStringLiteral(";'><td WIDTH='40%'></td><td BGCOLOR=")
                      : QStringLiteral(";'><td WIDTH=40%></td><td BGCOLOR=")) +
            c + QStringLiteral(" STYLE='text-indent:") + composition.m_pageMarginLeft +
            QStringLiteral(";border-top:1px solid #646464;border-left:1px solid #646464;'>&#160;</td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='text-indent:") + composition.m_pageContentWidth +
            QStringLiteral(";border-top:1px solid #646464;'>&#160;</td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='text-indent:") + composition.m_pageMarginRight +
            QStringLiteral(";border-top:1px solid #646464;border-right:1px solid #646464;'>&#160;</td>");
    if (g_browserIs7OrLater != 0) {
        html += (revised ? QStringLiteral("<td style='") : QStringLiteral("<td STYLE='")) +
                QStringLiteral("text-indent:-3px;border-top:4px solid ") + frame.background + QLatin1Char(';') +
                Gradient(frame.start, frame.background, 1) + QStringLiteral("'>&#160;</td>");
    } else {
        // The empty cell keeps the column count at six when no shadow is drawn.
        html += QStringLiteral("<td></td>");
    }
    // The second row stops inside its content cell, where the composed text goes.
    html += QStringLiteral("<td WIDTH=40%></td></tr><tr STYLE='height:") + composition.m_pageContentHeight +
            QStringLiteral(";'><td></td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='border-left:1px solid #646464;'>&#160;</td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='vertical-align:top;'>");
    return html;
}

QString CPageComposer::FramePageBottom(const QString& colour) const
{
    // Has to get the same colour as the FramePageTop it completes, or the sheet's margins would
    // differ from its top.
    const QString c = colour.isEmpty() ? QStringLiteral("white") : colour;
    const bool revised = RevisedMarkup();
    const bool gradients = g_browserIs7OrLater != 0;
    const FrameColours frame = CurrentFrameColours();
    QString html;
    html.reserve(1600);
    // Starts by closing the content cell that FramePageTop left open, then finishes that row with
    // the right margin and the shadow.
    html += QStringLiteral("</td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='border-right:1px solid #646464;'>&#160;</td>");
    html += gradients ? QStringLiteral("<td STYLE='text-indent:-3px;") + Gradient(frame.start, frame.background, 1) +
                            QStringLiteral("'></td>")
                      : QStringLiteral("<td></td>");
    html += QStringLiteral("</tr>");
    html += QStringLiteral("<tr STYLE='height:") + composition.m_pageMarginBottom +
            QStringLiteral(";'><td></td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='border-left:1px solid #646464;border-bottom:1px solid #646464;'>&#160;</td>") +
            QStringLiteral("<td BGCOLOR=") + c +
            QStringLiteral(" STYLE='border-bottom:1px solid #646464;'>&#160;</td><td BGCOLOR=") + c +
            QStringLiteral(" STYLE='border-right:1px solid #646464;border-bottom:1px solid #646464;'>&#160;</td>") +
            QStringLiteral("<td STYLE='") +
            Gradient(frame.start, frame.background, 1) + QStringLiteral("'></td><td></td></tr>") +
            (revised ? QStringLiteral("<tr STYLE='height:2px;'>") : QStringLiteral("<tr STYLE=\"height:2px;\">")) +
            QStringLiteral("<td></td>");
    if (gradients) {
        const QString cell = QStringLiteral("<td STYLE='") + Gradient(frame.start, frame.background, 0) +
                             QStringLiteral("'></td>");
        // One shadow cell each under the left margin, the content and the right margin; the corner
        // cell follows with its own start colour.
        html += cell + cell + cell;
        html += QStringLiteral("<td STYLE='text-indent:") +
                (revised ? QStringLiteral("-2px;") : QStringLiteral("-3px;")) +
                Gradient(frame.lastStart, frame.background, 1) + QStringLiteral("'></td>");
    } else {
        html += QStringLiteral("<td></td><td></td><td></td><td></td>");
    }
    html += revised ? QStringLiteral("<td></td></tr></tbody></table>") : QStringLiteral("<td></td></tr>");
    return html;
}

// Goes in place of a page break in the middle of the text: it ends the current sheet, leaves a gap
// of 12 pixels and opens the next sheet, so that the following text lands in a new content cell.
QString CPageComposer::FramePageSeparator(const QString& colour) const
{
    return FramePageBottom(colour) +
           QStringLiteral("<table width='100%'><tr style='height:12px;'><td style='font-size:2pt;'>&nbsp;</td></tr>"
                          "</table>") +
           FramePageTop(colour);
}

// ---- the page -----------------------------------------------------------------------

QString CPageComposer::ComposePageHtml(int printForm, int noWrapTable)
{
    CTervikDoc& doc = m_doc;
    const ProgramProfile& profile = CurrentProfile();

    // Taken from the caller's argument, before the edit-text mode below turns print on. A screen
    // page in that mode therefore gets the print head while composeForPrint stays false.
    composition.composeForPrint = printForm == 1;
    // These variables belong to the document and outlive the composer, so those of the previous
    // composition are dropped before new fields are worked out.
    doc.body.calcVariables.items.RemoveAll();
    composition.pageBreakRequested = 0;
    composition.openBlock = 0;
    composition.printedHeadingStart = -1;
    composition.openTables.assign(1, CFieldTableState());
    doc.highlightFields = g_appState.highlightText;
    if (profile.ribbonLooks)
        doc.m_nComposedLook = g_appState.applicationLook;

    doc.m_nComposeMode = StoredViewMode(doc.body);
    int print = printForm;
    if (doc.m_nComposeMode == ViewModeEditText)
        print = 1;

    // Zero means the document shows no archived record. For any other value the stored text is the
    // whole result, and none of the steps below run.
    if (doc.m_nArchivedId != 0) {
        // The record the document shows; a new archived document (-1) takes
        // the record File New asked for.
        const int record = doc.m_nArchivedId != -1 ? doc.m_nArchivedId : doc.m_nRequestedArchivedId;
        return doc.LoadArchivedText(record, print);
    }

    // The cleaned title is written back to the document. This comes before the register branch
    // compares titles: "Выписка из реестра.adf" is recognised as an extract only once its ending
    // is gone.
    QString title = doc.GetTitle();
    title.remove(QStringLiteral(".adf"));
    title.remove(QStringLiteral(".ADF"));
    doc.SetTitle(title);

    // Every page counts its clauses from the beginning, also when one composer is used twice.
    composition.m_numUpper = composition.m_numLevel1 = composition.m_numLevel2 = 0;
    composition.m_numLevel3 = composition.m_numLower = composition.m_numSub = 0;
    ComputePageMetrics();
    const QString tableStyle = PrintTableStyle();

    // One buffer for the whole page, sized by the last composition, so that
    // the page is not moved around while it grows.
    QString page;
    // One eighth is added as room to grow: after a page of 160,000 characters, 180,000 are
    // reserved. The first composition, with no earlier length, reserves 65,536.
    page.reserve(std::max<qsizetype>(64 * 1024, doc.m_lastPageLength + doc.m_lastPageLength / 8));
    page += kDocType;
    // The test for the null style is repeated where the sheet is closed at the end; the two have
    // to stay the same, or the page gets unbalanced table tags.
    if (print == 1)
        page += PrintHead(profile.revisedPageMarkup && noWrapTable ? QString() : tableStyle, true);
    else
        page += ScreenHead(QString());

    const CShell& tree = doc.body.bodyTree;
    const int sectionCount = uint16_t(tree.sections.GetSize());
    switch (doc.documentKind) {
    case DocKindTemplate:
    case DocKindComposed:
        for (int s = 0; s < sectionCount; ++s) {
            // A clause section (kind 1) is written whatever its flag says; any other section needs
            // the flag. The register kinds below also accept a section whose kind alone is set.
            const CPun& header = tree.sections[s].header;
            if (header.kind == 1)
                RenderClauseSectionInto(page, s);
            else if (header.flag != 0)
                RenderSectionInto(page, s);
        }
        break;
    case DocKindRegister:
    case DocKindExtract:
        if (profile.keepsRegister) {
            // Which of the two pages is made depends on the title, not on the document kind. The
            // query is built here, before any section is rendered.
            if (doc.GetTitle() == QStringLiteral("Выписка из реестра")) {
                composition.m_isRegisterExtract = 1;
                composition.m_registerFilter = doc.BuildRegisterQuery();
            } else {
                composition.m_isRegisterExtract = 0;
            }
        }
        for (int s = 0; s < sectionCount; ++s) {
            const CPun& header = tree.sections[s].header;
            if (header.flag != 0 || header.kind != 0)
                RenderSectionInto(page, s);
        }
        break;
    case DocKindControl:
        // A program without a register gives an empty sheet for this kind, as the default branch
        // does for kinds not listed.
        if (!profile.keepsRegister)
            break;
        for (int s = 0; s < sectionCount; ++s) {
            const CPun& header = tree.sections[s].header;
            if (header.flag != 0 || header.kind != 0)
                RenderSectionInto(page, s);
        }
        break;
    default:
        break;
    }

    if (print == 1) {
        if (!(profile.revisedPageMarkup && noWrapTable))
            page += QStringLiteral("</TD></TR></TBODY></TABLE>");
    } else {
        // Closes the frame that ScreenHead opened through FramePageTop.
        page += FramePageBottom(QString());
    }
    page += QStringLiteral("</BODY></HTML>");
    // Stored styles (clause texts, style tables) may hold lengths without
    // their unit, which the page engine would drop.
    page = PageStylesWithUnits(page);
    doc.m_lastPageLength = page.size();
    return page;
}

QString CPageComposer::ComposePrintHtml(int pageBreaks)
{
    CTervikDoc& doc = m_doc;
    const bool revised = RevisedMarkup();
    // A reference into the document: assigning to it further down stores the text there.
    QString& edited = doc.body.bodyTree.header.text4;

    if (StoredViewMode(doc.body) == ViewModeEditText) {
        // A text already edited is returned as it stands, whatever pageBreaks says. The exception
        // is an archived text in a program that files in binders, which is composed again.
        if (!edited.isEmpty() && (!CurrentProfile().filesInBinders || doc.documentKind != DocKindArchivedText))
            return edited;
        QString page = ComposePageHtml(1);
        ApplyColourReplacements(page, revised, revised);
        if (!revised) {
            if (doc.documentKind == DocKindControl)
                ApplyJournalReplacements(page);
            if (pageBreaks != 0)
                ApplyPageBreakReplacements(page);
        }
        page = StripLinks(page);
        // From now on the stored copy is returned, so later changes to the template do not reach
        // this text until it is emptied. The links are stripped first, so that the copy is kept
        // without them.
        edited = page;
        return page;
    }

    // With the revised markup a request for page breaks also leaves out the sheet table:
    // pageBreaks is handed on as noWrapTable.
    QString page = revised ? ComposePageHtml(1, pageBreaks) : ComposePageHtml(1);
    ApplyColourReplacements(page, false, revised);
    if (revised)
        ReplaceAll(page, u"color:honeydew;", u"color:white;");
    ReplaceAll(page, u"<SCRIPT> window.external.RunMasterOnLoad() </SCRIPT>", u"");
    if (pageBreaks != 0)
        ApplyPageBreakReplacements(page);
    if (revised)
        ReplaceAll(page, u"</TD></TR><TR>\r\n      </TD><TD  ", u"<TR><TD ");
    return StripLinks(page);
}

// Works on the upper-case anchors that the composer writes. "a<A href=x>b</A>c" becomes "ab c".
QString CPageComposer::StripLinks(const QString& text)
{
    // One pass: each anchor opening is dropped where it starts, also one that
    // forms where a dropped opening joined the text around it.
    const QString closing = QStringLiteral("</A>");
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += text.at(i);
        // The end of the output is tested, not the input, and this is what catches an opening
        // formed by a removal. In "<<A x>A y>z" dropping the inner opening leaves "<", the next
        // two characters make it "<A " again, and the result is "z".
        if (out.endsWith(QLatin1String("<A "))) {
            const qsizetype end = text.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0) {
                // An opening without its ">": the rest of the text stays.
                out += QStringView(text).mid(i + 1);
                break;
            }
            // Takes back the three characters already copied; the loop then goes on behind the
            // ">".
            out.chop(3);
            i = end;
        }
    }
    // A space, not nothing, so that the words on both sides of a link's end stay apart.
    out.replace(closing, QStringLiteral(" "));
    return out;
}

QString CPageComposer::GetFinalHtml()
{
    // While a text is edited by hand, the current page is the one in the view, so it is read from
    // there. Without a view the result is a null string.
    if (StoredViewMode(m_doc.body) != ViewModeEditText)
        return ComposePrintHtml(0);
    const IDocumentView* view = m_doc.GetFirstView();
    return view != nullptr ? view->GetPageHtml() : QString();
}

// Splits a stored text into the head, which is kept in the document, and the body, which
// BuildEditPage puts into a fresh page. The body starts at the sheet's cell, at the first DIV or
// at the first plain P, tried in this order.
QString CPageComposer::WrapTextForEditing(const QString& text, int printForm)
{
    // The text may have been read back from the page engine, which writes
    // tags in lower case: every search here ignores letter case.
    const bool revised = RevisedMarkup();
    qsizetype at = text.indexOf(QStringLiteral("<DIV"), 0, Qt::CaseInsensitive);
    // A text kept with the program's sheet whose cell holds something before
    // its first paragraph (a table or a line the user put at the top): the
    // text is all of the cell, the head is what stands before it.
    qsizetype sheetStart = 0, sheetEnd = 0;
    // Only needed when something other than white space stands between the cell's start and the
    // first DIV. Cutting at the DIV would move that part, say a table at the top, into the head
    // and out of the edited text.
    if (at >= 0 && FindPageSheet(text, &sheetStart, &sheetEnd) && sheetStart <= at &&
        !text.mid(sheetStart, at - sheetStart).trimmed().isEmpty()) {
        // The head has to be stored before ReadHeaderFooterStyle is called, since that call is
        // given no text of its own.
        m_doc.m_strPageHead = text.left(sheetStart);
        m_doc.m_strPageHead.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_doc.ReadHeaderFooterStyle();
        QString body = text.mid(sheetStart, sheetEnd - sheetStart);
        // Renaming the property makes the page engine ignore it, so widths stored with the text no
        // longer apply. The new sheet's own width is added afterwards by BuildEditPage and stays
        // in force.
        if (revised)
            body.replace(QStringLiteral("in; WIDTH:"), QStringLiteral("in; WIDTH-OFF:"), Qt::CaseInsensitive);
        else
            body.replace(QStringLiteral("width:"), QStringLiteral("width-off:"), Qt::CaseInsensitive);
        return BuildEditPage(body, printForm);
    }
    if (at >= 0) {
        m_doc.m_strPageHead = text.left(at);
        m_doc.m_strPageHead.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_doc.ReadHeaderFooterStyle();
        QString body = text.mid(at);
        if (revised) {
            // What follows the last DIV is the end of the old sheet and page; the new page brings
            // its own.
            body = TruncateAfterLastDiv(body, Qt::CaseInsensitive);
            body.replace(QStringLiteral("in; WIDTH:"), QStringLiteral("in; WIDTH-OFF:"), Qt::CaseInsensitive);
        } else {
            const qsizetype end = body.indexOf(QStringLiteral("</BODY>"), 0, Qt::CaseInsensitive);
            if (end >= 0) {
                body.truncate(end);
                body.replace(QStringLiteral("width:"), QStringLiteral("width-off:"), Qt::CaseInsensitive);
            }
        }
        return BuildEditPage(body, printForm);
    }
    // Reached only by a text without any DIV. A paragraph tag with attributes does not count as
    // the start.
    at = text.indexOf(QStringLiteral("<P>"), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        m_doc.m_strPageHead = text.left(at);
        m_doc.ReadHeaderFooterStyle();
        QString body = text.mid(at);
        if (revised)
            body = TruncateAfterLastDiv(body, Qt::CaseInsensitive);
        return BuildEditPage(body, printForm);
    }
    // With neither tag there is nothing to split: the text goes back as it came, without a page
    // around it, and the stored head is not touched.
    return text;
}

QString CPageComposer::BuildEditPage(const QString& bodyHtml, int printForm)
{
    // Program B's sheet stays white; program A's is tinted while it is edited.
    const QString colour = CurrentProfile().editPageColour;
    int print = printForm;
    if (StoredViewMode(m_doc.body) == ViewModeEditText)
        print = 1;
    // The metrics come first: the table style and the frame pieces below are all built from them.
    ComputePageMetrics();
    const QString tableStyle = PrintTableStyle();

    QString page = kDocType;
    // A stored text may hold lengths without their unit (written for an
    // engine that took them); the page gets them with "px".
    QString body = PageStylesWithUnits(bodyHtml);
    // Any value other than 0 gives the print form here, while ComposePageHtml takes only 1 for it.
    if (print == 0) {
        page += ScreenHead(colour);
        // On screen each break becomes a visible gap between two sheets. In the print form the
        // break paragraphs stay in the text, where they still divide the printed pages.
        ReplacePageBreakParagraphs(body, FramePageSeparator(colour));
    } else {
        page += PrintHead(tableStyle, false);
    }
    page += body;
    page += print == 0 ? FramePageBottom(colour) : QStringLiteral("</TD></TR></TBODY></TABLE>");
    page += QStringLiteral("</BODY></HTML>");
    return page;
}

// Gives code outside this file the colour that the sheet's shadow fades into, so that the area
// around the page can match it.
QString SheetDeskColour() { return CurrentFrameColours().background; }
