#include "questions/listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"

namespace {

QString WithoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

bool IsOneFileName(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}


} // namespace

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
    values = CShell();
    m_path = ListFilePath(fieldName);
    if (m_path.isEmpty())
        return m_state = State::NoFile;

    const QFileInfo info(m_path);
    if (info.exists()) {
        if (!info.isFile())
            return m_state = State::Unreadable;
        if (info.size() == 0)
            return m_state = State::Empty;
        try {
            if (!values.SerializeFile(m_path, 1)) {
                values = CShell();
                return m_state = State::Unreadable;
            }
        } catch (const CArchiveException&) {
            values = CShell();
            ReportDamagedFile(m_path);
            return m_state = State::Damaged;
        }
        return m_state = State::Loaded;
    }

    // A missing file is created with the empty list.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return m_state = State::Unreadable;
    file.close();
    m_state = State::Created;
    Save();
    return m_state;
}

bool CValueList::IsWritable() const
{
    return m_state == State::Loaded || m_state == State::Empty || m_state == State::Created;
}

QString CValueList::GetAt(int index) const
{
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

bool CValueList::AddIfNew(const QString& value)
{
    if (WithoutBlanks(value).isEmpty())
        return false;
    for (const auto& section : values.sections)
        if (SameListValue(section->header.text1, value))
            return false;
    Append(value);
    return true;
}

void CValueList::Append(const QString& value)
{
    values.sections.Add()->header.text1 = value;
    Save();
}

int CValueList::ReplaceAll(const QString& oldValue, const QString& newValue)
{
    int count = 0;
    for (const auto& section : values.sections) {
        if (section->header.text1 == oldValue) {
            section->header.text1 = newValue;
            ++count;
            Save();
        }
    }
    return count;
}

bool CValueList::RemoveFirst(const QString& value)
{
    for (int i = 0; i < values.GetCount(); ++i) {
        if (values.GetRaz(i)->header.text1 == value) {
            values.sections.RemoveAt(i);
            Save();
            return true;
        }
    }
    return false;
}

bool CValueList::Save()
{
    if (!IsWritable())
        return false;
    return values.SerializeFile(m_path, 0);
}

void RememberTypedListValue(const QString& fieldName, const QString& value)
{
    CValueList list;
    list.Open(fieldName);
    list.AddIfNew(value);
}
