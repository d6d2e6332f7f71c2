// Classes of phrases the phrase layer decides by the dictionary of word forms, each
// tested for all its members: sweeps build phrases from the dictionary's own words
// and compare every case with the readings the dictionary gives each word; a table
// holds the phrases of contracts that showed the faults.
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "declension/declension.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"
#include "dictionarywords.h"
#include "phrasesweeps.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

constexpr const int (&kCases)[6] = kPhraseCases;

QString Capitalized(QString word)
{
    if (!word.isEmpty())
        word[0] = word.at(0).toUpper();
    return word;
}

bool HasNominativeNoun(const QList<WordReading>& readings, bool plural)
{
    for (const WordReading& r : readings)
        if (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative && r.plural == plural)
            return true;
    return false;
}

// Whether the word engine builds a form of the word alone that the dictionary reads
// in every case: a word it cannot build («деверь», «свояк») is a fault of the word
// engine, not of the phrase, and is left out of the phrase sweeps.
bool EngineBuildsEveryCase(const QString& word, bool plural)
{
    for (int fieldCase : kCases)
        if (!ReadsAs(DeclineSingleWord(word, fieldCase, 0), kWordNoun, DictionaryCaseOf(fieldCase), plural)
            && !ReadsAs(DeclineSingleWord(word, fieldCase, 1), kWordNoun, DictionaryCaseOf(fieldCase), plural))
            return false;
    return true;
}

const QStringList kMensGenitives = {"Петрова", "Сидорова", "Никитина", "Соловьёва", "Макарова"};

// Nouns that name a relation to a person, written here by hand (not the engine's
// list), ё written е as the dictionary keeps them.
const QSet<QString> kRelatives = {
    "отец", "мать", "сын", "дочь", "брат", "сестра", "муж", "жена", "супруг", "супруга", "вдова", "вдовец",
    "дед", "дедушка", "бабушка", "бабка", "прадед", "прадедушка", "прабабушка", "прапрадед", "прапрабабушка",
    "внук", "внучка", "правнук", "правнучка", "праправнук", "праправнучка", "дядя", "тетя", "племянник",
    "племянница", "тесть", "теща", "свекор", "свекровь", "зять", "невестка", "сноха", "шурин", "деверь",
    "золовка", "свояк", "свояченица", "отчим", "мачеха", "пасынок", "падчерица", "опекун", "попечитель",
    "усыновитель", "удочеритель", "наследник", "наследница", "правопреемник", "родственник", "родственница",
    "кузен", "кузина", "кум", "кума", "сват", "сватья", "крестник", "крестница", "сожитель", "сожительница",
    "жених", "невеста", "иждивенец"};

// The phrase as written in every case.
void ExpectStaysInEveryCase(const QString& phrase)
{
    for (int fieldCase : kCases)
        EXPECT_EQ(DeclinedAsAField(phrase, fieldCase), phrase) << phrase.toStdString() << " case " << fieldCase;
}

// A noun and the words after it: the noun takes a form the dictionary reads in
// each case, in the singular; the words after it stay as written.
void ExpectNounDeclinesComplementKept(const QString& phrase)
{
    const QString complement = phrase.mid(phrase.indexOf(u' ') + 1);
    for (int fieldCase : kCases) {
        const QString out = DeclinedAsAField(phrase, fieldCase);
        const qsizetype blank = out.indexOf(u' ');
        ASSERT_GT(blank, 0) << phrase.toStdString();
        EXPECT_EQ(out.mid(blank + 1), complement) << phrase.toStdString() << " case " << fieldCase;
        EXPECT_TRUE(ReadsAs(out.left(blank), kWordNoun, DictionaryCaseOf(fieldCase), false)
                    && IsFormOfSweepWord(phrase.left(phrase.indexOf(u' ')), out.left(blank), kWordNoun))
            << phrase.toStdString() << " case " << fieldCase << ": " << out.toStdString();
    }
}

// One class swept over the dictionary: the words it takes, the phrases made of
// each word, and what the layer must give for each phrase. The sweep counts the
// phrases; a class that takes fewer than `atLeast` has lost its members.
struct ClassSweep {
    const char* name;
    std::function<bool(const QString& word, const QList<WordReading>& readings)> takes;
    std::function<QStringList(const QString& word)> phrasesOf;
    std::function<void(const QString& phrase)> expect;
    int atLeast = 0;
    int atMost = 0; // the sweep stops after so many phrases; 0: every word taken
};

