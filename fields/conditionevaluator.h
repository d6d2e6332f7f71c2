#pragma once
// The hide conditions of the question dialogs: a variable is hidden while its
// condition holds, an option of a check box or switch while the option's
// condition holds.
//
// The language is that of the conditional fields (fields/fieldconditions.h),
// evaluated by the same chain (CConditionChain): the joining words И, ИЛИ,
// И НЕ, ИЛИ НЕ, negation with НЕ or "!", brackets, and comparisons (=, !=,
// НЕ, >, >=, =>, <, <=, =<) of numbers, dates and texts; there are no
// IF/THEN/ELSE chains. The values come straight from the question
// pages, by variable name:
// - a hidden variable, and a check box or switch whose value is the text of
//   one of its hidden options, read as empty; so does a name of no variable;
// - a number written in the condition is a number, a quoted text a text.
// Single values: a number holds when it is not 0; a date when its year is
// after 1900 (НЕ: before 1900); a text when it is not empty, does not begin
// with "___" and is not "0" (НЕ: empty, "___…" or beginning with "0"). A
// condition that is empty or begins with "___" does not hold.
// Comparisons: numbers and dates by value, texts after blanks and double
// quotes are dropped and letters upper-cased: = and != by the whole text, > and
// >= when the right text contains the left, < and <= when the left contains
// the right. A date that cannot be read equals nothing and is neither greater
// nor less than anything (only != holds).
//
// Sound rules beyond the plain language: signs inside double quotes are text;
// НЕ A = B negates the comparison; a quoted date ("05.01.2024") is read as
// that date; a date written with "г." or "года" is a date.
#include <QString>

#include "fields/conditionchain.h"

class CShell;

class CConditionEvaluator {
public:
    CConditionEvaluator();

    // The question pages whose variables the conditions read (not owned).
    void SetDialogShell(CShell* shell);

    // 1 when the condition holds, else 0. Without pages every name reads empty.
    int Evaluate(const QString& text);

    QString ReduceBrackets(const QString& text);
    int EvaluateComparison(const QString& operand);
    // The value of one side of a comparison and its type (51 date, 57 number,
    // 70 quoted text, 0 other text; a number written in the condition leaves
    // the type as it was).
    QString EvaluateOperand(const QString& operand, int position, int& type, bool leftSide);
    // 70 a quoted text, 57 a number, 0 a name.
    static int ClassifyOperand(const QString& text);
    // The value of the first variable of that name on the pages (blanks and
    // letter case of names ignored), double quotes removed; empty when hidden.
    QString GetVariableValue(const QString& name);
    static int FindConditionWord(const QString& text, const QString& word);

private:
    // The shared chain evaluator with the rules of the question pages (made
    // per call, so that a copied evaluator reads its own pages).
    CConditionChain Chain();
    int SingleValueHolds(const QString& whole, const QString& rest, bool negated);
    static bool CompareDates(const QString& left, const QString& right, conditionlanguage::Comparison comparison);

    QString m_conditionText; // the text last given to Evaluate (or a bracket's)
    CShell* m_shell = nullptr; // not owned
};

// The dependency rule of the question dialogs: after the answer of a variable
// changed, a hide condition is evaluated again when it names that variable,
// that is when the condition, with blanks removed and upper-cased, contains
// the name, with blanks removed and upper-cased.
bool HideConditionNamesVariable(const QString& condition, const QString& variableName);
