#pragma once
// The dialogs both programs open from the questions and from the template
// structure editor, installed once by each program's start-up:
// - the record chooser of a record-bound question and the table and column
//   choosers of the variable definition's "..." (the database organiser);
// - the fragment lists as the chooser of a list variable's name;
// - the structure editor opened from the current variables' "Изменить";
// - the structure editor's own dialogs (insert variable, clause collection,
//   paragraph format, insert table, editor fonts).
// What only one program has (program A's contract list and register page
// parameters, program B's binder period) its own start-up installs.
#include <functional>

class QWidget;

// `mainWindow` gives the window the database organiser's dialogs are modal on
// when the caller names none. A service installed before (a test's recorder)
// stays.
void InstallSharedDialogs(std::function<QWidget*()> mainWindow);
// Removes what InstallSharedDialogs installed, leaving others in place.
void RemoveSharedDialogs();
