#pragma once
// Whether a file can be read, and the messages about files that cannot be used.
#include <QByteArray>
#include <QString>
#include <functional>

class CArchive;

// Whether the file exists and can be opened for reading (a folder cannot).
bool IsFileReadable(const QString& path);

// A path as the user's messages show it.
QString ShownPath(const QString& path);

// The messages about a file that could not be used (OK button, no icon).
void ReportOpenFailure(const QString& path);  // "Не удалось открыть файл …"
// The same with the reason on a line of its own (TextWithReason), and what
// the user can do after it when `hint` is given.
void ReportOpenFailure(const QString& path, const QString& reason, const QString& hint = QString());
// Why a file cannot be opened for reading, from what stands at its path
// (nothing, a folder, a device) or the system's own reason.
QString OpenFailureReason(const QString& path, const QString& systemReason);
// A file's owner and rights as a refusal names them: "владелец ivanov,
// права rw-r--r--"; "права rw-rw-r--+" and what the "+" means when an ACL
// adds to them (a link followed to its file).
QString OwnerAndRights(const QString& path);
// Why this user may not rename, move, remove or replace the file at `path`:
// he may not write it, by its rights or its ACL (WriteRefusal,
// platform/wholefile.h), or its folder's "sticky" mark keeps another
// user's file from him (StickyFolderRefusal). The file's rights and owner
// and whom to ask, for the user; empty when he may, or when nothing is
// there. Every rename, move and removal of a data file asks this first and
// changes nothing when it answers.
QString FileChangeRefusal(const QString& path);
// Why this user may not make, rename or remove files in the folder (its
// rights or its ACL; a disk mounted read-only): the folder, its rights and
// owner and whom to ask, for the user. Empty when he may, or when no folder
// is there. (FolderRefusal, platform/wholefile.h, which a write's failure
// to make its new version names too.)
QString FolderChangeRefusal(const QString& folder);
// Why this user may not rename or remove the file at `path`: the file's own
// refusal (FileChangeRefusal), else its folder's (FolderChangeRefusal).
// Empty when he may, or when nothing is there. A command that renames or
// removes a file asks this before it asks the user anything: a refusal
// comes before the question.
QString RenameOrRemoveRefusal(const QString& path);
void ReportReadFailure(const QString& path);  // "Не удалось прочитать файл …" (it is there)
void ReportDamagedFile(const QString& path);  // "Файл … повреждён и не может быть открыт."
// "Не удалось сохранить файл …" with the reason: why the file's last write
// failed through WriteFileWhole (platform/wholefile.h), as every writer's
// does; else what stands at the path (nothing, a folder) when that is why.
void ReportWriteFailure(const QString& path); // "Не удалось сохранить файл …"
// Why the file's rights keep this user from changing it (WriteRefusal,
// platform/wholefile.h), or keep everyone from it (its owner's write right
// taken away, which the programs respect even for the administrator): its
// rights and owner and whom to ask. Empty when neither, or no plain file is
// there.
QString WriteProtectionReason(const QString& path);
// Why this user may not change the database file at `path`: the file's own
// protection (WriteProtectionReason), else its folder's, where the engine
// writes its journal beside the file (FolderChangeRefusal; *ofFolder true
// then). Empty when he may, and for a server database.
QString DatabaseFileChangeRefusal(const QString& path, bool* ofFolder = nullptr);
// The reason ReportWriteFailure gives (taken: it is told once), for a
// message of the caller's own.
QString WriteFailureReason(const QString& path);

// Writes the whole file: `store` writes into a new version of it, which
// replaces the file only when everything was written; on any failure the old
// file stays as it was. False on failure; nothing is reported here.
bool WriteArchiveWhole(const QString& path, const std::function<void(CArchive&)>& store);
// The same, giving the bytes the file was written with in *written (when
// the write succeeded): what a caller records as written, never the file
// read again.
bool WriteArchiveWhole(const QString& path, const std::function<void(CArchive&)>& store, QByteArray* written);
