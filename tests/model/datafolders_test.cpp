// Data folders: first run, settings values, folder sets, libraries and every path.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "common/testenv.h"
#include "model/abbreviation.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "tervik_buildpaths.h"

namespace {

const ProgramId kPrograms[] = {ProgramId::A, ProgramId::B};

const char* ProgramName(ProgramId program) { return program == ProgramId::A ? "program A" : "program B"; }

bool Exists(const QString& path) { return QFileInfo::exists(path); }

void Touch(const QString& path, const QByteArray& data = QByteArrayLiteral("x"))
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(testenv::WriteFileBytes(path, data)) << path.toStdString();
}

void SetTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

std::optional<QString> StoredSetting(const QString& name)
{
    QString text;
    CSettingsStore store;
    if (!store.ReadRegString(CSettingsStore::SettingsKeyPath(), name, text))
        return std::nullopt;
    return text;
}

// Every test runs in a home of its own: settings, documents, application data,
// and (when a test makes one) its own installation tree.
class DataFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NewHome();
    }

    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
        SetServiceDatabasePathProvider({});
    }

    // A fresh, empty home; the documents folder does not exist yet.
    void NewHome()
    {
        m_home = testenv::UseNewHome(QStringLiteral("home"));
        qunsetenv("TERVIK_DATA_DIR");
        CSettingsStore::SetSettingsFolder(m_home + QStringLiteral("settings"));
        g_dataFolders = CDataFolders();
    }

    // An installation tree of the test's own, used as the program folder.
    QString UseInstallTree()
    {
        const QString tree = m_home + QStringLiteral("install/");
        QDir().mkpath(tree);
        qputenv("TERVIK_DATA_DIR", tree.toUtf8());
        return tree;
    }

    QString Workspace() const { return m_home + QStringLiteral("Documents/ТЕРВИК Документы/"); }

    testenv::SavedHomeEnvironment m_savedEnvironment;
    QString m_home;
};

TEST_F(DataFoldersTest, FirstRunIntoEmptyHomePreparesEveryLocalFolder)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        NewHome();
        SetCurrentProgram(program);
        ASSERT_FALSE(Exists(m_home + QStringLiteral("Documents")));

        CDataFolders& f = g_dataFolders;
        f.Initialize();

        const QString ws = Workspace();
        const QString reg = ws + (program == ProgramId::A ? QStringLiteral("Реестр/") : QStringLiteral("Подшивки/"));
        const QString privateName = program == ProgramId::A ? QStringLiteral("ТЕРВИК Договор/") : QStringLiteral("Tervik Document Rus/");
        EXPECT_EQ(f.programFolder, QStringLiteral(TERVIK_DATA_DIR "/"));
        EXPECT_EQ(f.appDataFolder, m_home + QStringLiteral(".local/share/Halvorn/"));
        EXPECT_EQ(f.privateFolder, f.appDataFolder + privateName);
        EXPECT_EQ(f.privateDataFolder, f.privateFolder + QStringLiteral("data/"));
        EXPECT_EQ(f.tempFolder, f.privateFolder + QStringLiteral("temp/"));
        EXPECT_EQ(f.dictFolder, f.privateFolder + QStringLiteral("dict/"));
        EXPECT_EQ(f.sourceType, 1);
        EXPECT_EQ(f.libraryName, QStringLiteral("Примерная библиотека"));

        // Each local value took its default, was written back and its folder made.
        const struct {
            const char* value;
            QString folder;
            const QString& current;
        } roles[] = {
            {"folder_local_workspace", ws, f.workspaceFolder},
            {"folder_local_templates", ws + QStringLiteral("Шаблоны/"), f.templatesFolder},
            {"folder_local_db", ws + QStringLiteral("База данных/"), f.dbFolder},
            {"folder_local_reestr", reg, f.registerFolder},
            {"folder_local_fragments", ws + QStringLiteral("Фрагменты/"), f.fragmentsFolder},
            {"folder_local_pictures", ws + QStringLiteral("Изображения/"), f.picturesFolder},
        };
        for (const auto& role : roles) {
            SCOPED_TRACE(role.value);
            EXPECT_EQ(StoredSetting(QString::fromLatin1(role.value)), role.folder);
            EXPECT_EQ(role.current, role.folder);
            EXPECT_TRUE(QFileInfo(role.folder).isDir());
        }
        EXPECT_EQ(StoredSetting(QStringLiteral("name_local_library")), QStringLiteral("Примерная библиотека"));
        for (const char* network : {"folder_network_workspace", "folder_network_db", "name_network_library"})
            EXPECT_FALSE(StoredSetting(QString::fromLatin1(network)).has_value()) << network;
        for (const QString& folder : {f.privateDataFolder, f.tempFolder, f.dictFolder})
            EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

        // The installation's databases were copied.
        EXPECT_TRUE(QFileInfo(f.GetServDbPath()).isFile());
        EXPECT_TRUE(QFileInfo(f.GetTablesDbPath()).isFile());
        EXPECT_EQ(f.GetRegisterDbPath(),
                  reg + (program == ProgramId::A ? QStringLiteral("registry.mdb") : QStringLiteral("archives.mdb")));
        EXPECT_TRUE(QFileInfo(f.GetRegisterDbPath()).isFile());
    }
}

TEST_F(DataFoldersTest, SecondRunCopiesNothing)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        NewHome();
        SetCurrentProgram(program);
        g_dataFolders.Initialize();
        const QString serv = g_dataFolders.GetServDbPath();
        const QString tables = g_dataFolders.GetTablesDbPath();
        Touch(serv, QByteArrayLiteral("changed by the user"));
        ASSERT_TRUE(QFile::remove(tables));

        g_dataFolders = CDataFolders();
        g_dataFolders.Initialize();
        EXPECT_EQ(testenv::ReadFileBytes(serv), QByteArrayLiteral("changed by the user"));
        EXPECT_FALSE(Exists(tables)) << "a deleted file comes back only with the defaults";
    }
}

TEST_F(DataFoldersTest, RestoreDefaultsDropsTheNetworkSetAndPreparesAgain)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        NewHome();
        SetCurrentProgram(program);
        CDataFolders& f = g_dataFolders;
        f.Initialize();
        const QString localDb = f.dbFolder;
        const QString net = testenv::MakeTempFolder(QStringLiteral("net"));
        f.SaveValue(QStringLiteral("folder_network_workspace"), net);
        f.SaveValue(QStringLiteral("folder_network_db"), net + QStringLiteral("db/"));
        f.SaveValue(QStringLiteral("name_network_library"), QStringLiteral("Общая"));
        f.SaveValue(QStringLiteral("type_of_source"), QStringLiteral("network"));
        f.Initialize();
        ASSERT_EQ(f.sourceType, 2);
        ASSERT_EQ(f.dbFolder, net + QStringLiteral("db/"));
        ASSERT_TRUE(QFile::remove(localDb + QStringLiteral("tables.mdb")));

        MessageRecorder messages;
        f.RestoreDefaults();

        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral(
            "Файлы данных и пути к ним восстановленны в соответствии с установочными настройками программы.")});
        EXPECT_EQ(f.sourceType, 1);
        EXPECT_EQ(f.dbFolder, localDb);
        EXPECT_TRUE(f.networkWorkspaceFolder.isEmpty());
        for (const char* network : {"folder_network_workspace", "folder_network_db", "name_network_library"})
            EXPECT_FALSE(StoredSetting(QString::fromLatin1(network)).has_value()) << network;
        EXPECT_EQ(StoredSetting(QStringLiteral("type_of_source")), QStringLiteral("network"));
        EXPECT_EQ(StoredSetting(QStringLiteral("folder_local_db")), localDb);
        EXPECT_TRUE(Exists(localDb + QStringLiteral("tables.mdb")));
    }
}

