// The currency list and editor logic: the list items, creating, changing, deleting
// and choosing a currency, the window size and the editor's samples.
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "declension/declension.h"
#include "fields/currencymodel.h"
#include "fields/regionalformatsmodel.h"
#include "platform/notifier.h"
#include "servicedbfixture.h"

namespace {

using servicedb::S;

// Fixture whose members form a chain: the formats object opens the recordset, and the list model
// works on that recordset through a raw pointer. The model does not own what it reads, so the
// three objects have to be released from the model backwards.
class CurrencyListTest : public servicedb::ServiceDbTest {
protected:
    void SetUp() override
    {
        servicedb::ServiceDbTest::SetUp();
        MakeServiceDatabase();
        OpenList();
    }

    // Builds the chain anew, both for SetUp and for tests that changed the file behind the model's
    // back. It returns void because ASSERT_NE can only be used in a void function, so an open
    // error is reported here with its text instead of being handed to the caller.
    void OpenList()
    {
        // The old recordset is closed before the formats object that opened it is replaced in the
        // next step.
        m_rs.reset();
        m_formats = std::make_unique<CRegionalFormatsModel>(ProgramId::A);
        QString error;
        m_rs = m_formats->OpenCurrencyRecordset(&error);
        ASSERT_NE(m_rs, nullptr) << S(error);
        m_list = std::make_unique<CCurrencyListModel>(m_rs.get(), u' ', u',');
    }

    void TearDown() override
    {
        // Reverse order of creation: the list holds the bare pointer from m_rs.get(), so it goes
        // first, then the recordset, then the formats object. The base fixture is torn down last,
        // when nothing of this chain is left open.
        m_list.reset();
        m_rs.reset();
        m_formats.reset();
        servicedb::ServiceDbTest::TearDown();
    }

    // Fills the list again on each call, so the result shows what the model's earlier Create or
    // Delete did and not a remembered state.
    QStringList Texts()
    {
        QStringList texts;
        for (const CurrencyListItem& item : m_list->Fill())
            texts.append(item.text);
        return texts;
    }

    // Gives each of the seven texts a different content, so that a mixed-up column shows in the
    // assertions. Index 0 is the abbreviation, index 1 the unit as given, and 2 to 6 are the unit
    // with its index: "злотый" gives "злотый2" up to "злотый6".
    static CurrencyValues Values(const char* abbreviation, const char* unit, int placement)
    {
        CurrencyValues values;
        values.texts[0] = QString::fromUtf8(abbreviation);
        values.texts[1] = QString::fromUtf8(unit);
        for (int i = 2; i < 7; ++i)
            values.texts[i] = values.texts[1] + QString::number(i);
        values.placement = placement;
        return values;
    }

    std::unique_ptr<CRegionalFormatsModel> m_formats;
    std::unique_ptr<CDaoRecordset> m_rs;
    std::unique_ptr<CCurrencyListModel> m_list;
};

// The order comes from the text and not from the key: гривна, доллар, рубль stand in alphabetical
// order while their keys run 4, 2, 1. IndexOfKey therefore has to search the filled items; key 2
// is found at index 1, and a key that is not listed gives -1.
TEST_F(CurrencyListTest, TheListShowsLanguageOneSortedWithItsKeys)
{
    const QList<CurrencyListItem> items = m_list->Fill();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(S(items.at(0).text), "гривна  ( грн. )");
    EXPECT_EQ(items.at(0).key, 4);
    EXPECT_EQ(S(items.at(1).text), "доллар  ( $ )");
    EXPECT_EQ(S(items.at(2).text), "рубль  ( руб. )");
    EXPECT_EQ(items.at(2).key, 1);
    EXPECT_EQ(CCurrencyListModel::IndexOfKey(items, 2), 1);
    EXPECT_EQ(CCurrencyListModel::IndexOfKey(items, 3), -1) << "language 2 is not listed";
}

TEST_F(CurrencyListTest, AnEmptyTableGivesAnEmptyList)
{
    // The rows are removed over a separate connection, which is closed again before OpenList
    // builds a new recordset on the emptied table.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(ServPath()));
    ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM currencyAll")));
    db.Close();
    OpenList();
    EXPECT_TRUE(m_list->Fill().isEmpty());
    QString error;
    EXPECT_FALSE(m_list->Choose(1, &error));
    EXPECT_EQ(S(g_userSettings.currencyName), "руб.") << "nothing chosen";
}

// Follows one currency through the model: Create returns its key, ReadRow and the list show it,
// Change rewrites it under the same key, and Choose copies it into g_userSettings. Keys 1 to 4 are
// taken, key 3 by the row of language 2, so the new row gets 5.
TEST_F(CurrencyListTest, CreateChangeAndChoose)
{
    qint64 key = 0;
    QString error;
    ASSERT_TRUE(m_list->Create(Values("zł", "злотый", 0), &key, &error)) << S(error);
    EXPECT_EQ(key, 5);
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("гривна  ( грн. )"), QStringLiteral("доллар  ( $ )"),
                                    QStringLiteral("злотый  ( zł )"), QStringLiteral("рубль  ( руб. )")}));
    CurrencyValues read;
    ASSERT_TRUE(m_list->ReadRow(key, &read));
    EXPECT_EQ(S(read.texts[6]), "злотый6");
    EXPECT_EQ(read.placement, 0);
    {
        // Language is not part of CurrencyValues, so the stored row is read directly. The inner
        // scope ends the extra recordset and connection before the model writes again.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(ServPath()));
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT lang FROM currencyAll WHERE id=?"), {key}));
        ASSERT_EQ(rs.GetRecordCount(), 1);
        EXPECT_EQ(rs.GetFieldValue(0).toInt(), 1) << "new rows get language 1";
    }

    // Choose must deliver the changed values, not those from Create. The texts map by position:
    // index 0 becomes currencyName, 1 unitForm1, 2 unitForm5 and 6 subunitForm2, which is why
    // "злотый польский6" is expected in the last of these.
    ASSERT_TRUE(m_list->Change(key, Values("PLN", "злотый польский", 2), &error)) << S(error);
    ASSERT_TRUE(m_list->Choose(key, &error)) << S(error);
    EXPECT_EQ(S(g_userSettings.currencyName), "PLN");
    EXPECT_EQ(S(g_userSettings.unitForm1), "злотый польский");
    EXPECT_EQ(S(g_userSettings.unitForm5), "злотый польский2");
    EXPECT_EQ(S(g_userSettings.subunitForm2), "злотый польский6");
    EXPECT_EQ(g_userSettings.currencyPlacement, 2);
    EXPECT_EQ(g_userSettings.currencyId, 5);
    CSettingsStore store;
    EXPECT_TRUE(store.GetString(QStringLiteral("Currency")).isEmpty()) << "choosing does not save";
}

