// The noun after a number in digits, digit groups or a numeral in words takes the
// plural of the case by its plural stem, each form confirmed by the dictionary of
// word forms: contract phrases, rare nouns of every kind of genitive plural (-ов,
// -ев, -ей, -ий, a zero ending with and without a fleeting vowel), the
// irregular plurals, and what stays as before where the dictionary is silent.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

#include "declension/countednouns.h"
#include "declension/declension.h"
#include "declension/phrasetrace.h"
#include "declension/wordforms.h"
#include "printqstring.h"

namespace {

// A phrase and its genitive, dative, accusative, instrumental and prepositional,
// separated by "|"; "~" separates two forms that are both right.
struct CountedRow {
    const char* phrase;
    const char* forms;
};

QString Comparable(QString text)
{
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QChar(u'ё'), QChar(u'е'));
    return text;
}

void CheckCountedRows(std::initializer_list<CountedRow> rows)
{
    ASSERT_TRUE(HasWordForms());
    const int codes[5] = {2, 3, 4, 6, 7};
    for (const CountedRow& row : rows) {
        const QString phrase = QString::fromUtf8(row.phrase);
        const QStringList forms = QString::fromUtf8(row.forms).split(u'|');
        ASSERT_EQ(forms.size(), 5) << row.phrase;
        // The nominative stays as written.
        EXPECT_EQ(Comparable(DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), 1, 0)),
                  Comparable(phrase));
        for (int i = 0; i < 5; ++i) {
            const QString got = DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), codes[i], 0);
            bool right = false;
            for (const QString& expected : forms.at(i).split(u'~'))
                right = right || Comparable(got) == Comparable(expected);
            EXPECT_TRUE(right) << row.phrase << ", case " << codes[i] << ": got «" << got.toStdString()
                               << "», expected «" << forms.at(i).toStdString() << "»";
        }
    }
}

// Phrases of contracts, written by hand: counts of days, sums, copies, shares,
// people, in digits, digit groups, words and both.
TEST(CountedNouns, ContractPhrasesInEveryCase)
{
    CheckCountedRows({
        {"25 рабочих дней", "25 рабочих дней|25 рабочим дням|25 рабочих дней|25 рабочими днями|25 рабочих днях"},
        {"30 календарных дней",
         "30 календарных дней|30 календарным дням|30 календарных дней|30 календарными днями|30 календарных днях"},
        {"10 000 рублей", "10 000 рублей|10 000 рублей|10 000 рублей|10 000 рублей|10 000 рублей"},
        {"100 500 рублей", "100 500 рублей|100 500 рублям|100 500 рублей|100 500 рублями|100 500 рублях"},
        {"10 000 (десять тысяч) рублей",
         "10 000 (десяти тысяч) рублей|10 000 (десяти тысячам) рублей|10 000 (десять тысяч) рублей|"
         "10 000 (десятью тысячами) рублей|10 000 (десяти тысячах) рублей"},
        {"2 000 000 (два миллиона) рублей 00 копеек",
         "2 000 000 (двух миллионов) рублей 00 копеек|2 000 000 (двум миллионам) рублей 00 копеек|"
         "2 000 000 (два миллиона) рублей 00 копеек|2 000 000 (двумя миллионами) рублей 00 копеек|"
         "2 000 000 (двух миллионах) рублей 00 копеек"},
        {"3 (три) экземпляра",
         "3 (трех) экземпляров|3 (трем) экземплярам|3 (три) экземпляра|3 (тремя) экземплярами|3 (трех) экземплярах"},
        {"5 лет", "5 лет|5 годам|5 лет|5 годами|5 годах"},
        {"12 месяцев", "12 месяцев|12 месяцам|12 месяцев|12 месяцами|12 месяцах"},
        {"100 акций", "100 акций|100 акциям|100 акций|100 акциями|100 акциях"},
        {"10 процентов", "10 процентов|10 процентам|10 процентов|10 процентами|10 процентах"},
        {"5 сотрудников", "5 сотрудников|5 сотрудникам|5 сотрудников|5 сотрудниками|5 сотрудниках"},
        {"5 статей", "5 статей|5 статьям|5 статей|5 статьями|5 статьях"},
        {"10 копеек", "10 копеек|10 копейкам|10 копеек|10 копейками|10 копейках"},
        {"2 недели", "2 недель|2 неделям|2 недели|2 неделями|2 неделях"},
        {"3 сделки", "3 сделок|3 сделкам|3 сделки|3 сделками|3 сделках"},
        {"3 места", "3 мест|3 местам|3 места|3 местами|3 местах"},
        // A day and a month make a date, not a count.
        {"3 марта 2024 г.", "3 марта 2024 г.|3 марта 2024 г.|3 марта 2024 г.|3 марта 2024 г.|3 марта 2024 г."},
        {"22 мая", "22 мая|22 мая|22 мая|22 мая|22 мая"},
        {"2 июня", "2 июня|2 июня|2 июня|2 июня|2 июня"},
        {"двое детей", "двоих детей|двоим детям|двоих детей|двоими детьми|двоих детях"},
        {"двое суток", "двух суток|двум суткам|двое суток|двумя сутками|двух сутках"},
        {"пять рабочих дней", "пяти рабочих дней|пяти рабочим дням|пять рабочих дней|пятью рабочими днями|"
                              "пяти рабочих днях"},
        {"двадцать пять агломераций",
         "двадцати пяти агломераций|двадцати пяти агломерациям|двадцать пять агломераций|"
         "двадцатью пятью агломерациями|двадцати пяти агломерациях"},
    });
}