TEST_F(DataFoldersTest, FolderSetChoice)
{
    struct Case {
        const char* what;
        QString typeOfSource;
        bool networkWorkspace;
        bool networkDb;
        int expectedType;
    };
    const Case cases[] = {
        {"capitalised word", QStringLiteral("Network"), true, true, 1},
        {"no network working folder", QStringLiteral("network"), false, true, 1},
        {"network set", QStringLiteral("network"), true, true, 2},
        {"network set without its database folder", QStringLiteral("network"), true, false, 2},
        {"local", QStringLiteral("local"), true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        const QString net = testenv::MakeTempFolder(QStringLiteral("net"));
        CDataFolders& f = g_dataFolders;
        f.SaveValue(QStringLiteral("type_of_source"), c.typeOfSource);
        if (c.networkWorkspace)
            f.SaveValue(QStringLiteral("folder_network_workspace"), net);
        if (c.networkDb)
            f.SaveValue(QStringLiteral("folder_network_db"), net + QStringLiteral("db")); // no final "/"
        f.Initialize();

        EXPECT_EQ(f.sourceType, c.expectedType);
        EXPECT_EQ(StoredSetting(QStringLiteral("type_of_source")), c.typeOfSource);
        if (c.expectedType == 1) {
            EXPECT_EQ(f.dbFolder, f.localDbFolder);
            EXPECT_EQ(f.GetServDbPath(), f.localDbFolder + QStringLiteral("serv.mdb"));
        } else if (c.networkDb) {
            EXPECT_EQ(f.dbFolder, net + QStringLiteral("db/"));
        } else {
            // An empty network folder is missing data, never a bare file name.
            EXPECT_TRUE(f.dbFolder.isEmpty());
            EXPECT_TRUE(f.GetServDbPath().isEmpty());
            EXPECT_TRUE(f.GetTablesDbPath().isEmpty());
            EXPECT_FALSE(CDataFolders::FileExists(f.GetServDbPath()));
        }
    }
}

// The network set's databases on a server: each getter names its file's schema on
// the server while the network set is current; the local set keeps its files; a
// stored connection with a password is never used.
TEST_F(DataFoldersTest, TheNetworkSetNamesADatabaseServer)
{
    struct Case {
        const char* what;
        ProgramId program;
        QString connection;
        QString typeOfSource;
        QString tables, serv, registry; // empty: the files of the set's folders
    };
    const QString uri = QStringLiteral("postgresql://db.office/tervik");
    const QString service = QStringLiteral("service=office");
    const Case cases[] = {
        {"a URI", ProgramId::A, uri, QStringLiteral("network"),
         uri + QStringLiteral("?options=-csearch_path%3Dtables%2Cpublic"),
         uri + QStringLiteral("?options=-csearch_path%3Dserv%2Cpublic"),
         uri + QStringLiteral("?options=-csearch_path%3Dregistry%2Cpublic")},
        {"a URI with parameters, program B", ProgramId::B, uri + QStringLiteral("?sslmode=require"),
         QStringLiteral("network"),
         uri + QStringLiteral("?sslmode=require&options=-csearch_path%3Dtables%2Cpublic"),
         uri + QStringLiteral("?sslmode=require&options=-csearch_path%3Dserv%2Cpublic"),
         uri + QStringLiteral("?sslmode=require&options=-csearch_path%3Darchives%2Cpublic")},
        {"a service name", ProgramId::A, service, QStringLiteral("network"),
         service + QStringLiteral(" options='-csearch_path=tables,public'"),
         service + QStringLiteral(" options='-csearch_path=serv,public'"),
         service + QStringLiteral(" options='-csearch_path=registry,public'")},
        // The connection's own server options stay, the search path after them.
        {"a URI with options of its own", ProgramId::A,
         uri + QStringLiteral("?options=-cstatement_timeout%3D5000&sslmode=require"), QStringLiteral("network"),
         uri + QStringLiteral("?sslmode=require&options=-cstatement_timeout%3D5000%20-csearch_path%3Dtables%2Cpublic"),
         uri + QStringLiteral("?sslmode=require&options=-cstatement_timeout%3D5000%20-csearch_path%3Dserv%2Cpublic"),
         uri + QStringLiteral("?sslmode=require&options=-cstatement_timeout%3D5000%20-csearch_path%3Dregistry%2Cpublic")},
        {"a keyword string with options of its own", ProgramId::A,
         QStringLiteral("service=office options = '-c statement_timeout=5000 -c x.y=\\'a\\'' sslmode=require"),
         QStringLiteral("network"),
         QStringLiteral("service=office sslmode=require "
                        "options='-c statement_timeout=5000 -c x.y=\\'a\\' -csearch_path=tables,public'"),
         QStringLiteral("service=office sslmode=require "
                        "options='-c statement_timeout=5000 -c x.y=\\'a\\' -csearch_path=serv,public'"),
         QStringLiteral("service=office sslmode=require "
                        "options='-c statement_timeout=5000 -c x.y=\\'a\\' -csearch_path=registry,public'")},
        {"the local set current", ProgramId::A, uri, QStringLiteral("local"), {}, {}, {}},
        {"a password in the URI", ProgramId::A, QStringLiteral("postgresql://u:secret@db.office/tervik"),
         QStringLiteral("network"), {}, {}, {}},
        {"a password keyword", ProgramId::A, QStringLiteral("service=office password=secret"),
         QStringLiteral("network"), {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        SetCurrentProgram(c.program);
        const QString net = testenv::MakeTempFolder(QStringLiteral("net"));
        CDataFolders& f = g_dataFolders;
        f.SaveValue(QStringLiteral("type_of_source"), c.typeOfSource);
        f.SaveValue(QStringLiteral("folder_network_workspace"), net);
        f.SaveValue(QStringLiteral("folder_network_db"), net + QStringLiteral("db/"));
        f.SaveValue(QStringLiteral("folder_network_reestr"), net + QStringLiteral("reg/"));
        f.SaveValue(QStringLiteral("connection_network_db"), c.connection);
        f.Initialize();

        const QString registerFile = c.program == ProgramId::A ? QStringLiteral("registry.mdb")
                                                                : QStringLiteral("archives.mdb");
        const bool network = c.typeOfSource == QLatin1String("network");
        const QString db = network ? net + QStringLiteral("db/") : f.localDbFolder;
        const QString reg = network ? net + QStringLiteral("reg/") : f.localRegisterFolder;
        EXPECT_EQ(f.GetTablesDbPath(), c.tables.isEmpty() ? db + QStringLiteral("tables.mdb") : c.tables);
        EXPECT_EQ(f.GetServDbPath(), c.serv.isEmpty() ? db + QStringLiteral("serv.mdb") : c.serv);
        EXPECT_EQ(f.GetRegisterDbPath(), c.registry.isEmpty() ? reg + registerFile : c.registry);
        // The folders of the set stay what they are (templates, pictures …).
        EXPECT_EQ(f.dbFolder, db);
    }
}

TEST(DataFolderConnection, WhatMayBeStoredAndAnUnreachableServer)
{
    const struct {
        const char* text;
        bool storable;
    } cases[] = {
        {"", true},
        {"postgresql://db.office/tervik", true},
        {"postgres://user@db.office:5433/tervik?sslmode=verify-full", true},
        {"service=office", true},
        {"host=db.office dbname=tervik user=юрист", true},
        {"postgresql://user:secret@db.office/tervik", false},
        {"postgresql://:secret@db.office/tervik", false},
        {"postgresql://db.office/tervik?password=secret", false},
        {"postgresql://db.office/tervik?sslmode=require&password=secret", false},
        {"host=db.office password=secret", false},
        {"password = secret host=db.office", false},
        // As the server's client library reads the name: a percent-encoded key,
        // a quoted value, a name it cannot read at all.
        {"postgresql://db.office/tervik?%70assword=secret", false},
        {"postgresql://db.office/tervik?user=u&pass%77ord=secret", false},
        {"host=db.office dbname='tervik' password='sec ret'", false},
        {"host=db.office dbname='tervik", false},
        {"postgresql://db.office/tervik?sslmode", false},
        // The passphrase of the client's key is a secret as the password is.
        {"host=db.office sslpassword=secret", false},
        {"postgresql://db.office/tervik?sslpassword=secret", false},
        // Names that cannot be read: an option libpq does not know, a raw "/"
        // in a URI's password, a scheme that is not PostgreSQL's.
        {"passwd=secret host=db.office", false},
        {"postgresql://user:sec/ret@db.office/tervik", false},
        {"postgresq://user:secret@db.office/tervik", false},
        {"/home/user/registry.mdb", false},
        // A raw "@" in a URI's password, a URI with one slash, a name that
        // gives a password, quoted words holding quotes: refused, never shown.
        {"postgresql://user:P@secret@db.office/tervik", false},
        {"postgresql:/user:secret@db.office/tervik", false},
        {"1host=127.0.0.1 password=secret", false},
        {"host=db.office user=u \"secret\"", false},
        {"host=db.office sec\"ret", false},
        // A file path that merely holds the word is shown as it is.
        {"/home/clerk/password.mdb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString problem = CDataFolders::ConnectionProblem(QString::fromUtf8(c.text));
        EXPECT_EQ(problem.isEmpty(), c.storable);
        // What the check says never shows a secret.
        EXPECT_FALSE(problem.contains(QStringLiteral("sec"))) << problem.toStdString();
    }
    EXPECT_TRUE(CDataFolders::ConnectionProblem(QStringLiteral("/home/clerk/password.mdb"))
                    .contains(QStringLiteral("\"/home/clerk/password.mdb\"")));
    // A server that does not answer reads as missing data, as a missing file does.
    const QString socketFolder = testenv::MakeTempFolder(QStringLiteral("nosrv"));
    EXPECT_FALSE(CDataFolders::FileExists(
        CDataFolders::ServerDatabaseName(QStringLiteral("host=") + socketFolder + QStringLiteral(" dbname=x connect_timeout=2"),
                                         QStringLiteral("registry.mdb"))));
}

TEST_F(DataFoldersTest, StoredFolderTextsUseSlashesAndEndWithOne)
{
    const QString mine = testenv::MakeTempFolder(QStringLiteral("mine"));
    QString stored = mine + QStringLiteral("db");
    stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    g_dataFolders.SaveValue(QStringLiteral("folder_local_db"), stored);
    g_dataFolders.Initialize();
    EXPECT_EQ(g_dataFolders.dbFolder, mine + QStringLiteral("db/"));
    // A folder the user chose is not prepared.
    EXPECT_FALSE(Exists(mine + QStringLiteral("db")));
}

TEST_F(DataFoldersTest, EveryPathGetter)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        const bool a = program == ProgramId::A;
        CDataFolders f;
        f.program = program;
        f.programFolder = QStringLiteral("/inst/");
        f.privateDataFolder = QStringLiteral("/priv/data/");
        f.dbFolder = QStringLiteral("/work/db/");
        f.registerFolder = QStringLiteral("/work/reg/");
        f.fragmentsFolder = QStringLiteral("/work/frag/");

        struct Getter {
            const char* name;
            QString path;
            QString expected;
        };
        const Getter getters[] = {
            {"GetTablesDbPath", f.GetTablesDbPath(), QStringLiteral("/work/db/tables.mdb")},
            {"GetServDbPath", f.GetServDbPath(), QStringLiteral("/work/db/serv.mdb")},
            {"GetRegisterDbPath", f.GetRegisterDbPath(), a ? QStringLiteral("/work/reg/registry.mdb") : QStringLiteral("/work/reg/archives.mdb")},
            {"GetRegisterTemplatePath", f.GetRegisterTemplatePath(QStringLiteral("Выписка")), QStringLiteral("/work/reg/Выписка.adf")},
            {"GetFragmentListPath", f.GetFragmentListPath(QStringLiteral("Адреса")), QStringLiteral("/work/frag/Адреса.lst")},
            {"GetTableFormPath", f.GetTableFormPath(QStringLiteral("юрлицо")), QStringLiteral("/work/db/юрлицо.dsc")},
            {"GetClausesListPath", f.GetClausesListPath(), QStringLiteral("/work/db/clauses.lst")},
            {"GetStylesFilePath", f.GetStylesFilePath(), a ? QStringLiteral("/work/db/stl.dat") : QStringLiteral("/work/db/stylesgallery.dat")},
            {"GetLayoutTemplatePath", f.GetLayoutTemplatePath(QStringLiteral("Книжная")), a ? QStringLiteral("/priv/data/Книжная.adf") : QString()},
            {"GetConverterPath", f.GetConverterPath(), QStringLiteral("/inst/quorvex.exe")},
            {"GetDialogLibraryPath", f.GetDialogLibraryPath(), QStringLiteral("/inst/mervan16.dll")},
        };
        for (const Getter& g : getters)
            EXPECT_EQ(g.path, g.expected) << g.name;

        // No folder, no path: never a bare (relative) file name.
        CDataFolders empty;
        empty.program = program;
        const QString none[] = {
            empty.GetTablesDbPath(), empty.GetServDbPath(), empty.GetRegisterDbPath(),
            empty.GetRegisterTemplatePath(QStringLiteral("x")), empty.GetFragmentListPath(QStringLiteral("x")),
            empty.GetTableFormPath(QStringLiteral("x")), empty.GetClausesListPath(), empty.GetStylesFilePath(),
            empty.GetLayoutTemplatePath(QStringLiteral("x")), empty.GetConverterPath(), empty.GetDialogLibraryPath(),
            empty.GetLibraryFolder(QString()), empty.GetLibraryFilePath(QString()), empty.FindRegisterLibraryFile(),
            empty.GetTemplatePath(QStringLiteral("x"), QStringLiteral("rel"), 0),
            empty.GetTemplatePath(QStringLiteral("x"), QString(), 2),
        };
        for (const QString& path : none)
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
    }
}

TEST_F(DataFoldersTest, DialogLibraryIsLookedForInThePrivateFolderFirst)
{
    const QString tree = testenv::MakeTempFolder(QStringLiteral("dll"));
    CDataFolders f;
    f.programFolder = tree + QStringLiteral("inst/");
    f.privateDataFolder = tree + QStringLiteral("priv/");
    EXPECT_EQ(f.GetDialogLibraryPath(), f.programFolder + QStringLiteral("mervan16.dll"));
    Touch(f.programFolder + QStringLiteral("private/mervan16.dll"));
    EXPECT_EQ(f.GetDialogLibraryPath(), f.programFolder + QStringLiteral("private/mervan16.dll"));
    Touch(f.privateDataFolder + QStringLiteral("mervan16.dll"));
    EXPECT_EQ(f.GetDialogLibraryPath(), f.privateDataFolder + QStringLiteral("mervan16.dll"));
}

TEST_F(DataFoldersTest, LibraryScanAndLookUp)
{
    const QString t = testenv::MakeTempFolder(QStringLiteral("lib"));
    Touch(t + QStringLiteral("Alpha.ltr"));
    Touch(t + QStringLiteral("sub/Beta.ltr"));
    Touch(t + QStringLiteral("sub/deeper/Alpha.ltr"));
    Touch(t + QStringLiteral("Gamma.LTR"));
    Touch(t + QStringLiteral("notes.txt"));

    CDataFolders f;
    f.templatesFolder = t;
    f.libraryName = QStringLiteral("Beta");
    f.ScanLibraries(QString());

    QMap<QString, QString> expected{{QStringLiteral("Alpha"), t + QStringLiteral("sub/deeper/")},
                                    {QStringLiteral("Beta"), t + QStringLiteral("sub/")}};
    EXPECT_EQ(f.libraryMap, expected) << "the one found last wins; \".LTR\" is not a library of the map";

    EXPECT_EQ(f.GetLibraryFolder(QString()), t + QStringLiteral("sub/"));
    EXPECT_EQ(f.GetLibraryFilePath(QString()), t + QStringLiteral("sub/Beta.ltr"));
    EXPECT_EQ(f.GetLibraryFilePath(QStringLiteral("Alpha")), t + QStringLiteral("sub/deeper/Alpha.ltr"));

    // An unknown library is missing data: no other library is put in its place.
    EXPECT_TRUE(f.GetLibraryFolder(QStringLiteral("Нет такой")).isEmpty());
    EXPECT_TRUE(f.GetLibraryFilePath(QStringLiteral("Нет такой")).isEmpty());
    EXPECT_TRUE(f.GetGuideTemplatePath(QStringLiteral("Шаг 1"), QString()).isEmpty());
    EXPECT_EQ(f.libraryName, QStringLiteral("Beta"));

    // A non-empty folder is scanned into the map as it is.
    const QString more = testenv::MakeTempFolder(QStringLiteral("more"));
    Touch(more + QStringLiteral("Пошаговое руководство.ltr"));
    f.ScanLibraries(more);
    EXPECT_EQ(f.libraryMap.size(), 3);
    EXPECT_EQ(f.GetGuideTemplatePath(QStringLiteral("Шаг 1"), QString()), more + QStringLiteral("Шаг 1.adf"));
    // Any library's template, read against that library's folder.
    EXPECT_EQ(f.GetLibraryTemplatePath(QStringLiteral("Alpha"), QStringLiteral("Шаг 1"), QString()),
              t + QStringLiteral("sub/deeper/Шаг 1.adf"));
    EXPECT_EQ(f.GetLibraryTemplatePath(QStringLiteral("Alpha"), QStringLiteral("Шаг 1"), QStringLiteral("Папка")),
              t + QStringLiteral("sub/deeper/Папка/Шаг 1.adf"));
    EXPECT_TRUE(f.GetLibraryTemplatePath(QStringLiteral("Нет такой"), QStringLiteral("Шаг 1"), QString()).isEmpty());

    // The register folder's library file is found whatever the case of ".ltr".
    f.registerFolder = testenv::MakeTempFolder(QStringLiteral("reg"));
    EXPECT_TRUE(f.FindRegisterLibraryFile().isEmpty());
    Touch(f.registerFolder + QStringLiteral("ARCHIVES.LTR"));
    EXPECT_EQ(f.FindRegisterLibraryFile(), f.registerFolder + QStringLiteral("ARCHIVES.LTR"));
}

// The guide's read-only protection covers the installed guide's own folder
// (below the templates folder), whichever guide library the scan met last: a
// copy of the guide folder elsewhere in the tree is the user's to change.
TEST_F(DataFoldersTest, OnlyTheInstalledGuidesFolderIsTheGuide)
{
    const QString t = testenv::MakeTempFolder(QStringLiteral("guide"));
    const QString installed = t + QStringLiteral("Пошаговое руководство/");
    const QString copy = t + QStringLiteral("Я/Мои копии/Пошаговое руководство/");
    for (const QString& folder : {installed, copy}) {
        Touch(folder + QStringLiteral("Пошаговое руководство.ltr"));
        Touch(folder + QStringLiteral("Шаг 1.adf"));
        Touch(folder + QStringLiteral("Раздел/Шаг 2.adf"));
    }
    Touch(t + QStringLiteral("Договор.adf"));
    QFile::link(installed, t + QStringLiteral("ссылка"));

    CDataFolders f;
    f.templatesFolder = t;
    f.ScanLibraries(QString());
    // The copy is met last, but the guide's name stays the installed guide's:
    // help and the library list open the read-only guide.
    ASSERT_EQ(f.libraryMap.value(QStringLiteral("Пошаговое руководство")), installed);
    ASSERT_EQ(f.GetGuideTemplatePath(QStringLiteral("Шаг 1"), QString()), installed + QStringLiteral("Шаг 1.adf"));

    struct Case {
        const char* what;
        QString path;
        bool guide;
    };
    const Case cases[] = {
        {"the installed guide's template", installed + QStringLiteral("Шаг 1.adf"), true},
        {"one in a folder of the guide", installed + QStringLiteral("Раздел/Шаг 2.adf"), true},
        {"the same through a link", t + QStringLiteral("ссылка/Шаг 1.adf"), true},
        {"the same through \"..\"", copy + QStringLiteral("../../../Пошаговое руководство/Шаг 1.adf"), true},
        {"the copy's template", copy + QStringLiteral("Шаг 1.adf"), false},
        {"the copy's folder", copy + QStringLiteral("Раздел/Шаг 2.adf"), false},
        {"a template of the user's", t + QStringLiteral("Договор.adf"), false},
        {"the guide's folder itself", installed, false},
        {"empty", QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.IsGuideTemplatePath(c.path), c.guide) << c.what;

    // No guide where the installation puts it: nothing is the guide.
    QFile::remove(installed + QStringLiteral("Пошаговое руководство.ltr"));
    EXPECT_FALSE(f.IsGuideTemplatePath(installed + QStringLiteral("Шаг 1.adf")));
    EXPECT_FALSE(f.IsGuideTemplatePath(copy + QStringLiteral("Шаг 1.adf")));
    Touch(installed + QStringLiteral("Пошаговое руководство.ltr"));
    f.templatesFolder.clear();
    EXPECT_FALSE(f.IsGuideTemplatePath(installed + QStringLiteral("Шаг 1.adf")));
}

TEST_F(DataFoldersTest, TemplatePathOfALibraryElement)
{
    CDataFolders f;
    f.libraryMap.insert(QStringLiteral("Lib"), QStringLiteral("/d/Lib/"));
    f.libraryName = QStringLiteral("Lib");
    f.registerFolder = QStringLiteral("/d/reg/");

    struct Case {
        QString folder;
        int kind;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("  Аренда\\ "), 0, QStringLiteral("/d/Lib/Аренда/Договор.adf")},
        {QStringLiteral("\\Аренда\\Жильё\\"), 0, QStringLiteral("/d/Lib/Аренда/Жильё/Договор.adf")},
        {QString(), 0, QStringLiteral("/d/Lib/Договор.adf")},
        {QString(), 2, QStringLiteral("/d/reg/Договор.adf")},
        {QStringLiteral("Выписки"), 2, QStringLiteral("/d/reg/Выписки/Договор.adf")},
        {QStringLiteral("/srv/share//"), 0, QStringLiteral("/srv/share/Договор.adf")},
        {QStringLiteral("C:"), 0, QString()},                     // a Windows drive names nothing here
        {QStringLiteral("\\\\server\\share\\"), 0, QString()},    // nor a Windows network folder
        {QStringLiteral("..\\..\\etc"), 0, QString()},            // out of the library
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.GetTemplatePath(QStringLiteral("Договор"), c.folder, c.kind), c.expected)
            << "folder \"" << c.folder.toStdString() << "\" kind " << c.kind;

    // Without the library the element has no path (the Part's relative path is refused).
    CDataFolders noLibrary;
    EXPECT_TRUE(noLibrary.GetTemplatePath(QStringLiteral("Договор"), QStringLiteral("Аренда"), 0).isEmpty());
}

TEST_F(DataFoldersTest, PicturePath)
{
    const QString t = testenv::MakeTempFolder(QStringLiteral("pic"));
    CDataFolders f;
    f.picturesFolder = t + QStringLiteral("pictures/");
    f.myPicturesFolder = t + QStringLiteral("my/");
    const QString document = t + QStringLiteral("docs/Договор.adf");
    Touch(f.picturesFolder + QStringLiteral("logo.png"));
    Touch(t + QStringLiteral("docs/photo.jpg"));

    struct Case {
        QString picture;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/abs/x.png"), QStringLiteral("/abs/x.png")},
        {QStringLiteral("logo.png"), f.picturesFolder + QStringLiteral("logo.png")},
        {QStringLiteral("\\logo.png"), f.picturesFolder + QStringLiteral("logo.png")},
        {QStringLiteral("photo.jpg"), t + QStringLiteral("docs/photo.jpg")},
        {QStringLiteral("none.png"), f.myPicturesFolder + QStringLiteral("none.png")},
        {QStringLiteral("sub\\none.png"), f.myPicturesFolder + QStringLiteral("sub/none.png")},
        {QStringLiteral("C:\\pics\\a.png"), QString()},
        {QStringLiteral("../../etc/passwd"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.ResolvePicturePath(c.picture, document), c.expected) << c.picture.toStdString();
    EXPECT_EQ(f.ResolvePicturePath(QStringLiteral("photo.jpg"), QStringLiteral("nofolder.adf")),
              f.myPicturesFolder + QStringLiteral("photo.jpg"));
    EXPECT_THROW(f.ResolvePicturePath(QString(), document), std::invalid_argument);
}

TEST_F(DataFoldersTest, AutosaveCopyIsRestoredOnlyWhenNewerAndReadable)
{
    const QDateTime older = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime newer = QDateTime::currentDateTime().addSecs(-60);
    enum class Aside { None, Damaged, Newer };
    struct Case {
        const char* what;
        bool templateExists;
        bool copyExists;
        bool copyNewer;
        bool restored;
        Aside aside = Aside::None;
        bool copyLoads = true;
        CDataFolders::BackupCheck when = CDataFolders::BackupCheck::Opening;
        bool ownCopy = false; // the writing document wrote the copy
    };
    const auto saving = CDataFolders::BackupCheck::Saving;
    const auto autosaving = CDataFolders::BackupCheck::AutoSaving;
    const Case cases[] = {
        {"newer copy", true, true, true, true},
        {"older copy", true, true, false, false},
        {"no copy", true, false, false, false},
        {"copy without its template", false, true, true, true},
        {"newer copy that does not load", true, true, true, false, Aside::Damaged, false},
        {"copy that does not load, without its template", false, true, true, false, Aside::Damaged, false},
        // Before a write a newer copy is never read into the file: unless the
        // writing document wrote it, it is set aside.
        {"another's newer copy when saving", true, true, true, false, Aside::Newer, true, saving},
        {"another's newer copy before an autosave", true, true, true, false, Aside::Newer, true, autosaving},
        {"own newer copy when saving", true, true, true, false, Aside::None, true, saving, true},
        {"own newer copy before an autosave", true, true, true, false, Aside::None, true, autosaving, true},
        {"older copy before an autosave", true, true, false, false, Aside::None, true, autosaving},
        {"newer copy that does not load, when saving", true, true, true, false, Aside::Damaged, false, saving},
        {"newer copy that does not load, before an autosave", true, true, true, false, Aside::Damaged, false, autosaving},
    };
    for (ProgramId program : kPrograms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            const QString folder = testenv::MakeTempFolder(QStringLiteral("autosave"));
            const QString file = folder + QStringLiteral("Договор аренды.adf");
            const QString copy = folder + (program == ProgramId::A ? QStringLiteral("~@") : QStringLiteral("~$"))
                + QStringLiteral("Договор аренды.adf");
            const QString damagedAside = folder + QStringLiteral("Договор аренды (повреждённая копия автосохранения).adf");
            const QString newerAside = folder + QStringLiteral("Договор аренды (более новая копия автосохранения).adf");
            if (c.templateExists) {
                Touch(file, QByteArrayLiteral("template"));
                SetTime(file, c.copyNewer ? older : newer);
            }
            if (c.copyExists) {
                Touch(copy, QByteArrayLiteral("autosave"));
                SetTime(copy, c.copyNewer ? newer : older);
            }
            CDataFolders f;
            f.program = program;
            QStringList checked;
            MessageRecorder messages;
            f.RestoreFromBackup(
                file,
                [&](const QString& path) {
                    checked << path;
                    return c.copyLoads;
                },
                c.when, [&](const QString& path) { return c.ownCopy && path == copy; });
            const QByteArray expected = c.restored ? QByteArrayLiteral("autosave")
                                                   : (c.templateExists ? QByteArrayLiteral("template") : QByteArray());
            EXPECT_EQ(testenv::ReadFileBytes(file), expected);
            if (c.aside == Aside::None) {
                EXPECT_EQ(Exists(copy), c.copyExists) << "the copy stays where it is";
                EXPECT_FALSE(Exists(damagedAside) || Exists(newerAside));
                EXPECT_TRUE(messages.Texts().isEmpty());
                EXPECT_EQ(checked, c.restored ? QStringList{copy} : QStringList());
            } else {
                // Kept under a name that says what it is, never offered again, and told.
                const QString aside = c.aside == Aside::Damaged ? damagedAside : newerAside;
                EXPECT_EQ(checked, QStringList{copy});
                EXPECT_FALSE(Exists(copy));
                EXPECT_EQ(testenv::ReadFileBytes(aside), QByteArrayLiteral("autosave"));
                ASSERT_EQ(messages.Texts().size(), 1);
                EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Копия автосохранения файла")));
                EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
                EXPECT_EQ(messages.Texts()[0].contains(QStringLiteral("записана не этим окном")), c.aside == Aside::Newer);
                // What it says of the file fits the moment: opened as it was,
                // written from the open document, or the copy written again.
                EXPECT_EQ(messages.Texts()[0].contains(QStringLiteral("Файл открывается в прежнем виде")),
                          c.when == CDataFolders::BackupCheck::Opening && c.templateExists);
                EXPECT_EQ(messages.Texts()[0].contains(QStringLiteral("Файл сохраняется из открытого документа")),
                          c.when == saving);
                EXPECT_EQ(messages.Texts()[0].contains(QStringLiteral("Копия автосохранения записывается заново")),
                          c.when == autosaving);
            }
        }
    }
}

// Where the copy's record decided whether the copy holds work the file
// lacks, that decides, not the times: a copy older than the file is put back
// (at opening) or set aside (before a write) when its record says it holds
// work; a newer one is left alone when its record says the file holds it.
// The opening gives the copy to read and says it was put back.
TEST_F(DataFoldersTest, AutosaveCopysRecordDecidesOverTheTimes)
{
    using Check = CDataFolders::BackupCheck;
    const struct Case {
        const char* what;
        Check when;
        bool holdsWork;
        bool copyNewer;
        bool putBack;
        bool setAside;
    } cases[] = {
        {"opening, holds work, dated before the file", Check::Opening, true, false, true, false},
        {"opening, holds nothing, dated after the file", Check::Opening, false, true, false, false},
        {"saving, holds work, dated before the file", Check::Saving, true, false, false, true},
        {"autosaving, holds work, dated before the file", Check::AutoSaving, true, false, false, true},
        {"autosaving, holds nothing, dated after the file", Check::AutoSaving, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::MakeTempFolder(QStringLiteral("record"));
        const QString file = folder + QStringLiteral("Договор.adf");
        const QString copy = folder + QStringLiteral("~@Договор.adf");
        const QString aside = folder + QStringLiteral("Договор (более новая копия автосохранения).adf");
        Touch(file, QByteArrayLiteral("template"));
        Touch(copy, QByteArrayLiteral("autosave"));
        SetTime(file, QDateTime::currentDateTime().addSecs(c.copyNewer ? -3600 : -60));
        SetTime(copy, QDateTime::currentDateTime().addSecs(c.copyNewer ? -60 : -3600));
        CDataFolders f;
        f.program = ProgramId::A;
        MessageRecorder messages;
        bool putBack = true;
        const QString source = f.RestoreFromBackup(file, [](const QString&) { return true; }, c.when, {}, copy,
                                                   c.holdsWork, &putBack);
        EXPECT_EQ(putBack, c.putBack);
        EXPECT_EQ(source, c.putBack ? copy : file);
        EXPECT_EQ(testenv::ReadFileBytes(file), c.putBack ? QByteArrayLiteral("autosave") : QByteArrayLiteral("template"));
        EXPECT_EQ(Exists(aside), c.setAside);
        EXPECT_EQ(Exists(copy), !c.setAside);
        EXPECT_EQ(messages.Texts().size(), c.setAside ? 1 : 0) << messages.Texts().join('|').toStdString();
    }
}

// A copy that cannot be put back (the template belongs to another user who
// gave this one no write right) is never lost without a word: the opening
// says so with the reason, the document opens from the copy, the template
// keeps its bytes and the copy stays.
TEST_F(DataFoldersTest, AutosaveCopyThatCannotBePutBackIsToldAndOpened)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "two user ids need root";
    }
    const QString office = testenv::MakeOfficeFolder(QStringLiteral("putback"));
    const QString file = office + QStringLiteral("Договор.adf");
    const QString copy = office + QStringLiteral("~@Договор.adf");
    Touch(file, QByteArrayLiteral("template"));
    Touch(copy, QByteArrayLiteral("autosave"));
    SetTime(file, QDateTime::currentDateTime().addSecs(-3600));
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(chown(name.constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(testenv::kOfficeGroup)), 0);
    ASSERT_EQ(chmod(name.constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(copy).constData(), 0664), 0);
    const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
        CDataFolders f;
        f.program = ProgramId::A;
        MessageRecorder messages;
        bool putBack = true;
        const QString source = f.RestoreFromBackup(file, [](const QString&) { return true; },
                                                   CDataFolders::BackupCheck::Opening, {}, copy, std::nullopt, &putBack);
        return source.toUtf8() + '\x1e' + (putBack ? "put back" : "not put back") + '\x1e'
               + messages.Texts().join(QChar(0x1f)).toUtf8();
    });
    if (run.code == 3) {
        GTEST_SKIP() << "cannot become an office user";
    }
    ASSERT_EQ(run.code, 0);
    const QList<QByteArray> parts = run.out.split('\x1e');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(QString::fromUtf8(parts[0]), copy);
    EXPECT_EQ(parts[1], QByteArrayLiteral("not put back"));
    const QStringList messages = QString::fromUtf8(parts[2]).split(QChar(0x1f), Qt::SkipEmptyParts);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Не удалось вернуть в файл \"") + file)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(copy)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Документ открывается из копии"))) << messages[0].toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(file), QByteArrayLiteral("template"));
    EXPECT_EQ(testenv::ReadFileBytes(copy), QByteArrayLiteral("autosave"));
}

