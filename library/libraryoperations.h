#pragma once
// The library window's commands that change a library: new template, new
// folder, rename, delete, copy, paste and adding existing files (with the
// start of the Word converter), and the operations they share. Each works on
// the selected item of the tree model and changes the tree and the files on
// disk in the same step; the library file itself is written by the window when
// it closes. After every call the window shows the model again (items and
// selection) and updates its buttons from the selection.
#include <QString>
#include <functional>

#include "library/libraryhost.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "platform/program.h"

// The name rules and the names and folders the operations compute, kept apart
// so that each can be checked on its own.

// The refusal of a new name for an item of the kind (3 template, 2 binder, -1
// folder) given by Rename; empty when the name is accepted. Folders take any text.
QString LibraryRenameRefusal(int kind, const QString& name);
// The refusal of program B's New (a binder in the binder library, else a
// template); empty when the name is accepted.
QString LibraryNewItemRefusal(bool binder, const QString& name);
// The label of a pasted template: the copied label with " (копия)" appended
// until `taken` (is there a file of that name?) says no. Empty when the name
// grows past 256 characters.
QString LibraryPasteName(const QString& label, const std::function<bool(const QString& name)>& taken);
// The file of the copy made when an added template's label is in the tree:
// " (копия)" goes before the extension of the file name only.
QString LibraryAddedCopyPath(const QString& path);
// The label of an added file: its name without folder up to its last full stop.
QString LibraryAddedLabel(const QString& path);
// The folder string of an added file: the subfolder below the library folder
// (ending with "/", empty directly in it; the letters as they are) when the
// file lies inside the library folder, else the file's absolute folder.
QString LibraryAddedFolderString(const QString& path, const QString& libraryFolder);
// A Word file that goes through the converter (".docx" in any letter case).
bool IsLibraryWordFile(const QString& path);
// Where the converter's library file is looked for after `GetDialogLibraryPath`:
// the program's private folder below the per-user application data folder.
QString LibraryConverterLibraryFallback(ProgramId program);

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
    // Whether the item's file (a template or binder) may be renamed
    // (`removal` false) or removed by this user: when he may not write it
    // or its folder (RenameOrRemoveRefusal, model/fileaccess.h), the refusal
    // is said and false given. Asked before anything is asked of the user:
    // the name editor (F2), «Изменить» and «Удалить» ask it first. A folder
    // of the tree, or an item whose file is not there, may be.
    bool MayChangeItemFile(const LibraryTreeItem* item, bool removal);
    // After an in-place label edit the tree accepted.
    void ApplyLabelEdit(LibraryTreeItem* item, const QString& newName, const QString& oldName);
    void RemoveTreeItem(LibraryTreeItem* item);
    void DeleteItemFiles(const QString& name, const QString& folder, int kind);
    bool AddExistingItem(int kind, const QString& folder, const QString& name);

    // True when an item of the tree bears exactly this label.
    static bool ContainsLabel(const LibraryTreeModel& tree, const QString& label);

private:
    enum class Placement { Into, Beside };
    // Inserts a new item next to the selection by the placement, gives it the
    // next item data with its strings and selects it; with `openParent` the
    // item that receives it below a selected folder shows the open folder.
    LibraryTreeItem* InsertPlaced(Placement placement, bool openParent, const QString& label, int32_t image,
                                  const QString& folder, const QString& auxText);
    // The renamed item takes its new label; an item of the same kind, label
    // and folder (its file was replaced) leaves the tree.
    void TakeRenamedLabel(LibraryTreeItem* item, const QString& newName);
    // Deletes the item's file (and a binder's table); false when the file
    // stays (a file this user may not write stays, with its table).
    bool RemoveItemFiles(const QString& name, const QString& folder, int kind);
    // Says why the file may not be removed (FileChangeRefusal,
    // model/fileaccess.h) and gives true; false when it may.
    bool RefusedRemoval(const QString& path);
    // The converter start of "Добавить"; false when the command ends.
    bool StartConverter(const QString& wordPath);
    // The message of a converter that is missing or does not start.
    void ReportMissingConverter();

    LibraryTreeModel& m_tree;
    ILibraryPrompts& m_prompts;
    LibraryWindowMode m_mode;
    bool m_pickForCopy;
    ProgramId m_program;
};
