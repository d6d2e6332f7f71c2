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

// View command identifiers of the formatting, clipboard, zoom and export commands.
enum ViewCommandId : int {
    CmdBold = 7608,
    CmdItalic = 7610,
    CmdUnderline = 7611,
    CmdSubscript = 7621,
    CmdSuperscript = 7622,
    CmdAlignLeft = 32803,
    CmdAlignCenter = 32804,
    CmdAlignRight = 32805,
    CmdJustify = 2801,
    CmdFontFace = 7618,
    CmdFontSize = 7619,
    CmdFontFaceLabel = 2773,
    CmdFontSizeLabel = 2716,
    CmdInsertImage = 32904,
    CmdReadFontSize = 110,
    CmdEditCopy = 32908,
    CmdEditCut = 32909,
    CmdEditPaste = 32910,
    CmdEditSelectAll = 32911,
    CmdZoomIn = 32866,
    CmdZoom100 = 32861,
    CmdZoomOut = 32869,
    CmdRegenerate = 103,
    CmdEditArchivedText = 798,
    CmdRegionalSettings = 805,
    CmdProtection = 772,
    CmdSaveAs = 791,
    CmdExport = 792,
    CmdExportWord = 793,
    CmdExportExcel = 794,
    CmdExportBrowser = 795,
    // Program A's copy and cut of the edit-mode context menu, and its export.
    CmdEditCopyA = 32833,
    CmdEditCutA = 32842,
    CmdExportA = 32885,
};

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