// A write-protected template is never replaced by its newer copy: at
// opening the copy is offered (Yes opens the copy), when saving nothing is
// asked; the template and the copy stay as they are either way.
TEST_F(DataFoldersTest, AutosaveCopyOfAWriteProtectedTemplateIsOfferedAndKept)
{
    const struct Case {
        const char* what;
        CDataFolders::BackupCheck when;
        MsgReply reply;
        bool asked;
        bool copyChosen;
    } cases[] = {
        {"opening, Да", CDataFolders::BackupCheck::Opening, MsgReply::Yes, true, true},
        {"opening, Нет", CDataFolders::BackupCheck::Opening, MsgReply::No, true, false},
        {"saving", CDataFolders::BackupCheck::Saving, MsgReply::Yes, false, false},
    };
    for (ProgramId program : kPrograms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            const QString folder = testenv::MakeTempFolder(QStringLiteral("autosave"));
            const QString file = folder + QStringLiteral("Договор аренды.adf");
            const QString copy = folder + CDataFolders::AutosavePrefix(program) + QStringLiteral("Договор аренды.adf");
            Touch(file, QByteArrayLiteral("template"));
            SetTime(file, QDateTime::currentDateTime().addSecs(-3600));
            Touch(copy, QByteArrayLiteral("autosave"));
            SetTime(copy, QDateTime::currentDateTime().addSecs(-60));
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            CDataFolders f;
            f.program = program;
            MessageRecorder messages;
            messages.QueueReply(c.reply);
            const QString source = f.RestoreFromBackup(file, [](const QString&) { return true; }, c.when);
            EXPECT_EQ(source, c.copyChosen ? copy : file);
            EXPECT_EQ(testenv::ReadFileBytes(file), QByteArrayLiteral("template"));
            EXPECT_EQ(testenv::ReadFileBytes(copy), QByteArrayLiteral("autosave"));
            ASSERT_EQ(messages.Texts().size(), c.asked ? 1 : 0);
            if (c.asked) {
                EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("защищен от записи")) &&
                            messages.Texts()[0].contains(copy))
                    << messages.Texts()[0].toStdString();
            }
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}

