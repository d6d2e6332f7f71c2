#include "programb/ui/ribbonbutton.h"

#include <QAction>

namespace progb {

QString ActionCaption(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

CRibbonButton::CRibbonButton(QAction* action, const QString& caption, QWidget* parent)
    : QToolButton(parent), m_action(action)
{
    setAutoRaise(true);
    setText(caption);
    if (!m_action)
        return;
    // An action without a text of its own takes the caption, so that the
    // lists that show the action itself name it.
    if (m_action->text().isEmpty() && !caption.isEmpty())
        m_action->setText(caption);
    m_seenText = m_action->text();
    connect(m_action, &QAction::changed, this, &CRibbonButton::SyncFromAction);
    connect(this, &QToolButton::clicked, this, &CRibbonButton::RunAction);
    SyncFromAction();
}

void CRibbonButton::SyncFromAction()
{
    if (!m_action)
        return;
    if (m_action->text() != m_seenText) {
        m_seenText = m_action->text();
        if (!m_seenText.isEmpty()) {
            const QString caption = ActionCaption(m_seenText);
            setText(caption);
            // The tooltip names the control by its new caption, over its description.
            const QString tip = toolTip();
            if (!tip.isEmpty()) {
                const qsizetype lineEnd = tip.indexOf(QLatin1Char('\n'));
                setToolTip(lineEnd < 0 ? caption : caption + tip.mid(lineEnd));
            }
        }
    }
    setEnabled(m_action->isEnabled());
    setCheckable(m_action->isCheckable());
    if (m_action->isCheckable())
        setChecked(m_action->isChecked());
    // Hidden with the action; shown again with it (the panel decides whether
    // the button is on screen).
    if (!m_action->isVisible())
        hide();
    else if (isHidden() && parentWidget())
        show();
}

void CRibbonButton::RunAction()
{
    for (const QPointer<QWidget>& popup : m_popups)
        if (popup && popup->isVisible())
            popup->close();
    if (m_action) {
        m_action->trigger();
        // The button's own toggle gives way to the action's state.
        SyncFromAction();
    }
}

} // namespace progb
