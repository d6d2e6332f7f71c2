// Phrases the phrase layer tells by the dictionary's readings of neighbouring
// words: a form of address before a complement in the genitive, a street's
// abbreviation before its name, a capitalised common noun of a surname's ending,
// the second name of a region after a dash, pronouns before a noun and the
// accusative of things, lists of nouns after commas, numbers in digit groups. Each
// phrase in the five oblique cases, and what `tervik-tool decline --explain` says
// of the path that made it.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/wordforms.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

struct AgreementPhrase {
    const char* phrase;
    const char* forms; // genitive|dative|accusative|instrumental|prepositional
};

const int kAgreementFieldCases[5] = {2, 3, 4, 6, 7};

void ExpectAgreementForms(const std::vector<AgreementPhrase>& cases)
{
    for (const AgreementPhrase& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        const QStringList forms = QString::fromUtf8(c.forms).split(u'|');
        ASSERT_EQ(forms.size(), 5) << c.phrase;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(DeclinedAsAField(phrase, kAgreementFieldCases[i]).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")),
                      forms.at(i))
                << c.phrase << ", case " << kAgreementFieldCases[i];
    }
}

TEST(PhraseAgreement, AFormOfAddressKeepsTheCountryInTheGenitive)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"гражданин Российской Федерации",
         "гражданина Российской Федерации|гражданину Российской Федерации|гражданина Российской Федерации|"
         "гражданином Российской Федерации|гражданине Российской Федерации"},
        {"гражданка Российской Федерации",
         "гражданки Российской Федерации|гражданке Российской Федерации|гражданку Российской Федерации|"
         "гражданкой Российской Федерации|гражданке Российской Федерации"},
        {"гражданин Российской Республики",
         "гражданина Российской Республики|гражданину Российской Республики|гражданина Российской Республики|"
         "гражданином Российской Республики|гражданине Российской Республики"},
        // A name after the form of address still declines.
        {"гражданка Смирнова", "гражданки Смирновой|гражданке Смирновой|гражданку Смирнову|гражданкой Смирновой|"
                               "гражданке Смирновой"},
    });
}

TEST(PhraseAgreement, AStreetsAbbreviationKeepsTheNameAfterIt)
{
    ASSERT_TRUE(HasWordForms());
    const char* const phrases[] = {"ул. Гагарина, д. 12, кв. 4", "ул. Ленина, д. 5", "пер. Чехова, д. 2",
                                   "ул. Пушкина", "ул. Ленина", "пр-т Мира", "просп. Вернадского",
                                   "пл. Победы", "наб. Макарова", "б-р Гагарина", "ш. Энтузиастов"};
    for (const char* phrase : phrases)
        for (int fieldCase : kAgreementFieldCases)
            EXPECT_EQ(DeclinedAsAField(QString::fromUtf8(phrase), fieldCase), QString::fromUtf8(phrase))
                << phrase << ", case " << fieldCase;
    // An adjective names the street and agrees with the noun the abbreviation
    // stands for.
    EXPECT_EQ(DeclinedAsAField(QStringLiteral("ул. Тверская"), 2), QStringLiteral("ул. Тверской"));
}

TEST(PhraseAgreement, ACapitalisedCommonNounIsNoSurnameAndARegionsSecondNameIsSingular)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"Вдова", "Вдовы|Вдове|Вдову|Вдовой|Вдове"},
        {"Синева", "Синевы|Синеве|Синеву|Синевой|Синеве"},
        {"Хозяева", "Хозяев|Хозяевам|Хозяев|Хозяевами|Хозяевах"},
        // A surname the dictionary does not know stays a woman's surname.
        {"Иванова", "Ивановой|Ивановой|Иванову|Ивановой|Ивановой"},
        // After a generic noun the region's name stays whole, its second name too.
        {"Республика Северная Осетия — Алания",
         "Республики Северная Осетия — Алания|Республике Северная Осетия — Алания|"
         "Республику Северная Осетия — Алания|Республикой Северная Осетия — Алания|"
         "Республике Северная Осетия — Алания"},
        {"Северная Осетия — Алания",
         "Северной Осетии — Алании|Северной Осетии — Алании|Северную Осетию — Аланию|"
         "Северной Осетией — Аланией|Северной Осетии — Алании"},
    });
}

