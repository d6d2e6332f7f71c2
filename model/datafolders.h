#pragma once
// Every data folder of the program and every data path built from them.
//
// Two folder sets exist: the local set (one user on one computer) and the network
// set (folders shared by several workstations); `sourceType` says which is current.
// The folders are filled once at start-up by `Initialize`, which also prepares the
// local folders on a first run (creates them and copies the installation files
// into them) and rescans the template libraries.
//
// Folder texts use "/" and every folder this class computes ends with "/";
// backslashes in folder texts read from the settings become "/". The path getters
// append file names directly and never test existence: callers test the result
// with `FileExists` and report missing data with the missing-data-source warning.
// A getter whose folder is empty (or not an absolute folder) gives an empty text,
// never a bare file name, so a missing folder always reads as missing data.
//
// Both programs use this class; the program (the current profile's at `Initialize`)
// decides the private folder, the register (binder) folder, the register database,
// the style table and what first run copies.
//
// The network set may name a database server (`networkDbConnection`, a PostgreSQL
// connection: a libpq URI or a service/keyword string, never holding a password).
// While that set is current, the database getters (`GetTablesDbPath`,
// `GetServDbPath`, `GetRegisterDbPath`) give the server database of each file
// instead of a path: the connection with the file's own schema on the server
// (`ServerDatabaseName`: "tables.mdb" is the schema "tables", "serv.mdb" "serv",
// "registry.mdb" "registry", "archives.mdb" "archives"), so the four databases
// keep their own tables side by side in one server database. `FileExists` takes
// such a name as existing when the server database opens. The local set and a
// network set without a connection name files as before.
#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/program.h"

class CDataFolders {
public:
    CDataFolders() = default;

    // Start-up: special folders, the settings values (first-run preparation
    // included) and the current set with its libraries.
    void Initialize();
    // The same for a command that only reads (the tool's compose, expand,
    // variables): nothing is made or written. A folder the settings do not
    // name yet is the installation's own (its templates, data, registers,
    // fragments and pictures), never a new folder under the documents.
    void InitializeToRead();
    void LoadFromRegistry();
    // Makes set `type` current (2 network, anything else local) and rescans the libraries.
    void SelectSource(int type);
    // Writes one text value under the program's settings key.
    void SaveValue(const QString& valueName, const QString& text);
    // Rebuilds `libraryMap`; an empty folder starts a fresh map at `templatesFolder`.
    void ScanLibraries(const QString& folder);
    // Deletes the folder values, initialises again with the defaults and tells the user.
    void RestoreDefaults();

    // First-run preparation of one local folder value ("folder_local_workspace" …).
    void PrepareFolder(QString valueName);
    // Copies the tree under `source` into `target` by a file pattern ("*.*", "*.adf"),
    // never overwriting a file. Both folders end with "/"; the pattern ignores case.
    void CopyFolderFiles(QString source, QString target, QString pattern);

    // True when a file or a folder exists at the path (false for an empty path). A
    // server database name (`CDaoDatabase::IsServerName`) exists when it opens:
    // an unreachable server reads as missing data, as a missing file does.
    static bool FileExists(const QString& path);

    // The server database of one of the program's database files on a connection:
    // the connection with the search path set to the file's schema (its name
    // without ".mdb", lower case), then "public" (where the layer keeps its own
    // functions). Empty when the connection is empty.
    static QString ServerDatabaseName(const QString& connection, const QString& fileName);
    // The schema that holds a database file's tables on the server ("tables" for
    // "tables.mdb"); empty for a name that is not a database file of the program.
    static QString ServerSchemaName(const QString& fileName);
    // Why a connection text cannot be stored, or empty when it can: a text that is
    // not a server name, or one that holds a password (which belongs in libpq's
    // password file or service file, never in the program's settings).
    static QString ConnectionProblem(const QString& connection);

