#pragma once
// The up and down arrows beside a number box of the editor's dialogs. They
// have no range of their own: each click adds or takes one from the number in
// the box (an empty box counts as 0), read by the one number reader within
// ±999 999 999. A text that is no whole number is kept and refused with the
// box named (by its label) and the reason.
#include <QWidget>

class QLineEdit;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    CUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    static constexpr qint64 kMostStepped = 999999999;

private:
    void Step(int step);
    QString FieldName() const;

    QLineEdit* m_buddy;
};
