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
// The lock file is made once, with its folder's group and rights whatever
// the user's mask (ShareLikeFolder, platform/wholefile.h: writable by the
// folder's group when the folder is, by others when the folder is), and it
// is never replaced, renamed or narrowed: every holder locks the one file.
// A lock file that this user cannot open for writing is a refusal that names
// it, its owner and rights and what to ask for (or the folder, when this user
// may not write there either; a disk mounted read-only is blamed on its
// folder); nothing is written then.
//
// A file written in place (platform/wholefile.h: one that a new version
// renamed into place could not keep as it is) is written under this lock and,
// while its bytes change, under a lock of the file itself (`Kind::InPlace`:
// a byte of the file, far past its end, locked on a descriptor of the file
// open for writing); a reader takes that byte shared (`Kind::Read`, on a
// descriptor open for reading: it needs no right but to read the file and
// makes nothing), so that it waits for a write in place to end rather than
// read the file half written, and never waits on a writer that merely holds
// the file's lock. That lock belongs to the file, by its identity: every
// name of it (a hard link in the same folder or in another) has the one
// lock. (Both kinds also take a byte of the folder's lock file, chosen by
// the name, as earlier versions did, so that their writers and readers keep
// apart from these.) The file's writer also locks a byte of the file itself
// when the file has more than one name (hard links) and he may write it, so
// that two writers through two names of one file take turns.
//
// Locks are known and ordered by their lock file's identity, which is its
// folder's (device, inode: one lock file per folder, never replaced), and the
// byte (`KeyOf`): a file reached through a link to its folder has the lock it
// has by its own name.
//
// Taking it waits a little (`kWaitMs`) for the other side to finish rather
// than failing at once. Not re-entrant: a writer takes the lock once, reads,
// merges, writes and lets go; it never asks the user anything while it holds
// it (`HeldByThisThread` lets the message layer's tests check that).
#include <QString>
#include <tuple>

class CSharedFileLock {
public:
    static constexpr int kWaitMs = 10000;
    // The name of the lock file of every shared file of a folder.
    static constexpr const char* kLockFileName = ".tervik.lock";

    // Write: the file's lock, held by its writers. InPlace: the byte held
    // while a file is written in place (of the file itself, by its
    // identity). Read: that byte shared, taken by a reader.
    enum class Kind { Write, InPlace, Read };

    explicit CSharedFileLock(const QString& path, int waitMs = kWaitMs, Kind kind = Kind::Write);
    ~CSharedFileLock();
    CSharedFileLock(const CSharedFileLock&) = delete;
    CSharedFileLock& operator=(const CSharedFileLock&) = delete;

    // True when this side holds the lock. False when another program still
    // held it after the wait (IsHeldElsewhere; Error says so, ready for the
    // user), or when the lock file is there but cannot be used by this user
    // (Error says why: the lock file's or the folder's rights, a disk mounted
    // read-only);
    // and also when the folder does not let a lock be made at all: then no
    // other program can write there either, and the write itself fails and is
    // reported (Error is empty then).
    bool IsHeld() const { return m_fd >= 0 || m_fileFd >= 0; }
    // Not held, and the writer must not write: held elsewhere or refused.
    bool IsBusy() const { return !IsHeld() && !m_error.isEmpty(); }
    // InPlace and Read: the descriptor of the file itself on which its lock
    // is held (open for writing, or for reading), -1 when none is (no plain
    // file there). Everything done to the file under the lock is done
    // through it: it is the file whose lock is held, whatever its name
    // holds meanwhile, and where the system has only the classic lock,
    // closing another descriptor of the file would let the lock go.
    int FileDescriptor() const { return m_fileFd; }
    // Another program held it after the wait (not a refusal by rights).
    bool IsHeldElsewhere() const { return m_heldElsewhere; }
    QString Error() const { return m_error; }

    // The lock file of a shared file: the lock file of the folder of the
    // file a write of `path` goes to (links followed).
    static QString LockPathOf(const QString& path);
    // Where in that lock file the lock of `path` lies (a byte of its own).
    static long long LockOffsetOf(const QString& path);
    // Which lock `path` has: its lock file's folder (device, inode) and the
    // byte. Two names of one file (a link to its folder) have one key; locks
    // are taken in the order of their keys. A key with device and inode 0:
    // the folder is not there.
    struct Key {
        unsigned long long dev = 0;
        unsigned long long ino = 0;
        long long offset = 0;
        bool operator<(const Key& other) const
        {
            return std::tie(dev, ino, offset) < std::tie(other.dev, other.ino, other.offset);
        }
        bool operator==(const Key& other) const
        {
            return dev == other.dev && ino == other.ino && offset == other.offset;
        }
    };
    static Key KeyOf(const QString& path);
    // True when the calling thread holds the lock of `path` of that kind.
    static bool HeldByThisThread(const QString& path, Kind kind);
    // True for the name of the lock file: no data, never copied with the data
    // or shipped with it.
    static bool IsLockFileName(const QString& fileName);

    // How many shared-file locks the calling thread holds now.
    static int HeldByThisThread();

    // From now on the classic lock (of the process), as where the system has
    // no open-file-description locks: lets the tests try that way too.
    static void UseClassicLocksOnly();

private:
    void Release();
    // Takes the lock of the file itself (its identity) at `path` before the
    // deadline; 0, or the system's error (EAGAIN: another holder after the
    // wait).
    int TakeFileLock(const QString& path, long long offset, short type, long long deadlineMs);

    Kind m_kind = Kind::Write;
    int m_fd = -1;
    bool m_classic = false; // held with a classic (per-process) lock
    unsigned long long m_dev = 0;
    unsigned long long m_ino = 0;
    long long m_offset = 0;
    int m_fileFd = -1;
    bool m_fileClassic = false;
    unsigned long long m_fileDev = 0;
    unsigned long long m_fileIno = 0;
    long long m_fileOffset = 0;
    bool m_heldElsewhere = false;
    QString m_error;
};