    // Paths on the current folder set.
    QString GetTablesDbPath() const;
    QString GetServDbPath() const;
    QString GetRegisterDbPath() const; // program B: the binder database
    QString GetRegisterTemplatePath(const QString& name) const;
    QString GetFragmentListPath(const QString& name) const;
    QString GetTableFormPath(const QString& tableName) const;
    QString GetClausesListPath() const;
    QString GetStylesFilePath() const;
    QString GetLayoutTemplatePath(const QString& name) const; // empty in program B
    QString GetConverterPath() const;
    QString GetDialogLibraryPath() const;

    // The template file of a library element: `folder` is the element's folder text
    // (relative to the current library's folder, or to the register folder for kind
    // 2, or absolute). Empty when the base folder is unknown or the path would
    // leave its folder.
    QString GetTemplatePath(const QString& name, const QString& folder, int kind);
    QString GetGuideTemplatePath(const QString& name, const QString& folder);
    // True when the file lies in the folder of the step-by-step guide's library
    // (or below it); false when there is no such library.
    bool IsGuideTemplatePath(const QString& path) const;
    // True for a file of the installation's own data (below the program
    // folder): the samples and templates every user's folders are set up
    // from. The programs never write there; such a file opens as a
    // write-protected one.
    bool IsInstalledDataPath(const QString& path) const;
    // The same against the folder of the named library.
    QString GetLibraryTemplatePath(const QString& libraryName, const QString& name, const QString& folder);
    // The folder and the ".ltr" file of a library ("" = the current library); empty
    // when the library is not in the map (no other library is substituted).
    QString GetLibraryFolder(const QString& libraryName);
    QString GetLibraryFilePath(const QString& libraryName);
    // The first "*.ltr" file of the register folder (any case), or an empty text.
    QString FindRegisterLibraryFile() const;

    // Where a picture named in a field is looked for. Throws std::invalid_argument
    // for an empty picture path. A relative path never leaves its folder; a path
    // that can name nothing here (a Windows drive or network path) gives an empty text.
    QString ResolvePicturePath(const QString& picturePath, const QString& documentPath) const;

    // When the autosave copy is checked: before the file is opened, before
    // the open document is written into it, or before the open document
    // writes its autosave copy (the messages say what happens to the file).
    // OpeningAnother: at opening, a further copy left by another program that
    // ended abnormally, when one copy was already put back over the file.
    // OpeningOlder: at opening, a copy left by a program that ended abnormally
    // that is older than the file and differs from it: the file was written
    // since by another program (its save, or its own copy put back), which
    // this program's work never reached.
    enum class BackupCheck { Opening, Saving, AutoSaving, OpeningAnother, OpeningOlder };
    // Before a template file is opened: copies its autosave copy back over it when
    // the copy exists, is newer than the file and loads (copyLoads reads the copy
    // without showing anything; the document layer gives it). A newer copy that
    // cannot be read or does not load never replaces the file and is never
    // lost: it is moved aside beside the file under the name KeptAsideCopyPath
    // gives, and the user is told. A folder in the copy's place is told of at
    // opening and left alone. A write-protected file is never replaced: at
    // opening a newer copy that loads is offered (Yes/No), and the copy stays.
    // Before a write (Saving, AutoSaving) a newer copy is never read into the
    // file: unless ownCopy says the writing document wrote it (or took it in
    // when it was opened), it is set aside as above, a copy that loads as
    // "more recent", and the user is told. An older copy is left alone.
    // OpeningAnother: the copy holds work of its own that the file, just
    // written from another copy, lacks, whatever its time: it is set aside as
    // a newer copy (one that does not load as a damaged one) and the user is
    // told where it lies. OpeningOlder: likewise, as an unsaved copy; the file
    // is opened as it is.
    // Gives the file to read: the copy when its work was taken in (put back
    // over the file, chosen for a write-protected one, or, when it could not
    // be written back, which is told, opened from the copy while the file
    // stays as it was), else filePath; *putBack (when given) says whether the
    // copy's bytes were written into the file.
    // copyPath names the copy to check (each program keeps its own copy of a
    // file it has open); empty: the copy AutosavePrefix + the file name.
    // holdsWork, when given, is what the copy's record decided: whether the
    // copy holds work the file lacks. It then stands for the comparison of
    // the times, which a coarse clock, a touched file or a time that could
    // not be set makes say the wrong thing.
    QString RestoreFromBackup(const QString& filePath,
                           const std::function<bool(const QString& copyPath)>& copyLoads,
                           BackupCheck when = BackupCheck::Opening,
                           const std::function<bool(const QString& copyPath)>& ownCopy = {},
                           const QString& copyPath = QString(), std::optional<bool> holdsWork = std::nullopt,
                           bool* putBack = nullptr) const;
    // Why a copy is set aside, and so what its name says.
    enum class AsideReason { Damaged, Unreadable, Newer, Unsaved };
    // The free name beside the file under which a copy is kept aside: "T.adf"
    // gives "T (повреждённая копия автосохранения).adf" for a copy that does not
    // load, "T (нечитаемая копия автосохранения).adf" for one that could not be
    // read at all, "T (несохранённая копия автосохранения).adf" for one older
    // than the file with work the file lacks, "T (более новая копия автосохранения).adf" for another's
    // copy that loads; then "… 2).adf" and so on.
    static QString KeptAsideCopyPath(const QString& filePath, AsideReason reason = AsideReason::Damaged);
    // The prefix of an autosave copy beside its file ("~@"; program B "~$").
    static QString AutosavePrefix(ProgramId program);
    // Whether the file name is an autosave copy's: it starts with either
    // program's autosave prefix.
    static bool IsAutosaveCopyName(const QString& fileName);

