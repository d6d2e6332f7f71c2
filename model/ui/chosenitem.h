#pragma once
// The item the user chose in a list, tree or table. A view that takes the focus with
// no current item makes its first row current without selecting it; that row is not
// a choice. The chosen item is the current one when it is selected (else the one
// selected item), so a list that opens with nothing chosen treats nothing as chosen
// until the user picks a row (click, arrow key, or the program selecting one).
#include <QModelIndex>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;

QModelIndex ChosenIndex(const QAbstractItemView* view);
// The chosen row (of the top level for a tree), -1 when nothing is chosen.
int ChosenRow(const QAbstractItemView* view);
QListWidgetItem* ChosenItem(const QListWidget* list);
QTreeWidgetItem* ChosenItem(const QTreeWidget* tree);

// Calls `changed` whenever the selection changed. `context` ends the connection.
void OnChosenChanged(QAbstractItemView* view, QObject* context, std::function<void()> changed);
