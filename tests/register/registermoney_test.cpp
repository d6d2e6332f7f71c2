// The contract price with its kopecks: reading the card's texts, writing the
// sums, the stored values of new and older owner tables, and a price carried
// from the card into the register, back onto the card, onto the register page
// and into an extract filtered by price.
#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/shell.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "register/registercard.h"
#include "register/registerfilter.h"
#include "register/registermoney.h"
#include "fields/numberwords.h"
#include "register/registerpage.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registerpagefixture.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace registermoney_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// The card's price is read whole by the one reader of a sum, as the page,
// the binder's card and the tool read it: grouped either way, with or without
// a rouble word; kopecks past two decimals are rounded half away from zero; a
// sum below zero, one past the largest once rounded and a text that is no sum
// are refused with what every place that takes a sum says.
TEST(RegisterPriceText, ReadsWhatTheCardHoldsWholeOrRefusesIt)
{
    constexpr qint64 kRefused = -1;
    const struct {
        const char* text;
        qint64 kopecks; // kRefused: no sum
    } cases[] = {
        {"1 234 567,89", 123456789},
        {"1\u00A0234\u00A0567,89 руб.", 123456789},
        {"1.234.567,89", 123456789},
        {"1,234,567.89", 123456789},
        {"3 000 000 000,50", 300000000050},
        {"1500 ", 150000},
        {"1500 руб.", 150000},
        {"1 500 руб.", 150000},
        {"1500.5", 150050},
        {"12,5", 1250},
        {",75", 75},
        {"0,99", 99},
        {"-0", 0},
        {"0,005", 1}, // a third decimal rounds half away from zero, as the page rounds it
        {"0,994", 99},
        {"9,999", 1000},
        {"0,999 руб.", 100},
        {"  -12 500,10", kRefused}, // a price is never below zero
        {"-5", kRefused},
        {"-0,004", 0},
        {"999 999 999 999,994", kPriceLimitKopecks},
        {"999 999 999 999,995", kRefused},
        {"", 0},        // no price
        {"999 999 999 999,99", kPriceLimitKopecks},
        {"12 50", kRefused},
        {"15 руб. 30 коп.", kRefused},
        {"руб.", kRefused},
        {"1e308", kRefused},
        {"abc", kRefused},
        {"1 000 000 000 000 000", kRefused},
        {"-99999999999999999999", kRefused},
    };
    for (const auto& c : cases) {
        QString why;
        const std::optional<qint64> read = ReadPriceText(U(c.text), &why);
        if (c.kopecks == kRefused) {
            EXPECT_FALSE(read.has_value()) << c.text;
            EXPECT_EQ(why, CParserNumbers::MoneyRefusal(U("поля «Цена»"), U(c.text),
                                                        CParserNumbers::ReadMoney(U(c.text))))
                << c.text;
        } else {
            EXPECT_EQ(read, std::optional<qint64>(c.kopecks)) << c.text << ": " << why.toStdString();
        }
    }
}

