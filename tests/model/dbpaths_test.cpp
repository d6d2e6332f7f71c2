// The database paths dialog's logic: the access probe, the file filters, the
// defaults and what OK writes and reports.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/dbpathsmodel.h"
#include "platform/database.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

// Comparing as std::string lets a failed EXPECT_EQ print the text itself, Cyrillic included, and
// lets it stand against plain UTF-8 literals.
std::string Std(const QString& text) { return text.toStdString(); }

// Reads one path back through a store of its own, so the tests see what was written to the
// settings and not what the model holds in memory.
QString StoredPath(const QString& name)
{
    // The text starts as a marker that no test expects, so a read that leaves it untouched fails
    // the comparison instead of passing for an empty path.
    QString text = QStringLiteral("<missing>");
    CSettingsStore store;
    store.ReadRegString(CSettingsStore::SettingsKeyPath(), name, text);
    return text;
}

// Gives each test a folder of its own and points the process-wide settings folder and
// g_dataFolders into it. Both outlive a test, so TearDown must put them back or the next test
// would work with these paths.
class DbPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names are appended to m_root with no separator between, so it has to end in a slash.
        m_root = testenv::MakeTempFolder(QStringLiteral("dbpaths"));
        // This comes before any store is made, so that the paths a test accepts are written under
        // its own folder.
        CSettingsStore::SetSettingsFolder(m_root + QStringLiteral("conf"));
        // A new object first: members other than the two set below must not carry over from an
        // earlier test.
        g_dataFolders = CDataFolders();
        // Both folders end in a slash, because file names are joined to them directly and one test
        // chops that last character.
        g_dataFolders.dbFolder = m_root + QStringLiteral("db/");
        g_dataFolders.registerFolder = m_root + QStringLiteral("reg/");
        QDir().mkpath(g_dataFolders.dbFolder);
        QDir().mkpath(g_dataFolders.registerFolder);
    }

    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

    // Makes a database with one small table and returns its full path. The checks are EXPECT and
    // not ASSERT, because a fatal check returns without a value and so cannot stand in a function
    // that returns one.
    QString MakeDatabase(const QString& name)
    {
        const QString path = m_root + name;
        EXPECT_TRUE(CDaoDatabase::CreateNew(path)) << Std(path);
        // The connection is local and ends with this call, so the tests get a path and no open
        // database.
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        EXPECT_TRUE(db.CreateTable(QStringLiteral("t"), {{QStringLiteral("a"), dbText, 50}}));
        return path;
    }

    QString m_root;
};