// A newer copy that cannot be read (mode 000, for an ordinary user) is set
// aside like a damaged one, never left to be written over by the next
// autosave or deleted at close, and the user is told, at opening and when
// the copy is checked before saving.
TEST_F(DataFoldersTest, AutosaveCopyThatCannotBeReadIsKeptAsideAndTold)
{
    struct Case {
        const char* what;
        ProgramId program;
        CDataFolders::BackupCheck when;
        bool templateExists;
        const char* aboutTheFile; // what the message says of the file, or nothing
    };
    const Case cases[] = {
        {"A, opening", ProgramId::A, CDataFolders::BackupCheck::Opening, true, "Файл открывается в прежнем виде"},
        {"B, opening", ProgramId::B, CDataFolders::BackupCheck::Opening, true, "Файл открывается в прежнем виде"},
        {"B, saving", ProgramId::B, CDataFolders::BackupCheck::Saving, true, "Файл сохраняется из открытого документа"},
        {"A, opening without the template", ProgramId::A, CDataFolders::BackupCheck::Opening, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::MakeSharedFolder(QStringLiteral("unreadable"));
        const QString file = folder + QStringLiteral("Договор.adf");
        const QString copy = folder + CDataFolders::AutosavePrefix(c.program) + QStringLiteral("Договор.adf");
        const QString aside = folder + QStringLiteral("Договор (нечитаемая копия автосохранения).adf");
        if (c.templateExists) {
            Touch(file, QByteArrayLiteral("template"));
            SetTime(file, QDateTime::currentDateTime().addSecs(-3600));
            QFile::setPermissions(file, QFileDevice::Permissions(0x6666)); // rw for everyone
        }
        Touch(copy, QByteArrayLiteral("autosave"));
        SetTime(copy, QDateTime::currentDateTime().addSecs(-60));
        ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::Permissions()));

        const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
            CDataFolders f;
            f.program = c.program;
            MessageRecorder messages;
            int loadsAsked = 0;
            f.RestoreFromBackup(
                file,
                [&](const QString&) {
                    ++loadsAsked;
                    return true;
                },
                c.when);
            // The check of the copy's contents is not reached: it was not read.
            return (loadsAsked == 0 ? QByteArrayLiteral("not asked") : QByteArrayLiteral("asked")) + '\x1e' +
                   messages.Texts().join(QChar(0x1f)).toUtf8();
        });
        if (run.code == 3) {
            GTEST_SKIP() << "this test program cannot run a process without reading rights";
        }
        ASSERT_EQ(run.code, 0);
        const QList<QByteArray> parts = run.out.split('\x1e');
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0], QByteArrayLiteral("not asked"));
        const QStringList messages = QString::fromUtf8(parts[1]).split(QChar(0x1f), Qt::SkipEmptyParts);

        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(testenv::ReadFileBytes(file), c.templateExists ? QByteArrayLiteral("template") : QByteArray());
        EXPECT_FALSE(Exists(copy)) << "not offered again, not written over by the next autosave";
        EXPECT_EQ(testenv::ReadFileBytes(aside), QByteArrayLiteral("autosave"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Копию автосохранения файла \"") + file))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(aside)) << messages[0].toStdString();
        for (const char* about : {"Файл открывается в прежнем виде", "Файл сохраняется из открытого документа"})
            EXPECT_EQ(messages[0].contains(QString::fromUtf8(about)),
                      c.aboutTheFile != nullptr && QString::fromUtf8(about) == QString::fromUtf8(c.aboutTheFile))
                << about;
    }
}

