// The register owner and its setting, the owner's name from "tables.mdb" and
// the owner tables in real SQLite files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "tests/register/registertestutil.h"

namespace register_table_test {

// Follows the register owner from the stored setting to the table in the register file. The number
// in g_registerOwner is loaded from and saved to the settings, selects the person or company whose
// name is shown, and names the table, "book" plus the number, that EnsureRegisterTable makes. Real
// files in temporary folders let the tests check permissions, damaged bytes and the column order
// SQLite itself reports. Settings folder, data folders, register path and owner are process-wide,
// so they are set before the calls that depend on them; the office user test sets path and owner
// inside a child run.
QString U(const char* text) { return QString::fromUtf8(text); }

// A fresh settings folder for each test keeps an owner stored by one test from being loaded in the
// next.
class RegisterOwnerTest : public ::testing::Test {
protected:
    void SetUp() override { CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings"))); }
    void TearDown() override { CSettingsStore::SetSettingsFolder(QString()); }
};

// With nothing stored, loading writes 1 into the settings and reads that 1 as company 100009, so
// the setting and g_registerOwner differ from the first load on.
TEST_F(RegisterOwnerTest, FreshSettingCreatesOneAndReadsTheDefaultCompany)
{
    CSettingsStore settings;
    EXPECT_EQ(LoadRegisterOwner(), 100009);
    EXPECT_EQ(g_registerOwner, 100009);
    EXPECT_EQ(settings.GetNumber(QStringLiteral("RegisterOwner")), 1u);
}

// Saving maps nothing: 1 goes into the settings and the global as 1, and only the next load turns
// it into 100009.
TEST_F(RegisterOwnerTest, SaveStoresTheNumberAsItIsAndLoadMapsOneAgain)
{
    SaveRegisterOwner(42);
    EXPECT_EQ(g_registerOwner, 42);
    // Cleared so that the 42 expected next has to come from the settings and not from what the
    // save left in the global.
    g_registerOwner = 0;
    EXPECT_EQ(LoadRegisterOwner(), 42);

    SaveRegisterOwner(1);
    EXPECT_EQ(g_registerOwner, 1);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("RegisterOwner")), 1u);
    EXPECT_EQ(LoadRegisterOwner(), 100009);
}

TEST_F(RegisterOwnerTest, AnOwnerSettingThatIsNoPositiveNumberReadsTheDefault)
{
    // The setting is unsigned while the owner is a signed int: 0xFFFFFFFF would become -1 and
    // 0x80000000 the lowest int, so both are treated like 0. The largest int, checked after the
    // loop, is still taken as it is.
    for (const uint32_t stored : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        CSettingsStore().SetNumber(QStringLiteral("RegisterOwner"), stored);
        EXPECT_EQ(LoadRegisterOwner(), 100009) << stored;
        EXPECT_EQ(g_registerOwner, 100009) << stored;
    }
    CSettingsStore().SetNumber(QStringLiteral("RegisterOwner"), 2147483647u);
    EXPECT_EQ(LoadRegisterOwner(), 2147483647);
}

// "tables.mdb" with a person and a company table whose names and UUID field
// are spelt in another case than the code asks for.
class RegisterOwnerNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
        const QString path = g_dataFolders.GetTablesDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // SQLite ignores case for ASCII letters only, so a plain query does not find a Cyrillic
        // table name spelt in another case.
        ASSERT_TRUE(db.Execute(U("CREATE TABLE \"Физлицо\" (uuid INTEGER, \"название записи\" TEXT)")));
        ASSERT_TRUE(db.Execute(U("CREATE TABLE \"ЮРЛИЦО\" (UUID INTEGER, \"название записи\" TEXT)")));
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"Физлицо\" VALUES (?, ?)"), {100000, U("Иванов И. И.")}));
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"Физлицо\" VALUES (?, ?)"), {7, U("Петров П. П.")}));
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"ЮРЛИЦО\" VALUES (?, ?)"), {9, U("ООО \"Ромашка\"")}));
        // UUID 7 is in both tables, so a lookup in the wrong one gives a wrong name and not just a
        // missing one.
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"ЮРЛИЦО\" VALUES (?, ?)"), {7, U("АО \"Лютик\"")}));
    }
};

