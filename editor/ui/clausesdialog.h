#pragma once
// The clause collection dialog.
class QWidget;

// The main window's "Сборник пунктов": the collection in browse mode.
void RunClauseCollectionDialog(QWidget* parent);
