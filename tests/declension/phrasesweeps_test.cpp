// Sweeps of the phrase layer's classes over the dictionary's own words
// (phrasesweeps.cpp builds them): every phrase is declined in the six cases and
// each word is checked against the readings the dictionary gives it. A phrase's
// case listed in tests/data/declension-sweeps-known-wrong.txt must still be wrong
// (a listed form that turns right is to be taken off the list), every other must
// be right. With TERVIK_WRITE_SWEEPS_KNOWN_WRONG=1 the test SweepKnownWrong.Write
// writes the list again from the layer's current output
// (scripts/declension-golden.sh does it with the golden file).
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdio>

#include "declension/wordforms.h"
#include "phrasesweeps.h"
#include "phrasetesting.h"
#include "printqstring.h"
#include "tervik_buildpaths.h"

namespace {

QSet<QString> ReadSweepKnownWrong(const QString& className)
{
    QSet<QString> known;
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/declension-sweeps-known-wrong.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return known;
    QString group;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("## ")))
            group = line.mid(3);
        else if (!line.isEmpty() && !line.startsWith(u'#') && group == className)
            known.insert(line);
    }
    return known;
}

class PhraseSweep : public ::testing::TestWithParam<int> {};

TEST_P(PhraseSweep, EveryPhraseInEveryCase)
{
    ASSERT_TRUE(HasWordForms());
    const SweepClass& sweep = PhraseSweeps().at(size_t(GetParam()));
    ASSERT_GE(sweep.phrases.size(), 100u) << sweep.name.toStdString() << ": too few phrases built from the dictionary";
    QSet<QString> knownWrong = ReadSweepKnownWrong(sweep.name);
    int rightPhrases = 0;
    QStringList failures;
    for (const SweepPhrase& phrase : sweep.phrases) {
        bool allRight = true;
        for (int fieldCase : kSweepCases) {
            const QString got = DeclinedAsAField(phrase.phrase, fieldCase);
            const QString why = CheckSweepPhrase(phrase, fieldCase, got);
            const QString key = phrase.phrase + u'|' + QString::number(fieldCase);
            const bool listed = knownWrong.remove(key);
            allRight = allRight && why.isEmpty();
            if (listed && why.isEmpty())
                failures << QStringLiteral("now right, take it off the known-wrong list: %1").arg(key);
            else if (!listed && !why.isEmpty())
                failures << QStringLiteral("%1 → «%2»: %3").arg(key, got, why);
        }
        rightPhrases += allRight ? 1 : 0;
    }
    for (const QString& left : knownWrong)
        failures << QStringLiteral("known-wrong line that names no phrase of the sweep: %1").arg(left);
    EXPECT_TRUE(failures.isEmpty()) << sweep.name.toStdString() << ":\n" << failures.join(u'\n').toStdString();
    std::printf("sweep «%s»: %d of %zu phrases right in every case\n", sweep.name.toUtf8().constData(), rightPhrases,
                sweep.phrases.size());
}

INSTANTIATE_TEST_SUITE_P(Classes, PhraseSweep, ::testing::Range(0, 17));

SweepExpect Agreeing(int partOfSpeech, int gender, bool plural, int animate)
{
    SweepExpect e;
    e.how = SweepWord::Agrees;
    e.partOfSpeech = partOfSpeech;
    e.gender = gender;
    e.plural = plural;
    e.animate = animate;
    return e;
}

