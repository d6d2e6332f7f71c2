#include "editor/ui/editordialogs.h"

// ---- the clause collection in insert mode ---------------------------------------------------

std::optional<IStructureEditorServices::ChosenClause> CEditorDialogs::ChooseClause(CTreePunkt& editor)
{
    return IStructureEditorServices::ChooseClause(editor);
}

// ---- the paragraph format -------------------------------------------------------------------

#include "editor/ui/propunit.h"

std::optional<QString> CEditorDialogs::EditFormat(CTreePunkt& editor, StructureItemCode code)
{
    CPropUnit dialog(editor.Document(), code, &editor);
    if (!dialog.Exists() || dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

// ---- the insert-table dialog ----------------------------------------------------------------

std::optional<QString> CEditorDialogs::ChooseTable(CTreePunkt& editor)
{
    return IStructureEditorServices::ChooseTable(editor);
}

// ---- the editor fonts -----------------------------------------------------------------------

bool CEditorDialogs::EditFonts(CTreePunkt& editor)
{
    return IStructureEditorServices::EditFonts(editor);
}
