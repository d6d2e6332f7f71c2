#pragma once
// The up and down arrows beside a number box of the editor's dialogs: each
// click adds or takes one from the number in the box (an empty box counts as
// 0), read by the one number reader within the bounds that OK takes for the
// field (SetField; ±999 999 999 where none are set), and stops at them. A
// text that is no such number is kept and refused with the field named (by
// the name given, else by its label) and the reason, as OK refuses it.
#include <QWidget>

class QLineEdit;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    CUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    static constexpr qint64 kMostStepped = 999999999;

    // The field's name in a refusal (empty: its label's text) and the bounds
    // that OK takes.
    void SetField(const QString& name, qint64 least, qint64 most);

private:
    void Step(int step);
    QString FieldName() const;

    QLineEdit* m_buddy;
    QString m_name;
    qint64 m_least = -kMostStepped;
    qint64 m_most = kMostStepped;
};