TEST(PhraseAgreement, PronounsGoWithTheNounAndTheAccusativeOfThings)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"все наши обязательства", "всех наших обязательств|всем нашим обязательствам|все наши обязательства|"
                                   "всеми нашими обязательствами|всех наших обязательствах"},
        {"наши обязательства", "наших обязательств|нашим обязательствам|наши обязательства|"
                               "нашими обязательствами|наших обязательствах"},
        {"ваши дети", "ваших детей|вашим детям|ваших детей|вашими детьми|ваших детях"},
        {"одни сутки", "одних суток|одним суткам|одни сутки|одними сутками|одних сутках"},
        {"эти документы", "этих документов|этим документам|эти документы|этими документами|этих документах"},
        {"свои права", "своих прав|своим правам|свои права|своими правами|своих правах"},
        {"наши покупатели", "наших покупателей|нашим покупателям|наших покупателей|нашими покупателями|"
                            "наших покупателях"},
    });
}

TEST(PhraseAgreement, EveryNounOfAListDeclines)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"договор, акт", "договора, акта|договору, акту|договор, акт|договором, актом|договоре, акте"},
        {"квартира, гараж", "квартиры, гаража|квартире, гаражу|квартиру, гараж|квартирой, гаражом|квартире, гараже"},
        {"муж, жена и дочь", "мужа, жены и дочери|мужу, жене и дочери|мужа, жену и дочь|мужем, женой и дочерью|"
                             "муже, жене и дочери"},
        {"паспорт, водительское удостоверение",
         "паспорта, водительского удостоверения|паспорту, водительскому удостоверению|"
         "паспорт, водительское удостоверение|паспортом, водительским удостоверением|"
         "паспорте, водительском удостоверении"},
        // An abbreviation in capitals is a member that stays.
        {"паспорт, СНИЛС, ИНН", "паспорта, СНИЛС, ИНН|паспорту, СНИЛС, ИНН|паспорт, СНИЛС, ИНН|паспортом, СНИЛС, ИНН|"
                                "паспорте, СНИЛС, ИНН"},
    });
    // A participle after the comma is no member of a list.
    EXPECT_EQ(DeclinedAsAField(QStringLiteral("договор, заключённый между сторонами"), 2),
              QStringLiteral("договора, заключённого между сторонами"));
}

// A later member of another gender or number declines in its own: parts joined by
// «и» after a comma each by themselves (a numeral with the words it counts, an
// adjective with its noun, an abbreviation that stays), and a noun after «и» that
// follows a noun with an abbreviation in capitals.
TEST(PhraseAgreement, LaterMembersOfAnotherGenderDecline)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"кухня, санузел и две жилые комнаты",
         "кухни, санузла и двух жилых комнат|кухне, санузлу и двум жилым комнатам|"
         "кухню, санузел и две жилые комнаты|кухней, санузлом и двумя жилыми комнатами|"
         "кухне, санузле и двух жилых комнатах"},
        {"паспорт, СНИЛС и водительское удостоверение",
         "паспорта, СНИЛС и водительского удостоверения|паспорту, СНИЛС и водительскому удостоверению|"
         "паспорт, СНИЛС и водительское удостоверение|паспортом, СНИЛС и водительским удостоверением|"
         "паспорте, СНИЛС и водительском удостоверении"},
        {"санузел и две жилые комнаты", "санузла и двух жилых комнат|санузлу и двум жилым комнатам|"
                                        "санузел и две жилые комнаты|санузлом и двумя жилыми комнатами|"
                                        "санузле и двух жилых комнатах"},
        {"дом, две жилые комнаты", "дома, двух жилых комнат|дому, двум жилым комнатам|дом, две жилые комнаты|"
                                   "домом, двумя жилыми комнатами|доме, двух жилых комнатах"},
        {"товар, не бывший в употреблении",
         "товара, не бывшего в употреблении|товару, не бывшему в употреблении|"
         "товар, не бывший в употреблении|товаром, не бывшим в употреблении|товаре, не бывшем в употреблении"},
        {"свидетельство ОГРН и устав", "свидетельства ОГРН и устава|свидетельству ОГРН и уставу|"
                                       "свидетельство ОГРН и устав|свидетельством ОГРН и уставом|"
                                       "свидетельстве ОГРН и уставе"},
        // The words a numeral counts in the last member are no complement of it
        // that keeps its case, be they a genitive singular («кресла», «дивана»).
        {"стол, шкаф и два кресла", "стола, шкафа и двух кресел|столу, шкафу и двум креслам|"
                                    "стол, шкаф и два кресла|столом, шкафом и двумя креслами|"
                                    "столе, шкафе и двух креслах"},
        {"стол, шкаф и два дивана", "стола, шкафа и двух диванов|столу, шкафу и двум диванам|"
                                    "стол, шкаф и два дивана|столом, шкафом и двумя диванами|"
                                    "столе, шкафе и двух диванах"},
        {"журнал, акт и три договора аренды",
         "журнала, акта и трех договоров аренды|журналу, акту и трем договорам аренды|"
         "журнал, акт и три договора аренды|журналом, актом и тремя договорами аренды|"
         "журнале, акте и трех договорах аренды"},
        // Neighbours that keep their forms.
        {"стол, шкаф и стул", "стола, шкафа и стула|столу, шкафу и стулу|стол, шкаф и стул|"
                              "столом, шкафом и стулом|столе, шкафе и стуле"},
        {"паспорт, СНИЛС и ИНН заёмщика", "паспорта, СНИЛС и ИНН заёмщика|паспорту, СНИЛС и ИНН заёмщика|"
                                          "паспорт, СНИЛС и ИНН заёмщика|паспортом, СНИЛС и ИНН заёмщика|"
                                          "паспорте, СНИЛС и ИНН заёмщика"},
        {"паспорт и водительское удостоверение",
         "паспорта и водительского удостоверения|паспорту и водительскому удостоверению|"
         "паспорт и водительское удостоверение|паспортом и водительским удостоверением|"
         "паспорте и водительском удостоверении"},
        {"ИНН и КПП банка", "ИНН и КПП банка|ИНН и КПП банка|ИНН и КПП банка|ИНН и КПП банка|ИНН и КПП банка"},
    });
}