// Rare nouns the dictionary knows, one row per kind of genitive plural: -ий read
// as a masculine singular («гений») or an adjective, -ов read as a possessive or a
// surname, a zero ending with a fleeting vowel, a soft sign or й, -ей after a
// stem with and without ь (and a rival word with the same dative), the -ья
// plurals and the plurals in -ьми; after digits, digit groups and words.
TEST(CountedNouns, RareNounsOfEveryGenitivePlural)
{
    CheckCountedRows({
        {"25 агломераций", "25 агломераций|25 агломерациям|25 агломераций|25 агломерациями|25 агломерациях"},
        {"10 пожатий", "10 пожатий|10 пожатиям|10 пожатий|10 пожатиями|10 пожатиях"},
        {"10 500 дополнений",
         "10 500 дополнений|10 500 дополнениям|10 500 дополнений|10 500 дополнениями|10 500 дополнениях"},
        {"5 инстанций", "5 инстанций|5 инстанциям|5 инстанций|5 инстанциями|5 инстанциях"},
        {"1 000 500 бесчеловечий",
         "1 000 500 бесчеловечий|1 000 500 бесчеловечиям~1 000 500 бесчеловечьям|1 000 500 бесчеловечий|"
         "1 000 500 бесчеловечиями~1 000 500 бесчеловечьями|1 000 500 бесчеловечиях~1 000 500 бесчеловечьях"},
        {"10 отлетов", "10 отлетов|10 отлетам|10 отлетов|10 отлетами|10 отлетах"},
        {"10 500 смычков", "10 500 смычков|10 500 смычкам|10 500 смычков|10 500 смычками|10 500 смычках"},
        {"100 топов", "100 топов|100 топам|100 топов|100 топами|100 топах"},
        {"10 кустод", "10 кустод|10 кустодам|10 кустод|10 кустодами|10 кустодах"},
        {"5 мялен", "5 мялен|5 мяльням|5 мялен|5 мяльнями|5 мяльнях"},
        {"10 харчевен", "10 харчевен|10 харчевням|10 харчевен|10 харчевнями|10 харчевнях"},
        {"10 волоконец", "10 волоконец|10 волоконцам|10 волоконец|10 волоконцами|10 волоконцах"},
        {"5 загогуль", "5 загогуль|5 загогулям|5 загогуль|5 загогулями|5 загогулях"},
        {"5 аллей", "5 аллей|5 аллеям|5 аллей|5 аллеями|5 аллеях"},
        {"5 семей", "5 семей|5 семьям|5 семей|5 семьями|5 семьях"},
        {"5 гостей", "5 гостей|5 гостям|5 гостей|5 гостями|5 гостях"},
        {"5 судей", "5 судей|5 судьям|5 судей|5 судьями|5 судьях"},
        {"5 ножей", "5 ножей|5 ножам|5 ножей|5 ножами|5 ножах"},
        {"10 братьев", "10 братьев|10 братьям|10 братьев|10 братьями|10 братьях"},
        // Living beings after 2 to 4: the accusative is the genitive, as «3 учредителей».
        {"3 брата", "3 братьев|3 братьям|3 братьев|3 братьями|3 братьях"},
        {"5 людей", "5 людей|5 людям|5 людей|5 людьми|5 людях"},
        {"5 дочерей", "5 дочерей|5 дочерям|5 дочерей|5 дочерьми|5 дочерях"},
        {"3 сына", "3 сыновей|3 сыновьям|3 сыновей|3 сыновьями|3 сыновьях"},
        {"2 поля", "2 полей|2 полям|2 поля|2 полями|2 полях"},
        {"2 имени", "2 имен|2 именам|2 имени|2 именами|2 именах"},
        {"5 яблок", "5 яблок|5 яблокам|5 яблок|5 яблоками|5 яблоках"},
        {"5 чулок", "5 чулок|5 чулкам|5 чулок|5 чулками|5 чулках"},
        {"5 полотенец", "5 полотенец|5 полотенцам|5 полотенец|5 полотенцами|5 полотенцах"},
        {"5 друзей", "5 друзей|5 друзьям|5 друзей|5 друзьями|5 друзьях"},
        {"5 стульев", "5 стульев|5 стульям|5 стульев|5 стульями|5 стульях"},
        {"3 листа", "3 листов|3 листам|3 листа|3 листами|3 листах"},
        {"пять детей", "пяти детей|пяти детям|пять детей|пятью детьми|пяти детях"},
        {"шесть аэрологий", "шести аэрологий|шести аэрологиям|шесть аэрологий|шестью аэрологиями|шести аэрологиях"},
        {"шесть седланий", "шести седланий|шести седланиям|шесть седланий|шестью седланиями|шести седланиях"},
        {"тридцать харчевен", "тридцати харчевен|тридцати харчевням|тридцать харчевен|тридцатью харчевнями|"
                              "тридцати харчевнях"},
        // An ordinal after cardinal words still makes one compound ordinal.
        {"двадцать первое число", "двадцать первого числа|двадцать первому числу|двадцать первое число|"
                                  "двадцать первым числом|двадцать первом числе"},
    });
}

