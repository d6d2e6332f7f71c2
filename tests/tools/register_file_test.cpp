// tervik-tool register list, next-number, count and text over one small
// register file made here, and the register template and file that a fresh
// installation of program A hands the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace register_file_tool_test {

using toolrun::RunTool;

// Checks the register subcommands by running the tool on a prepared database and comparing exit
// code, output and error text, then checks what a first start leaves in an empty home.
// RegisterFileTool builds one database for the whole suite, and its tests share that file through
// s_path, so they must leave it unchanged or work on a copy. RegisterFirstRun instead changes
// process-wide state (home, settings folder, current program, g_dataFolders) and resets it
// afterwards. In the tables the exit codes read as 0 for an answer, 1 for an unusable file, 2 for
// bad usage and 3 for a record or text that is not there.
QString U(const char* text) { return QString::fromUtf8(text); }

// The whole part of the value is the day and the fraction is the time of day, so 23.5 / 24 means
// 23:30. An invalid date counts as day 0.
QVariant Day(int y, int m, int d, double fraction = 0)
{
    return OleDateFromDate(QDate(y, m, d)).value_or(0) + fraction;
}

// An owner table as the register makes it: the 25 fields in their order.
QList<CDaoFieldInfo> OwnerTable()
{
    // The order here is the column order of the table and so the cell order that the list test
    // expects; moving a row changes both.
    const struct {
        const char* name;
        int type;
    } fields[] = {
        {"BookID", dbLong},      {"Number", dbLong},     {"NumberS", dbText},    {"Date", dbDate},
        {"KontragentID", dbLong}, {"Kontragent", dbText}, {"Name", dbText},       {"Status", dbText},
        {"Predmet", dbText},     {"Price", dbLong},      {"Deb", dbLong},        {"Cred", dbLong},
        {"Srok_isp", dbDate},    {"Srok_opl", dbDate},   {"Date_contr", dbDate}, {"Form_rasch", dbText},
        {"Otv", dbText},         {"Body", dbMemo},       {"NF", dbText},         {"Temp_contr", dbDate},
        {"Set_contr", dbDate},   {"Choice", dbLong},     {"m_Order", dbText},    {"vtorDate", dbDate},
        {"vtorNum", dbText},
    };
    QList<CDaoFieldInfo> list;
    // The list is still empty only for the first field, so BookID alone gets the auto-increment
    // flag and the other dbLong fields get 0. Text fields are 250 wide, all others pass 8.
    for (const auto& f : fields)
        list.append({QString::fromLatin1(f.name), f.type, f.type == dbText ? 250 : 8,
                     f.type == dbLong && list.isEmpty() ? dbAutoIncrField : 0});
    return list;
}

// 42 UTF-16 units long, which is what the list prints in the Body cell; the Cyrillic letters would
// make a UTF-8 byte count larger. The line break inside checks that the text command prints it
// unescaped.
const QString kBody = U("p { margin: 0 }\r\n<DIV>Текст договора</DIV>");

class RegisterFileTool : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The local database object goes out of scope at
    // the end, before any test hands the path to the tool.
    static void SetUpTestSuite()
    {
        s_path = testenv::MakeTempFolder(QStringLiteral("regtool")) + QStringLiteral("registry.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(s_path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(s_path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("book100009"), OwnerTable()));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("book7"), OwnerTable()));
        // Names 24 columns and leaves out BookID, so the three inserts below get the ids 1, 2 and
        // 3 in the order they run. The text cases and the list lines rely on those ids.
        const QString insert = QStringLiteral(
            "INSERT INTO book100009 (Number, NumberS, Date, KontragentID, Kontragent, Name, Status, Predmet, Price, "
            "Deb, Cred, Srok_isp, Srok_opl, Date_contr, Form_rasch, Otv, Body, NF, Temp_contr, Set_contr, Choice, "
            "m_Order, vtorDate, vtorNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // An invalid QVariant stands for SQL NULL. The rows mix it with 0, empty text and &nbsp;
        // on purpose, because the tool treats them differently: a NULL number gives an empty cell
        // and a stored 0 prints 0, while in a date field both give an empty cell.
        const QVariant null;
        // A contract with a time stored in its control date and texts that
        // need escapes.
        ASSERT_TRUE(db.Execute(insert, {1, U("1/2023"), Day(2023, 3, 5), 0, U("ООО «Ромашка»"), U("Договор поставки"),
                                        U("&nbsp;"), U("поставка\tтоваров\r\nпо списку \\ приложение"), 12500, 0,
                                        null, null, 0, Day(2023, 12, 31), U("безналичный"), U("Иванов"), kBody,
                                        U(""), Day(2023, 6, 1, (14 * 3600 + 30 * 60 + 15) / 86400.0), null, 3,
                                        U("проверить"), null, U("&nbsp;")}));
        // Its supplementary agreement, without a text.
        ASSERT_TRUE(db.Execute(insert, {1, U("1/2023"), Day(2023, 3, 5), 1, U("ООО «Ромашка»"), U("Доп. соглашение"),
                                        U("&nbsp;"), U("&nbsp;"), 0, 0, 0, null, null, null, U("&nbsp;"), U("&nbsp;"),
                                        null, U("&nbsp;"), null, null, -1, U("&nbsp;"), Day(2023, 4, 10), U("1")}));
        // A contract of the last evening of March.
        ASSERT_TRUE(db.Execute(insert, {2, U("2"), Day(2023, 3, 31, 23.5 / 24), 0, U("ИП Петров"), U("Договор"),
                                        U("&nbsp;"), U("&nbsp;"), 1500000, 10, 20, null, null, null, U("&nbsp;"),
                                        U("&nbsp;"), U(""), U("&nbsp;"), null, null, 0, U("&nbsp;"), null,
                                        U("&nbsp;")}));
        // Gives owner 7 a record with two fields set, so its next number is 6 and the rest of its
        // line shows how NULL prints.
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO book7 (Number, NumberS) VALUES (?, ?)"), {5, U("5")}));
    }

    // Opens the database anew, so it sees the tables as they are in the file after the tool has
    // run.
    static QStringList Tables()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(s_path));
        return db.GetTableNames();
    }

    static QString s_path;
};

