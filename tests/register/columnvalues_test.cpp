// The column value list without its window: the values of main and
// supplementary records, blank values left out, the column checked, and
// failures shown without the query.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "register/columnvalues.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace column_values_test {

// Checks LoadColumnValues against a register file that the fixture makes anew for each test.
// AddFixture fills the file where records are needed; the loader then gets a column, a mode and a
// list to fill. The returned flag, the list and the texts caught by a MessageRecorder are compared
// together, which tells an empty result from a failure. The owner and the register path are global
// and have to be set before a load.
QString U(const char* text) { return QString::fromUtf8(text); }

class ColumnValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_registerOwner = 100009;
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
    }
    void TearDown() override { SetRegisterDbPath(QString()); }

    QString path;

    // Adds five main records, with KontragentID 0, and three supplementary ones carrying the first
    // record's id. Of the five main names two are blank and two differ only in case, which leaves
    // two values.
    void AddFixture()
    {
        const int main = regrows::AddRecord({{"Name", U("Аренда")}, {"Otv", U("Иванов")}, {"KontragentID", 0}});
        // An id of 0 would turn the three supplementary records below into main ones.
        ASSERT_GT(main, 0);
        regrows::AddRecord({{"Name", U("  заём")}, {"Otv", U("&nbsp;")}, {"KontragentID", 0}});
        regrows::AddRecord({{"Name", U("аренда")}, {"Otv", U("")}, {"KontragentID", 0}});
        regrows::AddRecord({{"Name", U("&nbsp;")}, {"KontragentID", 0}});
        regrows::AddRecord({{"Name", QVariant()}, {"KontragentID", 0}});
        regrows::AddRecord({{"Name", U("Соглашение")}, {"KontragentID", main}});
        regrows::AddRecord({{"Name", U("Приложение")}, {"KontragentID", main}});
        regrows::AddRecord({{"Name", U("Соглашение")}, {"KontragentID", main}});
    }
};

TEST_F(ColumnValuesTest, MainAndSupplementaryRecordsGiveDisjointValuesOnceEach)
{
    AddFixture();
    MessageRecorder messages;
    struct Case {
        const char* column;
        // 0 asks for the main records; 1 and 7 give the same supplementary values, so a nonzero
        // mode need not be exactly 1.
        int mode;
        int count;
        // Null where the list is empty, or where either spelling of a grouped name may come first.
        const char* first;
    } cases[] = {
        {"Name", 0, 2, nullptr},
        {"name", 0, 2, nullptr},
        {"Name", 1, 2, "Приложение"},
        {"Name", 7, 2, "Приложение"},
        {"Otv", 0, 1, "Иванов"},
        {"Otv", 1, 0, nullptr},
        {"Predmet", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.mode));
        QStringList values;
        ASSERT_TRUE(LoadColumnValues(U(c.column), c.mode, &values));
        EXPECT_EQ(values.size(), c.count) << values.join(U("|")).toStdString();
        if (c.first) {
            EXPECT_EQ(values.value(0), U(c.first));
        }
    }
    QStringList main;
    ASSERT_TRUE(LoadColumnValues(U("Name"), 0, &main));
    // Grouped without regard to case; leading blanks gone; alphabetical.
    ASSERT_EQ(main.size(), 2);
    EXPECT_EQ(main.at(0).toLower(), U("аренда"));
    EXPECT_EQ(main.at(1), U("заём"));
    QStringList supplementary;
    ASSERT_TRUE(LoadColumnValues(U("Name"), 1, &supplementary));
    EXPECT_EQ(supplementary, (QStringList{U("Приложение"), U("Соглашение")}));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ColumnValuesTest, ANameThatIsNoRegisterFieldIsRefused)
{
    AddFixture();
    // The second and third names close a bracketed or quoted identifier and go on with SQL of
    // their own, so they would change the query if a name were pasted in unchecked.
    const char* const columns[] = {"Nmae", "Name] FROM sqlite_master --", "Name\" FROM \"book100009", ""};
    for (const char* column : columns) {
        SCOPED_TRACE(column);
        // New for each name, so that the comparison below sees the message of this call alone.
        MessageRecorder messages;
        // Filled beforehand to show that a refused column also empties the caller's list.
        QStringList values{U("stale")};
        EXPECT_FALSE(LoadColumnValues(U(column), 0, &values));
        EXPECT_TRUE(values.isEmpty());
        EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось открыть список")});
    }
    EXPECT_EQ(regrows::RecordCount(), 8);
}

TEST_F(ColumnValuesTest, AFailedQueryShowsTheDatabasesTextNotTheQuery)
{
    // An owner table made by someone else, without the subject column.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // Predmet is a known field, as the first test shows, so the name check lets it pass and
        // the query itself fails on the absent column.
        ASSERT_TRUE(db.Execute(U("CREATE TABLE book100009 (BookID INTEGER PRIMARY KEY, KontragentID INTEGER)")));
        ASSERT_TRUE(db.Execute(U("INSERT INTO book100009 (KontragentID) VALUES (0)")));
    }
    MessageRecorder messages;
    QStringList values;
    EXPECT_FALSE(LoadColumnValues(U("Predmet"), 0, &values));
    ASSERT_EQ(messages.Texts().size(), 1);
    const QString text = messages.Texts().first();
    EXPECT_TRUE(text.startsWith(U("Не удалось открыть список\n\n"))) << text.toStdString();
    EXPECT_GT(text.size(), U("Не удалось открыть список\n\n").size());
    EXPECT_FALSE(text.contains(U("SELECT"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(U("GROUP BY"), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(ColumnValuesTest, RegisterWithoutTheOwnersTableHasNoValues)
{
    MessageRecorder messages;
    QStringList values;
    // A new file has no table for the owner yet; that counts as an empty list, not as a failure.
    EXPECT_TRUE(LoadColumnValues(U("Name"), 0, &values));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ColumnValuesTest, UnopenableRegisterIsReported)
{
    SetRegisterDbPath(path + U(".missing"));
    MessageRecorder messages;
    QStringList values;
    EXPECT_FALSE(LoadColumnValues(U("Name"), 0, &values));
    EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось открыть файл баз данных\nФайл: \"") + path
                                            + U(".missing\"\nПричина: файла нет.")});
}

} // namespace column_values_test
