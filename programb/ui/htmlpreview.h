#pragma once
// UI::CHtmlCtrl: the small browser view in which the spell check shows the
// passage around a word. It lies over a placeholder control of its dialog,
// inset to the inside of the placeholder's frame. Its page runs no script,
// navigates nowhere (every navigation but its own loads is refused), shows no
// context menu and no scroll bars; the keys that would reach the browser's
// own shortcuts are kept from it (programb/spellpreview.h).
#include <QString>
#include <QWebEngineView>

class QWidget;

namespace UI {

class CHtmlCtrl : public QWebEngineView {
    Q_OBJECT
public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);
    ~CHtmlCtrl() override;

    // Makes the control a child of the dialog over its child control 1071,
    // inset by 1, 8, 1 and 3 pixels; false when the placeholder is missing.
    bool CreateFromPlaceholder(QWidget* dialog);
    // Shows the fragment as the page's body (replaces, never appends); the
    // fragment is HTML that the caller built.
    void SetHTML(const QString& html);
    // The fragment shown last.
    const QString& Html() const { return m_html; }
    // True once the last fragment is shown.
    bool IsShown() const { return m_shown; }

Q_SIGNALS:
    // The last fragment is shown.
    void htmlShown();
    // A key was kept from the page.
    void keySwallowed(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void WatchFocusProxy();
    void Load();

    QString m_html;
    bool m_shown = false;
    QWidget* m_placeholder = nullptr;
    QObject* m_watched = nullptr;
};

} // namespace UI
