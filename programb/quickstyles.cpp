/*
 * Applies and edits numbered styles, leaving all document, view and dialog work to m_host. A pick
 * goes into m_nSelectedStyle, which the update reports as checked, and reaches m_nCurrentStyle,
 * the style edited later, only once applied. Without the styles file, neither applying nor editing
 * does anything.
 */
#include "programb/quickstyles.h"

#include "document/appstate.h"

namespace progb {

bool IsAppliableStyle(int number, int styleCount) { return number >= 0 && number < styleCount; }

bool TakesQuickStyle(int documentKind) { return documentKind > 0; }

ChangeStyleAction ChangeStyleActionFor(int documentKind, int viewMode)
{
    if (documentKind == 0 && viewMode == ViewModeEditText)
        return ChangeStyleAction::FontDialog;
    if (documentKind >= 1 && documentKind <= 4)
        return ChangeStyleAction::EditStyle;
    return ChangeStyleAction::Nothing;
}

void CQuickStyles::OnApplyQuickStyle(int pickedItem)
{
    if (!m_host.StylesFileExists())
        return;
    // A negative item keeps the earlier selection, which is then applied again.
    if (pickedItem >= 0)
        m_nSelectedStyle = pickedItem;
    // The pick is already stored, so the checked item moves even when the document takes no style.
    if (!TakesQuickStyle(m_host.ActiveDocumentKind()))
        return;
    // A number that the document's list does not hold applies nothing: the
    // document, the style edited next and the page stay as they are.
    if (!IsAppliableStyle(m_nSelectedStyle, m_host.StyleCount()))
        return;
    m_host.ApplyStyle(m_nSelectedStyle);
    m_nCurrentStyle = m_nSelectedStyle;
    if (m_host.ActiveViewMode() < 0)
        return;
    m_host.MarkChangedAndRefresh();
}

QuickStylesUpdate CQuickStyles::OnUpdateQuickStyles() const
{
    QuickStylesUpdate update;
    if (!m_host.StylesFileExists())
        return update;
    update.touch = true;
    update.checkedItem = m_nSelectedStyle;
    update.enabled = true;
    return update;
}

void CQuickStyles::OnChangeStyle()
{
    if (!m_host.StylesFileExists())
        return;
    const int kind = m_host.ActiveDocumentKind();
    const int mode = m_host.ActiveViewMode();
    // Kind 0 must pass, since it can lead to the font dialog.
    if (kind < 0 || mode < 0)
        return;
    switch (ChangeStyleActionFor(kind, mode)) {
    case ChangeStyleAction::FontDialog: m_host.RunFontDialog(); return;
    case ChangeStyleAction::EditStyle:
        // The number may date from a document with more styles: 6 of 4 edits nothing.
        if (!IsAppliableStyle(m_nCurrentStyle, m_host.StyleCount()))
            return;
        if (m_host.EditStyle(m_nCurrentStyle)) {
            m_host.ApplyStyle(m_nCurrentStyle);
            m_host.MarkChangedAndRefresh();
        }
        return;
    case ChangeStyleAction::Nothing: return;
    }
}

} // namespace progb
