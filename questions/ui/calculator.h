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
    // A key typed on the keyboard: the keypad's characters and Backspace run
    // their keys; Enter runs "=" while that changes the expression, then takes
    // the expression as OK does. False for any other key.
    bool OnTypedKey(const QKeyEvent* event);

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
