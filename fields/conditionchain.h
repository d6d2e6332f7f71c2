#pragma once
// The one evaluator of condition chains, shared by the conditional fields
// (CFieldConditions) and the hide conditions of the question dialogs
// (CConditionEvaluator). It reduces brackets to markers, reads the table of
// reduced pairs, turns "НЕ" before a marker into the other marker, splits the
// chain at its joining words and evaluates each operand: a marker, a nested
// chain, or a comparison or single value, negated by a leading НЕ or "!".
//
// What differs between the two users is given as rules: where the values of
// names come from, when a single value holds, and how two dates compare.
// Numbers and texts compare the same way for both.
#include <QString>
#include <functional>

#include "fields/conditionlanguage.h"

class CConditionChain {
public:
    struct Rules {
        // The value of one side of a comparison (before `position` for the left
        // side, after it for the right side) and its type: 51 date, 57 number,
        // anything else text.
        std::function<QString(const QString& operand, int position, int& type, bool leftSide)> operand;
        // Whether an operand without a comparison sign holds (1 or 0): `whole`
        // is the operand as written (leading blanks removed), `rest` what
        // follows the negation that `negated` says was taken off.
        std::function<int(const QString& whole, const QString& rest, bool negated)> singleValue;
        // A comparison of two values of which one is a date.
        std::function<bool(const QString& left, const QString& right, conditionlanguage::Comparison)> compareDates;
    };

    explicit CConditionChain(Rules rules);

    // 1 when the condition holds, else 0.
    int Evaluate(const QString& text);
    // Brackets replaced by the markers "#TRUE#" / "#FALSE#" (in double quotes).
    QString ReduceBrackets(const QString& text);
    // The truth of one operand of a chain: a marker, a chain, a comparison or
    // a single value.
    int EvaluateComparison(const QString& operand);

private:
    Rules m_rules;
};
