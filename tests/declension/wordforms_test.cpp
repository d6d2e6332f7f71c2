// The dictionary of word forms: what a word as written can be, read from the file
// the build puts in the installation data folder; and the engine without the file.
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <thread>
#include <vector>

#include "declension/declension.h"
#include "declension/wordforms.h"
#include "printqstring.h"
#include "tervik_buildpaths.h"

namespace {

struct Form {
    int partOfSpeech;
    int grammaticalCase;
    bool plural;
};

struct WordForms {
    const char16_t* word;
    std::vector<Form> must;    // readings the word has (gender and animacy not asked)
    std::vector<Form> mustNot; // readings it has not
    bool only = false;         // no reading but those of `must`
};

bool HasForm(const QList<WordReading>& readings, const Form& form)
{
    for (const WordReading& r : readings)
        if (r.partOfSpeech == form.partOfSpeech && r.grammaticalCase == form.grammaticalCase && r.plural == form.plural)
            return true;
    return false;
}

TEST(WordForms, TheFormsAWordCanBe)
{
    ASSERT_TRUE(HasWordForms()) << "word_forms.dat is missing from the build's data folder";
    const std::vector<WordForms> table = {
        {u"магазином", {{kWordNoun, kWordInstrumental, false}}, {}, true},
        {u"складом", {{kWordNoun, kWordInstrumental, false}}, {{kWordNoun, kWordNominative, false}}},
        {u"отдела", {{kWordNoun, kWordGenitive, false}}, {{kWordNoun, kWordNominative, false},
                                                           {kWordNoun, kWordNominative, true}}},
        {u"правления",
         {{kWordNoun, kWordGenitive, false}, {kWordNoun, kWordNominative, true}, {kWordNoun, kWordAccusative, true}},
         {{kWordNoun, kWordNominative, false}}},
        {u"кадров", {{kWordNoun, kWordGenitive, true}}, {{kWordNoun, kWordNominative, true}}},
        {u"информации",
         {{kWordNoun, kWordGenitive, false}, {kWordNoun, kWordDative, false}, {kWordNoun, kWordPrepositional, false}},
         {{kWordNoun, kWordNominative, false}}},
        {u"стол", {{kWordNoun, kWordNominative, false}, {kWordNoun, kWordAccusative, false}}, {}, true},
        {u"Стол", {{kWordNoun, kWordNominative, false}, {kWordNoun, kWordAccusative, false}}, {}, true},
        {u"юридического", {{kWordAdjective, kWordGenitive, false}}, {{kWordAdjective, kWordNominative, false}}},
        {u"управляющий", {{kWordParticiple, kWordNominative, false}}, {}},
        {u"заведующая", {{kWordParticiple, kWordNominative, false}}, {}},
        {u"начальника", {{kWordNoun, kWordGenitive, false}}, {{kWordNoun, kWordNominative, false}}},
        {u"Республики", {{kWordNoun, kWordGenitive, false}, {kWordNoun, kWordNominative, true}},
         {{kWordNoun, kWordNominative, false}}},
        // ё and е are one letter.
        {u"партнёрство", {{kWordNoun, kWordNominative, false}}, {}},
        {u"партнерство", {{kWordNoun, kWordNominative, false}}, {}},
        {u"трех", {{kWordNumeral, kWordGenitive, false}}, {}},
    };
    for (const WordForms& row : table) {
        const QString word = QString::fromUtf16(row.word);
        const QList<WordReading> readings = GetWordReadings(word);
        for (const Form& form : row.must)
            EXPECT_TRUE(HasForm(readings, form)) << word.toStdString() << ": no reading " << form.partOfSpeech << "/"
                                                 << form.grammaticalCase << "/" << form.plural;
        for (const Form& form : row.mustNot)
            EXPECT_FALSE(HasForm(readings, form)) << word.toStdString() << ": a reading " << form.partOfSpeech << "/"
                                                  << form.grammaticalCase << "/" << form.plural;
        if (row.only) {
            for (const WordReading& r : readings) {
                bool listed = false;
                for (const Form& form : row.must)
                    listed = listed || HasForm(QList<WordReading>{r}, form);
                EXPECT_TRUE(listed) << word.toStdString() << ": reading " << r.partOfSpeech << "/" << r.grammaticalCase << "/"
                                    << r.plural;
            }
        }
    }
}

TEST(WordForms, GenderAndAnimacyOfTheReadings)
{
    const QList<WordReading> stol = GetWordReadings(u"стол");
    ASSERT_FALSE(stol.isEmpty());
    for (const WordReading& r : stol) {
        EXPECT_EQ(r.gender, kWordMasculine);
        EXPECT_TRUE(r.inanimate);
        EXPECT_FALSE(r.animate);
    }
    bool feminine = false;
    for (const WordReading& r : GetWordReadings(u"заведующая"))
        feminine = feminine || (r.grammaticalCase == kWordNominative && r.gender == kWordFeminine);
    EXPECT_TRUE(feminine);
    bool indeclinable = false;
    for (const WordReading& r : GetWordReadings(u"бюро"))
        indeclinable = indeclinable || r.indeclinable;
    EXPECT_TRUE(indeclinable);
}

TEST(WordForms, UnknownWordsHaveNoReadings)
{
    for (const char16_t* word : {u"", u"абвгдейка", u"ООО1", u"stol", u"стол.", u"стол стул", u"-", u"а"}) {
        const QList<WordReading> readings = GetWordReadings(QString::fromUtf16(word));
        bool noun = false;
        for (const WordReading& r : readings)
            noun = noun || r.partOfSpeech == kWordNoun;
        EXPECT_FALSE(noun) << QString::fromUtf16(word).toStdString();
    }
    // Longer than any key; and the first and last keys' neighbours.
    EXPECT_TRUE(GetWordReadings(QString(300, u'я')).isEmpty());
    EXPECT_TRUE(GetWordReadings(u"яяяяяяяя").isEmpty());
    EXPECT_TRUE(GetWordReadings(u"ааааааа").isEmpty());
}

// The first look-ups race from several threads: each sees the whole dictionary.
// A fresh process, so that the file is mapped under the race.
TEST(WordFormsDeathTest, MappedOnceUnderRace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<std::thread> threads;
            std::vector<int> found(8, 0);
            for (int i = 0; i < 8; ++i)
                threads.emplace_back([&found, i] { found[i] = int(GetWordReadings(u"правления").size()); });
            for (std::thread& t : threads)
                t.join();
            bool same = found.front() > 0;
            for (int n : found)
                same = same && n == found.front();
            std::exit(same ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Without the file, or with a damaged one, no word is known and the phrase layer
// declines as it does without a dictionary.
TEST(WordFormsDeathTest, AMissingOrDamagedFileKnowsNoWord)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath(QStringLiteral("damaged.dat"));
    {
        QFile source(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray head = source.read(4096);
        head[12] = char(0xff); // the key area lies past the end
        head[13] = char(0xff);
        head[14] = char(0xff);
        out.write(head);
    }
    const QString truncated = dir.filePath(QStringLiteral("truncated.dat"));
    {
        QFile source(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(source.read(source.size() / 2)); // the blocks point past the end
    }
    for (const QString& path : {dir.filePath(QStringLiteral("missing.dat")), damaged, truncated}) {
        EXPECT_EXIT(
            {
                SetWordFormsFile(path);
                const bool known = !GetWordReadings(u"стол").isEmpty() || !GetWordReadings(u"яблоко").isEmpty()
                    || !GetWordReadings(u"ящик").isEmpty();
                // A plain position and name still declines.
                const bool declined = DeclinePhrase(QStringLiteral("главный бухгалтер Иванова Анна Сергеевна"),
                                                    kPhraseGeneral, kPhraseMasculine, 2, 0)
                    == QStringLiteral("главного бухгалтера Ивановой Анны Сергеевны");
                std::exit(path.endsWith(u"truncated.dat") ? (declined ? 0 : 1) : (!known && declined ? 0 : 1));
            },
            testing::ExitedWithCode(0), "")
            << path.toStdString();
    }
}

} // namespace

namespace {

// The walk over the whole dictionary gives each word with the readings its own
// look-up gives, in the order of its letters.
TEST(WordForms, TheWalkGivesEveryWordWithItsReadings)
{
    ASSERT_TRUE(HasWordForms());
    qsizetype words = 0;
    qsizetype mismatched = 0;
    QString previous;
    bool ordered = true;
    bool sawKnown = false;
    ForEachDictionaryWord([&](const QString& word, const QList<WordReading>& readings) {
        if (words % 997 == 0 && GetWordReadings(word) != readings)
            ++mismatched;
        ordered = ordered && (previous.isEmpty() || previous < word || word.contains(u'-') || previous.contains(u'-'));
        previous = word;
        sawKnown = sawKnown || word == QStringLiteral("договор");
        ++words;
    });
    EXPECT_GT(words, 100000);
    EXPECT_EQ(mismatched, 0);
    EXPECT_TRUE(sawKnown);
    EXPECT_TRUE(ordered);
}

} // namespace
