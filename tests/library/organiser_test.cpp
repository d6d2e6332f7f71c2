// The database organiser over real SQLite files: the tree, the choice of the
// listed field, the record list and its search, the record commands with a
// stand-in record editor, the structure commands and their name rules.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/organiser.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"

namespace organiser_test {

// Builds a small database for a test and then drives COrganiser against it through its public
// calls. The fixture's SetUp creates the tables and rows at `path`; a test constructs an organiser
// in one mode, opens the database, then fills a list from a tree selection or from the record
// chooser before it looks at records, captions or commands. What the organiser shows is read from
// its own lists, while what was really stored is checked through separate connections to the same
// `path`. Messages and answers to questions pass through the fixture's recorder, so a reply has to
// be queued before the command that asks. Tests written with TEST_P run once for each backend,
// those with TEST_F on a local file alone.
QString U(const char* text) { return QString::fromUtf8(text); }

// Describes one column for CreateTable. Text columns get the size 255 and other types 0, so
// Field("город", dbText) is a 255-character text and Field("доход", dbDouble) carries no size.
// Members not set here keep the defaults of CDaoFieldInfo.
CDaoFieldInfo Field(const char* name, int type, int attributes = 0)
{
    CDaoFieldInfo field;
    field.name = U(name);
    field.type = type;
    field.size = type == dbText ? 255 : 0;
    field.attributes = attributes;
    return field;
}

// SetUp runs before the body of each test, so tests may delete rows, rename tables or overwrite
// the file without preparing anything for the next one.
class OrganiserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::MakeTempFolder(QStringLiteral("org")) + QStringLiteral("tables.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        // An ASSERT inside Fill returns from Fill only, but the fatal failure it records makes
        // GoogleTest skip the test body, so no test runs on half-filled tables.
        Fill();
    }

    // The reference tables of every test, in the database at `path`.
    void Fill()
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // Spelled with the capitals "MSys", this table is the one the tree has to hide; the
        // lower-case «msysмой» below has to stay visible.
        ASSERT_TRUE(db.CreateTable(U("MSysObjects"), {Field("id", dbLong), Field("name", dbText)}));
        // The order of the columns matters: tests count ordinals from uuid as 0, which makes
        // «название записи» 1, «город» 2 and «фото» 5.
        ASSERT_TRUE(db.CreateTable(U("физлицо"), {Field("uuid", dbLong, dbAutoIncrField),
                                                   Field("название записи", dbText), Field("город", dbText),
                                                   Field("родился", dbDate), Field("доход", dbDouble),
                                                   Field("фото", dbLongBinary)}));
        ASSERT_TRUE(db.CreateTable(U("msysмой"), {Field("uuid", dbLong, dbAutoIncrField),
                                                   Field("название записи", dbText)}));
        // OLE dates count days from 30 December 1899, so 5 March 1980 is stored as 29285; the list
        // must turn it back into "05.03.1980".
        const double date = *OleDateFromDate(QDate(1980, 3, 5));
        struct Row {
            const char* name;
            const char* city;
        } rows[] = {{"Петров", "Тверь"}, {"иванов", "Архангельск"}, {"", "Москва"}, {"Сидоров", ""}};
        // The insertion order fixes the automatic keys the tests use as plain numbers: Петров is
        // 1, иванов 2, the record without a name 3 and Сидоров 4. Key 3 has an empty name and key
        // 4 an empty city, so lists by name and by city each leave out a different record. The
        // lower-case «иванов» shows whether sorting ignores case.
        for (const Row& row : rows) {
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" (\"название записи\", \"город\", \"родился\", "
                                     "\"доход\", \"фото\") VALUES (?, ?, ?, ?, ?)"),
                                   {U(row.name), U(row.city), date, 1234.5, QByteArray("x")}));
        }
    }

    // Listed() holds indexes into Records(), so the texts come out in display order and only for
    // records that passed the current search.
    QStringList Names(const COrganiser& org) const
    {
        QStringList names;
        for (int index : org.Listed())
            names << org.Records().at(index).shown;
        return names;
    }

    // Counts through a connection of its own, so the result is what the database holds and not
    // what an organiser has loaded. Empty names count too: the filled table gives 4 where the name
    // list shows 3.
    int Rows(const char* table)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(U(table))));
        return int(rs.GetRecordCount());
    }

    // A field item has to carry its table in parentLabel, because the label alone names only the
    // column; the data value marks it as a field and not a table.
    OrganiserTreeSelection FieldItem(const char* table, const char* field)
    {
        OrganiserTreeSelection selection;
        selection.label = U(field);
        selection.data = kOrganiserFieldItem;
        selection.parentLabel = U(table);
        return selection;
    }

    // A file path for the file backend, and whatever the server macro puts here for the other;
    // tests hand it on to OpenDatabase without looking at the difference.
    QString path;
    // Lives as long as the test and collects messages from organisers the test creates, so a test
    // that counts messages after an earlier one was shown clears it first.
    MessageRecorder messages;
};

