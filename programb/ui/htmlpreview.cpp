#include "programb/ui/htmlpreview.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "programb/spellpreview.h"

namespace html_preview_detail {

// The preview's page: only the loads the control starts itself.
class CPreviewPage : public QWebEnginePage {
public:
    explicit CPreviewPage(QObject* parent) : QWebEnginePage(parent) {}
    int ownLoads = 0;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && ownLoads > 0) {
            --ownLoads;
            return true;
        }
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// The page around the fragment: a flat dialog surface. The body keeps a
// margin of 15 pixels above and below and 10 at the sides: the passages and
// the final message pull themselves up by 12 and left by 4 pixels into it.
// The page scrolls (hidden) and the body clips nothing.
QString PreviewPage(const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<style>html{margin:0;overflow:hidden;background:#fff}"
                          "body{margin:15px 10px;background:#fff;"
                          "font-family:Tahoma,sans-serif;font-size:10pt}</style></head><body>") +
           body + QStringLiteral("</body></html>");
}

} // namespace html_preview_detail

namespace UI {

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QWebEngineView(parent)
{
    auto* page = new html_preview_detail::CPreviewPage(this);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
    setObjectName(QStringLiteral("id1071"));
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        WatchFocusProxy();
        if (!m_shown) {
            m_shown = true;
            Q_EMIT htmlShown();
        }
    });
}

CHtmlCtrl::~CHtmlCtrl() = default;

bool CHtmlCtrl::CreateFromPlaceholder(QWidget* dialog)
{
    if (!dialog)
        return false;
    QWidget* placeholder = dialog->findChild<QWidget*>(QStringLiteral("id1071"));
    if (!placeholder || placeholder == this)
        return false;
    // The placeholder keeps its place behind the control; the control takes its id.
    placeholder->setObjectName(QStringLiteral("id1071placeholder"));
    m_placeholder = placeholder;
    setParent(dialog);
    const QRect frame(placeholder->mapTo(dialog, QPoint(0, 0)), placeholder->size());
    setGeometry(frame.adjusted(1, 8, -1, -3));
    raise();
    show();
    placeholder->installEventFilter(this);
    return true;
}

void CHtmlCtrl::SetHTML(const QString& html)
{
    m_html = html;
    m_shown = false;
    Load();
}

void CHtmlCtrl::Load()
{
    static_cast<html_preview_detail::CPreviewPage*>(page())->ownLoads++;
    setHtml(html_preview_detail::PreviewPage(m_html), QUrl(QStringLiteral("about:blank")));
}

void CHtmlCtrl::WatchFocusProxy()
{
    QObject* proxy = focusProxy();
    if (!proxy || proxy == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = proxy;
    proxy->installEventFilter(this);
}

bool CHtmlCtrl::event(QEvent* event)
{
    // The engine's input widget is made as a child: watch it from the start.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded)
        WatchFocusProxy();
    return QWebEngineView::event(event);
}

bool CHtmlCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_placeholder) {
        // The control follows its placeholder.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            const QRect frame(m_placeholder->mapTo(parentWidget(), QPoint(0, 0)), m_placeholder->size());
            setGeometry(frame.adjusted(1, 8, -1, -3));
        }
        return false;
    }
    if (watched == m_watched && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const PreviewKeyVerdict verdict =
            JudgePreviewKey(key->key(), mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier));
        if (verdict.refresh)
            Load();
        if (verdict.swallow) {
            Q_EMIT keySwallowed(key->key(), mods);
            // Esc still ends the dialog; it only never reaches the page.
            if (key->key() == Qt::Key_Escape && window() && window() != this) {
                QKeyEvent copy(QEvent::KeyPress, key->key(), mods);
                QApplication::sendEvent(window(), &copy);
            }
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace UI
