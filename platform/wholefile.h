#pragma once
// Reading and writing a file whole.
//
// Writing a file whole. A file written again stays the file its owner made:
// its owner, group, mode, ACL and links are kept exactly, never widened,
// never narrowed. What is written goes first into a new version beside the
// file, which replaces the file once every byte of it is on disk, where that
// new version can carry the file's owner, group, mode and ACL and the file
// has one link (this user's own file, a group he is of). Otherwise (another
// user's file, a hard link) a whole copy of the file is kept beside it
// first, a record of the write set on the file itself (which copy, and what
// the copy and the write hold), then the file is written in place under its
// lock and the lock of the file itself (platform/sharedfilelock.h), and the
// record and the copy removed once the file is on disk. The lock and the
// record belong to the file by its identity, whichever name it is reached
// through (hard links in one folder or in two), and every user who may
// write the file may remove its record. A crash in the middle leaves them:
// the next reading or writing of the file through any name (ReadFileWhole,
// WriteFileWhole) puts the copy back first, where the file still does not
// hold what the write was writing; a copy that no record of its file names
// guards nothing and is never put back. A reader waits for a write in place
// to end rather than read the file half written.
// A file a program makes anew gets its folder's group and rights, or the
// folder's default ACL where it has one (ShareLikeFolder). A file this user
// may not write (WriteRefusal) is refused and left as it is, and so is a
// folder's lock file, by whatever name. A failed write (a full disk, a file
// size limit, an unwritable folder) leaves the old file exactly as it was and
// nothing new behind, and is told to the caller with the system's reason.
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

// The whole copy that earlier versions kept beside a file while it was
// written in place (".NAME.tervik-copy" in its folder, a link followed), and
// this version where the file system keeps no record on the file: judged
// when found (put back only over the write it guarded, cut off; otherwise
// void). This version's copies have names of their own
// (".NAME.HEX.tervik-copy"), found through the file's record. Hidden: no
// data of their own.
QString KeptCopyOf(const QString& path);

// Why nothing may be written at `path`: it names a folder's lock file (by
// its name, or by its identity through another name or a link), for the
// user; empty otherwise. WriteFileWhole refuses it; a writer that makes or
// reserves the name itself asks this first.
QString LockFileRefusal(const QString& path);

// Puts the whole copy of the file back into it when a write in place did
// not end (the file's record names it, or an earlier version's copy beside
// it is judged to guard that write), under the file's lock and its in-place
// lock, and makes the copy void (its record removed; the copy removed where
// this user may). True when nothing is pending any more; false, with the
// reason in *why, when it could not be put back. A rename or removal of the
// file asks this first, so that the file is judged by what it held whole
// and its copy is not lost with it.
bool TakeBackKeptCopy(const QString& path, QString* why = nullptr);

// Why the last write of the file (by this name or the file a link names) on
// this thread failed, as told to the caller; empty when it did not fail, a
// write of it succeeded since, or the reason was taken already. What
// ReportWriteFailure tells the user.
QString TakeWriteFailure(const QString& path);

// Why no new version of the file can be made beside it (the folder refuses a
// new file), for the user, with the folder's rights and owner and whom to
// ask when its rights are why (FolderRefusal); empty when one can. Nothing
// stays behind. Every failure of a write to make its new version says the
// same.
QString NewVersionRefusal(const QString& path);

// Why this user may not make, rename or remove files in the folder (its
// rights or its ACL; a disk mounted read-only): the folder, its rights and
// owner and whom to ask, for the user. Empty when he may, or when no folder
// is there.
QString FolderRefusal(const QString& folder);

// Whether a file's name is one of the writers' own temporaries in a data
// folder: the whole copy kept beside a file written in place
// (".NAME.HEX.tervik-copy", an earlier version's ".NAME.tervik-copy"), a
// new version not yet renamed into place
// (".NAME.HEX.new"), a folder probe (".tervik-probe-XXXXXX"). Such a file
// is no data of its own: it is never copied, listed or shown.
bool IsWriterTemporaryName(const QString& fileName);

// Why this user may not change the existing plain file at `path` (its
// rights or its ACL, as the system decides for this program's user; a disk
// mounted read-only), for the user: the file's rights and owner
// ("-rw-r--r-- anna:office") and what to ask for. Empty when he may, or when
// no plain file is there. WriteFileWhole refuses such a file and never puts
// a new version in its place.
QString WriteRefusal(const QString& path);

// Why this user may not replace, rename or remove the file at `path` for its
// folder's "sticky" mark (the file is another user's, the folder too), for
// the user; empty when the folder lets him.
QString StickyFolderRefusal(const QString& path);

// A file's rights and owner as a listing shows them: "-rw-r--r-- anna:office",
// a "+" after the rights when an ACL adds to them. Empty when nothing is there.
QString FileRightsText(const QString& path);

// A user as messages name him: his name where the machine has one, else his
// number.
QString UserName(unsigned uid);

// What a program makes in a data folder.
enum class SharedMade { File, Folder, LockFile };

// Gives what this program has just made in a data folder the folder's group
// and the group's rights that the folder gives (in a folder with a default
// ACL, the rights that ACL gave it as it was made stay as they are): group
// read and write where the folder gives them (and, for a folder, passage and
// the mark that passes the group on), for the lock file also write for
// others where the folder gives it, and, in a folder without a default
// ACL, entries of its ACL for the users and groups the folder's ACL lets
// write there (and the folder's owner and group where they are not the lock
// file's), so that everyone who may write the folder may lock. Set on the
// file itself, so that the user's mask does not count; rights are only ever added, never taken. The
// group's rights only when the folder's group could be given (this user is
// of it). What belongs to another user is left as it is. `fd` is open on
// what was made, `folder` is the folder it is in.
void ShareLikeFolder(int fd, const QString& folder, SharedMade kind = SharedMade::File);
// The same by name (a link is not followed); false when nothing of that
// kind is there.
bool ShareLikeFolder(const QString& path, SharedMade kind = SharedMade::File);

// Writes the bytes as the whole file.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A file read whole, as one answer: whether it is there, its bytes when it
// could be read. A path that names nothing is Missing; one that names
// something that is not a plain file (a folder, a pipe, a dangling link) or
// a file that cannot be opened or read to its end (no permission) is
// Unreadable, never taken for an empty file. A file being written in place
// is read once that write ends, through whichever name it was written;
// one whose write in place did not end is read as its kept copy holds it
// (the copy put back where this user may), and is Unreadable when that copy
// is gone.
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes; // the whole file when Read; empty otherwise
    bool IsRead() const { return status == Status::Read; }
};
FileRead ReadFileWhole(const QString& path);