// The same organiser on both kinds of reference database: a local file, and a
// database on a server (the network set's "tables.mdb").
class OrganiserBackendTest : public OrganiserTest, public ::testing::WithParamInterface<pgserver::Backend> {
protected:
    void SetUp() override
    {
        // The file branch leaves creation and filling to the base SetUp. The server branch must
        // not call it, since that would create a local file and replace `path`; it takes its
        // database from the macro and shares only Fill.
        if (GetParam() == pgserver::Backend::File) {
            OrganiserTest::SetUp();
            return;
        }
        TERVIK_PG_DATABASE(path);
        Fill();
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, OrganiserBackendTest,
                         pgserver::BothBackends(),
                         pgserver::BackendName());

// Three tables exist but two are expected, since only the exact spelling "MSys" hides one. Of the
// six columns five are shown: uuid at ordinal 0 is left out.
TEST_P(OrganiserBackendTest, TreeHidesMSysInThatCaseAndShowsFieldsFromOrdinalOne)
{
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    const QList<OrganiserTreeItem> tree = org.BuildTree();
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree.at(0).label, U("физлицо"));
    EXPECT_EQ(tree.at(1).label, U("msysмой"));
    QStringList fields;
    for (const OrganiserTreeItem& item : tree.at(0).children) {
        EXPECT_EQ(item.data, kOrganiserFieldItem);
        fields << item.label;
    }
    EXPECT_EQ(fields, (QStringList{U("название записи"), U("город"), U("родился"), U("доход"), U("фото")}));

    // The table chooser shows the same tables without their fields.
    COrganiser tables(OrganiserMode::TableChooser, QString(), -1);
    ASSERT_TRUE(tables.OpenDatabase(path));
    const QList<OrganiserTreeItem> roots = tables.BuildTree();
    ASSERT_EQ(roots.size(), 2);
    EXPECT_TRUE(roots.at(0).children.isEmpty());

    // Here the fields themselves are the roots, and the table is found although its name is given
    // in capitals, so the lookup has to fold Cyrillic case and not just Latin.
    COrganiser columns(OrganiserMode::FieldChooser, U("ФИЗЛИЦО"), -1);
    ASSERT_TRUE(columns.OpenDatabase(path));
    const QList<OrganiserTreeItem> fieldRoots = columns.BuildTree();
    ASSERT_EQ(fieldRoots.size(), 5);
    EXPECT_EQ(fieldRoots.at(1).label, U("город"));
    EXPECT_EQ(fieldRoots.at(1).data, kOrganiserFieldItem);
}

// Covers two ways of failing to open: a path where nothing exists, and a file that exists but
// holds plain text. Both must give exactly one message with the path in it, and the first must not
// be described as corruption.
TEST_F(OrganiserTest, MissingDatabaseIsReportedNamingTheFile)
{
    const QString missing = path + QStringLiteral(".нет");
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    EXPECT_FALSE(org.OpenDatabase(missing));
    EXPECT_FALSE(org.HasDatabase());
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(missing));
    EXPECT_FALSE(messages.Texts().first().contains(QStringLiteral("corrupt")));
    EXPECT_TRUE(org.BuildTree().isEmpty());

    // Truncating replaces the valid database made by SetUp, so the second attempt finds a file
    // under the right name with unusable content.
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a database at all, just text\n");
    junk.close();
    // Without this the message about the missing file would still be counted with the next one.
    messages.Clear();
    EXPECT_FALSE(org.OpenDatabase(path));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(path));
}

