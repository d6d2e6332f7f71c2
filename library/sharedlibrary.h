#pragma once
// The one way a library file (".ltr") is written: the library windows of both
// programs, the binder library ("archives.ltr"), the list of libraries and
// the developer tool write through here, because two programs (and two
// workstations sharing the templates folder) may have the same library open.
//
//   1. take the lock beside the file (CSharedFileLock);
//   2. read the file again;
//   3. when it no longer holds what this side read at first, take in what the
//      other side changed since (MergeLibraryItems);
//   4. write the whole tree, and let go.
//
// A file that is there but cannot be read, or is damaged, is never written
// over; a file that has gone is not made again (unless asked).
#include <QString>
#include <vector>

#include "library/libraryfile.h"

// Whether two levels hold the same items: labels, auxiliary texts, folders
// and kinds, level by level; an open folder is a folder, and the identifiers
// and which item is selected do not count.
bool SameLibraryContent(const std::vector<LibraryFileItem>& a, const std::vector<LibraryFileItem>& b);

// The three-way merge of a library's items. `base` is what this side read,
// `mine` what this side holds now, `theirs` what the file holds now.
//
// The file gives an item no lasting identity (its stored identifier is made
// afresh by every writer). A template or binder is known by its kind, label
// and folder text (which name its file), wherever it stands in the tree; its
// rename is a removal and an addition. A folder is known by its label below
// its parent's folder, and when renamed or moved (on either side) by the
// templates it holds or by its label alone. A folder known by none of these
// was removed, whatever stands in its place now: a folder removed and another
// added at its place are a removal and an addition, never a rename, so that
// what one side put into the removed folder stays there and never goes into
// the other side's new one.
//
// - An item the other side added appears after the item it follows there
//   (first when it is first), with its whole branch, in the folder it was
//   added to, wherever and under whatever label that folder is here. One
//   added into a folder this side removed brings the folder back, holding
//   what the other side added.
// - A folder the other side renamed takes the new label, and an item it moved
//   goes where it moved it, unless this side renamed or moved it too.
// - An item the other side removed goes, unless this side changed something
//   in it (its text or its branch): this side's change wins and it stays.
// - An item this side removed stays removed; one this side added stays.
// - An item both sides hold keeps this side's place, picture and, where this
//   side did not change it, the other side's auxiliary text.
// Items taken from the other side get identifiers above those of `mine`.
std::vector<LibraryFileItem> MergeLibraryItems(const std::vector<LibraryFileItem>& base,
                                               const std::vector<LibraryFileItem>& mine,
                                               const std::vector<LibraryFileItem>& theirs);

struct LibraryWriteResult {
    enum class Status {
        Written,    // the file holds this side's tree with the other side's changes
        Missing,    // the file has gone (not made again)
        Exists,     // asked to make a new file, and one is there (left alone)
        Unreadable, // it is there but cannot be read: never written over
        Damaged,    // it cannot be read as a library: never written over
        Busy,       // another program held the lock after the wait (error says so)
        Failed,     // the write failed, or the lock was refused (its lock file's or
                    // folder's rights); the file stays as it was (error says why)
    };
    Status status = Status::Failed;
    QString error;   // the reason, for Busy (Russian, for the user) and Failed
    LibraryFile written; // what the file holds now, when Written
    bool merged = false; // the other side's changes were taken in
};

// Writes `mine` into the library at `path` through the steps above. `base` is
// the level this side read when it loaded the file.
LibraryWriteResult WriteSharedLibrary(const QString& path, const std::vector<LibraryFileItem>& base,
                                      const LibraryFile& mine);

// Makes a new library file holding `content`, under the same lock; a file
// that is there by then (another program made it) is left alone (Exists).
LibraryWriteResult CreateSharedLibrary(const QString& path, const LibraryFile& content);

// Replaces the library at `path` whole with `content`, under the same lock,
// whatever it held (the developer tool's `build`); a failure is told in error.
LibraryWriteResult ReplaceSharedLibrary(const QString& path, const LibraryFile& content);
