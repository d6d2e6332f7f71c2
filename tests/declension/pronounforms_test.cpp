// The pronouns that agree with the noun after them (наш, ваш, свой, мой, сам, весь,
// этот, тот, один in every gender and number): their forms in a phrase, in the
// gender and number they show and the animacy of their noun; the possessives that
// never change (его, её, их) before a noun; lists whose members
// are such phrases or hold abbreviations in capitals; and what `--explain` says of
// both paths.
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/pronounforms.h"
#include "declension/wordforms.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

struct PronounPhrase {
    const char* phrase;
    const char* forms; // genitive|dative|accusative|instrumental|prepositional
};

const int kObliqueCases[5] = {2, 3, 4, 6, 7};

void ExpectForms(const std::vector<PronounPhrase>& cases)
{
    for (const PronounPhrase& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        const QStringList forms = QString::fromUtf8(c.forms).split(u'|');
        ASSERT_EQ(forms.size(), 5) << c.phrase;
        EXPECT_EQ(DeclinedAsAField(phrase, 1), phrase) << c.phrase;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(DeclinedAsAField(phrase, kObliqueCases[i]), forms.at(i)) << c.phrase << ", case " << kObliqueCases[i];
        // Field case 5 is the accusative too.
        EXPECT_EQ(DeclinedAsAField(phrase, 5), forms.at(2)) << c.phrase;
    }
}

// Phrases of contracts: the feminine and neuter forms the word engine keeps as
// written («ваша», «само»), «весь» that is no village, «все» written for «всё»,
// a particle between the pronoun and its noun, a capital at the start.
TEST(AgreeingPronouns, ContractPhrasesInEveryCase)
{
    ASSERT_TRUE(HasWordForms());
    ExpectForms({
        {"наша компания", "нашей компании|нашей компании|нашу компанию|нашей компанией|нашей компании"},
        {"Наша компания", "Нашей компании|Нашей компании|Нашу компанию|Нашей компанией|Нашей компании"},
        {"ваша организация", "вашей организации|вашей организации|вашу организацию|вашей организацией|вашей организации"},
        {"эта сторона", "этой стороны|этой стороне|эту сторону|этой стороной|этой стороне"},
        {"одна сторона", "одной стороны|одной стороне|одну сторону|одной стороной|одной стороне"},
        {"само имущество", "самого имущества|самому имуществу|само имущество|самим имуществом|самом имуществе"},
        {"своё имущество", "своего имущества|своему имуществу|своё имущество|своим имуществом|своём имуществе"},
        {"все имущество", "всего имущества|всему имуществу|все имущество|всем имуществом|всем имуществе"},
        {"весь срок", "всего срока|всему сроку|весь срок|всем сроком|всем сроке"},
        {"весь срок действия договора",
         "всего срока действия договора|всему сроку действия договора|весь срок действия договора|"
         "всем сроком действия договора|всем сроке действия договора"},
        {"этот договор", "этого договора|этому договору|этот договор|этим договором|этом договоре"},
        {"тот же срок", "того же срока|тому же сроку|тот же срок|тем же сроком|том же сроке"},
        {"та же сторона", "той же стороны|той же стороне|ту же сторону|той же стороной|той же стороне"},
        {"свои обязательства", "своих обязательств|своим обязательствам|свои обязательства|своими обязательствами|"
                               "своих обязательствах"},
        {"все наши права", "всех наших прав|всем нашим правам|все наши права|всеми нашими правами|всех наших правах"},
        {"каждый участник", "каждого участника|каждому участнику|каждого участника|каждым участником|каждом участнике"},
        // Before a person the accusative of the masculine and the plural is the genitive.
        {"один работник", "одного работника|одному работнику|одного работника|одним работником|одном работнике"},
        {"одни работники", "одних работников|одним работникам|одних работников|одними работниками|одних работниках"},
        {"те работники", "тех работников|тем работникам|тех работников|теми работниками|тех работниках"},
        {"все участники", "всех участников|всем участникам|всех участников|всеми участниками|всех участниках"},
        {"один договор", "одного договора|одному договору|один договор|одним договором|одном договоре"},
        {"иное имущество", "иного имущества|иному имуществу|иное имущество|иным имуществом|ином имуществе"},
        {"та или иная сторона", "той или иной стороны|той или иной стороне|ту или иную сторону|"
                                "той или иной стороной|той или иной стороне"},
        // An indefinite pronoun with its particle goes with the noun too.
        {"какая-либо сторона", "какой-либо стороны|какой-либо стороне|какую-либо сторону|какой-либо стороной|"
                               "какой-либо стороне"},
        {"какой-либо работник", "какого-либо работника|какому-либо работнику|какого-либо работника|"
                                "каким-либо работником|каком-либо работнике"},
        // A possessive that never changes stays, and the noun after it declines.
        {"её представитель", "её представителя|её представителю|её представителя|её представителем|её представителе"},
        {"его доля", "его доли|его доле|его долю|его долей|его доле"},
        {"все их обязательства", "всех их обязательств|всем их обязательствам|все их обязательства|"
                                 "всеми их обязательствами|всех их обязательствах"},
        {"договор и его приложения", "договора и его приложений|договору и его приложениям|договор и его приложения|"
                                     "договором и его приложениями|договоре и его приложениях"},
        // After the head noun a possessive begins its complement, as written.
        {"представитель его компании", "представителя его компании|представителю его компании|"
                                       "представителя его компании|представителем его компании|"
                                       "представителе его компании"},
    });
}

