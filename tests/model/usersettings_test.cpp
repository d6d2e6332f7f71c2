// User settings: the stored values, their defaults and the currency row of "serv.mdb".
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "tervik_buildpaths.h"

namespace {

// The tests that loop over this list repeat their checks once for each program.
const ProgramId kPrograms[] = {ProgramId::A, ProgramId::B};

const char* SettingsProgramName(ProgramId program) { return program == ProgramId::A ? "program A" : "program B"; }

// A settings folder and a database folder of the test's own.
class UserSettingsTest : public ::testing::Test {
protected:
    // Tests that go through several cases call NewFolders again themselves, so that no case sees
    // what the one before it stored.
    void SetUp() override { NewFolders(); }

    // The settings folder, the current program and the data folders are shared by the whole
    // process. Without this reset the next test would go on with the folders and the program of
    // this one.
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

    void NewFolders()
    {
        const QString root = testenv::MakeTempFolder(QStringLiteral("settings"));
        CSettingsStore::SetSettingsFolder(root + QStringLiteral("conf"));
        // The whole object is replaced before the one folder is set, so no path from an earlier
        // case remains.
        g_dataFolders = CDataFolders();
        g_dataFolders.dbFolder = root + QStringLiteral("db/");
        // SQLite-style or not, a database file needs its folder first, so this one is made here,
        // while the settings folder is only named.
        QDir().mkpath(g_dataFolders.dbFolder);
    }

    // The service database as the installation ships it.
    void UseShippedServiceDatabase()
    {
        // QFile::copy does not overwrite, so this needs a folder that has no service database yet.
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TERVIK_DATA_DIR "/data/serv.mdb"), g_dataFolders.GetServDbPath()));
    }

    // A service database whose currency table holds the given rows
    // (key, language, abbreviation); every word form is the abbreviation + a digit.
    void UseCurrencyTable(const std::vector<std::tuple<int, int, QString>>& rows)
    {
        const QString path = g_dataFolders.GetServDbPath();
        // The file is created first and then opened through a separate object, which adds the
        // table and the rows.
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> fields;
        fields.append({QStringLiteral("id"), dbLong, 4, dbAutoIncrField});
        fields.append({QStringLiteral("lang"), dbLong, 4});
        // The order is 1, 5, 2, not ascending, and the values below are inserted by position. The
        // digits 1 to 6 therefore land as unit1, unit5, unit2, cent1, cent5, cent2: "ОДИН2" is the
        // form for five units.
        for (const char* name : {"abbr", "unit1", "unit5", "unit2", "cent1", "cent5", "cent2"})
            fields.append({QString::fromLatin1(name), dbText, 50});
        fields.append({QStringLiteral("place"), dbLong, 4});
        ASSERT_TRUE(db.CreateTable(QStringLiteral("currencyAll"), fields)) << db.LastError().toStdString();
        for (const auto& [key, lang, abbr] : rows) {
            // The key is given explicitly although the field counts by itself, so a test can
            // choose the number it stores as the currency.
            QVariantList values{key, lang, abbr};
            for (int i = 1; i <= 6; ++i)
                values.append(abbr + QString::number(i));
            // The placement follows from the key and lies between 0 and 2 for the keys used here:
            // 7 % 3 gives 1. The row now has 3 + 6 + 1 = 10 values, one for each placeholder.
            values.append(key % 3);
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO currencyAll VALUES (?,?,?,?,?,?,?,?,?,?)"), values))
                << db.LastError().toStdString();
        }
    }
};

TEST_F(UserSettingsTest, FirstStartTakesTheDefaultsAndTheFirstCurrency)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(SettingsProgramName(program));
        SetCurrentProgram(program);
        NewFolders();
        UseShippedServiceDatabase();
        // Created after the preparation, so it records what Load reports.
        MessageRecorder messages;

        CUserSettings s;
        // A new object already holds "руб.", so without this line the check below would pass even
        // if no row had been read.
        s.currencyName.clear();
        s.Load();

        EXPECT_EQ(s.editorFontFace, QStringLiteral("Calibri"));
        EXPECT_EQ(s.editorFontSize, 14);
        EXPECT_EQ(s.structureFontFace, QStringLiteral("Calibri"));
        EXPECT_EQ(s.structureFontSize, 11);
        EXPECT_EQ(s.thousandsSeparator, u'<');
        EXPECT_EQ(s.decimalSeparator, u',');
        // Nothing is stored, so the number stays 0 although the forms come from the first row. The
        // number and the forms can differ.
        EXPECT_EQ(s.currencyId, 0);
        EXPECT_EQ(s.currencyName, QStringLiteral("руб."));
        EXPECT_EQ(s.unitForm1, QStringLiteral("рубль"));
        EXPECT_EQ(s.subunitForm2, QStringLiteral("копейки"));
        EXPECT_EQ(s.currencyPlacement, 2);
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