void PrintTo(const ClassSweep& sweep, std::ostream* out)
{
    *out << sweep.name;
}

} // namespace

// The nouns of family, guardianship and inheritance before a man's surname in the
// genitive: the noun declines, the surname stays as written.
TEST(DictionaryClasses, RelativeBeforeAMansGenitive)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"отец Петрова", {u"отец Петрова", u"отца Петрова", u"отцу Петрова", u"отца Петрова", u"отцом Петрова",
                           u"отце Петрова"}},
        {u"тесть Сидорова", {u"тесть Сидорова", u"тестя Сидорова", u"тестю Сидорова", u"тестя Сидорова",
                             u"тестем Сидорова", u"тесте Сидорова"}},
        {u"дядя Сидорова", {u"дядя Сидорова", u"дяди Сидорова", u"дяде Сидорова", u"дядю Сидорова",
                            u"дядей Сидорова", u"дяде Сидорова"}},
        {u"зять Сидорова", {u"зять Сидорова", u"зятя Сидорова", u"зятю Сидорова", u"зятя Сидорова",
                            u"зятем Сидорова", u"зяте Сидорова"}},
        {u"опекун Сидорова", {u"опекун Сидорова", u"опекуна Сидорова", u"опекуну Сидорова", u"опекуна Сидорова",
                              u"опекуном Сидорова", u"опекуне Сидорова"}},
        // A man's surname in its own form after a relative agrees with him.
        {u"отец Петров", {u"отец Петров", u"отца Петрова", u"отцу Петрову", u"отца Петрова", u"отцом Петровым",
                          u"отце Петрове"}},
        // After a position the same form is a woman's surname.
        {u"директор Петрова", {u"директор Петрова", u"директора Петровой", u"директору Петровой",
                               u"директора Петрову", u"директором Петровой", u"директоре Петровой"}},
    });
}

// Every noun of the test's own list of relations, the dictionary's or not, before
// each man's genitive: the surname is kept, the noun takes a form of its own (read
// by the dictionary in the case where it holds the word), in the oblique cases
// other than its own nominative.
TEST(DictionaryClasses, EveryRelativeOfTheTestsListKeepsAMansGenitive)
{
    ASSERT_TRUE(HasWordForms());
    int unknown = 0;
    for (const QString& relative : kRelatives) {
        const bool known = !GetWordReadings(relative).isEmpty();
        unknown += known ? 0 : 1;
        for (const QString& surname : kMensGenitives) {
            const QString phrase = relative + u' ' + surname;
            for (int fieldCase : {2, 3, 6, 7}) {
                const QString out = DeclinedAsAField(phrase, fieldCase);
                const qsizetype blank = out.indexOf(u' ');
                ASSERT_GT(blank, 0) << phrase.toStdString();
                const QString noun = out.left(blank);
                EXPECT_EQ(out.mid(blank + 1), surname) << phrase.toStdString() << " case " << fieldCase;
                EXPECT_TRUE(noun != relative && IsFormOfSweepWord(relative, noun, kWordNoun)
                            && (!known || ReadsAs(noun, kWordNoun, DictionaryCaseOf(fieldCase), false)))
                    << phrase.toStdString() << " case " << fieldCase << ": " << out.toStdString();
            }
        }
    }
    std::printf("relatives the dictionary does not hold: %d of %lld\n", unknown, static_cast<long long>(kRelatives.size()));
}

// A word of an adjective's ending that the dictionary reads only as a noun
// («набережная») heads the phrase: a person's name in the genitive after it stays.
TEST(DictionaryClasses, NounOfAdjectivesEndingBeforeAPersonsGenitive)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"набережная Макарова", {u"набережная Макарова", u"набережной Макарова", u"набережной Макарова",
                                  u"набережную Макарова", u"набережной Макарова", u"набережной Макарова"}},
        {u"набережная Тараса Шевченко",
         {u"набережная Тараса Шевченко", u"набережной Тараса Шевченко", u"набережной Тараса Шевченко",
          u"набережную Тараса Шевченко", u"набережной Тараса Шевченко", u"набережной Тараса Шевченко"}},
    });
}

