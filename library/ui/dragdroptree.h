#pragma once
// The tree of the library window: shows a `LibraryTreeModel` (folders,
// templates and binders with their 16 x 16 pictures), moves items by drag and
// drop inside one tree or between two library trees of this process, switches
// a folder open and closed on a double click and edits labels in place.
//
// The widget is a view of the model: every change goes into the model first
// and the widget is rebuilt from it (items, expansion, selection). A drop
// always moves the dragged item; a drag carries only a private type that names
// this process, so drags from anywhere else are refused.
#include <QIcon>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <utility>

class LibraryTreeModel;
struct LibraryTreeItem;
class QMimeData;

class CDragDropTreeCtrl2 : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDragDropTreeCtrl2(QWidget* parent = nullptr);
    ~CDragDropTreeCtrl2() override;

    // The model shown (not owned); the widget is rebuilt from it.
    void SetModel(LibraryTreeModel* model);
    LibraryTreeModel* Model() const { return m_model; }
    // Shows the model again: items, pictures, expansion and the selected item.
    void Rebuild();

    LibraryTreeItem* ModelItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* WidgetItem(const LibraryTreeItem* item) const;

    // The picture of a library image (0 closed folder, 3 open folder, 6
    // template, 9 binder).
    static QIcon LibraryIcon(int image);
    // The type a library drag carries.
    static const QString kDragMimeType;

    // The start of a drag: selects the dragged item, gives it the drop
    // highlight, makes this tree the drag's source and returns what the drag
    // carries. Null when no item is selected.
    QMimeData* PrepareDrag();
    // The item that carries the drop highlight (null for none).
    LibraryTreeItem* DropHighlight() const { return m_dropHighlight; }
    // Applies a drop of the source tree's selected item on this tree's
    // highlighted item and shows both trees again; false when nothing moved.
    bool DropFrom(CDragDropTreeCtrl2* source);
    // Asked before a drop changes this tree (as its source or its target):
    // false refuses the drop (the window has told why). Unset: always allowed.
    void SetChangeCheck(std::function<bool()> mayChange) { m_mayChange = std::move(mayChange); }
    // Asked before the label editor opens on an item (F2, a click on the
    // selected item): false keeps it closed (the window has told why, before
    // anything is typed). Unset: always allowed.
    void SetLabelEditCheck(std::function<bool(LibraryTreeItem*)> mayEdit) { m_mayEdit = std::move(mayEdit); }

Q_SIGNALS:
    // The selected item changed (the window updates its buttons).
    void librarySelectionChanged();
    // A template or binder was double-clicked (the window confirms it).
    void itemConfirmed();
    // A label edit ended with an allowed text (the window renames the item).
    void labelEdited(LibraryTreeItem* item, const QString& newText, const QString& oldText);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class CLibraryLabelDelegate;
    void AddLevel(QTreeWidgetItem* parent, const LibraryTreeItem* level);
    void OnCurrentChanged();
    void SetDropHighlight(LibraryTreeItem* item);
    void FinishLabelEdit(LibraryTreeItem* item, const QString& text);
    bool Holds(const LibraryTreeItem* item) const;
    static bool IsLibraryDrag(const QMimeData* data);

    LibraryTreeModel* m_model = nullptr;
    LibraryTreeItem* m_dropHighlight = nullptr;
    bool m_rebuilding = false;
    std::function<bool()> m_mayChange;
    std::function<bool(LibraryTreeItem*)> m_mayEdit;
};