TEST_F(UserSettingsTest, CurrencyFormsFromTheShippedServiceDatabase)
{
    struct Case {
        QString stored;
        int id;
        QStringList forms; // abbreviation, unit after 1/5/2, hundredth after 1/5/2
        int placement;
    };
    // A text that is no number, as in the last row, counts as 0 and leads to the first currency
    // too.
    const Case cases[] = {
        {QStringLiteral("1"), 1, {QStringLiteral("руб."), QStringLiteral("рубль"), QStringLiteral("рублей"), QStringLiteral("рубля"),
                                  QStringLiteral("копейка"), QStringLiteral("копеек"), QStringLiteral("копейки")}, 2},
        {QStringLiteral("2"), 2, {QStringLiteral("$"), QStringLiteral("доллар США"), QStringLiteral("долларов США"), QStringLiteral("доллара США"),
                                  QStringLiteral("цент"), QStringLiteral("центов"), QStringLiteral("цента")}, 0},
        {QStringLiteral("3"), 3, {QStringLiteral("€"), QStringLiteral("евро"), QStringLiteral("евро"), QStringLiteral("евро"),
                                  QStringLiteral("евроцент"), QStringLiteral("евроцентов"), QStringLiteral("евроцента")}, 2},
        {QStringLiteral("4"), 4, {QStringLiteral("грн."), QStringLiteral("гривна"), QStringLiteral("гривен"), QStringLiteral("гривны"),
                                  QStringLiteral("копейка"), QStringLiteral("копеек"), QStringLiteral("копейки")}, 2},
        // A number that is not in the table stays; the first currency is used.
        {QStringLiteral("77"), 77, {QStringLiteral("руб."), QStringLiteral("рубль"), QStringLiteral("рублей"), QStringLiteral("рубля"),
                                    QStringLiteral("копейка"), QStringLiteral("копеек"), QStringLiteral("копейки")}, 2},
        {QStringLiteral("нет"), 0, {QStringLiteral("руб."), QStringLiteral("рубль"), QStringLiteral("рублей"), QStringLiteral("рубля"),
                                    QStringLiteral("копейка"), QStringLiteral("копеек"), QStringLiteral("копейки")}, 2},
    };
    // One copy serves all cases, because they differ only in the stored number.
    UseShippedServiceDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The currency number is stored as a string, unlike the sizes and separators, which are
        // stored as numbers.
        CSettingsStore().SetString(QStringLiteral("Currency"), c.stored);
        CUserSettings s;
        s.Load();
        EXPECT_EQ(s.currencyId, c.id);
        // Comparing the seven forms as one list makes a failure show them together, in the order
        // of the table.
        EXPECT_EQ((QStringList{s.currencyName, s.unitForm1, s.unitForm5, s.unitForm2, s.subunitForm1, s.subunitForm5,
                               s.subunitForm2}),
                  c.forms);
        EXPECT_EQ(s.currencyPlacement, c.placement);
    }
}

TEST_F(UserSettingsTest, OnlyRowsOfLanguageOneCount)
{
    // The row of language 2 comes first and has the very key that is stored. A lookup that ignored
    // the language would pick it, both by number and as the first row.
    UseCurrencyTable({{5, 2, QStringLiteral("EN")}, {6, 1, QStringLiteral("ОДИН")}, {7, 1, QStringLiteral("СЕМЬ")}});
    CSettingsStore().SetString(QStringLiteral("Currency"), QStringLiteral("5"));
    CUserSettings s;
    s.Load();
    EXPECT_EQ(s.currencyName, QStringLiteral("ОДИН")) << "the first row of language 1";
    EXPECT_EQ(s.unitForm5, QStringLiteral("ОДИН2"));
    // The stored number is kept although its row was not used.
    EXPECT_EQ(s.currencyId, 5);

    CSettingsStore().SetString(QStringLiteral("Currency"), QStringLiteral("7"));
    // The same object is loaded again, so the forms of the first load must all be replaced.
    s.Load();
    EXPECT_EQ(s.currencyName, QStringLiteral("СЕМЬ"));
    // The last of the six forms, hence the digit 6.
    EXPECT_EQ(s.subunitForm2, QStringLiteral("СЕМЬ6"));
    EXPECT_EQ(s.currencyPlacement, 1);
    EXPECT_EQ(s.currencyId, 7);
}