TEST(RegisterPriceText, WritesRoublesInGroupsAndTwoDigitsOfKopecks)
{
    const struct {
        qint64 kopecks;
        const char* separator;
        const char* text;
    } cases[] = {
        {123456789, " ", "1 234 567,89"},
        {123456789, "&nbsp;", "1&nbsp;234&nbsp;567,89"},
        {300000000050, " ", "3 000 000 000,50"},
        {150000000, "", "1500000,00"},
        {5, " ", "0,05"},
        {0, " ", "0,00"},
        {-1250, " ", "-12,50"},
        {-123456700, " ", "-1 234 567,00"},
        {kPriceLimitKopecks, " ", "999 999 999 999,99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceText(c.kopecks, U(c.separator)), U(c.text)) << c.kopecks;
}

// Every sum goes into the owner table's Price and comes back to the same
// kopecks: in a table made now, and in one made before prices had kopecks
// (Price declared INTEGER, holding whole roubles).
TEST(RegisterPriceStorage, SumsReadBackToTheirKopecksInNewAndOlderTables)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("price")) + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book1"), RegisterRecord()));
    QList<CDaoFieldInfo> older = RegisterRecord();
    for (CDaoFieldInfo& field : older)
        if (field.name == QLatin1String("Price"))
            field.type = dbLong;
    ASSERT_TRUE(db.CreateTable(QStringLiteral("book2"), older));

    const std::vector<qint64> sums = {123456789,       300000000050, 1,        10,       1010, 33,
                                      -1250,           150000000,    29999999, 1999999999999,
                                      kPriceLimitKopecks, 0};
    for (const QString& table : {QStringLiteral("book1"), QStringLiteral("book2")}) {
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM ") + CDaoDatabase::QuoteIdentifier(table)));
        for (qint64 sum : sums)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO %1 (Price) VALUES (?)")
                                       .arg(CDaoDatabase::QuoteIdentifier(table)),
                                   {PriceStoredValue(sum)}));
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Price FROM %1 ORDER BY BookID")
                                .arg(CDaoDatabase::QuoteIdentifier(table))));
        std::vector<qint64> read;
        for (; !rs.IsEOF(); rs.MoveNext())
            read.push_back(StoredPriceKopecks(rs.GetFieldValue(0)));
        EXPECT_EQ(read, sums) << table.toStdString();

        // Sums equal to a bound compare equal in the database.
        CDaoRecordset match(&db);
        ASSERT_TRUE(match.Open(QStringLiteral("SELECT count(*) FROM %1 WHERE Price >= ? AND Price <= ?")
                                   .arg(CDaoDatabase::QuoteIdentifier(table)),
                               {1234567.89, 1234567.89}));
        EXPECT_EQ(match.GetFieldValue(0).toInt(), 1) << table.toStdString();
    }

    // What older registers hold, and what any other hand may have put there.
    const struct {
        QVariant stored;
        qint64 kopecks;
    } values[] = {
        {QVariant(qint64(1500000)), 150000000}, {QVariant(12500), 1250000},  {QVariant(1500.5), 150050},
        {QVariant(0.1 + 0.2), 30},              {QVariant(U("12,50")), 1250}, {QVariant(), 0},
        {QVariant(U("нет")), 0},                {QVariant(1e300), kPriceLimitKopecks},
    };
    for (const auto& v : values)
        EXPECT_EQ(StoredPriceKopecks(v.stored), v.kopecks) << v.stored.toString().toStdString();
}

// ---- from the card to the page and the extract --------------------------------------------

class RegisterPriceFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        g_registerOwner = 100009;
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        regpage::FillRegisterPage(page, QStringLiteral("К"));
        for (int i = 0; i < 12; ++i)
            regpage::Column(page, i).flag = 1;
    }
    void TearDown() override
    {
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
    }

    // A contract whose "цена" answers the given text, registered through the
    // card; returns the new record's BookID.
    int Register(const char* number, const char* price)
    {
        CTervikDoc contract;
        contract.documentKind = DocKindTemplate;
        CRaz* terms = contract.body.dialogTree.sections.Add();
        const char* const answers[][2] = {{"номер", number}, {"дата", "05.03.2024"}, {"цена", price}};
        for (const auto& answer : answers) {
            CPar* variable = terms->paragraphs.Add();
            variable->header.text1 = U(answer[0]);
            variable->header.text2 = U(answer[1]);
        }
        CRegisterCard card(&contract, -1, 0, kCardNormal, U("<p>текст</p>"));
        EXPECT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
        return card.savedRecordId;
    }

    // The price as an existing record's card shows it.
    QString CardPrice(int bookId)
    {
        CRegisterCard card(nullptr, bookId, 0, kCardNormal);
        EXPECT_TRUE(card.loaded);
        return card.price;
    }

    // An extract of the price range from..to (roubles).
    QString Extract(double from, double to)
    {
        CTervikDoc filter;
        CRaz* criteria = filter.body.dialogTree.sections.Add();
        for (int i = 0; i < 12; ++i)
            criteria->paragraphs.Add();
        criteria->paragraphs[kFilterPrice].header.number = 1;
        criteria->paragraphs[FilterValueVariable(kFilterPrice)].header.real1 = from;
        criteria->paragraphs[FilterValueVariable(kFilterPrice)].header.real2 = to;
        filter.body.settingsTree.header.real1 = regpage::DayNumber(QDate(2024, 1, 1));
        filter.body.settingsTree.header.real2 = regpage::DayNumber(QDate(2024, 12, 31));
        const RegisterQuery query = BuildRegisterQuery(filter);
        return BuildRegisterTable(page, &query);
    }

    QString path;
    CTervikDoc page;
    MessageRecorder messages;
};