// An owner above 100000 is a company whose UUID is the number less 100000; any other is a person
// with the number itself as UUID. So 100007 finds company 7 and 7 finds person 7, while 100001
// looks for company 1, has no row and gives the text for no choice.
TEST_F(RegisterOwnerNameTest, OwnerNumberChoosesTableAndUuid)
{
    struct Case {
        int owner;
        const char* name;
    } cases[] = {
        {100009, "ООО \"Ромашка\""},
        {100007, "АО \"Лютик\""},
        {7, "Петров П. П."},
        {100000, "Иванов И. И."}, // not above 100000: a person
        {100001, "<не выбран>"},
        {3, "<не выбран>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        g_registerOwner = c.owner;
        // No case expects this value, so the check of the global shows that each call overwrites
        // it, also when no row is found.
        g_registerOwnerName = QStringLiteral("before");
        EXPECT_EQ(GetRegisterOwnerName(), U(c.name));
        EXPECT_EQ(g_registerOwnerName, U(c.name));
    }
}

// Unlike a missing row, which puts the text for no choice into the global, a missing file leaves
// the earlier name there and only the returned text is empty.
TEST_F(RegisterOwnerNameTest, MissingTablesFileGivesEmptyAndKeepsTheName)
{
    g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("nodb"));
    g_registerOwner = 100009;
    g_registerOwnerName = U("прежний");
    EXPECT_EQ(GetRegisterOwnerName(), QString());
    EXPECT_EQ(g_registerOwnerName, U("прежний"));
}

// Starts from a register file without any owner table, so that each test decides when, and for
// which owner, one is made.
class RegisterTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        g_registerOwner = 100009;
    }
    void TearDown() override
    {
        // Undoes the read-only permissions that some tests leave on the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        SetRegisterDbPath(QString());
    }

    // name:type per column, as the database itself describes the table.
    QStringList TableInfo(const QString& table)
    {
        sqlite3* raw = nullptr;
        // Asks SQLite directly, past CDaoDatabase, to see the layout as the file holds it. Opened
        // read-only, a missing file is an error and is not created.
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        EXPECT_EQ(sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        QStringList columns;
        // table_info returns a row per column in the table's order, and field 1 of that row is the
        // column's name.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has unfinalized statements.
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return columns;
    }

    QStringList Tables()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        return db.GetTableNames();
    }

    QString path;
    MessageRecorder messages;
};

TEST_F(RegisterTableTest, EnsureCreatesTheOwnerTableWithTheRecordFieldsInOrderTheTextLast)
{
    EXPECT_TRUE(EnsureRegisterTable());
    EXPECT_EQ(Tables(), QStringList{QStringLiteral("book100009")});
    // The record's fields as the record lists them; the table stores the
    // document's text last, so that reading the other columns never steps
    // through it.
    QStringList record;
    for (const CDaoFieldInfo& field : RegisterRecord())
        record << field.name;
    EXPECT_EQ(record, (QStringList{"BookID", "Number", "NumberS", "Date", "KontragentID", "Kontragent", "Name",
                                   "Status", "Predmet", "Price", "Deb", "Cred", "Srok_isp", "Srok_opl",
                                   "Date_contr", "Form_rasch", "Otv", "Body", "NF", "Temp_contr", "Set_contr",
                                   "Choice", "m_Order", "vtorDate", "vtorNum"}));
    // Counted from 1, Body is field 18 of the record but column 25 of the table, and the seven
    // fields from NF on stand one place earlier. A position in one list is therefore no position
    // in the other.
    const QStringList expected = {
        "BookID", "Number", "NumberS", "Date", "KontragentID", "Kontragent", "Name", "Status", "Predmet",
        "Price", "Deb", "Cred", "Srok_isp", "Srok_opl", "Date_contr", "Form_rasch", "Otv", "NF",
        "Temp_contr", "Set_contr", "Choice", "m_Order", "vtorDate", "vtorNum", "Body"};
    EXPECT_EQ(TableInfo(QStringLiteral("book100009")), expected);

    // The key numbers the rows; text fields take empty texts.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    // The upper-case name reaches book100009, since SQLite ignores ASCII case in table names.
    // BookID is left out so that the key has to number the row, and QString("") is empty but not
    // null.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO [BOOK100009] (NumberS, Kontragent) VALUES (?, ?)"),
                           {QString(""), U("Ромашка")}));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO [BOOK100009] (NumberS) VALUES (?)"), {U("2")}));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT BookID FROM [book100009] ORDER BY BookID")));
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 2);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The 5 marks the row: a table dropped and made again would have lost it, and a second table would
// show in the count.
TEST_F(RegisterTableTest, EnsureKeepsAnExistingTableAndItsRows)
{
    ASSERT_TRUE(EnsureRegisterTable());
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO [BOOK100009] (Number) VALUES (?)"), {5}));
    }
    EXPECT_TRUE(EnsureRegisterTable());
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Number FROM [book100009]")));
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 5);
    EXPECT_EQ(Tables().size(), 1);
}