// Nouns in -тель the dictionary reads only as persons take a person's accusative
// (the genitive), alone, after an adjective and in the plural; a compound of a
// listed thing is no reason against it («преподаватель» is not пре + «подаватель»).
TEST(DictionaryClasses, PersonsInTelTakeAPersonsAccusative)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"преподаватель", {u"преподаватель", u"преподавателя", u"преподавателю", u"преподавателя",
                            u"преподавателем", u"преподавателе"}},
        {u"старший преподаватель", {u"старший преподаватель", u"старшего преподавателя", u"старшему преподавателю",
                                    u"старшего преподавателя", u"старшим преподавателем",
                                    u"старшем преподавателе"}},
        {u"преподаватели", {u"преподаватели", u"преподавателей", u"преподавателям", u"преподавателей",
                            u"преподавателями", u"преподавателях"}},
        // The dictionary reads «носитель» both ways; in contracts it is a thing.
        {u"электронный носитель", {u"электронный носитель", u"электронного носителя", u"электронному носителю",
                                   u"электронный носитель", u"электронным носителем", u"электронном носителе"}},
    });
}

// Names the dictionary reads as indeclinable in every reading stay as written in
// every case, alone and after «г.»; so do plurals without a singular whose dative is
// the word itself («жалюзи»).
TEST(DictionaryClasses, IndeclinablesStayAsWritten)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"г. Тбилиси", {u"г.&nbsp;Тбилиси", u"г.&nbsp;Тбилиси", u"г.&nbsp;Тбилиси", u"г.&nbsp;Тбилиси",
                         u"г.&nbsp;Тбилиси", u"г.&nbsp;Тбилиси"}},
        {u"жалюзи", {u"жалюзи", u"жалюзи", u"жалюзи", u"жалюзи", u"жалюзи", u"жалюзи"}},
        {u"новые жалюзи", {u"новые жалюзи", u"новых жалюзи", u"новым жалюзи", u"новые жалюзи", u"новыми жалюзи",
                           u"новых жалюзи"}},
    });
    EXPECT_EQ(DeclineSingleWord("жалюзи", 6, 0), "жалюзи");
    // «пол» and a noun in the genitive the dictionary reads: as written in the
    // nominative and the accusative, «полу» and the noun in the case in the others
    // (adjectivesbydictionary_test.cpp has every case); a complement stays.
    for (const char16_t* half : {u"полгода", u"полчаса", u"полмесяца", u"полкилометра", u"полдюжины"}) {
        for (int fieldCase : {1, 4})
            EXPECT_EQ(DeclinedAsAField(QString::fromUtf16(half), fieldCase), QString::fromUtf16(half))
                << QString::fromUtf16(half).toStdString() << " case " << fieldCase;
        EXPECT_EQ(DeclinedAsAField(QString::fromUtf16(half), 2), QStringLiteral("полу") + QString::fromUtf16(half).mid(3));
    }
    EXPECT_EQ(DeclinedAsAField("срок полгода", 2), "срока полгода");
    // Words that only begin with «пол» decline.
    EXPECT_EQ(DeclinedAsAField("полдень", 2), "полдня");
    EXPECT_EQ(DeclinedAsAField("поляна", 3), "поляне");
}

// An abbreviation in capitals never changes, in any case, the nominative included,
// whatever punctuation stands around it and wherever it stands in a list.
TEST(DictionaryClasses, CapitalsStayInEveryCase)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"СНИЛС, ИНН", {u"СНИЛС, ИНН", u"СНИЛС, ИНН", u"СНИЛС, ИНН", u"СНИЛС, ИНН", u"СНИЛС, ИНН", u"СНИЛС, ИНН"}},
        {u"(ИНН)", {u"(ИНН)", u"(ИНН)", u"(ИНН)", u"(ИНН)", u"(ИНН)", u"(ИНН)"}},
    });

    // The list itself is declined elsewhere; here the abbreviations stay.
    EXPECT_TRUE(DeclinedAsAField("паспорт, СНИЛС, ИНН", 1).endsWith(", СНИЛС, ИНН"));
}