TEST_P(OrganiserBackendTest, RecordListFollowsTheChosenFieldAndLeavesOutEmptyTexts)
{
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    ASSERT_TRUE(org.OpenDatabase(path));

    // Choosing a table rather than a field lists its first child, here «название записи», which is
    // why the field index becomes 1.
    OrganiserTreeSelection table;
    table.label = U("физлицо");
    table.hasChildren = true;
    table.firstChildLabel = U("название записи");
    ASSERT_TRUE(org.FillRecordList(table));
    EXPECT_EQ(org.FieldIndex(), 1);
    // Case-blind order; the record with no name is left out.
    EXPECT_EQ(Names(org), (QStringList{U("иванов"), U("Петров"), U("Сидоров")}));
    EXPECT_EQ(org.CounterText(), U(" 3 из 3 "));

    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "город")));
    EXPECT_EQ(org.FieldIndex(), 2);
    EXPECT_EQ(Names(org), (QStringList{U("Архангельск"), U("Москва"), U("Тверь")}));
    // Сидоров has no city and is dropped when the records are loaded, not merely hidden. The
    // record for Москва stays although its name is empty: only the text of the listed field
    // decides.
    ASSERT_EQ(org.Records().size(), 3);
    EXPECT_EQ(org.Records().at(0).name, U("иванов"));
    EXPECT_EQ(org.Records().at(1).name, QString());

    // Dates and numbers as the record editor writes them.
    g_userSettings.decimalSeparator = u',';
    // All four rows hold the same date and the same amount, so the first entry is enough whatever
    // the order. value(0) gives a default record on an empty list, which fails the comparison
    // instead of ending the run.
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "родился")));
    EXPECT_EQ(org.Records().value(0).shown, U("05.03.1980"));
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "доход")));
    EXPECT_EQ(org.Records().value(0).shown, U("1234,5"));

    // An "OLE object" field keeps the records of the previous choice.
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "фото")));
    // Choosing the picture field succeeds, yet the list is still the one filled from «доход».
    EXPECT_EQ(org.Records().value(0).shown, U("1234,5"));
    EXPECT_EQ(org.LoadRecords(1, 5), -1);
}

TEST_P(OrganiserBackendTest, SearchFoldsCyrillicCaseAndKeepsThePreselectedKeyOnlyWhenListed)
{
    // The last argument is the key to preselect, not a position: key 1 is Петров, who stands at
    // index 1 only because иванов sorts before him.
    COrganiser org(OrganiserMode::RecordChooser, U("физлицо"), 1);
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.OpenRecordChooser());
    ASSERT_EQ(org.ListIndex(), 1); // Петров (key 1) after иванов
    EXPECT_EQ(org.FindRecordIndex(1), 1);
    EXPECT_EQ(org.FindRecordIndex(3), -1); // the nameless record was not loaded

    // The cases run in order on one organiser, so they also show that the preselected key outlives
    // a search that hides it. «ИВАН» hides Петров and gives -1, «оВ» lists him again at 1, «петр»
    // leaves him alone at 0. The counter puts the listed number before the loaded one, and the
    // latter stays 3 because the nameless fourth record was never loaded.
    const struct {
        const char* search;
        QStringList listed;
        int listIndex;
        const char* counter;
    } cases[] = {
        {"ИВАН", {U("иванов")}, -1, " 1 из 3 "},
        {"оВ", {U("иванов"), U("Петров"), U("Сидоров")}, 1, " 3 из 3 "},
        {"петр", {U("Петров")}, 0, " 1 из 3 "},
        {"ё", {}, -1, " 0 из 3 "},
        {"", {U("иванов"), U("Петров"), U("Сидоров")}, 1, " 3 из 3 "},
    };
    for (const auto& c : cases) {
        org.FilterRecords(U(c.search));
        EXPECT_EQ(Names(org), c.listed) << c.search;
        EXPECT_EQ(org.ListIndex(), c.listIndex) << c.search;
        EXPECT_EQ(org.CounterText(), U(c.counter)) << c.search;
    }

    // Key 3 exists in the table but has no name, so the chooser cannot select it. SeekRecord still
    // finds it at position 0, as an empty name sorts before the others, and returns -1 only for a
    // key that has no row.
    COrganiser absent(OrganiserMode::RecordChooser, U("физлицо"), 3);
    ASSERT_TRUE(absent.OpenDatabase(path));
    ASSERT_TRUE(absent.OpenRecordChooser());
    EXPECT_EQ(absent.ListIndex(), -1);
    EXPECT_EQ(absent.SeekRecord(3), 0); // first in the order, though not listed
    EXPECT_EQ(absent.SeekRecord(99), -1);

    // An existing table without rows opens successfully and counts zero of zero; it is not an
    // error.
    COrganiser empty(OrganiserMode::RecordChooser, U("msysмой"), -1);
    ASSERT_TRUE(empty.OpenDatabase(path));
    ASSERT_TRUE(empty.OpenRecordChooser());
    EXPECT_EQ(empty.CounterText(), U(" 0 из 0 "));
    // The layout decides the padding: for program B the counter has no leading blank.
    EXPECT_EQ(OrganiserCounterText(OrganiserLayoutFor(OrganiserMode::RecordChooser, ProgramId::B), 0, 0),
              U("0 из 0 "));
}

