#pragma once
// Program tables that several parts of the shell, the view and the composer
// share. They are constant for the whole run.
#include <QString>
#include <QStringList>

// The Roman numerals of 1 to 30 in capital Latin letters ("I" … "XXX"), index 0
// empty; clause numbering stops its Roman counters at 30.
extern const QString g_romanNumerals[31];

// One row of the view's editing command map: a menu command, the page editing
// command it runs, and the kind of element that shows it (0 normal, 1 check box).
// The page editing commands keep their stored numbers.
struct HtmlEditCommand {
    int menuCommand;
    int editCommand;
    int elementType;
};
enum : int {
    IDM_PASTE = 26,
    IDM_SELECTALL = 31,
    IDM_UNDO = 43,
    IDM_BOLD = 52,
    IDM_ITALIC = 56,
    IDM_UNDERLINE = 63,
    IDM_FONT = 90,
};

// The current program's command map; a row whose editCommand is 0 ends it.
const HtmlEditCommand* HtmlEditCommands();
extern const HtmlEditCommand g_htmlEditCommands[8];   // program A
extern const HtmlEditCommand g_htmlEditCommandsB[4];  // program B

// The names of the window.external methods in the order of their identifiers:
// program A's 16 names, program B's 18.
extern const QStringList g_externalMethodNames;
extern const QStringList g_externalMethodNamesB;
// The current program's list.
const QStringList& ExternalMethodNames();
