#include "programb/userdictionary.h"

#include <QFile>

#include "model/datafolders.h"
#include "platform/wholefile.h"

namespace {

bool IsDicSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

void AppendUnit(QByteArray& bytes, char16_t unit)
{
    bytes.append(char(unit & 0xFF));
    bytes.append(char(unit >> 8));
}

} // namespace

QString CUserDictionary::Lower(const QString& word)
{
    QString lower = word;
    for (QChar& c : lower)
        if (!c.isSurrogate())
            c = c.toLower();
    return lower;
}

QByteArray CUserDictionary::Encode(const std::set<QString>& words)
{
    QByteArray bytes;
    if (words.empty())
        return bytes;
    for (const QChar c : QString::number(qulonglong(words.size())))
        AppendUnit(bytes, c.unicode());
    for (const QString& word : words) {
        AppendUnit(bytes, u'\r');
        AppendUnit(bytes, u'\n');
        for (const QChar c : word)
            AppendUnit(bytes, c.unicode());
    }
    AppendUnit(bytes, u'\r');
    AppendUnit(bytes, u'\n');
    return bytes;
}

void CUserDictionary::Decode(const QByteArray& bytes, std::set<QString>& words)
{
    const qsizetype units = bytes.size() / 2;
    const auto unitAt = [&](qsizetype i) {
        return char16_t(uchar(bytes.at(2 * i)) | (uchar(bytes.at(2 * i + 1)) << 8));
    };
    qsizetype i = 0;
    while (i < units && IsDicSpace(unitAt(i)))
        ++i;
    quint64 count = 0;
    bool any = false;
    while (i < units && unitAt(i) >= u'0' && unitAt(i) <= u'9') {
        any = true;
        if (count < (quint64(1) << 40))
            count = count * 10 + (unitAt(i) - u'0');
        ++i;
    }
    if (!any)
        return;
    for (quint64 n = 0; n < count; ++n) {
        while (i < units && IsDicSpace(unitAt(i)))
            ++i;
        if (i >= units)
            return;
        QString word;
        while (i < units && !IsDicSpace(unitAt(i)))
            word += QChar(unitAt(i++));
        words.insert(word);
    }
}

bool CUserDictionary::Load(const QString& path)
{
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Decode(file.readAll(), m_words);
    return true;
}

bool CUserDictionary::Save(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Words another program saved since this one loaded are kept.
    {
        QFile current(path);
        if (current.exists() && current.open(QIODevice::ReadOnly))
            Decode(current.readAll(), m_words);
    }
    return WriteFileWhole(path, Encode(m_words));
}

void CUserDictionary::Add(const QString& word) { m_words.insert(Lower(word)); }

bool CUserDictionary::Contains(const QString& word) const { return m_words.count(Lower(word)) != 0; }

QString CustomDicPath()
{
    if (g_dataFolders.dbFolder.isEmpty())
        return QString();
    return g_dataFolders.dbFolder + QStringLiteral("custom.dic");
}
