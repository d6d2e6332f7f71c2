#pragma once
// The editing commands of the view: the page editing command numbers that the
// menus and the ribbon use (stored numbers, kept as the commands' identity), what each becomes in the page engine, the view's
// command identifiers, and the zoom steps.
#include <QString>

// Page editing commands (command group of the editing engine).
enum HtmlEditCommandId : int {
    IdmCopy = 15,
    IdmCut = 16,
    IdmFontName = 18,
    IdmFontSize = 19,
    IdmPaste = 26,
    IdmSelectAll = 31,
    IdmUndo = 43,
    IdmJustifyFull = 50,
    IdmBold = 52,
    IdmItalic = 56,
    IdmJustifyCenter = 57,
    IdmJustifyLeft = 59,
    IdmJustifyRight = 60,
    IdmUnderline = 63,
    IdmFont = 90,
    IdmClearSelection = 2007,
    IdmBrowseMode = 2126,
    IdmEditMode = 2127,
    IdmImage = 2168,
    IdmSubscript = 2247,
    IdmSuperscript = 2248,
    // The DOM helper's own command: a font size in points.
    IdmFontSizePoints = 5005,
};

// The page engine's name of an editing command ("bold", "fontName", …) for
// the commands that it carries out through the document; empty for commands
// that the view runs as actions of its own (clipboard, select all, modes) or
// that have no counterpart.
QString ExecCommandName(int idm);

// The toggle and alignment commands: the editing command behind a view
// command (0 when the view command is not one of them).
int ToggleCommandEditId(int viewCommand);

// One row of the view's map from menu commands to page editing commands; the
// element type is 0 for a plain command, 1 for one shown as a check box.
struct HtmlEditCommand {
    int menuCommand;
    int editCommand;
    int elementType;
};
// The current program's map; a row whose editCommand is 0 ends it.
const HtmlEditCommand* HtmlEditCommands();
extern const HtmlEditCommand g_htmlEditCommands[8];   // program A
extern const HtmlEditCommand g_htmlEditCommandsB[4];  // program B

// Zoom steps of one percent between 50 and 200.
constexpr int kZoomMin = 50;
constexpr int kZoomMax = 200;
int ZoomInStep(int zoom);
int ZoomOutStep(int zoom);
// A stored zoom made usable: 100 when outside 50 to 200.
int ValidZoom(int zoom);
