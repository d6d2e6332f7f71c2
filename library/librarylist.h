#pragma once
// The list of libraries without a window: which libraries there are, creating,
// renaming, deleting and choosing one, and the rules of the dialog's buttons,
// size and layout.
//
// A library is one ".ltr" file somewhere below the current templates folder;
// its name is the file name without ".ltr". Everything here works on
// `g_dataFolders`: its library map, templates folder and current library.
// Create, rename and delete change files at once and tell the user themselves
// (`ShowMessage`) when they refuse a name or fail.
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/programprofile.h"

// The object name (control id) and caption of a dialog.
struct DialogLook {
    QString objectName;
    QString title;
};
// The library list dialog's object name and caption in each program.
DialogLook LibraryListLook(ProgramId program);

// Scans the templates folder and its subfolders afresh and returns the names
// of the libraries in the order the list shows them (letter case aside
// alphabetical; one entry per name).
QStringList ScanLibraryNames();
// That order: case-insensitive, names that differ only in case by code.
void SortLibraryNames(QStringList& names);
// The row of the name in the list, compared without regard to case; -1 when absent.
int FindLibraryRow(const QStringList& names, const QString& name);

// The check of a new library name: an empty (or blank) name asks for nothing
// and gives false silently; a name with a character that a library label must
// not hold is refused with `LibraryLabelRefusal()` (this also refuses "." and
// ".." and every path separator). True when the name may be used.
bool CheckLibraryName(const QString& name);

// What a command of the list did.
enum class LibraryListOutcome {
    Done,     // the files changed
    Nothing,  // nothing to do (an empty name, a rename that changes only case or blanks)
    Refused,  // the name was refused or a library of that name exists; the user was told
    Failed,   // the file system refused; the user was told
};

// The file of a new library: templates folder + name + "/" + name + ".ltr".
// Empty when the templates folder is unknown.
QString NewLibraryFilePath(const QString& name);
// Creates the library `name` in a folder of its own name below the templates
// folder, holding an empty library. An existing file of that path is never
// replaced, nor is a second library of a name the list holds made anywhere
// (letter case aside: the list shows one entry per name) ("Библиотека с
// таким названием уже существует"); a failure is reported as "Не удалось
// создать новую библиотеку".
LibraryListOutcome CreateLibrary(const QString& name);
// Deletes the ".ltr" file of library `name` (its folder and templates stay),
// under its lock. A failure is reported as "Не удалось удалить библиотеку"
// with the file and the reason; a file this user may not write
// (FileChangeRefusal, model/fileaccess.h) stays, the reason naming its
// rights, its owner and whom to ask.
LibraryListOutcome DeleteLibrary(const QString& name);
// True when the two names are equal after upper-casing both and removing every
// blank from both: such a rename is not carried out.
bool SameLibraryNameLoosely(const QString& oldName, const QString& newName);
// Gives the file of library `oldName` the name `newName` in the same folder,
// under the locks of both names. An existing file of the new name is never
// replaced, and a name that another library of the list holds, wherever its
// file lies and in any letter case, is refused ("Библиотека с таким
// названием уже существует"); a failed move is reported as "Не удалось
// переименовать библиотеку" with the file and the reason, and so is a file
// this user may not write, which keeps its name.
LibraryListOutcome RenameLibrary(const QString& oldName, const QString& newName);
// Whether this user may rename (`removal` false) or delete the file of
// library `name`: when he may not write it or its folder
// (RenameOrRemoveRefusal, model/fileaccess.h), the refusal is said as the
// command's failure, with the file and the reason, and false given. The list
// of libraries asks this before it asks anything (the new name, whether to
// delete): a refusal comes before the question.
bool MayChangeLibraryFile(const QString& name, bool removal);
// Makes `name` the current library and stores it in the settings under the
// value of the current data source ("name_network_library" for the network
// source, else "name_local_library"). Returns the file of the library.
QString ChooseLibrary(const QString& name);
// The library of the list whose file is no longer there (its folder removed or
// moved since the list was read): the message that says so; empty while the
// file is there. Such a library is never made the current one.
QString GoneLibraryMessage(const QString& name);

// Delete and Change are disabled while the selected entry (empty text when
// nothing is selected) is the current library, compared by exact text.
bool LibraryChangeButtonsEnabled(const QString& selectedText, const QString& currentLibrary);
// The entry selected after a delete: the old index, or the new last entry when
// the old index now lies past the end; -1 when the list is empty.
int LibraryRowAfterDelete(int oldRow, int count);

// The dialog's size on opening from the stored "llibcx" and "llibcy" (1 when
// never stored) and its smallest size.
QSize LibraryListOpeningSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts);
QSize LibraryListMinimumSize(bool smallFonts);

// Where the controls stand in a client area of the size: the buttons 1, 2,
// 1013, 1020 and 1182 in that order, the group box 1008 and the list 1244.
struct LibraryListLayout {
    QRect buttons[5];
    QRect group;
    QRect list;
};
LibraryListLayout LibraryListLayoutFor(QSize client, bool smallFonts);