TEST_F(UserSettingsTest, WithoutUsableCurrencyRowsTheFormsStay)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool told; // "Не удалось открыть базу данных." is shown
    };
    // The paths are read when a case runs, not when the table is built, so each one uses the
    // folder that NewFolders has just made.
    const Case cases[] = {
        {"no service database", [] {}, false},
        {"empty currency table", [this] { UseCurrencyTable({}); }, false},
        // A service database that is there but does not open is told.
        {"not a database", [] { testenv::WriteFileBytes(g_dataFolders.GetServDbPath(), "no database"); }, true},
        {"a folder in its place", [] { QDir().mkpath(g_dataFolders.GetServDbPath()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFolders();
        c.prepare();
        // A valid number is stored so that the result 0 below cannot come from a missing setting.
        // Without a usable row the number is not kept, whereas an unknown number beside a filled
        // table is.
        CSettingsStore().SetString(QStringLiteral("Currency"), QStringLiteral("3"));
        MessageRecorder messages;
        CUserSettings s;
        s.Load();
        // These are the values the object was created with; no row has replaced them.
        EXPECT_EQ(s.currencyName, QStringLiteral("руб."));
        EXPECT_EQ(s.unitForm2, QStringLiteral("рубля"));
        EXPECT_EQ(s.currencyId, 0);
        EXPECT_EQ(s.editorFontSize, 14) << "the stored values are read all the same";
        if (c.told) {
            // The assertion protects the calls of first() below, which need a message in the list.
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Не удалось открыть базу данных \"")))
                << messages.Texts().first().toStdString();
            // The opening words may occur just once, so an error text that repeats them must not
            // be nested in the message.
            EXPECT_EQ(messages.Texts().first().count(QStringLiteral("Не удалось открыть")), 1)
                << messages.Texts().first().toStdString();
            EXPECT_TRUE(messages.Texts().first().contains(g_dataFolders.GetServDbPath()))
                << messages.Texts().first().toStdString();
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
    }
}

TEST_F(UserSettingsTest, StoredNumbers)
{
    struct Case {
        const char* name;
        uint32_t stored;
        int expected;
    };
    // A stored 1 stands for the default in all four settings: 14, 11, '<' and ','. A stored 0 is a
    // value of its own for the thousands separator and is kept.
    const Case cases[] = {
        {"EditorFontSize", 1, 14},   {"EditorFontSize", 9, 9},    {"StructureFontSize", 1, 11},
        {"StructureFontSize", 12, 12}, {"DelThousand", 1, u'<'}, {"DelThousand", 0, 0},
        {"DelThousand", 32, u' '},   {"DelHundred", 1, u','},     {"DelHundred", u'.', u'.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.stored));
        // New folders for each case, so only the one number under test is stored.
        NewFolders();
        CSettingsStore().SetNumber(QString::fromLatin1(c.name), c.stored);
        CUserSettings s;
        s.Load();
        const QString name = QString::fromLatin1(c.name);
        // The name picks the field to compare. The last branch takes whatever is left, so a
        // further setting in the table needs its own branch.
        const int actual = name == QLatin1String("EditorFontSize") ? s.editorFontSize
            : name == QLatin1String("StructureFontSize")           ? s.structureFontSize
            : name == QLatin1String("DelThousand")                 ? int(s.thousandsSeparator)
                                                                   : int(s.decimalSeparator);
        EXPECT_EQ(actual, c.expected);
    }
}

TEST_F(UserSettingsTest, SaveThenLoadKeepsEveryValueForBothPrograms)
{
    for (ProgramId program : kPrograms) {
        SCOPED_TRACE(SettingsProgramName(program));
        SetCurrentProgram(program);
        NewFolders();
        UseShippedServiceDatabase();
        CUserSettings saved;
        // The values set here all differ from the defaults, so one that Save or Load leaves out
        // would show up as its default.
        saved.currencyId = 4;
        saved.thousandsSeparator = u'\'';
        saved.decimalSeparator = u'.';
        saved.editorFontFace = QStringLiteral("Liberation Serif");
        saved.editorFontSize = 12;
        saved.structureFontFace = QStringLiteral("DejaVu Sans");
        saved.structureFontSize = 10;
        saved.Save();

        // The store is read directly as well, because a matching error in Save and Load would
        // cancel out in the round trip.
        CSettingsStore store;
        EXPECT_EQ(store.GetString(QStringLiteral("Currency")), QStringLiteral("4"));
        EXPECT_EQ(store.GetNumber(QStringLiteral("DelThousand")), uint32_t(u'\''));

        // A second object is used, so the values can only come from the store. The name was never
        // set on the saved one: "грн." is found in the database through number 4.
        CUserSettings loaded;
        loaded.Load();
        EXPECT_EQ(loaded.currencyId, 4);
        EXPECT_EQ(loaded.currencyName, QStringLiteral("грн."));
        EXPECT_EQ(loaded.thousandsSeparator, u'\'');
        EXPECT_EQ(loaded.decimalSeparator, u'.');
        EXPECT_EQ(loaded.editorFontFace, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(loaded.editorFontSize, 12);
        EXPECT_EQ(loaded.structureFontFace, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(loaded.structureFontSize, 10);
    }
}

TEST_F(UserSettingsTest, ProgramsKeepTheirOwnSettings)
{
    // Both programs share one settings folder here, so just the current program keeps their values
    // apart.
    SetCurrentProgram(ProgramId::A);
    CUserSettings a;
    a.editorFontSize = 20;
    a.Save();
    SetCurrentProgram(ProgramId::B);
    CUserSettings b;
    b.Load();
    // The 20 saved by the other program must not appear; with nothing stored for this one the
    // default 14 holds.
    EXPECT_EQ(b.editorFontSize, 14);
}

} // namespace
