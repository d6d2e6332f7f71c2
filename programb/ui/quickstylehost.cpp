/*
 * Connects the quick-style logic in m_quickStyles to the main window and the style file. Ribbon
 * commands and updates enter through the On... methods, while the IQuickStyleHost overrides give
 * that logic its access to the document, the view and the style tables. The active document and
 * view are looked up on each call and never kept, so a missing one yields -1, 0, false or no
 * action. Style numbers count within the table that StyleTableOf picks for the document's body.
 * Edits stay in memory until a reload or the destructor stores them.
 */
#include "programb/ui/quickstylehost.h"

#include <QAction>

#include "editor/ui/propunit.h"
#include "htmlview/ui/tervikview.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "programb/commandids_b.h"
#include "programb/ui/mainframe.h"
#include "programb/ui/ribbonbar.h"
#include "document/tervikdoc.h"

namespace progb {

CQuickStyleTableHost::CQuickStyleTableHost(CMainFrame& frame) : m_frame(frame), m_quickStyles(*this)
{
    m_loadedPath = g_dataFolders.GetStylesFilePath();
    m_styleTable.Load(m_loadedPath, false);
}

CQuickStyleTableHost::~CQuickStyleTableHost() { StoreEditedStyles(); }

void CQuickStyleTableHost::StoreEditedStyles()
{
    // Only tables read whole go back, and only into the file they came from:
    // a damaged or missing file is not written, and a database folder changed
    // during the run does not receive the other folder's styles.
    if (m_styleEdited && m_styleTable.State() == StyleFileState::Loaded && !m_loadedPath.isEmpty())
        m_styleTable.Store(m_loadedPath);
    // Cleared even when nothing was written, so that after a reload the flag speaks only of the
    // newly read tables.
    m_styleEdited = false;
}

void CQuickStyleTableHost::ReloadStyleTable(const QString& stylesFile)
{
    // Must come first: it still needs the old path and the old tables, which the next two lines
    // replace.
    StoreEditedStyles();
    m_loadedPath = stylesFile;
    m_styleTable.Load(m_loadedPath, false);
}

void CQuickStyleTableHost::OnApplyQuickStyle(CRibbonBar* ribbon)
{
    // Without a ribbon the pick is -1, the same value PickedQuickStyle gives when the gallery has
    // no current item.
    m_quickStyles.OnApplyQuickStyle(ribbon ? ribbon->PickedQuickStyle() : -1);
}

void CQuickStyleTableHost::OnUpdateQuickStyles(CRibbonBar* ribbon, QAction* action)
{
    const QuickStylesUpdate update = m_quickStyles.OnUpdateQuickStyles();
    if (!update.touch)
        return;
    // Set only on a difference, because SetCheckedQuickStyle also scrolls both lists to the item;
    // repeating it on each update would undo the user's own scrolling.
    if (ribbon && ribbon->CheckedQuickStyle() != update.checkedItem)
        ribbon->SetCheckedQuickStyle(update.checkedItem);
    if (action)
        action->setEnabled(update.enabled);
}

void CQuickStyleTableHost::OnUpdateChangeStyle(CRibbonBar* ribbon, QAction* action)
{
    if (!StylesFileExists() || !m_frame.ActiveDocument())
        return;
    if (action)
        action->setText(QStringLiteral("Изменить стиль"));
    if (ribbon)
        ribbon->SetGroupCaptionOf(Cmd(CommandIdB::ChangeStyle), QStringLiteral("Стили"));
}

bool CQuickStyleTableHost::StylesFileExists() const
{
    return CDataFolders::FileExists(g_dataFolders.GetStylesFilePath());
}

int CQuickStyleTableHost::ActiveDocumentKind() const
{
    const CTervikDoc* document = m_frame.ActiveDocument();
    return document ? document->documentKind : -1;
}

int CQuickStyleTableHost::ActiveViewMode() const
{
    const CTervikView* view = m_frame.ActiveView();
    return view ? view->m_nViewMode : -1;
}

int CQuickStyleTableHost::StyleCount() const
{
    const CTervikDoc* document = m_frame.ActiveDocument();
    return document ? m_styleTable.Count(StyleTableOf(document->body)) : 0;
}

void CQuickStyleTableHost::ApplyStyle(int number)
{
    CTervikDoc* document = m_frame.ActiveDocument();
    if (!document)
        return;
    const int table = StyleTableOf(document->body);
    // The number is checked against this document's table before GetStyle uses it as an index.
    if (!IsAppliableStyle(number, m_styleTable.Count(table)))
        return;
    // A style without a format item leaves the body as it is.
    const CPun* format = m_styleTable.GetStyle(table, number).items.GetAt(kStyleFormatItem);
    if (!format)
        return;
    ApplyStyleToBody(document->body, *format, table, true);
}

void CQuickStyleTableHost::MarkChangedAndRefresh()
{
    CTervikDoc* document = m_frame.ActiveDocument();
    CTervikView* view = m_frame.ActiveView();
    // Both are needed: with no active view the document is not marked as changed either.
    if (!document || !view)
        return;
    document->m_bEditBufferChanged = 1;
    view->RefreshBody(0);
}

bool CQuickStyleTableHost::EditStyle(int number)
{
    CTervikDoc* document = m_frame.ActiveDocument();
    if (!document)
        return false;
    const int table = StyleTableOf(document->body);
    if (!IsAppliableStyle(number, m_styleTable.Count(table)))
        return false;
    CDlgStyle dialog(m_styleTable.GetStyle(table, number), &m_frame);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an accepted dialog sets the flag. The file is not written here; StoreEditedStyles does
    // that later.
    m_styleEdited = true;
    return true;
}

void CQuickStyleTableHost::RunFontDialog()
{
    if (CTervikView* view = m_frame.ActiveView())
        view->OnFontDialog();
}

} // namespace progb
