#include "model/ui/chosenitem.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTreeWidget>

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

void OnChosenChanged(QAbstractItemView* view, QObject* context, std::function<void()> changed)
{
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
