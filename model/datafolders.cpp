#include "model/datafolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

#include "model/abbreviation.h"
#include "model/fileaccess.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "platform/specialfolders.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

CDataFolders& g_dataFolders = AppContext().Part<CDataFolders>();

namespace {

const QString kSlash = QStringLiteral("/");

// The settings values of the local folders, in the order they are read.
const char* const kLocalWorkspace = "folder_local_workspace";
const char* const kLocalTemplates = "folder_local_templates";
const char* const kLocalDb = "folder_local_db";
const char* const kLocalRegister = "folder_local_reestr";
const char* const kLocalFragments = "folder_local_fragments";
const char* const kLocalPictures = "folder_local_pictures";

QString Name(const char* name) { return QString::fromLatin1(name); }

// A folder that file names may be appended to: an absolute folder text.
bool IsUsableFolder(const QString& folder) { return folder.startsWith(QLatin1Char('/')); }

// Folder + relative path, or an empty text when the folder is unusable or the
// path would lead out of the folder ("..", an absolute part).
QString Inside(const QString& folder, const QString& relative)
{
    if (!IsUsableFolder(folder) || relative.isEmpty())
        return QString();
    const QString base = QDir::cleanPath(folder);
    const QString joined = QDir::cleanPath(folder + relative);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!joined.startsWith(prefix))
        return QString();
    return folder + relative;
}

// A path text that names a Windows drive or network location ("C:\…", "\\server\…"):
// nothing on this system can be found there.
bool IsForeignAbsolute(const QString& text)
{
    return (text.size() >= 2 && text.at(1) == QLatin1Char(':'))
        || text.startsWith(QStringLiteral("\\\\"));
}

// The settings value of the current program, read without creating it.
QString ReadValue(const char* name)
{
    QString text;
    CSettingsStore store;
    if (!store.ReadRegString(CSettingsStore::SettingsKeyPath(), Name(name), text))
        return QString();
    return text;
}

