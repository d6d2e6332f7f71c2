#pragma once
// The library window without its widgets.
#include <QString>

// The window's modes.
enum LibraryWindowMode {
    LibraryModeTemplates = 0,
    LibraryModeBinders = 1,
    LibraryModePickForCopy = 2,
};

// What the window chose: kind 3 a template, 2 a binder, 6 a pick from the
// search list (folder already a full folder), -1 nothing or a folder.
struct LibraryWindowResult {
    int kind = -1;
    QString label;
    QString folder;
};
