#pragma once
// The parts of the condition language that the conditional fields
// (CFieldConditions) and the hide conditions of the question dialogs
// (CConditionEvaluator) share through CConditionChain: finding condition
// words, the markers of evaluated brackets, the chain of joining words, the
// comparison signs and the comparison of two values.
// Internal to the field language.
//
// Sound rules beyond the plain language:
// - Comparison signs are looked for outside double quotes only, so a quoted
//   text holding "=", "<" or ">" is compared as a whole.
// - A condition that begins with НЕ or "!" negates the whole comparison that
//   follows it: НЕ A = B holds when A differs from B.
// - Numbers are read from their number token with blanks (also no-break
//   blanks) dropped, a comma read as the decimal point, so "1 500,50" is
//   1500.5 and "10%" is 10; a number with grouped thousands is read whole
//   and the words after it are ignored ("150 000 руб." is 150000).
#include <QString>
#include <functional>

namespace conditionlanguage {

// The markers that stand for an evaluated part of a condition.
inline const QString kTrueMarker = QStringLiteral("\"#TRUE#\"");
inline const QString kFalseMarker = QStringLiteral("\"#FALSE#\"");

// Position of a condition word outside double quotes, in any letter case and
// only as a whole word (MatchEnglishConditionWord, MatchRussianConditionWord);
// -1 when absent. The word is one of AND, OR, NOT, IF, THEN, ELSE, AND NOT,
// OR NOT, И, ИЛИ, НЕ, ЕСЛИ, ТО, ИНАЧЕ, И НЕ, ИЛИ НЕ in upper case; any other
// word is never found. A word given with a leading blank (" И ") gives the
// position of the blank before it, so that one at position 0 gives -1.
int FindConditionWord(const QString& text, const QString& word);

// Whether the text holds one of the joining words " И ", " ИЛИ ", " И НЕ ",
// " ИЛИ НЕ ".
bool HasJoiningWord(const QString& text);

// The result of a condition that is only markers joined by a word (the text
// upper-cased, without blanks: ‹"#TRUE#"И"#FALSE#"›, ‹НЕ"#TRUE#"›), or -1 when
// the text is no such pair.
int ReducedPairResult(const QString& text);

// Every "НЕ " before the false marker made the true marker, then every "НЕ "
// before the true marker made the false marker.
QString ReplaceNegatedMarkers(QString text);

// Steps of a chain of joining words: the first kind present of " И НЕ ",
// " ИЛИ НЕ ", " И ", " ИЛИ " splits the text, each operand is evaluated by
// `comparison` and combined by the word that stands before it.
int EvaluateChain(const QString& text, const std::function<int(const QString&)>& comparison);

// Brackets replaced by markers, innermost first, each by what `condition`
// gives for its inner text.
QString ReduceBrackets(QString text, const std::function<int(const QString&)>& condition);

enum class Comparison { None, Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

// Takes a leading НЕ (a word) or "!" (not "!=") off the operand, with the
// blanks after it; whether it was there.
bool TakeNegation(QString& operand);

// Finds the first sign present, in the order ">=", "=>", "=<", "<=", ">",
// "<", "!=", " НЕ ", "=", outside double quotes; a two-character sign and
// " НЕ " are replaced (outside quotes) by one blank, so that the sign stands
// at exactly `position`. None when no sign is present.
Comparison FindComparisonSign(QString& operand, int& position);

// The value compared: blanks removed, upper-cased, double quotes (also the
// double daggers that stand for a user's quotes) removed.
QString NormalizeValue(const QString& value);

// A value read as a number of a comparison (see above).
double ReadNumber(const QString& value);

// Whether a text of the value contains the other, as the comparisons use it.
bool CompareTexts(const QString& left, const QString& right, Comparison comparison);
bool CompareNumbers(double left, double right, Comparison comparison);

} // namespace conditionlanguage
