/*
 * Checks and rewrites short texts so that they can stand inside HTML attributes and style
 * declarations, and changes letter case around markup. The functions share no state and leave
 * their input untouched. The colour and length checks hand back the text exactly as given or an
 * empty one, so a caller has to test the result before writing it. The number test underlies the
 * length check, and the reference scanner lets the letter-case change step over character
 * references.
 */
#include "fields/markupcheck.h"

#include <algorithm>

namespace markupcheck {

namespace {

bool IsLatinLetter(QChar c)
{
    // QChar::isLetter would also take Cyrillic and accented letters; colour and reference names
    // are limited to these two ranges.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool IsMarkupDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsMarkupHexDigit(QChar c)
{
    return IsMarkupDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The length of the character reference that starts at i ("&name;",
// "&#123;", "&#x1F;"), 0 when none starts there.
qsizetype ReferenceLength(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    // The caller has already found the "&" at i, so the scan starts behind it. The length counts
    // both "&" and ";": "&#8204;" gives 7.
    qsizetype j = i + 1;
    if (j < n && text.at(j) == QLatin1Char('#')) {
        ++j;
        bool hex = false;
        if (j < n && (text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X'))) {
            hex = true;
            ++j;
        }
        const qsizetype digits = j;
        while (j < n && (hex ? IsMarkupHexDigit(text.at(j)) : IsMarkupDigit(text.at(j))))
            ++j;
        if (j == digits)
            return 0;
    } else {
        const qsizetype letters = j;
        while (j < n && (IsLatinLetter(text.at(j)) || IsMarkupDigit(text.at(j))))
            ++j;
        if (j == letters)
            return 0;
    }
    if (j < n && text.at(j) == QLatin1Char(';'))
        return j + 1 - i;
    return 0;
}

} // namespace

QString CheckedColour(const QString& text)
{
    const qsizetype n = text.size();
    // A shorter text such as "#ab" skips this branch and fails the letter test below, because "#"
    // is no letter.
    if (n >= 4 && text.at(0) == QLatin1Char('#')) {
        if (n != 4 && n != 7)
            return QString();
        for (qsizetype i = 1; i < n; ++i) {
            if (!IsMarkupHexDigit(text.at(i)))
                return QString();
        }
        return text;
    }
    if (n < 3 || n > 20)
        return QString();
    for (QChar c : text) {
        if (!IsLatinLetter(c))
            return QString();
    }
    return text;
}

QString ColourAtHash(const QString& text)
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QString();
    qsizetype end = hash + 1;
    // Stops after six digits, so "#1234567" gives "#123456", while "x#12345" ends at five digits
    // and gives an empty text. A later "#" is not tried.
    while (end < text.size() && end - hash - 1 < 6 && IsMarkupHexDigit(text.at(end)))
        ++end;
    const qsizetype digits = end - hash - 1;
    if (digits != 3 && digits != 6)
        return QString();
    return text.mid(hash, end - hash);
}

bool IsPlainNumber(const QString& text, int maxDigits, bool decimals)
{
    if (text.isEmpty())
        return false;
    int integerDigits = 0;
    bool point = false;
    int fractionDigits = 0;
    for (QChar c : text) {
        if (IsMarkupDigit(c)) {
            if (point)
                ++fractionDigits;
            else
                ++integerDigits;
        } else if (c == QLatin1Char('.') && decimals && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // maxDigits bounds the integer part alone. ".5" fails here for want of an integer digit, and
    // "12." fails below for want of a fraction digit.
    if (integerDigits == 0 || integerDigits > maxDigits)
        return false;
    return !point || fractionDigits > 0;
}

QString CheckedLength(const QString& text)
{
    static const char* const kUnits[] = {"%", "px", "pt", "mm", "cm", "in", "em"};
    QString number = text;
    // Only the copy is shortened: "12.5PX" is checked as "12.5" and returned whole. A text without
    // a unit is checked as it stands.
    for (const char* unit : kUnits) {
        const QLatin1String u(unit);
        if (text.endsWith(u, Qt::CaseInsensitive)) {
            number.chop(u.size());
            break;
        }
    }
    // The size bound counts the decimal point and the fraction too, so "1234.567" with its 8
    // characters fails. A unit by itself leaves an empty number and fails as well.
    if (number.size() > 7 || !IsPlainNumber(number, 7, true))
        return QString();
    return text;
}

QString FontFaceText(const QString& face)
{
    QString result;
    result.reserve(face.size());
    for (QChar c : face) {
        // isLetterOrNumber takes letters of other scripts, so Cyrillic font names pass. Quotes,
        // colons and semicolons are dropped rather than refused, and the result can be empty.
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
            c == QLatin1Char(',') || c == QLatin1Char('.'))
            result.append(c);
    }
    return result;
}

QString CheckedFontWeight(const QString& weight)
{
    static const char* const kWords[] = {"bold", "normal", "bolder", "lighter"};
    for (const char* word : kWords) {
        if (weight.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return weight;
    }
    if (weight.size() == 3 && weight.at(0) >= QLatin1Char('1') && weight.at(0) <= QLatin1Char('9') &&
        weight.mid(1) == QLatin1String("00"))
        return weight;
    return QString();
}

QString CheckedFontStyle(const QString& style)
{
    static const char* const kWords[] = {"normal", "italic", "oblique"};
    for (const char* word : kWords) {
        if (style.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return style;
    }
    return QString();
}

int ClampFontPoints(int points) { return std::clamp(points, kMinFontPoints, kMaxFontPoints); }

QString AttributeText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Existing references are not recognised: "&lt;" becomes "&amp;lt;".
        switch (c.unicode()) {
        case u'&': result += QLatin1String("&amp;"); break;
        case u'\'': result += QLatin1String("&#39;"); break;
        case u'"': result += QLatin1String("&#34;"); break;
        case u'<': result += QLatin1String("&lt;"); break;
        case u'>': result += QLatin1String("&gt;"); break;
        default: result.append(c); break;
        }
    }
    return result;
}

QString FromAttributeText(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString result = text;
    result.replace(QLatin1String("&#39;"), QLatin1String("'"));
    result.replace(QLatin1String("&#34;"), QLatin1String("\""));
    result.replace(QLatin1String("&quot;"), QLatin1String("\""));
    result.replace(QLatin1String("&lt;"), QLatin1String("<"));
    result.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // This step has to be the last. Done first, it would turn "&amp;lt;" into "&lt;" and a later
    // step would make "<" of it.
    result.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return result;
}

QString ChangeLetterCase(const QString& text, bool upper)
{
    QString result = text;
    // The non-const data() detaches the copy, so writes through the pointer do not reach the
    // caller's string.
    QChar* data = result.data();
    const qsizetype n = result.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('<')) {
            // A "<" with no ">" after it opens no tag, and the letters that follow change as
            // usual.
            const qsizetype close = result.indexOf(QLatin1Char('>'), i + 1);
            if (close > i) {
                i = close;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            const qsizetype length = ReferenceLength(result, i);
            if (length > 0) {
                // The non-breaking blank is written in its own case whatever
                // the value's ("&NBSP;" is no reference a page knows).
                const QStringView name = QStringView(result).mid(i + 1, 4);
                // Length 6 also fits "&#123;", so the name is compared too. The replacement is
                // just as long, which keeps n and the jump below valid.
                if (length == 6 && name.compare(QLatin1String("nbsp"), Qt::CaseInsensitive) == 0)
                    result.replace(i, 6, QStringLiteral("&nbsp;"));
                // The replacement may have moved the buffer, so the pointer is fetched again
                // before the next write.
                data = result.data();
                i += length - 1;
                continue;
            }
        }
        data[i] = upper ? c.toUpper() : c.toLower();
    }
    return result;
}

} // namespace markupcheck