TEST_F(RegisterPriceFlowTest, ThePriceKeepsItsKopecksOnTheCardThePageAndTheExtract)
{
    const struct {
        const char* number;
        const char* typed;
        const char* card;
        const char* cell;
        double roubles;
    } cases[] = {
        {"1", "1 234 567,89 руб.", "1 234 567,89", "1&nbsp;234&nbsp;567,89", 1234567.89},
        {"2", "3 000 000 000,50", "3 000 000 000,50", "3&nbsp;000&nbsp;000&nbsp;000,50", 3000000000.50},
        {"3", "2500", "2 500,00", "2&nbsp;500,00", 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int id = Register(c.number, c.typed);
        ASSERT_GT(id, 0);
        EXPECT_EQ(CardPrice(id), U(c.card));
    }
    const QString table = BuildRegisterTable(page, nullptr);
    for (const auto& c : cases) {
        EXPECT_TRUE(table.contains(U(">") + U(c.cell) + U("</TD>"))) << c.cell;
        // The extract of exactly that price holds that record alone.
        const QString extract = Extract(c.roubles, c.roubles);
        EXPECT_TRUE(extract.contains(U(">") + U(c.cell) + U("</TD>"))) << c.cell;
        EXPECT_TRUE(extract.contains(U("Всего документов: 1"))) << c.cell;
    }
    // A range that ends one kopeck short of a price leaves it out.
    EXPECT_TRUE(Extract(1234567.89, 3000000000.49).contains(U("Всего документов: 1")));
    EXPECT_TRUE(Extract(1234567.90, 3000000000.50).contains(U("Всего документов: 1")));
    EXPECT_TRUE(Extract(1234567.88, 3000000000.50).contains(U("Всего документов: 2")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

// An owner table made before prices had kopecks: Price declared INTEGER with
// whole roubles. It opens as it is, shows its sums, and takes new sums with
// kopecks beside them.
TEST_F(RegisterPriceFlowTest, AnOlderRegisterShowsItsPricesAndTakesKopecks)
{
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> older = RegisterRecord();
        for (CDaoFieldInfo& field : older)
            if (field.name == QLatin1String("Price"))
                field.type = dbLong;
        ASSERT_TRUE(db.CreateTable(RegisterTableName(100009), older));
    }
    const int old = regrows::AddRecord({{"NumberS", U("7")}, {"Number", 7}, {"Date", regrows::Day(2024, 2, 1)},
                                        {"KontragentID", 0}, {"Name", U("Договор")}, {"Price", 1500000},
                                        {"Choice", 1}});
    ASSERT_GT(old, 0);
    EXPECT_EQ(CardPrice(old), U("1 500 000,00"));

    const int fresh = Register("8", "1 500 000,01");
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(CardPrice(fresh), U("1 500 000,01"));
    {
        // Nothing was converted: the table keeps its definition.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> fields;
        ASSERT_TRUE(db.GetFields(RegisterTableName(100009), fields));
        EXPECT_EQ(fields.value(9).type, int(dbLong));
    }

    const QString table = BuildRegisterTable(page, nullptr);
    EXPECT_TRUE(table.contains(U(">1&nbsp;500&nbsp;000,00</TD>")));
    EXPECT_TRUE(table.contains(U(">1&nbsp;500&nbsp;000,01</TD>")));
    EXPECT_TRUE(Extract(1500000.01, 1500000.01).contains(U("Всего документов: 1")));
    EXPECT_TRUE(Extract(1500000, 1500000.01).contains(U("Всего документов: 2")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

} // namespace registermoney_test