// Static because the suite set-up has no fixture object; it is assigned there, before any test
// reads it.
QString RegisterFileTool::s_path;

TEST_F(RegisterFileTool, AnswersEachSubcommand)
{
    // Tabs, line breaks and backslashes inside a value are escaped, which keeps one record on one
    // line. A date prints its time only when it has a fraction: 52215 / 86400 gives 14:30:15. The
    // Body cell holds a length, empty for the NULL of record 2 and 0 for the empty text of record
    // 3.
    const QString list =
        U("1\t1\t1/2023\t2023-03-05\t0\tООО «Ромашка»\tДоговор поставки\t&nbsp;\t"
          "поставка\\tтоваров\\r\\nпо списку \\\\ приложение\t12500\t0\t\t\t\t2023-12-31\tбезналичный\tИванов\t") +
        QString::number(kBody.size()) +
        U("\t\t2023-06-01 14:30:15\t\t3\tпроверить\t\t&nbsp;\n"
          "2\t1\t1/2023\t2023-03-05\t1\tООО «Ромашка»\tДоп. соглашение\t&nbsp;\t&nbsp;\t0\t0\t0\t\t\t\t&nbsp;\t"
          "&nbsp;\t\t&nbsp;\t\t\t-1\t&nbsp;\t2023-04-10\t1\n"
          "3\t2\t2\t2023-03-31 23:30:00\t0\tИП Петров\tДоговор\t&nbsp;\t&nbsp;\t1500000\t10\t20\t\t\t\t&nbsp;\t"
          "&nbsp;\t0\t&nbsp;\t\t\t0\t&nbsp;\t\t&nbsp;\n");
    // The next number is one past the greatest Number, 2 + 1 = 3 for the default owner, and 1 for
    // owner 8, which has no table. Records 2 and 3 differ in their text: NULL exits 3, empty text
    // exits 0 and prints a bare line end. An id that is not a positive number in range is bad
    // usage (2), while a well-formed id with no record, such as 99, is 3.
    struct Case {
        QStringList args;
        int code;
        QString out;
    } cases[] = {
        {{"list"}, 0, list},
        {{"next-number"}, 0, "3\n"},
        {{"--owner", "7", "next-number"}, 0, "6\n"},
        {{"--owner", "8", "next-number"}, 0, "1\n"},
        {{"--owner", "8", "list"}, 0, ""},
        // Every field but the first three NULL: 22 empty cells.
        {{"--owner", "7", "list"}, 0, QStringLiteral("1\t5\t5") + QString(22, QLatin1Char('\t')) + QLatin1Char('\n')},
        // The last day counts whole: 23:30 on 31 March is in March.
        {{"count", "--from", "01.03.2023", "--to", "31.03.2023"}, 0, "3\n"},
        {{"count", "--to", "30.03.2023", "--from", "01.03.2023"}, 0, "2\n"},
        {{"count", "--from", U("1 апреля 2023"), "--to", "31.12.2023"}, 0, "0\n"},
        {{"--owner", "8", "count", "--from", "01.01.2023", "--to", "31.12.2023"}, 0, "0\n"},
        {{"text", "1"}, 0, kBody + "\n"},
        {{"text", "3"}, 0, "\n"},
        {{"text", "2"}, 3, ""},
        {{"text", "99"}, 3, ""},
        {{"--owner", "8", "text", "1"}, 3, ""},
        {{"text", "abc"}, 2, ""},
        {{"text", "0"}, 2, ""},
        {{"text", "-1"}, 2, ""},
        {{"text", ""}, 2, ""},
        {{"text", "99999999999999999999"}, 2, ""},
        {{"text"}, 2, ""},
        {{"text", "1", "2"}, 2, ""},
        {{"list", "x"}, 2, ""},
        {{"next-number", "1"}, 2, ""},
        {{"count", "--from", "01.03.2023"}, 2, ""},
        {{"count", "--from", "32.03.2023", "--to", "31.03.2023"}, 2, ""},
        {{"count", "--from", "01.03.2023", "--to", U("завтра")}, 2, ""},
    };
    for (const Case& c : cases) {
        // The common arguments come first, so a case may begin with --owner and still place it
        // before the subcommand.
        const QStringList args = QStringList{QStringLiteral("register"), QStringLiteral("--db"), s_path} + c.args;
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(args);
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        EXPECT_EQ(run.Out(), c.out);
        // Ties the error stream to the code: a successful run must be silent there, and each
        // failing one has to print something.
        EXPECT_EQ(run.err.isEmpty(), c.code == 0);
    }
    // Reading never made a table.
    EXPECT_EQ(Tables(), (QStringList{QStringLiteral("book100009"), QStringLiteral("book7")}));
}

