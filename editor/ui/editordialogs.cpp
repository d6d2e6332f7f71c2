#include "editor/ui/editordialogs.h"

// ---- the clause collection in insert mode ---------------------------------------------------

std::optional<IStructureEditorServices::ChosenClause> CEditorDialogs::ChooseClause(CTreePunkt& editor)
{
    return IStructureEditorServices::ChooseClause(editor);
}

// ---- the paragraph format -------------------------------------------------------------------

std::optional<QString> CEditorDialogs::EditFormat(CTreePunkt& editor, StructureItemCode code)
{
    return IStructureEditorServices::EditFormat(editor, code);
}

// ---- the insert-table dialog ----------------------------------------------------------------

#include "editor/ui/inserttable.h"

std::optional<QString> CEditorDialogs::ChooseTable(CTreePunkt& editor)
{
    CDlgInsertTable dialog(&editor);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text();
}

// ---- the editor fonts -----------------------------------------------------------------------

#include "editor/ui/formatedit.h"

bool CEditorDialogs::EditFonts(CTreePunkt& editor)
{
    CDlgFormatEdit dialog(&editor);
    return dialog.exec() == QDialog::Accepted;
}