TEST_F(DbPathsTest, TheProbeTellsWhatTheUserMayDo)
{
    const QString writable = MakeDatabase(QStringLiteral("rw.mdb"));
    const QString readOnly = MakeDatabase(QStringLiteral("ro.mdb"));
    // Fatal, because the read-only case would prove nothing if the file had stayed writable.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The extension is that of a database, so only the content can tell the probe that it is none.
    const QString text = m_root + QStringLiteral("text.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(text, QByteArrayLiteral("this is no database at all, only text")));

    struct Case {
        const char* what;
        QString path;
        QString expected;
    };
    // Three answers cover six cases: a missing file, an empty path, a folder and a file of plain
    // text all give the same "no access" text.
    const std::vector<Case> cases = {
        {"a database that can be written", writable, AccessFullText()},
        {"a read-only database", readOnly, AccessReadOnlyText()},
        {"a missing file", m_root + QStringLiteral("missing.mdb"), AccessNoneText()},
        {"an empty path", QString(), AccessNoneText()},
        {"a folder", m_root, AccessNoneText()},
        {"a file that is no database", text, AccessNoneText()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Std(ProbeDatabaseAccess(c.path)), Std(c.expected)) << c.what;

    // The table above compares the probe with these same functions, so a changed wording would go
    // unnoticed there. The literals here pin it.
    EXPECT_EQ(Std(AccessFullText()), "Разрешения на доступ: просмотр, изменение, удаление и добавление записей");
    EXPECT_EQ(Std(AccessReadOnlyText()), "Разрешения на доступ: только просмотр");
    EXPECT_EQ(Std(AccessNoneText()), "Нет доступа.");
    // The probe leaves nothing open: the file can be removed at once.
    EXPECT_TRUE(QFile::remove(writable));
}

// Goes through the four combinations of the two flags, where true means missing. With both missing
// the message is a sentence of its own that names the register first, not the two single messages
// joined.
TEST_F(DbPathsTest, MissingFilesMessageNamesWhatIsMissing)
{
    struct Case {
        bool database;
        bool registerFile;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {false, false, ""},
        {true, false, "Указанный файл базы данных не существует."},
        {false, true, "Указанный файл реестра не существует."},
        {true, true, "Указанные файлы реестра и базы данных не существуют."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Std(CDlgPathsModel::MissingFilesMessage(c.database, c.registerFile)), c.expected)
            << "database missing " << c.database << ", register missing " << c.registerFile;
}

// One model takes four Accept calls in a row, and the stored paths carry over from call to call.
// The order matters: a path that is refused must leave what an earlier call stored.
TEST_F(DbPathsTest, OkWritesEachPathThatExistsAndTellsWhatIsUnreachable)
{
    const QString tables = MakeDatabase(QStringLiteral("tables.mdb"));
    const QString registry = MakeDatabase(QStringLiteral("registry.mdb"));
    const QString notADatabase = m_root + QStringLiteral("registry2.mdb");
    ASSERT_TRUE(testenv::WriteFileBytes(notADatabase, QByteArrayLiteral("plain text, no database here")));

    CDlgPathsModel model(ProgramId::A);
    // An empty answer means that both files exist; whether they can be opened is told by the two
    // flags.
    EXPECT_EQ(Std(model.Accept(tables, registry)), "");
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathDb"))), Std(tables));
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathArchive"))), Std(registry));
    EXPECT_FALSE(model.databaseUnreachable);
    EXPECT_FALSE(model.registerUnreachable);

    // A register file that vanished: the database path is written all the same.
    const QString otherTables = MakeDatabase(QStringLiteral("other.mdb"));
    EXPECT_EQ(Std(model.Accept(otherTables, m_root + QStringLiteral("gone.mdb"))), "Указанный файл реестра не существует.");
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathDb"))), Std(otherTables));
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathArchive"))), Std(registry)) << "the missing path is not written";
    // A missing file counts as unreachable too, so the flag is set along with the message.
    EXPECT_TRUE(model.registerUnreachable);

    // A folder is no database file.
    EXPECT_EQ(Std(model.Accept(m_root, registry)), "Указанный файл базы данных не существует.");
    // Still other.mdb from the second call: the folder exists as a path but did not replace it.
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathDb"))), Std(otherTables));

    // A file that exists is written, but the caller learns that it cannot be opened.
    EXPECT_EQ(Std(model.Accept(tables, notADatabase)), "");
    EXPECT_EQ(Std(StoredPath(QStringLiteral("PathArchive"))), Std(notADatabase));
    EXPECT_TRUE(model.registerUnreachable);
    // The flags speak of the latest call: tables.mdb opens, though the call before it named a
    // database that was refused.
    EXPECT_FALSE(model.databaseUnreachable);
}

// The database file has the same name in both programs, while the register file is registry.mdb in
// A and archives.mdb in B. Each filter lists its name in lower and in upper case.
TEST_F(DbPathsTest, FiltersNameTheFilesEachProgramUses)
{
    struct Case {
        ProgramId program;
        const char* database;
        const char* registerFilter;
    };
    const std::vector<Case> cases = {
        {ProgramId::A, "Файл базы данных ТЕРВИК Договор (tables.mdb TABLES.MDB)",
         "Файл реестра (registry.mdb REGISTRY.MDB)"},
        {ProgramId::B, "Файл базы данных Tervik Document (tables.mdb TABLES.MDB)",
         "Файл реестра (archives.mdb ARCHIVES.MDB)"},
    };
    for (const Case& c : cases) {
        CDlgPathsModel model(c.program);
        EXPECT_EQ(Std(model.DatabaseFilter()), c.database);
        EXPECT_EQ(Std(model.RegisterFilter()), c.registerFilter);
    }
    EXPECT_TRUE(CDlgPathsModel(ProgramId::A).DefaultsOffered());
    EXPECT_FALSE(CDlgPathsModel(ProgramId::B).DefaultsOffered());
}

TEST_F(DbPathsTest, PathsAndStartFoldersComeFromTheDataFolders)
{
    EXPECT_EQ(Std(CDlgPathsModel::InitialDatabasePath()), Std(g_dataFolders.dbFolder + QStringLiteral("tables.mdb")));
    EXPECT_EQ(Std(CDlgPathsModel::InitialRegisterPath()), Std(g_dataFolders.registerFolder + QStringLiteral("registry.mdb")));
    // The two start folders differ in form: the database one loses its final slash, so "db/" gives
    // "db", while the register one keeps it.
    EXPECT_EQ(Std(CDlgPathsModel::DatabaseStartFolder()), Std(g_dataFolders.dbFolder.chopped(1)));
    EXPECT_EQ(Std(CDlgPathsModel::RegisterStartFolder()), Std(g_dataFolders.registerFolder));
}

TEST_F(DbPathsTest, DefaultsAreComparedWithoutRegardToCase)
{
    // The defaults are built from the local application data folder and owe nothing to the
    // g_dataFolders set up by the fixture.
    const QString base = GetLocalAppDataFolder() + QStringLiteral("/Halvorn/ТЕРВИК Договор");
    EXPECT_EQ(Std(CDlgPathsModel::DefaultDatabasePath()), Std(base + QStringLiteral("/data/tables.mdb")));
    EXPECT_EQ(Std(CDlgPathsModel::DefaultRegisterPath()), Std(base + QStringLiteral("/archives/registry.mdb")));
    // The path holds Cyrillic letters in both cases, so upper and lower casing change more than
    // the ASCII part, and the comparison has to fold those letters as well.
    EXPECT_TRUE(CDlgPathsModel::HoldsDefaults(CDlgPathsModel::DefaultDatabasePath().toUpper(),
                                              CDlgPathsModel::DefaultRegisterPath().toLower()));
    // One path away from its default is enough for a false answer, even if the other matches.
    EXPECT_FALSE(CDlgPathsModel::HoldsDefaults(CDlgPathsModel::DefaultDatabasePath(), QStringLiteral("/x/registry.mdb")));
}

} // namespace