// Plurals spelt with ё before -ры, -ты: the forms are those of the word spelt with
// е, with the ё kept, where the dictionary reads them in the case; an adjective
// before a plural naming persons takes a person's accusative.
TEST(DictionaryClasses, PluralsSpeltWithYo)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"партнёры", {u"партнёры", u"партнёров", u"партнёрам", u"партнёров", u"партнёрами", u"партнёрах"}},
        {u"расчёты", {u"расчёты", u"расчётов", u"расчётам", u"расчёты", u"расчётами", u"расчётах"}},
        {u"отчёты", {u"отчёты", u"отчётов", u"отчётам", u"отчёты", u"отчётами", u"отчётах"}},
        {u"актёры", {u"актёры", u"актёров", u"актёрам", u"актёров", u"актёрами", u"актёрах"}},
        {u"деловые партнёры", {u"деловые партнёры", u"деловых партнёров", u"деловым партнёрам",
                               u"деловых партнёров", u"деловыми партнёрами", u"деловых партнёрах"}},
        {u"взаимные расчёты", {u"взаимные расчёты", u"взаимных расчётов", u"взаимным расчётам",
                               u"взаимные расчёты", u"взаимными расчётами", u"взаимных расчётах"}},
    });
}

// A noun written short before its complement («зам. директора»): the abbreviation
// and the complement stay as written in every case; after an adjective written
// short a word that may be a plural agrees with it.
TEST(DictionaryClasses, AbbreviatedHeadKeepsItsComplement)
{
    ASSERT_TRUE(HasWordForms());
    for (const char16_t* phrase : {u"зам. начальника", u"зам. директора", u"зам. начальника отдела", u"зав. кафедрой",
                                   u"пом. прокурора", u"нач. отдела кадров"})
        ExpectStaysInEveryCase(QString::fromUtf16(phrase));
    // The complement keeps its case; what comes before the abbreviation is no part
    // of it («главный специалист-эксперт отдела контроля»).
    ExpectPhraseInEveryCase({
        {u"главный специалист-эксперт отдела контроля",
         {u"главный специалист-эксперт отдела контроля", u"главного специалиста-эксперта отдела контроля",
          u"главному специалисту-эксперту отдела контроля", u"главного специалиста-эксперта отдела контроля",
          u"главным специалистом-экспертом отдела контроля", u"главном специалисте-эксперте отдела контроля"}},
        {u"ст. инспектор", {u"ст. инспектор", u"ст. инспектора", u"ст. инспектору", u"ст. инспектора",
                            u"ст. инспектором", u"ст. инспекторе"}},
    });
}

