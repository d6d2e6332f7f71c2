/*
 * Reads a CShell from a shared file and writes it back under the file's lock, so that the caller's
 * merge can take in what another writer stored meanwhile. Load sets the path and keeps the bytes
 * it parsed in m_known; Update reads the file again, compares it with those bytes, lets the merge
 * choose a step and writes the shell whole. The quiet methods hand back a Problem instead of
 * showing it, because nobody may wait on a message while the lock is held.
 */
#include "model/sharedshellfile.h"

#include <QFileInfo>
#include <vector>

#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

// Zero bytes count as a readable, empty shell. After an archive error the shell is emptied again,
// so no half-read content stays in it.
bool ReadShellBytes(const QByteArray& bytes, CShell& shell)
{
    shell = CShell();
    if (bytes.isEmpty())
        return true;
    try {
        CArchive ar(bytes);
        shell.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        shell = CShell();
        return false;
    }
    return true;
}

CSharedShellFile::State CSharedShellFile::Load(const QString& path, CShell& shell, bool report)
{
    shell = CShell();
    m_path = path;
    // Stays empty on every outcome but Loaded: a file missing here and found with zero bytes later
    // compares as Same.
    m_known.clear();
    const FileRead read = ReadFileWhole(path);
    if (read.status == FileRead::Status::Missing)
        return State::Missing;
    if (!read.IsRead()) {
        if (report)
            ReportReadFailure(path);
        return State::Unreadable;
    }
    if (read.bytes.isEmpty())
        return State::Empty;
    if (!ReadShellBytes(read.bytes, shell)) {
        if (report)
            ReportDamagedFile(path);
        return State::Damaged;
    }
    m_known = read.bytes;
    return State::Loaded;
}

CSharedShellFile::Again CSharedShellFile::ReadAgainQuietly(CShell& present, CShell* known, Problem& problem)
{
    const FileRead read = ReadFileWhole(m_path);
    if (read.status == FileRead::Status::Missing)
        return Again::Missing;
    if (!read.IsRead()) {
        problem = Problem::Unreadable;
        return Again::Refused;
    }
    if (read.bytes == m_known)
        return Again::Same;
    if (!ReadShellBytes(read.bytes, present)) {
        problem = Problem::Damaged;
        return Again::Refused;
    }
    // Has to come before m_known is replaced: the merge needs the old base beside the present
    // content to tell who changed what.
    if (known)
        ReadShellBytes(m_known, *known); // bytes once read whole: readable
    m_known = read.bytes;
    return Again::Changed;
}

CSharedShellFile::Again CSharedShellFile::ReadAgain(CShell& present, CShell* known)
{
    Problem problem = Problem::None;
    const Again again = ReadAgainQuietly(present, known, problem);
    Report(problem, QString());
    return again;
}

bool CSharedShellFile::WriteQuietly(CShell& shell, bool createMissing)
{
    const QFileInfo info(m_path);
    // exists() follows a link and is false for a dangling one; counting the link as there makes
    // the isFile() test refuse it.
    const bool there = info.exists() || info.isSymLink();
    if (m_path.isEmpty() || (there && !info.isFile()) || (!there && !createMissing))
        return false;
    QByteArray bytes;
    {
        CArchive ar(&bytes);
        shell.Serialize(ar);
        ar.Close();
    }
    if (!WriteFileWhole(m_path, bytes))
        return false;
    // Set only after a successful write, so the next reading takes these bytes for Same.
    m_known = bytes;
    return true;
}

void CSharedShellFile::Report(Problem problem, const QString& busy) const
{
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Busy:
        ShowMessage(busy);
        break;
    case Problem::Unreadable:
        ReportReadFailure(m_path);
        break;
    case Problem::Damaged:
        ReportDamagedFile(m_path);
        break;
    case Problem::WriteFailed:
        ReportWriteFailure(m_path);
        break;
    }
}

CSharedShellFile::Result CSharedShellFile::UpdateLocked(CShell& shell, bool createMissing, const Merge& merge,
                                                        Problem& problem, QString& busy)
{
    // Held until return, covering the reading, the merge and the write.
    const CSharedFileLock lock(m_path);
    if (lock.IsBusy()) {
        problem = Problem::Busy;
        busy = lock.Error();
        return Result::Failed;
    }
    // Without a lock at all the folder takes no file either: the write fails
    // and is reported.
    const QByteArray knownBefore = m_known;
    CShell present;
    CShell known;
    const Again again = ReadAgainQuietly(present, &known, problem);
    // Called even after Refused, when its step is ignored. Whatever is to be written must be in
    // `shell` once it returns.
    const Step step = merge(again, present, known);
    if (again == Again::Refused)
        return Result::Failed;
    switch (step) {
    case Step::Skip:
        return Result::Skipped;
    case Step::Retry:
        // Without this the next try would find Same and miss the other writer's change.
        m_known = knownBefore;
        return Result::Retry;
    case Step::Write:
        break;
    }
    if (!WriteQuietly(shell, createMissing)) {
        problem = Problem::WriteFailed;
        return Result::Failed;
    }
    return Result::Written;
}

CSharedShellFile::Result CSharedShellFile::Update(CShell& shell, bool createMissing, const Merge& merge)
{
    if (m_path.isEmpty()) {
        ReportWriteFailure(m_path);
        return Result::Failed;
    }
    Problem problem = Problem::None;
    QString busy;
    // A writer's merge that would show something (it never should) is held
    // back with the rest until the lock is let go.
    std::vector<MessageRequest> heldBack;
    Result result = Result::Failed;
    {
        // The destructor puts the previous handler back even when the merge throws.
        struct HoldBack {
            MessageHandler previous;
            ~HoldBack() { SetThreadMessageHandler(std::move(previous)); }
        } const holdBack{SetThreadMessageHandler([&heldBack](const MessageRequest& request) {
            // The asker gets the default reply at once, so the text is later shown with OK alone.
            heldBack.push_back(request);
            return DefaultReply(request.buttons);
        })};
        result = UpdateLocked(shell, createMissing, merge, problem, busy);
    }
    // The lock is let go: now the user is told.
    for (const MessageRequest& request : heldBack)
        ShowMessage(request.text, MsgButtons::Ok, request.icon);
    Report(problem, busy);
    return result;
}
