// The dictionary of word forms: what a word as written can be, read from the file
// the build puts in the installation data folder; and the engine without the file.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>
#include <QFileInfo>

#include "declension/declension.h"
#include "declension/wordforms.h"
#include "common/testenv.h"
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
    // In the test's own temporary home, which every process of the test
    // (each death test's too) removes as it ends: the copies are large.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("word-forms"));
    const QString damaged = folder + QStringLiteral("damaged.dat");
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
    const QString truncated = folder + QStringLiteral("truncated.dat");
    {
        QFile source(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The blocks point past the end: a file cut short knows no word, not half
        // of them.
        out.write(source.read(source.size() / 2));
    }
    const QString blocksOutside = folder + QStringLiteral("blocks-outside.dat");
    {
        // A head in order whose blocks all lie past the key area: a look-up
        // stays within the file and finds nothing.
        QFile source(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray file = source.readAll();
        const auto u32 = [&file](qsizetype at) {
            return quint32(uchar(file[at])) | quint32(uchar(file[at + 1])) << 8 | quint32(uchar(file[at + 2])) << 16
                | quint32(uchar(file[at + 3])) << 24;
        };
        const qsizetype blockTable = 56 + 4 * qsizetype(u32(4));
        for (qsizetype at = blockTable; at < blockTable + 4 * qsizetype(u32(8)); ++at)
            file[at] = char(0xff);
        QFile out(blocksOutside);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // The dictionary as the sources keep it, without the index the build adds.
    const QString unindexed = QStringLiteral(TERVIK_SOURCE_DIR "/declension/data/word_forms.dat");
    for (const QString& path :
         {folder + QStringLiteral("missing.dat"), damaged, truncated, blocksOutside, unindexed}) {
        EXPECT_EXIT(
            {
                SetWordFormsFile(path);
                const bool known = !GetWordReadings(u"стол").isEmpty() || !GetWordReadings(u"яблоко").isEmpty()
                    || !GetWordReadings(u"ящик").isEmpty();
                // A plain position and name still declines.
                const bool declined = DeclinePhrase(QStringLiteral("главный бухгалтер Иванова Анна Сергеевна"),
                                                    kPhraseGeneral, kPhraseMasculine, 2, 0)
                    == QStringLiteral("главного бухгалтера Ивановой Анны Сергеевны");
                std::exit(!known && declined ? 0 : 1);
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

namespace {

// Words in the dictionary's order of letters: а…я, then «-».
bool KeyLess(const QString& a, const QString& b)
{
    const auto rank = [](QChar c) { return c == u'-' ? 0x10000 : int(c.unicode()); };
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            return rank(a.at(i)) < rank(b.at(i));
    return a.size() < b.size();
}

QString Capitalised(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1);
}

// Every word of the dictionary looked up in small letters, and every fourth with
// a capital (the same key: the words asked last answer it) or spelt with ё, gets
// the readings the walk over the file gives it; a word between two neighbours of
// the walk gets none. The words asked last are a table of a fixed size: over two million words
// every entry is taken again and again, so a stale or borrowed answer shows here.
TEST(WordForms, EveryWordLookedUpAnswersAsTheWalk)
{
    ASSERT_TRUE(HasWordForms());
    qsizetype words = 0;
    QStringList wrong;
    QString previous;
    const auto expect = [&](const QString& asked, const QList<WordReading>& got, const QList<WordReading>& want) {
        if (got != want && wrong.size() < 20)
            wrong << asked;
    };
    ForEachDictionaryWord([&](const QString& word, const QList<WordReading>& readings) {
        expect(word, GetWordReadings(word), readings);
        if (words % 4 == 0)
            expect(Capitalised(word), GetWordReadings(Capitalised(word)), readings);
        if (const qsizetype e = word.indexOf(u'е'); e >= 0 && words % 4 == 1) {
            QString yo = word;
            yo[e] = u'ё';
            expect(yo, GetWordReadings(yo), readings);
        }
        if (!previous.isEmpty()) {
            const QString between = previous + u'а';
            if (KeyLess(between, word))
                expect(between, GetWordReadings(between), {});
        }
        previous = word;
        ++words;
    });
    EXPECT_GT(words, 1000000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u", ").toStdString();
}

// Threads asking at once, each its own words in its own order and some words of
// the others, each get every word's own readings.
TEST(WordForms, LookUpsFromSeveralThreadsAtOnce)
{
    ASSERT_TRUE(HasWordForms());
    std::vector<std::pair<QString, QList<WordReading>>> sample;
    qsizetype index = 0;
    ForEachDictionaryWord([&](const QString& word, const QList<WordReading>& readings) {
        if (index++ % 17 == 0)
            sample.emplace_back(word, readings);
    });
    sample.emplace_back(QStringLiteral("абвгдейка"), QList<WordReading>{});
    ASSERT_GT(sample.size(), size_t(10000));
    constexpr int kThreads = 4;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&sample, &wrong, t] {
            // Thread t takes every word, starting at its own place, the even
            // threads forwards and the odd ones backwards.
            const size_t n = sample.size();
            const size_t start = size_t(t) * n / kThreads;
            for (size_t i = 0; i < n; ++i) {
                const size_t at = t % 2 == 0 ? (start + i) % n : (start + n - i) % n;
                if (GetWordReadings(sample[at].first) != sample[at].second)
                    ++wrong;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace

namespace {

// The dictionary as kept in the sources (make_word_forms.js writes it): every
// word with its readings, read straight from that layout, key by key.
std::vector<std::pair<QString, QList<WordReading>>> SourceWords(const QByteArray& file)
{
    std::vector<std::pair<QString, QList<WordReading>>> words;
    const auto u32 = [&file](qsizetype at) {
        return quint32(uchar(file[at])) | quint32(uchar(file[at + 1])) << 8 | quint32(uchar(file[at + 2])) << 16
            | quint32(uchar(file[at + 3])) << 24;
    };
    const quint32 sets = u32(4);
    const quint32 keyArea = u32(12);
    const quint32 lemmaArea = u32(16);
    const auto readingsOf = [&](quint32 set) {
        QList<WordReading> readings;
        qsizetype at = u32(24 + 4 * qsizetype(set));
        const int count = uchar(file[at++]);
        for (int i = 0; i < count; ++i, at += 2) {
            const quint32 bits = quint32(uchar(file[at])) | quint32(uchar(file[at + 1])) << 8;
            WordReading r;
            r.partOfSpeech = int(bits & 7);
            r.gender = int(bits >> 3 & 3);
            r.plural = bits >> 5 & 1;
            r.grammaticalCase = int(bits >> 6 & 7);
            r.animate = bits >> 9 & 1;
            r.inanimate = bits >> 10 & 1;
            r.indeclinable = bits >> 11 & 1;
            r.properName = bits >> 12 & 1;
            readings.append(r);
        }
        return readings;
    };
    // The blocks follow one another: the key area is read as one run of keys.
    QString word;
    for (qsizetype at = keyArea; at < lemmaArea;) {
        word.truncate(uchar(file[at++]));
        while (uchar(file[at]) < 0x40) {
            const int letter = uchar(file[at++]);
            word.append(letter == 33 ? QChar(u'-') : QChar(char16_t(u'а' + letter - 1)));
        }
        quint32 set = uchar(file[at]);
        if (set >= 0x80) {
            set -= 0x80;
            at += 1;
        } else {
            set = (set - 0x40) << 8 | uchar(file[at + 1]);
            at += 2;
        }
        if (set >= sets)
            return {};
        words.emplace_back(word, readingsOf(set));
    }
    return words;
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file the build indexes answers every word of the dictionary in the
// sources with the readings the sources give it, and knows no other word.
TEST(WordFormsIndex, TheIndexedFileAnswersAsTheSources)
{
    ASSERT_TRUE(HasWordForms());
    const std::vector<std::pair<QString, QList<WordReading>>> source
        = SourceWords(ReadWhole(QStringLiteral(TERVIK_SOURCE_DIR "/declension/data/word_forms.dat")));
    ASSERT_GT(source.size(), size_t(1000000));
    QStringList wrong;
    for (const auto& [word, readings] : source)
        if (GetWordReadings(word) != readings && wrong.size() < 20)
            wrong << word;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u", ").toStdString();
    size_t walked = 0;
    ForEachDictionaryWord([&walked](const QString&, const QList<WordReading>&) { ++walked; });
    EXPECT_EQ(walked, source.size());
}

// The build's indexer checks the whole source: from a damaged one it writes
// nothing and fails, so that a build never installs half a dictionary.
TEST(WordFormsIndex, ADamagedSourceIsRefused)
{
    const QByteArray source = ReadWhole(QStringLiteral(TERVIK_SOURCE_DIR "/declension/data/word_forms.dat"));
    ASSERT_GT(source.size(), 1000000);
    const auto u32At = [](QByteArray& file, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char(value >> (8 * i));
    };
    const quint32 sets = quint32(uchar(source[4])) | quint32(uchar(source[5])) << 8;
    struct Damage {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    const std::vector<Damage> damages = {
        {"cut short", [](QByteArray& f) { f.truncate(f.size() / 2); }},
        {"another head", [](QByteArray& f) { f[3] = '9'; }},
        {"fewer sets than its keys name", [&](QByteArray& f) { u32At(f, 4, 100); }},
        {"two blocks out of order",
         [&](QByteArray& f) {
             const qsizetype table = 24 + 4 * qsizetype(sets);
             const QByteArray first = f.mid(table + 4 * 100, 4);
             f.replace(table + 4 * 100, 4, f.mid(table + 4 * 101, 4));
             f.replace(table + 4 * 101, 4, first);
         }},
        {"a letter outside the alphabet",
         [&](QByteArray& f) {
             const qsizetype keyArea = qsizetype(uchar(f[12])) | qsizetype(uchar(f[13])) << 8
                 | qsizetype(uchar(f[14])) << 16;
             f[keyArea + 1] = char(0x3f);
         }},
        {"fewer lemmas than its keys name", [&](QByteArray& f) { u32At(f, 20, 10); }},
        {"a block's lemmas out of place",
         [&](QByteArray& f) {
             const qsizetype lemmaArea = qsizetype(uchar(f[16])) | qsizetype(uchar(f[17])) << 8
                 | qsizetype(uchar(f[18])) << 16 | qsizetype(uchar(f[19])) << 24;
             u32At(f, lemmaArea + 4 * 7, 1);
         }},
        {"a key with no lemma",
         [&](QByteArray& f) {
             const qsizetype lemmaArea = qsizetype(uchar(f[16])) | qsizetype(uchar(f[17])) << 8
                 | qsizetype(uchar(f[18])) << 16 | qsizetype(uchar(f[19])) << 24;
             const qsizetype first = lemmaArea + (qsizetype(uchar(f[lemmaArea])) | qsizetype(uchar(f[lemmaArea + 1])) << 8
                                                  | qsizetype(uchar(f[lemmaArea + 2])) << 16);
             f[first] = 0; // a block's first key names its lemmas
         }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.dat"));
    {
        QFile file(dir.filePath(QStringLiteral("source.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    }
    EXPECT_EQ(QProcess::execute(QStringLiteral(TERVIK_INDEX_WORD_FORMS),
                                {dir.filePath(QStringLiteral("source.dat")), good}),
              0);
    EXPECT_EQ(ReadWhole(good), ReadWhole(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat")));
    for (const Damage& d : damages) {
        QByteArray damaged = source;
        d.damage(damaged);
        const QString in = dir.filePath(QStringLiteral("damaged.dat"));
        const QString out = dir.filePath(QStringLiteral("out.dat"));
        {
            QFile file(in);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        QProcess indexer;
        indexer.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        indexer.start(QStringLiteral(TERVIK_INDEX_WORD_FORMS), {in, out});
        ASSERT_TRUE(indexer.waitForFinished(60000)) << d.name;
        EXPECT_EQ(indexer.exitStatus(), QProcess::NormalExit) << d.name;
        EXPECT_EQ(indexer.exitCode(), 1) << d.name;
        EXPECT_FALSE(QFile::exists(out)) << d.name;
        EXPECT_FALSE(QFile::exists(out + QStringLiteral(".part"))) << d.name;
    }
}

} // namespace

namespace {

// The lemmas have a checksum of their own, checked when they are first asked
// for: a damaged lemma area is said once and no lemma is known, while the
// words and their readings, which the engine asks, are used.
TEST(WordFormsDeathTest, DamagedLemmasAreSaidWhenFirstAskedFor)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QByteArray bytes = ReadWhole(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
    ASSERT_GT(bytes.size(), 1000000);
    bytes[bytes.size() - 1] = char(uchar(bytes[bytes.size() - 1]) ^ 0x40);
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/damaged-lemmas"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.absoluteFilePath(QStringLiteral("word_forms.dat"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    const std::string said
        = QStringLiteral("The dictionary of word forms %1 is damaged: its lemmas do not match").arg(path).toStdString();
    EXPECT_EXIT(
        {
            SetWordFormsFile(path);
            const bool known = !GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty();
            const bool noLemma = GetWordLemmaReadings(u"стол").isEmpty() && GetWordLemmaReadings(u"банка").isEmpty();
            std::exit(known && noLemma && WordFormsDamage().toStdString().find(said) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), testing::Truly([&](const std::string& err) {
            const size_t first = err.find(said);
            return first != std::string::npos && err.find(said, first + 1) == std::string::npos;
        }));
    dir.removeRecursively();
}

// A damaged file is said, once, with the file and what is wrong, and not used:
// no word is known. Each file in a fresh process, since a process maps the
// dictionary once. The good file and a missing one are said nothing about.
TEST(WordFormsDeathTest, ADamagedFileIsSaidOnceAndNotUsed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray good = ReadWhole(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
    ASSERT_GT(good.size(), 1000000);
    const auto u32 = [](const QByteArray& f, qsizetype at) {
        return qsizetype(uchar(f[at])) | qsizetype(uchar(f[at + 1])) << 8 | qsizetype(uchar(f[at + 2])) << 16
            | qsizetype(uchar(f[at + 3])) << 24;
    };
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* reason; // a part of the message; null: the file is used
    };
    const std::vector<Case> cases = {
        {"the file as built", [](QByteArray&) {}, nullptr},
        {"cut short", [](QByteArray& f) { f.chop(4096); }, "bytes long instead of the"},
        {"cut within its head", [](QByteArray& f) { f.truncate(20); }, "cut short"},
        {"another version", [](QByteArray& f) { f[3] = '2'; }, "is not the one this program reads"},
        {"no dictionary", [](QByteArray& f) { f.replace(0, 4, "PK\3\4"); }, "no dictionary of word forms"},
        {"a count in the head changed", [](QByteArray& f) { f[4] = char(uchar(f[4]) ^ 1); }, "checksum"},
        {"a byte of the reading sets changed",
         [&](QByteArray& f) {
             const qsizetype sets = 56 + 4 * (u32(f, 4) + u32(f, 8)) + 2;
             f[sets] = char(uchar(f[sets]) ^ 0x10);
         },
         "checksum"},
        {"a byte of the keys changed",
         [&](QByteArray& f) {
             const qsizetype key = u32(f, 12) + u32(f, 16) / 2;
             f[key] = char(uchar(f[key]) ^ 1);
         },
         "checksum"},

        {"two bytes swapped",
         [](QByteArray& f) {
             const qsizetype at = f.size() / 3;
             const char a = f[at];
             f[at] = f[at + 1];
             f[at + 1] = a;
             if (f[at] == f[at + 1])
                 f[at] = char(uchar(f[at]) ^ 2);
         },
         "checksum"},
    };
    // A folder of the build tree's, not a temporary one: the process of a death
    // test runs the test again up to its statement and must name the same file.
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/damaged-word-forms"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        const QString path = dir.absoluteFilePath(QStringLiteral("word_forms.dat"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
        const std::string said = QStringLiteral("The dictionary of word forms %1 is damaged and is not used: ")
                                     .arg(path)
                                     .toStdString();
        const std::string reason = c.reason ? c.reason : "";
        EXPECT_EXIT(
            {
                SetWordFormsFile(path);
                const bool known = !GetWordReadings(u"стол").isEmpty() && !GetWordReadings(u"банка").isEmpty();
                GetWordReadings(u"яблоко"); // asked again: nothing said again
                const QString damage = WordFormsDamage();
                const bool right = c.reason ? !known && damage.toStdString().find(said) == 0
                        && damage.toStdString().find(reason) != std::string::npos
                                            : known && damage.isEmpty();
                std::exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0),
            testing::Truly([&](const std::string& err) {
                size_t times = 0;
                for (size_t at = err.find(said); at != std::string::npos; at = err.find(said, at + 1))
                    ++times;
                return times == (c.reason ? 1u : 0u);
            }))
            << c.name;
    }
    // A missing file is a build without a dictionary: nothing to say.
    EXPECT_EXIT(
        {
            SetWordFormsFile(dir.absoluteFilePath(QStringLiteral("missing.dat")));
            std::exit(GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("damaged")));
    dir.removeRecursively();
}

// The whole file is checked once, not by every process: a file whose checksum
// held is named by a stamp in the user's cache (device, inode, size, its two
// change times, its head's checksums, and when), and a process that finds the
// stamp naming the file checks only its head. A stamp of a week ago, one from
// the future, or one naming the file as it was before a change or another
// file is not believed, and the whole file is checked; a file changed in the
// last seconds is not stamped. Shown on a damaged file, which only a stamp
// naming it exactly lets through.
TEST(WordFormsDeathTest, TheWholeFileIsCheckedOnceForEachVersionOfIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A folder of the build tree's, not a temporary one: the process of a death
    // test runs the test again up to its statement and must name the same file.
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/stamped-word-forms"));
    dir.removeRecursively();
    ASSERT_TRUE(dir.mkpath(QStringLiteral("cache/tervik")));
    const QString cache = dir.absoluteFilePath(QStringLiteral("cache"));
    const QString stampPath = cache + QStringLiteral("/tervik/word-forms-checked");
    const QString path = dir.absoluteFilePath(QStringLiteral("word_forms.dat"));
    const QString installed = QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat");
    QByteArray bytes = ReadWhole(installed);
    ASSERT_GT(bytes.size(), 1000000);
    const QByteArray head = bytes.mid(40, 16).toHex();
    bytes[bytes.size() / 3] = char(uchar(bytes[bytes.size() / 3]) ^ 1); // only the checksum tells
    ASSERT_TRUE(testenv::WriteFileBytes(path, bytes));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const auto identity = [&](quint64 inode, qint64 ctimeNs) {
        return QByteArray("TWF4 ") + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(inode) + ' '
            + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(st.st_ctim.tv_sec))
            + '.' + QByteArray::number(ctimeNs) + ' ' + head;
    };
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray exact = identity(quint64(st.st_ino), qint64(st.st_ctim.tv_nsec));
    struct Case {
        const char* name;
        QByteArray stamp;
        bool believed;
    };
    const std::vector<Case> cases = {
        {"no stamp", QByteArray(), false},
        {"a stamp naming the file", exact + ' ' + QByteArray::number(now), true},
        {"a stamp of a week ago", exact + ' ' + QByteArray::number(now - 8 * 24 * 3600), false},
        {"a stamp from the future", exact + ' ' + QByteArray::number(now + 3600), false},
        {"a stamp of the file before its last change",
         identity(quint64(st.st_ino), (qint64(st.st_ctim.tv_nsec) + 1) % 1000000000) + ' ' + QByteArray::number(now),
         false},
        {"a stamp of another file", identity(quint64(st.st_ino) + 1, qint64(st.st_ctim.tv_nsec)) + ' '
                                        + QByteArray::number(now), false},
        {"a stamp cut short", exact.left(exact.size() - 3), false},
    };
    for (const Case& c : cases) {
        QFile::remove(stampPath);
        if (!c.stamp.isEmpty()) {
            ASSERT_TRUE(testenv::WriteFileBytes(stampPath, c.stamp + '\n'));
        }
        EXPECT_EXIT(
            {
                qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
                SetWordFormsFile(path);
                const bool known = !GetWordReadings(u"стол").isEmpty();
                std::exit(known == c.believed && WordFormsDamage().isEmpty() == c.believed ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << c.name;
    }

    // A file written a moment ago is checked whole and not stamped.
    QFile::remove(stampPath);
    ASSERT_TRUE(testenv::WriteFileBytes(path, ReadWhole(installed)));
    EXPECT_EXIT(
        {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            SetWordFormsFile(path);
            std::exit(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFile::exists(stampPath));

    // The installed file, settled since the build, is stamped by the first
    // process that checks it.
    struct stat built {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &built), 0);
    if (qint64(built.st_ctim.tv_sec) <= QDateTime::currentSecsSinceEpoch() - 3) {
        EXPECT_EXIT(
            {
                qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
                SetWordFormsFile(installed);
                std::exit(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        const QByteArray stamp = ReadWhole(stampPath);
        EXPECT_TRUE(stamp.startsWith(QByteArray("TWF4 ") + QByteArray::number(quint64(built.st_dev)) + ' '
                                     + QByteArray::number(quint64(built.st_ino)) + ' '))
            << stamp.toStdString();
    }
    dir.removeRecursively();
}

// Where the stamp goes, by the XDG rule: $XDG_CACHE_HOME only when it is an
// absolute path (a relative or empty one is ignored, and $HOME/.cache taken),
// nowhere when neither is absolute. A cache that cannot take the stamp (a
// file where its folder should be) or a pipe where the stamp should be
// changes nothing: the words are read, nothing is said, nothing waits.
TEST(WordFormsDeathTest, TheStampGoesWhereTheCacheRuleSaysAndNowhereElse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/stamp-places"));
    dir.removeRecursively();
    ASSERT_TRUE(dir.mkpath(QStringLiteral("home")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("started-here")));
    const QString installed = QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat");
    struct stat built {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &built), 0);
    const bool settled = qint64(built.st_ctim.tv_sec) <= QDateTime::currentSecsSinceEpoch() - 3;
    const QString home = dir.absoluteFilePath(QStringLiteral("home"));
    const QString homeStamp = home + QStringLiteral("/.cache/tervik/word-forms-checked");
    const QString startedHere = dir.absoluteFilePath(QStringLiteral("started-here"));
    const QString notAFolder = dir.absoluteFilePath(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(testenv::WriteFileBytes(notAFolder, "a file\n"));
    const QString piped = dir.absoluteFilePath(QStringLiteral("piped"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("piped/tervik")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped + QStringLiteral("/tervik/word-forms-checked")).constData(), 0600), 0);

    struct Case {
        const char* name;
        QByteArray xdg;  // XDG_CACHE_HOME
        QByteArray home; // HOME
        QString stamp;   // where the stamp must be, empty: nowhere
    };
    const std::vector<Case> cases = {
        {"a relative XDG_CACHE_HOME", "relative-cache", QFile::encodeName(home), homeStamp},
        {"an empty XDG_CACHE_HOME", "", QFile::encodeName(home), homeStamp},
        {"a relative XDG_CACHE_HOME and a relative HOME", "relative-cache", "relative-home", QString()},
        {"a file where the cache folder should be", QFile::encodeName(notAFolder), QFile::encodeName(home), QString()},
        {"a pipe where the stamp should be", QFile::encodeName(piped), QFile::encodeName(home), QString()},
    };
    for (const Case& c : cases) {
        QDir(home).removeRecursively();
        QDir(startedHere).removeRecursively();
        ASSERT_TRUE(dir.mkpath(QStringLiteral("home")));
        ASSERT_TRUE(dir.mkpath(QStringLiteral("started-here")));
        EXPECT_EXIT(
            {
                ::alarm(120); // a read that waits for ever ends the child
                QDir::setCurrent(startedHere);
                qputenv("XDG_CACHE_HOME", c.xdg);
                qputenv("HOME", c.home);
                SetWordFormsFile(installed);
                std::exit(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), testing::IsEmpty())
            << c.name;
        EXPECT_TRUE(QDir(startedHere).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << c.name << ": something was written in the folder the program started from";
        if (settled)
            EXPECT_EQ(QFile::exists(homeStamp), !c.stamp.isEmpty()) << c.name;
        EXPECT_EQ(QFileInfo(notAFolder).isFile(), true) << c.name;
    }
    dir.removeRecursively();
}

// Eight processes that start at once with no stamp each check the file and
// write the stamp: it is put in place whole, so what is left is the one line
// naming the file (never two lines, a torn one, or the new versions' files
// beside it), and a process after them reads it.
TEST(WordFormsDeathTest, ProcessesStartingAtOnceLeaveOneWholeStamp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString installed = QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat");
    struct stat built {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &built), 0);
    if (qint64(built.st_ctim.tv_sec) > QDateTime::currentSecsSinceEpoch() - 3)
        GTEST_SKIP() << "the installed file was written a moment ago and is not stamped yet";
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/stamp-at-once"));
    // A death test's process runs the test again up to its statement: only
    // the test's own process starts the folder afresh, so the process after
    // the eight finds their stamp.
    if (GTEST_FLAG_GET(internal_run_death_test).empty())
        dir.removeRecursively();
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString cache = dir.absolutePath();
    const QString stampPath = cache + QStringLiteral("/tervik/word-forms-checked");
    EXPECT_EXIT(
        {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            int gate[2];
            if (::pipe(gate) != 0)
                std::exit(2);
            std::vector<pid_t> children;
            for (int i = 0; i < 8; ++i) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    ::close(gate[1]);
                    char c;
                    (void)::read(gate[0], &c, 1); // all start when the gate closes
                    SetWordFormsFile(installed);
                    // Past the exit handlers shared with the test, but a leak
                    // is still checked (under the sanitizers) and fails it.
                    testenv::EndChild(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
                }
                children.push_back(pid);
            }
            ::close(gate[0]);
            ::close(gate[1]);
            int failed = 0;
            for (const pid_t pid : children) {
                int status = 0;
                if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    ++failed;
            }
            std::exit(failed);
        },
        testing::ExitedWithCode(0), "");
    const QByteArray stamp = ReadWhole(stampPath);
    EXPECT_EQ(stamp.count('\n'), 1) << stamp.toStdString();
    EXPECT_TRUE(stamp.endsWith('\n'));
    EXPECT_TRUE(stamp.startsWith(QByteArray("TWF4 ") + QByteArray::number(quint64(built.st_dev)) + ' '
                                 + QByteArray::number(quint64(built.st_ino)) + ' '))
        << stamp.toStdString();
    EXPECT_EQ(QDir(cache + QStringLiteral("/tervik")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("word-forms-checked")});
    // A process after them believes the stamp and leaves it as it was.
    EXPECT_EXIT(
        {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            SetWordFormsFile(installed);
            std::exit(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadWhole(stampPath), stamp);
    dir.removeRecursively();
}

// Two users of one office group (mask 022), each with a home of their own:
// each writes a stamp of their own, theirs, that others may read; a
// user whose home they may not write gets the words all the same, said
// nothing, and no stamp.
TEST(WordFormsDeathTest, EachUserKeepsTheirOwnStamp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the test's processes as two users";
    const QString installed = QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat");
    struct stat built {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &built), 0);
    if (qint64(built.st_ctim.tv_sec) > QDateTime::currentSecsSinceEpoch() - 3)
        GTEST_SKIP() << "the installed file was written a moment ago and is not stamped yet";
    QDir dir(QStringLiteral(TERVIK_DATA_DIR "/../../tests/declension/stamp-users"));
    dir.removeRecursively();
    ASSERT_TRUE(dir.mkpath(QStringLiteral("read-only-home")));
    const QString readOnlyHome = dir.absoluteFilePath(QStringLiteral("read-only-home"));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.absolutePath()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnlyHome).constData(), 0555), 0);
    QStringList homes;
    for (int which = 0; which < 2; ++which) {
        homes << dir.absoluteFilePath(QStringLiteral("home%1").arg(which));
        ASSERT_TRUE(dir.mkpath(QStringLiteral("home%1").arg(which)));
        ASSERT_EQ(::chown(QFile::encodeName(homes.last()).constData(), uid_t(testenv::kOfficeUsers[which]),
                          gid_t(testenv::kOfficeGroup)), 0);
    }
    struct Case {
        const char* name;
        int which;
        QString home;
    };
    const std::vector<Case> cases = {
        {"the first user", 0, homes[0]},
        {"the second user", 1, homes[1]},
        {"a home the user may not write", 1, readOnlyHome},
    };
    // One process of the death test (nothing mapped in it) runs each case in
    // a process of its own as the case's user: what each read, and what it
    // said on standard error.
    EXPECT_EXIT(
        {
            qputenv("XDG_CACHE_HOME", QByteArray());
            int failed = 0;
            for (const Case& c : cases) {
                qputenv("HOME", QFile::encodeName(c.home));
                const testenv::ChildRun run = testenv::RunAsOfficeUser(c.which, 022, [&]() {
                    SetWordFormsFile(installed);
                    return QByteArray(!GetWordReadings(u"стол").isEmpty() && WordFormsDamage().isEmpty() ? "read"
                                                                                                           : "not read");
                });
                if (run.code != 0 || run.out != "read" || !run.err.isEmpty())
                    ++failed;
            }
            std::exit(failed);
        },
        testing::ExitedWithCode(0), "");
    for (const Case& c : cases) {
        if (c.home == readOnlyHome)
            continue;
        struct stat st {};
        const QString stamp = c.home + QStringLiteral("/.cache/tervik/word-forms-checked");
        ASSERT_EQ(::stat(QFile::encodeName(stamp).constData(), &st), 0) << c.name;
        EXPECT_EQ(st.st_uid, uid_t(testenv::kOfficeUsers[c.which])) << c.name;
        EXPECT_EQ(st.st_mode & 0777, mode_t(0644)) << c.name;
        EXPECT_EQ(ReadWhole(stamp).count('\n'), 1) << c.name;
    }
    EXPECT_TRUE(QDir(readOnlyHome).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    ::chmod(QFile::encodeName(readOnlyHome).constData(), 0755);
    dir.removeRecursively();
}

// Each reading of a word comes with the lemmas that read it: the forms of one
// word share a lemma, and a word of the same spelling has another.
TEST(WordFormsLemmas, AFormKnowsTheWordItIsAFormOf)
{
    ASSERT_TRUE(HasWordForms());
    // The lemmas whose reading as the part of speech in the case and number the word has.
    const auto lemmasOf = [](const char16_t* word, int partOfSpeech, int grammaticalCase, bool plural) {
        QSet<quint32> lemmas;
        for (const WordLemmaReading& r : GetWordLemmaReadings(word))
            if (r.reading.partOfSpeech == partOfSpeech && r.reading.grammaticalCase == grammaticalCase
                && r.reading.plural == plural)
                lemmas.insert(r.lemma);
        return lemmas;
    };
    // «банка» the jar and «банка» of the bank.
    const QSet<quint32> jar = lemmasOf(u"банка", kWordNoun, kWordNominative, false);
    const QSet<quint32> bank = lemmasOf(u"банк", kWordNoun, kWordNominative, false);
    ASSERT_EQ(jar.size(), 1);
    ASSERT_EQ(bank.size(), 1);
    EXPECT_NE(jar, bank);
    EXPECT_EQ(lemmasOf(u"банка", kWordNoun, kWordGenitive, false), bank);
    EXPECT_EQ(lemmasOf(u"банку", kWordNoun, kWordDative, false), bank);
    EXPECT_EQ(lemmasOf(u"банку", kWordNoun, kWordAccusative, false), jar);
    EXPECT_EQ(lemmasOf(u"банки", kWordNoun, kWordGenitive, false), jar);
    EXPECT_EQ(lemmasOf(u"банкой", kWordNoun, kWordInstrumental, false), jar);
    EXPECT_EQ(lemmasOf(u"банком", kWordNoun, kWordInstrumental, false), bank);
    EXPECT_EQ(lemmasOf(u"Банков", kWordNoun, kWordGenitive, true), bank);
    // One word's forms across a fleeting vowel and ё; an adjective and its noun differ.
    EXPECT_EQ(lemmasOf(u"отца", kWordNoun, kWordGenitive, false), lemmasOf(u"отец", kWordNoun, kWordNominative, false));
    EXPECT_EQ(lemmasOf(u"партнёрству", kWordNoun, kWordDative, false),
              lemmasOf(u"партнерство", kWordNoun, kWordNominative, false));
    EXPECT_NE(lemmasOf(u"земельные", kWordAdjective, kWordNominative, true),
              lemmasOf(u"земля", kWordNoun, kWordNominative, false));
    EXPECT_TRUE(GetWordLemmaReadings(u"абвгдейка").isEmpty());
    EXPECT_TRUE(GetWordLemmaReadings(u"").isEmpty());
}

// Every word's readings with their lemmas are its readings, each read by one
// lemma at least, and a reading read by two lemmas at most once for each.
TEST(WordFormsLemmas, EveryReadingOfEveryWordHasItsLemma)
{
    ASSERT_TRUE(HasWordForms());
    QStringList wrong;
    qsizetype words = 0;
    qsizetype twoLemmas = 0;
    ForEachDictionaryWord([&](const QString& word, const QList<WordReading>& readings) {
        ++words;
        const QList<WordLemmaReading> withLemmas = GetWordLemmaReadings(word);
        QList<WordReading> seen;
        QSet<quint32> lemmas;
        bool right = !withLemmas.isEmpty();
        for (qsizetype i = 0; i < withLemmas.size(); ++i) {
            const WordLemmaReading& r = withLemmas.at(i);
            right = right && readings.contains(r.reading);
            if (!seen.contains(r.reading))
                seen << r.reading;
            for (qsizetype j = 0; j < i; ++j)
                right = right && !(withLemmas.at(j) == r);
            lemmas.insert(r.lemma);
        }
        twoLemmas += lemmas.size() > 1;
        if ((!right || seen.size() != readings.size()) && wrong.size() < 20)
            wrong << word;
    });
    EXPECT_GT(words, 1000000);
    EXPECT_GT(twoLemmas, 1000); // words of two lemmas are no rarity
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u", ").toStdString();
}

} // namespace
