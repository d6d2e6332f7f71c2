/*
 * Keeps a library as a tree in memory and carries it between the library file, the window and the
 * search. Loading walks the stored levels downward and makes items through AddItem, which ties an
 * item to its two strings by index; storing walks the tree the same way back into a LibraryFile. A
 * drop builds new items in the target tree first and deletes the dragged branch afterwards, so
 * pointers into that branch are dead once it returns. The search reader fills the same string
 * lists without making tree items. Strings have to be read before Store, which empties the lists.
 */
#include "library/librarytree.h"

#include <algorithm>

const QString kLibraryLabelForbidden = QStringLiteral(".:!?|*'\"[]\\/<>");

bool IsLibraryLabelAllowed(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return kLibraryLabelForbidden.contains(c); });
}

QString LibraryLabelRefusal()
{
    QString text = QStringLiteral("Название элемента библиотеки не должно содержать следующих символов:\n\n");
    for (const QChar c : kLibraryLabelForbidden)
        text += QLatin1Char(' ') + c;
    return text;
}

// Expects the picture as a tree item carries it, already passed through NormalizedLibraryImage. A
// value that is neither the template nor the binder picture counts as a folder.
LibraryItemKind LibraryItemKindOf(int32_t image)
{
    if (image == LibraryImageTemplate)
        return LibraryItemKind::Template;
    if (image == LibraryImageBinder)
        return LibraryItemKind::Binder;
    return LibraryItemKind::Folder;
}

bool LibraryTreeModel::ToggleFolder(LibraryTreeItem* item)
{
    // The folder test has to come first: the switch below would turn a template or binder picture
    // into the open folder picture.
    if (!item || !item->IsFolder())
        return false;
    item->image = item->image == LibraryImageOpenFolder ? int32_t(LibraryImageFolder) : int32_t(LibraryImageOpenFolder);
    item->expanded = !item->expanded;
    return true;
}

// The root has no parent, and that null is what ends the walks up the tree in DeleteItem, Drop and
// SelectSection.
LibraryTreeModel::LibraryTreeModel() { m_root.expanded = true; }

LibraryTreeItem* LibraryTreeModel::InsertLibraryItem(LibraryTreeItem* parent, const QString& label, Position position,
                                                     LibraryTreeItem* after, int32_t image)
{
    // A null parent means the top level; Drop relies on this when it has no target.
    if (!parent)
        parent = &m_root;
    auto item = std::make_unique<LibraryTreeItem>();
    item->label = label;
    item->image = NormalizedLibraryImage(image);
    // Handles count up from 1, which leaves 0 free to mean "nothing selected" in Store.
    item->handle = m_nextHandle++;
    item->parent = parent;
    // The plain pointer is taken before the owner is moved into the list. It stays valid when the
    // list grows, because the vector moves the owning pointers and not the items.
    LibraryTreeItem* made = item.get();
    auto& list = parent->children;
    auto at = list.end();
    if (position == Position::First) {
        at = list.begin();
    } else if (position == Position::After && after) {
        // If `after` is not a child of this parent, the search ends at list.end() and the item is
        // appended.
        at = std::find_if(list.begin(), list.end(), [after](const auto& child) { return child.get() == after; });
        if (at != list.end())
            ++at;
    }
    list.insert(at, std::move(item));
    return made;
}

void LibraryTreeModel::SetStrings(int index, const QString& auxText, const QString& folder)
{
    // Grows the lists up to the index before writing: with no entries and index 2, three empty
    // strings are appended and the third is then replaced.
    while (m_folders.size() <= index)
        m_folders.append(QString());
    while (m_auxTexts.size() <= index)
        m_auxTexts.append(QString());
    m_folders[index] = folder;
    m_auxTexts[index] = auxText;
}

