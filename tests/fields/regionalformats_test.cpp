// The regional formats dialog's logic: separators, samples, the abbreviation table
// and what OK stores.
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "fields/dateformats.h"
#include "fields/regionalformatsmodel.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "servicedbfixture.h"

namespace {

using servicedb::S;
using RegionalFormatsTest = servicedb::ServiceDbTest;

// One shown text is read in three ways, and the table sets them side by side. Surrounding blanks
// are dropped and then only the first character counts, so " . " gives a point and "'x" gives an
// apostrophe. The entry "<пробел>" is the exception for thousands, where it means a real space.
TEST(RegionalSeparatorsTest, ShownTextsStandForSeparators)
{
    struct Case {
        const char* shown;
        const char* thousands; // as the samples use it
        const char* decimal;
        // Zero stands for no separator. The decimal reading has no such state: with nothing shown
        // it falls back to a space.
        char16_t stored;       // what OK stores from it
    };
    // Traced for "<пробел>": the thousands text is " ", the decimal text is just its first
    // character "<", and "<" is also what gets stored. So a stored "<" has to be turned back into
    // a space wherever thousands are grouped.
    const std::vector<Case> cases = {
        {"", "", " ", 0},
        {"   ", "", " ", 0},
        {"<пробел>", " ", "<", u'<'},
        {" . ", ".", ".", u'.'},
        {",", ",", ",", u','},
        {"'x", "'", "'", u'\''},
    };
    for (const Case& c : cases) {
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(S(CRegionalFormatsModel::ThousandsText(shown)), c.thousands) << "shown: '" << c.shown << "'";
        EXPECT_EQ(S(CRegionalFormatsModel::DecimalText(shown)), c.decimal) << "shown: '" << c.shown << "'";
        EXPECT_EQ(CRegionalFormatsModel::StoredSeparator(shown), c.stored) << "shown: '" << c.shown << "'";
    }

    // The way back from the stored character to the list: "<" must give the whole entry "<пробел>"
    // again, or the dialog would show a bare "<" when it is next opened.
    EXPECT_EQ(S(CRegionalFormatsModel::ThousandsListText(u'<')), "<пробел>");
    EXPECT_EQ(S(CRegionalFormatsModel::ThousandsListText(0)), "");
    // A character that is not among the standard items is shown as itself, so a separator typed by
    // hand survives being stored and shown again.
    EXPECT_EQ(S(CRegionalFormatsModel::ThousandsListText(u'\'')), "'");
    EXPECT_EQ(S(CRegionalFormatsModel::DecimalListText(u',')), ",");
    // The order matters to the next test, which expects "<пробел>" at index 3 and the first
    // appended text at index 4.
    EXPECT_EQ(CRegionalFormatsModel::ThousandsItems(),
              QStringList({QString(), QStringLiteral("."), QStringLiteral(","), QStringLiteral("<пробел>")}));
    EXPECT_EQ(CRegionalFormatsModel::DecimalItems(), QStringList({QStringLiteral("."), QStringLiteral(",")}));
}

// The function changes the list it is given: a text that is not found is appended and its new
// index returned, so the caller's list and the index stay in step. The steps below share one list
// and depend on their order.
TEST(RegionalSeparatorsTest, SelectOrAddFindsAnExactItemOrAppendsIt)
{
    QStringList items = CRegionalFormatsModel::ThousandsItems();
    // The list does hold an empty item at index 0, yet an empty text is not looked up and gives
    // -1.
    EXPECT_EQ(CRegionalFormatsModel::SelectOrAddIndex(items, QString()), -1) << "an empty text does nothing";
    EXPECT_EQ(CRegionalFormatsModel::SelectOrAddIndex(items, QStringLiteral("<пробел>")), 3);
    // The four standard items take indexes 0 to 3, so the first new text lands at 4 and the size
    // becomes 5.
    EXPECT_EQ(CRegionalFormatsModel::SelectOrAddIndex(items, QStringLiteral("'")), 4);
    EXPECT_EQ(items.size(), 5);
    EXPECT_EQ(CRegionalFormatsModel::SelectOrAddIndex(items, QStringLiteral("'")), 4) << "never added twice";
    // Only the letter case differs from the item at index 3. The text is still taken as new and
    // appended at 5.
    EXPECT_EQ(CRegionalFormatsModel::SelectOrAddIndex(items, QStringLiteral("<ПРОБЕЛ>")), 5) << "exact comparison";
}

// Covers the overload that is given everything it needs, so no user settings and no fixture are
// involved.
TEST(RegionalSamplesTest, SamplesFollowThePlacementAndTheSeparators)
{
    struct Case {
        const char* abbreviation;
        // As the rows show, 0 puts the abbreviation before the amount, 1 puts it straight after,
        // and 2 puts it after a space. The unlisted number 7 gives the same layout as 2.
        int placement;
        const char* thousands;
        const char* decimal;
        std::vector<std::string> expected;
    };
    // The three amounts need no, one and two thousands separators. With "." for thousands and a
    // space for decimals the second one reads "1.000 01 руб."; with an empty thousands text the
    // digits run together, as in "1000,01 руб.".
    const std::vector<Case> cases = {
        {"руб.", 2, " ", ",", {"1,01 руб.", "1 000,01 руб.", "1 000 000,01 руб."}},
        {"руб.", 2, "", ",", {"1,01 руб.", "1000,01 руб.", "1000000,01 руб."}},
        {"руб.", 2, ".", " ", {"1 01 руб.", "1.000 01 руб.", "1.000.000 01 руб."}},
        {"$", 0, ",", ".", {"$1.01", "$1,000.01", "$1,000,000.01"}},
        {"$", 1, ",", ".", {"1.01$", "1,000.01$", "1,000,000.01$"}},
        {"€", 7, "", ".", {"1.01 €", "1000.01 €", "1000000.01 €"}},
    };
    for (const Case& c : cases) {
        const QStringList samples = CRegionalFormatsModel::CurrencySamples(
            QString::fromUtf8(c.abbreviation), c.placement, QString::fromUtf8(c.thousands), QString::fromUtf8(c.decimal));
        // This has to be an ASSERT: with fewer than three samples the loop below would index past
        // the end of the list.
        ASSERT_EQ(samples.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(S(samples.at(i)), c.expected.at(i)) << c.abbreviation << " placement " << c.placement;
    }
}

// No abbreviation or placement is passed here, so both must come from g_userSettings, which the
// fixture has just reset to its defaults. No database is made either, so the currency text does
// not depend on one.
TEST_F(RegionalFormatsTest, TheCurrencyKindAndTheSamplesUseTheUserSettings)
{
    EXPECT_EQ(S(CRegionalFormatsModel::CurrencyKindText()), "рубль  ( руб. )");
    // Index 2 is the sample of one million, the one with two thousands separators.
    EXPECT_EQ(S(CRegionalFormatsModel::CurrencySamples(QStringLiteral(" "), QStringLiteral(",")).at(2)),
              "1 000 000,01 руб.");
}

TEST_F(RegionalFormatsTest, DateListsAreSortedAndSamplesUseThePicture)
{
    const QStringList longPictures = CRegionalFormatsModel::LongDatePictures();
    // Sorting must not drop or merge entries, so the count has to match the system's own list.
    EXPECT_EQ(longPictures.size(), SystemLongDatePictures().size());
    // Comparing neighbours is enough to prove the order. Case is ignored, and pictures that differ
    // only in case may stand in either order.
    for (int i = 1; i < longPictures.size(); ++i)
        EXPECT_LE(longPictures.at(i - 1).compare(longPictures.at(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(S(CRegionalFormatsModel::DateSample(QDate(2024, 3, 15), QStringLiteral("dd.MM.yyyy"))), "15.03.2024");

    // The pictures in use: the stored choice when the system offers it.
    CSettingsStore store;
    // Only the short picture is stored. The settings folder is new for this test, so the long one
    // has no stored choice.
    store.SetString(QStringLiteral("ShortDateFormat"), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(S(CRegionalFormatsModel::CurrentShortPicture()), "yyyy-MM-dd");
    // Without a stored choice the first picture in the system's own order is used, which need not
    // be the first of the sorted list above.
    EXPECT_EQ(S(CRegionalFormatsModel::CurrentLongPicture()), S(SystemLongDatePictures().value(0)));
}

TEST_F(RegionalFormatsTest, OkStoresThePicturesAndTheSeparators)
{
    // A face that this system does not have is written back as it was stored.
    g_userSettings.editorFontFace = QStringLiteral("Tahoma");
    // The arguments are the long picture, the short picture, the thousands text and the decimal
    // text. The last two are shown texts and go through the same reading as in the separator
    // table: "<пробел>" becomes "<" and " . " becomes ".".
    ASSERT_TRUE(CRegionalFormatsModel::Store(QStringLiteral("d MMMM yyyy"), QStringLiteral("dd.MM.yy"),
                                             QStringLiteral("<пробел>"), QStringLiteral(" . ")));
    CSettingsStore store;
    // Each choice is checked twice, in the globals and in the settings store, because Store has to
    // keep the two in step.
    EXPECT_EQ(S(g_longDateFormat), "d MMMM yyyy");
    EXPECT_EQ(S(g_shortDateFormat), "dd.MM.yy");
    EXPECT_EQ(S(store.GetString(QStringLiteral("LongDateFormat"))), "d MMMM yyyy");
    EXPECT_EQ(S(store.GetString(QStringLiteral("ShortDateFormat"))), "dd.MM.yy");
    EXPECT_EQ(g_userSettings.thousandsSeparator, u'<');
    EXPECT_EQ(g_userSettings.decimalSeparator, u'.');
    // Separators are stored as character codes: "<" is 60 and "." is 46. DelHundred is the key of
    // the decimal separator.
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelThousand")), uint32_t(u'<'));
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelHundred")), uint32_t(u'.'));
    // The face is not an argument of Store. It gets into the store from g_userSettings, so Store
    // writes out more than the four values it is given.
    EXPECT_EQ(S(store.GetString(QStringLiteral("EditorFontFace"))), "Tahoma");

    // No thousands separator stores 0; a picture that was not chosen keeps the old one.
    ASSERT_TRUE(CRegionalFormatsModel::Store(QString(), QString(), QString(), QStringLiteral(",")));
    // This is still the value from the first Store: an empty picture means no choice, not a
    // request to clear the setting.
    EXPECT_EQ(S(g_longDateFormat), "d MMMM yyyy");
    EXPECT_EQ(S(store.GetString(QStringLiteral("ShortDateFormat"))), "dd.MM.yy");
    EXPECT_EQ(g_userSettings.thousandsSeparator, 0);
    // The first Store left 60 under this key, so reading 0 proves that the key was overwritten and
    // not skipped.
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelThousand")), 0u);
}

// The refusal covers the whole call. The pictures and the thousands text passed here are good
// ones, and none of them may take effect, so the decimal text has to be checked before anything is
// written.
TEST_F(RegionalFormatsTest, AnEmptyDecimalSymbolIsRefusedAndNothingIsStored)
{
    for (const char* decimal : {"", "   "}) {
        SCOPED_TRACE(decimal);
        // DecimalText turns both of these texts into a space, so whether a symbol was given cannot
        // be told from its result. The check has to look at the shown text itself.
        EXPECT_FALSE(CRegionalFormatsModel::DecimalAccepted(QString::fromUtf8(decimal)));
        EXPECT_FALSE(CRegionalFormatsModel::Store(QStringLiteral("d MMMM yyyy"), QStringLiteral("dd.MM.yy"),
                                                  QStringLiteral("."), QString::fromUtf8(decimal)));
        // The comma and "<" are the defaults that SetUp restored; the "." passed for thousands
        // must not have replaced "<".
        EXPECT_EQ(g_userSettings.decimalSeparator, u',');
        EXPECT_EQ(g_userSettings.thousandsSeparator, u'<');
        EXPECT_TRUE(g_longDateFormat.isEmpty());
        CSettingsStore store;
        // For a key that was never written GetNumber gives 1 here, which tells this case apart
        // from a stored 0.
        EXPECT_EQ(store.GetNumber(QStringLiteral("DelHundred")), 1u) << "never written";
    }
    EXPECT_FALSE(CRegionalFormatsModel::EmptyDecimalMessage().isEmpty());
}

// Three openings in turn: program A with no file, program B with no file, and program B with a
// file that is not a database. SetUp makes the folder but not the file, so the first two blocks
// find nothing there.
TEST_F(RegionalFormatsTest, OpeningWithoutTheServiceDatabase)
{
    {
        // The recorder has to exist before the model, because the model's constructor is what
        // reports the failed opening.
        MessageRecorder messages;
        CRegionalFormatsModel model(ProgramId::A);
        EXPECT_FALSE(model.HasDatabase());
        EXPECT_FALSE(model.Disabled()) << "program A's dialog works on without it";
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файла "
                                                               "нет.\nВалюты и сокращения из нее не показаны, новые "
                                                               "сокращения в нее не записываются.")
                                                    .arg(ServPath())});
        QString shown;
        QString error;
        // Without a database the request is ignored and not failed, since the user was already
        // told when the dialog opened.
        EXPECT_EQ(model.AddAbbreviation(QStringLiteral("Полное"), QStringLiteral("ПП"), &shown, &error),
                  kAbbreviationIgnored);
        EXPECT_EQ(model.OpenCurrencyRecordset(&error), nullptr);
        // The same error text was passed to both calls above, so this shows that neither of them
        // wrote to it.
        EXPECT_TRUE(error.isEmpty());
    }
    {
        MessageRecorder messages;
        CRegionalFormatsModel model(ProgramId::B);
        EXPECT_FALSE(model.HasDatabase());
        // For program B a missing file disables the dialog silently, while the damaged file below
        // is reported and leaves the dialog enabled.
        EXPECT_TRUE(model.Disabled());
        EXPECT_TRUE(messages.Texts().isEmpty()) << "program B says nothing";
    }
    {
        // A file that is there but no database: both programs report it.
        ASSERT_TRUE(testenv::WriteFileBytes(ServPath(), QByteArrayLiteral("not a database, just some text")));
        // A new recorder for each block keeps the messages of earlier openings out of the
        // comparison.
        MessageRecorder messages;
        CRegionalFormatsModel model(ProgramId::B);
        EXPECT_FALSE(model.HasDatabase());
        EXPECT_FALSE(model.Disabled());
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файл базы данных поврежден или не является базой данных (file is not a database).\n"
                                                               "Валюты и сокращения из нее не показаны, новые "
                                                               "сокращения в нее не записываются.")
                                                    .arg(ServPath())});
    }
}

