/*
 * Keeps the values of a field in a shared list file, one section for each value with its text in
 * header.text1. Open must come first: it finds the path, loads or creates the file and sets the
 * state that decides whether changes may be written. The editing methods then hand a callback to
 * Change, which applies it to the current list under the shared file's update. When the file
 * cannot be written the change is still made in memory, so the list shown can differ from the one
 * stored.
 */
#include "questions/listfile.h"

#include <QDir>
#include <QFileInfo>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/sharedfiles.h"
#include "platform/notifier.h"

namespace {

QString WithoutBlanks(const QString& text)
{
    // Removes ordinary spaces inside the text as well as at its ends, but not tabs or no-break
    // spaces.
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

bool IsOneFileName(const QString& name)
{
    // These two names contain no separator, so the loop below would let them through although they
    // name folders.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}


} // namespace

// Drops the digits 0 to 9 wherever they stand, so numbered fields share one list: "City1" and
// "City2" both give "City". A name made only of digits gives an empty one.
QString ListNameOf(const QString& fieldName)
{
    QString out;
    out.reserve(fieldName.size());
    for (const QChar c : fieldName)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            out.append(c);
    return out;
}

QString ListFilePath(const QString& fieldName)
{
    const QString name = ListNameOf(fieldName);
    if (!IsOneFileName(name))
        return QString();
    const QString path = g_dataFolders.GetFragmentListPath(name);
    if (path.isEmpty())
        return QString();
    // The file must lie directly in the fragments folder.
    const QString folder = QDir::cleanPath(g_dataFolders.fragmentsFolder);
    // Both sides are made absolute before the comparison, and cleanPath has removed a trailing
    // slash that would make equal folders differ as text.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return QString();
    return path;
}

bool SameListValue(const QString& a, const QString& b)
{
    return WithoutBlanks(a) == WithoutBlanks(b);
}

CValueList::State CValueList::Open(const QString& fieldName)
{
    // Values from an earlier Open are dropped first, so a failed one does not leave another
    // field's list behind.
    values = CShell();
    m_path = ListFilePath(fieldName);
    if (m_path.isEmpty())
        return m_state = State::NoFile;

    // A missing file is made under its lock; when another program made it
    // meanwhile (or makes it between the two reads below) its list is this
    // one: it is read, never reported as unreadable nor made again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (m_file.Load(m_path, values)) {
        case CSharedShellFile::State::Loaded:
            return m_state = State::Loaded;
        case CSharedShellFile::State::Empty:
            return m_state = State::Empty;
        case CSharedShellFile::State::Unreadable:
            return m_state = State::Unreadable;
        case CSharedShellFile::State::Damaged:
            return m_state = State::Damaged;
        case CSharedShellFile::State::Missing:
            // Leaves only the switch: a missing file is the one case that goes on to creation.
            break;
        }
        const SharedFileStep made = CreateSharedFile(m_path);
        switch (made.status) {
        case SharedFileStep::Status::Done:
            return m_state = FillCreated();
        case SharedFileStep::Status::Taken:
            continue; // another program's new list: read it
        case SharedFileStep::Status::Busy:
            ShowMessage(made.error);
            return m_state = State::Unreadable;
        case SharedFileStep::Status::Gone:
        case SharedFileStep::Status::Failed:
        case SharedFileStep::Status::Refused:
            break;
        }
        ShowMessage(made.error.isEmpty()
                        ? QStringLiteral("Не удалось создать файл \"%1\".").arg(ShownPath(m_path))
                        : QStringLiteral("Не удалось создать файл \"%1\".\nПричина: %2.")
                              .arg(ShownPath(m_path), made.error));
        return m_state = State::Unreadable;
    }
    // Made and removed again by other programs while it was being read here.
    ReportWriteFailure(m_path);
    return m_state = State::Unreadable;
}

CValueList::State CValueList::FillCreated()
{
    // The new file is empty: the empty list is written into it unless another
    // program has put its values there already; those values are the list's.
    values = CShell();
    // The callback writes only when the file is still as it was created. A changed file hands its
    // values over and is left as it is.
    const CSharedShellFile::Result result =
        m_file.Update(values, false, [this](CSharedShellFile::Again again, CShell& present, CShell&) {
            if (again != CSharedShellFile::Again::Changed)
                return again == CSharedShellFile::Again::Same ? CSharedShellFile::Step::Write
                                                              : CSharedShellFile::Step::Skip;
            values = std::move(present);
            return CSharedShellFile::Step::Skip;
        });
    if (result == CSharedShellFile::Result::Failed)
        return State::Unreadable;
    // Skipped also covers the case where another program's values were taken over, so the file's
    // existence tells that success from a removal.
    if (result == CSharedShellFile::Result::Skipped && !QFileInfo::exists(m_path)) {
        ReportWriteFailure(m_path); // removed at once by another program
        return State::Unreadable;
    }
    return State::Created;
}

