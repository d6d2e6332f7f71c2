// Paragraph and font styles: the opening style text of each block (section,
// clause group, clause) and the font tags around its text. Each call also sets
// the composition's current style, which the field language reads for the tables
// and cells it writes, so the renderers compute a style before they expand the
// item's text.
#include "platform/appcontext.h"

#include <cstring>
#include "model/htmltext.h"
#include "composer/composer.h"

namespace {

constexpr double kStyleInchesPerMillimetre = 0.03937;

QString AlignmentDeclaration(int alignment)
{
    switch (alignment) {
    case 1:
        return QStringLiteral("text-align:center;");
    case 2:
        return QStringLiteral("text-align:right;");
    case 3:
        return QStringLiteral("text-align:justify;");
    default:
        return QStringLiteral("text-align:left;");
    }
}

} // namespace

// Formats with six decimals, 4.98 as "4.980000", once per distinct value. The key is the double's
// bit pattern, so a lookup matches exactly that value and no nearby one.
const QString& CPageComposer::Fixed(double value)
{
    // Pages repeat a few line heights, indents and margins thousands of times.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    auto found = m_fixedTexts.find(bits);
    if (found == m_fixedTexts.end())
        found = m_fixedTexts.emplace(bits, QString::asprintf("%f", value)).first;
    return found->second;
}

// Runs before the item's text is parsed, because it sets the composition's current face, line
// height, indent and alignment and, through FontOpenTag, the font size, weight and slant. The
// result directly follows an unfinished DIV tag and leaves the font tags open for FontCloseTags. A
// negative c stands for the group header.
QString CPageComposer::ParagraphStyle(int s, int g, int c)
{
    const CPun& r = Record(s, g, c);
    const bool clause = c >= 0;
    const QString face = StyleFontFace(r.text3);

    // One buffer for the whole style and its font tag: a clause's style is
    // built once per clause of the page.
    QString style;
    style.reserve(320 + 2 * face.size());
    style += u"style='font-family:";
    style += face;
    style += QLatin1Char(';');
    composition.currentFontFace = face;
    composition.currentLineHeight = Fixed(r.number * kStyleInchesPerMillimetre);
    const double indent = IndentMm(r);
    composition.currentIndent = Fixed(indent);

    // A group header's line height is written only above 2, a clause's whenever it is not 0: with
    // 2, a clause gets 0.078740in and a header gets no declaration, though currentLineHeight holds
    // the value in both cases.
    if (clause ? r.number != 0 : r.number > 2) {
        style += u"line-height:";
        style += Fixed(r.number * kStyleInchesPerMillimetre);
        style += u"in;";
    }
    style += m_doc.m_nComposeMode == ViewModeChangeTemplate ? QStringView(u"cursor:hand;") : QStringView(u"cursor:default;");
    style += u"margin-top:";
    style += Fixed(double(r.val4));
    style += u"mm;";
    // On screen only, a record with val1 set gets an explicit width just under the content width:
    // 172 mm gives 171.980000mm.
    if (!composition.composeForPrint && r.val1 != 0) {
        style += u" width:";
        style += Fixed(composition.m_contentWidthMm - 0.02);
        style += u"mm; ";
    }
    // Codes of 1000 or more are left out because NumberColumnTable uses the indent as the width of
    // the number cell; centred and right-aligned items get no indent either.
    if (r.val3 != 1 && r.val3 != 2 && r.kind < 1000 && indent > 0) {
        style += u"text-indent:";
        style += Fixed(indent);
        style += clause ? QStringView(u"mm; ") : QStringView(u"mm;");
    }
    composition.currentAlignment = AlignmentDeclaration(r.val3);
    style += composition.currentAlignment;
    style += u"'>";
    style += FontOpenTag(s, g, c);
    return style;
}

// RenderSectionInto calls this before parsing, just for the current style it sets, and again for
// the text when the section becomes a DIV, so a repeated call must give the same result.
QString CPageComposer::SectionStyle(int s)
{
    const CPun& r = Record(s, -1, -1);
    const QString face = StyleFontFace(r.text3);

    QString style = QStringLiteral("style='font-family:") + face + QLatin1Char(';');
    composition.currentFontFace = face;
    composition.currentLineHeight = Fixed(r.number * kStyleInchesPerMillimetre);
    const double indent = IndentMm(r);
    composition.currentIndent = Fixed(indent);

    // No semicolon here, because both cursor declarations below begin with one.
    if (r.number != 0)
        style += QStringLiteral("line-height:") + Fixed(r.number * kStyleInchesPerMillimetre) + QStringLiteral("in");
    style += m_doc.m_nComposeMode == ViewModeChangeTemplate ? QStringLiteral(";cursor:hand;")
                                                            : QStringLiteral(";cursor:default;");
    style += QStringLiteral("margin-top:") + Fixed(double(r.val4)) + QStringLiteral("mm;");
    if (!composition.composeForPrint && r.val1 != 0)
        style += QStringLiteral(" width:") + Fixed(composition.m_contentWidthMm - 0.02) + QStringLiteral("mm; ");
    // Unlike ParagraphStyle, this does not look at the alignment, so a centred section keeps its
    // indent.
    if (r.kind < 1000 && indent > 0)
        style += QStringLiteral("text-indent:") + Fixed(indent) + QStringLiteral("mm; ");
    composition.currentAlignment = AlignmentDeclaration(r.val3);
    style += composition.currentAlignment + QStringLiteral("'>");
    style += FontOpenTag(s, -1, -1);
    return style;
}

// FontCloseTags must later get the same s, g and c, since it decides on the bold and italic end
// tags from the same val2 and val1.
QString CPageComposer::FontOpenTag(int s, int g, int c)
{
    const CPun& r = Record(s, g, c);
    const QString face = StyleFontFace(r.text3);
    // The size is cut to a whole number and written with a fixed decimal: 8 gives "8.0".
    const QString size = QString::number(int(r.val0)) + QStringLiteral(".0");
    composition.currentFontFace = face;
    composition.currentFontSize = size;
    composition.currentFontWeight = r.val2 != 0 ? QStringLiteral("700") : QStringLiteral("400");
    composition.currentFontStyle = r.val1 != 0 ? QStringLiteral("italic") : QStringLiteral("normal");

    QString tags;
    tags.reserve(128 + face.size());
    if (CurrentProfile().revisedPageMarkup) {
        tags += u"<font face='";
        tags += face;
        tags += u"'><font style='font-size: ";
        tags += size;
        tags += u"pt;'>";
        if (r.val2 != 0)
            tags += u"<b>";
        if (r.val1 != 0)
            tags += u"<i>";
        return tags;
    }
    tags += u"<font style='font-face: ";
    tags += face;
    tags += u"; font-size:";
    tags += size;
    tags += u"pt; ";
    tags += r.val2 != 0 ? QStringView(u"font-weight:700; ") : QStringView(u"font-weight:400; ");
    tags += r.val1 != 0 ? QStringView(u"font-style:italic; ") : QStringView(u"font-style:normal; ");
    tags += u"'>";
    return tags;
}

QString CPageComposer::FontCloseTags(int s, int g, int c) const
{
    const CPun& r = Record(s, g, c);
    QString tags;
    // In the revised markup italic is opened after bold, so it has to close first.
    if (r.val1 != 0)
        tags += QStringLiteral("</i>");
    if (r.val2 != 0)
        tags += QStringLiteral("</b>");
    tags += QStringLiteral("</font></font>");
    return tags;
}
