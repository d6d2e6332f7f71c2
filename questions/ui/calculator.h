#pragma once
// "Ввод числа" (program B " Калькулятор"): the keypad calculator of number
// fields over a calculator expression (questions/calculatormodel.h). OK never
// evaluates: the caller takes the expression as it stands, and so OK takes
// only a number (or nothing): an expression not evaluated yet or a result
// that is no number («inf») is refused with a message and the dialog stays.
#include <QDialog>

class CCalculatorModel;
class QKeyEvent;
class QLabel;
class QLineEdit;

class CCalculator : public QDialog {
    Q_OBJECT
public:
    CCalculator(CCalculatorModel& model, QWidget* parent = nullptr);

    // The expression field (1179, program B 1187) and the digit count (1242).
    QLineEdit* ExpressionField() const { return m_edit; }
    QLabel* DigitCountLabel() const { return m_count; }
    // One key of the keypad by its code.
    void OnCalculatorKey(int code);
    // A key typed on the keyboard: the keypad's characters (digits of any
    // width read as the digits they are) and Backspace run their keys; Enter
    // runs "=" while that changes the expression, then takes the expression
    // as OK does; Ctrl+V and Shift+Insert paste. A character the calculator
    // cannot read is refused with a message, never dropped silently. False
    // for any other key (a control key, one with Ctrl or Alt).
    bool OnTypedKey(const QKeyEvent* event);
    // Text pasted into the calculator: a number the one reader takes is
    // added to the expression as it reads it («1 234,56» as 1234,56); other
    // text is added key by key when every character is a key of the keypad,
    // else refused whole with a message naming the character.
    void PasteText(const QString& text);

public:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowExpression();
    CCalculatorModel& m_model;
    QLineEdit* m_edit = nullptr;
    QLabel* m_count = nullptr;
};
