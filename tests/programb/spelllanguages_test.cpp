// The spelling languages: their names, the installed dictionaries and the
// rules of the chooser (at most two ticked, the first and the second).
#include <gtest/gtest.h>

#include <QFile>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "programb/spellengine.h"
#include "programb/spelllanguages.h"

namespace spell_languages_test {

// Follows the languages from dictionary files to the two codes the chooser hands back.
// InstalledDictionaryCodes and AvailableDictionaryCodes take codes from the .dic files of folders,
// and LanguageDisplayName turns a code into a Russian name. CLanguageChoice joins the two: Fill
// takes the codes and the present choice, ApplyChoiceRules the ticks after a click, and TakeOver
// gives the codes back. Fill comes first, because ticks are positions in the list of names it
// builds. A code without a known name is shown as itself, and letter case counts, so "ru_ru" stays
// "ru_ru".
TEST(SpellLanguages, DisplayNames)
{
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"ru_RU", "Русский"}, {"ru_BE", "Белорусский"}, {"de_AT", "Немецкий (Австрия)"},
        {"en_US", "Английский (США)"}, {"pt_BR", "Португальский (Бразилия)"},
        {"ru_ru", "ru_ru"}, {"xx_YY", "xx_YY"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageDisplayName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

TEST(SpellLanguages, InstalledDictionariesAreTheDicFiles)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dicts"));
    // One byte of content is enough, since the listing goes by file name. The .aff adds no second
    // ru_RU, and de_DE.DIC is left out because the extension is matched with its letter case.
    for (const char* file : {"ru_RU.dic", "ru_RU.aff", "en_US.dic", "notes.txt", "de_DE.DIC"})
        ASSERT_TRUE(testenv::WriteFileBytes(folder + QString::fromUtf8(file), QByteArray("x")));
    // Sorted before comparing, so the test does not depend on the order in which the folder is
    // listed.
    QStringList codes = InstalledDictionaryCodes(folder);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("en_US"), QStringLiteral("ru_RU")}));
    EXPECT_TRUE(InstalledDictionaryCodes(folder + QStringLiteral("missing/")).isEmpty());
}

// The dictionaries the check looks up: the private folder's, then those of
// the installation's folder that it lacks; an empty or missing private folder
// leaves the installation's.
TEST(SpellLanguages, AvailableDictionariesAreThePrivateThenTheInstalledOnes)
{
    const QString own = testenv::MakeTempFolder(QStringLiteral("own"));
    const QString installed = testenv::MakeTempFolder(QStringLiteral("installed"));
    for (const char* file : {"de_DE.dic", "ru_RU.dic"})
        ASSERT_TRUE(testenv::WriteFileBytes(own + QString::fromUtf8(file), QByteArray("x")));
    for (const char* file : {"ru_RU.dic", "en_US.dic"})
        ASSERT_TRUE(testenv::WriteFileBytes(installed + QString::fromUtf8(file), QByteArray("x")));
    // ru_RU lies in both folders and has to come out once. The sort hides the order, so this
    // checks the set of codes and not which folder's come first.
    QStringList codes = AvailableDictionaryCodes({own, installed});
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")}));
    const QString empty = testenv::MakeTempFolder(QStringLiteral("empty"));
    // Three ways to have no private dictionaries: an empty folder, a path that does not exist and
    // an empty string. The last must add nothing either, although QDir takes an empty path for the
    // current directory.
    for (const QString& folder : {empty, empty + QStringLiteral("missing/"), QString()}) {
        codes = AvailableDictionaryCodes({folder, installed});
        codes.sort();
        EXPECT_EQ(codes, (QStringList{QStringLiteral("en_US"), QStringLiteral("ru_RU")})) << folder.toStdString();
    }
}

// The installed codes are deliberately not in the order of the shown names, so a tick's position
// must not be used as an index into this list: row 1 is en_US, which also stands at 1 here, but
// row 3 is ru_RU, which stands at 0. GoogleTest builds a new fixture for each test, so no choice
// carries over.
struct Chooser : ::testing::Test {
    const QStringList installed{QStringLiteral("ru_RU"), QStringLiteral("en_US"), QStringLiteral("de_DE"),
                                QStringLiteral("xx_YY")};
    // The names in the tree's order: xx_YY, Английский (США), Немецкий, Русский.
    QVector<bool> Ticks(std::initializer_list<bool> ticks) { return QVector<bool>(ticks); }
    CLanguageChoice choice;
};