// Persons' names the phrase layer tells by their words: a patronymic of a name in
// -а («Никитич»), the Uzbek «угли», «кизи», a first name the list does not hold
// after a surname, a name after a form of address and its complement, and a
// surname of one syllable in -ин.
TEST(DictionaryClasses, NamesDeclineWordByWord)
{
    ExpectPhraseInEveryCase({
        {u"Бородай Илья Никитич", {u"Бородай Илья Никитич", u"Бородая Ильи Никитича", u"Бородаю Илье Никитичу",
                                   u"Бородая Илью Никитича", u"Бородаем Ильей Никитичем",
                                   u"Бородае Илье Никитиче"}},
        {u"Рахимов Бахтиёр Алишер угли",
         {u"Рахимов Бахтиёр Алишер угли", u"Рахимова Бахтиёра Алишер угли", u"Рахимову Бахтиёру Алишер угли",
          u"Рахимова Бахтиёра Алишер угли", u"Рахимовым Бахтиёром Алишер угли", u"Рахимове Бахтиёре Алишер угли"}},
        {u"Рахимова Дилноза Алишер кизи",
         {u"Рахимова Дилноза Алишер кизи", u"Рахимовой Дилнозы Алишер кизи", u"Рахимовой Дилнозе Алишер кизи",
          u"Рахимову Дилнозу Алишер кизи", u"Рахимовой Дилнозой Алишер кизи", u"Рахимовой Дилнозе Алишер кизи"}},
        {u"Рахимов Бахтиёр", {u"Рахимов Бахтиёр", u"Рахимова Бахтиёра", u"Рахимову Бахтиёру", u"Рахимова Бахтиёра",
                              u"Рахимовым Бахтиёром", u"Рахимове Бахтиёре"}},
        {u"гражданин Республики Узбекистан Рахимов Бахтиёр",
         {u"гражданин Республики Узбекистан Рахимов Бахтиёр", u"гражданина Республики Узбекистан Рахимова Бахтиёра",
          u"гражданину Республики Узбекистан Рахимову Бахтиёру",
          u"гражданина Республики Узбекистан Рахимова Бахтиёра",
          u"гражданином Республики Узбекистан Рахимовым Бахтиёром",
          u"гражданине Республики Узбекистан Рахимове Бахтиёре"}},
        {u"гражданин Российской Федерации Иванов Пётр",
         {u"гражданин Российской Федерации Иванов Пётр", u"гражданина Российской Федерации Иванова Петра",
          u"гражданину Российской Федерации Иванову Петру", u"гражданина Российской Федерации Иванова Петра",
          u"гражданином Российской Федерации Ивановым Петром", u"гражданине Российской Федерации Иванове Петре"}},
        {u"гражданка Российской Федерации Петрова Анна",
         {u"гражданка Российской Федерации Петрова Анна", u"гражданки Российской Федерации Петровой Анны",
          u"гражданке Российской Федерации Петровой Анне", u"гражданку Российской Федерации Петрову Анну",
          u"гражданкой Российской Федерации Петровой Анной", u"гражданке Российской Федерации Петровой Анне"}},
        // With a patronymic the name is found as before.
        {u"гражданин Российской Федерации Иванов Пётр Сергеевич",
         {u"гражданин Российской Федерации Иванов Пётр Сергеевич",
          u"гражданина Российской Федерации Иванова Петра Сергеевича",
          u"гражданину Российской Федерации Иванову Петру Сергеевичу",
          u"гражданина Российской Федерации Иванова Петра Сергеевича",
          u"гражданином Российской Федерации Ивановым Петром Сергеевичем",
          u"гражданине Российской Федерации Иванове Петре Сергеевиче"}},
        {u"Грин Иван Петрович", {u"Грин Иван Петрович", u"Грина Ивана Петровича", u"Грину Ивану Петровичу",
                                 u"Грина Ивана Петровича", u"Грином Иваном Петровичем", u"Грине Иване Петровиче"}},
        {u"Иван Грин", {u"Иван Грин", u"Ивана Грина", u"Ивану Грину", u"Ивана Грина", u"Иваном Грином",
                        u"Иване Грине"}},
        // Russian surnames in -ин keep their own instrumental.
        {u"Ильин Иван Петрович", {u"Ильин Иван Петрович", u"Ильина Ивана Петровича", u"Ильину Ивану Петровичу",
                                  u"Ильина Ивана Петровича", u"Ильиным Иваном Петровичем",
                                  u"Ильине Иване Петровиче"}},
    });

    // First names of Central Asia and the Caucasus the list of first names does not
    // hold, after men's and women's surnames, alone and after a citizenship.
    const QStringList men = {"Бахтиёр", "Жасур", "Улугбек", "Шерзод", "Дилшод", "Ерлан", "Нурлан", "Азамат"};
    const QStringList women = {"Дилноза", "Гулнора", "Мадина", "Нодира", "Шахноза"};
    for (const QString& surname : {QStringLiteral("Рахимов"), QStringLiteral("Каримов"), QStringLiteral("Ахметов")}) {
        for (const QString& name : men) {
            const QString phrase = surname + u' ' + name;
            EXPECT_EQ(DeclinedAsAField(phrase, 3), surname + QStringLiteral("у ") + name + u'у') << phrase.toStdString();
            EXPECT_EQ(DeclinedAsAField(phrase, 6), surname + QStringLiteral("ым ") + name + QStringLiteral("ом"))
                << phrase.toStdString();
            EXPECT_EQ(DeclinedAsAField(QStringLiteral("гражданин Республики Узбекистан ") + phrase, 2),
                      QStringLiteral("гражданина Республики Узбекистан ") + surname + QStringLiteral("а ") + name
                          + u'а')
                << phrase.toStdString();
        }
        for (const QString& name : women) {
            const QString phrase = surname + QStringLiteral("а ") + name;
            EXPECT_EQ(DeclinedAsAField(phrase, 3), surname + QStringLiteral("ой ") + name.chopped(1) + u'е')
                << phrase.toStdString();
            EXPECT_EQ(DeclinedAsAField(phrase, 4), surname + QStringLiteral("у ") + name.chopped(1) + u'у')
                << phrase.toStdString();
        }
        // A woman's name in a consonant stays; her surname declines.
        EXPECT_EQ(DeclinedAsAField(surname + QStringLiteral("а Айгерим"), 3), surname + QStringLiteral("ой Айгерим"));
    }
}

