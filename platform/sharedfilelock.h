#pragma once
// The lock that every writer of a file shared between programs, users and
// machines (lists, the clause collection, fragment lists, libraries, record
// card layouts, binders' field lists) holds from its last read of the file to
// the moment the new version replaces it, so that a write of the other side
// cannot fall between the two and be lost.
//
// The lock is a write lock (fcntl) held on an open lock file beside the file
// written (".NAME.lock", hidden; a link is followed to the file it names, so
// that a file reached through a link and directly has one lock). The system
// honours it for every program and every user of the machine and, through the
// network file system's lock service, for every workstation on the share; it
// goes away with its holder's process, however that ends, so a crashed
// holder never blocks anybody. Two holders in one program exclude each other
// too (open-file-description locks; where the system has none, the classic
// lock and a table of this program's holders).
//
// The lock file is made once and never removed: removing it while another
// program waits on it would let a third lock a new file of the same name.
// It is made writable by every user who may write the shared file (the
// group's and others' write right of the file, or of its folder when the file
// is not there yet).
//
// Taking it waits a little (`kWaitMs`) for the other side to finish rather
// than failing at once. Not re-entrant: a writer takes the lock once, reads,
// merges, writes and lets go; it never asks the user anything while it holds
// it (`HeldByThisThread` lets the message layer's tests check that).
#include <QString>

class CSharedFileLock {
public:
    static constexpr int kWaitMs = 10000;
    // Kept for callers that name it: a lock now ends with its holder's
    // process, and a live holder's lock is never taken over, however old.
    static constexpr int kStaleMs = 30000;

    explicit CSharedFileLock(const QString& path, int waitMs = kWaitMs);
    ~CSharedFileLock();
    CSharedFileLock(const CSharedFileLock&) = delete;
    CSharedFileLock& operator=(const CSharedFileLock&) = delete;

    // True when this side holds the lock. False when another program still
    // held it after the wait (Error says so, ready for the user), or when the
    // lock file is there but cannot be used by this user (Error says why);
    // and also when the folder does not let a lock be made at all: then no
    // other program can write there either, and the write itself fails and is
    // reported (Error is empty then).
    bool IsHeld() const { return m_fd >= 0; }
    bool IsBusy() const { return m_fd < 0 && !m_error.isEmpty(); }
    QString Error() const { return m_error; }

    // The lock file of a shared file: beside the file a write of `path`
    // goes to (links followed).
    static QString LockPathOf(const QString& path);

    // Gives a file this program has just made in a folder that the office
    // shares (an autosave copy) the rights of its folder: readable and
    // writable by the folder's group when the folder is, in the folder's
    // group. A file of another user is left as it is.
    static void ShareLikeFolder(const QString& path);

    // How many shared-file locks the calling thread holds now.
    static int HeldByThisThread();

private:
    void Release();

    int m_fd = -1;
    bool m_classic = false; // held with a classic (per-process) lock
    unsigned long long m_dev = 0;
    unsigned long long m_ino = 0;
    QString m_error;
};
