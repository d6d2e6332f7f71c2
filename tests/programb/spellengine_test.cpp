// The Hunspell engine with dictionaries that declare 8-bit encodings (KOI8-R,
// ISO 8859-1): words go in and suggestions come back through the declared
// encoding. Where a language's files are found, and which codes are files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "programb/spellengine.h"
#include "tervik_buildpaths.h"

namespace spell_engine_test {

// Runs the Hunspell engine on real .aff and .dic pairs from the test data folder, then the layers
// above it: the check of a language code, the search for its files and CSpellLanguages. Open()
// turns a dictionary's base name into an opened engine or null, so the encoding tests assert on it
// before they call Spell and Suggest. The last test splits one pair over two temporary folders
// under a new code and follows it from SpellDictionaryPath through Load to Spell.
QString TestDictionaries() { return QStringLiteral(TERVIK_TEST_DATA_DIR "/spell/"); }

// Gives null when the engine refuses the pair, so callers use ASSERT_NE: after a mere EXPECT the
// next line would dereference null.
std::unique_ptr<ISpellEngine> Open(const QString& code)
{
    auto engine = MakeHunspellEngine();
    const QString base = TestDictionaries() + code;
    if (!engine->Open(base + QStringLiteral(".aff"), base + QStringLiteral(".dic")))
        return nullptr;
    return engine;
}

TEST(SpellEngine, Koi8rDictionaryInBothDirections)
{
    auto engine = Open(QStringLiteral("koi8r_test"));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Encoding(), QStringLiteral("KOI8-R"));
    for (const char* good : {"кот", "молоко", "ёжик"})
        EXPECT_TRUE(engine->Spell(QString::fromUtf8(good))) << good;
    // "cat" fits KOI8-R, as all ASCII does, so it is refused for not being in the dictionary, not
    // for failing the conversion.
    for (const char* bad : {"кит", "малоко", "cat"})
        EXPECT_FALSE(engine->Spell(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(engine->Suggest(QStringLiteral("кат")).contains(QStringLiteral("кот")));
    EXPECT_TRUE(engine->Suggest(QStringLiteral("малоко")).contains(QStringLiteral("молоко")));
    EXPECT_TRUE(engine->Suggest(QStringLiteral("ежик")).contains(QStringLiteral("ёжик")));
    // A letter KOI8-R cannot hold: not in the dictionary, and no suggestion.
    EXPECT_FALSE(engine->Spell(QStringLiteral("кот\u0101")));
    // Without its last letter this is "кот", a correct word, so an engine that quietly dropped
    // what it cannot encode would fail here.
    EXPECT_TRUE(engine->Suggest(QStringLiteral("кот\u0101")).isEmpty());
}

TEST(SpellEngine, Latin1DictionaryInBothDirections)
{
    auto engine = Open(QStringLiteral("latin1_test"));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Encoding(), QStringLiteral("ISO8859-1"));
    EXPECT_TRUE(engine->Spell(QStringLiteral("café")));
    EXPECT_TRUE(engine->Spell(QStringLiteral("naïve")));
    EXPECT_FALSE(engine->Spell(QStringLiteral("cafe")));
    // ISO 8859-1 has no Cyrillic letters, so a word that cannot be converted has to count as
    // wrong.
    EXPECT_FALSE(engine->Spell(QStringLiteral("кот")));
    EXPECT_TRUE(engine->Suggest(QStringLiteral("cafe")).contains(QStringLiteral("café")));
    EXPECT_TRUE(engine->Suggest(QStringLiteral("naive")).contains(QStringLiteral("naïve")));
}

TEST(SpellEngine, MissingFilesDoNotOpen)
{
    auto engine = MakeHunspellEngine();
    // Only the .aff is missing; one absent file of the two is enough for Open to fail.
    EXPECT_FALSE(engine->Open(TestDictionaries() + QStringLiteral("none.aff"),
                              TestDictionaries() + QStringLiteral("koi8r_test.dic")));
    EXPECT_FALSE(engine->Spell(QStringLiteral("кот")));
}

TEST(SpellEngine, LanguageCodesAreSingleFileNames)
{
    for (const char* code : {"ru_RU", "en_US", "xx_YY", "my.dict"})
        EXPECT_TRUE(IsSafeLanguageCode(QString::fromUtf8(code))) << code;
    for (const char* code : {"", ".", "..", "../ru_RU", "a/b", "a\\b", "/etc/x"})
        EXPECT_FALSE(IsSafeLanguageCode(QString::fromUtf8(code))) << code;
    // The null is added as a QChar because fromUtf8 on a char pointer stops at the first zero and
    // would test plain "ru".
    EXPECT_FALSE(IsSafeLanguageCode(QStringLiteral("ru") + QChar(0) + QStringLiteral("RU")));
}

TEST(SpellEngine, FilesAreLookedUpInThePrivateFolderFirstEachOnItsOwn)
{
    SpellDictionaryFolders folders;
    folders.privateFolder = testenv::MakeTempFolder(QStringLiteral("dictprivate"));
    folders.installFolder = testenv::MakeTempFolder(QStringLiteral("dictinstall"));
    ASSERT_TRUE(QFile::copy(TestDictionaries() + QStringLiteral("koi8r_test.dic"),
                            folders.privateFolder + QStringLiteral("xx_XX.dic")));
    ASSERT_TRUE(QFile::copy(TestDictionaries() + QStringLiteral("koi8r_test.aff"),
                            folders.installFolder + QStringLiteral("xx_XX.aff")));
    EXPECT_EQ(SpellDictionaryPath(folders, QStringLiteral("xx_XX"), QStringLiteral(".dic")),
              folders.privateFolder + QStringLiteral("xx_XX.dic"));
    EXPECT_EQ(SpellDictionaryPath(folders, QStringLiteral("xx_XX"), QStringLiteral(".aff")),
              folders.installFolder + QStringLiteral("xx_XX.aff"));
    EXPECT_EQ(SpellDictionaryPath(folders, QStringLiteral("../xx_XX"), QStringLiteral(".dic")), QString());

    // One file from each folder make one language.
    CSpellLanguages languages;
    languages.Load(QStringLiteral("xx_XX"), QString(), folders);
    ASSERT_TRUE(languages.IsUsable());
    EXPECT_TRUE(languages.Spell(QStringLiteral("кот")));

    // The second language alone when the first does not load; an unsafe code loads nothing.
    languages.Load(QStringLiteral("zz_ZZ"), QStringLiteral("xx_XX"), folders);
    // Slot 0 held xx_XX after the first Load, so a failed load empties it; the second language
    // stays in slot 1 and does not move up.
    EXPECT_FALSE(languages.IsLoaded(0));
    EXPECT_TRUE(languages.IsLoaded(1));
    EXPECT_TRUE(languages.Spell(QStringLiteral("молоко")));
    // Slot 1 is still loaded from the call before, so this also shows that Load drops earlier
    // languages.
    languages.Load(QStringLiteral("../dictprivate/xx_XX"), QString(), folders);
    EXPECT_FALSE(languages.IsUsable());
}

} // namespace spell_engine_test
