#pragma once
// The lock that every writer of a file shared between programs, users and
// machines (lists, the clause collection, fragment lists, libraries, record
// card layouts, binders' field lists) holds from its last read of the file to
// the moment the new version replaces it, so that a write of the other side
// cannot fall between the two and be lost.
//
// The lock is a write lock (fcntl) on one byte of the folder's lock file
// (".tervik.lock", hidden, beside the file written; a link is followed to the
// file it names, so that a file reached through a link and directly has one
// lock): the byte at a number made from the file's name, so that the files of
// one folder share one lock file and each has its own lock. The system
// honours it for every program and every user of the machine and, through the
// network file system's lock service, for every workstation on the share; it
// goes away with its holder's process, however that ends, so a crashed
// holder never blocks anybody. Two holders in one program exclude each other
// too (open-file-description locks; where the system has none, the classic
// lock and a table of this program's holders).
//
// The lock file's rights follow its folder, whatever the user's mask: readable
// by all, writable by the folder's group when the folder is (in the folder's
// group), by others when the folder is. A user whom the folder lets replace
// the file can therefore always take its lock. A lock file that this user
// cannot write (made with fewer rights by hand or by another program) is
// replaced, while nobody holds a lock in it, by one with the folder's rights;
// a holder that then finds the name pointing elsewhere takes its lock again
// there.
//
// Older versions kept one lock file per shared file (".NAME.lock"). Such a
// file of the file written is honoured: its holder is waited for, it is held
// with the lock and removed when the lock is let go, so that they do not pile
// up. One with a holder's text in it (the lock of a still older version,
// held by the file's existence) counts as held while it is fresh (`kStaleMs`)
// and as left behind after that. (A program of an older version excludes
// this one only while its lock file is there: the office's workstations run
// one version.)
//
// Taking it waits a little (`kWaitMs`) for the other side to finish rather
// than failing at once. Not re-entrant: a writer takes the lock once, reads,
// merges, writes and lets go; it never asks the user anything while it holds
// it (`HeldByThisThread` lets the message layer's tests check that).
#include <QString>

class CSharedFileLock {
public:
    static constexpr int kWaitMs = 10000;
    // How long an older version's lock file with a holder's text in it counts
    // as held. A lock of this version ends with its holder's process, and a
    // live holder's lock is never taken over, however old.
    static constexpr int kStaleMs = 30000;
    // The name of the lock file of every shared file of a folder.
    static constexpr const char* kLockFileName = ".tervik.lock";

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

    // The lock file of a shared file: the lock file of the folder of the
    // file a write of `path` goes to (links followed).
    static QString LockPathOf(const QString& path);
    // Where in that lock file the lock of `path` lies (a byte of its own).
    static long long LockOffsetOf(const QString& path);
    // True for the name of a lock file, of this version or an older one: such
    // a file is no data, never copied with the data or shipped with it.
    static bool IsLockFileName(const QString& fileName);

    // Gives a file this program has just made in a folder that the office
    // shares (an autosave copy) the rights of its folder: readable and
    // writable by the folder's group when the folder is, in the folder's
    // group. A file of another user is left as it is.
    static void ShareLikeFolder(const QString& path);

    // How many shared-file locks the calling thread holds now.
    static int HeldByThisThread();

    // From now on the classic lock (of the process), as where the system has
    // no open-file-description locks: lets the tests try that way too.
    static void UseClassicLocksOnly();

private:
    void Release();

    int m_fd = -1;
    int m_oldFd = -1;       // an older version's lock file of the file, held too
    QString m_oldPath;
    bool m_classic = false; // held with a classic (per-process) lock
    unsigned long long m_dev = 0;
    unsigned long long m_ino = 0;
    long long m_offset = 0;
    QString m_error;
};
