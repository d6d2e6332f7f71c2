#pragma once
// A tool button of program B's ribbon and application menu that shows the
// main window's action of its command: it shows its own caption from the
// ribbon's tables until the action's text changes (an update handler setting
// "Скрыть" or "Показать"; its tooltip then names it so too), and follows the action's enabled, checked and
// visible states. A click runs the action.
#include <QList>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QAction;

namespace progb {

class CRibbonButton : public QToolButton {
    Q_OBJECT
public:
    CRibbonButton(QAction* action, const QString& caption, QWidget* parent = nullptr);

    QAction* Action() const { return m_action; }
    // A popup to close before the action runs (the application menu, the
    // drop-downs that hold the button); each one given is closed.
    void SetClosesPopup(QWidget* popup)
    {
        if (popup)
            m_popups.append(popup);
    }

private:
    void SyncFromAction();
    void RunAction();

    QPointer<QAction> m_action;
    QList<QPointer<QWidget>> m_popups;
    QString m_seenText;
};

// The text of an action as a control shows it: without the shortcut that a
// menu text carries after a tab.
QString ActionCaption(const QString& text);

} // namespace progb