// A register file whose name starts with "-" reads as an option after --db:
// it is refused by name, with how to give it, and read when given with its
// folder.
TEST_F(RegisterFileTool, AFileNamedLikeAnOptionIsGivenWithItsFolder)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regdash"));
    // A copy under the awkward name leaves the shared file alone, and its next number is the same
    // 3.
    ASSERT_TRUE(QFile::copy(s_path, folder + QStringLiteral("-reg.mdb")));
    const toolrun::ToolResult refused =
        RunTool({QStringLiteral("register"), QStringLiteral("--db"), QStringLiteral("-reg.mdb"), QStringLiteral("next-number")});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.Err().contains(QStringLiteral("--db takes a register file or a server, not \"-reg.mdb\"")))
        << refused.Err().toStdString();
    EXPECT_TRUE(refused.Err().contains(QStringLiteral("\"./-reg.mdb\""))) << refused.Err().toStdString();
    // The full path begins with the folder, not with a dash, so the same file now passes as the
    // value of --db.
    const toolrun::ToolResult read = RunTool({QStringLiteral("register"), QStringLiteral("--db"),
                                              folder + QStringLiteral("-reg.mdb"), QStringLiteral("next-number")});
    EXPECT_EQ(read.code, 0) << read.Err().toStdString();
    EXPECT_EQ(read.Out(), QStringLiteral("3\n"));
}

