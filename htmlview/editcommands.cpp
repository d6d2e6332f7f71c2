/*
 * Three sets of numbers meet here: menu commands, page editing commands and view commands. A menu
 * number is looked up in the current program's table, and the editing command found there can be
 * turned into the page engine's name: 32844 gives IdmBold, which gives "bold". View commands reach
 * the same editing commands through a switch. The zoom helpers stand apart and work on plain
 * percentages.
 */
#include "htmlview/editcommands.h"

#include "platform/commandids.h"
#include "platform/programprofile.h"

// The all-zero row ends the table, so new rows go before it; the size 8 is repeated in the
// header's declaration.
const HtmlEditCommand g_htmlEditCommands[8] = {
    {32834, IdmPaste, 0},     // "Вставить\tCtrl+V"
    {32849, IdmUndo, 0},      // "Отменить  \tAlt+Backspace"
    {32843, IdmSelectAll, 0}, // "Выделить все\tCtrl+A"
    {32844, IdmBold, 1},
    {32846, IdmItalic, 1},
    {32847, IdmUnderline, 1},
    {32845, IdmFont, 0},      // "Шрифт"
    {0, 0, 0},
};

// Two menu numbers lead to IdmUndo here, so an editing command does not identify a single row.
const HtmlEditCommand g_htmlEditCommandsB[4] = {
    {32912, IdmFont, 0},
    {57643, IdmUndo, 0}, // ID_EDIT_UNDO
    {32913, IdmUndo, 0},
    {0, 0, 0},
};

const HtmlEditCommand* HtmlEditCommands()
{
    // The profile's resourceSet is used directly as the index, so it has to be 0 or 1.
    static const HtmlEditCommand* const maps[2] = {g_htmlEditCommands, g_htmlEditCommandsB};
    return maps[CurrentProfile().resourceSet];
}

QString ExecCommandName(int idm)
{
    switch (idm) {
    case IdmBold: return QStringLiteral("bold");
    case IdmItalic: return QStringLiteral("italic");
    case IdmUnderline: return QStringLiteral("underline");
    case IdmSubscript: return QStringLiteral("subscript");
    case IdmSuperscript: return QStringLiteral("superscript");
    case IdmJustifyLeft: return QStringLiteral("justifyLeft");
    case IdmJustifyCenter: return QStringLiteral("justifyCenter");
    case IdmJustifyRight: return QStringLiteral("justifyRight");
    case IdmJustifyFull: return QStringLiteral("justifyFull");
    case IdmFontName: return QStringLiteral("fontName");
    case IdmFontSize: return QStringLiteral("fontSize");
    case IdmImage: return QStringLiteral("insertImage");
    case IdmUndo: return QStringLiteral("undo");
    default: return QString();
    }
}

int ToggleCommandEditId(int viewCommand)
{
    switch (viewCommand) {
    case Cmd(CommandId::Bold): return IdmBold;
    case Cmd(CommandId::Italic): return IdmItalic;
    case Cmd(CommandId::Underline): return IdmUnderline;
    case Cmd(CommandId::Subscript): return IdmSubscript;
    case Cmd(CommandId::Superscript): return IdmSuperscript;
    case Cmd(CommandId::AlignLeft): return IdmJustifyLeft;
    case Cmd(CommandId::AlignCenter): return IdmJustifyCenter;
    case Cmd(CommandId::AlignRight): return IdmJustifyRight;
    case Cmd(CommandId::Justify): return IdmJustifyFull;
    default: return 0;
    }
}

int ZoomInStep(int zoom) { return zoom < kZoomMax ? zoom + 1 : zoom; }

int ZoomOutStep(int zoom) { return zoom > kZoomMin ? zoom - 1 : zoom; }

// An outlying value is reset, not clamped: 201 gives 100, not 200, while 50 and 200 themselves are
// kept.
int ValidZoom(int zoom) { return zoom < kZoomMin || zoom > kZoomMax ? 100 : zoom; }
