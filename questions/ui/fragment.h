#pragma once
// "Фрагмент" (program B " Фрагмент текста"): one text typed or edited, a value
// of a list or a text fragment. OK on a text of blanks only is a cancel. The
// window keeps its size in "fragcx" and "fragcy". Enter ends the dialog as OK;
// Ctrl+Enter makes a new line.
#include <QDialog>

class QGroupBox;
class QPlainTextEdit;

class CFragment : public QDialog {
    Q_OBJECT
public:
    CFragment(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* Edit() const { return m_edit; }
    // The text shown on entry, the text typed after OK (line breaks as CR LF).
    QString text;

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SaveSize();
    QGroupBox* m_group = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    QWidget* m_ok = nullptr;
    QWidget* m_cancel = nullptr;
    bool m_smallFont = true;
};
