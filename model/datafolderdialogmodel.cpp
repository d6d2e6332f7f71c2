/*
 * Holds the working copy of the data folders while the user edits them, one text for each pair of
 * set (local or network) and role. Open copies the folders and the server connection from
 * g_dataFolders and keeps them as the baseline for comparison; the editing methods then change
 * only the copy. Accept writes the copy back through SaveSettings and sets `changed` by comparing
 * it with the baseline. Open therefore has to run first: it also sets the program, on which
 * subfolder names and the connection check depend.
 */
#include "model/datafolderdialogmodel.h"

#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"

namespace {

const QString kChangeRestFolders = QStringLiteral("changeRestFolders");

// Any value other than kNetworkSet counts as the local set, so the index is 0 or 1 whatever comes
// in.
int SetIndex(int set) { return set == kNetworkSet ? 1 : 0; }
bool ValidRole(int role) { return role >= 0 && role < kDataFolderRoleCount; }

// The member of `g_dataFolders` that holds a folder of a set.
QString* DataFolderMember(CDataFolders& folders, int set, int role)
{
    const bool network = set == kNetworkSet;
    switch (role) {
    case kFolderWorkspace: return network ? &folders.networkWorkspaceFolder : &folders.localWorkspaceFolder;
    case kFolderTemplates: return network ? &folders.networkTemplatesFolder : &folders.localTemplatesFolder;
    case kFolderDatabase: return network ? &folders.networkDbFolder : &folders.localDbFolder;
    case kFolderRegister: return network ? &folders.networkRegisterFolder : &folders.localRegisterFolder;
    case kFolderFragments: return network ? &folders.networkFragmentsFolder : &folders.localFragmentsFolder;
    case kFolderPictures: return network ? &folders.networkPicturesFolder : &folders.localPicturesFolder;
    }
    // Open and SaveSettings use the pointer without a check, as they loop over the roles below
    // kDataFolderRoleCount. A role added to that count needs its own case above.
    return nullptr;
}

const QString& DefaultFolder(const CDataFolders& folders, int role)
{
    switch (role) {
    case kFolderTemplates: return folders.defaultTemplatesFolder;
    case kFolderDatabase: return folders.defaultDbFolder;
    case kFolderRegister: return folders.defaultRegisterFolder;
    case kFolderFragments: return folders.defaultFragmentsFolder;
    case kFolderPictures: return folders.defaultPicturesFolder;
    default: return folders.defaultWorkspaceFolder;
    }
}

// Takes the whole run of `c` off the end of the text.
void ChopRun(QString& text, QChar c)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == c)
        --n;
    text.truncate(n);
}

} // namespace

QString NormalizeFolderPath(QString text)
{
    ChopRun(text, QLatin1Char(' '));
    ChopRun(text, QLatin1Char('\\'));
    ChopRun(text, QLatin1Char('/'));
    ChopRun(text, QLatin1Char(' '));
    if (text.isEmpty())
        return text;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text + QLatin1Char('/');
}

void CNewDlgPathsModel::Open()
{
    program = CurrentProfile().id;
    // The list is read back by position in Accept: roles outside, sets inside, so role 2 of the
    // network set is entry 5. Entries left from an earlier Open would shift every position.
    initialFolders.clear();
    for (int role = 0; role < kDataFolderRoleCount; ++role) {
        for (int set : {kLocalSet, kNetworkSet}) {
            m_folders[SetIndex(set)][role] = *DataFolderMember(g_dataFolders, set, role);
            initialFolders.append(m_folders[SetIndex(set)][role].toUpper());
        }
    }
    networkConnection = g_dataFolders.networkDbConnection;
    initialConnection = networkConnection;
    CSettingsStore store;
    changeRestFolders = store.GetNumber(kChangeRestFolders) == 1;
    ShowSet(g_dataFolders.sourceType == kNetworkSet ? kNetworkSet : kLocalSet);
    changed = 0;
}

QString CNewDlgPathsModel::Folder(int set, int role) const
{
    return ValidRole(role) ? m_folders[SetIndex(set)][role] : QString();
}

void CNewDlgPathsModel::SetFolder(int set, int role, const QString& text)
{
    // The text is kept as it was given; SaveSettings brings it into its final form.
    if (ValidRole(role))
        m_folders[SetIndex(set)][role] = text;
}

