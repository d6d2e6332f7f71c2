#pragma once
// The focus dialog: an empty modal dialog that ends (rejected) as soon as it
// is shown, so that one modal message loop passes and the keyboard focus
// leaves the page view.
#include <QDialog>

class CHiddenDialog : public QDialog {
public:
    explicit CHiddenDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
};