TEST_F(OrganiserTest, RecordChooserOnAMissingTableReportsAndListsNothing)
{
    COrganiser org(OrganiserMode::RecordChooser, U("юрлицо"), -1);
    // Opening the database succeeds, so the single message that follows can only come from the
    // table that does not exist.
    ASSERT_TRUE(org.OpenDatabase(path));
    EXPECT_FALSE(org.OpenRecordChooser());
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(org.Records().isEmpty());
}

// RecordsCaption takes a record key. In the list by city, key 1 shows «Тверь» while the record is
// called Петров, so the caption gives the name; key 77 belongs to no record and yields the general
// caption.
TEST_F(OrganiserTest, CaptionNamesTheRecordWhenTheShownTextDiffers)
{
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "город")));
    EXPECT_EQ(org.RecordsCaption(1), U(" Запись: Петров"));
    EXPECT_EQ(org.RecordsCaption(3), U(" Запись: ")); // an empty name differs too
    EXPECT_EQ(org.RecordsCaption(77), U(" Записи "));

    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    // The prefix takes 9 characters, so a cut at 58 keeps 49 of the 70 letters, and the three dots
    // bring the caption to 61.
    const QString longName = QString(70, QChar(u'ж'));
    ASSERT_TRUE(db.Execute(U("UPDATE \"физлицо\" SET \"название записи\" = ? WHERE uuid = 2"), {longName}));
    // The name was changed through another connection, so the list is filled again to load it.
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "город")));
    const QString caption = org.RecordsCaption(2);
    EXPECT_EQ(caption, (U(" Запись: ") + longName).left(58) + U("..."));
    // Now the listed text is the name itself, nothing differs, and even the long name gives the
    // general caption.
    ASSERT_TRUE(org.FillRecordList(FieldItem("физлицо", "название записи")));
    EXPECT_EQ(org.RecordsCaption(1), U(" Записи "));
}