// Rare words of the dictionary after each pronoun: the pronoun takes the gender
// the noun's reading has and the animacy the dictionary gives the noun.
TEST(AgreeingPronouns, RareNounsOfTheDictionary)
{
    ASSERT_TRUE(HasWordForms());
    ExpectForms({
        {"ваша цапля", "вашей цапли|вашей цапле|вашу цаплю|вашей цаплей|вашей цапле"},
        {"наша разрезка", "нашей разрезки|нашей разрезке|нашу разрезку|нашей разрезкой|нашей разрезке"},
        {"сама жиличка", "самой жилички|самой жиличке|саму жиличку|самой жиличкой|самой жиличке"},
        {"само обилие", "самого обилия|самому обилию|само обилие|самим обилием|самом обилии"},
        {"наше отодвигание", "нашего отодвигания|нашему отодвиганию|наше отодвигание|нашим отодвиганием|"
                             "нашем отодвигании"},
        {"весь спецвагон", "всего спецвагона|всему спецвагону|весь спецвагон|всем спецвагоном|всем спецвагоне"},
        {"весь беспорточник", "всего беспорточника|всему беспорточнику|всего беспорточника|всем беспорточником|"
                              "всем беспорточнике"},
        {"этот артельщик", "этого артельщика|этому артельщику|этого артельщика|этим артельщиком|этом артельщике"},
        {"этот климатолог", "этого климатолога|этому климатологу|этого климатолога|этим климатологом|этом климатологе"},
        {"один резинщик", "одного резинщика|одному резинщику|одного резинщика|одним резинщиком|одном резинщике"},
    });
}

// An adjective before a noun the dictionary reads only as a living being takes the
// genitive in the accusative, whatever animacy the endings of the noun suggest (the
// noun's own form is asked elsewhere: only the adjective is checked here).
TEST(AgreeingPronouns, ModifiersTakeTheAnimacyTheDictionaryGivesTheNoun)
{
    ASSERT_TRUE(HasWordForms());
    const char* const cases[][2] = {
        {"адовый алеман", "адового "},
        {"малорусский сервал", "малорусского "},
        {"кометный покемон", "кометного "},
        {"абаканские аберранты", "абаканских "},
        {"кустарниковые раввины", "кустарниковых "},
        // Things keep the nominative.
        {"уполномоченный орган", "уполномоченный "},
        {"абаканские документы", "абаканские "},
    };
    for (const auto& c : cases) {
        const QString phrase = QString::fromUtf8(c[0]);
        EXPECT_TRUE(DeclinedAsAField(phrase, 4).startsWith(QString::fromUtf8(c[1])))
            << c[0] << ": " << DeclinedAsAField(phrase, 4).toStdString();
    }
}

