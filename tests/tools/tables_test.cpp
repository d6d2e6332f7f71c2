// tervik-tool tables: the organiser's tree, a table's record list in the order
// of a field and through a search, the file left unchanged, and the exit statuses.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "toolrun.h"

namespace tables_tool_test {

using toolrun::RunTool;

QString U(const char* text) { return QString::fromUtf8(text); }

CDaoFieldInfo Field(const char* name, int type, int attributes = 0)
{
    CDaoFieldInfo field;
    field.name = U(name);
    field.type = type;
    field.attributes = attributes;
    return field;
}

struct TablesTool : ::testing::Test {
    // Runs anew before each test. A failed assertion in here also keeps the test body from
    // running, so no test works on a half-made database.
    void SetUp() override
    {
        path = testenv::MakeTempFolder(QStringLiteral("tables")) + QStringLiteral("tables.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(U("юрлицо"), {Field("uuid", dbLong, dbAutoIncrField),
                                                  Field("название записи", dbText), Field("ИНН", dbText)}));
        ASSERT_TRUE(db.CreateTable(U("MSysl"), {Field("id", dbLong), Field("имя", dbText)}));
        ASSERT_TRUE(db.CreateTable(U("msysзаметки"), {Field("uuid", dbLong, dbAutoIncrField),
                                                       Field("текст", dbText)}));
        // The uuid is left to the database, which numbers the rows 1 to 4 in this order. Row 3 has
        // no name and row 4 no "ИНН", so each field has one empty value.
        const char* rows[][2] = {{"Ромашка", "7702"}, {"астра", "7701"}, {"", "7703"}, {"Лилия", ""}};
        for (const auto& row : rows)
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"юрлицо\" (\"название записи\", \"ИНН\") VALUES (?, ?)"),
                                   {U(row[0]), U(row[1])}));
    }
    QString path;
};

TEST_F(TablesTool, PrintsTheTreeAndTheRecordLists)
{
    auto run = RunTool({QStringLiteral("tables"), path});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // Fields are indented under their table. The uuid fields and the table "MSysl" do not appear,
    // while "msysзаметки" does.
    EXPECT_EQ(run.Out(), U("юрлицо\n  название записи\n  ИНН\nmsysзаметки\n  текст\n"));

    // A line holds the uuid, the record's name and the chosen field, which is the name when none
    // is given. A record whose chosen field is empty is neither listed nor counted: four rows give
    // "3 из 3", without row 3 by name and without row 4 by "ИНН". Letter case does not matter to
    // table, field, search or order; by code point "астра" would come after "Ромашка".
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        {{U("ЮРЛИЦО")}, "2\tастра\tастра\n4\tЛилия\tЛилия\n1\tРомашка\tРомашка\n3 из 3\n"},
        {{U("юрлицо"), U("инн")}, "2\tастра\t7701\n1\tРомашка\t7702\n3\t\t7703\n3 из 3\n"},
        {{U("юрлицо"), U("--search"), U("АСТ")}, "2\tастра\tастра\n1 из 3\n"},
        {{U("юрлицо"), U("ИНН"), U("--search"), U("9")}, "0 из 3\n"},
    };
    for (const auto& c : cases) {
        run = RunTool(QStringList{QStringLiteral("tables"), path} + c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(u' ').toStdString() << run.Err().toStdString();
        EXPECT_EQ(run.Out(), U(c.out)) << c.args.join(u' ').toStdString();
    }
}

TEST_F(TablesTool, ExitStatusesAndAReadOnlyOpening)
{
    const QByteArray before = testenv::ReadFileBytes(path);
    // Status 2 is for a command line that does not read: no file, one argument too many, --search
    // without a text or without a table, an unknown option. Status 1 is for a well-formed one
    // whose file, table or field does not exist.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{path, U("юрлицо"), U("ИНН"), U("лишнее")}, 2},
        {{path, U("--search")}, 2},
        {{path, U("--search"), U("а")}, 2},
        {{path, U("юрлицо"), U("--bogus")}, 2},
        {{path + U(".нет")}, 1},
        {{path, U("нет")}, 1},
        {{path, U("юрлицо"), U("нет")}, 1},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(QStringList{QStringLiteral("tables")} + c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.args.join(u' ').toStdString();
    }
    // One comparison after the loop covers all the runs, including those that got as far as
    // looking for a table or field in the file.
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
}

// A folder named where the database file is expected is said to be a folder,
// not a file that is missing.
TEST_F(TablesTool, AFolderIsSaidToBeAFolder)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("tablesdir"));
    // With a table name and without one, since either form of the command must recognise the
    // folder.
    for (const QStringList& args : {QStringList{folder}, QStringList{folder, U("юрлицо")}}) {
        const auto run = RunTool(QStringList{QStringLiteral("tables")} + args);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.Err().contains(U("папка, а не файл базы данных"))) << run.Err().toStdString();
        EXPECT_FALSE(run.Err().contains(U("Не найден файл"))) << run.Err().toStdString();
    }
}

} // namespace tables_tool_test
