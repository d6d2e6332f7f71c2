// Clause numbering: the numbering style code of a group header or clause
// becomes its number text (decimal levels, Roman numerals, Cyrillic letters,
// English words or a bullet), advancing the composition's six counters, and,
// for items with a number column or an indent column, the layout table in
// which number and text stand.
//
// Style code (the item's kind): 1000 or more puts the number into a column of
// its own (1000 is subtracted); then 100 or more restarts all counters (100 is
// subtracted); the rest, 0 to 20, selects the style (13, the bullet of the
// paragraph dialog, is numbered as 18). Styles above 20 give no number.
#include <algorithm>

#include "fields/parser.h"
#include "model/htmltext.h"
#include "platform/appcontext.h"
#include "composer/composer.h"

namespace {

// Line heights go in as millimetres and are written in inches: 5 gives 5 × 0.03937 = 0.196850in.
constexpr double kInchesPerMillimetre = 0.03937;
constexpr double kTableScale = 1.001;
// Roman counters stop at 30.
constexpr int kRomanLimit = 30;

const QString kRomanNumerals[kRomanLimit + 1] = {
    QString(),
    QStringLiteral("I"),     QStringLiteral("II"),     QStringLiteral("III"),   QStringLiteral("IV"),
    QStringLiteral("V"),     QStringLiteral("VI"),     QStringLiteral("VII"),   QStringLiteral("VIII"),
    QStringLiteral("IX"),    QStringLiteral("X"),      QStringLiteral("XI"),    QStringLiteral("XII"),
    QStringLiteral("XIII"),  QStringLiteral("XIV"),    QStringLiteral("XV"),    QStringLiteral("XVI"),
    QStringLiteral("XVII"),  QStringLiteral("XVIII"),  QStringLiteral("XIX"),   QStringLiteral("XX"),
    QStringLiteral("XXI"),   QStringLiteral("XXII"),   QStringLiteral("XXIII"), QStringLiteral("XXIV"),
    QStringLiteral("XXV"),   QStringLiteral("XXVI"),   QStringLiteral("XXVII"), QStringLiteral("XXVIII"),
    QStringLiteral("XXIX"),  QStringLiteral("XXX"),
};

// A working copy of the composition's counters, so that one NumberText serves both
// ClauseNumberHtml, which stores the result back, and FormatClauseNumberOf, which drops it. Styles
// share counters: lower counts for styles 4, 10 to 12, 14, 16, 19 and 20, so "2)" from style 4
// followed by style 10 gives the third letter.
struct Counters {
    int upper, level1, level2, level3, lower, sub;
};

Counters CountersOf(const CComposition& composition)
{
    // Filled by position: the order must follow the declarations in Counters, since a swap of two
    // ints would still compile.
    return {composition.m_numUpper,  composition.m_numLevel1, composition.m_numLevel2,
            composition.m_numLevel3, composition.m_numLower,  composition.m_numSub};
}

void StoreCounters(CComposition& composition, const Counters& k)
{
    composition.m_numUpper = k.upper;
    composition.m_numLevel1 = k.level1;
    composition.m_numLevel2 = k.level2;
    composition.m_numLevel3 = k.level3;
    composition.m_numLower = k.lower;
    composition.m_numSub = k.sub;
}

struct StyleCode {
    int style;     // 0 to 20 (13 already turned into 18); 0 for no number
    bool column;   // the number stands in a column of its own
    bool restart;  // all counters start again
};

// Takes the code apart by size: 1102 loses 1000 (column), then 100 (restart), which leaves style
// 2. Each amount is subtracted only once, so 2001 becomes 1001, then 901, which is above 20 and
// ends as 0.
StyleCode DecodeStyle(int code)
{
    StyleCode result{uint16_t(code), false, false};
    if (result.style >= 1000) {
        result.column = true;
        result.style -= 1000;
    }
    if (result.style >= 100) {
        result.restart = true;
        result.style -= 100;
    }
    if (result.style == 13)
        result.style = 18;
    // Only the style is cleared; the column and restart flags stay set and ClauseNumberHtml still
    // acts on them.
    if (result.style > 20)
        result.style = 0;
    return result;
}

QString Roman(int n, bool lower)
{
    // The clamp keeps the index inside the table and off its empty entry 0: numbers below 1 read
    // I, those above 30 read XXX.
    const QString& numeral = kRomanNumerals[std::clamp(n, 1, kRomanLimit)];
    return lower ? numeral.toLower() : numeral;
}

// The base is the code point just before the first letter: 1039 + 1 is 1040, the capital А, and
// 1071 + 1 is 1072, the small а.
QString Letter(int base, int n) { return QString(QChar(char16_t(base + n))); }

QString EnglishWords(int n, bool ordinal, bool upper)
{
    const QString digits = QString::number(n);
    const QString words = ordinal ? CParserNumbers::OrdinalToEnglishWords(digits) : CParserNumbers::NumberToEnglishWords(digits, 0);
    return upper ? words.toUpper() : CParserNumbers::CapitalizeEnglishTitle(words);
}

// The number text of the style, advancing and clearing the counters.
QString NumberText(Counters& k, int style)
{
    switch (style) {
    case 1:
        ++k.level1;
        // upper is left out on purpose of the count: parts numbered by Roman numerals or capital
        // letters run on across first-level items.
        k.level2 = k.level3 = k.lower = k.sub = 0;
        return QString::number(k.level1) + QLatin1Char('.');
    case 2:
        // A level used before its parent counts the parent as 1: with all counters at zero, style
        // 2 gives "1.1." and style 3 gives "1.1.1.".
        if (k.level1 == 0)
            k.level1 = 1;
        ++k.level2;
        k.level3 = k.lower = k.sub = 0;
        return QString::number(k.level1) + QLatin1Char('.') + QString::number(k.level2) + QLatin1Char('.');
    case 3:
        if (k.level1 == 0)
            k.level1 = 1;
        if (k.level2 == 0)
            k.level2 = 1;
        ++k.level3;
        k.lower = k.sub = 0;
        return QString::number(k.level1) + QLatin1Char('.') + QString::number(k.level2) + QLatin1Char('.') +
               QString::number(k.level3) + QLatin1Char('.');
    case 4:
        ++k.lower;
        k.sub = 0;
        return QString::number(k.lower) + QLatin1Char(')');
    case 5:
        k.upper = std::min(k.upper + 1, kRomanLimit);
        return Roman(k.upper, false) + QLatin1Char('.');
    case 6:
        // Styles 6, 7 and 8 share this counter and differ only in punctuation, so "i." may be
        // followed by "ii)"; it stops at 30 and then repeats the last numeral.
        k.sub = std::min(k.sub + 1, kRomanLimit);
        return Roman(k.sub, true) + QLatin1Char('.');
    case 7:
        k.sub = std::min(k.sub + 1, kRomanLimit);
        return Roman(k.sub, true) + QLatin1Char(')');
    case 8:
        k.sub = std::min(k.sub + 1, kRomanLimit);
        return QLatin1Char('(') + Roman(k.sub, true) + QLatin1Char(')');
    case 9:
        ++k.upper;
        k.sub = 0;
        return Letter(1039, k.upper) + QLatin1Char('.');
    case 10:
    case 19:
        ++k.lower;
        k.sub = 0;
        return Letter(1071, k.lower) + QLatin1Char('.');
    case 11:
    case 20:
        ++k.lower;
        k.sub = 0;
        return Letter(1071, k.lower) + QLatin1Char(')');
    case 12:
        ++k.lower;
        k.sub = 0;
        return QLatin1Char('(') + Letter(1071, k.lower) + QLatin1Char(')');
    case 14:
        ++k.lower;
        k.sub = 0;
        return EnglishWords(k.lower, true, false);
    case 15:
        ++k.upper;
        k.sub = 0;
        return EnglishWords(k.upper, true, true);
    case 16:
        ++k.lower;
        k.sub = 0;
        return EnglishWords(k.lower, false, false);
    case 17:
        ++k.upper;
        k.sub = 0;
        return EnglishWords(k.upper, false, true);
    case 18:
        // The bullet touches no counter, so the numbered items around it count on as if it were
        // not there.
        return QStringLiteral("&bull;&nbsp;");
    default:
        return QString();
    }
}

} // namespace