QString CNewDlgPathsModel::SubfolderName(int role, ProgramId program)
{
    switch (role) {
    case kFolderTemplates: return QStringLiteral("Шаблоны/");
    case kFolderDatabase: return QStringLiteral("База данных/");
    case kFolderRegister:
        return ProfileOf(program).registerFolderName;
    case kFolderFragments: return QStringLiteral("Фрагменты/");
    case kFolderPictures: return QStringLiteral("Изображения/");
    default: return QString();
    }
}

// Puts the other folders under the working folder of the shown set, but only while the option is
// on; otherwise nothing changes and the result is false. With "D:\Data" the working folder becomes
// "D:/Data/" and the templates folder "D:/Data/Шаблоны/".
bool CNewDlgPathsModel::RewriteUnderWorkspace(const QString& workspaceEditText)
{
    if (!changeRestFolders)
        return false;
    const QString workspace = NormalizeFolderPath(workspaceEditText);
    SetShownFolder(kFolderWorkspace, workspace);
    for (int role = kFolderTemplates; role < kDataFolderRoleCount; ++role)
        SetShownFolder(role, workspace + SubfolderName(role, program));
    return true;
}

QString CNewDlgPathsModel::PickerTitle(int role)
{
    switch (role) {
    case kFolderWorkspace:
        return QStringLiteral("Выберите корневую папку для размещения всех файлов данных программы");
    case kFolderTemplates:
        return QStringLiteral("Выберите папку для размещения библиотек шаблонов автоматических документов");
    case kFolderDatabase:
        return QStringLiteral("Выберите папку для размещения базы данных и служебных файлов");
    case kFolderRegister:
        return QStringLiteral("Выберите папку для размещения реестра и зарегистрированных в нем документов");
    case kFolderFragments:
        return QStringLiteral("Выберите папку для списков, сборников и справочников отдельных текстовых фрагментов");
    case kFolderPictures:
        return QStringLiteral("Выберите папку с изображениями, используемыми автоматическими шаблонами");
    }
    return QString();
}

bool CNewDlgPathsModel::ApplyPickedFolder(int role, const QString& picked)
{
    if (picked.isEmpty() || !ValidRole(role))
        return false;
    // The picked path is stored first because RewriteUnderWorkspace does nothing when its option
    // is off. The result is true in either case, as the folder itself has changed.
    SetShownFolder(role, picked);
    if (role == kFolderWorkspace)
        RewriteUnderWorkspace(picked);
    return true;
}

// Acts on the shown set only. The local set gets the default folders; the network set has no
// defaults, so its folders and connection are emptied and the local set is shown, its folders
// untouched. Nothing is saved until Accept.
void CNewDlgPathsModel::RestoreDefaults()
{
    if (shownSet == kLocalSet) {
        for (int role = 0; role < kDataFolderRoleCount; ++role)
            SetFolder(kLocalSet, role, DefaultFolder(g_dataFolders, role));
        return;
    }
    for (int role = 0; role < kDataFolderRoleCount; ++role)
        SetFolder(kNetworkSet, role, QString());
    networkConnection.clear();
    ShowSet(kLocalSet);
}

QString CNewDlgPathsModel::SettingsValueName(int set, int role)
{
    // Indexed by role, so the order has to follow the role numbers. The words become part of the
    // stored names, such as "folder_network_db"; changing one would leave values saved earlier
    // unread under the old name.
    static const char* const kRoles[kDataFolderRoleCount] = {"workspace", "templates", "db",
                                                             "reestr", "fragments", "pictures"};
    if (!ValidRole(role))
        return QString();
    return QStringLiteral("folder_%1_%2")
        .arg(set == kNetworkSet ? QStringLiteral("network") : QStringLiteral("local"),
             QString::fromLatin1(kRoles[role]));
}