// A folder in the copy's place is told of when the file is opened (no
// autosave can be written there), and left alone; the check before saving
// does not tell it again.
TEST_F(DataFoldersTest, FolderInTheAutosaveCopysPlaceIsToldAtOpening)
{
    for (ProgramId program : kPrograms) {
        for (const auto when : {CDataFolders::BackupCheck::Opening, CDataFolders::BackupCheck::Saving}) {
            const bool opening = when == CDataFolders::BackupCheck::Opening;
            SCOPED_TRACE(std::string(ProgramName(program)) + (opening ? ", opening" : ", saving"));
            const QString folder = testenv::MakeTempFolder(QStringLiteral("copyfolder"));
            const QString file = folder + QStringLiteral("Договор.adf");
            const QString copy = folder + CDataFolders::AutosavePrefix(program) + QStringLiteral("Договор.adf");
            Touch(file, QByteArrayLiteral("template"));
            Touch(copy + QStringLiteral("/inside.txt"), QByteArrayLiteral("kept"));
            CDataFolders f;
            f.program = program;
            MessageRecorder messages;
            f.RestoreFromBackup(file, [](const QString&) { return true; }, when);
            EXPECT_EQ(testenv::ReadFileBytes(file), QByteArrayLiteral("template"));
            EXPECT_EQ(testenv::ReadFileBytes(copy + QStringLiteral("/inside.txt")), QByteArrayLiteral("kept"));
            ASSERT_EQ(messages.Texts().size(), opening ? 1 : 0);
            if (opening) {
                EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("находится папка \"") + copy))
                    << messages.Texts()[0].toStdString();
                EXPECT_TRUE(messages.Texts()[0].contains(file));
            }
        }
    }
}

