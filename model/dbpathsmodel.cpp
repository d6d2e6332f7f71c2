/*
 * Supplies the start paths, file filters and defaults for choosing the two databases, tests what
 * may be done with a path, and stores the accepted ones. Accept is the central step: it judges
 * each path, writes the good ones to the settings, probes both again for the unreachable flags and
 * builds the message for the user. ProbeDatabaseAccess answers with a display text, and Accept
 * compares that text with AccessNoneText to detect failure.
 */
#include "model/dbpathsmodel.h"

#include <QFileInfo>

#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"

QString AccessFullText()
{
    return QStringLiteral("Разрешения на доступ: просмотр, изменение, удаление и добавление записей");
}

QString AccessReadOnlyText() { return QStringLiteral("Разрешения на доступ: только просмотр"); }

QString AccessNoneText() { return QStringLiteral("Нет доступа."); }

// Every failure returns exactly AccessNoneText(), which Accept relies on; a new failure text here
// would make its unreachable flags wrong.
QString ProbeDatabaseAccess(const QString& path)
{
    // A server database (the network set's server) is probed by opening it too.
    if (path.isEmpty() || (!CDaoDatabase::IsServerName(path) && !QFileInfo(path).isFile()))
        return AccessNoneText();
    CDaoDatabase db;
    // Shared and read-write first; the layer falls back to read-only by itself when
    // the file cannot be written.
    if (!db.Open(path))
        return AccessNoneText();
    // The right to update is asked while the database is still open, so this line must stay before
    // Close.
    const QString text = db.CanUpdate() ? AccessFullText() : AccessReadOnlyText();
    db.Close();
    return text;
}

QString CDlgPathsModel::InitialDatabasePath() { return g_dataFolders.GetTablesDbPath(); }

QString CDlgPathsModel::InitialRegisterPath() { return g_dataFolders.GetRegisterDbPath(); }

QString CDlgPathsModel::DatabaseFilter() const
{
    return ProfileOf(program).databaseFileTitle + QStringLiteral(" (tables.mdb TABLES.MDB)");
}

QString CDlgPathsModel::RegisterFilter() const
{
    // Program A's register is "registry.mdb"; program B's binder database "archives.mdb".
    const QString name = ProfileOf(program).registerDbName;
    // For "registry.mdb" the filter lists "registry.mdb REGISTRY.MDB". Both values go in through
    // one arg call, so a "%2" inside the name would not be taken for a placeholder.
    return QStringLiteral("Файл реестра (%1 %2)").arg(name, name.toUpper());
}

QString CDlgPathsModel::DatabaseStartFolder()
{
    // "/srv/data/tables.mdb" gives "/srv/data"; a path without a slash gives an empty string.
    const QString path = g_dataFolders.GetTablesDbPath();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString CDlgPathsModel::RegisterStartFolder() { return g_dataFolders.registerFolder; }

namespace {
QString DefaultBase()
{
    return GetLocalAppDataFolder() + QStringLiteral("/Halvorn/ТЕРВИК Договор");
}
} // namespace

QString CDlgPathsModel::DefaultDatabasePath() { return DefaultBase() + QStringLiteral("/data/tables.mdb"); }

QString CDlgPathsModel::DefaultRegisterPath() { return DefaultBase() + QStringLiteral("/archives/registry.mdb"); }

// Both paths must match; one default beside one changed path gives false.
bool CDlgPathsModel::HoldsDefaults(const QString& databasePath, const QString& registerPath)
{
    return databasePath.toUpper() == DefaultDatabasePath().toUpper()
        && registerPath.toUpper() == DefaultRegisterPath().toUpper();
}

QString CDlgPathsModel::Accept(const QString& databasePath, const QString& registerPath)
{
    // A path counts only when it names a file (a folder is no database), a server
    // database only when it opens; a name that holds a password is never stored.
    auto missing = [](const QString& path) {
        // A server name counts as missing when there is a connection problem or FileExists denies
        // it; the second question is asked only if the first found no problem.
        if (CDaoDatabase::IsServerName(path))
            return !CDataFolders::ConnectionProblem(path).isEmpty() || !CDataFolders::FileExists(path);
        return path.isEmpty() || !QFileInfo(path).isFile();
    };
    CSettingsStore store;
    const bool databaseMissing = missing(databasePath);
    if (!databaseMissing)
        store.SetString(QStringLiteral("PathDb"), databasePath);
    const bool registerMissing = missing(registerPath);
    if (!registerMissing)
        store.SetString(QStringLiteral("PathArchive"), registerPath);

    // Unreachable is not the same as missing: an existing file that cannot be opened as a database
    // is stored and brings no message, yet its flag is set. A database that opens read-only leaves
    // the flag false.
    databaseUnreachable = ProbeDatabaseAccess(databasePath) == AccessNoneText();
    registerUnreachable = ProbeDatabaseAccess(registerPath) == AccessNoneText();
    return MissingFilesMessage(databaseMissing, registerMissing);
}

QString CDlgPathsModel::MissingFilesMessage(bool databaseMissing, bool registerMissing)
{
    if (!databaseMissing && !registerMissing)
        return QString();
    const bool both = databaseMissing && registerMissing;
    // Each piece but the last ends in a blank, so they join directly. Both missing gives
    // "Указанные файлы реестра и базы данных не существуют."; only the database gives "Указанный
    // файл базы данных не существует."
    QString text = both ? QStringLiteral("Указанные файлы ") : QStringLiteral("Указанный файл ");
    if (registerMissing)
        text += QStringLiteral("реестра ");
    if (both)
        text += QStringLiteral("и ");
    if (databaseMissing)
        text += QStringLiteral("базы данных ");
    text += both ? QStringLiteral("не существуют.") : QStringLiteral("не существует.");
    return text;
}
