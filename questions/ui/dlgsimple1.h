#pragma once
// The one-line prompt: a caption, a framed label and one edit. Whatever is
// typed is the result, as typed (empty included); the caller checks it.
#include <QDialog>

class QGroupBox;
class QLineEdit;

class CDlgSimple1 : public QDialog {
    Q_OBJECT
public:
    CDlgSimple1(const QString& caption, const QString& label, const QString& text, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }

    // The edit's text: the initial text on entry, what was typed after OK.
    QString text;
    QString label;
    QString caption;

public Q_SLOTS:
    void accept() override;

private:
    QGroupBox* m_group = nullptr;
    QLineEdit* m_edit = nullptr;
};
