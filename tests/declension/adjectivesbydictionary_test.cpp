// Adjectives whose forms the dictionary of word forms confirms: the «лисий» type
// beyond the engine's own list of stems («бараний», «верблюжья», «курячий»), soft
// adjectives the engine's rows miss («длинношеее»), and «пол» with a genitive
// («полгода»), which takes «полу» in the oblique cases.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/adjectivesbydictionary.h"
#include "declension/declension.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"
#include "dictionarywords.h"
#include "phrasetesting.h"
#include "printqstring.h"

// The «лисий» type: each gender and the plural, a thing and a living being, before a
// noun and alone; the engine's own stems («волчий», «собачьи», «третье») unchanged.
TEST(AdjectivesByDictionary, FoxTypeAdjectivesTheDictionaryKnows)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"бараний бок", {u"бараний бок", u"бараньего бока", u"бараньему боку", u"бараний бок", u"бараньим боком",
                          u"бараньем боке"}},
        {u"верблюжья шерсть", {u"верблюжья шерсть", u"верблюжьей шерсти", u"верблюжьей шерсти", u"верблюжью шерсть",
                               u"верблюжьей шерстью", u"верблюжьей шерсти"}},
        {u"коровье молоко", {u"коровье молоко", u"коровьего молока", u"коровьему молоку", u"коровье молоко",
                             u"коровьим молоком", u"коровьем молоке"}},
        {u"коровьи рога", {u"коровьи рога", u"коровьих рогов", u"коровьим рогам", u"коровьи рога", u"коровьими рогами",
                           u"коровьих рогах"}},
        {u"курячий радельщик", {u"курячий радельщик", u"курячьего радельщика", u"курячьему радельщику",
                                u"курячьего радельщика", u"курячьим радельщиком", u"курячьем радельщике"}},
        {u"волчий билет", {u"волчий билет", u"волчьего билета", u"волчьему билету", u"волчий билет", u"волчьим билетом",
                           u"волчьем билете"}},
        {u"третье лицо", {u"третье лицо", u"третьего лица", u"третьему лицу", u"третье лицо", u"третьим лицом",
                          u"третьем лице"}},
        // A soft adjective the engine's rows take for a noun goes with the noun.
        {u"длинношеее несение", {u"длинношеее несение", u"длинношеего несения", u"длинношеему несению",
                                 u"длинношеее несение", u"длинношеим несением", u"длинношеем несении"}},
        // Nouns of the same endings stay nouns.
        {u"статья договора", {u"статья договора", u"статьи договора", u"статье договора", u"статью договора",
                              u"статьей договора", u"статье договора"}},
        {u"семья заемщика", {u"семья заемщика", u"семьи заемщика", u"семье заемщика", u"семью заемщика",
                             u"семьей заемщика", u"семье заемщика"}},
        {u"платье", {u"платье", u"платья", u"платью", u"платье", u"платьем", u"платье"}},
        {u"следующий платеж", {u"следующий платеж", u"следующего платежа", u"следующему платежу", u"следующий платеж",
                               u"следующим платежом", u"следующем платеже"}},
    });
    for (const char16_t* word : {u"бараний", u"коровья", u"верблюжье", u"телячьи", u"курячий"})
        EXPECT_TRUE(IsThirdTypeAdjectiveInDictionary(QString::fromUtf16(word))) << QString::fromUtf16(word).toStdString();
    for (const char16_t* word : {u"статья", u"платье", u"статьи", u"гений", u"следующий", u"синий", u"судья"})
        EXPECT_FALSE(IsThirdTypeAdjectiveInDictionary(QString::fromUtf16(word))) << QString::fromUtf16(word).toStdString();
}

