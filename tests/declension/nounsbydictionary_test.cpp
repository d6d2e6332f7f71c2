// Nouns whose forms the dictionary of word forms confirms: the phrase layer checks
// the word engine's form of a noun the dictionary knows and, when the dictionary
// does not read it in the case, builds the form from the noun's regular paradigm.
// Contract nouns the engine gets right stay as they are; rare neighbours the
// engine's rows miss take the dictionary's forms, and the words in front of a
// living being take its accusative.
#include <QString>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "declension/declension.h"
#include "declension/nounsbydictionary.h"
#include "declension/phraseclasses.h"
#include "declension/wordforms.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

class NounsByDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasWordForms())
            GTEST_SKIP() << "the dictionary of word forms is not installed";
    }
};

// Nouns and phrases of contracts the word engine declines right: the check leaves
// them as they are, singular and plural, alone and after an adjective.
TEST_F(NounsByDictionary, ContractNounsKeepTheirForms)
{
    ExpectPhraseInEveryCase({
        {u"договор", {u"договор", u"договора", u"договору", u"договор", u"договором", u"договоре"}},
        {u"акт", {u"акт", u"акта", u"акту", u"акт", u"актом", u"акте"}},
        {u"сторона", {u"сторона", u"стороны", u"стороне", u"сторону", u"стороной", u"стороне"}},
        {u"поручитель", {u"поручитель", u"поручителя", u"поручителю", u"поручителя", u"поручителем", u"поручителе"}},
        {u"представитель",
         {u"представитель", u"представителя", u"представителю", u"представителя", u"представителем",
          u"представителе"}},
        {u"имущество", {u"имущество", u"имущества", u"имуществу", u"имущество", u"имуществом", u"имуществе"}},
        {u"обязательство",
         {u"обязательство", u"обязательства", u"обязательству", u"обязательство", u"обязательством",
          u"обязательстве"}},
        {u"полномочие", {u"полномочие", u"полномочия", u"полномочию", u"полномочие", u"полномочием", u"полномочии"}},
        {u"неустойка", {u"неустойка", u"неустойки", u"неустойке", u"неустойку", u"неустойкой", u"неустойке"}},
        {u"арендатор", {u"арендатор", u"арендатора", u"арендатору", u"арендатора", u"арендатором", u"арендаторе"}},
        // A person the engine declines as one, whatever animacy the dictionary gives.
        {u"цессионарий",
         {u"цессионарий", u"цессионария", u"цессионарию", u"цессионария", u"цессионарием", u"цессионарии"}},
        {u"заёмщик", {u"заёмщик", u"заёмщика", u"заёмщику", u"заёмщика", u"заёмщиком", u"заёмщике"}},
        {u"существенное условие",
         {u"существенное условие", u"существенного условия", u"существенному условию", u"существенное условие",
          u"существенным условием", u"существенном условии"}},
        {u"обязательства",
         {u"обязательства", u"обязательств", u"обязательствам", u"обязательства", u"обязательствами",
          u"обязательствах"}},
        {u"денежные средства",
         {u"денежные средства", u"денежных средств", u"денежным средствам", u"денежные средства",
          u"денежными средствами", u"денежных средствах"}},
        {u"стороны", {u"стороны", u"сторон", u"сторонам", u"стороны", u"сторонами", u"сторонах"}},
        {u"новый арендатор",
         {u"новый арендатор", u"нового арендатора", u"новому арендатору", u"нового арендатора",
          u"новым арендатором", u"новом арендаторе"}},
    });
}