    // Program B: called with the styles file after the folder set changed, while the
    // main window exists (it empties its style galleries and reloads its style table).
    void SetStyleGalleryReloadHook(std::function<void(const QString& stylesFile)> hook);

    // The program whose folders these are (set by `Initialize`).
    ProgramId program = ProgramId::A;

    QString programFolder;
    int32_t sourceType = 0; // 1 local, 2 network; 0 before Initialize
    QString appDataFolder;
    QString workspaceFolder, localWorkspaceFolder, networkWorkspaceFolder, defaultWorkspaceFolder;
    QString privateFolder;
    QString tempFolder;
    QString dictFolder;
    QString templatesFolder, localTemplatesFolder, networkTemplatesFolder, defaultTemplatesFolder;
    QString localLibraryName, networkLibraryName, libraryName;
    // Library name (its ".ltr" file name without the extension) → the folder of the file.
    QMap<QString, QString> libraryMap;
    QString dbFolder, localDbFolder, networkDbFolder, defaultDbFolder;
    QString privateDataFolder;
    QString registerFolder, localRegisterFolder, networkRegisterFolder, defaultRegisterFolder;
    QString fragmentsFolder, localFragmentsFolder, networkFragmentsFolder, defaultFragmentsFolder;
    QString picturesFolder, localPicturesFolder, networkPicturesFolder, defaultPicturesFolder;
    QString myPicturesFolder;
    // The network set's database server ("connection_network_db"; empty: files) and
    // the connection of the current set (empty while the local set is current).
    QString networkDbConnection, dbConnection;

private:
    // False while InitializeToRead runs: nothing is made or written.
    bool m_prepare = true;
    void ScanInto(const QString& folder, QStringList& visited);
    void CopyTree(const QString& source, const QString& target, const QString& pattern, int depth);
    void CopyInstallFile(const QString& installRelative, const QString& target) const;
    QString InstallPath(const QString& relative) const;
    void ReloadStyleGalleries() const;

    std::function<void(const QString&)> m_styleGalleryReload;
};

// The data folders of this program (a part of the application context).
extern CDataFolders& g_dataFolders;

// The installation data folder (the program folder) without a trailing "/".
QString GetProgramFolder();
// The per-user application data folder without a trailing "/"; empty when unknown.
QString GetLocalAppDataFolder();
