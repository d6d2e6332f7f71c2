#pragma once
// What the database paths dialog ("Пути к реестру и базам данных", `CDlgPaths`)
// reads, tests and writes, without its window.
//
// The dialog shows the reference database ("tables.mdb") and the register database
// of the current folder set, tells for each what the user may do with it, and on OK
// stores the two paths as the settings values "PathDb" and "PathArchive". The
// folders in use stay those of `g_dataFolders`; nothing else reads the two values.
#include <QString>

#include "platform/program.h"

// The access texts of the two labels.
QString AccessFullText();     // "Разрешения на доступ: просмотр, изменение, удаление и добавление записей"
QString AccessReadOnlyText(); // "Разрешения на доступ: только просмотр"
QString AccessNoneText();     // "Нет доступа."

// Opens the file as a database (never creating it) and says what the user may do:
// change it, only read it, or nothing (a missing file, a folder, a file that is no
// database). A server database name is opened the same way (nothing: the server
// cannot be reached or refuses). The database is closed again before this returns.
QString ProbeDatabaseAccess(const QString& path);

class CDlgPathsModel {
public:
    explicit CDlgPathsModel(ProgramId program = CurrentProfile().id) : program(program) {}

    // The paths the dialog opens with: `CDataFolders::GetTablesDbPath` and
    // `CDataFolders::GetRegisterDbPath` of `g_dataFolders`.
    static QString InitialDatabasePath();
    static QString InitialRegisterPath();

    // The file pickers: titles, filters (each lists only files of the one name the
    // program uses, in either letter case) and start folders.
    static QString DatabasePickerTitle() { return QStringLiteral("Выбор файла базы данных"); }
    static QString RegisterPickerTitle() { return QStringLiteral("Выбор файла реестра"); }
    QString DatabaseFilter() const;
    QString RegisterFilter() const;
    // The folder part of the reference database path (up to its last "/"), and the
    // register folder of the current set.
    static QString DatabaseStartFolder();
    static QString RegisterStartFolder();

    // The fixed default paths below the program's private application data folder:
    // ".../Halvorn/ТЕРВИК Договор/data/tables.mdb" and ".../archives/registry.mdb".
    static QString DefaultDatabasePath();
    static QString DefaultRegisterPath();
    // Whether both texts already hold the defaults (letter case ignored).
    static bool HoldsDefaults(const QString& databasePath, const QString& registerPath);
    // "По умолчанию" sets the defaults only where the profile offers them.
    bool DefaultsOffered() const { return ProfileOf(program).offersDefaultDataPaths; }

    // OK: each path whose file exists (a server database: that opens) is written
    // ("PathDb", "PathArchive"), even when the other one is missing. Returns the message about the missing files, empty
    // when both exist (then the dialog closes). The probes of the two paths say
    // afterwards whether each was found unreachable.
    QString Accept(const QString& databasePath, const QString& registerPath);
    // "Указанный файл реестра не существует." and its other forms.
    static QString MissingFilesMessage(bool databaseMissing, bool registerMissing);

    ProgramId program;
    // Set by Accept: the register or the database could not be opened at all.
    bool registerUnreachable = false;
    bool databaseUnreachable = false;
};
