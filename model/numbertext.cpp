/*
 * Finds numbers and separators in texts, turns texts into numbers without exceeding the target
 * range, and formats digits for HTML. GroupDigitsWithNbsp builds on FindNumberEnd, which cleans
 * its input and lets FindNumberEndInRun do the scanning. Positions are zero-based, and an end
 * position is that of the number's last character, with -1 for no number.
 */
#include "model/numbertext.h"

#include <cmath>
#include <limits>

namespace {

const QChar kBlank = QLatin1Char(' ');
const QChar kDoubleQuote = QLatin1Char('"');
const QString kNbsp = QStringLiteral("&nbsp;");

bool IsNumberChar(QChar c)
{
    return IsDigitChar(c) || c == QLatin1Char('$') || c == QLatin1Char(',') || c == QLatin1Char('-')
           || c == QLatin1Char('.');
}

} // namespace

// Accepts ASCII digits only, not other Unicode digits, so subtracting the code of '0' gives the
// digit's value.
int IsDigitChar(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0; }

// Both start and result count in the text without its double quotes. A caller that cuts by the
// result must remove the quotes first, as GroupDigitsWithNbsp does.
int FindNumberEnd(const QString& text, int start)
{
    if (text.contains(QStringLiteral("0 %")))
        return -1;
    QString t = text;
    t.remove(kDoubleQuote);
    if (t.isEmpty())
        return -1;
    if (start < 0)
        start = 0;
    if (start > t.size())
        return -1;
    return FindNumberEndInRun(t, start);
}

// A number followed by a letter or colon is refused, even across blanks: "1500 руб." and "12:30"
// give -1, while "1500 (" gives 3 and "12;" gives 1. A second point also refuses: "1.2.3" gives
// -1.
int FindNumberEndInRun(QStringView t, int start)
{
    const int n = int(t.size());
    int count = 0;
    bool seenPoint = false;
    for (int i = start; i < n; ++i) {
        const QChar c = t.at(i);
        if (IsNumberChar(c)) {
            if (c == QLatin1Char('.')) {
                if (seenPoint)
                    return -1;
                seenPoint = true;
            }
            ++count;
            continue;
        }
        if (c == kBlank) {
            if (count == 0)
                return -1;
            // Looks past the whole run of blanks, since what follows it decides; blanks up to the
            // end of the text are harmless, so "12   " gives 1.
            int j = i + 1;
            while (j < n && t.at(j) == kBlank)
                ++j;
            if (j == n)
                return i - 1;
            const QChar next = t.at(j);
            if (next == QLatin1Char(':') || next.isLetter())
                return -1;
            return i - 1;
        }
        if (c == QLatin1Char(':') || c.isLetter())
            return -1;
        return count > 0 ? i - 1 : -1;
    }
    return n - 1;
}

int FindPartSeparator(QStringView text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kDoubleQuote) {
            quoted = !quoted;
            continue;
        }
        // A comma before a digit is taken as part of a number, and one at the very end separates
        // nothing: in "1,5, текст" the answer is 3, not 1.
        if (c == QLatin1Char(',') && !quoted && i + 1 < text.size() && !IsDigitChar(text.at(i + 1)))
            return int(i);
    }
    return -1;
}

// Expects digits with an optional sign in front and at most one point; the characters are not
// checked. For "-12.25" the whole part is 12, the fraction 25 over a divisor of 100, and the sign
// is applied last.
double ParseDecimalNumber(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    qsizetype i = 0;
    double sign = 1.0;
    if (text.at(0) == QLatin1Char('-')) {
        sign = -1.0;
        i = 1;
    } else if (text.at(0) == QLatin1Char('+')) {
        i = 1;
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'), i);
    const qsizetype integerEnd = point < 0 ? text.size() : point;
    double value = 0.0;
    for (; i < integerEnd; ++i)
        value = value * 10.0 + double(text.at(i).unicode() - 48);
    if (point >= 0) {
        double fraction = 0.0;
        double divisor = 1.0;
        for (qsizetype k = point + 1; k < text.size(); ++k) {
            // Digits past the precision of a double add nothing; stop before the
            // divisor overflows.
            if (divisor > 1e300)
                break;
            fraction = fraction * 10.0 + double(text.at(k).unicode() - 48);
            divisor *= 10.0;
        }
        value += fraction / divisor;
    }
    return sign * value;
}

int LeadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated as a negative number, whose range reaches INT_MIN.
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < text.size() && IsDigitChar(text.at(i)); ++i) {
        // The range is checked after each digit, so the 64-bit value stops growing long before it
        // could overflow.
        value = value * 10 - (text.at(i).unicode() - u'0');
        if (value < kMin)
            return negative ? int(kMin) : int(kMax);
    }
    // "2147483648" fits as a negative number but not as a positive one, so without a minus it is
    // held at 2147483647. A text without leading digits gives 0.
    if (!negative && value < -kMax)
        return int(kMax);
    return int(negative ? value : -value);
}

int CutToInt(double value, int fallback)
{
    // Checked before the cast, which is undefined for values out of range. The limits lie one
    // beyond int because the cast drops the fraction: -2147483648.7 still becomes -2147483648.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return fallback;
    return int(value);
}

// Reads the text as digits after a point: "5" becomes "50", and "567" is cut to "56" without
// rounding.
QString MakeTwoDigitFraction(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("00");
    if (text.size() == 1)
        return text + QLatin1Char('0');
    return text.left(2);
}

QString GroupDigitsWithNbsp(const QString& text)
{
    QString t = text;
    t.remove(kDoubleQuote);
    const int end = FindNumberEnd(t, 0);
    if (end < 0)
        return kNbsp;
    const QString number = t.left(end + 1);
    // Sign and currency mark in front, the first run of digits grouped, the rest kept.
    qsizetype digitsBegin = 0;
    while (digitsBegin < number.size() && !IsDigitChar(number.at(digitsBegin)))
        ++digitsBegin;
    qsizetype digitsEnd = digitsBegin;
    while (digitsEnd < number.size() && IsDigitChar(number.at(digitsEnd)))
        ++digitsEnd;
    QString out = number.left(digitsBegin);
    const qsizetype count = digitsEnd - digitsBegin;
    for (qsizetype k = 0; k < count; ++k) {
        // A separator goes in where the digits left are a multiple of three: for "1234567" at k =
        // 1 and 4, giving "1&nbsp;234&nbsp;567". The k > 0 test keeps "123456" from starting with
        // one.
        if (k > 0 && (count - k) % 3 == 0)
            out += kNbsp;
        out += number.at(digitsBegin + k);
    }
    out += number.mid(digitsEnd);
    out = out.trimmed();
    return out.isEmpty() ? kNbsp : out;
}
