#pragma once
// The tree of a library as the library window shows it, without a window: the
// items with their labels and pictures, the per-item folder and auxiliary texts
// kept by item data, loading from and storing to the library file, the list
// reader of the search, and drag-and-drop placement.
//
// Every item carries as item data an index into `m_folders` and `m_auxTexts`.
// Whoever inserts an item gives it `m_nextItemData`, stores its two strings at
// that index and increments the counter; indices are never reused while the
// tree lives, and deleting an item leaves its strings in place. Storing empties
// both lists, so a store is the last use of a loaded tree.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "library/libraryfile.h"

struct LibraryTreeItem {
    QString label;
    int32_t image = LibraryImageFolder; // 0, 3, 6 or 9
    int itemData = 0;
    int32_t handle = 0;    // written as the item's identifier
    bool expanded = false; // the tree shows its children
    LibraryTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<LibraryTreeItem>> children;

    bool IsFolder() const { return image < 4; }
};

// In-place label editing: the edit takes at most this many characters.
constexpr int kLibraryLabelMaxLength = 64;
// The characters a library label must not hold, in the order the refusal lists them.
extern const QString kLibraryLabelForbidden;
// False when the text holds one of the forbidden characters (an empty text passes).
bool IsLibraryLabelAllowed(const QString& text);
// The refusal shown for such a text: the sentence, an empty line, then each
// forbidden character after one blank.
QString LibraryLabelRefusal();

// What a label edit renames, by the item's picture.
enum class LibraryItemKind { Folder, Template, Binder };
LibraryItemKind LibraryItemKindOf(int32_t image);

class LibraryTreeModel {
public:
    LibraryTreeModel();

    LibraryTreeItem* Root() { return &m_root; }
    const LibraryTreeItem* Root() const { return &m_root; }

    // Where an insert puts the new item among the parent's children.
    enum class Position { First, Last, After };
    // Inserts an item with the label and the picture of `image` (3 open folder,
    // 6 template, 9 and 10 binder, anything else closed folder); item data 0.
    LibraryTreeItem* InsertLibraryItem(LibraryTreeItem* parent, const QString& label, Position position,
                                       LibraryTreeItem* after, int32_t image);
    // Inserts and gives the item the next item data with its two strings.
    LibraryTreeItem* AddItem(LibraryTreeItem* parent, const QString& label, Position position, LibraryTreeItem* after,
                             int32_t image, const QString& auxText, const QString& folder);
    // Removes the item and its whole branch (their strings stay in the lists).
    void DeleteItem(LibraryTreeItem* item);

    QString FolderOf(const LibraryTreeItem* item) const;
    QString AuxTextOf(const LibraryTreeItem* item) const;

    // Appends the file's items at the top level; an open folder with a child
    // level is expanded.
    void Load(const LibraryFile& file);
    // The file of the tree (has-children from the items' children, the selected
    // item's identifier); empties `m_folders` and `m_auxTexts`.
    LibraryFile Store();
    // Collects the templates of a library file for the search list: label, aux
    // text and folder at the next index each. Folders and binders add nothing.
    void ReadItemList(const LibraryFile& file);

    // A double click on a folder switches its picture between closed and open
    // and expands or collapses it; true for a folder. On a template or binder
    // nothing changes here and false is returned (the window confirms it).
    static bool ToggleFolder(LibraryTreeItem* item);

    // A drop of `dragged` (an item of `source`) on `target` (an item of `target
    // tree`, or null when nothing carries the drop highlight). Every drop is a
    // move: the new item is made in the target tree and the dragged branch is
    // deleted from the source; the new item is selected and returned. Null when
    // nothing changes (the target lies in the dragged branch).
    static LibraryTreeItem* Drop(LibraryTreeModel& source, LibraryTreeItem* dragged, LibraryTreeModel& targetTree,
                                 LibraryTreeItem* target);
    // Recreates `first` and its following siblings, with their branches, as
    // the last children of `newParent` in this tree; open folders become closed.
    void CopyBranch(const LibraryTreeModel& source, const LibraryTreeItem* first, LibraryTreeItem* newParent);

    // Selects the first template of the top-level folder labelled `section`
    // (each program's own part of the step-by-step guide) and opens that
    // folder, unless the selected item lies in it already. False when the
    // tree has no such folder or it holds no template; nothing changes then.
    bool SelectSection(const QString& section);

    LibraryTreeItem* selected = nullptr;

    QStringList m_folders;
    QStringList m_auxTexts;
    QStringList m_listLabels;
    int m_nextItemData = 0;

private:
    void LoadTreeLevel(LibraryTreeItem* parent, const std::vector<LibraryFileItem>& level);
    void StoreTreeLevel(const LibraryTreeItem* parent, std::vector<LibraryFileItem>& level) const;
    void ListLevel(const std::vector<LibraryFileItem>& level);
    void SetStrings(int index, const QString& auxText, const QString& folder);
    void CopyItem(const LibraryTreeModel& source, const LibraryTreeItem* item, LibraryTreeItem* newParent);

    LibraryTreeItem m_root;
    int32_t m_nextHandle = 1;
};