// The mechanism itself: a stem only for the form the number asks, read by the
// dictionary; nothing for a word it does not know, for «лет» (the genitive of
// «год» after a count, which the callers decline by «годы») or for another form.
TEST(CountedNouns, StemOnlyForTheFormTheNumberAsks)
{
    ASSERT_TRUE(HasWordForms());
    struct StemCase {
        const char* word;
        bool afterFive;
        const char* stem; // "" when none
        int fieldCase;
        const char* form; // in that case; "" when none
    };
    const StemCase cases[] = {
        {"агломераций", true, "агломераци", 3, "агломерациям"},
        {"харчевен", true, "харчевн", 7, "харчевнях"},
        {"копеек", true, "копейк", 6, "копейками"},
        {"детей", true, "дет", 6, "детьми"},
        {"братьев", true, "брать", 3, "братьям"},
        {"рублей", true, "рубл", 2, "рублей"},
        {"рублей", true, "рубл", 4, "рублей"},
        {"экземпляра", false, "экземпляр", 2, "экземпляров"},
        {"недели", false, "недел", 2, "недель"},
        {"сделки", false, "сделк", 2, "сделок"},
        {"здания", false, "здани", 2, "зданий"},
        // Not the form the number asks.
        {"агломерация", true, "", 3, ""},
        {"агломерация", false, "", 3, ""},
        {"экземпляра", true, "", 3, ""},
        // «лет» and a word the dictionary does not know.
        {"лет", true, "", 3, ""},
        {"зюзюков", true, "", 3, ""},
        {"зюзюка", false, "", 3, ""},
    };
    for (const StemCase& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(FindCountedNounStem(word, c.afterFive).stem, QString::fromUtf8(c.stem)) << c.word;
        EXPECT_EQ(CountedNounInCase(word, c.afterFive, c.fieldCase), QString::fromUtf8(c.form))
            << c.word << ", case " << c.fieldCase;
    }
}