// Nouns the dictionary knows that the engine's rows decline wrong or not at all:
// a fleeting vowel that is not there, a masculine in -ь taken for a feminine, a
// neuter in -о left as it stands, a feminine in -ья, a plural's genitive.
TEST_F(NounsByDictionary, RareNounsTakeTheDictionarysForms)
{
    ExpectPhraseInEveryCase({
        {u"подток", {u"подток", u"подтока", u"подтоку", u"подток", u"подтоком", u"подтоке"}},
        {u"сухоподстой", {u"сухоподстой", u"сухоподстоя", u"сухоподстою", u"сухоподстой", u"сухоподстоем",
                          u"сухоподстое"}},
        {u"челн", {u"челн", u"челна", u"челну", u"челн", u"челном", u"челне"}},
        {u"монисто", {u"монисто", u"мониста", u"монисту", u"монисто", u"монистом", u"монисте"}},
        {u"сукнецо", {u"сукнецо", u"сукнеца", u"сукнецу", u"сукнецо", u"сукнецом", u"сукнеце"}},
        {u"совправо", {u"совправо", u"совправа", u"совправу", u"совправо", u"совправом", u"совправе"}},
        {u"деверь", {u"деверь", u"деверя", u"деверю", u"деверя", u"деверем", u"девере"}},
        {u"шпунтгебель",
         {u"шпунтгебель", u"шпунтгебеля", u"шпунтгебелю", u"шпунтгебель", u"шпунтгебелем", u"шпунтгебеле"}},
        {u"свояк", {u"свояк", u"свояка", u"свояку", u"свояка", u"свояком", u"свояке"}},
        {u"безбрежие", {u"безбрежие", u"безбрежия", u"безбрежию", u"безбрежие", u"безбрежием", u"безбрежии"}},
        {u"тулья", {u"тулья", u"тульи", u"тулье", u"тулью", u"тульей", u"тулье"}},
        {u"сегидилья", {u"сегидилья", u"сегидильи", u"сегидилье", u"сегидилью", u"сегидильей", u"сегидилье"}},
        {u"джинса", {u"джинса", u"джинсы", u"джинсе", u"джинсу", u"джинсой", u"джинсе"}},
        {u"полосы", {u"полосы", u"полос", u"полосам", u"полосы", u"полосами", u"полосах"}},
        {u"сексуализмы",
         {u"сексуализмы", u"сексуализмов", u"сексуализмам", u"сексуализмы", u"сексуализмами", u"сексуализмах"}},
        {u"широкие полосы",
         {u"широкие полосы", u"широких полос", u"широким полосам", u"широкие полосы", u"широкими полосами",
          u"широких полосах"}},
        {u"старший деверь",
         {u"старший деверь", u"старшего деверя", u"старшему деверю", u"старшего деверя", u"старшим деверем",
          u"старшем девере"}},
    });
}

// The same nouns where the phrase layer declines them in a larger phrase: the head
// before a genitive complement or a prepositional group, the head of a position
// before a person's name, the members of a list of nouns.
TEST_F(NounsByDictionary, RareNounsInPhrasesOfEachClass)
{
    ExpectPhraseInEveryCase({
        {u"подток воды", {u"подток воды", u"подтока воды", u"подтоку воды", u"подток воды", u"подтоком воды",
                          u"подтоке воды"}},
        {u"тулья шляпы", {u"тулья шляпы", u"тульи шляпы", u"тулье шляпы", u"тулью шляпы", u"тульей шляпы",
                          u"тулье шляпы"}},
        {u"полосы отвода", {u"полосы отвода", u"полос отвода", u"полосам отвода", u"полосы отвода",
                            u"полосами отвода", u"полосах отвода"}},
        {u"монисто из бисера",
         {u"монисто из бисера", u"мониста из бисера", u"монисту из бисера", u"монисто из бисера",
          u"монистом из бисера", u"монисте из бисера"}},
        {u"лексикограф отдела Иванов Пётр Сергеевич",
         {u"лексикограф отдела Иванов Пётр Сергеевич", u"лексикографа отдела Иванова Петра Сергеевича",
          u"лексикографу отдела Иванову Петру Сергеевичу", u"лексикографа отдела Иванова Петра Сергеевича",
          u"лексикографом отдела Ивановым Петром Сергеевичем", u"лексикографе отдела Иванове Петре Сергеевиче"}},
        {u"деверь, свояк и шурин",
         {u"деверь, свояк и шурин", u"деверя, свояка и шурина", u"деверю, свояку и шурину",
          u"деверя, свояка и шурина", u"деверем, свояком и шурином", u"девере, свояке и шурине"}},
        {u"договор, монисто и челн",
         {u"договор, монисто и челн", u"договора, мониста и челна", u"договору, монисту и челну",
          u"договор, монисто и челн", u"договором, монистом и челном", u"договоре, монисте и челне"}},
    });
}

// A living being the dictionary knows and the engine takes for a thing: the noun's
// accusative is its genitive, and the adjective or pronoun before it follows.
TEST_F(NounsByDictionary, LivingBeingsTakeTheAccusativeOfALivingBeing)
{
    struct Row {
        const char16_t* phrase;
        const char16_t* accusative;
    };
    const Row rows[] = {
        {u"адовый алеман", u"адового алемана"},
        {u"опытный домушник", u"опытного домушника"},
        {u"богатый кувейтец", u"богатого кувейтца"},
        {u"известный лексикограф", u"известного лексикографа"},
        {u"мой коммандер", u"моего коммандера"},
        {u"молодой гагауз", u"молодого гагауза"},
        {u"храбрый зуав", u"храброго зуава"},
        // Things stay things: the accusative is the nominative.
        {u"длинный челн", u"длинный челн"},
        {u"новый договор", u"новый договор"},
        {u"широкие полосы", u"широкие полосы"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DeclinedAsAField(QString::fromUtf16(row.phrase), 4), QString::fromUtf16(row.accusative))
            << QString::fromUtf16(row.phrase).toStdString();
    }
}

