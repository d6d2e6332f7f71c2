#pragma once
// The main windows and document windows of both programs without a window:
// the window placements, the search of open documents by name, the texts of
// the warning about an unreachable data folder, and the locale and browser
// checks of the start-up; and of program A's main window (program B keeps its
// own in programb/framesettings.h) the settings it reads and writes, its
// placement, its status texts and the register owner numbers. The interface
// layers (appshell/ui and each program's windows) apply these to their widgets.
//
// Numbers come from the settings store, where a missing number is created as
// 1: a stored 1 also means "never saved", which the placement rules use.
#include <QList>
#include <QString>

class QLocale;

// The show commands of a window placement.
enum ShowCommand : int {
    SwShowNormal = 1,
    SwShowMinimized = 2,
    SwShowMaximized = 3,
};

// A window rectangle as it is stored: left, top, right and bottom edges.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    int showCmd = SwShowNormal;
    WindowRect normal;
    // The normal rectangle comes from the settings (false: keep the window's own).
    bool hasNormal = false;
};

// The switches of program A's main window read when it is made and written
// back when it is destroyed ("zoomport", "DevelopMode", "HighlightBg", "Show_Toolbar",
// "Show_ToolbarText", "Show_Statusbar", "LoadLastDocument", "openMode",
// "runDialog"; "HighlightText" and "normterm" are only written).
struct CMainFrameSettings {
    int zoom = 100;
    int developMode = 0;
    int highlightText = 0;
    int highlightBg = 1;
    int showToolbar = 1;
    int showToolbarText = 1;
    int showStatusbar = 1;
    int loadLastDocument = 1;
    int openMode = 1;
    int runDialog = 1;

    // Reads every switch in the order of construction. A zoom outside 50 to
    // 200 (a missing one reads 1) gives 100; developMode and highlightText are
    // 1 only for the text exactly "yes".
    void Load();
    // Writes everything in the order of the window's destruction, the
    // placement's rectangle only when the window is in the normal state, and
    // "normterm" = 1 last (an orderly end for the next start).
    void Save(const WindowPlacement& placement) const;
};

// Program A's main window's placement: "show"; when it is 1, the stored normal
// rectangle, unless "csy" + "cscy" < 3 (never saved): then maximised with the
// default rectangle (20, 10, 1154, 833) on a scaled screen, else (20, 21, 1057, 778).
WindowPlacement LoadMainWindowPlacement(float screenScale);

// A document window's placement: always maximised; the normal rectangle is
// the one stored ("ccx", "ccy", "cccx", "cccy"), or (0, 0, 721, 416) while the
// main window never saved its own ("cscy" reads 1).
WindowPlacement LoadChildWindowPlacement();
// Writes the normal rectangle when the window is in the normal state, and the
// show command ("cshow") in every case.
void SaveChildWindowPlacement(const WindowPlacement& placement);

// Program A's screen scale of the question dialogs: (dots per inch + 4) / 100.
float ScreenScaleFromDpi(int dotsPerInch);

// The pane of program A's status bar a message code goes to: 1 the register
// owner (codes below 0), 2 the state of the active document (0 to 5), 0 none
// (other codes).
int StatusMessagePane(int code);
// The text of a status code; the owner's name completes code -1.
QString StatusMessageText(int code, const QString& ownerName);

// An open document's path names the document: upper-cased, the part after the
// last folder separator, every ".ADF" removed, equal to the name upper-cased.
bool DocumentNameMatches(const QString& path, const QString& name);
// An open document's path names the file at `path`: the same file by its full
// path (links and "." or ".." resolved), never by its name alone, so that a
// file of the same name in another folder is another file.
bool DocumentPathMatches(const QString& documentPath, const QString& path);

// Register owners are records of "физлицо" (numbers as they are) or of
// "юрлицо" (numbers above 100000).
int RegisterOwnerNumber(bool company, int recordId);
int RegisterOwnerRecordId(int ownerNumber);

// The data folders that the commands check before they run.
enum class DataFolderKind {
    Templates,      // the templates folder (library, help)
    Register,       // the register folder (owner, filter, register and control pages)
    OwnerDatabase,  // the database folder, for the register owner
    Databases,      // the database folder (regional settings, database organiser)
    Clauses,        // the database folder, for the clause collection
    Fragments,      // the fragments folder
    RegisterInView, // the register folder, for the view's registration commands
    Binders,        // program B: the binder folder
};

// The two texts of the warning that a data folder cannot be reached.
struct AbsentDataTexts {
    QString heading;
    QString advice;
};
AbsentDataTexts AbsentFolderTexts(DataFolderKind kind, const QString& folder);
// The warning of the question commands when the templates folder is missing.
AbsentDataTexts AbsentDataForQuestions();

// The locale of the programs must be Russian.
bool IsRussianLocale(const QLocale& locale);
// The question asked when it is not.
QString RussianLocaleQuestion();

// The browser version: the major number of the version text sets the two
// browser flags (7 or later, 8 or later); a text without a number sets neither.
void ApplyBrowserVersion(const QString& versionText);

// A place of the recent-file list (0 the most recent) as its menu entry shows
// it: the remembered path ("" when the place is empty) and the caption
// "&N path", N counting the remembered files from 1.
struct RecentFileEntry {
    int index = 0;
    QString path;
    QString caption;
};
// The remembered files, the most recent first.
QList<RecentFileEntry> RecentFileEntries();
// The entry of one place; an empty place (or one out of range) has no path and no caption.
RecentFileEntry RecentFileEntryAt(int index);