// The steps run against one database, and each sees the rows the earlier ones left. ПАО is added
// by one step and already exists for the next, so steps cannot be reordered freely.
TEST_F(RegionalFormatsTest, AbbreviationsAreAddedOrChangedNeverDuplicated)
{
    MakeServiceDatabase();
    CRegionalFormatsModel model(ProgramId::A);
    ASSERT_TRUE(model.HasDatabase());

    struct Step {
        const char* fullName;
        const char* abbreviation;
        AbbreviationResult result;
        const char* shown;
        const char* message;
    };
    // Traced for "ооо": the look-up ignores case and finds ООО, the full name differs, so the
    // row's name is changed and its stored spelling is shown. The text with quotes and OR is plain
    // data: it matches no existing row and becomes a row of its own. An empty full name is ignored
    // but the abbreviation is still shown.
    const std::vector<Step> steps = {
        {"Общество с ограниченной ответственностью", "ООО", kAbbreviationExists, "ООО", "ООО уже существует."},
        {"  Общество с ограниченной ответственностью  ", " ООО ", kAbbreviationExists, "ООО", "ООО уже существует."},
        {"Общество с о. о.", "ооо", kAbbreviationChanged, "ООО", "ООО изменено."}, // the stored form is shown
        {"Публичное акционерное общество", "ПАО", kAbbreviationAdded, "ПАО", "ПАО добавлено."},
        {"Публичное акционерное общество", "ПАО", kAbbreviationExists, "ПАО", "ПАО уже существует."},
        {"Кавычки", "X\" OR \"1\"=\"1", kAbbreviationAdded, "X\" OR \"1\"=\"1", "X\" OR \"1\"=\"1 добавлено."},
        {"", "ЗАО", kAbbreviationIgnored, "ЗАО", ""},
        {"Закрытое", "   ", kAbbreviationIgnored, "", ""},
        // One letter is refused with the dialog's request, and not stored.
        {"Буква", "Я", kAbbreviationTooShort, "Я", "Укажите аббревиатуру и полное название оргформы."},
        {"Буква", " Я ", kAbbreviationTooShort, "Я", "Укажите аббревиатуру и полное название оргформы."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.abbreviation);
        QString shown;
        QString error;
        const AbbreviationResult result = model.AddAbbreviation(QString::fromUtf8(step.fullName),
                                                                QString::fromUtf8(step.abbreviation), &shown, &error);
        EXPECT_EQ(result, step.result) << S(error);
        EXPECT_EQ(S(shown), step.shown);
        // The message is composed from the shown form, not the typed one, so a change made through
        // "ооо" is announced as ООО.
        EXPECT_EQ(S(CRegionalFormatsModel::AbbreviationMessage(shown, result)), step.message);
    }
    // Two rows at the start and two additions make four. ООО keeps its first place with the new
    // name, so a change updates the row and does not delete and insert it.
    EXPECT_EQ(AbbreviationRows(),
              QStringList({QStringLiteral("ООО=Общество с о. о."), QStringLiteral("АО=Акционерное общество"),
                           QStringLiteral("ПАО=Публичное акционерное общество"),
                           QStringLiteral("X\" OR \"1\"=\"1=Кавычки")}));
}

