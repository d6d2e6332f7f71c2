#pragma once
// The item the user chose in a list, tree or table. A view that takes the focus with
// no current item makes its first row current without selecting it; that row is not
// a choice. The chosen item is the current one when it is selected (else the one
// selected item), so a list that opens with nothing chosen treats nothing as chosen
// until the user picks a row (click, Space, arrow key, or the program selecting one).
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

// The arrow keys choose in the view: Up, Down, Left, Right, Home, End, Page Up and
// Page Down pressed while nothing is selected choose the focused row, also where they
// cannot move it (a list of one row, Up or Home on the first row). Where they move, the
// row they move to is chosen, as always. With Ctrl they move without choosing, as Qt
// has them. Every list, tree or table that takes its selection as the user's choice
// calls this (OnChosenChanged does); a second call changes nothing.
void ArrowKeysChoose(QAbstractItemView* view);

// Calls `changed` whenever the selection changed, and makes the arrow keys choose
// (ArrowKeysChoose). `context` ends the connection.
void OnChosenChanged(QAbstractItemView* view, QObject* context, std::function<void()> changed);
