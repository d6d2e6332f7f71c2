// Number texts as figures: integer and fraction parts, formatted amounts, and
// the number in words in the field's language.
#include "fields/numberwords.h"
#include "fields/numberwords_p.h"
#include "model/numbertext.h"
#include "model/usersettings.h"

#include <QRegularExpression>

namespace numberwords_detail {

QString ReadGroupedNumber(const QString& text, int* consumed)
{
    static const QRegularExpression byBlanks(QStringLiteral(
        "^(-?\\$?[0-9]{1,3})((?:(?: |\\x{00A0}|\\x{202F}|&nbsp;)[0-9]{3})+)([,.][0-9]*)?(?![0-9.,$-])"));
    static const QRegularExpression byPoints(
        QStringLiteral("^(-?\\$?[0-9]{1,3})((?:\\.[0-9]{3}){2,})(,[0-9]*)?(?![0-9.,$-])"));
    for (const QRegularExpression* pattern : {&byBlanks, &byPoints}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (!match.hasMatch())
            continue;
        if (consumed)
            *consumed = int(match.capturedLength(0));
        QString groups = match.captured(2);
        groups.remove(QStringLiteral("&nbsp;"));
        static const QRegularExpression separators(QStringLiteral("[ .\\x{00A0}\\x{202F}]"));
        groups.remove(separators);
        return match.captured(1) + groups + match.captured(3);
    }
    if (consumed)
        *consumed = 0;
    return QString();
}

QString NumberToken(QString text)
{
    text.remove(QLatin1Char('"'));
    // "0 %" marks a text that is no number (a percentage).
    if (!text.contains(QStringLiteral("0 %"))) {
        // A number grouped by blanks starts with a number that FindNumberEnd
        // finds (its first group), so the value counts as a number: it is read
        // whole and whatever follows it ("150 000 руб.") is ignored.
        const QString grouped = ReadGroupedNumber(text);
        if (!grouped.isEmpty())
            return grouped;
    }
    const int end = FindNumberEnd(text, 0);
    if (end < 0)
        return QString();
    return text.left(end + 1);
}

bool IsDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool HasDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

bool IsZeros(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString StripLeadingZeros(const QString& digits)
{
    int i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

bool TakeSign(QString& text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
        return true;
    }
    return false;
}

QString CutAtPoint(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point);
}

QString CollapseBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !result.isEmpty())
            result += QLatin1Char(' ');
        blank = false;
        result += c;
    }
    return result;
}

QString SeparatorMarkup(QChar c)
{
    switch (c.unicode()) {
    case u'<': return QStringLiteral("&nbsp;");
    case u'&': return QStringLiteral("&amp;");
    case u'>': return QStringLiteral("&gt;");
    case u'"': return QStringLiteral("&quot;");
    default: return QString(c);
    }
}

NumberParts ReadNumber(const QString& text)
{
    NumberParts parts;
    parts.token = NumberToken(text);
    if (parts.token.isEmpty())
        return parts;
    QString integer = CParserNumbers::GetIntegerPart(parts.token);
    QString fraction = CParserNumbers::GetFractionPart(parts.token);
    integer.remove(QLatin1Char(' '));
    fraction.remove(QLatin1Char(' ')).remove(QLatin1Char('$'));
    parts.negative = TakeSign(integer);
    parts.integer = integer;
    parts.fraction = fraction;
    // A token without any digit ("-", "$", ",") is no number.
    if (!HasDigit(parts.token))
        return parts;
    parts.valid = true;
    parts.readable = (integer.isEmpty() || IsDigits(integer)) && (fraction.isEmpty() || IsDigits(fraction));
    return parts;
}

} // namespace numberwords_detail

using namespace numberwords_detail;

QString CParserNumbers::GetIntegerPart(QString text)
{
    text.remove(QLatin1Char('$'));
    QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    int separator = token.lastIndexOf(QLatin1Char(','));
    if (separator < 0)
        separator = token.lastIndexOf(QLatin1Char('.'));
    if (separator >= 0)
        token.truncate(separator);
    token.remove(QLatin1Char('.'));
    token.remove(QLatin1Char(','));
    return token;
}

QString CParserNumbers::GetFractionPart(QString text)
{
    const QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    int separator = token.lastIndexOf(QLatin1Char(','));
    if (separator < 0)
        separator = token.lastIndexOf(QLatin1Char('.'));
    if (separator < 0)
        return QStringLiteral("0");
    return token.mid(separator + 1);
}

QString CParserNumbers::FormatAmount(QString text)
{
    const QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    QString integer = GetIntegerPart(token);
    const QString fraction = GetFractionPart(token);

    // The sign stays in front of the digits; only the digits are grouped.
    const bool negative = TakeSign(integer);
    if (integer.isEmpty())
        integer = QStringLiteral("0");

    const QChar thousands(g_userSettings.thousandsSeparator);
    QChar decimal(g_userSettings.decimalSeparator);
    if (decimal.isNull())
        decimal = QLatin1Char(',');

    QString grouped;
    const int n = integer.size();
    for (int i = 0; i < n; ++i) {
        grouped += integer.at(i);
        const int fromRight = n - 1 - i; // characters still to come
        if (!thousands.isNull() && fromRight > 0 && fromRight % 3 == 0)
            grouped += SeparatorMarkup(thousands);
    }
    QString result;
    if (negative)
        result += QLatin1Char('-');
    result += grouped;
    result += SeparatorMarkup(decimal);
    result += MakeTwoDigitFraction(fraction);
    return result;
}

QString CParserNumbers::NumberToWords(QString text, int russianWords)
{
    // The number is read up to its first blank, so that a word after it
    // ("1000 рублей") does not make it no number; a number whose thousands are
    // grouped by blanks is read whole.
    text.remove(QLatin1Char('"'));
    const QString grouped = ReadGroupedNumber(text);
    if (!grouped.isEmpty()) {
        text = grouped;
    } else {
        const int blank = text.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            text.truncate(blank + 1);
    }
    if (russianWords == 1)
        return NumberToRussianWords(text, 0);
    return NumberToEnglishWords(text, 0);
}