TEST_F(CurrencyListTest, DeleteAsksFirst)
{
    MessageRecorder messages;
    messages.QueueReply(MsgReply::No);
    // Starts as true so that the refusal is seen to clear it. The return value alone cannot tell
    // the two outcomes apart: Delete returns true after "No" as well as after "Yes", and the flag
    // says whether the row went.
    bool deleted = true;
    QString error;
    ASSERT_TRUE(m_list->Delete(2, &deleted, &error));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(Texts().size(), 3);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(S(messages.Messages().at(0).text), "Удалить запись о валюте?");
    EXPECT_EQ(messages.Messages().at(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.Messages().at(0).icon, MsgIcon::Question);

    messages.QueueReply(MsgReply::Yes);
    ASSERT_TRUE(m_list->Delete(2, &deleted, &error));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("гривна  ( грн. )"), QStringLiteral("рубль  ( руб. )")}));

    // The recorder still holds the two earlier questions; without clearing it the check for an
    // empty list would say nothing about this call.
    messages.Clear();
    ASSERT_TRUE(m_list->Delete(2, &deleted, &error)) << "a key that is gone: nothing to ask";
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CurrencyListTest, DatabaseErrorsAreReturnedWithTheirText)
{
    // Everything that has the database open is released before the permissions change, so OpenList
    // opens the file when it is already read-only. Reading still has to work then, while the three
    // writes have to fail.
    m_list.reset();
    m_rs.reset();
    m_formats.reset();
    ASSERT_TRUE(QFile::setPermissions(ServPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    OpenList();
    qint64 key = 0;
    QString error;
    EXPECT_FALSE(m_list->Create(Values("X", "икс", 0), &key, &error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared before each further call, or the text left by the previous failure would satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(m_list->Change(1, Values("X", "икс", 0), &error));
    EXPECT_FALSE(error.isEmpty());
    MessageRecorder messages;
    // The answer has to be "Yes", because a refusal ends Delete successfully before the database
    // is asked to write.
    messages.QueueReply(MsgReply::Yes);
    bool deleted = false;
    error.clear();
    EXPECT_FALSE(m_list->Delete(1, &deleted, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(deleted);
    EXPECT_EQ(Texts().size(), 3) << "the list still reads";
    ASSERT_TRUE(QFile::setPermissions(ServPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

TEST(CurrencyWindowSizeTest, StoredSizesAreRaisedToTheSmallest)
{
    struct Case {
        uint32_t width, height;
        bool smallFont;
        int expectedWidth, expectedHeight;
    };
    // Width and height are raised separately: 500 by 240 keeps its width and gets height 251 with
    // the normal font, but stays whole with the small one, whose least height is 228. A stored 1
    // by 1 stands for no stored size and gives the larger default instead of the minimum, and a
    // huge width is cut to 32767.
    const std::vector<Case> cases = {
        {1, 1, false, 440, 440},  // never stored
        {1, 1, true, 440, 380},
        {200, 100, false, 355, 251},
        {200, 100, true, 355, 228},
        {500, 240, false, 500, 251},
        {500, 240, true, 500, 240},
        {355, 251, false, 355, 251},
        {0xFFFFFFFFu, 600, false, 32767, 600}, // a damaged value stays a usable size
    };
    for (const Case& c : cases) {
        const QSize size = CCurrencyListModel::RestoredSize(c.width, c.height, c.smallFont);
        EXPECT_EQ(size, QSize(c.expectedWidth, c.expectedHeight))
            << c.width << "x" << c.height << (c.smallFont ? " small font" : "");
    }
    EXPECT_EQ(CCurrencyListModel::MinimumSize(true), QSize(355, 228));
    EXPECT_EQ(CCurrencyListModel::MinimumSize(false), QSize(355, 251));
}

TEST(CurrencyEditorTest, FigureSamples)
{
    struct Case {
        char16_t thousands, decimal;
        const char* abbreviation;
        int placement;
        std::vector<std::string> expected;
    };
    // The three samples are the amounts 1001.01, 1010.10 and 1002.02. Placement 0 puts the
    // abbreviation before the figures, 1 directly after them and 2 after a blank. A thousands
    // character of 0 means no grouping, and '<' gives the same samples as a blank.
    const std::vector<Case> cases = {
        {u'<', u',', "руб.", 2, {"1 001,01 руб.", "1 010,10 руб.", "1 002,02 руб."}},
        {u' ', u',', "руб.", 2, {"1 001,01 руб.", "1 010,10 руб.", "1 002,02 руб."}},
        {0, u'.', "$", 0, {"$1001.01", "$1010.10", "$1002.02"}},
        {u',', u'.', "$", 1, {"1,001.01$", "1,010.10$", "1,002.02$"}},
    };
    for (const Case& c : cases) {
        const CCurrencyEditorModel model(c.thousands, c.decimal);
        const QStringList samples = model.FigureSamples(QString::fromUtf8(c.abbreviation), c.placement);
        ASSERT_EQ(samples.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(S(samples.at(i)), c.expected.at(i)) << c.abbreviation << " placement " << c.placement;
    }
}

TEST(CurrencyEditorTest, WordSamplesAgreeWithTheGenderOfTheForms)
{
    CurrencyValues rouble;
    // The order of the forms is the order of CurrencyValues::texts: abbreviation, then the unit
    // after one, five and two, then the subunit after one, five and two.
    const char* const forms[7] = {"руб.", "рубль", "рублей", "рубля", "копейка", "копеек", "копейки"};
    for (int i = 0; i < 7; ++i)
        rouble.texts[i] = QString::fromUtf8(forms[i]);
    // Only the middle sample can be a fixed text, since "десять" has no gender. The other two
    // contain one and two, which do, so their expected texts are put together from the gender the
    // engine reports.
    const QStringList words = CCurrencyEditorModel::WordSamples(rouble);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(S(words.at(1)), "Одна тысяча десять рублей десять копеек");
    // The numerals follow the gender the declension engine gives the forms after one.
    const bool unitFeminine = GetPhraseGender(rouble.texts[1], nullptr) == kPhraseFeminine;
    const bool partFeminine = GetPhraseGender(rouble.texts[4], nullptr) == kPhraseFeminine;
    EXPECT_EQ(S(words.at(0)), std::string("Одна тысяча ") + (unitFeminine ? "одна" : "один") + " рубль "
                                  + (partFeminine ? "одна" : "один") + " копейка");
    EXPECT_EQ(S(words.at(2)), std::string("Одна тысяча ") + (unitFeminine ? "две" : "два") + " рубля "
                                  + (partFeminine ? "две" : "два") + " копейки");
    EXPECT_FALSE(unitFeminine) << "рубль is masculine";

    // Missing forms leave their places empty but the blanks around them remain, hence the double
    // blank in the middle and the one at the end.
    CurrencyValues empty;
    EXPECT_EQ(S(CCurrencyEditorModel::WordSamples(empty).at(1)), "Одна тысяча десять  десять ");
}

TEST(CurrencyEditorTest, AnEmptyAbbreviationCountsAsCancelled)
{
    // Accept changes its argument: the abbreviation is trimmed in place, and what is left decides.
    // Three blanks trim to nothing and are refused, while "  руб. " becomes "руб." and is
    // accepted.
    CurrencyValues values;
    values.texts[0] = QStringLiteral("   ");
    EXPECT_FALSE(CCurrencyEditorModel::Accept(values));
    values.texts[0] = QStringLiteral("  руб. ");
    values.texts[1] = QStringLiteral(" рубль ");
    EXPECT_TRUE(CCurrencyEditorModel::Accept(values));
    EXPECT_EQ(S(values.texts[0]), "руб.");
    EXPECT_EQ(S(values.texts[1]), " рубль ") << "only the abbreviation is trimmed";
}

} // namespace
