#pragma once
// "Опции переключателей": a resizable editor of one long text of the variable
// definition: its prompt, its variants (one per line) or its hide condition.
// The window keeps the size the user gives it between runs ("optcx", "optcy").
#include <QDialog>
#include <QString>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class CDlgOptions : public QDialog {
    Q_OBJECT
public:
    // mode: 1 the prompt, 2 the variants, 3 the hide condition.
    CDlgOptions(const QString& text, int mode, QWidget* parent = nullptr);

    QPlainTextEdit* Edit() const { return m_edit; }

    // The edited text: the caller's text on entry, the result after OK.
    QString text;
    int mode = 1;
    QString title;
    QString frameText;
    int lastWidth = 0;
    int lastHeight = 0;
    bool smallFont = false;

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void StoreSize();

    QGroupBox* m_frame = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
