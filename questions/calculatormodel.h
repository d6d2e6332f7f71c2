#pragma once
// The calculator's expression: the number picker of number fields edits a
// number or an arithmetic expression with its keys and evaluates it with the
// expression evaluator. The dialog (questions/ui) shows and drives it.
//
// Key codes: 1 to 9 the digits, 19 "0", 10 "+", 11 "-", 12 "*", 13 "/",
// 14 "(", 15 ")", 16 "C", 17 ".", 18 "=", 20 ",", 21 "BS", 22 "CE".
#include <QString>

#include "fields/arithmetic.h"

class CCalculatorModel {
public:
    // The expression from a field's text: a number with grouped thousands at
    // its start is read whole, as the number formats read it (‹1.234.567,89›,
    // ‹1,234,567.89›, with the settings' separators too), never as a smaller
    // number; then every "." and "," becomes the decimal separator (below), then every
    // character with a code from 32 to 39 or from 58 up is removed, so that
    // what remains is digits, "(", ")", "*", "+", ",", "-", "/" and control
    // characters: "150 000,00 руб." starts as "150000,00,". The decimal separator
    // is the settings' one when it is the point, else "," (also in results).
    void SetInitialText(const QString& text);

    // The part after the last "+", "-", "*", "/", "(" or ")"; the whole text
    // when it holds none.
    static QString GetCurrentNumber(const QString& text);
    // The text up to and including that character; empty when none.
    static QString GetTextBeforeCurrentNumber(const QString& text);
    // The characters of the current number without "," and ".".
    int DigitCount() const;

    // One key of the keypad.
    void OnCalculatorKey(int code);
    // True when the expression is a number that a field may take (read whole
    // by CParserNumbers::ReadWholeNumber) or empty. False for an expression
    // not evaluated yet, a result that is no finite number («inf» after a
    // division by zero) and a number past what the formats hold, with the
    // reason in *why: the dialog's OK then refuses it.
    bool HoldsANumber(QString* why = nullptr) const;

    // The spin control: the integer part of the current number one up (or
    // down, never below 0; nothing at 2,000,000,000 or more); the fraction from
    // the first comma or point stays, and so do the number's leading zeros.
    void StepCurrentNumber(bool up);

    QString expression;

private:
    void Evaluate();
    CArithmeticEvaluator m_evaluator;
};

// The calculator of the question dialogs; its expression lasts from one use
// to the next (every caller sets it again before opening).
extern CCalculatorModel& g_calculatorDlg; // a part of the application context
