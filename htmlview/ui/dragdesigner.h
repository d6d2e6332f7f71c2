#pragma once
// Refuses every drag that starts inside the view's pages: text and elements of
// a generated document cannot be dragged around, in the browse modes and in
// the text-edit mode alike.
//
// Attached to a page, it puts its script into every page that page loads from
// then on (at document creation) and into the page shown now; the script
// cancels each dragstart before the page sees it. Detach stops it for the
// pages loaded later; a page already shown keeps refusing drags as long as it
// exists. The view attaches it again after every page it loads.
#include <QPointer>

class QWebEnginePage;

class CMSHTMLDisableDragHTMLEditDesigner {
public:
    CMSHTMLDisableDragHTMLEditDesigner() = default;
    CMSHTMLDisableDragHTMLEditDesigner(const CMSHTMLDisableDragHTMLEditDesigner&) = delete;
    CMSHTMLDisableDragHTMLEditDesigner& operator=(const CMSHTMLDisableDragHTMLEditDesigner&) = delete;

    // False (and nothing attached) without a page.
    bool Attach(QWebEnginePage* page);
    void Detach();
    bool IsAttached() const;

private:
    QPointer<QWebEnginePage> m_page;
    bool m_attached = false;
};
