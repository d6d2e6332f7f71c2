#pragma once
// Conditional fields of the field language:
// {ЕСЛИ: A ТО x ЕСЛИ: B ТО y ИНАЧЕ z}, {IF: A THEN x ELSE z}: the clauses are
// tried from left to right, the first whose condition holds gives its THEN
// text, else the ELSE text; the chosen text is a calculation. Conditions are
// comparisons (=, !=, НЕ, >, >=, =>, <, <=, =<) of numbers, dates and texts,
// or single values, joined by И, ИЛИ, И НЕ, ИЛИ НЕ (always the Russian
// words), negated by НЕ or "!", grouped by brackets. The condition is
// upper-cased before it is split, so names and quoted texts are evaluated
// in upper case. Words and signs inside double quotes are text.
//
// The chain itself is evaluated by CConditionChain (shared with the hide
// conditions of the question dialogs); the values of its names are fields of
// the parser that owns this object. A single value holds when it is neither
// empty nor "0"; a date that does not read as one compares as 1 January 1900.
#include <QString>

#include "fields/conditionchain.h"

class CParser;

class CFieldConditions {
public:
    explicit CFieldConditions(CParser& parser);
    CFieldConditions(const CFieldConditions&) = delete;
    CFieldConditions& operator=(const CFieldConditions&) = delete;

    // The value of a conditional field (the text inside the braces).
    QString ExpandCondition(const QString& text);
    // One step of a chain: "~" followed by the chosen text when the chain is
    // resolved, else the rest of the chain.
    QString ResolveConditionStep(const QString& text);
    QString ResolveEnglishCondition(const QString& text);
    QString ResolveRussianCondition(const QString& text);
    // 1 when the condition holds, else 0.
    int EvaluateCondition(const QString& text);
    // Brackets replaced by the markers "#TRUE#" / "#FALSE#" (in double quotes).
    QString ReduceBrackets(const QString& text);
    // The truth of one operand of a chain: a comparison or a single value.
    int EvaluateComparison(const QString& operand);
    // The value of one side of a comparison (before `position` for the left
    // side, after it for the right side) and its type: 51 date, 57 number,
    // anything else text.
    QString EvaluateOperand(const QString& operand, int position, int& type, bool leftSide);

private:
    CConditionChain Chain();
    int SingleValueHolds(const QString& rest, bool negated);

    CParser& m_parser;
    int m_depth = 0; // nesting of conditional fields in conditional fields
};
