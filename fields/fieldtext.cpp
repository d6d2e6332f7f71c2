#include "fields/fieldtext.h"

#include <QRegularExpression>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/htmltext.h"

namespace fieldtext {

QString UpperChars(const QString& text)
{
    // Most texts are upper case already: copy only when a character changes.
    qsizetype i = 0;
    while (i < text.size() && UpperChar(text.at(i)) == text.at(i))
        ++i;
    if (i == text.size())
        return text;
    QString result = text;
    QChar* data = result.data();
    for (; i < result.size(); ++i)
        data[i] = UpperChar(data[i]);
    return result;
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

QString TrimLeadingBlanks(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == QLatin1Char(' '))
        ++begin;
    return begin == 0 ? text : text.mid(begin);
}

QString TrimTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return end == text.size() ? text : text.left(end);
}

QString RemoveBlanks(const QString& text)
{
    if (!text.contains(QLatin1Char(' ')))
        return text;
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

QString NameKey(const QString& text) { return UpperChars(RemoveBlanks(text)); }

namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsHexDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Whether a character reference ("&name;", "&#123;", "&#x1F;") starts at i.
bool IsCharacterReference(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype j = i + 1;
    if (j < n && text.at(j) == QLatin1Char('#')) {
        ++j;
        bool hex = false;
        if (j < n && (text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X'))) {
            hex = true;
            ++j;
        }
        const qsizetype digitsStart = j;
        while (j < n && (hex ? IsHexDigit(text.at(j)) : IsAsciiDigit(text.at(j))))
            ++j;
        return j > digitsStart && j < n && text.at(j) == QLatin1Char(';');
    }
    if (j >= n || !IsAsciiLetter(text.at(j)))
        return false;
    while (j < n && (IsAsciiLetter(text.at(j)) || IsAsciiDigit(text.at(j))))
        ++j;
    return j < n && text.at(j) == QLatin1Char(';');
}

// The index of the brace that completes the field opened at `open`, counted as
// the expander counts braces; -1 when the field is never closed.
qsizetype FieldEnd(const QString& text, qsizetype open)
{
    int opened = 0;
    int closed = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('{')) {
            ++opened;
        } else if (text.at(i) == QLatin1Char('}')) {
            if (++closed == opened)
                return i;
        }
    }
    return -1;
}

QString Escape(const QString& text, bool keepFields)
{
    bool needed = false;
    for (QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&')) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return text;

    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Complete fields stay as they are. From an unclosed or a stray brace
        // on, the expander keeps the text as it stands, so it is text.
        if (keepFields && c == QLatin1Char('{')) {
            const qsizetype end = FieldEnd(text, i);
            if (end >= 0) {
                result.append(QStringView(text).mid(i, end - i + 1));
                i = end;
                continue;
            }
            keepFields = false;
        } else if (c == QLatin1Char('}')) {
            keepFields = false;
        }
        if (c == QLatin1Char('<'))
            result.append(QLatin1String("&lt;"));
        else if (c == QLatin1Char('>'))
            result.append(QLatin1String("&gt;"));
        else if (c == QLatin1Char('&') && !IsCharacterReference(text, i))
            result.append(QLatin1String("&amp;"));
        else
            result.append(c);
    }
    return result;
}

} // namespace

QString EscapeAnswerText(const QString& text) { return Escape(text, true); }
QString EscapePlainText(const QString& text) { return Escape(text, false); }

void RemoveChar(QString& text, char16_t c)
{
    const qsizetype first = text.indexOf(QChar(c));
    if (first < 0)
        return;
    const qsizetype n = text.size();
    // The text is normally its own: no copy.
    char16_t* const chars = reinterpret_cast<char16_t*>(text.data());
    qsizetype kept = first;
    qsizetype i = first + 1;
#if defined(__SSE2__)
    // Eight characters at a time: a block without `c` is stored whole at its
    // new place (always before it, and inside what was read), a block with
    // one character by character.
    const __m128i wanted = _mm_set1_epi16(short(c));
    while (i + 8 <= n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(chars + kept), block);
            kept += 8;
            i += 8;
            continue;
        }
        for (const qsizetype end = i + 8; i < end; ++i) {
            const char16_t u = chars[i];
            chars[kept] = u;
            kept += u != c ? 1 : 0;
        }
    }
#endif
    for (; i < n; ++i) {
        const char16_t u = chars[i];
        chars[kept] = u;
        kept += u != c ? 1 : 0;
    }
    text.truncate(kept);
}

bool HasDigit(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                return true;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        if (QChar::category(code) == QChar::Number_DecimalDigit)
            return true;
    }
    return false;
}

QString HighlightedFieldValue(const QString& value)
{
    const QString text = TrimLeadingBlanks(value);
    if (text.isEmpty() || text == QLatin1String("&nbsp;") || text.contains(QLatin1Char('<')))
        return value;
    return value.left(value.size() - text.size()) + QStringLiteral("<SPAN STYLE='color:#00007D'>") + text +
           QStringLiteral("</SPAN>");
}

bool NamesDocumentNumber(const QString& fieldText)
{
    const QString key = NameKey(fieldText);
    return key == QStringLiteral("НОМЕРДОКУМЕНТА") || key == QLatin1String("NUMBEROFDOCUMENT") ||
           key == QLatin1String("DOCUMENTNUMBER");
}

QString MarkDocumentNumber(const QString& value)
{
    // The marker keeps the number it was composed with, so that a text filed
    // once and filed again (the window still showing what it was composed
    // with) gets each record's number there too.
    QString composed = HtmlToPlainText(value);
    composed.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
    composed.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return QStringLiteral("<SPAN class=tervik-number data-composed=\"") + composed + QStringLiteral("\">") + value +
           QStringLiteral("</SPAN>");
}

QString WithDocumentNumber(const QString& page, const QString& shown, const QString& filed)
{
    // The page engine writes the marker back in lower case with the class
    // quoted; what the user put inside it (a bold number) is read as text.
    static const QRegularExpression kMarker(
        QStringLiteral("(<span\\b[^>]*\\bclass\\s*=\\s*[\"']?tervik-number\\b[^>]*>)((?:(?!<span\\b|</span\\s*>).)*)"
                       "(</span\\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (!page.contains(QLatin1String("tervik-number"), Qt::CaseInsensitive))
        return page;
    const QString shownText = HtmlToPlainText(EscapePlainText(shown));
    QString out;
    out.reserve(page.size() + filed.size());
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = kMarker.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append(QStringView(page).mid(from, m.capturedStart() - from));
        // The number the marker was composed with, where it says so.
        static const QRegularExpression kComposed(QStringLiteral("\\bdata-composed\\s*=\\s*\"([^\"]*)\""),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch composed = kComposed.match(m.captured(1));
        const QString markerText = HtmlToPlainText(m.captured(2));
        if (markerText == shownText || (composed.hasMatch() && markerText == HtmlToPlainText(composed.captured(1))))
            out.append(m.captured(1) + EscapePlainText(filed) + m.captured(3));
        else
            out.append(m.captured(0));
        from = m.capturedEnd();
    }
    out.append(QStringView(page).mid(from));
    return out;
}

} // namespace fieldtext
