#pragma once
// The words and brackets of conditions as they stand in a text: the condition
// word at a position and brackets outside double quotes. They keep no state and
// never change their argument. "Blank" means the character U+0020; letters,
// case and case conversion are Unicode's (Cyrillic and Latin alike).
#include <QString>
#include <QStringView>

// The condition word at a position of a text: 4 AND/И, 5 OR/ИЛИ, 6 NOT/НЕ,
// 7 IF/ЕСЛИ, 8 THEN/ТО, 9 ELSE/ИНАЧЕ, 10 AND NOT/И НЕ, 11 OR NOT/ИЛИ НЕ, 0 none.
// A word counts at the start of the text or after '{', a blank or a line
// break, and when followed by a blank, ':' or a line break (CR or LF: a line
// break written LF only or CR only counts as CR LF does).
int MatchEnglishConditionWord(int position, QStringView text);
int MatchRussianConditionWord(int position, QStringView text);

// Index of the first (or, from the end, the last) '(' (bracket 0) or ')' (bracket 1)
// outside double quotes; -1 when none.
int FindBracketOutsideQuotes(const QString& text, int bracket, bool fromEnd);