// «то» before «же» and a neuter word declines as «тот»; a date before the final
// point; a participle standing for a person; a participle's agent keeps
// its abbreviation in capitals and the participle's noun declines; a possessive in
// -ин agrees with its noun; a place named by an adjective and a noun, both
// capitalised, declines both (a possessive before a word the dictionary reads as a
// place's name).
TEST(PhraseAgreement, PronounsParticiplesPossessivesAndPlacesOfTwoWords)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        {"то же имущество", "того же имущества|тому же имуществу|то же имущество|тем же имуществом|том же имуществе"},
        {"то же самое помещение", "того же самого помещения|тому же самому помещению|то же самое помещение|"
                                  "тем же самым помещением|том же самом помещении"},
        {"выданная отделом ЗАГС справка", "выданной отделом ЗАГС справки|выданной отделом ЗАГС справке|"
                                          "выданную отделом ЗАГС справку|выданной отделом ЗАГС справкой|"
                                          "выданной отделом ЗАГС справке"},
        {"мамины квартиры", "маминых квартир|маминым квартирам|мамины квартиры|мамиными квартирами|маминых квартирах"},
        {"мамина квартира", "маминой квартиры|маминой квартире|мамину квартиру|маминой квартирой|маминой квартире"},
        {"Старая Русса", "Старой Руссы|Старой Руссе|Старую Руссу|Старой Руссой|Старой Руссе"},
        {"Сергиев Посад", "Сергиева Посада|Сергиеву Посаду|Сергиев Посад|Сергиевым Посадом|Сергиевом Посаде"},
        {"Набережные Челны", "Набережных Челнов|Набережным Челнам|Набережные Челны|Набережными Челнами|"
                             "Набережных Челнах"},
        // A date before the point that ends the sentence: the point is set aside.
        {"договор от 01.02.2024.", "договора от 01.02.2024.|договору от 01.02.2024.|договор от 01.02.2024.|"
                                   "договором от 01.02.2024.|договоре от 01.02.2024."},
        // A masculine participle standing for its noun names a person.
        {"участковый уполномоченный полиции",
         "участкового уполномоченного полиции|участковому уполномоченному полиции|"
         "участкового уполномоченного полиции|участковым уполномоченным полиции|"
         "участковом уполномоченном полиции"},
        {"уполномоченный по правам человека",
         "уполномоченного по правам человека|уполномоченному по правам человека|"
         "уполномоченного по правам человека|уполномоченным по правам человека|"
         "уполномоченном по правам человека"},
        // Neighbours that keep their forms.
        {"договор от 01.02.2024", "договора от 01.02.2024|договору от 01.02.2024|договор от 01.02.2024|"
                                  "договором от 01.02.2024|договоре от 01.02.2024"},
        {"оплата в размере 5 000 руб.", "оплаты в размере 5 000 руб.|оплате в размере 5 000 руб.|"
                                        "оплату в размере 5 000 руб.|оплатой в размере 5 000 руб.|"
                                        "оплате в размере 5 000 руб."},
        {"тот же срок", "того же срока|тому же сроку|тот же срок|тем же сроком|том же сроке"},
        {"выданный отделом полиции паспорт", "выданного отделом полиции паспорта|выданному отделом полиции паспорту|"
                                             "выданный отделом полиции паспорт|выданным отделом полиции паспортом|"
                                             "выданном отделом полиции паспорте"},
        {"Нижний Новгород", "Нижнего Новгорода|Нижнему Новгороду|Нижний Новгород|Нижним Новгородом|Нижнем Новгороде"},
        {"Российская Федерация", "Российской Федерации|Российской Федерации|Российскую Федерацию|"
                                 "Российской Федерацией|Российской Федерации"},
    });
}

