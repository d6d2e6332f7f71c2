#pragma once
// The lock that every writer of a file shared between programs and machines
// (lists, the clause collection, fragment lists, libraries, record card
// layouts, binders' field lists) holds from its last read of the file to the
// moment the new version replaces it, so that a write of the other side
// cannot fall between the two and be lost.
//
// The lock is a file beside the shared one (".NAME.lock", hidden), taken
// through QLockFile, which every program and machine that sees the folder
// respects. A lock left by a crashed program is taken over: at once when its
// program is known to be gone on this machine, after `kStaleMs` otherwise.
// Taking it waits a little (`kWaitMs`) for the other side to finish rather
// than failing at once.
//
// Not re-entrant: a writer takes the lock once, reads, merges, writes and
// lets go; it never asks the user anything while it holds it.
#include <QString>
#include <memory>

class QLockFile;

class CSharedFileLock {
public:
    static constexpr int kWaitMs = 10000;
    static constexpr int kStaleMs = 30000;

    explicit CSharedFileLock(const QString& path, int waitMs = kWaitMs);
    ~CSharedFileLock();
    CSharedFileLock(const CSharedFileLock&) = delete;
    CSharedFileLock& operator=(const CSharedFileLock&) = delete;

    // True when this side holds the lock. False when another program still
    // held it after the wait (Error says so, ready for the user), and also
    // when the folder does not let a lock be made at all: then no other
    // program can write there either, and the write itself fails and is
    // reported (Error is empty then).
    bool IsHeld() const { return m_held; }
    bool IsBusy() const { return !m_held && !m_error.isEmpty(); }
    QString Error() const { return m_error; }

    // The lock file of a shared file.
    static QString LockPathOf(const QString& path);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
    QString m_error;
};
