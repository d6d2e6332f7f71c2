/*
 * On activation, has the main frame sync the view mode with the ribbon tab, provided document and
 * frame both exist.
 */
#include "programb/ui/childframe.h"

#include "programb/ui/mainframe.h"
#include "document/tervikdoc.h"

namespace progb {

CChildFrame::CChildFrame(std::unique_ptr<CTervikDoc> document, QWidget* parent)
    : ::CChildFrame(std::move(document), parent)
{
}

void CChildFrame::OnChildActivate()
{
    if (GetDocument() && g_pMainFrame)
        g_pMainFrame->SyncViewModeWithRibbonTab();
}

} // namespace progb
