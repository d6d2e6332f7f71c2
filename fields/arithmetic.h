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
// Values are computed twice, side by side: as doubles and, while every step
// is exact, as a fraction of two 128-bit integers (a number token is the
// decimal it writes: 130.70 is 1307/10). Sums, products,
// quotients, remainders and whole powers of such fractions are exact, so a
// sum of money is computed on its decimal value (130.70*15/100 is 19.605, not
// the 19.60499… of the doubles) and 100/3*3 is 100. A step that no fraction
// states (a function other than abs, a constant, a fractional power, a
// division or remainder by zero) or whose integers would overflow leaves only
// the double, which then decides.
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
    // ("1234.50"), rounded half away from zero, as a sum of money is rounded:
    // an exact value from its fraction (130.70*15/100 gives "19.61",
    // 0.35*1.5 "0.53", -0.125 "-0.13", as FormatAmount writes 19,605, 0,525
    // and -0,125), any other from the double's shortest decimal text.
    // Infinities and not-a-numbers are written "inf", "-inf" and "nan"; a
    // zero, also one rounded to zero, has no sign: "0.00".
    QString EvaluateExpressionText(const QString& text);

    // The variables, for the calculator and for tests.
    bool HasVariable(const QByteArray& name) const;
    double VariableValue(const QByteArray& name) const; // 0 when absent
    int VariableCount() const { return int(m_variables.size()); }
    void ClearVariables() { m_variables.clear(); }

private:
    enum class TokenKind { None, Name, Delimiter, Number };

    // One value: the double, and the same value as an exact fraction while
    // every step has been exact (see the file's comment). An operand without
    // a value is an exact 0.
    struct Operand {
        double number = 0;
        bool exact = true;
        __int128 numerator = 0;
        __int128 denominator = 1; // above 0; the fraction in lowest terms
    };
    static Operand FromDouble(double number);
    static Operand FromToken(const QByteArray& token);
    static void Add(Operand& value, const Operand& operand, bool subtract);
    static void Multiply(Operand& value, const Operand& operand);
    static void Divide(Operand& value, const Operand& operand);
    static void Remainder(Operand& value, const Operand& operand);
    static void Power(Operand& value, const Operand& exponent);
    static void Negate(Operand& value);
    // The expression's value of the text (lower-cased first).
    Operand Evaluate(QByteArray text);

    void GetToken();
    bool IsDelimiter(char c) const;
    bool TokenIs(char c) const;

    void EvalAssignment(Operand& value);
    void EvalSum(Operand& value);
    void EvalProduct(Operand& value);
    void EvalPower(Operand& value);
    void EvalSigned(Operand& value);
    void EvalPrimary(Operand& value);
    // Whether the name has a value (written into `value`).
    bool ReadName(const QByteArray& name, Operand& value) const;

    QByteArray m_text;        // the text being evaluated (lower case)
    qsizetype m_cursor = 0;   // the next unread character
    QByteArray m_token;       // the current token
    TokenKind m_tokenKind = TokenKind::None;
    int m_nesting = 0;        // parentheses and calls open at the cursor

    std::map<QByteArray, Operand> m_variables;
};
