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

QString CPageComposer::ParagraphStyle(int s, int g, int c)
{
    const CPun& r = Record(s, g, c);
    const bool clause = c >= 0;
    const QString face = StyleFontFace(r.text3);

    QString style = QStringLiteral("style='font-family:") + face + QLatin1Char(';');
    composition.currentFontFace = face;
    composition.currentLineHeight = Fixed(r.number * kStyleInchesPerMillimetre);
    const double indent = IndentMm(r);
    composition.currentIndent = Fixed(indent);

    if (clause ? r.number != 0 : r.number > 2)
        style += QStringLiteral("line-height:") + Fixed(r.number * kStyleInchesPerMillimetre) + QStringLiteral("in;");
    style += m_doc.m_nComposeMode == ViewModeChangeTemplate ? QStringLiteral("cursor:hand;")
                                                            : QStringLiteral("cursor:default;");
    style += QStringLiteral("margin-top:") + Fixed(double(r.val4)) + QStringLiteral("mm;");
    if (!composition.composeForPrint && r.val1 != 0)
        style += QStringLiteral(" width:") + Fixed(composition.m_contentWidthMm - 0.02) + QStringLiteral("mm; ");
    if (r.val3 != 1 && r.val3 != 2 && r.kind < 1000 && indent > 0)
        style += QStringLiteral("text-indent:") + Fixed(indent) + (clause ? QStringLiteral("mm; ") : QStringLiteral("mm;"));
    composition.currentAlignment = AlignmentDeclaration(r.val3);
    style += composition.currentAlignment + QStringLiteral("'>");
    style += FontOpenTag(s, g, c);
    return style;
}

QString CPageComposer::SectionStyle(int s)
{
    const CPun& r = Record(s, -1, -1);
    const QString face = StyleFontFace(r.text3);

    QString style = QStringLiteral("style='font-family:") + face + QLatin1Char(';');
    composition.currentFontFace = face;
    composition.currentLineHeight = Fixed(r.number * kStyleInchesPerMillimetre);
    const double indent = IndentMm(r);
    composition.currentIndent = Fixed(indent);

    if (r.number != 0)
        style += QStringLiteral("line-height:") + Fixed(r.number * kStyleInchesPerMillimetre) + QStringLiteral("in");
    style += m_doc.m_nComposeMode == ViewModeChangeTemplate ? QStringLiteral(";cursor:hand;")
                                                            : QStringLiteral(";cursor:default;");
    style += QStringLiteral("margin-top:") + Fixed(double(r.val4)) + QStringLiteral("mm;");
    if (!composition.composeForPrint && r.val1 != 0)
        style += QStringLiteral(" width:") + Fixed(composition.m_contentWidthMm - 0.02) + QStringLiteral("mm; ");
    if (r.kind < 1000 && indent > 0)
        style += QStringLiteral("text-indent:") + Fixed(indent) + QStringLiteral("mm; ");
    composition.currentAlignment = AlignmentDeclaration(r.val3);
    style += composition.currentAlignment + QStringLiteral("'>");
    style += FontOpenTag(s, -1, -1);
    return style;
}

QString CPageComposer::FontOpenTag(int s, int g, int c)
{
    const CPun& r = Record(s, g, c);
    const QString face = StyleFontFace(r.text3);
    const QString size = QString::asprintf("%d.0", int(r.val0));
    composition.currentFontFace = face;
    composition.currentFontSize = size;
    composition.currentFontWeight = r.val2 != 0 ? QStringLiteral("700") : QStringLiteral("400");
    composition.currentFontStyle = r.val1 != 0 ? QStringLiteral("italic") : QStringLiteral("normal");

    if (CurrentProfile().revisedPageMarkup) {
        QString tags = QStringLiteral("<font face='") + face + QStringLiteral("'><font style='font-size: ") + size +
                       QStringLiteral("pt;'>");
        if (r.val2 != 0)
            tags += QStringLiteral("<b>");
        if (r.val1 != 0)
            tags += QStringLiteral("<i>");
        return tags;
    }
    return QStringLiteral("<font style='font-face: ") + face + QStringLiteral("; font-size:") + size +
           QStringLiteral("pt; ") +
           (r.val2 != 0 ? QStringLiteral("font-weight:700; ") : QStringLiteral("font-weight:400; ")) +
           (r.val1 != 0 ? QStringLiteral("font-style:italic; ") : QStringLiteral("font-style:normal; ")) +
           QStringLiteral("'>");
}

QString CPageComposer::FontCloseTags(int s, int g, int c) const
{
    const CPun& r = Record(s, g, c);
    QString tags;
    if (r.val1 != 0)
        tags += QStringLiteral("</i>");
    if (r.val2 != 0)
        tags += QStringLiteral("</b>");
    tags += QStringLiteral("</font></font>");
    return tags;
}