// The sweeps' oracle takes a form only of the phrase's own word: a form of
// another word of the same spelling in the case, or of a word that merely shares
// the stem, is wrong although the dictionary reads it in the case.
TEST(SweepOracle, OnlyFormsOfThePhrasesOwnWordPass)
{
    ASSERT_TRUE(HasWordForms());
    SweepExpect counted;
    counted.how = SweepWord::Counted;
    counted.partOfSpeech = kWordNoun;
    counted.plural = true;
    const SweepPhrase jar{u"банка"_qs, {Agreeing(kWordNoun, kWordFeminine, false, 0)}};
    const SweepPhrase bank{u"банк"_qs, {Agreeing(kWordNoun, kWordMasculine, false, 0)}};
    const SweepPhrase steelJar{u"стальная банка"_qs,
                            {Agreeing(kWordAdjective, kWordFeminine, false, 0), Agreeing(kWordNoun, kWordFeminine, false, 0)}};
    const SweepPhrase fiveTables{u"5 столов"_qs, {SweepExpect{}, counted}};
    const SweepPhrase threeMonths{u"три месяца"_qs, {Agreeing(kWordNumeral, 0, false, -1), counted}};
    const struct {
        const SweepPhrase* phrase;
        int fieldCase;
        const char16_t* declined;
        bool right;
    } cases[] = {
        {&jar, 2, u"банки", true},
        {&jar, 2, u"банка", false}, // the bank's genitive
        {&jar, 3, u"банке", true},
        {&jar, 3, u"банку", false}, // the bank's dative
        {&jar, 4, u"банку", true},
        {&jar, 6, u"банкой", true},
        {&jar, 6, u"банком", false},
        {&jar, 7, u"банке", true},
        {&bank, 2, u"банка", true},
        {&bank, 2, u"банки", false}, // the jar's genitive
        {&bank, 3, u"банку", true},
        {&bank, 4, u"банк", true},
        {&bank, 6, u"банком", true},
        {&bank, 6, u"банкой", false},
        {&steelJar, 3, u"стальной банке", true},
        {&steelJar, 3, u"стальному банку", false},
        {&steelJar, 6, u"стальной банкой", true},
        {&fiveTables, 3, u"5 столам", true},
        {&fiveTables, 3, u"5 столикам", false}, // another word of the same stem
        {&fiveTables, 3, u"5 стола", false},
        {&fiveTables, 4, u"5 столов", true},
        {&threeMonths, 6, u"тремя месяцами", true},
        {&threeMonths, 6, u"тремя месяца", false},
        {&threeMonths, 6, u"тремя месяцем", false},
    };
    for (const auto& c : cases) {
        const QString why = CheckSweepPhrase(*c.phrase, c.fieldCase, QString::fromUtf16(c.declined));
        EXPECT_EQ(why.isEmpty(), c.right) << c.phrase->phrase.toStdString() << " " << c.fieldCase << " → "
                                          << QString::fromUtf16(c.declined).toStdString() << ": " << why.toStdString();
    }
}

} // namespace

// Writes tests/data/declension-sweeps-known-wrong.txt again: the forms the layer
// gets wrong now, class by class. Only with TERVIK_WRITE_SWEEPS_KNOWN_WRONG=1.
TEST(SweepKnownWrong, Write)
{
    if (qEnvironmentVariableIntValue("TERVIK_WRITE_SWEEPS_KNOWN_WRONG") != 1)
        GTEST_SKIP() << "set TERVIK_WRITE_SWEEPS_KNOWN_WRONG=1 to write the list";
    ASSERT_TRUE(HasWordForms());
    QString out = QStringLiteral(
        "# Sweep phrases in a case that the phrase layer still gets wrong, by class (a line \"## class\"):\n"
        "# \"phrase|field case\". The sweep test fails when a listed form turns right: take it off then.\n");
    for (const SweepClass& sweep : PhraseSweeps()) {
        QString lines;
        for (const SweepPhrase& phrase : sweep.phrases) {
            for (int fieldCase : kSweepCases) {
                if (!CheckSweepPhrase(phrase, fieldCase, DeclinedAsAField(phrase.phrase, fieldCase)).isEmpty())
                    lines += phrase.phrase + u'|' + QString::number(fieldCase) + u'\n';
            }
        }
        if (!lines.isEmpty())
            out += QStringLiteral("## ") + sweep.name + u'\n' + lines;
    }
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/declension-sweeps-known-wrong.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(out.toUtf8());
}