TEST_F(Chooser, ShowsTheInstalledDictionariesWithTheChoice)
{
    choice.Fill(installed, QStringLiteral("ru_RU"), QStringLiteral("en_US"));
    EXPECT_EQ(choice.Names(), (QStringList{QStringLiteral("xx_YY"), QStringLiteral("Английский (США)"),
                                           QStringLiteral("Немецкий"), QStringLiteral("Русский")}));
    // Русский is the last row yet fills the first field: first and second follow the arguments of
    // Fill, not the order of the rows.
    EXPECT_EQ(choice.Ticked(), Ticks({false, true, false, true}));
    EXPECT_EQ(choice.Field1(), QStringLiteral("Русский"));
    EXPECT_EQ(choice.Field2(), QStringLiteral("Английский (США)"));
    QString first, second;
    choice.TakeOver(&first, &second); // OK without a change: the same codes
    EXPECT_EQ(first, QStringLiteral("ru_RU"));
    EXPECT_EQ(second, QStringLiteral("en_US"));
}

TEST_F(Chooser, RulesKeepAtMostTwo)
{
    // Each case starts with ru_RU first (row 3) and en_US second (row 1), and gives the whole tick
    // list after the click, not the clicked row. In the first case row 2 is new: ru_RU stays
    // first, en_US loses its tick and de_DE becomes second.
    const struct {
        const char* name;
        QVector<bool> ticked; // after the user's click
        QVector<bool> shown;
        const char* field1;
        const char* field2;
        const char* first;
        const char* second;
    } cases[] = {
        {"a third replaces the second", {false, true, true, true}, {false, false, true, true}, "Русский", "Немецкий",
         "ru_RU", "de_DE"},
        {"clearing the first moves the second up", {false, true, false, false}, {false, true, false, false},
         "Английский (США)", "", "en_US", ""},
        {"clearing the second", {false, false, false, true}, {false, false, false, true}, "Русский", "", "ru_RU", ""},
        {"clearing every tick", {false, false, false, false}, {false, false, false, false}, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choice.Fill(installed, QStringLiteral("ru_RU"), QStringLiteral("en_US"));
        // The rules may clear a tick the user left set, so a caller has to show Ticked() again
        // afterwards; in the first case it differs from the list passed in.
        choice.ApplyChoiceRules(c.ticked);
        EXPECT_EQ(choice.Ticked(), c.shown);
        EXPECT_EQ(choice.Field1(), QString::fromUtf8(c.field1));
        EXPECT_EQ(choice.Field2(), QString::fromUtf8(c.field2));
        QString first, second;
        choice.TakeOver(&first, &second);
        EXPECT_EQ(first, QString::fromUtf8(c.first));
        EXPECT_EQ(second, QString::fromUtf8(c.second));
    }
}

TEST_F(Chooser, ANewTickWithoutAFirstBecomesTheFirst)
{
    choice.Fill(installed, QString(), QString());
    EXPECT_EQ(choice.Ticked(), Ticks({false, false, false, false}));
    choice.ApplyChoiceRules(Ticks({true, false, false, false}));
    EXPECT_EQ(choice.Field1(), QStringLiteral("xx_YY"));
    // The choice lives on between the two calls: row 0 is already the first, so the newly ticked
    // row 3 becomes the second.
    choice.ApplyChoiceRules(Ticks({true, false, false, true}));
    EXPECT_EQ(choice.Field1(), QStringLiteral("xx_YY"));
    EXPECT_EQ(choice.Field2(), QStringLiteral("Русский"));
    QString first, second;
    choice.TakeOver(&first, &second);
    EXPECT_EQ(first, QStringLiteral("xx_YY"));
    EXPECT_EQ(second, QStringLiteral("ru_RU"));
}

TEST_F(Chooser, AChosenCodeNotInstalledIsDropped)
{
    // ru_RU is not installed, so the first place stays empty while en_US keeps the second. Nothing
    // moves up here, unlike after a cleared tick, and TakeOver can therefore return an empty first
    // code with a second one set.
    choice.Fill({QStringLiteral("en_US")}, QStringLiteral("ru_RU"), QStringLiteral("en_US"));
    EXPECT_EQ(choice.Field1(), QString());
    EXPECT_EQ(choice.Field2(), QStringLiteral("Английский (США)"));
    QString first, second;
    choice.TakeOver(&first, &second);
    EXPECT_EQ(first, QString());
    EXPECT_EQ(second, QStringLiteral("en_US"));
    // Both codes the same: the first wins.
    choice.Fill(installed, QStringLiteral("de_DE"), QStringLiteral("de_DE"));
    EXPECT_EQ(choice.Field1(), QStringLiteral("Немецкий"));
    EXPECT_EQ(choice.Field2(), QString());
}

} // namespace spell_languages_test