// The limits are 50 characters for the abbreviation and 255 for the full name, the widths of the
// two text fields that the fixture creates.
TEST_F(RegionalFormatsTest, LongTextsAreCutBeforeTheLookUp)
{
    MakeServiceDatabase();
    CRegionalFormatsModel model(ProgramId::A);
    const QString abbreviation = QString(60, QChar(u'Я'));
    const QString fullName = QString(300, QChar(u'ж'));
    QString shown;
    QString error;
    EXPECT_EQ(model.AddAbbreviation(fullName, abbreviation, &shown, &error), kAbbreviationAdded);
    EXPECT_EQ(shown.size(), 50);
    // The tail lies beyond character 255 and is cut off again. If the uncut name were compared, it
    // would differ from the stored one and the result would be a change instead of "exists".
    EXPECT_EQ(model.AddAbbreviation(fullName + QStringLiteral("хвост"), abbreviation.left(50), &shown, &error),
              kAbbreviationExists)
        << "both texts were cut the same way";
    EXPECT_TRUE(AbbreviationRows().contains(QString(50, QChar(u'Я')) + QLatin1Char('=') + QString(255, QChar(u'ж'))));
}

TEST_F(RegionalFormatsTest, DatabaseFailuresAreReportedNotTakenForNewRows)
{
    MakeServiceDatabase();
    {
        // A read-only database: neither a change nor an addition can be stored.
        ASSERT_TRUE(QFile::setPermissions(ServPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        CRegionalFormatsModel model(ProgramId::A);
        // A read-only file still opens, so the failure can show only when AddAbbreviation tries to
        // write.
        ASSERT_TRUE(model.HasDatabase());
        // ООО is in the table and takes the path of a change; НКО is not and takes the path of an
        // addition.
        for (const char* abbreviation : {"ООО", "НКО"}) {
            QString shown;
            QString error;
            EXPECT_EQ(model.AddAbbreviation(QStringLiteral("Другое название"), QString::fromUtf8(abbreviation), &shown,
                                            &error),
                      kAbbreviationFailed)
                << abbreviation;
            EXPECT_FALSE(error.isEmpty());
        }
        // Writing has to be allowed again because the next block deletes a table from this same
        // file.
        ASSERT_TRUE(QFile::setPermissions(ServPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(AbbreviationRows(), QStringList({QStringLiteral("ООО=Общество с ограниченной ответственностью"),
                                                   QStringLiteral("АО=Акционерное общество")}));
    }
    {
        // A table that cannot be read: the failed look-up adds nothing.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(ServPath()));
        ASSERT_TRUE(db.DeleteTable(QStringLiteral("abbr")));
        db.Close();
        CRegionalFormatsModel model(ProgramId::A);
        QString shown;
        QString error;
        // A look-up that fails must be told apart from one that finds nothing; taking it for the
        // latter would lead on to an addition.
        EXPECT_EQ(model.AddAbbreviation(QStringLiteral("Название"), QStringLiteral("ООО"), &shown, &error),
                  kAbbreviationFailed);
        EXPECT_FALSE(error.isEmpty());
        CDaoDatabase check;
        ASSERT_TRUE(check.Open(ServPath()));
        EXPECT_FALSE(check.HasTable(QStringLiteral("abbr"))) << "nothing was made up";
    }
}

// Of the fixture's four currencies the rouble, the dollar and the hryvnia have language 1 and the
// euro has 2, hence three records.
TEST_F(RegionalFormatsTest, TheCurrencyRecordsetHoldsLanguageOneOrTellsWhy)
{
    MakeServiceDatabase();
    CRegionalFormatsModel model(ProgramId::A);
    QString error;
    auto rs = model.OpenCurrencyRecordset(&error);
    ASSERT_NE(rs, nullptr) << S(error);
    EXPECT_EQ(rs->GetRecordCount(), 3);

    CDaoDatabase db;
    ASSERT_TRUE(db.Open(ServPath()));
    ASSERT_TRUE(db.DeleteTable(QStringLiteral("currencyAll")));
    db.Close();
    rs.reset();
    CRegionalFormatsModel again(ProgramId::A);
    // The database opens but the table is gone, so the null result comes with an error text. With
    // no database at all the result is also null, but the error stays empty.
    EXPECT_EQ(again.OpenCurrencyRecordset(&error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// The result is passed as a plain number: 0, 1 and 2 pick the three endings, and any other value
// tried here, 7 or -1, leaves the abbreviation alone.
TEST(AddNameMessageTest, ComposesProgramBsMessage)
{
    struct Case {
        const char* abbreviation;
        int result;
        const char* expected;
    };
    // The length is checked before the result: "Я" with 2 gives the request for a proper
    // abbreviation, not "Я добавлено.".
    const std::vector<Case> cases = {
        {"ООО", 0, "ООО уже существует."},
        {"ООО", 1, "ООО изменено."},
        {"ООО", 2, "ООО добавлено."},
        {"ООО", 7, "ООО"},
        {"АО", -1, "АО"},
        {"Я", 2, "Укажите аббревиатуру и полное название оргформы."},
        {"", 0, "Укажите аббревиатуру и полное название оргформы."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(AddNameMessage(QString::fromUtf8(c.abbreviation), c.result)), c.expected)
            << c.abbreviation << " " << c.result;
}

} // namespace
