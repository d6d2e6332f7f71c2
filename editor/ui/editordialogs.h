#pragma once
// The structure editor's own dialogs, as the services its commands open: the
// clause collection in insert mode, the paragraph format of an item, the
// insert-table dialog and the editor fonts. Program A installs them once at
// start-up (SetStructureEditorServices); tests may install them on one editor.
#include "editor/ui/treepunkt.h"

class CEditorDialogs : public IStructureEditorServices {
public:
    // The insert-variable dialog in its insert mode on the editor's document.
    std::optional<QString> ChooseVariable(CTreePunkt& editor) override;
    std::optional<ChosenClause> ChooseClause(CTreePunkt& editor) override;
    std::optional<QString> EditFormat(CTreePunkt& editor, StructureItemCode code) override;
    std::optional<QString> ChooseTable(CTreePunkt& editor) override;
    bool EditFonts(CTreePunkt& editor) override;
};
