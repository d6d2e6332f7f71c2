#include "library/libraryoperations.h"

LibraryOperations::LibraryOperations(LibraryTreeModel& tree, ILibraryPrompts& prompts, LibraryWindowMode mode,
                                     bool pickForCopy, ProgramId program)
    : m_tree(tree), m_prompts(prompts), m_mode(mode), m_pickForCopy(pickForCopy), m_program(program)
{
}

void LibraryOperations::OnNewTemplate() {}
void LibraryOperations::OnNewFolder() {}
void LibraryOperations::OnRename() {}
void LibraryOperations::OnDelete() {}
void LibraryOperations::OnCopy() {}
void LibraryOperations::OnPaste() {}
void LibraryOperations::OnAddTemplates() {}
bool LibraryOperations::CanPaste() { return false; }
bool LibraryOperations::InsertNewItem(int, const QString&, const QString&, const QString&) { return false; }
bool LibraryOperations::RenameTemplateFile(const QString&, const QString&, const QString&) { return false; }
bool LibraryOperations::RenameBinder(const QString&, const QString&, const QString&) { return false; }
void LibraryOperations::ApplyLabelEdit(LibraryTreeItem*, const QString&, const QString&) {}
void LibraryOperations::RemoveTreeItem(LibraryTreeItem*) {}
void LibraryOperations::DeleteItemFiles(const QString&, const QString&, int) {}
bool LibraryOperations::AddExistingItem(int, const QString&, const QString&) { return false; }
