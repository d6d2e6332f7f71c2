#pragma once
// The arithmetic expression evaluator: the value of a short arithmetic text
// such as (1500+250)*12/100, for the calculation fields and the calculator.
//
// A small recursive-descent evaluator over an 8-bit copy of the text, with
// eleven functions (cos, sin, tan, asin, acos, atan in degrees; exp, log,
// log10, sqrt, abs), the constants pi and e, and a table of variables that
// assignments (x=5) fill. It never reports an error: evaluation stops at the
// first token that fits no rule, and what was computed up to there is the
// value; an operand that has no value counts as 0.
//
// Grammar, loosest first:
//   assignment: NAME "=" sum      (an empty right side removes the variable)
//               | sum
//   sum:        product (("+" | "-") product)*
//   product:    power (("*" | "/" | "%") power)*       ("%" is fmod)
//   power:      signed ["^" signed]                    (one "^" only)
//   signed:     ["+" | "-"] primary                    (binds tighter than "^")
//   primary:    "(" assignment ")" | NUMBER | FUNCTION "(" assignment ")"
//               | NAME
// Numbers take only the point as decimal separator. The text is lower-cased
// (A to Z) before it is scanned, so names and functions ignore letter case.
//
// Each evaluator owns its variables: the field expander keeps one per parser
// (so a variable lives for the composition that assigned it, within one
// document), the calculator its own. Variables hide the constants of the same
// name. There is no limit on their number or on the length of a name.
// Names beginning with "_" have no value (they are never read from the
// process environment). Parentheses nested deeper than kMaxNesting end the
// expression there.
#include <QByteArray>
#include <QString>
#include <map>

class CArithmeticEvaluator {
public:
    static constexpr int kMaxNesting = 256;

    // Evaluates an 8-bit text (read up to its first zero byte) into `value`;
    // the value is set to 0 first.
    void EvaluateExpression(QByteArray text, double& value);

    // The field language's entry: the text converted to 8 bits (characters
    // outside ASCII become "?", which ends an expression), evaluated, and the
    // value written with a point, exactly two decimals and no grouping
    // ("1234.50"), rounded half away from zero from the value's shortest
    // decimal text, as a sum of money is rounded (1000.01/2 gives "500.01",
    // -0.125 "-0.13", as FormatAmount writes 500,005 and -0,125). Infinities
    // and not-a-numbers are written "inf", "-inf" and "nan"; a zero, also
    // one rounded to zero, has no sign: "0.00".
    QString EvaluateExpressionText(const QString& text);

    // The variables, for the calculator and for tests.
    bool HasVariable(const QByteArray& name) const;
    double VariableValue(const QByteArray& name) const; // 0 when absent
    int VariableCount() const { return int(m_variables.size()); }
    void ClearVariables() { m_variables.clear(); }

private:
    enum class TokenKind { None, Name, Delimiter, Number };

    void GetToken();
    bool IsDelimiter(char c) const;
    bool TokenIs(char c) const;

    void EvalAssignment(double& value);
    void EvalSum(double& value);
    void EvalProduct(double& value);
    void EvalPower(double& value);
    void EvalSigned(double& value);
    void EvalPrimary(double& value);
    // Whether the name has a value (written into `value`).
    bool ReadName(const QByteArray& name, double& value) const;

    QByteArray m_text;        // the text being evaluated (lower case)
    qsizetype m_cursor = 0;   // the next unread character
    QByteArray m_token;       // the current token
    TokenKind m_tokenKind = TokenKind::None;
    int m_nesting = 0;        // parentheses and calls open at the cursor

    std::map<QByteArray, double> m_variables;
};
