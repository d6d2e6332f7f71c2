#pragma once
// Reading and writing a file whole.
//
// Writing a file whole: what is written goes into a new version of the file
// beside it, which replaces the file only once every byte of it is on disk. A
// failed write (a full disk, a file size limit, an unwritable folder) leaves
// the old file exactly as it was and no new version behind, and is told to
// the caller with the system's reason.
//
// A link is written through to its target (the link stays a link). What is
// not a plain file is never replaced by one: a character device (/dev/null)
// is opened and written, a pipe is written when a program reads it and
// refused when none does, a folder, a block device or a socket is refused.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes the file through `write`, which writes into the device it is given
// and returns false (or throws a std::exception) to give up; the file is
// then left as it was. False on any failure, with the reason in *error when
// given; nothing is reported to the user here.
bool WriteFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// The path a write of `path` goes to: a link's target, followed to its end
// (the link itself stays a link); the path itself when it is no link.
QString WrittenPathOf(const QString& path);

// Why the last write of the file (by this name or the file a link names) on
// this thread failed, as told to the caller; empty when it did not fail, a
// write of it succeeded since, or the reason was taken already. What
// ReportWriteFailure tells the user.
QString TakeWriteFailure(const QString& path);

// Why no new version of the file can be made beside it (the folder refuses a
// new file), for the user; empty when one can. Nothing stays behind.
QString NewVersionRefusal(const QString& path);

// Whether WriteFileWhole may put a new version of an existing plain file in
// place for this user: its owner may write it (a file whose owner may not is
// write-protected for everyone), and this user may write it or its folder
// lets this user replace it (in an office folder at the default mask, a file
// that another user or the installation made). A link is followed.
bool MayReplaceFile(const QString& path);

// Writes the bytes as the whole file.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A file read whole, as one answer: whether it is there, its bytes when it
// could be read. A path that names nothing is Missing; one that names
// something that is not a plain file (a folder, a pipe, a dangling link) or
// a file that cannot be opened or read to its end (no permission) is
// Unreadable, never taken for an empty file.
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes; // the whole file when Read; empty otherwise
    bool IsRead() const { return status == Status::Read; }
};
FileRead ReadFileWhole(const QString& path);