LibraryTreeItem* LibraryTreeModel::AddItem(LibraryTreeItem* parent, const QString& label, Position position,
                                           LibraryTreeItem* after, int32_t image, const QString& auxText,
                                           const QString& folder)
{
    LibraryTreeItem* item = InsertLibraryItem(parent, label, position, after, image);
    item->itemData = m_nextItemData++;
    SetStrings(item->itemData, auxText, folder);
    return item;
}

void LibraryTreeModel::DeleteItem(LibraryTreeItem* item)
{
    if (!item || item == &m_root || !item->parent)
        return;
    // Walks up from the selected item. If the branch to be removed is met on the way, the
    // selection lies inside it and would point to freed memory after the erase.
    for (const LibraryTreeItem* p = selected; p; p = p->parent) {
        if (p == item) {
            selected = nullptr;
            break;
        }
    }
    auto& list = item->parent->children;
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& child) { return child.get() == item; }),
               list.end());
}

// value() gives an empty string for an index outside the list, which is also what an item gets
// after Store.
QString LibraryTreeModel::FolderOf(const LibraryTreeItem* item) const { return m_folders.value(item->itemData); }
QString LibraryTreeModel::AuxTextOf(const LibraryTreeItem* item) const { return m_auxTexts.value(item->itemData); }

void LibraryTreeModel::LoadTreeLevel(LibraryTreeItem* parent, const std::vector<LibraryFileItem>& level)
{
    for (const LibraryFileItem& stored : level) {
        LibraryTreeItem* item = AddItem(parent, stored.label, Position::Last, nullptr, stored.image, stored.aux,
                                        stored.folder);
        // Expanding needs a stored child level as well as the open picture, so an open folder
        // stored without children keeps its picture but stays collapsed.
        if (stored.hasChildren) {
            LoadTreeLevel(item, stored.children);
            if (stored.image == LibraryImageOpenFolder)
                item->expanded = true;
        }
    }
}

void LibraryTreeModel::Load(const LibraryFile& file) { LoadTreeLevel(&m_root, file.items); }

void LibraryTreeModel::StoreTreeLevel(const LibraryTreeItem* parent, std::vector<LibraryFileItem>& level) const
{
    level.reserve(parent->children.size());
    for (const auto& child : parent->children) {
        LibraryFileItem stored;
        // Identifiers are the handles given by this tree; the ids read from the file are not kept,
        // so an item may get another id when stored.
        stored.id = child->handle;
        stored.image = child->image;
        stored.label = child->label;
        stored.aux = AuxTextOf(child.get());
        stored.folder = FolderOf(child.get());
        stored.hasChildren = !child->children.empty();
        StoreTreeLevel(child.get(), stored.children);
        level.push_back(std::move(stored));
    }
}

LibraryFile LibraryTreeModel::Store()
{
    LibraryFile file;
    // The level walk reads the folder and auxiliary strings, so it has to finish before the two
    // lists are emptied.
    StoreTreeLevel(&m_root, file.items);
    file.selected = selected ? selected->handle : 0;
    m_folders = QStringList();
    m_auxTexts = QStringList();
    return file;
}

void LibraryTreeModel::ListLevel(const std::vector<LibraryFileItem>& level)
{
    for (const LibraryFileItem& stored : level) {
        if (stored.image == LibraryImageTemplate) {
            // The label and the two strings share one index. Padding keeps the lists aligned if
            // indices were already used up, and AddLibraryToSearchList passes over the empty
            // labels this leaves.
            const int index = m_nextItemData++;
            while (m_listLabels.size() <= index)
                m_listLabels.append(QString());
            m_listLabels[index] = stored.label;
            SetStrings(index, stored.aux, stored.folder);
        }
        if (stored.hasChildren)
            ListLevel(stored.children);
    }
}

void LibraryTreeModel::ReadItemList(const LibraryFile& file) { ListLevel(file.items); }