TEST(PhraseAgreement, DigitGroupsAreOneNumber)
{
    ASSERT_TRUE(HasWordForms());
    ExpectAgreementForms({
        // A round number of thousands is read «десять тысяч»: the noun stays in
        // the genitive plural. Any other last group decides the noun's form.
        {"10 000 рублей", "10 000 рублей|10 000 рублей|10 000 рублей|10 000 рублей|10 000 рублей"},
        {"100 000 рублей", "100 000 рублей|100 000 рублей|100 000 рублей|100 000 рублей|100 000 рублей"},
        {"1 000 000 рублей", "1 000 000 рублей|1 000 000 рублей|1 000 000 рублей|1 000 000 рублей|1 000 000 рублей"},
        {"10 500 рублей", "10 500 рублей|10 500 рублям|10 500 рублей|10 500 рублями|10 500 рублях"},
        {"1 000 002 рубля", "1 000 002 рублей|1 000 002 рублям|1 000 002 рубля|1 000 002 рублями|1 000 002 рублях"},
        {"10 000 (десять тысяч) рублей",
         "10 000 (десяти тысяч) рублей|10 000 (десяти тысячам) рублей|10 000 (десять тысяч) рублей|"
         "10 000 (десятью тысячами) рублей|10 000 (десяти тысячах) рублей"},
        {"5 рабочих дней", "5 рабочих дней|5 рабочим дням|5 рабочих дней|5 рабочими днями|5 рабочих днях"},
    });
}

// What --explain says agrees with what the layer did: a kept tail comes out as
// written, and the path taken before the head is looked for is named.
TEST(PhraseAgreement, ExplainNamesThePathThatMadeTheOutput)
{
    ASSERT_TRUE(HasWordForms());
    struct ExplainedPhrase {
        const char* phrase;
        const char* head;
        const char* tail;
        const char* ruleHas;
    };
    const ExplainedPhrase cases[] = {
        {"гражданин Российской Федерации", "гражданин", "Российской Федерации", "complement"},
        {"ул. Гагарина, д. 12, кв. 4", "ул.", "Гагарина, д. 12, кв. 4", "street's abbreviation"},
        {"договор, акт", "договор, акт", "", "a list"},
        {"10 000 рублей", "10 000 рублей", "", "number in digits"},
        {"наши обязательства", "наши обязательства", "", "the head ends the phrase"},
        {"Республика Северная Осетия — Алания", "Республика", "Северная Осетия — Алания", "after the dash"},
    };
    for (const ExplainedPhrase& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        const PhraseSplit split = ExplainPhraseSplit(phrase);
        EXPECT_EQ(split.head, QString::fromUtf8(c.head)) << c.phrase;
        EXPECT_EQ(split.tail, QString::fromUtf8(c.tail)) << c.phrase;
        EXPECT_TRUE(split.rule.contains(QString::fromUtf8(c.ruleHas))) << c.phrase << ": " << split.rule.toStdString();
        if (split.tail.isEmpty() || split.rule.contains(QStringLiteral("dash")))
            continue;
        for (int fieldCase : kAgreementFieldCases) {
            EXPECT_TRUE(DeclinedAsAField(phrase, fieldCase).endsWith(split.tail))
                << c.phrase << ", case " << fieldCase << ": the tail named as kept was declined";
        }
    }
}

} // namespace