// A form of the engine the dictionary does not read gives way to the form of the
// adjective's type it reads; one it reads, or a word it does not know, stays.
TEST(AdjectivesByDictionary, TheEnginesFormStaysWhereTheDictionaryReadsItOrIsSilent)
{
    ASSERT_TRUE(HasWordForms());
    struct Row {
        const char16_t* lower;
        const char16_t* engine;
        int fieldCase;
        int animate;
        const char16_t* want;
    };
    const Row rows[] = {
        {u"длинношеее", u"длинношеее", 2, 0, u"длинношеего"},
        {u"длинношеее", u"длинношеее", 6, 0, u"длинношеим"},
        {u"курячий", u"курячего", 2, 0, u"курячьего"},
        {u"курячий", u"курячий", 4, 1, u"курячьего"},
        {u"курячий", u"курячий", 4, 0, u"курячий"}, // a thing: the nominative
        {u"новый", u"нового", 2, 0, u"нового"},
        {u"синяя", u"синей", 3, 0, u"синей"},
        {u"щербатоглазый", u"щербатоглазого", 2, 0, u"щербатоглазого"}, // no word of the dictionary
        {u"рабочий", u"рабочего", 2, 0, u"рабочего"},                    // also a noun: the engine's
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckAdjectiveByDictionary(QString::fromUtf16(row.lower), QString::fromUtf16(row.engine),
                                             row.fieldCase, row.animate),
                  QString::fromUtf16(row.want))
            << QString::fromUtf16(row.lower).toStdString() << " case " << row.fieldCase;
}

// «пол» and a genitive: as written in the nominative and the accusative, «полу» in
// the other cases, before a noun and after an adjective or a pronoun; a form the
// dictionary does not hold leaves the word as written; words that only begin with
// «пол» decline as themselves.
TEST(AdjectivesByDictionary, HalfCompoundsTakePoluInTheObliqueCases)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"полгода", {u"полгода", u"полугода", u"полугоду", u"полгода", u"полугодом", u"полугоде"}},
        {u"полчаса", {u"полчаса", u"получаса", u"получасу", u"полчаса", u"получасом", u"получасе"}},
        {u"полдюжины", {u"полдюжины", u"полудюжины", u"полудюжине", u"полдюжины", u"полудюжиной", u"полудюжине"}},
        {u"Полгода", {u"Полгода", u"Полугода", u"Полугоду", u"Полгода", u"Полугодом", u"Полугоде"}},
        {u"полгорода похода", {u"полгорода похода", u"полугорода похода", u"полугороду похода", u"полгорода похода",
                               u"полугородом похода", u"полугороде похода"}},
        {u"полдень", {u"полдень", u"полдня", u"полдню", u"полдень", u"полднем", u"полдне"}},
        {u"поляна", {u"поляна", u"поляны", u"поляне", u"поляну", u"поляной", u"поляне"}},
    });
    EXPECT_EQ(DeclineHalfOfCompound(QStringLiteral("полгода"), 1), "полгода");
    EXPECT_EQ(DeclineHalfOfCompound(QStringLiteral("полгода"), 5), "полгода");
    EXPECT_EQ(DeclineHalfOfCompound(QStringLiteral("полщербатоглаза"), 3), "полщербатоглаза");
}

