#pragma once
// Numbers written in texts: digits, the end of a number, parts and fractions,
// integers read as the C library reads them, and digits grouped for the page.
// They keep no state and never change their argument. "Blank" means the
// character U+0020; letters, case and case conversion are Unicode's (Cyrillic
// and Latin alike).
#include <QChar>
#include <QString>
#include <QStringView>

// 1 for one of "0123456789", else 0.
int IsDigitChar(QChar c);

// Index of the last character of the number that starts at `start` (positions
// counted in the text without double quotes), -1 when there is none. Number
// characters are the digits, '$', ',', '-' and '.' (one point at most); a blank
// ends the number unless a letter or ':' follows it; a letter or ':' refuses it.
// A text containing "0 %" has no number. ‹1 200› gives 0, ‹12,5)› gives 3.
int FindNumberEnd(const QString& text, int start);

// FindNumberEnd's walk alone, from `start` (0 to the size) of a text that the
// caller knows to hold no double quote and no "0 %": for readers that look at
// many positions of one long text without copying it.
int FindNumberEndInRun(QStringView text, int start);

// Index of the first ',' outside double quotes that is followed by a character
// other than a digit; -1 when none (‹1,5› stays one number).
int FindPartSeparator(QStringView text);

// An optional sign, the integer part up to the first '.', the fraction after it.
// Every character of the parts counts as a digit (its code minus '0').
double ParseDecimalNumber(const QString& text);

// The decimal integer at the start of the text, as the C library's atoi reads
// it: white space, an optional sign, then digits; 0 when there are none. A
// value beyond int is held at the nearest end of int (INT_MAX or INT_MIN):
// "11pt" gives 11, "12.5px" 12, "-3" -3, "99999999999" 2147483647.
int LeadingInteger(QStringView text);

// A stored double as an int, the fraction cut; the fallback for a value that
// no int holds (not finite, or beyond int).
int CutToInt(double value, int fallback);

// Two digits of a fraction: "" → "00", ‹5› → ‹50›, ‹567› → ‹56›.
QString MakeTwoDigitFraction(const QString& text);

// The number at the start of the text with "&nbsp;" between groups of three
// digits: ‹1234567› → ‹1&nbsp;234&nbsp;567›; "&nbsp;" when there is no number.
// A sign or '$' in front stays in front, and whatever follows the first run of
// digits (a decimal part) is kept as it stands: ‹-1234,50› → ‹-1&nbsp;234,50›.
QString GroupDigitsWithNbsp(const QString& text);