// Advances the composition's counters, so it must run once per written item, in page order. The
// result is either bare number text or a layout table left open; EmitItem tells them apart by the
// leading TABLE tag, and for a table leaves out its own DIV and writes the table's closing tags.
QString CPageComposer::ClauseNumberHtml(int style, int g, int c, int s)
{
    const CPun& r = Record(s, g, c);
    const StyleCode code = DecodeStyle(style);
    Counters counters = CountersOf(composition);
    // Cleared before counting, so that this item becomes the first: code 101 after "4." gives
    // "1.".
    if (code.restart)
        counters = {};
    QString number = NumberText(counters, code.style);
    // Stored even when the style gives no number, so code 100 restarts the counting without
    // printing anything.
    StoreCounters(composition, counters);
    if (code.style != 0)
        number += QStringLiteral("&nbsp;");

    // Only left-aligned (0) and justified (3) items may become a table; others keep the number in
    // line with the text.
    const bool flowing = r.val3 == 0 || r.val3 == 3;
    const QString opening = QStringLiteral("<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% ");
    if (!code.column) {
        if (r.val5 > 0 && flowing)
            return opening + HangingNumberTable(s, number, g, c);
    } else if (flowing) {
        // A column code without a number, such as 1000, has nothing for a number cell and falls
        // through to the hanging table if val5 is set.
        if (code.style != 0)
            return opening + NumberColumnTable(s, number, g, c);
        if (r.val5 != 0)
            return opening + HangingNumberTable(s, number, g, c);
    }
    return number;
}

