// Adjectives whose forms the dictionary of word forms confirms: the «лисий» type
// beyond the engine's own list of stems («бараний», «верблюжья», «курячий»), soft
// adjectives the engine's rows miss («длинношеее»), and «пол» with a genitive
// («полгода»), which takes «полу» in the oblique cases.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "declension/adjectivesbydictionary.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace adjectivetests {

constexpr int kCases[] = {1, 2, 3, 4, 6, 7};

struct InEveryCase {
    const char16_t* phrase;
    std::vector<const char16_t*> forms; // nominative, genitive, dative, accusative, instrumental, prepositional
};

void ExpectEveryCase(const std::vector<InEveryCase>& table)
{
    for (const InEveryCase& row : table) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(DeclinedAsAField(QString::fromUtf16(row.phrase), kCases[i]), QString::fromUtf16(row.forms[i]))
                << QString::fromUtf16(row.phrase).toStdString() << " case " << kCases[i];
    }
}

} // namespace adjectivetests

// The «лисий» type: each gender and the plural, a thing and a living being, before a
// noun and alone; the engine's own stems («волчий», «собачьи», «третье») unchanged.
TEST(AdjectivesByDictionary, FoxTypeAdjectivesTheDictionaryKnows)
{
    ASSERT_TRUE(HasWordForms());
    adjectivetests::ExpectEveryCase({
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
    adjectivetests::ExpectEveryCase({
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
