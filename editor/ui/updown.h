#pragma once
// The up and down arrows beside a number box of the editor's dialogs. They
// have no range of their own: each click adds or takes one from the number in
// the box (a text that is not a number counts as 0).
#include <QWidget>

class QLineEdit;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    CUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

private:
    void Step(int step);

    QLineEdit* m_buddy;
};