void LibraryTreeModel::CopyItem(const LibraryTreeModel& source, const LibraryTreeItem* item,
                                LibraryTreeItem* newParent)
{
    // A copied folder starts closed and collapsed, while the other pictures are taken over
    // unchanged.
    const int32_t image = item->image == LibraryImageOpenFolder ? int32_t(LibraryImageFolder) : item->image;
    LibraryTreeItem* copy = AddItem(newParent, item->label, Position::Last, nullptr, image, source.AuxTextOf(item),
                                    source.FolderOf(item));
    for (const auto& child : item->children)
        CopyItem(source, child.get(), copy);
}

void LibraryTreeModel::CopyBranch(const LibraryTreeModel& source, const LibraryTreeItem* first,
                                  LibraryTreeItem* newParent)
{
    if (!first || !first->parent)
        return;
    const auto& siblings = first->parent->children;
    // Copying starts at `first` and runs to the end of its level: for children A, B, C and `first`
    // = B, the branches of B and C are copied.
    auto it = std::find_if(siblings.begin(), siblings.end(), [first](const auto& c) { return c.get() == first; });
    for (; it != siblings.end(); ++it)
        CopyItem(source, it->get(), newParent);
}

LibraryTreeItem* LibraryTreeModel::Drop(LibraryTreeModel& source, LibraryTreeItem* dragged,
                                        LibraryTreeModel& targetTree, LibraryTreeItem* target)
{
    if (!dragged || dragged == source.Root())
        return nullptr;
    // The root as target is treated like no target, so below `target` is either null or an item
    // with a parent.
    if (target == targetTree.Root())
        target = nullptr;
    // A drop on the dragged item or inside its branch changes nothing (the new
    // item would be deleted with the branch).
    if (&source == &targetTree) {
        for (const LibraryTreeItem* p = target; p; p = p->parent) {
            if (p == dragged)
                return nullptr;
        }
    }
    const QString aux = source.AuxTextOf(dragged);
    const QString folder = source.FolderOf(dragged);
    LibraryTreeItem* made = nullptr;
    // A template or binder goes to the front of a folder it is dropped on, which is opened to show
    // it, or right behind another template or binder. A dropped folder goes behind its target,
    // even when that target is a folder too.
    if (!dragged->IsFolder()) {
        if (!target) {
            made = targetTree.AddItem(nullptr, dragged->label, Position::First, nullptr, dragged->image, aux, folder);
        } else if (target->IsFolder()) {
            target->image = LibraryImageOpenFolder;
            target->expanded = true;
            made = targetTree.AddItem(target, dragged->label, Position::First, nullptr, dragged->image, aux, folder);
        } else {
            made = targetTree.AddItem(target->parent, dragged->label, Position::After, target, dragged->image, aux,
                                      folder);
        }
    } else {
        // With no target the folder goes last on the top level, with its content.
        made = target ? targetTree.AddItem(target->parent, dragged->label, Position::After, target,
                                           LibraryImageFolder, aux, folder)
                      : targetTree.AddItem(nullptr, dragged->label, Position::Last, nullptr, LibraryImageFolder, aux,
                                           folder);
    }
    // The dragged item's content moves with it (an item that holds items is
    // only met in odd files; its children are not dropped on the floor).
    if (!dragged->children.empty())
        targetTree.CopyBranch(source, dragged->children.front().get(), made);
    // Deleting comes after the copying, which still reads the dragged item's label and children.
    source.DeleteItem(dragged);
    targetTree.selected = made;
    return made;
}

bool LibraryTreeModel::SelectSection(const QString& section)
{
    for (const auto& top : m_root.children) {
        if (!top->IsFolder() || top->label != section)
            continue;
        // A selection anywhere below this folder, or on the folder itself, is left as it is.
        for (const LibraryTreeItem* item = selected; item; item = item->parent)
            if (item == top.get())
                return true;
        for (const auto& child : top->children) {
            if (child->IsFolder())
                continue;
            top->image = LibraryImageOpenFolder;
            top->expanded = true;
            selected = child.get();
            return true;
        }
        // The first folder with this label decides; a later one of the same name is not tried.
        return false;
    }
    return false;
}