// The row is inserted before the editor runs, because the editor needs a key to work on: four rows
// exist, so it receives 5. When the editor returns false the row is taken out again and no record
// becomes current.
TEST_P(OrganiserBackendTest, NewRecordCancelledLeavesNoRowAndOkListsIt)
{
    COrganiser org(OrganiserMode::RecordChooser, U("физлицо"), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.OpenRecordChooser());
    int editedKey = -1;
    org.SetRecordEditor([&](CDaoDatabase&, const QString& table, int key) {
        editedKey = key;
        EXPECT_EQ(table, U("физлицо"));
        return false;
    });
    EXPECT_FALSE(org.NewRecord());
    EXPECT_EQ(editedKey, 5);
    EXPECT_EQ(Rows("физлицо"), 4);
    EXPECT_EQ(org.CurrentKey(), -1);

    // This editor only updates, which works because the row is already there under the key it is
    // given.
    org.SetRecordEditor([&](CDaoDatabase& db, const QString& table, int key) {
        editedKey = key;
        return db.Execute(QStringLiteral("UPDATE ") + db.QuotedTable(table)
                              + U(" SET \"название записи\" = ? WHERE uuid = ?"),
                          {U("Абрамов"), key});
    });
    EXPECT_TRUE(org.NewRecord());
    EXPECT_EQ(Rows("физлицо"), 5);
    // The list is reloaded and sorted after the editor succeeds: Абрамов comes first, and the
    // selection moves to him.
    EXPECT_EQ(Names(org).first(), U("Абрамов"));
    EXPECT_EQ(org.ListIndex(), 0);
    // Compared with the key the editor saw, so the test does not depend on whether the number of
    // the cancelled record is used again.
    EXPECT_EQ(org.CurrentKey(), editedKey);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_P(OrganiserBackendTest, EditAndDeleteWorkOnTheChosenRecord)
{
    COrganiser org(OrganiserMode::RecordChooser, U("физлицо"), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.OpenRecordChooser());
    org.SetRecordEditor([](CDaoDatabase& db, const QString&, int key) {
        return db.Execute(U("UPDATE \"физлицо\" SET \"название записи\" = ? WHERE uuid = ?"), {U("Яковлев"), key});
    });
    // Key 1 turns from Петров into Яковлев and moves from index 1 to the end; the selection
    // follows the key and becomes 2.
    EXPECT_TRUE(org.EditRecord(1));
    EXPECT_EQ(Names(org), (QStringList{U("иванов"), U("Сидоров"), U("Яковлев")}));
    EXPECT_EQ(org.ListIndex(), 2);

    // An unknown key is reported and the editor's update is not counted as a success.
    EXPECT_FALSE(org.EditRecord(99));
    EXPECT_EQ(messages.Texts(), QStringList{U("Запись не найдена.")});

    messages.Clear();
    // The answer is queued before the call because DeleteRecord asks its question while it runs.
    // «No» must leave all four rows; only the second call, answered «Yes», removes иванов with key
    // 2.
    messages.QueueReply(MsgReply::No);
    EXPECT_FALSE(org.DeleteRecord(2));
    EXPECT_EQ(Rows("физлицо"), 4);
    messages.QueueReply(MsgReply::Yes);
    EXPECT_TRUE(org.DeleteRecord(2));
    EXPECT_EQ(Rows("физлицо"), 3);
    EXPECT_EQ(Names(org), (QStringList{U("Сидоров"), U("Яковлев")}));
    EXPECT_EQ(messages.Texts().first(), U("Удалить запись из базы данных?"));
}

// A database file this user may not change refuses every command that would
// change it before the question, the name or the record editor, and says
// which file and its rights; nothing changes. The same commands on the file
// made writable again ask and change as before.
TEST_F(OrganiserTest, AReadOnlyDatabaseRefusesEveryChangeBeforeItAsks)
{
    // Takes the write permission from everybody, which gives the mode r--r--r-- that the refusal
    // has to quote.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    COrganiser org(OrganiserMode::RecordChooser, U("физлицо"), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.OpenRecordChooser());
    int editorRuns = 0;
    // The comma expression counts the run and reports success, so an editor started by mistake
    // would show both in the counter and in the command's result.
    org.SetRecordEditor([&](CDaoDatabase&, const QString&, int) { return ++editorRuns, true; });
    struct Command {
        const char* name;
        std::function<bool()> run;
    };
    // The arguments name existing records, tables and fields, and the new names contain nothing
    // the name rules refuse, so the read-only file is the one reason left for a refusal.
    const Command commands[] = {
        {"NewRecord", [&] { return org.NewRecord(); }},
        {"EditRecord", [&] { return org.EditRecord(1); }},
        {"DeleteRecord", [&] { return org.DeleteRecord(1); }},
        {"NewTable", [&] { return org.NewTable(U("договор")); }},
        {"NewField", [&] { return org.NewField(U("физлицо"), U("улица")); }},
        {"RenameTable", [&] { return org.RenameTable(U("физлицо"), U("человек")); }},
        {"RenameField", [&] { return org.RenameField(U("физлицо"), U("город"), U("селение")); }},
        {"DeleteTable", [&] { return org.DeleteTable(U("физлицо")); }},
        {"DeleteField", [&] { return org.DeleteField(U("физлицо"), U("город")); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        messages.Clear();
        // A question would take this «Да» and go on; only the refusal shows.
        messages.QueueReply(MsgReply::Yes);
        EXPECT_FALSE(command.run());
        ASSERT_EQ(messages.Messages().size(), 1u);
        // A single OK button tells a notice apart from a Yes/No question.
        EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::Ok);
        const QString text = messages.Texts().first();
        EXPECT_TRUE(text.startsWith(U("База данных \"") + CDaoDatabase::ShownName(path) + U("\" не может быть изменена: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(U("r--r--r--"))) << text.toStdString();
    }
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(Rows("физлицо"), 4);
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path, false, true));
        // The database itself lists MSysObjects too; hiding it is the work of the organiser's
        // tree. The names and the six fields, uuid included, show that no structure command got
        // through.
        EXPECT_EQ(db.GetTableNames(), (QStringList{U("MSysObjects"), U("физлицо"), U("msysмой")}));
        QList<CDaoFieldInfo> fields;
        ASSERT_TRUE(db.GetFields(U("физлицо"), fields));
        EXPECT_EQ(fields.size(), 6);
    }

    // Writable again: the same organiser asks and deletes.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The database is opened again after the permissions change and the chooser filled anew, then
    // the delete that was refused before asks its question and removes key 1.
    ASSERT_TRUE(org.OpenDatabase(path));
    ASSERT_TRUE(org.OpenRecordChooser());
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    EXPECT_TRUE(org.DeleteRecord(1));
    EXPECT_EQ(messages.Texts(), QStringList{U("Удалить запись из базы данных?")});
    EXPECT_EQ(Rows("физлицо"), 3);
}

TEST_P(OrganiserBackendTest, TableAndFieldChoosersListTheirChoice)
{
    COrganiser tables(OrganiserMode::TableChooser, QString(), -1);
    ASSERT_TRUE(tables.OpenDatabase(path));
    // Only the label is set, since the table chooser's tree has no children to offer a first
    // field; the organiser then settles on «название записи» by itself.
    OrganiserTreeSelection table;
    table.label = U("физлицо");
    ASSERT_TRUE(tables.FillRecordList(table));
    EXPECT_EQ(tables.Table(), U("физлицо"));
    EXPECT_EQ(tables.Field(), U("название записи"));
    EXPECT_EQ(tables.Listed().size(), 3);

    COrganiser columns(OrganiserMode::FieldChooser, U("физлицо"), -1);
    ASSERT_TRUE(columns.OpenDatabase(path));
    // No parentLabel is needed, as the table was given to the constructor. The label in capitals
    // is resolved to the stored spelling «город».
    OrganiserTreeSelection column;
    column.label = U("ГОРОД");
    column.data = kOrganiserFieldItem;
    ASSERT_TRUE(columns.FillRecordList(column));
    EXPECT_EQ(columns.Field(), U("город"));
    EXPECT_EQ(columns.FieldIndex(), 2);
    EXPECT_EQ(Names(columns).first(), U("Архангельск"));
}

TEST_P(OrganiserBackendTest, StructureCommandsKeepTheNameRulesAndTheLastField)
{
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    ASSERT_TRUE(org.OpenDatabase(path));

    // A digit is accepted in the name of a new table, and below in that of a new field, while
    // renaming to a name with a digit is refused.
    EXPECT_TRUE(org.NewTable(U("договор2")));
    const QList<OrganiserTreeItem> tree = org.BuildTree();
    ASSERT_EQ(tree.size(), 3);
    EXPECT_EQ(tree.last().label, U("договор2"));
    ASSERT_EQ(tree.last().children.size(), 1);
    EXPECT_EQ(tree.last().children.first().label, U("название записи"));
    {
        // The tree does not show uuid, so the full structure is read directly: a new table starts
        // with an automatic key and one text field of 255 characters.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> fields;
        ASSERT_TRUE(db.GetFields(U("договор2"), fields));
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields.at(0).name, U("uuid"));
        EXPECT_TRUE(fields.at(0).attributes & dbAutoIncrField);
        EXPECT_EQ(fields.at(1).type, int(dbText));
        EXPECT_EQ(fields.at(1).size, 255);
    }

    // Refused names: each shows the name message and changes nothing.
    const struct {
        // Two renames to names with digits, a name with a dot, one of blanks only, and one with an
        // SQL word between blanks. They share the same message, so a case that failed for another
        // reason would show a different text.
        std::function<bool()> command;
    } refused[] = {
        {[&] { return org.RenameTable(U("договор2"), U("договор3")); }},
        {[&] { return org.RenameField(U("физлицо"), U("город"), U("город1")); }},
        {[&] { return org.NewTable(U("a.b")); }},
        {[&] { return org.NewTable(U("   ")); }},
        {[&] { return org.NewField(U("физлицо"), U("x OR y")); }},
    };
    for (const auto& c : refused) {
        messages.Clear();
        EXPECT_FALSE(c.command());
        EXPECT_EQ(messages.Texts(), QStringList{U("Недопустимое имя переменной")});
    }

    // The old name may contain a digit; only the new one is checked. The table and field made
    // above can therefore be renamed to names without digits.
    EXPECT_TRUE(org.RenameTable(U("договор2"), U("договор")));
    EXPECT_TRUE(org.NewField(U("договор"), U("сумма1")));
    EXPECT_TRUE(org.RenameField(U("договор"), U("сумма1"), U("сумма")));
    EXPECT_EQ(org.BuildTree().last().children.last().label, U("сумма"));

    // The last shown field stays; the key is never deleted.
    messages.QueueReply(MsgReply::Yes);
    // «договор» has two shown fields here, so one may go. Afterwards «название записи» is the only
    // one left and is refused even with a «Yes» waiting.
    EXPECT_TRUE(org.DeleteField(U("договор"), U("сумма")));
    EXPECT_FALSE(org.CanDeleteField(U("договор"), U("название записи")));
    messages.QueueReply(MsgReply::Yes);
    EXPECT_FALSE(org.DeleteField(U("договор"), U("название записи")));
    // The key is refused for a different reason than the last field: «физлицо» still has five
    // others.
    EXPECT_FALSE(org.CanDeleteField(U("физлицо"), U("uuid")));
    EXPECT_TRUE(org.CanDeleteField(U("физлицо"), U("город")));
    EXPECT_EQ(org.BuildTree().last().children.size(), 1);

    // A failing command is reported by the database's description.
    messages.Clear();
    // The name keeps the rules but equals «физлицо» apart from case, so the refusal comes from the
    // database and is shown once.
    EXPECT_FALSE(org.NewTable(U("ФИЗЛИЦО")));
    EXPECT_EQ(messages.Texts().size(), 1u);

    messages.QueueReply(MsgReply::Yes);
    EXPECT_TRUE(org.DeleteTable(U("договор")));
    EXPECT_EQ(org.BuildTree().size(), 2);
}

// The table's name contains a quotation mark followed by text that reads as a DROP TABLE command,
// and the field's name ends in an SQL word. If a statement let the quotation mark end the
// identifier, the rest would run as SQL; the four rows still in «физлицо» at the end show that it
// did not.
TEST_P(OrganiserBackendTest, QuotesInTableAndFieldNamesStayPartOfTheNames)
{
    const QString table = U("кв\"; DROP TABLE \"физлицо");
    const QString field = U("имя\" ORDER");
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(table, {Field("uuid", dbLong, dbAutoIncrField), Field("название записи", dbText)}));
        CDaoFieldInfo extra;
        extra.name = field;
        ASSERT_TRUE(db.CreateField(table, extra));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(table) + U(" (\"название записи\", ")
                                   + CDaoDatabase::QuoteIdentifier(field) + U(") VALUES (?, ?)"),
                               {U("Первая"), U("первое имя")}));
    }
    COrganiser org(OrganiserMode::Organiser, QString(), -1);
    ASSERT_TRUE(org.OpenDatabase(path));
    // An empty table and field name is turned down with false, and the organiser can still be used
    // for the real selection after it.
    ASSERT_TRUE(org.FillRecordList(FieldItem("", "")) == false);
    OrganiserTreeSelection selection;
    selection.label = field;
    selection.data = kOrganiserFieldItem;
    selection.parentLabel = table;
    ASSERT_TRUE(org.FillRecordList(selection));
    EXPECT_EQ(Names(org), QStringList{U("первое имя")});
    messages.QueueReply(MsgReply::Yes);
    EXPECT_TRUE(org.DeleteField(table, field));
    // By now the oddly named table has gone through listing, deleting a field and renaming; its
    // single row must arrive under the new name.
    EXPECT_TRUE(org.RenameTable(table, U("квартиры")));
    EXPECT_EQ(Rows("физлицо"), 4);
    EXPECT_EQ(Rows("квартиры"), 1);
}

// A size of 1 by 1 gives the default 460 by 410, whichever the small flag. Other sizes are raised
// to a minimum: 100 by 100 becomes 314 by 262, or 314 by 254 when small. 500 by 300 lies above it
// and is kept, though its height is below the default's 410.
TEST(OrganiserSizes, ChooserSizeKeepsTheMinimumAndTheFirstDefault)
{
    const struct {
        uint32_t width, height;
        bool small;
        QSize expected;
    } cases[] = {
        {1, 1, false, {460, 410}},  {1, 1, true, {460, 410}},   {100, 100, false, {314, 262}},
        {100, 100, true, {314, 254}}, {500, 300, false, {500, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrganiserChooserSize(c.width, c.height, c.small), c.expected) << c.width << "x" << c.height;
}

} // namespace organiser_test
