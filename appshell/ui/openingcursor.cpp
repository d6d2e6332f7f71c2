/*
 * Holds one override cursor for the application from construction to Release or destruction, and
 * filters the application's events meanwhile to swap its shape. The count of shown modal windows
 * decides between arrow and wait cursor.
 */
#include "appshell/ui/openingcursor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

COpeningCursor::COpeningCursor(QObject* parent) : QObject(parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_held = true;
    qApp->installEventFilter(this);
}

COpeningCursor::~COpeningCursor() { Release(); }

void COpeningCursor::Release()
{
    if (!m_held)
        return;
    m_held = false;
    qApp->removeEventFilter(this);
    // Override cursors form a stack: this pops the constructor's one push, while
    // changeOverrideCursor merely replaces the top entry.
    QApplication::restoreOverrideCursor();
}

bool COpeningCursor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_held && (type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        // A modal window asks the user: the arrow while it is open, the wait
        // cursor again once the last one closes.
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            // Two nested dialogs count 0, 1, 2, 1, 0, and the cursor changes at the first and last
            // step.
            if (type == QEvent::Show && m_modals++ == 0)
                QApplication::changeOverrideCursor(Qt::ArrowCursor);
            else if (type == QEvent::Hide && m_modals > 0 && --m_modals == 0)
                QApplication::changeOverrideCursor(Qt::WaitCursor);
        }
    }
    return QObject::eventFilter(watched, event);
}
