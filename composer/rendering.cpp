// Section and clause rendering: the clause section becomes its groups and
// clauses, each expanded, numbered, styled and, in the change-template mode,
// wrapped in an anchor that calls window.external.Bing; every other section
// becomes one block of expanded text.
#include <QString>
#include <algorithm>
#include <cstring>

#include "fields/parser.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "composer/composer.h"

namespace {

const QString kTableOpening = QStringLiteral("<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% ");
const QString kTableClosing = QStringLiteral("</TD></TR></TABLE>");
const QString kPrintedPageBreak =
    QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");

// Removes the blanks, tabs and line ends at the start of an expanded text.
// Room left after a section's text for what follows it on the page (its
// closing tags, the page's end).
constexpr qsizetype kPageTailChars = 16 * 1024;

QString TrimLeading(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text.at(i).unicode();
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\v' && c != u'\f')
            break;
        ++i;
    }
    return i == 0 ? text : text.mid(i);
}

} // namespace

void CPageComposer::EmitPageBreak(QString& out)
{
    if (composition.pageBreakRequested == 0)
        return;
    if (composition.composeForPrint)
        out += kPrintedPageBreak;
    else
        out += FramePageSeparator(QString());
}

void CPageComposer::EmitItem(QString& out, const QString& style, QString text, const QString& anchor, bool clickable)
{
    text = NormalizeTables(text);
    const QString number = ClauseNumberHtml(composition.numberingStyle, composition.m_curGroup, composition.m_curClause,
                                            composition.m_curSection);
    const bool table = number.startsWith(QStringLiteral("<TABLE"));
    if (!table)
        out += QStringLiteral("<DIV ") + style;
    if (clickable)
        out += anchor;
    out += number;
    out += text;
    if (composition.openBlock != 0) {
        out += QStringLiteral("</SPAN> ");
        composition.openBlock = 0;
    }
    if (clickable)
        out += QStringLiteral("</A>");
    out += FontCloseTags(composition.m_curSection, composition.m_curGroup, composition.m_curClause);
    out += table ? kTableClosing : QStringLiteral("</DIV>");
    EmitPageBreak(out);
}

QString CPageComposer::RenderClauseSection(int s)
{
    QString out;
    RenderClauseSectionInto(out, s);
    return out;
}

void CPageComposer::RenderClauseSectionInto(QString& out, int s)
{
    CTervikDoc& doc = m_doc;
    composition.pageBreakRequested = 0;
    CParser parser(&doc, &composition);
    const bool clickable = StoredViewMode(doc.body) == ViewModeChangeTemplate;

    const CRaz* section = doc.body.bodyTree.GetRaz(s);
    if (section == nullptr)
        return;
    const int groupCount = uint16_t(section->paragraphs.GetSize());
    for (int i = 0; i < groupCount; ++i) {
        const CPar& group = section->paragraphs[i];
        if (group.header.flag == 0)
            continue;
        QString style = ParagraphStyle(s, i, -1);
        composition.numberingStyle = group.header.kind;
        composition.m_curSection = s;
        composition.m_curGroup = i;
        composition.m_curClause = -1;
        QString text = TrimLeading(parser.Parse(group.header.text2));
        if (HasVisibleContent(text)) {
            const qsizetype start = out.size();
            EmitItem(out, style, text,
                     QStringLiteral("<A onClick='window.external.Bing(") + QString::number(i) +
                         QStringLiteral(", 0, 0)';>"),
                     clickable);
            KeepPrintedBlock(out, start, true);
        }
        composition.pageBreakRequested = 0;

        const int clauseCount = uint16_t(group.items.GetSize());
        for (int j = 0; j < clauseCount; ++j) {
            const CPun& clause = group.items[j];
            if (clause.flag == 0)
                continue;
            style = ParagraphStyle(s, i, j);
            composition.numberingStyle = clause.kind;
            composition.m_curSection = s;
            composition.m_curGroup = i;
            composition.m_curClause = j;
            text = TrimLeading(parser.Parse(clause.text2));
            if (HasVisibleContent(text)) {
                const qsizetype start = out.size();
                EmitItem(out, style, text,
                         QStringLiteral("<A onClick='window.external.Bing(") + QString::number(i) + QLatin1Char(',') + QString::number(j) +
                             QStringLiteral(",1)';>"),
                         clickable);
                KeepPrintedBlock(out, start, false);
            }
            composition.pageBreakRequested = 0;
        }
    }
}

void CPageComposer::KeepPrintedBlock(QString& out, qsizetype start, bool heading)
{
    const int kind = m_doc.documentKind;
    if (!composition.composeForPrint || (kind != DocKindTemplate && kind != DocKindComposed))
        return;
    if (heading) {
        // Headings in a row wait together for the block after them.
        if (composition.printedHeadingStart < 0)
            composition.printedHeadingStart = start;
        return;
    }
    const qsizetype from = composition.printedHeadingStart >= 0 ? composition.printedHeadingStart : start;
    const bool wanted = composition.printedHeadingStart >= 0 ||
                        QStringView(out).mid(start).contains(QStringView(u"<TABLE"), Qt::CaseInsensitive);
    composition.printedHeadingStart = -1;
    if (!wanted || !FitsOnePrintedPage(QStringView(out).mid(from)))
        return;
    // A page break the block asked for follows the kept block.
    const qsizetype end = out.endsWith(kPrintedPageBreak) ? out.size() - kPrintedPageBreak.size() : out.size();
    out.insert(end, QStringLiteral("</DIV>"));
    out.insert(from, QStringLiteral("<DIV style='page-break-inside:avoid;'>"));
}