// The decisions of the pronouns' table itself: the accusative by animacy, the
// spelling with ё kept or not, «все» as the plural or the neuter, the words that
// are no agreeing pronoun.
TEST(AgreeingPronouns, TheTableDecidesByNumberAnimacyAndSpelling)
{
    struct Case {
        const char16_t* word;
        int fieldCase;
        int animate;
        PronounNumber number;
        const char16_t* expected; // empty: no pronoun
    };
    const Case cases[] = {
        {u"наш", 4, 0, PronounNumber::None, u"наш"},
        {u"наш", 4, 1, PronounNumber::None, u"нашего"},
        {u"наш", 5, 1, PronounNumber::None, u"нашего"},
        {u"эти", 4, 0, PronounNumber::None, u"эти"},
        {u"эти", 4, 1, PronounNumber::None, u"этих"},
        {u"эта", 4, 1, PronounNumber::None, u"эту"},     // the feminine does not ask
        {u"одно", 4, 1, PronounNumber::None, u"одно"},   // nor does the neuter
        {u"своё", 7, 0, PronounNumber::None, u"своём"},  // ё kept
        {u"свое", 7, 0, PronounNumber::None, u"своем"},  // written without it
        {u"весь", 7, 0, PronounNumber::None, u"всем"},
        {u"все", 2, 0, PronounNumber::None, u"всех"},     // the plural by default
        {u"все", 2, 0, PronounNumber::Neuter, u"всего"}, // «всё» written without ё
        {u"все", 4, 1, PronounNumber::Neuter, u"все"},
        {u"сама", 4, 0, PronounNumber::None, u"саму"},
        {u"тот", 6, 0, PronounNumber::None, u"тем"},
        {u"то", 2, 0, PronounNumber::None, u""},   // the particle
        {u"каждый", 2, 0, PronounNumber::None, u""}, // the engine's own
        {u"договор", 2, 0, PronounNumber::None, u""},
        {u"наш", 0, 0, PronounNumber::None, u""},
        {u"наш", 8, 0, PronounNumber::None, u""},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        EXPECT_EQ(DeclineAgreeingPronoun(word, c.fieldCase, c.animate, c.number), QString::fromUtf16(c.expected))
            << word.toStdString() << ", case " << c.fieldCase << ", animate " << c.animate;
    }
    EXPECT_EQ(AgreeingPronounNumber(u"все"), PronounNumber::NeuterOrPlural);
    EXPECT_EQ(AgreeingPronounNumber(u"моё"), PronounNumber::Neuter);
    EXPECT_EQ(AgreeingPronounNumber(u"мое"), PronounNumber::Neuter);
    EXPECT_EQ(AgreeingPronounNumber(u"весь"), PronounNumber::Masculine);
    EXPECT_EQ(AgreeingPronounNumber(u"то"), PronounNumber::None);
}

// Members of a list after a comma: a pronoun with its noun, and nouns with
// abbreviations in capitals joined by «и», «или» (the nouns decline, the
// abbreviations stay).
TEST(AgreeingPronouns, ListMembersWithPronounsAndAbbreviations)
{
    ASSERT_TRUE(HasWordForms());
    ExpectForms({
        {"паспорт, ИНН и СНИЛС", "паспорта, ИНН и СНИЛС|паспорту, ИНН и СНИЛС|паспорт, ИНН и СНИЛС|"
                                 "паспортом, ИНН и СНИЛС|паспорте, ИНН и СНИЛС"},
        {"паспорт, ИНН или СНИЛС", "паспорта, ИНН или СНИЛС|паспорту, ИНН или СНИЛС|паспорт, ИНН или СНИЛС|"
                                   "паспортом, ИНН или СНИЛС|паспорте, ИНН или СНИЛС"},
        {"паспорт, акт и ИНН", "паспорта, акта и ИНН|паспорту, акту и ИНН|паспорт, акт и ИНН|паспортом, актом и ИНН|"
                               "паспорте, акте и ИНН"},
        {"договор, акт и счёт", "договора, акта и счёта|договору, акту и счёту|договор, акт и счёт|"
                                "договором, актом и счётом|договоре, акте и счёте"},
        {"моя доля, ваша доля", "моей доли, вашей доли|моей доле, вашей доле|мою долю, вашу долю|"
                                "моей долей, вашей долей|моей доле, вашей доле"},
        {"договор, наша компания", "договора, нашей компании|договору, нашей компании|договор, нашу компанию|"
                                   "договором, нашей компанией|договоре, нашей компании"},
        {"договор, все приложения и акт",
         "договора, всех приложений и акта|договору, всем приложениям и акту|договор, все приложения и акт|"
         "договором, всеми приложениями и актом|договоре, всех приложениях и акте"},
    });
}

