/*
 * Keeps settings in an INI file per profile while callers go on addressing them by registry-style
 * key paths. The named getters and setters split a name with Resolve and pass the parts to the
 * ReadReg and WriteReg methods, which map them to an INI key through FullKey and GroupOf. Every
 * read or write opens its own QSettings, so a change of folder or profile takes effect from the
 * next call.
 */
#include "platform/settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "platform/appcontext.h"

namespace {
QString MakerKey() { return QStringLiteral("SOFTWARE\\Halvorn\\"); }

// The INI group of a registry key path.
QString GroupOf(const QString& keyPath)
{
    // Trailing backslashes go first, so that a path ending in one still equals the profile's own
    // key.
    QString path = keyPath;
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const QString own = MakerKey() + CurrentProfile().settingsKey;
    if (path.compare(own, Qt::CaseInsensitive) == 0)
        return QString();
    // The backslash in the prefix keeps a sibling key out: with own key "...\App", the path
    // "...\App2\X" must not match. Paths below the own key lose that prefix, so SettingsKeyPath()
    // maps to the group "Settings"; foreign paths go under "HKCU".
    if (path.startsWith(own + QLatin1Char('\\'), Qt::CaseInsensitive))
        path = path.mid(own.size() + 1);
    else
        path = QStringLiteral("HKCU\\") + path;
    // QSettings separates groups with '/', so each key level becomes a group level.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

std::unique_ptr<QSettings> Open()
{
    auto settings = std::make_unique<QSettings>(CSettingsStore::SettingsFilePath(), QSettings::IniFormat);
    return settings;
}

QString FullKey(const QString& keyPath, const QString& valueName)
{
    const QString group = GroupOf(keyPath);
    // The profile's own key has no group; the bare name avoids a leading slash.
    return group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;
}

bool Write(const QString& keyPath, const QString& valueName, const QVariant& value)
{
    auto settings = Open();
    if (!settings->isWritable())
        return false;
    settings->setValue(FullKey(keyPath, valueName), value);
    // setValue only changes memory. sync writes the file at once, which lets status() report a
    // failed write to the caller.
    settings->sync();
    return settings->status() == QSettings::NoError;
}
} // namespace

QString CSettingsStore::SettingsKeyPath()
{
    return MakerKey() + CurrentProfile().settingsKey + QStringLiteral("\\Settings");
}

QString CSettingsStore::SettingsFilePath()
{
    // An empty folder means none was set, and the user's general configuration folder is used.
    QString folder = AppContext().SettingsFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Halvorn");
    return QDir(folder).filePath(CurrentProfile().settingsKey + QStringLiteral(".conf"));
}

void CSettingsStore::SetSettingsFolder(const QString& folder) { AppContext().SetSettingsFolder(folder); }

// Splits at the last backslash: "A\B\Name" gives key "A\B" and value "Name". A name without one
// belongs to the profile's settings key.
void CSettingsStore::Resolve(const QString& name, QString& keyPath, QString& valueName)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0) {
        keyPath = SettingsKeyPath();
        valueName = name;
    } else {
        keyPath = name.left(slash);
        valueName = name.mid(slash + 1);
    }
}

QString CSettingsStore::GetString(const QString& name, SettingsRoot root)
{
    QString keyPath, valueName, text;
    Resolve(name, keyPath, valueName);
    if (ReadRegString(keyPath, valueName, text, root))
        return text;
    // A missing value is created empty, so reading can write to the file; the result of that write
    // is not reported.
    WriteRegString(keyPath, valueName, QString(), root);
    return QString();
}

uint32_t CSettingsStore::GetNumber(const QString& name, uint32_t, SettingsRoot root)
{
    QString keyPath, valueName;
    Resolve(name, keyPath, valueName);
    uint32_t number = 1;
    // A missing value, or text that is not a number, is replaced in the file by 1, and 1 is
    // returned.
    if (!ReadRegNumber(keyPath, valueName, number, root)) {
        number = 1;
        WriteRegNumber(keyPath, valueName, 1, root);
    }
    return number;
}

void CSettingsStore::SetString(const QString& name, const QString& text, SettingsRoot root)
{
    QString keyPath, valueName;
    Resolve(name, keyPath, valueName);
    WriteRegString(keyPath, valueName, text, root);
}

void CSettingsStore::SetNumber(const QString& name, uint32_t number, SettingsRoot root)
{
    QString keyPath, valueName;
    Resolve(name, keyPath, valueName);
    WriteRegNumber(keyPath, valueName, number, root);
}

bool CSettingsStore::WriteRegString(const QString& keyPath, const QString& valueName, const QString& text, SettingsRoot)
{
    return Write(keyPath, valueName, QVariant(text));
}

bool CSettingsStore::WriteRegNumber(const QString& keyPath, const QString& valueName, uint32_t number, SettingsRoot)
{
    return Write(keyPath, valueName, QVariant(qulonglong(number)));
}

bool CSettingsStore::ReadRegString(const QString& keyPath, const QString& valueName, QString& text, SettingsRoot)
{
    auto settings = Open();
    const QVariant value = settings->value(FullKey(keyPath, valueName));
    if (!value.isValid())
        return false;
    text = value.toString();
    return true;
}

bool CSettingsStore::ReadRegNumber(const QString& keyPath, const QString& valueName, uint32_t& number, SettingsRoot)
{
    auto settings = Open();
    const QVariant value = settings->value(FullKey(keyPath, valueName));
    if (!value.isValid())
        return false;
    bool ok = false;
    // INI values come back as text, so the number is parsed here. On failure the caller's variable
    // keeps its value.
    const qulonglong n = value.toULongLong(&ok);
    if (!ok)
        return false;
    number = uint32_t(n);
    return true;
}