TEST_F(RegisterFileTool, FileThatIsMissingOrNoDatabaseExitsOne)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regbad"));
    const QString missing = folder + QStringLiteral("registry.mdb");
    const QString garbage = folder + QStringLiteral("garbage.mdb");
    // The file exists and has a plausible size but no database header, so it fails for its content
    // and not for being absent or empty.
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray(8192, 'x')));
    // Each command is complete and valid, with real dates and a good id, so that exit code 1 can
    // come only from the file and not from usage.
    const QStringList commands[] = {
        {QStringLiteral("list")},
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2023"), QStringLiteral("--to"),
         QStringLiteral("31.12.2023")},
        {QStringLiteral("text"), QStringLiteral("1")},
    };
    for (const QString& file : {missing, garbage}) {
        for (const QStringList& command : commands) {
            const QStringList args = QStringList{QStringLiteral("register"), QStringLiteral("--db"), file} + command;
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const toolrun::ToolResult run = RunTool(args);
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
    // Opening for reading must not create the missing file, even after all four commands have
    // tried it.
    EXPECT_FALSE(QFile::exists(missing));
    // The bytes must also survive: a file that is no database may be something else the user named
    // by mistake.
    EXPECT_EQ(testenv::ReadFileBytes(garbage), QByteArray(8192, 'x'));
    // A folder is said to be one.
    const toolrun::ToolResult run =
        RunTool({QStringLiteral("register"), QStringLiteral("--db"), folder, QStringLiteral("list")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.Err().contains(QStringLiteral("is a folder, not a register file"))) << run.Err().toStdString();
}

// A first run of program A in a fresh home: the register folder holds the
// empty register file and the register page's template.
class RegisterFirstRun : public ::testing::Test {
protected:
    // These are globals of the test process, so without the reset later tests would still see this
    // test's settings folder and data folders.
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

private:
    // Being a member, it is constructed before the test body changes the environment and destroyed
    // after TearDown has run.
    testenv::SavedHomeEnvironment m_savedEnvironment;
};

TEST_F(RegisterFirstRun, RegisterTemplateAndFileAreThere)
{
    const QString home = testenv::UseNewHome(QStringLiteral("regfirstrun"));
    // A value inherited from the shell or the test runner could otherwise steer the program to
    // another data folder than the one under test.
    qunsetenv("TERVIK_DATA_DIR");
    CSettingsStore::SetSettingsFolder(home + QStringLiteral("settings"));
    SetCurrentProgram(ProgramId::A);
    // Starts from a fresh object, so nothing from an earlier test remains. Initialize comes last,
    // once the home, the settings folder and the program are in place.
    g_dataFolders = CDataFolders();
    g_dataFolders.Initialize();

    const QString registry = g_dataFolders.GetRegisterDbPath();
    ASSERT_TRUE(CDataFolders::FileExists(registry)) << registry.toStdString();
    // An existing file is not enough: the tool must accept it as a register and find no records in
    // it.
    const toolrun::ToolResult list = RunTool({QStringLiteral("register"), QStringLiteral("--db"), registry,
                                              QStringLiteral("list")});
    EXPECT_EQ(list.code, 0) << list.Err().toStdString();
    EXPECT_TRUE(list.out.isEmpty());

    const QString path = g_dataFolders.GetRegisterTemplatePath(QStringLiteral("Реестр"));
    ASSERT_TRUE(CDataFolders::FileExists(path)) << path.toStdString();
    // The template is checked through the JSON that dump prints, so the run must succeed before
    // its output is parsed.
    const toolrun::ToolResult dump = RunTool({QStringLiteral("dump"), path});
    ASSERT_EQ(dump.code, 0) << dump.Err().toStdString();
    const QJsonObject file = QJsonDocument::fromJson(dump.out).object();
    const QJsonArray trees = file.value(QStringLiteral("trees")).toArray();
    // The checks below address the trees by position: 0 for the page kind, 1 for the body
    // sections, 2 for the question pages.
    ASSERT_EQ(trees.size(), 3);

    // The register page.
    EXPECT_EQ(trees.at(0).toObject().value(QStringLiteral("header")).toObject().value(QStringLiteral("kind")).toInt(),
              2);
    // Title, subtitle and the register table in a section of kind 1.
    const QJsonArray body = trees.at(1).toObject().value(QStringLiteral("sections")).toArray();
    // Guards the fixed indexes 0 and 1 used below, with at least one more section left for the
    // table.
    ASSERT_GE(body.size(), 3);
    // Qt returns an empty object for a missing key, so an absent text reads as empty and an absent
    // number as 0. The checks then fail normally instead of crashing.
    auto header = [](const QJsonValue& node) { return node.toObject().value(QStringLiteral("header")).toObject(); };
    EXPECT_FALSE(header(body.at(0)).value(QStringLiteral("text2")).toString().isEmpty());
    EXPECT_FALSE(header(body.at(1)).value(QStringLiteral("text2")).toString().isEmpty());
    bool table = false;
    // The table may be in any section, but the kind and the placeholder text have to match in the
    // same one.
    for (const QJsonValue& section : body)
        table = table || (header(section).value(QStringLiteral("kind")).toInt() == 1 &&
                          header(section).value(QStringLiteral("text2")).toString().contains(U("{ТАБЛИЦАЖУРНАЛА}")));
    EXPECT_TRUE(table);

    // The first question page: the twelve columns under the card's captions,
    // all shown.
    const QJsonArray pages = trees.at(2).toObject().value(QStringLiteral("sections")).toArray();
    // The loop reads page 0, which must exist first.
    ASSERT_FALSE(pages.isEmpty());
    QStringList names;
    for (const QJsonValue& variable : pages.at(0).toObject().value(QStringLiteral("paragraphs")).toArray()) {
        names << header(variable).value(QStringLiteral("text1")).toString();
        // An absent flag also reads as 0, so this requires the value to be present and nonzero.
        EXPECT_NE(header(variable).value(QStringLiteral("flag")).toInt(), 0);
    }
    // Comparing whole lists checks the captions, their order and that there is no thirteenth
    // column.
    EXPECT_EQ(names, (QStringList{U("Номер"), U("Дата заключения"), U("Название документа"), U("Контрагент"),
                                  U("Предмет договора"), U("Цена договора"), U("Форма расчетов"),
                                  U("Деб. задолженность"), U("Кред. задолженность"), U("Дата окончания"),
                                  U("Ответственный"), U("Отметки")}));
}

} // namespace register_file_tool_test