// A position with its complement before a person's name: the head and the words
// that agree with it decline, the complement keeps its case, the name declines;
// a pronoun in front of the position agrees with it (the words before a name
// decline by their own path, not the head's).
TEST(AgreeingPronouns, PositionComplementAndName)
{
    ASSERT_TRUE(HasWordForms());
    ExpectForms({
        {"ведущий специалист отдела кадров Белова Ольга Андреевна",
         "ведущего специалиста отдела кадров Беловой Ольги Андреевны|"
         "ведущему специалисту отдела кадров Беловой Ольге Андреевне|"
         "ведущего специалиста отдела кадров Белову Ольгу Андреевну|"
         "ведущим специалистом отдела кадров Беловой Ольгой Андреевной|"
         "ведущем специалисте отдела кадров Беловой Ольге Андреевне"},
        // A hyphenated head, and a complement whose letters also read as a nominative.
        {"главный специалист-эксперт отдела контроля Иванов Иван Иванович",
         "главного специалиста-эксперта отдела контроля Иванова Ивана Ивановича|"
         "главному специалисту-эксперту отдела контроля Иванову Ивану Ивановичу|"
         "главного специалиста-эксперта отдела контроля Иванова Ивана Ивановича|"
         "главным специалистом-экспертом отдела контроля Ивановым Иваном Ивановичем|"
         "главном специалисте-эксперте отдела контроля Иванове Иване Ивановиче"},
        {"вице-президент банка Петрова Анна Ивановна",
         "вице-президента банка Петровой Анны Ивановны|вице-президенту банка Петровой Анне Ивановне|"
         "вице-президента банка Петрову Анну Ивановну|вице-президентом банка Петровой Анной Ивановной|"
         "вице-президенте банка Петровой Анне Ивановне"},
        {"наш сотрудник Иванов Иван Иванович",
         "нашего сотрудника Иванова Ивана Ивановича|нашему сотруднику Иванову Ивану Ивановичу|"
         "нашего сотрудника Иванова Ивана Ивановича|нашим сотрудником Ивановым Иваном Ивановичем|"
         "нашем сотруднике Иванове Иване Ивановиче"},
        {"наша сотрудница Иванова Анна Петровна",
         "нашей сотрудницы Ивановой Анны Петровны|нашей сотруднице Ивановой Анне Петровне|"
         "нашу сотрудницу Иванову Анну Петровну|нашей сотрудницей Ивановой Анной Петровной|"
         "нашей сотруднице Ивановой Анне Петровне"},
        {"ваша сотрудница Петрова А. А.",
         "вашей сотрудницы Петровой А. А.|вашей сотруднице Петровой А. А.|вашу сотрудницу Петрову А. А.|"
         "вашей сотрудницей Петровой А. А.|вашей сотруднице Петровой А. А."},
    });
}

// What --explain says names the pronouns' path and the members with
// abbreviations.
TEST(AgreeingPronouns, ExplainNamesThePronounsAndTheAbbreviations)
{
    ASSERT_TRUE(HasWordForms());
    struct Explained {
        const char* phrase;
        const char* ruleHas;
    };
    const Explained cases[] = {
        {"ваша организация", "«ваша» is a pronoun that agrees with its noun"},
        {"все наши обязательства", "«наши» is a pronoun that agrees with its noun"},
        {"тот же срок", "«тот» is a pronoun that agrees with its noun"},
        {"её представитель", "«её» is a possessive that never changes"},
        {"паспорт, ИНН и СНИЛС", "in «ИНН и СНИЛС» the nouns decline, the abbreviations in capitals stay"},
    };
    for (const Explained& c : cases) {
        const PhraseSplit split = ExplainPhraseSplit(QString::fromUtf8(c.phrase));
        EXPECT_TRUE(split.rule.contains(QString::fromUtf8(c.ruleHas))) << c.phrase << ": " << split.rule.toStdString();
    }
    // Words naming a person before the name: the complement named as kept is
    // kept in every case.
    const QString position = QStringLiteral("вице-президент банка Петрова Анна Ивановна");
    const PhraseSplit split = ExplainPhraseSplit(position);
    EXPECT_EQ(split.head, QStringLiteral("вице-президент Петрова Анна Ивановна"));
    EXPECT_EQ(split.tail, QStringLiteral("банка"));
    EXPECT_TRUE(split.rule.contains(QStringLiteral("keeps its case"))) << split.rule.toStdString();
    for (int fieldCase : kObliqueCases)
        EXPECT_TRUE(DeclinedAsAField(position, fieldCase).contains(QStringLiteral(" банка "))) << fieldCase;
    // A pronoun that ends the phrase has no noun to agree with: no note.
    EXPECT_FALSE(ExplainPhraseSplit(QStringLiteral("договор наш")).rule.contains(QStringLiteral("pronoun")));
}

} // namespace
