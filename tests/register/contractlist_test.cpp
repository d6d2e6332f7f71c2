// The contract list without its window: the line of a contract, the order and
// search of the lines, the count text, an empty or missing register, and the
// registration data read for the chosen contract.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "register/contractlist.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace contract_list_test {

// Checks how contracts become lines of text and how CContractList reads, orders and searches them.
// The two text functions are called directly with values; the other tests add records to a new
// register file, call Load and then look at Entries, Count or Search. ReadOutputs is static and
// goes to the register by id, without a loaded list. The global owner and register path decide
// which table is read, so both are set before a load.
QString U(const char* text) { return QString::fromUtf8(text); }

TEST(ContractLineText, FollowsTheListRules)
{
    const QVariant noValue;
    struct Case {
        QVariant name, number, date;
        // In the first case the name loses its outer blanks and its capitals, the number keeps its
        // capital letter, and the day is written as 05.03.2023.
        const char* line;
    } cases[] = {
        {U("  Договор ЗАЙМА  "), U("12/А"), regrows::Day(2023, 3, 5), "договор займа №12/А от 05.03.2023 г."},
        {U("Поставка&nbsp;товара"), U("7"), regrows::Day(2024, 12, 31), "поставка товара №7 от 31.12.2024 г."},
        // A NULL name and number count as empty; leading blanks stay.
        {noValue, noValue, regrows::Day(2023, 1, 2), " № от 02.01.2023 г."},
        // The blank-cell marker in the number becomes a blank.
        {U("Аренда"), U("&nbsp;"), regrows::Day(2022, 10, 9), "аренда №  от 09.10.2022 г."},
        // No date: nothing between " от " and " г. ".
        {U("Аренда"), U("5"), noValue, "аренда №5 от  г."},
        {U("Ёлки, ИП"), U("1,"), regrows::Day(2021, 6, 7), "ёлки, ип №1, от 07.06.2021 г."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ContractLineText(c.name, c.number, c.date), U(c.line));
    }
}

TEST(ContractCountText, ShownOfAll)
{
    EXPECT_EQ(ContractCountText(2, 5), U("2 из 5 "));
    EXPECT_EQ(ContractCountText(0, 0), U("0 из 0 "));
}

class ContractListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_registerOwner = 100009;
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
    }
    void TearDown() override { SetRegisterDbPath(QString()); }
    QString path;
};

TEST_F(ContractListTest, ListsMainRecordsAlphabeticallyAndSearchesWithoutCase)
{
    const int loan = regrows::AddContract(U("Договор займа"), U("12/А"), regrows::Day(2023, 3, 5), 12);
    const int lease = regrows::AddContract(U("аренда помещения"), U("3"), regrows::Day(2022, 1, 10), 3);
    // Shares its number and date with the loan, so it is KontragentID that has to keep it out of
    // the list.
    const int supplement = regrows::AddRecord({{"Name", U("Соглашение")}, {"NumberS", U("12/А")},
                                               {"KontragentID", loan}, {"Date", regrows::Day(2023, 3, 5)}});
    const int sale = regrows::AddContract(U("Купля-продажа"), U("8"), regrows::Day(2023, 7, 1), 8);
    // In lower case this line equals the loan's, so the pair tests the order of equal lines.
    const int loan2 = regrows::AddContract(U("ДОГОВОР ЗАЙМА"), U("12/А"), regrows::Day(2023, 3, 5), 12);
    ASSERT_GT(supplement, 0);

    CContractList list;
    ASSERT_TRUE(list.Load());
    QList<int> ids;
    for (const ContractEntry& entry : list.Entries())
        ids << entry.bookId;
    // Alphabetical whatever the case of the names; equal lines in BookID order.
    EXPECT_EQ(ids, (QList<int>{lease, loan, loan2, sale}));
    EXPECT_EQ(list.Count(), 4);

    // The search text may stand anywhere in the finished line: "01.07" matches inside 01.07.2023,
    // and "КУПЛЯ-ПРОДАЖА №8" runs across name and number. "12/а" finds "12/А", so case is ignored
    // in the number too.
    struct Case {
        const char* search;
        QList<int> found;
    } cases[] = {
        {"", {lease, loan, loan2, sale}},
        {"ЗАЙМ", {loan, loan2}},
        {"займ", {loan, loan2}},
        {"12/а", {loan, loan2}},
        {"2022", {lease}},
        {"01.07", {sale}},
        {"КУПЛЯ-ПРОДАЖА №8", {sale}},
        {"соглашение", {}},
        {"нет такого", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        QList<int> found;
        for (const ContractEntry& entry : list.Search(U(c.search)))
            found << entry.bookId;
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(ContractListTest, EmptyRegisterHasNoLinesAndGetsItsTable)
{
    CContractList list;
    // Without an argument Load makes the owner's missing table; the file is opened separately
    // below to see it there.
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Search(QString()).isEmpty());
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_TRUE(db.HasTable(QStringLiteral("book100009")));
}

TEST_F(ContractListTest, ReadingWithoutMakingTheTableLeavesTheFileAlone)
{
    CContractList list;
    // With false a missing table is read as an empty list and still counts as success.
    ASSERT_TRUE(list.Load(false));
    EXPECT_EQ(list.Count(), 0);
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_FALSE(db.HasTable(QStringLiteral("book100009")));
}

TEST_F(ContractListTest, ReadsTheChosenContractsRegistrationData)
{
    // The number as text, 12/А, and the plain number 12 are separate arguments and come back as
    // numberText and number.
    const int loan = regrows::AddContract(U("Договор займа"), U("12/А"), regrows::Day(2023, 3, 5), 12);
    ContractOutputs outputs;
    ASSERT_TRUE(CContractList::ReadOutputs(loan, &outputs));
    EXPECT_EQ(outputs.bookId, loan);
    EXPECT_EQ(outputs.number, 12);
    EXPECT_EQ(outputs.numberText, U("12/А"));
    EXPECT_EQ(outputs.date.date(), QDate(2023, 3, 5));
    // The loan is the only record added, so no record has this id and the read has to fail.
    EXPECT_FALSE(CContractList::ReadOutputs(loan + 100, &outputs));
}

TEST_F(ContractListTest, UnopenableRegisterIsReported)
{
    SetRegisterDbPath(path + QStringLiteral(".missing"));
    MessageRecorder messages;
    CContractList list;
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(U("Реестр недоступен.")));
}

TEST_F(ContractListTest, OwnersHaveTheirOwnContracts)
{
    regrows::AddContract(U("Первый"), U("1"), regrows::Day(2023, 3, 5));
    // The owner picks the table, so the second contract goes to another one and the load below
    // finds it alone.
    g_registerOwner = 42;
    regrows::AddContract(U("Второй"), U("2"), regrows::Day(2023, 3, 6));
    CContractList list;
    ASSERT_TRUE(list.Load());
    // Taking the first entry below needs a list that is not empty, so a wrong count ends the test
    // here.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entries().first().line, U("второй №2 от 06.03.2023 г."));
    g_registerOwner = 100009;
}

} // namespace contract_list_test
