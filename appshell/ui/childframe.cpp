#include "appshell/ui/childframe.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "htmlview/ui/tervikview.h"
#include "document/tervikdoc.h"
#include "appshell/mainframestate.h"

CChildFrame::CChildFrame(std::unique_ptr<CTervikDoc> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CChildFrame"));
    m_view = new CTervikView(m_document.get(), this);
    setWidget(m_view);
    setWindowTitle(m_document->GetTitle());
    // The caption (and with it the tab and the window list) follows every
    // title the document is given later: the composed page's, an archived text's.
    m_document->SetTitleListener([this](const QString& title) { setWindowTitle(title); });
}

CChildFrame::~CChildFrame()
{
    m_document->SetTitleListener({});
    // The view lets go of its document before the document goes.
    delete m_view;
    m_view = nullptr;
}

void CChildFrame::ActivateFrame()
{
    if (m_bPlacementRestored == 0) {
        const WindowPlacement placement = LoadChildWindowPlacement();
        const WindowRect& r = placement.normal;
        if (r.right > r.left && r.bottom > r.top)
            setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        m_bPlacementRestored = 1;
    }
    showMaximized();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
    Q_EMIT activatedByProgram();
}

void CChildFrame::SavePlacement()
{
    WindowPlacement placement;
    placement.showCmd = isMaximized() ? SwShowMaximized : isMinimized() ? SwShowMinimized : SwShowNormal;
    const QRect g = geometry();
    placement.normal = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    placement.hasNormal = true;
    SaveChildWindowPlacement(placement);
}

bool CChildFrame::DestroyWindow() { return close(); }

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // The edited text is kept first; program A's documents never ask here.
    if (!m_document->SaveModified() || !m_document->OnCloseDocument()) {
        event->ignore();
        return;
    }
    m_closed = true;
    SavePlacement();
    QMdiSubWindow::closeEvent(event);
}
