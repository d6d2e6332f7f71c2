/*
 * Holds the constant tables behind clause numbering, the view's editing commands and the
 * window.external methods. The last two exist once for each program, and an accessor picks the
 * table by CurrentProgram() at every call: program B gets its own, any other program gets A's.
 */
#include "shell/composer/globals.h"

#include "platform/program.h"

// The index is the number itself, so [4] is "IV" and [30] is "XXX". The empty entry at 0 keeps the
// two aligned; callers must stay within 0 to 30.
const QString g_romanNumerals[31] = {
    QString(),
    QStringLiteral("I"),     QStringLiteral("II"),     QStringLiteral("III"),   QStringLiteral("IV"),
    QStringLiteral("V"),     QStringLiteral("VI"),     QStringLiteral("VII"),   QStringLiteral("VIII"),
    QStringLiteral("IX"),    QStringLiteral("X"),      QStringLiteral("XI"),    QStringLiteral("XII"),
    QStringLiteral("XIII"),  QStringLiteral("XIV"),    QStringLiteral("XV"),    QStringLiteral("XVI"),
    QStringLiteral("XVII"),  QStringLiteral("XVIII"),  QStringLiteral("XIX"),   QStringLiteral("XX"),
    QStringLiteral("XXI"),   QStringLiteral("XXII"),   QStringLiteral("XXIII"), QStringLiteral("XXIV"),
    QStringLiteral("XXV"),   QStringLiteral("XXVI"),   QStringLiteral("XXVII"), QStringLiteral("XXVIII"),
    QStringLiteral("XXIX"),  QStringLiteral("XXX"),
};

// Bold, italic and underline are shown as check boxes: menu command 32844 runs IDM_BOLD with
// element type 1. The closing zero row counts towards the declared size of 8, so a new row goes
// before it and the size in the header grows too.
const HtmlEditCommand g_htmlEditCommands[8] = {
    {32834, IDM_PASTE, 0},     // "Вставить\tCtrl+V"
    {32849, IDM_UNDO, 0},      // "Отменить  \tAlt+Backspace"
    {32843, IDM_SELECTALL, 0}, // "Выделить все\tCtrl+A"
    {32844, IDM_BOLD, 1},
    {32846, IDM_ITALIC, 1},
    {32847, IDM_UNDERLINE, 1},
    {32845, IDM_FONT, 0},      // "Шрифт"
    {0, 0, 0},
};

// Two menu commands, 57643 and 32913, lead to the same undo, so a search by editCommand meets the
// 57643 row first.
const HtmlEditCommand g_htmlEditCommandsB[4] = {
    {32912, IDM_FONT, 0},
    {57643, IDM_UNDO, 0}, // ID_EDIT_UNDO
    {32913, IDM_UNDO, 0},
    {0, 0, 0},
};

// The pointer carries no length, and the tables differ in size; walk it until editCommand is 0.
const HtmlEditCommand* HtmlEditCommands()
{
    return CurrentProgram() == ProgramId::B ? g_htmlEditCommandsB : g_htmlEditCommands;
}

// Position matters here: a name inserted in the middle shifts the identifiers of all names after
// it.
const QStringList g_externalMethodNames = {
    QStringLiteral("Bing"),           QStringLiteral("Address"),     QStringLiteral("CardKontr"),
    QStringLiteral("Direc"),          QStringLiteral("Stand"),       QStringLiteral("Stolbzy"),
    QStringLiteral("RunMasterOnLoad"), QStringLiteral("TextRefresh"), QStringLiteral("NewPageSetup"),
    QStringLiteral("NewPrintMy"),     QStringLiteral("SetHeaderAndFooter"), QStringLiteral("ReopenHTML"),
    QStringLiteral("PutZoomNumber"),  QStringLiteral("GetMyHeader"), QStringLiteral("GetMyFooter"),
    QStringLiteral("GetPageParam"),
};

// Differs from A's list at index 4 and by two names after SetHeaderAndFooter, so ReopenHTML is at
// index 11 there and 13 here. An index from one list must not be used with the other.
const QStringList g_externalMethodNamesB = {
    QStringLiteral("Bing"),           QStringLiteral("Address"),      QStringLiteral("CardKontr"),
    QStringLiteral("Direc"),          QStringLiteral("DirRekv"),      QStringLiteral("Stolbzy"),
    QStringLiteral("RunMasterOnLoad"), QStringLiteral("TextRefresh"), QStringLiteral("NewPageSetup"),
    QStringLiteral("NewPrintMy"),     QStringLiteral("SetHeaderAndFooter"), QStringLiteral("CountNewPage"),
    QStringLiteral("InitPreviewData"), QStringLiteral("ReopenHTML"),  QStringLiteral("PutZoomNumber"),
    QStringLiteral("GetMyHeader"),    QStringLiteral("GetMyFooter"),  QStringLiteral("GetPageParam"),
};

const QStringList& ExternalMethodNames()
{
    return CurrentProgram() == ProgramId::B ? g_externalMethodNamesB : g_externalMethodNames;
}
