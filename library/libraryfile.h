#pragma once
// The library file (".ltr"): a tree of folders, templates and binders, stored
// as an archive stream (model of the bytes, no window).
//
// The file is the root level followed by the int32 identifier of the item that
// was selected when it was written. A level is an int32 count and that many
// items; an item is its int32 identifier, int32 image (`LibraryImage`), the
// label, auxiliary text and folder strings, an int32 has-children value and,
// when that value is not 0, its child level. Bytes after the selected item are
// not read.
//
// A library is read whole or not at all: a count that the bytes left cannot
// hold, a negative count, a tree nested deeper than the archive allows or data
// that ends early fail the whole read, and the caller gets nothing of it but,
// when it asks, the items read before the damage (shown, never written). The
// callers report such a failure as `kLibraryErrorMessage`; nothing here shows
// a message. Strings stored in the 8-bit form (Windows-1251) are read and
// written back in the marked UTF-16 form.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class CArchive;

// The image of a library item, also the index of its picture in the window's
// image list. Any other stored value is read as a closed folder; 10 is an older
// form of the binder.
enum LibraryImage : int32_t {
    LibraryImageFolder = 0,
    LibraryImageOpenFolder = 3,
    LibraryImageTemplate = 6,
    LibraryImageBinder = 9,
};
constexpr int32_t kLibraryImageOldBinder = 10;

// The picture a stored image value is shown with (0, 3, 6 or 9).
int32_t NormalizedLibraryImage(int32_t storedImage);

// What the user is told when a library file cannot be read or written.
extern const char* const kLibraryErrorMessage; // "Ошибка при открытии или сохранении библиотеки"

// One item as stored.
struct LibraryFileItem {
    int32_t id = 0;
    int32_t image = LibraryImageFolder;
    QString label;
    QString aux;
    QString folder;
    // The stored has-children value (a non-zero value is kept as true); an item
    // with has-children and an empty child level is possible in a file.
    bool hasChildren = false;
    std::vector<LibraryFileItem> children;
};

struct LibraryFile {
    std::vector<LibraryFileItem> items;
    int32_t selected = 0;
};

// The smallest stored item: two int32, three empty 8-bit strings, has-children.
constexpr int kLibraryItemMinBytes = 4 + 4 + 1 + 1 + 1 + 4;

// Archive level: reading raises CArchiveException (endOfFile when the data ends
// early, generic for a count or nesting the data cannot hold); writing raises
// on a failed write.
void LoadLibraryFile(CArchive& ar, LibraryFile& file);
void StoreLibraryFile(CArchive& ar, const LibraryFile& file);

// The kind check of a library's bytes, by how they begin: a template (its
// version tag) or a ShellFile (a header and a marked string) is no library.
// The reason in English; empty when the bytes may be a library's.
QString LibraryKindProblem(const QByteArray& bytes);

// Whole files and byte arrays. On failure `file` is left empty and `error`
// (when given) receives the reason in English for the developer's tool.
// `readSoFar` (when given) receives, on a failure of the data, the items a
// damaged library holds before the damage: each item whose own data was read
// whole, with the child items read so far (its selection 0); an empty tree when
// nothing could be read at all.
bool ReadLibraryBytes(const QByteArray& bytes, LibraryFile& file, QString* error = nullptr,
                      LibraryFile* readSoFar = nullptr);
bool ReadLibraryFile(const QString& path, LibraryFile& file, QString* error = nullptr,
                     LibraryFile* readSoFar = nullptr);
// The reason a read above gave (`error`), in Russian for the user.
QString LibraryReadReasonText(const QString& error);
QByteArray LibraryFileBytes(const LibraryFile& file);
// Replaces the file at `path` whole (the old file stays on any failure), under
// the library's lock: ReplaceSharedLibrary (library/sharedlibrary.h).
bool WriteLibraryFile(const QString& path, const LibraryFile& file);