// A sweep of the «лисий» type over the dictionary: every adjective whose feminine
// nominative in -ья the dictionary reads only as an adjective, in each gender and
// the plural before a noun of things, in every case; the adjective's form must be
// one the dictionary reads in the case, gender and number.
TEST(AdjectivesByDictionary, EveryFoxTypeAdjectiveOfTheDictionaryInEveryCase)
{
    ASSERT_TRUE(HasWordForms());
    struct Kind {
        const char16_t* ending;
        int gender;
        bool plural;
        const char16_t* noun;
    };
    const Kind kinds[] = {{u"ий", kWordMasculine, false, u"бок"},
                          {u"ья", kWordFeminine, false, u"шерсть"},
                          {u"ье", kWordNeuter, false, u"молоко"},
                          {u"ьи", kWordNoGender, true, u"рога"}};
    int adjectives = 0;
    QStringList failures;
    for (const auto& [word, readings] : AllDictionaryWords()) {
        if (word.size() < 5 || !word.endsWith(QStringLiteral("ья")))
            continue;
        bool adjective = true;
        bool feminineNominative = false;
        for (const WordReading& r : readings) {
            adjective = adjective && r.partOfSpeech == kWordAdjective;
            feminineNominative = feminineNominative
                || (r.grammaticalCase == kWordNominative && !r.plural && r.gender == kWordFeminine);
        }
        // Left out: an adjective whose oblique forms the dictionary does not hold
        // («новодевичья» is there, «новодевичьей» is not).
        if (!adjective || !feminineNominative || GetWordReadings(word.chopped(1) + QStringLiteral("ей")).isEmpty())
            continue;
        ++adjectives;
        const QString stem = word.chopped(2);
        for (const Kind& kind : kinds) {
            const QString form = stem + QString::fromUtf16(kind.ending);
            bool known = false;
            for (const WordReading& r : GetWordReadings(form))
                known = known || (r.partOfSpeech == kWordAdjective && r.grammaticalCase == kWordNominative);
            if (!known)
                continue; // the dictionary holds no such form of this adjective
            for (int fieldCase : {2, 3, 4, 6, 7}) {
                const QString declined = DeclinedAsAField(form + u' ' + QString::fromUtf16(kind.noun), fieldCase);
                const QString got = declined.section(u' ', 0, 0);
                const int wordCase = DictionaryCaseOfField(fieldCase);
                bool right = false;
                for (const WordReading& r : GetWordReadings(got))
                    right = right
                        || (r.partOfSpeech == kWordAdjective && r.grammaticalCase == wordCase && r.plural == kind.plural
                            && (kind.plural || r.gender == kind.gender) && !r.animate);
                if (!right)
                    failures << QStringLiteral("%1 %2 case %3 → «%4»").arg(form, QString::fromUtf16(kind.noun)).arg(fieldCase).arg(declined);
            }
        }
    }
    EXPECT_GE(adjectives, 100);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " wrong:\n" << failures.join(u'\n').toStdString();
}

// A reflexive participle before its noun goes with it, as any adjective, and
// declines before its -ся.
TEST(AdjectivesByDictionary, ReflexiveParticiplesGoWithTheirNoun)
{
    ExpectPhraseInEveryCase({
        {u"оставшийся срок", {u"оставшийся срок", u"оставшегося срока", u"оставшемуся сроку", u"оставшийся срок",
                              u"оставшимся сроком", u"оставшемся сроке"}},
        {u"оставшаяся часть долга", {u"оставшаяся часть долга", u"оставшейся части долга", u"оставшейся части долга",
                                     u"оставшуюся часть долга", u"оставшейся частью долга", u"оставшейся части долга"}},
        {u"образовавшаяся задолженность", {u"образовавшаяся задолженность", u"образовавшейся задолженности",
                                           u"образовавшейся задолженности", u"образовавшуюся задолженность",
                                           u"образовавшейся задолженностью", u"образовавшейся задолженности"}},
        {u"находящееся имущество", {u"находящееся имущество", u"находящегося имущества", u"находящемуся имуществу",
                                    u"находящееся имущество", u"находящимся имуществом", u"находящемся имуществе"}},
        {u"причитающиеся проценты", {u"причитающиеся проценты", u"причитающихся процентов", u"причитающимся процентам",
                                     u"причитающиеся проценты", u"причитающимися процентами", u"причитающихся процентах"}},
        {u"оставшиеся работники", {u"оставшиеся работники", u"оставшихся работников", u"оставшимся работникам",
                                   u"оставшихся работников", u"оставшимися работниками", u"оставшихся работниках"}},
    });
}

// --explain names each of these paths.
TEST(AdjectivesByDictionary, ExplainNamesTheDictionarysAdjectives)
{
    ASSERT_TRUE(HasWordForms());
    const struct {
        const char* phrase;
        const char* note;
    } rows[] = {
        {"курячий радельщик", "«курячий» as an adjective of the «лисий» type"},
        {"верблюжья шерсть", "«верблюжья» as an adjective of the «лисий» type"},
        {"длинношеее несение", "genitive «длинношеего» for the engine's «длинношеее»"},
        {"оставшийся срок", "«оставшийся» is a reflexive participle"},
        {"полгода", "«полу» and the noun in the case"},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(ExplainPhraseSplit(QString::fromUtf8(row.phrase)).rule.contains(QString::fromUtf8(row.note)))
            << row.phrase << ": " << ExplainPhraseSplit(QString::fromUtf8(row.phrase)).rule.toStdString();
    EXPECT_FALSE(ExplainPhraseSplit(QStringLiteral("новый договор")).rule.contains(QStringLiteral("adjective")));
}