// Counts on a copy, so repeated calls give the same text and the composition does not move on.
// Unlike ClauseNumberHtml it adds neither the trailing blank nor a table.
QString CPageComposer::FormatClauseNumberOf(const CComposition& composition, int style)
{
    if (style == 0)
        return QString();
    const StyleCode code = DecodeStyle(style);
    Counters copies = CountersOf(composition);
    if (code.restart)
        copies = {};
    return NumberText(copies, code.style);
}

// Continues a TABLE tag that the caller has left unfinished, so its result must directly follow
// that opening; the row stays open for the cells.
QString CPageComposer::LayoutTableStart(const CPun& r) const
{
    QString html = QStringLiteral("style='font-family:");
    html += StyleFontFace(r.text3) + QLatin1Char(';');
    if (r.number != 0)
        html += QString::asprintf("line-height:%fin;", r.number * kInchesPerMillimetre);
    html += QString::asprintf("margin-top:%fmm;", r.val4 * kTableScale);
    html += QStringLiteral("'><TR>");
    return html;
}

QString CPageComposer::TextCell(const CPun& r) const
{
    return QStringLiteral("<TD STYLE='vertical-align:top; ") +
           (m_doc.m_nComposeMode == ViewModeChangeTemplate ? QStringLiteral("cursor:hand; ")
                                                           : QStringLiteral("cursor:default; ")) +
           (r.val3 == 3 ? QStringLiteral("text-align:justify;'>") : QStringLiteral("text-align:left;'>"));
}

// An empty cell of width val5 pushes number and text to the right together, in one cell. That cell
// and its font tags stay open for the item's text. RenderSectionInto also uses this with an empty
// number to indent a whole section.
QString CPageComposer::HangingNumberTable(int s, const QString& number, int g, int c)
{
    const CPun& r = Record(s, g, c);
    composition.currentFontFace = r.text3;
    QString html = LayoutTableStart(r);
    html += QString::asprintf("<TD STYLE='width:%fmm;'>&nbsp;</TD>", r.val5 * kTableScale);
    html += TextCell(r);
    const double indent = IndentMm(r);
    if (indent != 0)
        html += QString::asprintf("<SPAN style='text-indent:%fmm'>&nbsp;</SPAN>", indent * kTableScale);
    html += FontOpenTag(s, g, c) + number;
    return html;
}

// Gives the number a cell of its own, so that wrapped lines of text align under the text and not
// under the number.
QString CPageComposer::NumberColumnTable(int s, const QString& number, int g, int c)
{
    const CPun& r = Record(s, g, c);
    composition.currentFontFace = r.text3;
    QString html = LayoutTableStart(r);
    if (r.val5 != 0)
        html += QString::asprintf("<TD STYLE='width:%fmm;'>&nbsp;</TD>", r.val5 * kTableScale);
    html += CurrentProfile().revisedPageMarkup ? QStringLiteral("<TD STYLE='vertical-align:top;width:")
                                                 : QStringLiteral("<TD STYLE='text-align:right;vertical-align:top;width:");
    const double indent = IndentMm(r);
    // The record's indent serves as the width of the number cell; without one the cell gets a
    // fixed 3 mm.
    html += indent != 0 ? QString::asprintf("%fmm;'>", indent * kTableScale) : QStringLiteral("3mm;'>");
    // The font tags must end inside the number's cell, so they are opened again below for the text
    // cell, where the caller closes them.
    html += FontOpenTag(s, g, c) + number + FontCloseTags(s, g, c) + QStringLiteral("</TD>");
    html += TextCell(r);
    html += FontOpenTag(s, g, c);
    return html;
}
