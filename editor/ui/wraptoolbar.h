#pragma once
// A toolbar whose buttons wrap onto further rows when the window is narrower
// than one row of all of them, so that no command hides behind an overflow
// button. Its buttons follow the actions added to it (QWidget::addAction);
// each shows its action's icon text and tooltip.
#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QActionEvent;
class QToolButton;

class CWrapToolBar : public QWidget {
    Q_OBJECT
public:
    explicit CWrapToolBar(const QString& title, QWidget* parent = nullptr);

    // The button of an action added to the toolbar; null for any other.
    QToolButton* ButtonOf(const QAction* action) const;

protected:
    void actionEvent(QActionEvent* event) override;
};