bool CPageComposer::FitsOnePrintedPage(QStringView html)
{
    // A block kept on one page that is longer than a page would leave the page
    // before it empty: only short blocks are kept, by their text and rows
    // (at most about half a page).
    constexpr int kMaxCharacters = 1500;
    constexpr int kMaxRows = 12;
    int characters = 0;
    bool inTag = false;
    for (const QChar c : html) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag && ++characters > kMaxCharacters)
            return false;
    }
    return html.count(QStringView(u"<TR"), Qt::CaseInsensitive) <= kMaxRows;
}


QString CPageComposer::RenderSection(int s)
{
    QString out;
    RenderSectionInto(out, s);
    return out;
}

void CPageComposer::RenderSectionInto(QString& out, int s)
{
    CTervikDoc& doc = m_doc;
    const bool registerPages = CurrentProfile().keepsRegister;
    composition.pageBreakRequested = 0;
    const int kind = doc.documentKind;
    const bool rendered = kind == DocKindTemplate || kind == DocKindRegister || (registerPages && kind == DocKindControl);
    if (!rendered)
        return;
    const CRaz* section = doc.body.bodyTree.GetRaz(s);
    if (section == nullptr)
        return;
    const CPun& header = section->header;
    CParser parser(&doc, &composition);
    SectionStyle(s); // sets the current style before the text is expanded

    QString text;
    const CRaz* second = doc.body.bodyTree.GetRaz(1);
    if (registerPages && s == 1 && kind == DocKindRegister && composition.m_isRegisterExtract != 0 && second != nullptr &&
        second->header.number != 1) {
        text = doc.m_extractCaption;
    } else {
        text = parser.Parse(header.text2);
        text.remove(QStringLiteral("<SPAN STYLE=color:#0000BD></SPAN>"));
        text.remove(QStringLiteral("<SPAN STYLE=color:#00007D></SPAN>"));
        text = TrimLeading(text);
    }
    if (text.isEmpty())
        return;
    if (kind == DocKindTemplate)
        text = NormalizeTables(text);

    const bool table = (header.val3 == 0 || header.val3 == 3) && header.val5 != 0;
    const qsizetype start = out.size();
    if (table)
        out += kTableOpening + HangingNumberTable(s, QString(), -1, -1);
    else
        out += QStringLiteral("<DIV ") + SectionStyle(s);

    QString anchor;
    if (kind == DocKindTemplate && doc.m_nComposeMode == ViewModeChangeTemplate) {
        const int x = s + CurrentProfile().partIdOffset;
        anchor = QStringLiteral("<A onClick='window.external.Bing(") + QString::number(x) +
                 QStringLiteral(",2002,0)';>");
    } else if (registerPages && (kind == DocKindRegister || kind == DocKindControl)) {
        anchor = QStringLiteral("<A onClick='window.external.Stand(1)';>");
    }
    const qsizetype needed = out.size() + anchor.size() + text.size() + kPageTailChars;
    if (text.size() > out.size() && text.isDetached()) {
        // A text longer than the page so far (a register page's table is
        // nearly all of its page) is not copied after the page: the page so
        // far goes in front of it, in its own buffer, which grows in place.
        out += anchor;
        const qsizetype shift = out.size();
        const qsizetype length = text.size();
        text.reserve(needed); // grows the text's own buffer at its end
        text.resize(length + shift);
        QChar* const chars = text.data();
        std::memmove(chars + shift, chars, size_t(length) * sizeof(QChar));
        std::copy(out.constBegin(), out.constEnd(), chars);
        out = std::move(text);
    } else {
        // The page is sized for the text once rather than grown past it; a
        // page of many small sections still grows by half again each time.
        if (needed > out.capacity())
            out.reserve(std::max(needed, out.capacity() + out.capacity() / 2));
        out += anchor;
        out += text;
    }
    if (composition.openBlock != 0) {
        out += QStringLiteral("</SPAN>");
        composition.openBlock = 0;
    }
    if (!anchor.isEmpty())
        out += QStringLiteral("</A>");
    out += FontCloseTags(s, -1, -1);
    out += table ? kTableClosing : QStringLiteral("</DIV>");
    EmitPageBreak(out);
    composition.pageBreakRequested = 0;
    KeepPrintedBlock(out, start, false);
}

bool CPageComposer::HasVisibleContent(const QString& fragment)
{
    // Most fragments show a character outside the tags at once. The first
    // character outside a tag that is no blank decides without the copy below,
    // unless it may begin "&nbsp;" (or the revised markup's "<BR>" may be removed).
    const bool revised = CurrentProfile().revisedPageMarkup;
    if (!revised) {
        bool inTag = false;
        for (const QChar c : fragment) {
            if (c == QLatin1Char('<')) {
                inTag = true;
            } else if (c == QLatin1Char('>')) {
                inTag = false;
            } else if (!inTag && c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
                if (c != QLatin1Char('&'))
                    return true;
                break;
            }
        }
    }
    QString copy;
    copy.reserve(fragment.size());
    for (const QChar c : fragment) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            copy += c;
    }
    copy = copy.toUpper();
    copy.remove(QStringLiteral("&NBSP;"));
    if (revised)
        copy.remove(QStringLiteral("<BR>"));
    static const QString images[] = {QStringLiteral(".JPG"), QStringLiteral(".BMP"), QStringLiteral(".GIF"),
                                     QStringLiteral(".PNG")};
    for (const QString& image : images) {
        if (copy.contains(image))
            return true;
    }
    bool inTag = false;
    for (const QChar c : copy) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            return true;
    }
    return false;
}
