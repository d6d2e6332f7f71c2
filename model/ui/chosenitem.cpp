#include "model/ui/chosenitem.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Watches the key presses of one view (its child, so it goes with the view).
class ArrowKeysChooser : public QObject {
public:
    static constexpr const char* kName = "ArrowKeysChooser";

    explicit ArrowKeysChooser(QAbstractItemView* view) : QObject(view), m_view(view)
    {
        setObjectName(QLatin1String(kName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::KeyPress)
            ChooseFocusedRow(static_cast<const QKeyEvent*>(event));
        return false;
    }

private:
    static bool IsArrowKey(int key)
    {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    // Runs before the view moves its current item: with nothing selected, the focused
    // row becomes the selected one. A key that moves then selects the row it moves to
    // (the view replaces the selection); a key that cannot move leaves this row chosen.
    void ChooseFocusedRow(const QKeyEvent* key) const
    {
        if (!IsArrowKey(key->key()) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return;
        if (m_view->selectionMode() == QAbstractItemView::NoSelection)
            return;
        QItemSelectionModel* selection = m_view->selectionModel();
        if (!selection || selection->hasSelection())
            return;
        const QModelIndex current = selection->currentIndex();
        if (!current.isValid() || !(current.flags() & Qt::ItemIsSelectable) || !(current.flags() & Qt::ItemIsEnabled))
            return;
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        else if (m_view->selectionBehavior() == QAbstractItemView::SelectColumns)
            how |= QItemSelectionModel::Columns;
        selection->select(current, how);
    }

    QAbstractItemView* m_view;
};

} // namespace

QModelIndex ChosenIndex(const QAbstractItemView* view)
{
    const QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
    if (!selection)
        return {};
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isSelected(current))
        return current;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // Several cells of one row (a row-selecting table or tree) are one choice.
    const QModelIndex first = selected.first();
    for (const QModelIndex& index : selected) {
        if (index.row() != first.row() || index.parent() != first.parent())
            return {};
    }
    return first.siblingAtColumn(current.isValid() && current.row() == first.row() ? current.column() : 0);
}

int ChosenRow(const QAbstractItemView* view)
{
    const QModelIndex index = ChosenIndex(view);
    return index.isValid() ? index.row() : -1;
}

QListWidgetItem* ChosenItem(const QListWidget* list)
{
    const int row = ChosenRow(list);
    return row >= 0 ? list->item(row) : nullptr;
}

QTreeWidgetItem* ChosenItem(const QTreeWidget* tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem* current = tree->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void ArrowKeysChoose(QAbstractItemView* view)
{
    if (!view || view->findChild<QObject*>(QLatin1String(ArrowKeysChooser::kName), Qt::FindDirectChildrenOnly))
        return;
    view->installEventFilter(new ArrowKeysChooser(view));
}

void OnChosenChanged(QAbstractItemView* view, QObject* context, std::function<void()> changed)
{
    ArrowKeysChoose(view);
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection)
        return;
    // Not on a change of the current item alone: that is no choice, and while a click
    // moves the current item the selection has not followed yet. Not on the model's
    // signals either: a view emptying its model while it is destroyed sends them to a
    // dialog that is half gone. A filled list again or a removed row is followed by
    // the dialog that did it.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, context, [changed] { changed(); });
}
