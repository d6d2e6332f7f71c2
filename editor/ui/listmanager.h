#pragma once
// The fragment lists dialog.
class QWidget;

// The main window's "Списки фрагментов": no list chosen, the result unused.
void RunFragmentListsDialog(QWidget* parent);