TEST_F(DataFoldersTest, KeptAsideCopyTakesAFreeName)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("aside"));
    const QString file = folder + QStringLiteral("Т.adf");
    const QString first = folder + QStringLiteral("Т (повреждённая копия автосохранения).adf");
    EXPECT_EQ(CDataFolders::KeptAsideCopyPath(file), first);
    Touch(first, QByteArrayLiteral("x"));
    EXPECT_EQ(CDataFolders::KeptAsideCopyPath(file), folder + QStringLiteral("Т (повреждённая копия автосохранения 2).adf"));
    // The name says what happened to the copy.
    using Reason = CDataFolders::AsideReason;
    EXPECT_EQ(CDataFolders::KeptAsideCopyPath(file, Reason::Unreadable),
              folder + QStringLiteral("Т (нечитаемая копия автосохранения).adf"));
    EXPECT_EQ(CDataFolders::KeptAsideCopyPath(file, Reason::Newer),
              folder + QStringLiteral("Т (более новая копия автосохранения).adf"));
}

TEST_F(DataFoldersTest, CopyFolderFilesByPattern)
{
    const QString t = testenv::MakeTempFolder(QStringLiteral("copy"));
    const QString src = t + QStringLiteral("src/");
    for (const char* name : {"a.DSC", "b.dsc", "c.txt", "noext", "sub/d.dsc", "sub.dsc/e.dsc", "sub.dsc/f.txt"})
        Touch(src + QString::fromLatin1(name), QByteArray("new ") + name);

    struct Case {
        QString pattern;
        QStringList copied;
        QStringList notCopied;
    };
    const Case cases[] = {
        {QStringLiteral("*.dsc"),
         {QStringLiteral("a.DSC"), QStringLiteral("b.dsc"), QStringLiteral("sub.dsc/e.dsc")},
         {QStringLiteral("c.txt"), QStringLiteral("noext"), QStringLiteral("sub/d.dsc"), QStringLiteral("sub.dsc/f.txt")}},
        {QStringLiteral("*.*"),
         {QStringLiteral("a.DSC"), QStringLiteral("c.txt"), QStringLiteral("noext"), QStringLiteral("sub/d.dsc"),
          QStringLiteral("sub.dsc/f.txt")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        const QString target = testenv::MakeTempFolder(QStringLiteral("target"));
        Touch(target + QStringLiteral("b.dsc"), QByteArrayLiteral("mine"));
        CDataFolders f;
        f.CopyFolderFiles(src, target, c.pattern);
        for (const QString& name : c.copied)
            EXPECT_TRUE(Exists(target + name)) << name.toStdString();
        for (const QString& name : c.notCopied)
            EXPECT_FALSE(Exists(target + name)) << name.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(target + QStringLiteral("b.dsc")), QByteArrayLiteral("mine"))
            << "an existing file is never overwritten";
    }
}

TEST_F(DataFoldersTest, FirstRunCopiesTheInstallationTree)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        NewHome();
        SetCurrentProgram(program);
        const QString tree = UseInstallTree();
        for (const char* name : {"private/Книжная.adf", "private/pravek.htm", "private/readme.txt",
                                 "templates/Примерная библиотека.ltr", "templates/Аренда/Договор.adf",
                                 "data/tables.mdb", "data/serv.mdb", "data/stl.dat", "data/юрлицо.dsc",
                                 "data/old/физлицо.dsc", "archives/registry.mdb", "archives/archives.mdb",
                                 "archives/Archives.ltr", "archives/Выписка из реестра.adf", "archives/Договоры.adf",
                                 "archives/Черновик.adf", "snippets/Адреса.lst",
                                 "snippets/notes.txt", "images/logo.png", "images/flags/ru.png", "dict/ru_RU.dic",
                                 // Autosave copies of both programs left in the installation tree.
                                 "templates/~@Договор займа.adf", "templates/Аренда/~$Договор.adf",
                                 "templates/Аренда/~@Договор.adf", "private/~@Книжная.adf", "private/~$Книжная.adf",
                                 // Lock files.
                                 "templates/.tervik.lock", "templates/Аренда/.tervik.lock", "images/.tervik.lock",
                                 "dict/.tervik.lock", "private/.tervik.lock"})
            Touch(tree + QString::fromUtf8(name));

        CDataFolders& f = g_dataFolders;
        f.Initialize();
        EXPECT_EQ(f.programFolder, tree);

        const bool a = program == ProgramId::A;
        const struct {
            QString path;
            bool expected;
        } files[] = {
            {f.privateDataFolder + QStringLiteral("Книжная.adf"), a},
            {f.privateDataFolder + QStringLiteral("pravek.htm"), true},
            {f.privateDataFolder + QStringLiteral("readme.txt"), false},
            {f.dictFolder + QStringLiteral("ru_RU.dic"), !a},
            {f.templatesFolder + QStringLiteral("Примерная библиотека.ltr"), true},
            {f.templatesFolder + QStringLiteral("Аренда/Договор.adf"), true},
            {f.dbFolder + QStringLiteral("stl.dat"), true},
            {f.dbFolder + QStringLiteral("юрлицо.dsc"), true},
            {f.dbFolder + QStringLiteral("old/физлицо.dsc"), false},
            {f.registerFolder + QStringLiteral("registry.mdb"), a},
            {f.registerFolder + QStringLiteral("archives.mdb"), !a},
            {f.registerFolder + QStringLiteral("archives.ltr"), !a},
            // Each program takes its own templates of the register folder.
            {f.registerFolder + QStringLiteral("Выписка из реестра.adf"), a},
            {f.registerFolder + QStringLiteral("Договоры.adf"), !a},
            {f.registerFolder + QStringLiteral("Черновик.adf"), false},
            {f.fragmentsFolder + QStringLiteral("Адреса.lst"), true},
            {f.fragmentsFolder + QStringLiteral("notes.txt"), false},
            {f.picturesFolder + QStringLiteral("logo.png"), true},
            {f.picturesFolder + QStringLiteral("flags/ru.png"), true},
            // No autosave copy reaches the user's folders, whichever program left it.
            {f.templatesFolder + QStringLiteral("~@Договор займа.adf"), false},
            {f.templatesFolder + QStringLiteral("Аренда/~$Договор.adf"), false},
            {f.templatesFolder + QStringLiteral("Аренда/~@Договор.adf"), false},
            {f.privateDataFolder + QStringLiteral("~@Книжная.adf"), false},
            {f.privateDataFolder + QStringLiteral("~$Книжная.adf"), false},
            // Nor any lock file.
            {f.templatesFolder + QStringLiteral(".tervik.lock"), false},
            {f.templatesFolder + QStringLiteral("Аренда/.tervik.lock"), false},
            {f.picturesFolder + QStringLiteral(".tervik.lock"), false},
            {f.dictFolder + QStringLiteral(".tervik.lock"), false},
            {f.privateDataFolder + QStringLiteral(".tervik.lock"), false},
        };
        for (const auto& file : files)
            EXPECT_EQ(Exists(file.path), file.expected) << file.path.toStdString();

        // The library copied with the templates is the current one.
        EXPECT_EQ(f.GetLibraryFilePath(QString()), f.templatesFolder + QStringLiteral("Примерная библиотека.ltr"));
        EXPECT_EQ(f.GetTemplatePath(QStringLiteral("Договор"), QStringLiteral("Аренда"), 0),
                  f.templatesFolder + QStringLiteral("Аренда/Договор.adf"));
        EXPECT_EQ(f.FindRegisterLibraryFile(), a ? QString() : f.registerFolder + QStringLiteral("archives.ltr"));
    }
}

