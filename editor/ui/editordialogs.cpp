/*
 * Opens each of the structure editor's dialogs modally over the editor and turns its outcome into
 * a return value. An empty optional, or false for the fonts, tells the caller that there is
 * nothing to apply.
 */
#include "editor/ui/editordialogs.h"

#include "editor/ui/clausesdialog.h"

// ---- the insert-variable dialog -------------------------------------------------------------

#include "questions/ui/treecheckchange.h"

std::optional<QString> CEditorDialogs::ChooseVariable(CTreePunkt& editor)
{
    QString field;
    // `field` is passed on only when the dialog reports success.
    if (!RunTreeCheckChange(&editor.Document(), 1, &editor, nullptr, &field))
        return std::nullopt;
    return field;
}

// ---- the clause collection in insert mode ---------------------------------------------------

std::optional<IStructureEditorServices::ChosenClause> CEditorDialogs::ChooseClause(CTreePunkt& editor)
{
    // Over the editor, so that the window manager keeps it in front.
    const std::optional<ClauseChoice> choice = RunClauseInsertDialog(&editor);
    // Only a missing choice ends here. OK with nothing selected gives a choice whose name and text
    // are both empty, and that is returned as a value.
    if (!choice)
        return std::nullopt;
    return ChosenClause{choice->name, choice->text};
}

// ---- the paragraph format -------------------------------------------------------------------

#include "editor/ui/propunit.h"

std::optional<QString> CEditorDialogs::EditFormat(CTreePunkt& editor, StructureItemCode code)
{
    CPropUnit dialog(editor.Document(), code, &editor);
    // Exists is tested first, so a dialog that reports false is never shown and the result is the
    // same as after Cancel.
    if (!dialog.Exists() || dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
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
    // The dialog writes the chosen fonts to the user settings itself, so only the outcome is
    // returned.
    return dialog.exec() == QDialog::Accepted;
}
