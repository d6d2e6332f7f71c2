#pragma once
// The library window without its widgets: what OK returns, the search list
// over all libraries and its filter, which buttons are enabled and shown in
// each view, the window's size and the place of every control, its captions,
// and loading and storing the library file it shows.
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "library/libraryfile.h"
#include "platform/programprofile.h"

class LibraryTreeModel;
struct LibraryTreeItem;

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
    // The library the window showed (in the templates mode), against whose
    // folder the element's folder is read.
    QString library;
};

// The library shown in the guide mode.
extern const QString kGuideLibraryName; // "Пошаговое руководство"

// ---------------------------------------------------------------------------
// Controls

// The control ids of the window. Copy and paste differ between the programs
// (LibraryControlIds).
enum LibraryControlId {
    LibraryIdOk = 1,
    LibraryIdCancel = 2,
    LibraryIdTree = 1001,
    LibraryIdNew = 1002,
    LibraryIdNewFolder = 1003,
    LibraryIdDelete = 1007,
    LibraryIdChooseLibrary = 1009,
    LibraryIdImport = 1015,
    LibraryIdAdd = 1021,
    LibraryIdRename = 1200,
    LibraryIdToggleView = 1202,
    LibraryIdSearchList = 1203,
    LibraryIdCount = 1204,
    LibraryIdSearchEdit = 1205,
    LibraryIdCountFrame = 1206,
    LibraryIdLibraryName = 1250,
    LibraryIdFrame = 1293,
};

// What differs between the programs in the window's ids.
struct LibraryProgramIds {
    int copy = 1207;
    int paste = 1208;
    int searchCommand = 1131; // what the search box sends after a change
};
LibraryProgramIds LibraryControlIds(ProgramId program);

enum class LibraryControlKind { Button, GroupBox, ListBox, Edit, Static };

// One control of the dialog as it is made: id, kind and its first text.
struct LibraryControlDef {
    int id = 0;
    LibraryControlKind kind = LibraryControlKind::Button;
    QString text;
};
// The controls of the dialog of a program and mode, in tab order (the tree is
// made separately). Program B's binder dialog has no search controls.
std::vector<LibraryControlDef> LibraryDialogControls(ProgramId program, LibraryWindowMode mode);
// The caption of the dialog before the window sets its own (program A
// "Библиотека шаблонов"; program B " Шаблоны" and " Подшивки").
QString LibraryDialogCaption(ProgramId program, LibraryWindowMode mode);
// The caption the window shows once open.
QString LibraryWindowCaption(LibraryWindowMode mode, bool pickForCopy);

// A change of one control: enable or disable it, show or hide it; an unset
// field leaves that side as it is.
struct LibraryControlState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
};
using LibraryControlStates = std::map<int, LibraryControlState>;

// The changes of the window's initialisation, before the tree is made.
// `mode` is the mode asked for (pick-for-copy included).
LibraryControlStates LibraryInitialStates(ProgramId program, LibraryWindowMode mode, bool templatesFolderExists,
                                          bool guide);
// The tree view: with a selected item (folder or not) or without one, and
// whether Paste has something.
LibraryControlStates LibraryTreeViewStates(ProgramId program, bool hasSelection, bool selectedIsFolder,
                                           bool canPaste);
// The search view.
LibraryControlStates LibraryListViewStates(ProgramId program);
// `UpdateButtons`: delete and rename follow `disable`; copy, unless the search
// view is shown, follows whether a template or binder is selected.
LibraryControlStates LibraryUpdateButtonsStates(ProgramId program, bool disable, bool listView, bool hasSelection,
                                                bool selectedIsFolder);

// ---------------------------------------------------------------------------
// Sizes and layout

struct LibrarySizeKeys {
    QString width;
    QString height;
};
// "libcx"/"libcy" for templates and pick-for-copy, "bincx"/"bincy" for binders.
LibrarySizeKeys LibraryWindowSizeKeys(LibraryWindowMode mode);
constexpr int kLibraryMinimumWidth = 355;
constexpr int kLibraryFirstUseWidth = 534;
int LibraryMinimumHeight(LibraryWindowMode mode, bool smallFont);
// The size the window opens with from the stored values (1 when never saved).
QSize LibraryRestoredSize(LibraryWindowMode mode, bool smallFont, int storedWidth, int storedHeight);

// The place of every control for the client size W x H. In the binder mode
// only OK, Cancel, New, New folder, Rename, Delete, the frame and the tree
// are placed. The buttons are at least `buttonWidth` wide (what their widest
// caption needs); a wider button column takes its room from the frame and
// the controls above it.
std::map<int, QRect> LibraryLayout(int width, int height, bool smallFont, bool binders, ProgramId program,
                                   int buttonWidth = 0);