// Where the dictionary does not know the counted noun, the phrase declines as it
// did before the dictionary was asked: the same output as the word engine's path
// gives, never an empty or lost word.
TEST(CountedNouns, UnknownNounKeepsTheEnginesWay)
{
    const struct {
        const char* phrase;
        int fieldCase;
        const char* expected;
    } cases[] = {
        {"3 зюзюка", 3, "3 зюзюкам"},
        {"3 зюзюка", 6, "3 зюзюками"},
        {"5 лет", 2, "5 лет"},
    };
    for (const auto& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        EXPECT_EQ(DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), c.fieldCase, 0),
                  QString::fromUtf8(c.expected))
            << c.phrase;
    }
}

// `--explain` names the counted path and the stem the dictionary confirmed.
TEST(CountedNouns, ExplainNamesTheCountedNounsStem)
{
    ASSERT_TRUE(HasWordForms());
    const struct {
        const char* phrase;
        const char* ruleHas;
        const char* stemNote;
    } cases[] = {
        {"шесть аэрологий", "numeral in words", "«аэрологи-»"},
        {"10 харчевен", "number in digits", "«харчевн-»"},
        {"10 000 (десять тысяч) рублей", "number in digits", "«рубл-»"},
        {"3 брата", "number in digits", "«брать-»"},
        {"3 марта 2024 г.", "number in digits", "counts nothing"},
        {"2010 года выпуска", "number in digits", "counts nothing"},
    };
    for (const auto& c : cases) {
        const PhraseSplit split = ExplainPhraseSplit(QString::fromUtf8(c.phrase));
        EXPECT_TRUE(split.rule.contains(QString::fromUtf8(c.ruleHas))) << c.phrase << ": " << split.rule.toStdString();
        EXPECT_TRUE(split.rule.contains(QString::fromUtf8(c.stemNote))) << c.phrase << ": " << split.rule.toStdString();
        EXPECT_EQ(split.head, QString::fromUtf8(c.phrase));
        EXPECT_TRUE(split.tail.isEmpty()) << c.phrase;
    }
}

// The numbers paths record the rule they took where they take it: a phrase whose
// counted words stay as written (a preposition after the numeral, a year, a
// noun after thousands) is never said to be governed by its number, and one
// whose counted words change is.
TEST(CountedNouns, TheTraceNamesTheRuleTheNumbersPathTook)
{
    ASSERT_TRUE(HasWordForms());
    const struct {
        const char* phrase;
        const char* declined; // in the dative
        const char* pathHas;
    } cases[] = {
        {"три с половиной месяца", "трём с половиной месяцам", "governs the words it counts"},
        {"пять лет", "пяти годам", "governs the words it counts"},
        {"10 харчевен", "10 харчевням", "number in digits (its groups of three digits with it) governs"},
        {"один из учредителей", "одному из учредителей", "the preposition after it and its words keep their case"},
        {"тысяча рублей", "тысяче рублей", "the words they count stay in the genitive"},
        {"10 000 рублей", "10 000 рублей", "round number of thousands in digits: the noun after it stays"},
        {"1 000 авиаперевозчика", "1 000 авиаперевозчика", "round number of thousands in digits: the noun after it stays"},
        {"2010 года выпуска", "2010 года выпуска", "counts nothing"},
        {"3 марта 2024 г.", "3 марта 2024 г.", "counts nothing"},
        {"120 000 (сто двадцать тысяч) рублей", "120 000 (ста двадцати тысячам) рублей", "after thousands stays"},
    };
    for (const auto& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        PhraseTraceScope trace;
        QString got = DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), 3, 0);
        got.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QChar(u'ё'), QChar(u'е'));
        EXPECT_EQ(got, QString::fromUtf8(c.declined).replace(QChar(u'ё'), QChar(u'е'))) << c.phrase;
        EXPECT_TRUE(trace.path().contains(QString::fromUtf8(c.pathHas)))
            << c.phrase << ": " << trace.path().toStdString();
        const bool stayed = QString::fromUtf8(c.declined).endsWith(phrase.mid(phrase.lastIndexOf(u' ')));
        if (stayed) {
            for (const QString& note : trace.notes())
                EXPECT_FALSE(note.contains(QStringLiteral("governs"))) << c.phrase << ": " << note.toStdString();
        }
    }
}

} // namespace
