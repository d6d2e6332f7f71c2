// The evaluator of condition chains shared by fields and hide conditions.
#include "fields/conditionchain.h"

#include "fields/fieldtext.h"
#include "fields/mycommand.h"
#include "model/conditionwords.h"

using namespace conditionlanguage;

// The three rule functions are called without a test for being set, so a caller must supply all of
// them.
CConditionChain::CConditionChain(Rules rules) : m_rules(std::move(rules)) {}

int CConditionChain::Evaluate(const QString& text)
{
    QString t = text;
    if (FindBracketOutsideQuotes(t, 0, false) >= 0) {
        t = ReduceBrackets(t);
        // With A = 1 true and B = 2 false, "(A = 1) И (B = 2)" is now two markers around И; the
        // pair table answers 0 and no chain is run.
        const int reduced = ReducedPairResult(fieldtext::NameKey(t));
        if (reduced >= 0)
            return reduced;
    }
    // Upper-casing comes first because ReplaceNegatedMarkers looks for НЕ in capitals only.
    t = ReplaceNegatedMarkers(fieldtext::UpperChars(t));
    return EvaluateChain(t, [this](const QString& operand) { return EvaluateComparison(operand); });
}

QString CConditionChain::ReduceBrackets(const QString& text)
{
    return conditionlanguage::ReduceBrackets(text, [this](const QString& inner) { return Evaluate(inner); });
}

int CConditionChain::EvaluateComparison(const QString& operand)
{
    const QString trimmed = fieldtext::TrimBlanks(operand);
    if (trimmed == kTrueMarker)
        return 1;
    if (trimmed == kFalseMarker)
        return 0;
    // The chain splits at И before ИЛИ, so "A ИЛИ B И C" arrives as "A ИЛИ B" and "C"; the first
    // is evaluated as a chain itself.
    if (HasJoiningWord(operand))
        return Evaluate(operand);

    const QString whole = fieldtext::TrimLeadingBlanks(operand);
    QString t = whole;
    const bool negated = TakeNegation(t);
    int p = -1;
    // A two-character sign or НЕ in t shrinks to one blank at p, so both sides must be cut from t
    // after this call.
    const Comparison comparison = FindComparisonSign(t, p);
    if (comparison == Comparison::None)
        return m_rules.singleValue(whole, t, negated);

    int leftType = 0;
    int rightType = 0;
    const QString left = m_rules.operand(t, p, leftType, true);
    const QString right = m_rules.operand(t, p, rightType, false);

    bool holds;
    // The left type wins: a date on the left and a number on the right compare as dates.
    const bool numbers = leftType == kCmdNumber || (leftType != kCmdDate && rightType == kCmdNumber);
    const bool dates = !numbers && (leftType == kCmdDate || rightType == kCmdDate);
    if (numbers)
        holds = CompareNumbers(ReadNumber(left), ReadNumber(right), comparison);
    else if (dates)
        holds = m_rules.compareDates(left, right, comparison);
    else
        holds = CompareTexts(NormalizeValue(left), NormalizeValue(right), comparison);
    // "НЕ A = 5" with A at 5 has holds and negated both true, which gives 0.
    return (holds != negated) ? 1 : 0;
}