TEST_F(DataFoldersTest, ProgramBReloadsItsStyleGalleriesWhenTheSetChanges)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(ProgramName(program));
        NewHome();
        UseInstallTree(); // an empty one: the shipped tree holds a styles file
        SetCurrentProgram(program);
        CDataFolders& f = g_dataFolders;
        QStringList reloads;
        f.SetStyleGalleryReloadHook([&](const QString& styles) { reloads.append(styles); });
        f.Initialize();
        EXPECT_TRUE(reloads.isEmpty()) << "no styles file yet";

        Touch(f.dbFolder + QStringLiteral("stylesgallery.dat"));
        f.SelectSource(1);
        if (program == ProgramId::B) {
            EXPECT_EQ(reloads, QStringList{f.dbFolder + QStringLiteral("stylesgallery.dat")});
        }
        else {
            EXPECT_TRUE(reloads.isEmpty());
        }

        reloads.clear();
        f.SetStyleGalleryReloadHook({}); // the main window is gone
        f.SelectSource(1);
        EXPECT_TRUE(reloads.isEmpty());
    }
}

TEST_F(DataFoldersTest, LegalFormsAreLookedUpInTheServiceDatabaseOfTheFolders)
{
    g_dataFolders.Initialize();
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("Общество с ограниченной ответственностью"));
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("пао")), QStringLiteral("Публичное акционерное общество"));
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ИП")), QStringLiteral("Индивидуальный предприниматель"));
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ХЗ")), QStringLiteral("ХЗ"));
}

} // namespace
