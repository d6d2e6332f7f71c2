#pragma once
// Names of variables: which names are allowed, and the number written at the
// end of a name. They keep no state and never change their argument. "Blank"
// means the character U+0020; letters, case and case conversion are Unicode's
// (Cyrillic and Latin alike).
#include <QString>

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
