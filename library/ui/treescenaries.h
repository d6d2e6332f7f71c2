#pragma once
// The library window ("Библиотека шаблонов", program B's "Шаблоны" and
// "Подшивки").
#include "library/librarywindow.h"

class QWidget;

// Runs the window modally; true on OK, *result then holds the choice.
bool RunLibraryWindowDialog(LibraryWindowMode mode, bool guide, QWidget* parent, LibraryWindowResult* result);
