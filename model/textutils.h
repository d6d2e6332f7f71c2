#pragma once
// Text utilities shared by the field language, the question dialogs, the editors
// and the register. They keep no state and never change their argument.
// "Blank" means the character U+0020; letters, case and case conversion are
// Unicode's (Cyrillic and Latin alike).
#include <QChar>
#include <QString>
#include <QStringView>
#include <functional>

// 1 for one of "0123456789", else 0.
int IsDigitChar(QChar c);

// Whether the text reads as a date: quotes, «», pilcrows and "&nbsp;" dropped,
// 6 to 32 characters, no ':', short texts with a lone '.' or '-' or a comma
// without letters refused, a trailing "г."/"года" dropped, then read by the
// Russian date reader (platform/russiandate.h).
bool IsDateText(const QString& text);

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

// At least one letter and every letter upper case.
bool IsUpperCaseText(const QString& text);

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

// Whether the name may name a variable; a refused name shows "Недопустимое имя
// переменной". Refused: empty; any of . , : ; ` ! @ ? # $ % ^ & * ( ) + - = | ' "
// [ ] \ / < > ~ { }; the words NOT, AND, OR at either end or between blanks;
// digits when they are forbidden.
bool IsValidVariableName(const QString& name, bool digitsForbidden);

// Trailing white space and then trailing digits removed, never the first
// character: ‹юрлицо2› → ‹юрлицо›, ‹12› → ‹1›.
QString StripTrailingDigits(const QString& text);

// The number of the trailing digits (never the first character), 0 when none or
// when it does not fit an int: ‹физлицо12› → 12, ‹12› → 2.
int GetTrailingNumber(const QString& text);

// The first letter upper-cased; leading white space removed, and a leading
// double quote kept in front (‹"  ромашка"› → ‹"Ромашка"›).
QString CapitalizeFirstLetter(const QString& text);

// English title case: ‹the bank of new-york› → ‹The Bank of New-York›.
QString MakeEnglishTitleCase(const QString& text);

// Every English weekday name removed (case-sensitive), then ',' and white space
// trimmed at both ends.
QString RemoveEnglishWeekday(const QString& text);

// 0: no style (quotes, '*', ',', '/', '\' in the text, shorter than 3, or not
// starting with a capital); 1: ‹ИПетров› (second letter upper, third lower); 2: other.
int GetCapitalizationStyle(const QString& text);

// The trimmed text up to its first blank.
QString GetFirstWord(const QString& text);

// Two digits of a fraction: "" → "00", ‹5› → ‹50›, ‹567› → ‹56›.
QString MakeTwoDigitFraction(const QString& text);

// The locale id of all date formatting: the user's default (1024). The date
// reader and picture writer are fixed to Russian and take no locale.
int GetDateLocale();

// The condition word at a position of a text: 4 AND/И, 5 OR/ИЛИ, 6 NOT/НЕ,
// 7 IF/ЕСЛИ, 8 THEN/ТО, 9 ELSE/ИНАЧЕ, 10 AND NOT/И НЕ, 11 OR NOT/ИЛИ НЕ, 0 none.
// A word counts at the start of the text or after '{', a blank or a line
// break, and when followed by a blank, ':' or a line break (CR or LF: a line
// break written LF only or CR only counts as CR LF does).
int MatchEnglishConditionWord(int position, QStringView text);
int MatchRussianConditionWord(int position, QStringView text);

// Blanks trimmed and collapsed, then each blank replaced by '|'.
QString ReplaceSpacesWithBars(const QString& text);

// Puts the legal form of an organisation's name in front of the name and, by
// mode, replaces it by its full form from the legal-form table (1 the form
// alone, 2 the name alone, 3 full form and name, other: abbreviation and name).
// ‹Ромашка, ООО› → ‹ООО Ромашка›. The first form looks up the legal-form table
// of the service database (LookUpAbbreviation); the second takes the look-up to
// use (it gives the word itself back when it does not know it).
QString NormalizeOrganizationName(const QString& text, int mode);
QString NormalizeOrganizationName(const QString& text, int mode,
                                  const std::function<QString(const QString&)>& lookUp);

// Index of the first (or, from the end, the last) '(' (bracket 0) or ')' (bracket 1)
// outside double quotes; -1 when none.
int FindBracketOutsideQuotes(const QString& text, int bracket, bool fromEnd);

// Whether the file exists and can be opened for reading (a folder cannot).
bool IsFileReadable(const QString& path);

// The text outside angle brackets, line breaks removed, "&nbsp;" as a blank,
// trimmed and with double blanks collapsed.
QString HtmlToPlainText(const QString& text);

// The number at the start of the text with "&nbsp;" between groups of three
// digits: ‹1234567› → ‹1&nbsp;234&nbsp;567›; "&nbsp;" when there is no number.
// A sign or '$' in front stays in front, and whatever follows the first run of
// digits (a decimal part) is kept as it stands: ‹-1234,50› → ‹-1&nbsp;234,50›.
QString GroupDigitsWithNbsp(const QString& text);
