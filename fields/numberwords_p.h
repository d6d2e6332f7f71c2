#pragma once
// Small helpers shared by the number routines of the field language (not part
// of the parser's interface).
#include <QString>

namespace numberwords_detail {

// A number at the start of the text whose thousands are grouped by blanks
// ("1 234 567,89"; also non-breaking blanks and "&nbsp;", as amounts are
// written) or by two or more points ("1.234.567,89"), with an optional
// fraction. Gives the number with the group separators removed ("1234567,89")
// and the count of characters read; an empty text when the text does not
// start that way.
QString ReadGroupedNumber(const QString& text, int* consumed = nullptr);
// The same under the given separators instead of g_userSettings' ones.
QString ReadGroupedNumber(const QString& text, QChar decimal, QChar thousands, int* consumed);

// The number token at the start of the text (double quotes removed first), or
// an empty text when the text does not start with a number. A number with
// grouped thousands (ReadGroupedNumber) is read whole and what follows it is
// ignored ("1 234 руб." is 1234): its first group is a number that
// FindNumberEnd finds, so the type check takes the value for a number too.
QString NumberToken(QString text);

// True when the text is not empty and holds only the digits 0 to 9.
bool IsDigits(const QString& text);

// True when the text holds a decimal digit of any script (fieldtext::HasDigit).
bool HasDigit(const QString& text);

// True when every character is the digit 0 (also for an empty text).
bool IsZeros(const QString& text);

// The digits without their leading zeros ("" for zero).
QString StripLeadingZeros(const QString& digits);

// Removes a leading minus sign from the text and tells whether there was one.
bool TakeSign(QString& text);

// The text up to (not including) its first point.
QString CutAtPoint(const QString& text);

// The text trimmed at both ends with every run of blanks made one blank.
QString CollapseBlanks(const QString& text);

// A separator character as it is written into an amount: "<" is a
// non-breaking blank; the characters that HTML reserves are escaped.
QString SeparatorMarkup(QChar c);

// A number read for words: sign, integer digits and fraction digits.
struct NumberParts {
    bool valid = false;    // false: the text does not start with a number
    bool readable = false; // false: the words cannot state it (figures stay)
    bool negative = false;
    QString token;         // the number token as read
    QString integer;       // digits only (may be empty)
    QString fraction;      // digits only (may be empty)
};

// An amount of money is written in whole hundredths (kopecks, cents): the
// digits after the second are rounded half away from zero (0,005 → 0,01,
// -1,235 → -1,24), carrying into the whole part (0,999 → 1,00), so that the
// figures and the words of an amount state one value. A zero that results has
// no sign. `integer` and `fraction` are digits (either may be empty); the
// fraction comes back as two digits. False, with nothing changed, when either
// holds another character.
bool RoundToHundredths(QString& integer, QString& fraction, bool& negative);

// The number read as an amount: its parts, and its token when the words fall
// back to figures, rounded to hundredths as above.
NumberParts RoundedAmount(NumberParts number);

// Splits the number at the start of the text into sign, integer and fraction
// digits. "$" and blanks are dropped from both parts. `readable` is false when
// either part holds a character other than a digit after the sign is taken.
NumberParts ReadNumber(const QString& text);

} // namespace numberwords_detail