bool CValueList::IsWritable() const
{
    // A damaged or unreadable file is not writable, so its contents are not replaced by the list
    // in memory.
    return m_state == State::Loaded || m_state == State::Empty || m_state == State::Created;
}

QString CValueList::GetAt(int index) const
{
    // An index without a section gives an empty text, which looks the same as a stored empty
    // value.
    const CRaz* section = values.GetRaz(index);
    return section ? section->header.text1 : QString();
}

QStringList CValueList::Values() const
{
    QStringList out;
    for (const auto& section : values.sections)
        out.append(section->header.text1);
    return out;
}

// Runs the callback on the list and writes the file if it returns true. The result is true only
// when the file was written, so false can mean nothing to change as well as a change kept only in
// memory.
bool CValueList::Change(const std::function<bool(CShell&)>& change)
{
    if (!IsWritable()) {
        change(values); // shown, not written (the file was reported when opened)
        return false;
    }
    bool deleted = false;
    bool read = false;
    const CSharedShellFile::Result result =
        m_file.Update(values, false, [&](CSharedShellFile::Again again, CShell& present, CShell&) {
            read = true;
            switch (again) {
            case CSharedShellFile::Again::Same:
                break;
            case CSharedShellFile::Again::Changed:
                // The other program's list replaces the one in memory before the callback runs
                // below, so both changes survive: if the file went from A to A, B meanwhile,
                // appending C writes A, B, C.
                values = std::move(present);
                break;
            case CSharedShellFile::Again::Missing:
                // The list was deleted: it is not made again behind the user's back.
                deleted = true;
                change(values);
                return CSharedShellFile::Step::Skip;
            case CSharedShellFile::Again::Refused:
                change(values); // shown, not written (reported)
                return CSharedShellFile::Step::Skip;
            }
            return change(values) ? CSharedShellFile::Step::Write : CSharedShellFile::Step::Skip;
        });
    if (deleted)
        ReportWriteFailure(m_path);
    // The callback was not reached, so the change has not been made in memory yet.
    if (!read)
        change(values); // the file was busy (reported): shown, not written
    return result == CSharedShellFile::Result::Written;
}

// Blanks are ignored when looking for a duplicate but kept in what is stored: with "12 500" in the
// list, "12500" is not added. True also when the value was added only in memory.
bool CValueList::AddIfNew(const QString& value)
{
    if (WithoutBlanks(value).isEmpty())
        return false;
    bool added = false;
    const bool written = Change([&](CShell& shell) {
        added = false;
        for (const auto& section : shell.sections)
            if (SameListValue(section->header.text1, value))
                return false;
        shell.sections.Add()->header.text1 = value;
        added = true;
        return true;
    });
    return written || added;
}

bool CValueList::Append(const QString& value)
{
    // Neither duplicates nor blank values are filtered here, unlike in AddIfNew.
    return Change([&](CShell& shell) {
        shell.sections.Add()->header.text1 = value;
        return true;
    });
}

int CValueList::ReplaceAll(const QString& oldValue, const QString& newValue)
{
    int count = 0;
    const bool written = Change([&](CShell& shell) {
        // Reset on entry so that the count belongs to the latest run of the callback alone.
        count = 0;
        for (const auto& section : shell.sections) {
            // Texts must match exactly here, blanks included.
            if (section->header.text1 == oldValue) {
                section->header.text1 = newValue;
                ++count;
            }
        }
        return count > 0;
    });
    // Gives 0 when the file was not written, even if texts in memory were replaced.
    return written ? count : 0;
}

bool CValueList::RemoveFirst(const QString& value)
{
    return Change([&](CShell& shell) {
        for (int i = 0; i < shell.GetCount(); ++i) {
            if (shell.GetRaz(i)->header.text1 == value) {
                shell.sections.RemoveAt(i);
                // Returning at once matters because the removal shifts the later indexes.
                return true;
            }
        }
        return false;
    });
}

void RememberTypedListValue(const QString& fieldName, const QString& value)
{
    CValueList list;
    // The state needs no test, since AddIfNew handles a list that cannot be written; its change is
    // then lost with the local list. A blank value adds nothing, yet opening may still create the
    // file.
    list.Open(fieldName);
    list.AddIfNew(value);
}