// The animacy kept for the thread is the dictionary's, for nouns, words that are
// also adjectives, pronouns and words it does not hold, asked twice.
TEST_F(NounsByDictionary, KeptAnimacyIsTheDictionarys)
{
    const char16_t* const words[] = {u"алеман", u"договор", u"рабочий", u"набережная", u"лица", u"наши",
                                     u"кварбозлик", u"обязательства", u"стороны", u"деверь", u"мордва"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const char16_t* word : words) {
            const QString lower = QString::fromUtf16(word);
            EXPECT_EQ(KnownNounAnimacy(lower), DictionaryNounAnimacy(lower)) << lower.toStdString();
        }
    }
    EXPECT_EQ(KnownNounAnimacy(QStringLiteral("алеман")), 1);
    EXPECT_EQ(KnownNounAnimacy(QStringLiteral("договор")), 0);
}

// The check itself: a wrong form of a noun the dictionary knows is built again; a
// right one, a word that is also an adjective, an indeclinable and a word the
// dictionary does not hold keep what the engine gave, whatever it is. A place's name
// the dictionary reads only as one is checked against its own forms; a word read as
// a place and as a common noun («орёл») is left to the engine.
TEST_F(NounsByDictionary, ConfirmsOnlyNounsTheDictionaryKnows)
{
    struct Row {
        const char16_t* word;
        const char16_t* engine;
        int fieldCase;
        const char16_t* want;
    };
    const Row rows[] = {
        {u"договор", u"договорщ", 2, u"договора"},
        {u"договор", u"договора", 2, u"договора"},
        {u"сторона", u"сторонами", 6, u"стороной"}, // a plural form for a singular
        {u"полномочие", u"полномочих", 7, u"полномочии"},
        {u"алеман", u"алеман", 4, u"алемана"},
        {u"алеман", u"алемана", 4, u"алемана"},
        {u"цессионарий", u"цессионарий", 6, u"цессионарием"}, // the engine's wrong instrumental
        {u"цессионарий", u"цессионария", 4, u"цессионария"}, // the engine took it for a person
        {u"партнёр", u"партнёрем", 6, u"партнёром"},
        {u"рабочий", u"рабочйх", 2, u"рабочйх"},
        {u"набережная", u"набережнойх", 2, u"набережнойх"},
        {u"кофе", u"кофея", 2, u"кофея"},
        {u"москва", u"москвой", 2, u"москвы"},
        {u"дания", u"даниям", 3, u"дании"},
        {u"крым", u"крым", 7, u"крыме"},
        {u"орел", u"орлей", 2, u"орлей"},
        {u"кварбозлик", u"кварбозлика", 2, u"кварбозлика"},
        {u"договор", u"договорщ", 1, u"договорщ"}, // the nominative is never checked
    };
    // Twice: the second pass answers from what the first kept, one word checked with
    // several forms of the engine (a thing's and a living being's accusative) among them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            EXPECT_EQ(ConfirmNounForm(QString::fromUtf16(row.word), QString::fromUtf16(row.engine), row.fieldCase, 0),
                      QString::fromUtf16(row.want))
                << QString::fromUtf16(row.word).toStdString() << " case " << row.fieldCase << " pass " << pass;
        }
    }
}

// A form the dictionary corrected is kept for the thread by the animacy asked too:
// a noun read both as a thing and as a living being («тенор», the voice and the
// singer) gets each accusative whichever was asked first in the thread.
TEST_F(NounsByDictionary, CorrectedFormsAreKeptByAnimacy)
{
    for (const bool livingFirst : {false, true}) {
        std::thread([livingFirst] {
            for (int pass = 0; pass < 2; ++pass) {
                for (const int animate : livingFirst ? std::vector<int>{1, 0} : std::vector<int>{0, 1}) {
                    // «теноре» is no accusative: the dictionary's paradigm gives the form.
                    EXPECT_EQ(ConfirmNounForm(u"тенор"_qs, u"теноре"_qs, 4, animate),
                              animate == 1 ? u"тенора"_qs : u"тенор"_qs)
                        << "living first " << livingFirst << " pass " << pass << " animate " << animate;
                }
            }
        }).join();
    }
}

// `--explain` names the forms the dictionary gave and the animacy it read.
TEST_F(NounsByDictionary, ExplainNamesTheDictionarysForms)
{
    const PhraseSplit noun = ExplainPhraseSplit(QStringLiteral("подток"));
    EXPECT_NE(noun.rule.indexOf(QStringLiteral("genitive «подтока»")), -1) << noun.rule.toStdString();
    const PhraseSplit being = ExplainPhraseSplit(QStringLiteral("адовый алеман"));
    EXPECT_NE(being.rule.indexOf(QStringLiteral("«алеман» as a living being")), -1) << being.rule.toStdString();
    const PhraseSplit contract = ExplainPhraseSplit(QStringLiteral("договор"));
    EXPECT_EQ(contract.rule.indexOf(QStringLiteral("dictionary")), -1) << contract.rule.toStdString();
}

} // namespace