// Removes one value of the program's settings key (the store has no deletion of its
// own): the value lives in the "Settings" group of the program's settings file.
void DeleteValue(const QString& name)
{
    QSettings settings(CSettingsStore::SettingsFilePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Settings/") + name);
    settings.sync();
}

// Single-level folder creation: the parent must exist; an existing folder is
// fine (left as it is). A new one gets its parent's group and rights.
void MakeFolder(const QString& folder)
{
    if (IsUsableFolder(folder) && QDir().mkdir(folder))
        ShareLikeFolder(QDir::cleanPath(folder), SharedMade::Folder);
}

// The entry of `folder` whose name equals `name` without regard to case (the
// exact spelling first); empty when there is none.
QString FindEntryNoCase(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

QDir::Filters ListFilters() { return QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System; }

// A shell wildcard as a name filter: "*.*" names every entry, as it does on Windows.
QStringList NameFilters(const QString& pattern)
{
    if (pattern == QLatin1String("*.*") || pattern.isEmpty())
        return {QStringLiteral("*")};
    return {pattern};
}

} // namespace

QString GetProgramFolder()
{
    QString folder = GetSpecialFolder(SpecialFolder::Program);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString GetLocalAppDataFolder()
{
    QString folder = GetSpecialFolder(SpecialFolder::LocalAppData);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// ---------------------------------------------------------------------------
// Start-up

void CDataFolders::Initialize()
{
    program = CurrentProfile().id;
    const ProgramProfile& names = ProfileOf(program);

    const QString install = GetProgramFolder();
    if (!install.isEmpty())
        programFolder = install + kSlash;

    const QString appData = GetLocalAppDataFolder();
    if (!appData.isEmpty()) {
        appDataFolder = appData + QStringLiteral("/Halvorn/");
        privateFolder = appDataFolder + names.privateFolderName;
        privateDataFolder = privateFolder + QStringLiteral("data/");
        tempFolder = privateFolder + QStringLiteral("temp/");
        dictFolder = privateFolder + QStringLiteral("dict/");
    }

    // A command that only reads makes no documents folder (asking for it
    // makes it) and needs no defaults beneath it.
    const QString documents = m_prepare ? GetSpecialFolder(SpecialFolder::Documents) : QString();
    if (!documents.isEmpty()) {
        defaultWorkspaceFolder = FolderText(documents) + QStringLiteral("ТЕРВИК Документы/");
        defaultTemplatesFolder = defaultWorkspaceFolder + QStringLiteral("Шаблоны/");
        defaultDbFolder = defaultWorkspaceFolder + QStringLiteral("База данных/");
        defaultRegisterFolder = defaultWorkspaceFolder + names.registerFolderName;
        defaultFragmentsFolder = defaultWorkspaceFolder + QStringLiteral("Фрагменты/");
        defaultPicturesFolder = defaultWorkspaceFolder + QStringLiteral("Изображения/");
    }

    const QString pictures = GetSpecialFolder(SpecialFolder::Pictures);
    if (!pictures.isEmpty())
        myPicturesFolder = FolderText(pictures);

    LoadFromRegistry();
    SelectSource(sourceType);

    // The legal-form look-up reads the service database of the current folder set.
    if (this == &g_dataFolders)
        SetServiceDatabasePathProvider([] { return g_dataFolders.GetServDbPath(); });
}

void CDataFolders::InitializeToRead()
{
    m_prepare = false;
    Initialize();
    m_prepare = true;
}

void CDataFolders::LoadFromRegistry()
{
    // Each local value that is missing takes its default, is written back and its
    // folder is prepared before the next value is read, so the working folder
    // exists before the folders below it are made.
    struct Role {
        const char* local;
        const char* network;
        QString* localMember;
        QString* networkMember;
        const QString* defaultFolder;
    };
    // What a command that only reads takes where the settings name nothing.
    const QString installed[] = {InstallPath(QString()), InstallPath(QStringLiteral("templates/")),
                                 InstallPath(QStringLiteral("data/")), InstallPath(QStringLiteral("archives/")),
                                 InstallPath(QStringLiteral("snippets/")), InstallPath(QStringLiteral("images/"))};
    const Role roles[] = {
        {kLocalWorkspace, "folder_network_workspace", &localWorkspaceFolder, &networkWorkspaceFolder, &defaultWorkspaceFolder},
        {kLocalTemplates, "folder_network_templates", &localTemplatesFolder, &networkTemplatesFolder, &defaultTemplatesFolder},
        {kLocalDb, "folder_network_db", &localDbFolder, &networkDbFolder, &defaultDbFolder},
        {kLocalRegister, "folder_network_reestr", &localRegisterFolder, &networkRegisterFolder, &defaultRegisterFolder},
        {kLocalFragments, "folder_network_fragments", &localFragmentsFolder, &networkFragmentsFolder, &defaultFragmentsFolder},
        {kLocalPictures, "folder_network_pictures", &localPicturesFolder, &networkPicturesFolder, &defaultPicturesFolder},
    };
    for (size_t i = 0; i < std::size(roles); ++i) {
        const Role& role = roles[i];
        *role.localMember = FolderText(ReadValue(role.local));
        if (role.localMember->isEmpty() && !m_prepare) {
            *role.localMember = FolderText(installed[i]);
        } else if (role.localMember->isEmpty()) {
            *role.localMember = *role.defaultFolder;
            SaveValue(Name(role.local), *role.defaultFolder);
            PrepareFolder(Name(role.local));
        }
        *role.networkMember = FolderText(ReadValue(role.network));
    }

    // A connection holding a password is never used (nor kept in the settings by
    // the dialog); the set then names no server.
    networkDbConnection = ReadValue("connection_network_db").trimmed();
    if (!ConnectionProblem(networkDbConnection).isEmpty())
        networkDbConnection.clear();

    localLibraryName = ReadValue("name_local_library");
    if (localLibraryName.isEmpty()) {
        localLibraryName = QStringLiteral("Примерная библиотека");
        if (m_prepare)
            SaveValue(QStringLiteral("name_local_library"), localLibraryName);
    }
    networkLibraryName = ReadValue("name_network_library");

    sourceType = ReadValue("type_of_source") == QLatin1String("network") ? 2 : 1;
    if (networkWorkspaceFolder.isEmpty())
        sourceType = 1;
}

void CDataFolders::SelectSource(int type)
{
    if (networkWorkspaceFolder.isEmpty()) {
        type = 1;
        sourceType = 1;
    }
    const bool network = type == 2;
    workspaceFolder = network ? networkWorkspaceFolder : localWorkspaceFolder;
    templatesFolder = network ? networkTemplatesFolder : localTemplatesFolder;
    dbFolder = network ? networkDbFolder : localDbFolder;
    registerFolder = network ? networkRegisterFolder : localRegisterFolder;
    fragmentsFolder = network ? networkFragmentsFolder : localFragmentsFolder;
    picturesFolder = network ? networkPicturesFolder : localPicturesFolder;
    libraryName = network ? networkLibraryName : localLibraryName;
    dbConnection = network ? networkDbConnection : QString();
    ScanLibraries(QString());
    ReloadStyleGalleries();
}

void CDataFolders::SaveValue(const QString& valueName, const QString& text)
{
    CSettingsStore store;
    store.WriteRegString(CSettingsStore::SettingsKeyPath(), valueName, text);
}

void CDataFolders::RestoreDefaults()
{
    static const char* const kValues[] = {
        "folder_local_db", "folder_local_fragments", "folder_local_pictures",
        "folder_local_reestr", "folder_local_templates", "folder_local_workspace",
        "name_local_library", "folder_network_db", "folder_network_fragments",
        "folder_network_pictures", "folder_network_reestr", "folder_network_templates",
        "folder_network_workspace", "name_network_library", "connection_network_db",
    };
    for (const char* value : kValues)
        DeleteValue(Name(value));

    Initialize();
    sourceType = 1;
    SelectSource(1);
    ScanLibraries(QString());
    ReloadStyleGalleries();
    ShowMessage(QStringLiteral("Файлы данных и пути к ним восстановленны в соответствии с установочными настройками программы."));
}

void CDataFolders::SetStyleGalleryReloadHook(std::function<void(const QString&)> hook)
{
    m_styleGalleryReload = std::move(hook);
}

void CDataFolders::ReloadStyleGalleries() const
{
    if (!ProfileOf(program).styleGalleries || !m_styleGalleryReload)
        return;
    const QString styles = Inside(dbFolder, QStringLiteral("stylesgallery.dat"));
    if (!styles.isEmpty() && FileExists(styles))
        m_styleGalleryReload(styles);
}

// ---------------------------------------------------------------------------
// Template libraries

void CDataFolders::ScanLibraries(const QString& folder)
{
    QString start = folder;
    if (start.isEmpty()) {
        libraryMap.clear();
        start = templatesFolder;
    }
    start = FolderText(start);
    if (!IsUsableFolder(start))
        return;
    QStringList visited;
    ScanInto(start, visited);
    // The guide's name is the installed guide's: a copy of its folder
    // elsewhere in the tree (met later by the scan) never takes its place, so
    // that help and the library list open the read-only guide.
    const QString guide = QStringLiteral("Пошаговое руководство");
    const QString installed = Inside(FolderText(templatesFolder), guide + kSlash);
    if (!installed.isEmpty() && QFileInfo(installed + guide + QStringLiteral(".ltr")).isFile()
        && libraryMap.contains(guide))
        libraryMap.insert(guide, installed);
}

void CDataFolders::ScanInto(const QString& folder, QStringList& visited)
{
    // A folder reached twice through links is scanned once.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.append(canonical);

    const QFileInfoList entries = QDir(folder).entryInfoList(
        ListFilters(), QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            ScanInto(folder + name + kSlash, visited);
        } else if (name.endsWith(QLatin1String(".ltr"))) {
            libraryMap.insert(name.left(name.size() - 4), folder);
        }
    }
}

QString CDataFolders::GetLibraryFolder(const QString& name)
{
    const QString key = name.isEmpty() ? libraryName : name;
    const auto it = libraryMap.constFind(key);
    if (it == libraryMap.constEnd())
        return QString();
    return it.value();
}

QString CDataFolders::GetLibraryFilePath(const QString& name)
{
    const QString key = name.isEmpty() ? libraryName : name;
    const QString folder = GetLibraryFolder(key);
    if (folder.isEmpty())
        return QString();
    return Inside(folder, key + QStringLiteral(".ltr"));
}

QString CDataFolders::FindRegisterLibraryFile() const
{
    if (!IsUsableFolder(registerFolder))
        return QString();
    const QStringList files = QDir(registerFolder).entryList(
        {QStringLiteral("*.ltr")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return QString();
    return registerFolder + files.first();
}

namespace {
// The folder of a library element: the element's folder text taken against `base`.
QString ElementFolder(const QString& folderText, const QString& base)
{
    QString folder = folderText.trimmed();
    if (folder.isEmpty())
        return IsUsableFolder(base) ? base : QString();
    if (IsForeignAbsolute(folder))
        return QString();
    // A folder of this system starts with "/"; one that starts with a single
    // backslash is relative, as it always was.
    const bool absolute = folder.startsWith(QLatin1Char('/'));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (absolute) {
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder + kSlash;
    }
    while (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return Inside(base, folder + kSlash);
}
} // namespace

QString CDataFolders::GetTemplatePath(const QString& name, const QString& folder, int kind)
{
    const QString base = kind == 2 ? registerFolder : GetLibraryFolder(QString());
    return Inside(ElementFolder(folder, base), name + QStringLiteral(".adf"));
}

QString CDataFolders::GetGuideTemplatePath(const QString& name, const QString& folder)
{
    return GetLibraryTemplatePath(QStringLiteral("Пошаговое руководство"), name, folder);
}

bool CDataFolders::IsGuideTemplatePath(const QString& path) const
{
    // The installed guide's own folder (where the first run put it), whatever
    // library the scan met last under the guide's name: a copy of the guide
    // elsewhere is the user's to change.
    const QString name = QStringLiteral("Пошаговое руководство");
    const QString installed = Inside(FolderText(templatesFolder), name + kSlash);
    if (installed.isEmpty() || path.isEmpty() || !QFileInfo(installed + name + QStringLiteral(".ltr")).isFile())
        return false;
    // Compared as the file system resolves them: a link or a ".." in either
    // path leads to the same place.
    const QString folder = QFileInfo(installed).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty())
        return false;
    return file.startsWith(folder + QLatin1Char('/'));
}

bool CDataFolders::IsInstalledDataPath(const QString& path) const
{
    if (programFolder.isEmpty() || path.isEmpty())
        return false;
    // Compared as the file system resolves them, as for the guide.
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    QFileInfo info(path);
    // A file not made yet lies where its folder does.
    const QString file = info.exists() ? info.canonicalFilePath()
                                       : QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/');
    if (folder.isEmpty() || file.isEmpty() || file == QLatin1String("/"))
        return false;
    return file.startsWith(folder + QLatin1Char('/'));
}

QString CDataFolders::GetLibraryTemplatePath(const QString& libraryName, const QString& name, const QString& folder)
{
    const QString base = GetLibraryFolder(libraryName);
    return Inside(ElementFolder(folder, base), name + QStringLiteral(".adf"));
}

// ---------------------------------------------------------------------------
// Paths

bool CDataFolders::FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (CDaoDatabase::IsServerName(path)) {
        CDaoDatabase db;
        return db.Open(path, false, true);
    }
    return QFileInfo::exists(path);
}

QString CDataFolders::ServerSchemaName(const QString& fileName)
{
    static const QStringList kFiles = {QStringLiteral("tables.mdb"), QStringLiteral("serv.mdb"),
                                       QStringLiteral("registry.mdb"), QStringLiteral("archives.mdb")};
    const QString name = fileName.section(QLatin1Char('/'), -1).toLower();
    if (!kFiles.contains(name))
        return QString();
    return name.left(name.size() - 4);
}

QString CDataFolders::ServerDatabaseName(const QString& connection, const QString& fileName)
{
    const QString schema = ServerSchemaName(fileName);
    if (connection.isEmpty() || schema.isEmpty())
        return QString();
    // libpq's "options" passes the search path to the server, after the
    // options the connection names itself (kept: a setting the server refuses
    // is refused, never dropped). "public" stays on the path after the file's
    // schema: the layer's own functions and types live there, for every schema.
    return CDaoDatabase::ServerNameWithOptions(connection, QStringLiteral("-csearch_path=") + schema
                                                               + QStringLiteral(",public"));
}

QString CDataFolders::ConnectionProblem(const QString& connection)
{
    if (connection.isEmpty())
        return QString();
    if (!CDaoDatabase::IsServerName(connection))
        return QStringLiteral("\"%1\" не является адресом сервера PostgreSQL (postgresql://… или service=…).")
            .arg(connection);
    // The name as the server's client library reads it: a password anywhere in
    // it (a URI's user part, a parameter or keyword, percent-encoded or quoted).
    QString unreadable;
    if (CDaoDatabase::ServerNameHoldsPassword(connection, &unreadable))
        return QStringLiteral("Пароль не хранится в настройках программы: уберите его из адреса сервера и "
                              "укажите в файле паролей (~/.pgpass) или в файле служб (~/.pg_service.conf).");
    // A name that cannot be read could hide one, and would not connect.
    if (!unreadable.isEmpty())
        return QStringLiteral("Адрес сервера не читается: %1").arg(unreadable);
    return QString();
}

QString CDataFolders::GetTablesDbPath() const
{
    if (!dbConnection.isEmpty())
        return ServerDatabaseName(dbConnection, QStringLiteral("tables.mdb"));
    return Inside(dbFolder, QStringLiteral("tables.mdb"));
}

QString CDataFolders::GetServDbPath() const
{
    if (!dbConnection.isEmpty())
        return ServerDatabaseName(dbConnection, QStringLiteral("serv.mdb"));
    return Inside(dbFolder, QStringLiteral("serv.mdb"));
}

QString CDataFolders::GetRegisterDbPath() const
{
    if (!dbConnection.isEmpty())
        return ServerDatabaseName(dbConnection, ProfileOf(program).registerDbName);
    return Inside(registerFolder, ProfileOf(program).registerDbName);
}

QString CDataFolders::GetRegisterTemplatePath(const QString& name) const
{
    return Inside(registerFolder, name + QStringLiteral(".adf"));
}

QString CDataFolders::GetFragmentListPath(const QString& name) const
{
    return Inside(fragmentsFolder, name + QStringLiteral(".lst"));
}

QString CDataFolders::GetTableFormPath(const QString& tableName) const
{
    return Inside(dbFolder, tableName + QStringLiteral(".dsc"));
}

QString CDataFolders::GetClausesListPath() const { return Inside(dbFolder, QStringLiteral("clauses.lst")); }

QString CDataFolders::GetStylesFilePath() const { return Inside(dbFolder, ProfileOf(program).stylesFileName); }

QString CDataFolders::GetLayoutTemplatePath(const QString& name) const
{
    if (!ProfileOf(program).layoutTemplates)
        return QString();
    return Inside(privateDataFolder, name + QStringLiteral(".adf"));
}

QString CDataFolders::GetConverterPath() const { return Inside(programFolder, QStringLiteral("quorvex.exe")); }

QString CDataFolders::GetDialogLibraryPath() const
{
    const QString name = QStringLiteral("mervan16.dll");
    const QString candidates[] = {Inside(privateDataFolder, name),
                                  Inside(programFolder, QStringLiteral("private/") + name)};
    for (const QString& candidate : candidates)
        if (FileExists(candidate))
            return candidate;
    return Inside(programFolder, name);
}

QString CDataFolders::ResolvePicturePath(const QString& picturePath, const QString& documentPath) const
{
    if (picturePath.isEmpty())
        throw std::invalid_argument("empty picture path");
    if (picturePath.startsWith(QLatin1Char('/')))
        return picturePath;
    if (IsForeignAbsolute(picturePath))
        return QString();

    QString relative = picturePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return QString();

    const QString inPictures = Inside(picturesFolder, relative);
    if (FileExists(inPictures))
        return inPictures;

    const qsizetype slash = documentPath.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString besideDocument = Inside(documentPath.left(slash + 1), relative);
        if (FileExists(besideDocument))
            return besideDocument;
    }
    return Inside(myPicturesFolder, relative);
}

QString CDataFolders::AutosavePrefix(ProgramId program)
{
    return ProfileOf(program).autosavePrefix;
}

bool CDataFolders::IsAutosaveCopyName(const QString& fileName)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        const QString prefix = AutosavePrefix(program);
        if (!prefix.isEmpty() && fileName.startsWith(prefix))
            return true;
    }
    return false;
}