namespace {

const std::vector<ClassSweep>& ClassSweeps()
{
    static const std::vector<ClassSweep> sweeps = {
        // Every noun of the test's own list of relations the dictionary reads as a
        // nominative singular, before each surname: the noun takes a form the
        // dictionary reads in the case, the surname is kept.
        {"RelativeBeforeAMansGenitive",
         [](const QString& word, const QList<WordReading>& readings) {
             return HasNominativeNoun(readings, false) && kRelatives.contains(word);
         },
         [](const QString& word) {
             QStringList phrases;
             for (const QString& surname : kMensGenitives)
                 phrases << word + u' ' + surname;
             return phrases;
         },
         ExpectNounDeclinesComplementKept, 300},
        // Every common noun in -ая, -ое, -ый, -ой the dictionary reads only as a
        // noun, and only as a thing, before a man's genitive and a first name's
        // genitive.
        {"NounOfAdjectivesEndingBeforeAPersonsGenitive",
         [](const QString& word, const QList<WordReading>& readings) {
             if (word.size() < 5 || word.contains(u'-') || !HasNominativeNoun(readings, false)
                 || !(word.endsWith(u"ая") || word.endsWith(u"ое") || word.endsWith(u"ый") || word.endsWith(u"ой")))
                 return false;
             bool thing = true;
             for (const WordReading& r : readings)
                 thing = thing && r.partOfSpeech == kWordNoun && r.inanimate && !r.properName && !r.indeclinable;
             return thing && EngineBuildsEveryCase(word, false);
         },
         [](const QString& word) {
             return QStringList{word + QStringLiteral(" Макарова"), word + QStringLiteral(" Тараса Шевченко")};
         },
         ExpectNounDeclinesComplementKept, 100},
        // Nouns in -тель the dictionary reads only as persons (men, or plurals):
        // alone, after an adjective and in the plural they take a person's
        // accusative. Only the animacy is asked here: the nouns the engine
        // declines as -тель nouns (genitive -теля) are taken.
        {"PersonsInTelTakeAPersonsAccusative",
         [](const QString& word, const QList<WordReading>& readings) {
             if (!word.endsWith(QStringLiteral("тель")) || word.contains(u'-') || !HasNominativeNoun(readings, false))
                 return false;
             bool person = true;
             for (const WordReading& r : readings)
                 person = person && r.partOfSpeech == kWordNoun && r.animate && !r.inanimate && !r.properName
                     && (r.plural || r.gender == kWordMasculine);
             return person && DeclineSingleWord(word, 2, 0) == word.chopped(1) + u'я';
         },
         [](const QString& word) { return QStringList{word}; },
         [](const QString& word) {
             const QString plural = word.chopped(1) + u'и';
             EXPECT_EQ(DeclinedAsAField(word, 4), word.chopped(1) + u'я') << word.toStdString();
             EXPECT_EQ(DeclinedAsAField(QStringLiteral("новый ") + word, 4),
                       QStringLiteral("нового ") + word.chopped(1) + u'я')
                 << word.toStdString();
             EXPECT_EQ(DeclinedAsAField(plural, 4), word.chopped(1) + QStringLiteral("ей")) << plural.toStdString();
         },
         300},
        // Names the dictionary reads as indeclinable in every reading, written
        // with a capital. The layer asks the dictionary about names that end in a
        // vowel foreign names end in; the common nouns that never decline are the
        // engine's own list.
        {"IndeclinablesStayAsWritten",
         [](const QString& word, const QList<WordReading>& readings) {
             if (word.size() < 3 || word.contains(u'-') || readings.isEmpty())
                 return false;
             bool fixed = true;
             bool proper = false;
             bool noun = false;
             for (const WordReading& r : readings) {
                 fixed = fixed && r.indeclinable;
                 proper = proper || r.properName;
                 noun = noun || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative);
             }
             return fixed && noun && proper && QStringView(u"оиеуюэы").contains(word.back());
         },
         [](const QString& word) { return QStringList{Capitalized(word)}; }, ExpectStaysInEveryCase, 500},
        // Short words of the dictionary written in capitals, as an abbreviation is,
        // in a list and before a comma.
        {"CapitalsStayInEveryCase",
         [](const QString& word, const QList<WordReading>& readings) {
             return word.size() >= 2 && word.size() <= 5 && !word.contains(u'-') && !readings.isEmpty();
         },
         [](const QString& word) { return QStringList{word.toUpper()}; },
         [](const QString& capitals) {
             for (int fieldCase : kCases) {
                 const QString list = DeclinedAsAField(QStringLiteral("паспорт, ") + capitals + QStringLiteral(", ИНН"),
                                                       fieldCase);
                 EXPECT_TRUE(list.endsWith(QStringLiteral(", ") + capitals + QStringLiteral(", ИНН")))
                     << list.toStdString();
                 EXPECT_EQ(DeclinedAsAField(capitals + u',', fieldCase), capitals + u',');
             }
         },
         600, 600},
        // Every nominative plural noun in -еры, -еты of the dictionary, written
        // with ё there: each form the layer gives is the word with its ё, and read
        // by the dictionary in the case (spelt with е, as it keeps words). A form
        // the engine cannot build for the spelling with е either is left out.
        {"PluralsSpeltWithYo",
         [](const QString& word, const QList<WordReading>& readings) {
             return (word.endsWith(QStringLiteral("еры")) || word.endsWith(QStringLiteral("еты")))
                 && !word.contains(u'-') && HasNominativeNoun(readings, true);
         },
         [](const QString& word) {
             QString yo = word;
             yo[yo.size() - 3] = u'ё';
             return QStringList{yo};
         },
         [](const QString& yo) {
             QString word = yo;
             word[word.size() - 3] = u'е';
             for (int fieldCase : kCases) {
                 const int wanted = DictionaryCaseOf(fieldCase);
                 const QString plain = DeclinedAsAField(word, fieldCase);
                 if (!ReadsAs(plain, kWordNoun, wanted, true))
                     continue;
                 const QString out = DeclinedAsAField(yo, fieldCase);
                 EXPECT_TRUE(out.startsWith(yo.left(yo.size() - 2)))
                     << yo.toStdString() << " case " << fieldCase << ": " << out.toStdString();
                 EXPECT_TRUE(ReadsAs(out, kWordNoun, wanted, true))
                     << yo.toStdString() << " case " << fieldCase << ": " << out.toStdString();
             }
         },
         1000},
        // Every animate noun of the dictionary in the genitive singular that is no
        // nominative, after «зам.»: the phrase stays as written.
        {"AbbreviatedHeadKeepsItsComplement",
         [](const QString& word, const QList<WordReading>& readings) {
             bool genitive = false;
             bool nominative = false;
             for (const WordReading& r : readings) {
                 genitive = genitive || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordGenitive && !r.plural
                                         && r.animate && !r.properName);
                 nominative = nominative || r.grammaticalCase == kWordNominative;
             }
             return genitive && !nominative && !word.contains(u'-') && word.size() >= 5;
         },
         [](const QString& word) { return QStringList{QStringLiteral("зам. ") + word}; }, ExpectStaysInEveryCase,
         500, 800},
    };
    return sweeps;
}

class ClassSweepTest : public testing::TestWithParam<ClassSweep> {};

// Each class for all its members: every word of the dictionary the class takes,
// in the phrases the class makes of it.
TEST_P(ClassSweepTest, EveryMemberOfTheClass)
{
    ASSERT_TRUE(HasWordForms());
    const ClassSweep& sweep = GetParam();
    int phrases = 0;
    for (const auto& [word, readings] : AllDictionaryWords()) {
        if (sweep.atMost > 0 && phrases >= sweep.atMost)
            break;
        if (!sweep.takes(word, readings))
            continue;
        for (const QString& phrase : sweep.phrasesOf(word)) {
            ++phrases;
            sweep.expect(phrase);
        }
    }
    RecordProperty("swept", phrases);
    EXPECT_GE(phrases, sweep.atLeast);
}

INSTANTIATE_TEST_SUITE_P(DictionaryClasses, ClassSweepTest, testing::ValuesIn(ClassSweeps()),
                         [](const testing::TestParamInfo<ClassSweep>& info) { return std::string(info.param.name); });

} // namespace
