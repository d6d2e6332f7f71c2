#include "model/sharedshellfile.h"

#include <QFileInfo>

#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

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

CSharedShellFile::Again CSharedShellFile::ReadAgain(CShell& present, CShell* known)
{
    const FileRead read = ReadFileWhole(m_path);
    if (read.status == FileRead::Status::Missing)
        return Again::Missing;
    if (!read.IsRead()) {
        ReportReadFailure(m_path);
        return Again::Refused;
    }
    if (read.bytes == m_known)
        return Again::Same;
    if (!ReadShellBytes(read.bytes, present)) {
        ReportDamagedFile(m_path);
        return Again::Refused;
    }
    if (known)
        ReadShellBytes(m_known, *known); // bytes once read whole: readable
    m_known = read.bytes;
    return Again::Changed;
}

bool CSharedShellFile::Write(CShell& shell, bool createMissing)
{
    const QFileInfo info(m_path);
    const bool there = info.exists() || info.isSymLink();
    if (m_path.isEmpty() || (there && !info.isFile()) || (!there && !createMissing)) {
        ReportWriteFailure(m_path);
        return false;
    }
    QByteArray bytes;
    {
        CArchive ar(&bytes);
        shell.Serialize(ar);
        ar.Close();
    }
    if (!WriteFileWhole(m_path, bytes)) {
        ReportWriteFailure(m_path);
        return false;
    }
    m_known = bytes;
    return true;
}

CSharedShellFile::Result CSharedShellFile::Update(CShell& shell, bool createMissing, const Merge& merge)
{
    if (m_path.isEmpty()) {
        ReportWriteFailure(m_path);
        return Result::Failed;
    }
    const CSharedFileLock lock(m_path);
    if (lock.IsBusy()) {
        ShowMessage(lock.Error());
        return Result::Failed;
    }
    // Without a lock at all the folder takes no file either: the write fails
    // and is reported.
    const QByteArray knownBefore = m_known;
    CShell present;
    CShell known;
    const Again again = ReadAgain(present, &known);
    const Step step = merge(again, present, known);
    if (again == Again::Refused)
        return Result::Failed;
    switch (step) {
    case Step::Skip:
        return Result::Skipped;
    case Step::Retry:
        m_known = knownBefore;
        return Result::Retry;
    case Step::Write:
        break;
    }
    return Write(shell, createMissing) ? Result::Written : Result::Failed;
}
