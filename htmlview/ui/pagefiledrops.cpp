#include "htmlview/ui/pagefiledrops.h"

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace {

// Files dragged onto the page are the main window's to open (it takes
// templates): the page engine would take the drop itself and tell the source
// it was accepted while nothing opens. The window's answer is the page's: a
// drop the window does not take is refused. Drags of the page's own text
// (no local files) stay the page's.
class CPageFileDrops : public QObject {
public:
    explicit CPageFileDrops(QWidget* view) : QObject(view), m_view(view)
    {
        Watch(view);
        for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            Watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The engine's input widget is made as a child of the view.
            if (watched == m_view) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child && child->isWidgetType())
                    Watch(static_cast<QWidget*>(child));
            }
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (event->type() == QEvent::DragEnter)
                m_fileDrag = HasLocalFiles(drop->mimeData());
            if (!m_fileDrag)
                return false;
            if (event->type() == QEvent::DragEnter) {
                QDragEnterEvent ask(WindowPoint(watched, drop->position()), drop->possibleActions(), drop->mimeData(),
                                    drop->buttons(), drop->modifiers());
                m_windowTakes = SendToWindow(ask, drop);
            } else if (event->type() == QEvent::DragMove) {
                QDragMoveEvent ask(WindowPoint(watched, drop->position()), drop->possibleActions(), drop->mimeData(),
                                   drop->buttons(), drop->modifiers());
                ask.setAccepted(m_windowTakes);
                m_windowTakes = SendToWindow(ask, drop);
            } else {
                QDropEvent ask(QPointF(WindowPoint(watched, drop->position())), drop->possibleActions(), drop->mimeData(),
                               drop->buttons(), drop->modifiers());
                m_fileDrag = false;
                SendToWindow(ask, drop);
            }
            return true;
        }
        case QEvent::DragLeave:
            if (!m_fileDrag)
                return false;
            m_fileDrag = false;
            return true;
        default: return false;
        }
    }

private:
    void Watch(QWidget* widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    static bool HasLocalFiles(const QMimeData* data)
    {
        if (!data || !data->hasUrls())
            return false;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return true;
        return false;
    }
    QPoint WindowPoint(QObject* watched, QPointF at) const
    {
        QWidget* from = watched && watched->isWidgetType() ? static_cast<QWidget*>(watched) : m_view;
        return from->mapTo(m_view->window(), at.toPoint());
    }
    // The window's answer becomes the original event's; true when taken.
    bool SendToWindow(QDropEvent& ask, QDropEvent* original) const
    {
        // Straight to the window's handlers: sent through the application,
        // the event would make the window the drag's target in place of the
        // page and the drop itself would never reach it.
        QObject* window = m_view->window();
        const bool taken = window && window != m_view && m_view->window()->acceptDrops() && window->event(&ask) &&
                           ask.isAccepted();
        if (taken) {
            original->setDropAction(ask.dropAction());
            original->accept();
        } else {
            original->setDropAction(Qt::IgnoreAction);
            original->ignore();
        }
        return taken;
    }

    QWidget* m_view;
    bool m_fileDrag = false;
    bool m_windowTakes = false;
};

} // namespace

void WatchPageFileDrops(QWidget* view) { new CPageFileDrops(view); }