// ---------------------------------------------------------------------------
// OK

// The result of OK in the tree view on the selected item (none: null).
LibraryWindowResult LibraryOkResult(const LibraryTreeModel& tree, const LibraryTreeItem* selected,
                                    LibraryWindowMode mode);
// A binder chosen in the binder mode whose file is no longer there: the
// message that says so; empty for any other result and while the file is there.
QString GoneBinderMessage(const LibraryWindowResult& result, LibraryWindowMode mode);
// A folder string without its leading backslashes.
QString LibraryResultFolder(const QString& folder);

// ---------------------------------------------------------------------------
// The search list

// One template found: its auxiliary text, label and resolved full folder.
struct LibrarySearchEntry {
    QString auxText;
    QString label;
    QString folder;
};
using LibrarySearchList = std::vector<LibrarySearchEntry>;

// The full folder of a template's folder string in a library whose folder is
// `libraryFolder` (ending with "/"): empty gives the library's folder; an
// absolute folder ("/…", or a foreign one with a drive or two backslashes) is
// kept; any other string loses its leading slashes and is taken below the
// library's folder. The result ends with "/" unless it is foreign.
QString ResolveSearchFolder(const QString& folder, const QString& libraryFolder);
// Adds the templates a list reader collected (`ReadItemList`); a label already
// in the list is skipped: the first library read wins.
void AddLibraryToSearchList(LibrarySearchList& list, const LibraryTreeModel& reader, const QString& libraryFolder);
// Reads every library of the map (name → folder) in the map's order. A library
// whose file is missing adds nothing; one that cannot be read whole adds
// nothing and its path goes to *damaged.
LibrarySearchList BuildSearchList(const QMap<QString, QString>& libraries, QStringList* damaged = nullptr);
// The message of the libraries the search list left out (*damaged above):
// kLibraryErrorMessage, then each file with the reason it could not be read.
QString DamagedSearchLibrariesText(const QStringList& paths);

struct LibrarySearchFilter {
    QStringList shown; // the labels shown, sorted as the list box sorts them
    QString countText; // "%d из %d"
};
// The labels that contain the text in any case, and the count text.
LibrarySearchFilter FilterSearchList(const LibrarySearchList& list, const QString& text);
// The full folder of the entry with this label (the last one; labels are unique).
QString FindSearchFolder(const LibrarySearchList& list, const QString& label);

// ---------------------------------------------------------------------------
// The library file

// The file the window shows and writes back. A library is written back only
// when it was read whole from a file that may be written: a missing file, a
// damaged one or a read-only one is never replaced. It is written the one way
// a library is written (sharedlibrary.h): under the lock, read again, with
// what another program changed in it meanwhile taken in. When the window's
// tree cannot be written and differs from what it showed at first (folders or
// templates added, renamed, moved or removed), the user is told that the
// library was not saved and why: a change is never lost without a word.
struct LibraryWindowFile {
    enum class Kept { Missing, Damaged, ReadOnly, Unreadable, Busy, Failed };
    QString path;
    bool writeBack = false;
    Kept why = Kept::Missing;     // why it is not written back
    QString reason;               // for Failed: why the write failed; for ReadOnly: the file's rights
    std::vector<LibraryFileItem> shown; // the tree as first shown
};
// The file of the window's library: the binder library of the register folder
// in the binder mode, else the current library.
QString LibraryWindowFilePath(LibraryWindowMode mode);
// Loads the file into the tree. A damaged file is reported
// (DamagedLibraryText); the tree shows the items read before the damage, and
// the file is not written back.
LibraryWindowFile LoadLibraryForWindow(LibraryTreeModel& tree, const QString& path);
// The message of a library file that could not be read whole: kLibraryErrorMessage,
// then the file, the reason (`error` of the read, told in Russian) and what
// was kept (the items read before the damage, when `someRead`; the file as it is).
QString DamagedLibraryText(const QString& path, const QString& error, bool someRead);
// Writes the tree back when it changed and the file allows it; a tree that
// did not change is not written. A failed write is reported, and so is a
// changed tree that cannot be written back (see above).
// True when the file now holds the tree.
bool StoreLibraryForWindow(LibraryTreeModel& tree, const LibraryWindowFile& file);
// Why the window may change nothing in its library (empty: it may): a file it
// will not write back (missing, damaged, unreadable, marked read-only), or a
// folder that refuses the new version of the file. The window is read-only
// then: every change (new, folder, rename, delete, paste, add, a label edit, a
// drag) is refused with this message before anything is made on disk, so
// that nothing is created that the library cannot list.
QString LibraryWindowEditRefusal(const LibraryWindowFile& file);