QString CDataFolders::KeptAsideCopyPath(const QString& filePath, AsideReason reason)
{
    const QFileInfo file(filePath);
    const QString folder = filePath.left(filePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString base = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    QString what;
    switch (reason) {
    case AsideReason::Damaged: what = QStringLiteral("повреждённая копия автосохранения"); break;
    case AsideReason::Unreadable: what = QStringLiteral("нечитаемая копия автосохранения"); break;
    case AsideReason::Newer: what = QStringLiteral("более новая копия автосохранения"); break;
    case AsideReason::Unsaved: what = QStringLiteral("несохранённая копия автосохранения"); break;
    }
    for (int n = 1;; ++n) {
        const QString mark = n == 1 ? QStringLiteral(" (%1)").arg(what) : QStringLiteral(" (%1 %2)").arg(what).arg(n);
        const QString candidate = folder + base + mark + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString CDataFolders::RestoreFromBackup(const QString& filePath,
                                        const std::function<bool(const QString& copyPath)>& copyLoads,
                                        BackupCheck when,
                                        const std::function<bool(const QString& copyPath)>& ownCopy,
                                        const QString& givenCopyPath, std::optional<bool> holdsWork,
                                        bool* putBack) const
{
    if (putBack)
        *putBack = false;
    const qsizetype slash = filePath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash == filePath.size() - 1)
        return filePath;
    const QString copyPath = givenCopyPath.isEmpty()
                                 ? filePath.left(slash + 1) + AutosavePrefix(program) + filePath.mid(slash + 1)
                                 : givenCopyPath;
    const bool another = when == BackupCheck::OpeningAnother;
    const bool older = when == BackupCheck::OpeningOlder;
    const QFileInfo copy(copyPath);
    if (!copy.exists())
        return filePath;
    if (!copy.isFile()) {
        // A folder (or another thing that is no file) in the copy's place: no
        // autosave can be written there; the user learns it now, not first at
        // the next change. Nothing of it is touched.
        if (when == BackupCheck::Opening)
            ShowMessage((copy.isDir() ? QStringLiteral("На месте копии автосохранения файла \"%1\" находится "
                                                       "папка \"%2\": копия автосохранения не может быть "
                                                       "записана. Переименуйте или удалите эту папку.")
                                      : QStringLiteral("На месте копии автосохранения файла \"%1\" находится "
                                                       "\"%2\", а не файл: копия автосохранения не может быть "
                                                       "записана. Переименуйте или удалите его."))
                            .arg(ShownPath(filePath), ShownPath(copyPath)));
        return filePath;
    }
    // Only a copy newer than the file holds work the file lacks; an older copy
    // (left behind while the file was saved since) would throw that work away.
    const QFileInfo file(filePath);
    // (OpeningOlder: the caller found that the file was written since by
    // another program, without this copy's work.)
    // Where the copy's record decided, it decides: not the times.
    if (holdsWork.has_value() && !*holdsWork)
        return filePath;
    if (!holdsWork.has_value() && !another && !older && file.exists() && copy.lastModified() <= file.lastModified())
        return filePath;
    // Before a write, the copy that the writing document wrote itself (or took
    // in when it was opened) holds nothing the document lacks.
    const bool writing = when != BackupCheck::Opening;
    if (writing && ownCopy && ownCopy(copyPath))
        return filePath;
    // A write-protected template is never replaced (a rename would ignore its
    // permissions, even for root); at opening its copy is offered instead: the
    // document may be opened from the copy, and the copy stays either way.
    const bool writeProtected = file.exists() && !(file.permissions() & QFileDevice::WriteOwner);
    if (writeProtected && when == BackupCheck::Saving)
        return filePath;

    // A copy that cannot be read, or one cut off by a crash or a full disk,
    // must not replace the file, and must not be lost either (the next
    // autosave or the close would write over it or delete it): the file is
    // kept as it is, the copy is kept under another name (so that it is never
    // offered again at the next opening), and the user is told where it lies.
    const FileRead copyRead = ReadFileWhole(copyPath);
    const QByteArray data = copyRead.bytes;
    const bool readable = copyRead.IsRead();
    const bool loads = readable && copyLoads && copyLoads(copyPath);
    if (loads && !writing) {
        if (writeProtected) {
            const MsgReply reply = ShowMessage(
                QStringLiteral("Файл \"%1\" защищен от записи, а рядом с ним лежит более новая копия "
                               "автосохранения \"%2\" с изменениями, которых в файле нет.\n\nОткрыть копию? "
                               "Файл останется как есть, копия сохранится.")
                    .arg(ShownPath(filePath), ShownPath(copyPath)),
                MsgButtons::YesNo, MsgIcon::Question);
            return reply == MsgReply::Yes ? copyPath : filePath;
        }
        // The document reads the bytes put back, not the file again: another
        // program may write the file the moment after.
        if (WriteFileWhole(filePath, data)) {
            if (putBack)
                *putBack = true;
            return copyPath;
        }
        // A copy that cannot be written back is opened itself and stays for
        // the next opening; the file stays as it was, and the user is told.
        ShowMessage(TextWithReason(QStringLiteral("Не удалось вернуть в файл \"%1\" изменения из копии "
                                                  "автосохранения \"%2\", оставшейся после аварийного завершения "
                                                  "программы.")
                                       .arg(ShownPath(filePath), ShownPath(copyPath)),
                                   WriteFailureReason(filePath))
                        + QStringLiteral("\nДокумент открывается из копии; файл остался в прежнем виде, копия "
                                         "сохраняется. Сохраните документ, чтобы изменения попали в файл."),
                    MsgButtons::Ok, MsgIcon::Warning);
        return copyPath;
    }
    // Before a write, a newer copy that loads but was not written by the
    // writing document (another program's, another workstation's, or one the
    // user declined to open) holds work that neither the file nor the document
    // has: it is neither read into the file nor written over, but set aside
    // like a copy that does not load.
    QString what;
    AsideReason reason = AsideReason::Damaged;
    if (loads && older) {
        reason = AsideReason::Unsaved;
        what = QStringLiteral("Рядом с файлом \"%1\" осталась копия автосохранения программы, завершившейся "
                              "аварийно, с изменениями, которых в файле нет; файл с тех пор сохранен другой "
                              "программой или на другом рабочем месте. Файл открывается в прежнем виде: изменения "
                              "из копии в него не внесены.");
    } else if (loads && another) {
        reason = AsideReason::Newer;
        what = QStringLiteral("Рядом с файлом \"%1\" осталась еще одна копия автосохранения программы, "
                              "завершившейся аварийно. Файл открывается с изменениями из другой копии: "
                              "изменения из этой копии в него не внесены.");
    } else if (loads) {
        reason = AsideReason::Newer;
        what = QStringLiteral("Копия автосохранения файла \"%1\" новее самого файла и записана не этим окном "
                              "документа (другой программой, на другом рабочем месте или при прежнем открытии "
                              "файла).");
    } else if (readable) {
        what = QStringLiteral("Копия автосохранения файла \"%1\" повреждена и не может быть прочитана.");
    } else {
        reason = AsideReason::Unreadable;
        what = QStringLiteral("Копию автосохранения файла \"%1\" не удалось прочитать (нет доступа к ней или "
                              "ошибка чтения).");
    }
    what = what.arg(ShownPath(filePath));
    if (when == BackupCheck::Saving)
        what += QStringLiteral(" Файл сохраняется из открытого документа: изменения из копии в него не внесены.");
    else if (when == BackupCheck::AutoSaving)
        what += QStringLiteral(" Копия автосохранения записывается заново из открытого документа: изменения из "
                               "прежней копии в неё не внесены.");
    else if (!another && !(older && loads) && file.exists())
        what += QStringLiteral(" Файл открывается в прежнем виде: изменения из копии в него не внесены.");
    const QString aside = KeptAsideCopyPath(filePath, reason);
    if (QFile::rename(copyPath, aside))
        ShowMessage(what + QStringLiteral("\n\nКопия сохранена под именем \"%1\".").arg(ShownPath(aside)));
    else
        ShowMessage(what + QStringLiteral("\n\nКопию не удалось переименовать; она осталась в файле \"%1\".")
                               .arg(ShownPath(copyPath)));
    return filePath;
}

// ---------------------------------------------------------------------------
// First-run preparation

QString CDataFolders::InstallPath(const QString& relative) const
{
    // The installation tree is matched without regard to case ("Archives/ARCHIVES.LTR"
    // is "archives/archives.ltr" of the tree).
    if (!IsUsableFolder(programFolder))
        return QString();
    QString path = programFolder;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString entry = FindEntryNoCase(path, parts.at(i));
        if (entry.isEmpty())
            return QString();
        path += entry;
        if (i + 1 < parts.size() || relative.endsWith(QLatin1Char('/')))
            path += kSlash;
    }
    return path;
}

void CDataFolders::CopyInstallFile(const QString& installRelative, const QString& target) const
{
    const QString source = InstallPath(installRelative);
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return;
    // Fails, leaving the target alone, when it exists; a new copy gets its
    // folder's group and rights.
    if (QFile::copy(source, target))
        ShareLikeFolder(target);
}

void CDataFolders::PrepareFolder(QString valueName)
{
    const ProgramProfile& profile = ProfileOf(program);
    if (valueName == Name(kLocalWorkspace)) {
        // The per-user data folder that holds the application data folder may be
        // missing in a new account (the documents folder is made when it is asked for).
        MakeFolder(localWorkspaceFolder);
        if (IsUsableFolder(appDataFolder))
            QDir().mkpath(QFileInfo(QDir::cleanPath(appDataFolder)).path());
        MakeFolder(appDataFolder);
        MakeFolder(privateFolder);
        MakeFolder(privateDataFolder);
        MakeFolder(dictFolder);
        MakeFolder(tempFolder);
        if (profile.ownDictionaries)
            CopyFolderFiles(InstallPath(QStringLiteral("dict/")), dictFolder, QStringLiteral("*.*"));
        else
            CopyFolderFiles(InstallPath(QStringLiteral("private/")), privateDataFolder, QStringLiteral("*.adf"));
        for (const char* file : {"pravek.htm", "mervan16.dll", "lorant64.dll", "tervik.cjstyles"})
            CopyInstallFile(QStringLiteral("private/") + Name(file), Inside(privateDataFolder, Name(file)));
    } else if (valueName == Name(kLocalTemplates)) {
        MakeFolder(localTemplatesFolder);
        CopyFolderFiles(InstallPath(QStringLiteral("templates/")), localTemplatesFolder, QStringLiteral("*.*"));
    } else if (valueName == Name(kLocalDb)) {
        MakeFolder(localDbFolder);
        for (const char* file : {"tables.mdb", "serv.mdb", "clauses.lst", "custom.dic", "stylesgallery.dat", "stl.dat"})
            CopyInstallFile(QStringLiteral("data/") + Name(file), Inside(localDbFolder, Name(file)));
        CopyFolderFiles(InstallPath(QStringLiteral("data/")), localDbFolder, QStringLiteral("*.dsc"));
    } else if (valueName == Name(kLocalRegister)) {
        MakeFolder(localRegisterFolder);
        CopyInstallFile(QStringLiteral("archives/") + profile.registerDbName,
                        Inside(localRegisterFolder, profile.registerDbName));
        if (profile.filesInBinders)
            CopyInstallFile(QStringLiteral("archives/archives.ltr"), Inside(localRegisterFolder, QStringLiteral("archives.ltr")));
        // Each program gets its own templates: program A's register pages never
        // land among program B's binders, nor the other way round.
        for (const QString& name : profile.registerTemplates)
            CopyInstallFile(QStringLiteral("archives/") + name, Inside(localRegisterFolder, name));
    } else if (valueName == Name(kLocalFragments)) {
        MakeFolder(localFragmentsFolder);
        CopyFolderFiles(InstallPath(QStringLiteral("snippets/")), localFragmentsFolder, QStringLiteral("*.lst"));
    } else if (valueName == Name(kLocalPictures)) {
        MakeFolder(localPicturesFolder);
        CopyFolderFiles(InstallPath(QStringLiteral("images/")), localPicturesFolder, QStringLiteral("*.*"));
    }
}

void CDataFolders::CopyFolderFiles(QString source, QString target, QString pattern)
{
    if (!IsUsableFolder(source) || !IsUsableFolder(target))
        return;
    CopyTree(FolderText(source), FolderText(target), pattern, 0);
}

void CDataFolders::CopyTree(const QString& source, const QString& target, const QString& pattern, int depth)
{
    // A folder linked into itself would never end.
    if (depth > 64)
        return;
    const QFileInfoList entries = QDir(source).entryInfoList(
        NameFilters(pattern), ListFilters(), QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            if (QDir().mkdir(target + name))
                ShareLikeFolder(target + name, SharedMade::Folder);
            CopyTree(source + name + kSlash, target + name + kSlash, pattern, depth + 1);
        } else if (!IsAutosaveCopyName(name) && !CSharedFileLock::IsLockFileName(name)
                   && !IsWriterTemporaryName(name)) {
            // An autosave copy, a lock file or a writer's temporary (a kept
            // copy, a new version) left in the tree is no file of its own.
            if (QFile::copy(source + name, target + name))
                ShareLikeFolder(target + name);
        }
    }
}
