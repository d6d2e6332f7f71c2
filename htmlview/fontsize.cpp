/*
 * Holds the font-size rules as plain functions on numbers and texts, plus the conversion of a
 * script value to text. SelectionFontSizeFromChain is the main one: it walks up the elements
 * around the selection, using TagInList to skip inline tags and HtmlFontSizeToPoints to read size
 * attributes. Zero stands for "no size here" throughout that walk. The only shared data is the
 * constant tag list, which the page script also receives.
 */
#include "htmlview/fontsize.h"
#include "model/numbertext.h"


// The entries must stay in capitals and in angle brackets. TagInList ignores letter case, but the
// bridge script gets this same list and searches it, case-sensitively, for the tag name in
// capitals.
const QString g_inlineTagList = QStringLiteral("<A><B><U><I><EM><STRONG><NOBR>");

int HtmlFontSizeToPoints(int size)
{
    // Indexed by size - 1, so size 3 reads points[2], which is 16. The range test has to come
    // before the access.
    static const int points[] = {10, 14, 16, 18, 24, 32, 48};
    return size >= 1 && size <= 7 ? points[size - 1] : 0;
}

// The limits leave out the largest HTML size: 7 reads as 48 points, which this refuses.
bool IsSelectableFontSize(int points) { return points >= 6 && points <= 32; }

QString PointSizeText(unsigned points) { return QString::asprintf("%upt", points); }

int DefaultFontSizeFromRule(const QString& fontSizeText)
{
    const int size = LeadingInteger(fontSizeText);
    // A rule that gives 3 yields 16, while one that gives 4 yields 4.
    return size < 4 ? 16 : size;
}

bool TagInList(const QString& tagList, const QString& tag)
{
    if (tag.isEmpty())
        return false;
    // The brackets make the match a whole name: "B" finds "<B>" but not the end of "<NOBR>".
    return tagList.contains(QLatin1Char('<') + tag + QLatin1Char('>'), Qt::CaseInsensitive);
}

// Each pass either returns or moves i up by at least one element, so the walk ends. For a chain B,
// FONT with size 4 and no style size, DIV, it skips B and returns 18. With a FONT that gives no
// size it goes on to the parent, and the DIV then ends it with 0.
int SelectionFontSizeFromChain(const QList<FontChainElement>& chain)
{
    qsizetype i = 0;
    for (;;) {
        while (i < chain.size() && TagInList(g_inlineTagList, chain.at(i).tag))
            ++i;
        if (i >= chain.size() || chain.at(i).tag.compare(QLatin1String("FONT"), Qt::CaseInsensitive) != 0)
            return 0;
        const FontChainElement& font = chain.at(i);
        if (font.hasStyle) {
            // The style is asked first, so it wins over a size attribute on the same element.
            const int styled = LeadingInteger(font.styleFontSize);
            if (styled != 0)
                return styled;
        }
        const int mapped = HtmlFontSizeToPoints(LeadingInteger(font.sizeAttribute));
        if (mapped != 0)
            return mapped;
        ++i; // the parent
    }
}

QString VariantToText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Written out because QVariant's own text for a boolean is "true" or "false".
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::asprintf("%d", value.toInt());
    case QMetaType::Double: {
        // Script numbers arrive as doubles; whole ones read as integers.
        const double d = value.toDouble();
        if (d == double(qint64(d)) && d >= -2147483648.0 && d <= 2147483647.0)
            return QString::asprintf("%d", int(d));
        // Reached by fractions such as 2.5 and by whole numbers beyond the range of int.
        return QString();
    }
    case QMetaType::QString:
        return value.toString();
    default:
        return QString();
    }
}
