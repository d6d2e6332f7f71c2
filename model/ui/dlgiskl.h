#pragma once
// The two-choice question: a prompt, two answer buttons and "Отмена".
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CMyDlgIskl : public QDialog {
public:
    CMyDlgIskl(const QString& prompt, QWidget* parent = nullptr);

    QString prompt;
    int choice = 0; // 0 after the first answer button, 1 after the second
    int answer = 0; // 1 after the first, -1 after the second, 0 otherwise

private:
    void OnInitDialog();
    void OnFirst();
    void OnSecond();

    QLabel* m_text = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
};