void CNewDlgPathsModel::Accept(const QString& workspaceEditText)
{
    const QString& text = workspaceEditText;
    // The text is only tested here: what gets saved comes from the working copy. An empty working
    // folder, or a lone separator, gives up the network set altogether.
    if (text.isEmpty() || text == QLatin1String("\\") || text == QLatin1String("/")) {
        for (int role = 0; role < kDataFolderRoleCount; ++role)
            SetFolder(kNetworkSet, role, QString());
        networkConnection.clear();
        ShowSet(kLocalSet);
    }
    // Saving comes before the comparison, so the early returns below skip no writing.
    SaveSettings();
    if (networkConnection.trimmed() != initialConnection.trimmed()) {
        changed = 1;
        return;
    }

    // What was written is compared with what the dialog opened with, so a folder that
    // differs only by its final separator counts as unchanged.
    changed = 0;
    int index = 0;
    for (int role = 0; role < kDataFolderRoleCount; ++role) {
        for (int set : {kLocalSet, kNetworkSet}) {
            // Both sides are upper-cased and normalized, so "D:/Docs" at opening and "d:\docs\"
            // now both give "D:/DOCS/" and count as unchanged. The index advances once for each
            // pair, in the order in which Open filled the list.
            const QString now = NormalizeFolderPath(Folder(set, role)).toUpper();
            const QString before = NormalizeFolderPath(initialFolders.value(index++));
            if (now != before) {
                changed = 1;
                return;
            }
        }
    }
}

void CNewDlgPathsModel::SaveSettings()
{
    CSettingsStore store;
    store.SetNumber(kChangeRestFolders, changeRestFolders ? 1 : 0);

    for (int role = 0; role < kDataFolderRoleCount; ++role) {
        for (int set : {kLocalSet, kNetworkSet}) {
            const QString folder = NormalizeFolderPath(Folder(set, role));
            *DataFolderMember(g_dataFolders, set, role) = folder;
            g_dataFolders.SaveValue(SettingsValueName(set, role), folder);
        }
    }

    // A connection with a password is never written (OK refuses it first).
    const QString connection = networkConnection.trimmed();
    // A connection that ConnectionProblem objects to is stored as empty, both in g_dataFolders and
    // in the settings, while the model keeps the typed text.
    g_dataFolders.networkDbConnection = CDataFolders::ConnectionProblem(connection).isEmpty() ? connection : QString();
    g_dataFolders.SaveValue(QStringLiteral("connection_network_db"), g_dataFolders.networkDbConnection);

    if (shownSet == kNetworkSet) {
        g_dataFolders.SaveValue(QStringLiteral("type_of_source"), QStringLiteral("network"));
        g_dataFolders.sourceType = kNetworkSet;
    } else {
        // The local set is stored as an empty value, not as a word of its own.
        g_dataFolders.SaveValue(QStringLiteral("type_of_source"), QString());
        g_dataFolders.sourceType = kLocalSet;
    }
    // A network choice without a network working folder falls back to the local set.
    g_dataFolders.SelectSource(g_dataFolders.sourceType);
}

QString CNewDlgPathsModel::ConnectionProblem() const
{
    return CDataFolders::ConnectionProblem(networkConnection.trimmed());
}

// Tests the typed connection without saving it. `text` must not be null: every path writes the
// message for the user there. True needs both the register database and the reference tables to
// open, and at least one table to be found; read-only access still counts as success and only
// changes the message.
bool CNewDlgPathsModel::CheckConnection(QString* text) const
{
    const QString connection = networkConnection.trimmed();
    if (connection.isEmpty()) {
        *text = QStringLiteral("Сервер баз данных не указан: базы данных сетевого набора хранятся в его папках.");
        return false;
    }
    *text = CDataFolders::ConnectionProblem(connection);
    if (!text->isEmpty())
        return false;
    const QString name = CDataFolders::ServerDatabaseName(connection, ProfileOf(program).registerDbName);
    CDaoDatabase db;
    if (!db.Open(name)) {
        *text = QStringLiteral("Не удалось подключиться к серверу баз данных:\n%1").arg(db.LastError());
        return false;
    }
    // Asked before Close, because the same object is opened on the second database next and the
    // answer is needed for the final message.
    const bool writable = db.CanUpdate();
    db.Close();
    // The reference tables are there once the server database was made ready.
    const QString tables = CDataFolders::ServerDatabaseName(connection, QStringLiteral("tables.mdb"));
    if (!db.Open(tables, false, true) || db.GetTableNames().isEmpty()) {
        *text = QStringLiteral("Подключение к серверу установлено, но база данных на нём не подготовлена: "
                               "выполните \"tervik-tool db init\" для этого сервера.");
        return false;
    }
    *text = writable ? QStringLiteral("Подключение к серверу установлено.")
                     : QStringLiteral("Подключение к серверу установлено. Разрешения на доступ: только просмотр");
    return true;
}