// The table cannot be added to a write-protected file, so the call fails, but the file can still
// be opened to list its tables.
TEST_F(RegisterTableTest, ReadOnlyFileWithoutTheTableGivesFalseAndCreatesNothing)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_FALSE(EnsureRegisterTable());
    EXPECT_TRUE(Tables().isEmpty());
}

TEST_F(RegisterTableTest, ReadOnlyFileWithTheTableGivesTrue)
{
    ASSERT_TRUE(EnsureRegisterTable());
    g_registerOwner = 7;
    ASSERT_TRUE(EnsureRegisterTable());
    // Both tables are made while the file is still writable. After this an owner with a table gets
    // true, as nothing has to be written, and owner 8, who has none, gets false.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_TRUE(EnsureRegisterTable());
    g_registerOwner = 8;
    EXPECT_FALSE(EnsureRegisterTable());
    EXPECT_EQ(Tables(), (QStringList{QStringLiteral("book100009"), QStringLiteral("book7")}));
}

TEST_F(RegisterTableTest, MissingFileGivesFalseAndIsNeverCreated)
{
    // The folder exists, so a file could be made here; only the call's own restraint keeps it from
    // appearing.
    const QString missing = testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb");
    SetRegisterDbPath(missing);
    EXPECT_FALSE(EnsureRegisterTable());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(RegisterTableTest, PathDefaultsToTheDataFolders)
{
    // An empty path means that none is set, and RegisterDbPath then follows g_dataFolders, even to
    // a folder assigned afterwards.
    SetRegisterDbPath(QString());
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("regfolder"));
    EXPECT_EQ(RegisterDbPath(), g_dataFolders.GetRegisterDbPath());
    EXPECT_FALSE(RegisterDbPath().isEmpty());
}

// A register file that cannot serve as one is said at program A's start
// (the file, the reason, and that nothing is written into it), and so is it
// when an owner is chosen whose table it does not have (EnsureRegisterTable's
// reason): damaged bytes, another program's database, a register read-only
// for its owner's mark. A register and a missing file (made when first used)
// say nothing at start.
TEST_F(RegisterTableTest, AFileThatServesNoRegisterIsSaidWithTheFileAndTheReason)
{
    // The messages show the path with the platform's separators, so the expected text is built the
    // same way.
    const QString shown = QDir::toNativeSeparators(path);
    // Each make turns a new, empty register into one kind of file. The two expectations are
    // separate because they can differ: a write-protected register is silent at start but gets no
    // table. Another owner's table marks a file as a register, so a table is added there, while a
    // file holding only "clients" is refused.
    const struct Case {
        const char* what;
        std::function<void()> make;
        const char* atStart;   // what the start's message says besides the file; "" for none
        const char* whyNoTable; // what EnsureRegisterTable's reason says besides the file; "" when it made one
    } cases[] = {
        {"an empty register", [] {}, "", ""},
        {"another owner's register", [&] {
             CDaoDatabase db;
             ASSERT_TRUE(db.Open(path));
             ASSERT_TRUE(db.CreateTable(U("book7"), RegisterTableFields()));
         }, "", ""},
        {"damaged bytes", [&] { ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray(4096, '\x5a'))); },
         "поврежден или не является базой данных", "поврежден или не является базой данных"},
        {"another program's database", [&] {
             CDaoDatabase db;
             ASSERT_TRUE(db.Open(path));
             ASSERT_TRUE(db.Execute(U("CREATE TABLE clients (name TEXT)")));
         }, "это не файл реестра: в нем нет таблицы реестра \"book100009\", а есть другие таблицы (\"clients\")",
         "это не файл реестра"},
        {"a register its owner marked read-only", [&] {
             ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
         }, "", "открыт только для чтения: файл защищен от записи"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the file damaged or write-protected, so it gets its
        // permissions back and is replaced by a new one.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        c.make();
        // Read after make and before both calls, so the later comparison covers
        // RegisterDamageAtStart as well as EnsureRegisterTable.
        const QByteArray before = testenv::ReadFileBytes(path);
        const QString atStart = RegisterDamageAtStart();
        if (*c.atStart == '\0') {
            EXPECT_EQ(atStart, QString());
        } else {
            // The parts are looked for one by one, which leaves their order and the words between
            // them open.
            for (const QString& part : {U("Файл реестра поврежден и не может быть открыт."), U("\"") + shown + U("\""),
                                        U(c.atStart), U("Программа не записывает в этот файл.")})
                EXPECT_TRUE(atStart.contains(part)) << part.toStdString() << " in " << atStart.toStdString();
        }
        QString why;
        const bool made = EnsureRegisterTable(&why);
        // An empty whyNoTable stands for success, so the result has to agree with it in both
        // directions. The bytes are compared only after a refusal, because a table that was made
        // changes the file.
        EXPECT_EQ(made, *c.whyNoTable == '\0') << why.toStdString();
        if (!made) {
            EXPECT_TRUE(why.contains(U("\"") + shown + U("\""))) << why.toStdString();
            EXPECT_TRUE(why.contains(U(c.whyNoTable))) << why.toStdString();
            EXPECT_EQ(testenv::ReadFileBytes(path), before) << "a file that is no register was written";
        }
    }
    // Neither call shows a message itself; the texts go back to the caller, who decides what to
    // show.
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    const QString missing = testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb");
    SetRegisterDbPath(missing);
    // A missing file is no damage at start, yet EnsureRegisterTable refuses it, and here its
    // reason is compared as a whole.
    EXPECT_EQ(RegisterDamageAtStart(), QString());
    QString why;
    EXPECT_FALSE(EnsureRegisterTable(&why));
    EXPECT_EQ(why, U("файла реестра \"%1\" нет").arg(QDir::toNativeSeparators(missing)));
}

