#pragma once
// The library window's commands that change a library: new template, new
// folder, rename, delete, copy, paste and adding existing files (with the
// start of the Word converter), and the operations they share. Each works on
// the selected item of the tree model and changes the tree and the files on
// disk in the same step; the library file itself is written by the window when
// it closes. After every call the window shows the model again (items and
// selection) and updates its buttons from the selection.
#include <QString>

#include "library/libraryhost.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "platform/program.h"

class LibraryOperations {
public:
    LibraryOperations(LibraryTreeModel& tree, ILibraryPrompts& prompts, LibraryWindowMode mode, bool pickForCopy,
                      ProgramId program);

    // The buttons.
    void OnNewTemplate();
    void OnNewFolder();
    void OnRename();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnAddTemplates();

    // Whether Paste has something to paste (a template was copied).
    static bool CanPaste();

    // The shared operations. kind: 3 template, 2 binder, -1 folder.
    bool InsertNewItem(int kind, const QString& folder, const QString& name, const QString& auxText);
    bool RenameTemplateFile(const QString& newName, const QString& folder, const QString& oldName);
    bool RenameBinder(const QString& newName, const QString& folder, const QString& oldName);
    // After an in-place label edit the tree accepted.
    void ApplyLabelEdit(LibraryTreeItem* item, const QString& newName, const QString& oldName);
    void RemoveTreeItem(LibraryTreeItem* item);
    void DeleteItemFiles(const QString& name, const QString& folder, int kind);
    bool AddExistingItem(int kind, const QString& folder, const QString& name);

private:
    LibraryTreeModel& m_tree;
    ILibraryPrompts& m_prompts;
    LibraryWindowMode m_mode;
    bool m_pickForCopy;
    ProgramId m_program;
};
