#pragma once
// The list of libraries ("Список библиотек").
#include <QString>

class QWidget;

// Runs the list modally; true when a library was chosen (it is then the
// current library and stored in the settings).
bool RunListLibrariesDialog(const QString& currentLibrary, QWidget* parent);