// A register that an office user may not change: its file (the ACL gives
// him r--) or its folder (where the engine keeps its journal: the file
// itself writable), each said with its rights, its owner and whom to ask;
// in the group's folder he makes his owner's table (who may write keeps
// that right).
TEST(RegisterOfficeUsers, AReadOnlyRegisterSaysWhetherTheFileOrItsFolderIsWhy)
{
    // Only root can switch to another user, so without those rights the test is skipped and does
    // not fail.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    // At most one flag is set in a case, so a refusal has a single cause and the message must name
    // the matching owner to ask. With neither set, the table is expected to be made.
    const struct Case {
        const char* what;
        bool folderClosed; // root's folder 0755, the file 0666
        bool aclReadOnly;  // the office folder, the file's ACL gives user 1 r--
        const char* said;  // "" when the table is made
    } cases[] = {
        {"a writable file in a folder he may not write", true, false, "Попросите владельца папки (root)"},
        {"a file whose ACL gives him r--", false, true, "Попросите владельца файла"},
        {"the group's file in the group's folder", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since a case may change the owner and the rights of the one
        // it uses.
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("office-register"));
        const QString path = folder + U("registry.mdb");
        // Office user 0 makes the file, so user 1, who opens it below, is not its owner.
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      return QByteArray(CDaoDatabase::CreateNew(path) ? "made" : "not made");
                  }).out,
                  QByteArray("made"));
        if (c.folderClosed) {
            ASSERT_EQ(chown(QFile::encodeName(folder).constData(), 0, 0), 0);
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
            // The file is writable by everyone, which leaves the folder as the only obstacle:
            // SQLite has to create its journal beside the database.
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);
        }
        if (c.aclReadOnly) {
            // An entry for a named user is applied before the group's rights, so user 1 may only
            // read even though the group may write.
            ASSERT_TRUE(testenv::SetAcl(path, U("u:%1:r--").arg(testenv::kOfficeUsers[1])));
        }
        const QByteArray before = testenv::ReadFileBytes(path);
        // Path and owner are set inside the run as user 1, and the answer comes back as its
        // output: "made" or the reason in UTF-8.
        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            SetRegisterDbPath(path);
            g_registerOwner = 100009;
            QString why;
            return EnsureRegisterTable(&why) ? QByteArray("made") : why.toUtf8();
        });
        // Checked before the output, which means nothing if the run itself failed; the error text
        // then explains why.
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString out = QString::fromUtf8(run.out);
        if (*c.said == '\0') {
            EXPECT_EQ(out, U("made"));
            continue;
        }
        EXPECT_TRUE(out.contains(QDir::toNativeSeparators(path))) << out.toStdString();
        EXPECT_TRUE(out.contains(U(c.said))) << out.toStdString();
        // The rights are expected as ls prints them: 0755 on root's folder gives "drwxr-xr-x", and
        // the plus sign marks a file with an ACL. With an ACL the middle three letters show its
        // mask, so "rw-" there does not contradict the user's r--.
        EXPECT_TRUE(out.contains(c.folderClosed ? U("drwxr-xr-x root:") : U("-rw-rw-r--+ "))) << out.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(path), before);
    }
}

} // namespace register_table_test
