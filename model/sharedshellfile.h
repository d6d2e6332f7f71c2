#pragma once
// A ShellFile that more than one program writes (the list files, the clause
// collection): every writer of such a file goes through this one way.
//
//   Load       reads the file once; the shell is made from the very bytes
//              read, which are remembered as what this side knows of the file.
//   ReadAgain  just before a write, reads the file again. When its bytes
//              differ from those known, the other side wrote it: the present
//              shell (and the one known, to merge against) is handed to the
//              writer, and the present bytes become the known ones.
//   Update     the one way such a file is written: takes the lock beside it
//              (platform/sharedfilelock.h), reads it again, lets the writer
//              take in what the other side wrote and make its change, writes
//              the whole shell at once (a new version replaces the file only
//              when every byte is on disk) and lets go. The bytes written
//              become the known ones. No write of another program can fall
//              between this side's last read and its write; nothing is asked
//              of the user or shown while the lock is held: what went wrong
//              is told once the lock is let go.
//
// A file that exists but cannot be read (no permission, not a plain file) or
// is damaged is reported and is never written over: taking it for an empty
// file would throw away everything it holds.
#include <QByteArray>
#include <QString>
#include <functional>

#include "model/shell.h"

class CSharedShellFile {
public:
    enum class State {
        Missing,    // no file
        Empty,      // a file of zero bytes: an empty shell
        Loaded,     // read
        Unreadable, // there, but it cannot be read (reported when asked)
        Damaged,    // it cannot be read as a ShellFile (reported when asked)
    };

    // Reads the file at the path once into the shell (emptied unless Loaded).
    // A file that cannot be read or is damaged is reported when `report`.
    State Load(const QString& path, CShell& shell, bool report = true);
    QString Path() const { return m_path; }
    // The file was renamed (by this side): the same file, known as it was.
    void Renamed(const QString& path) { m_path = path; }

    enum class Again {
        Same,    // the file holds what this side knows of it
        Changed, // another writer changed it: `present` holds it now
        Missing, // the file has gone
        Refused, // it cannot be read or is damaged (reported): never written
    };
    // Reads the file again (see above). `known`, when given, receives the shell
    // this side knew before (an empty one when it knew an empty or no file).
    Again ReadAgain(CShell& present, CShell* known = nullptr);

    // What the writer does with the file as it stands under the lock.
    enum class Step {
        Write, // write the shell
        Skip,  // nothing to write
        Retry, // the change needs the user: let go of the lock, nothing is
               // written, and the file counts as not read again (the writer
               // takes the other side's changes in with the lock let go, asks,
               // and updates again)
    };
    enum class Result { Written, Skipped, Retry, Failed };
    // Receives how the file stands now (as ReadAgain gives it, with `present`
    // and `known` filled when Changed) and makes this side's change on the
    // shell to write. Called under the lock: it never asks the user. With
    // Refused it is told only (nothing is written whatever it says).
    using Merge = std::function<Step(Again again, CShell& present, CShell& known)>;

    // Lock, read again, merge, write the whole shell, let go. A missing file
    // is created only when `createMissing`; otherwise its absence is a
    // failure. When another program still holds the lock after a short wait,
    // its message is shown and nothing is written (Failed). Failures are
    // reported ("Не удалось сохранить файл …") and leave the file as it was.
    Result Update(CShell& shell, bool createMissing, const Merge& merge);

private:
    // What went wrong under the lock, told to the user once it is let go.
    enum class Problem { None, Busy, Unreadable, Damaged, WriteFailed };
    // The part of Update that holds the lock: it shows nothing and asks
    // nothing, it only says what happened.
    Result UpdateLocked(CShell& shell, bool createMissing, const Merge& merge, Problem& problem, QString& busy);
    Again ReadAgainQuietly(CShell& present, CShell* known, Problem& problem);
    bool WriteQuietly(CShell& shell, bool createMissing);
    void Report(Problem problem, const QString& busy) const;

    QString m_path;
    QByteArray m_known; // the file as last read or written (empty: none)
};

// Reads a ShellFile from bytes; an empty shell for no bytes. False (and an
// empty shell) when they are damaged.
bool ReadShellBytes(const QByteArray& bytes, CShell& shell);
