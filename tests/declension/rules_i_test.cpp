// DeclineLongWordI: the table's structure, its coverage, its words in every case, the
// animacy probes of the г, х, ч and ш branches, the hand-over to DeclineLongWordKi,
// the plural adjectives in -ьи, двести, the corrections and the rule trace.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"
#include "rules_i_ki_testing.h"

namespace {

constexpr int kNwI = kNotWritten;

// A plural that takes -ей, -ям, -ями, -ях on the word less its -и; the accusative
// is the genitive for persons (animacy 1), the nominative for things.
WordForms PluralEj(const QString& word, int animacy)
{
    const QString stem = word.chopped(1);
    return {word, {word, stem + "ей", stem + "ям", animacy == 1 ? stem + "ей" : word, stem + "ями", stem + "ях"},
            4, animacy, stem};
}

// Real words for the probe rows: for each pattern, one whose singular the probed
// handler reports animate and one it does not (the witness search builds words from
// the pattern alone and cannot tell).
const QStringList kProbeWitnesses = {
    "педагоги", "итоги", "демагоги", "синагоги", "монахи", "казахи", "страхи", "размахи", "падишахи",
    "врачи", "калачи", "москвичи", "кирпичи", "малыши", "камыши", "латыши", "шалаши", "карандаши",
};

TEST(LongWordI, TableStructure)
{
    // The outcomes in the order in which the table first uses them; a probe pattern
    // is two rows, one per answer.
    ExpectProbedTableStructure(LongWordIRules(), {
        {"DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy —", 10},
        {"DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1", 12},
        {"unchanged; gender —; animacy —", 30},
        {"DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy —", 57},
        {"DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1", 16},
        {"DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 86},
        {"DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy —", 96},
        {"DeclI_0_Am_I_Ami_Ah; gender 4; animacy —", 135},
        {"DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1", 65},
        {"DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1", 1}, // -ромыги: the gender written first
        {"DeclQgi_Eg_Qgam_Qgi_Qgami_Qgah; gender 4; animacy —", 1},
        {"DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy —", 3},
        {"DeclI_Ej_Am_I_Ami_Ah; gender 4; animacy —", 55},
        {"DeclI_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1", 36},
        {"DeclI_0_Am_I_Ami_Ah; gender 4; animacy 1", 1},
        {"DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy 1", 2},
        {"DeclI_J_Jam_I_Jami_Jah; gender 4; animacy —", 11},
        {"DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy 1", 3},
        {"hand over to DeclineLongWordKi; gender —; animacy —", 1},
        {"DeclLi_Elq_Ljam_Li_Ljami_Ljah; gender 4; animacy —", 3},
        {"DeclI_Q_Jam_I_Jami_Jah; gender 4; animacy —", 3},
        {"unchanged; gender 2; animacy 1", 1},
        {"DeclI_Q_Jam_Q_Jami_Jah; gender 4; animacy 1", 1},
        {"DeclNi_En_Njam_En_Njami_Njah; gender 4; animacy —", 1},
        {"DeclNi_En_Njam_Ni_Njami_Njah; gender 4; animacy —", 1},
        {"DeclNi_Enq_Njam_Ni_Njami_Njah; gender 4; animacy —", 1},
        {"DeclNi_Onq_Njam_Ni_Njami_Njah; gender 4; animacy —", 1},
        {"DeclI_Ej_Jam_Ej_Qmi_Jah; gender 4; animacy 1", 2},
        {"DeclI_Ej_Jam_I_Qmi_Jah; gender 4; animacy 1", 1},
        {"DeclI_Ej_Jam_I_Qmi_Jah; gender 4; animacy —", 1},
        {"unchanged; gender 4; animacy —", 2},
        {"DeclNumeralTwoHundred; gender 4; animacy —", 1},
        {"DeclI_0_Am_I_Ami_Ah; gender —; animacy —", 11},
        {"DeclI_0_Am_0_Ami_Ah; gender —; animacy 1", 5},
        {"DeclI_Ov_Am_I_Ami_Ah; gender —; animacy —", 3},
        {"DeclI_0_Am_0_Ami_Ah; gender 4; animacy —", 1},
        {"DeclI_Ej_Am_I_Ami_Ah; gender —; animacy —", 3},
        {"DeclI_Ej_Am_Ej_Ami_Ah; gender —; animacy 1", 2},
        {"Decl0_H_M_Anim_Mi_H (caller's animacy); gender 4; animacy —", 7},
        {"DeclQi_Ih_Im_Anim_Imi_Ih (caller's animacy); gender 4; animacy —", 3},
        {"DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy —", 2},
        {"DeclQi_Ej_Qjam_Ej_Qjami_Qjah; gender 4; animacy 1", 1},
        {"DeclQi_Ej_Qjam_Qi_Qjami_Qjah; gender 4; animacy —", 1},
    }, kProbeWitnesses);
    EXPECT_EQ(LongWordIRules().table().rows.size(), 679u);
    EXPECT_EQ(LongWordIRules().table().corrections.size(), 34u);
}

// Every word of five or more letters ending -и matches a row: the letters the rows
// tell apart at positions 2 to 6, the first letters д and other, the lengths. (The
// rows are written for the dispatcher's words: a four-letter word may match none,
// as -[^р]анги {length 5} and -[^лрт]анги {length ≥ 6} leave out анги.)
TEST(LongWordI, EveryWordMatchesARow)
{
    int words = 0;
    QStringList longer;
    for (const QString& word : UncoveredRuleWords(LongWordIRules(), u'и', {"д", "о", "ко", "дво"}, &words, 1000000))
        if (word.size() >= 5)
            longer << word;
    EXPECT_EQ(longer, QStringList());
    EXPECT_GT(words, 10000);
}

// The examples and edge cases of the table in six cases: gender and animacy as
// written (kNwI: not written), and the form for case 0.
TEST(LongWordI, Words)
{
    ExpectWordForms(DeclineLongWordI, {
        {"книги", {"книги", "книг", "книгам", "книги", "книгами", "книгах"}, 4, kNwI, "книг"},
        {"лошади", {"лошади", "лошадей", "лошадям", "лошадей", "лошадями", "лошадях"}, 4, 1, "лошад"},
        {"деревни", {"деревни", "деревень", "деревням", "деревни", "деревнями", "деревнях"}, 4, kNwI, "дерев"},
        {"туфли", {"туфли", "туфель", "туфлям", "туфли", "туфлями", "туфлях"}, 4, kNwI, "туф"},
        {"семьи", {"семьи", "семей", "семьям", "семьи", "семьями", "семьях"}, 4, kNwI, "сем"},
        {"судьи", {"судьи", "судей", "судьям", "судей", "судьями", "судьях"}, 4, 1, "суд"},
        {"воробьи", {"воробьи", "воробьев", "воробьям", "воробьев", "воробьями", "воробьях"}, 4, 1, "воробь"},
        {"дочери", {"дочери", "дочерей", "дочерям", "дочерей", "дочерьми", "дочерях"}, 4, 1, "дочер"},
        {"двери", {"двери", "дверей", "дверям", "двери", "дверьми", "дверях"}, 4, kNwI, "двер"},
        {"новости", {"новости", "новостей", "новостям", "новости", "новостями", "новостях"}, 4, kNwI, "новост"},
        {"компании", {"компании", "компаний", "компаниям", "компании", "компаниями", "компаниях"}, 4, kNwI, "компани"},
        {"комиссии", {"комиссии", "комиссий", "комиссиям", "комиссии", "комиссиями", "комиссиях"}, 4, kNwI, "комисси"},
        {"злодеи", {"злодеи", "злодеев", "злодеям", "злодеев", "злодеями", "злодеях"}, 4, 1, "злоде"},
        {"музеи", {"музеи", "музеев", "музеям", "музеи", "музеями", "музеях"}, 4, kNwI, "музе"},
        {"сотни", {"сотни", "сотен", "сотням", "сотни", "сотнями", "сотнях"}, 4, kNwI, "сот"},
        // Length: дроги of five letters, отроги of six, недотроги longer; сапоги
        // (6th letter с) against апоги (no 6th letter: probed, итог-like).
        {"дроги", {"дроги", "дрог", "дрогам", "дроги", "дрогами", "дрогах"}, 4, kNwI, "дрог"},
        {"отроги", {"отроги", "отрогов", "отрогам", "отроги", "отрогами", "отрогах"}, 4, kNwI, "отрог"},
        {"недотроги", {"недотроги", "недотрог", "недотрогам", "недотроги", "недотрогами", "недотрогах"}, 4, kNwI,
         "недотрог"},
        {"сапоги", {"сапоги", "сапог", "сапогам", "сапоги", "сапогами", "сапогах"}, 4, kNwI, "сапог"},
        {"апоги", {"апоги", "апогов", "апогам", "апоги", "апогами", "апогах"}, 4, kNwI, "апог"},
        {"мусги", {"мусги", "мусгов", "мусгам", "мусгов", "мусгами", "мусгах"}, 4, 1, "мусг"}, // -сги
        // -вести: вести, двести, and every other -вести word left as it is, gender 4
        // (повести, which a correction declines, in LongWordI.Corrections).
        {"вести", {"вести", "вестей", "вестям", "вести", "вестями", "вестях"}, 4, kNwI, "вест"},
        {"двести", {"двести", "двухсот", "двумстам", "двести", "двумястами", "двухстах"}, 4, kNwI},
        {"навести", {}, 4, kNwI},
        {"провести", {}, 4, kNwI},
        {"квести", {}, 4, kNwI},
        // нелли: a feminine name, left as it is.
        {"нелли", {}, 2, 1},
        // No gender written: the caller's stays.
        {"орехи", {"орехи", "орехов", "орехам", "орехи", "орехами", "орехах"}, kNwI, kNwI, "орех"},
        {"задачи", {"задачи", "задач", "задачам", "задачи", "задачами", "задачах"}, kNwI, kNwI, "задач"},
        {"плечи", {"плечи", "плеч", "плечам", "плечи", "плечами", "плечах"}, kNwI, kNwI, "плеч"},
        {"мачехи", {"мачехи", "мачех", "мачехам", "мачех", "мачехами", "мачехах"}, kNwI, 1, "мачех"},
        // -ромыги writes its gender first: both values arrive.
        {"проромыги", {"проромыги", "проромыг", "проромыгам", "проромыг", "проромыгами", "проромыгах"}, 4, 1,
         "проромыг"},
        // Unchanged, nothing written.
        {"бакги", {}},    // -[^аезилнорсуыьюя]ги: к at position 3
        {"бонбоми", {}},  // м before -и
        {"фойи", {}},     // й before -и (four letters: the handler reads no further)
        {"книгZи", {}},   // a non-letter before -и
        {"кнGги", {}},    // a non-letter at position 3 of -ги
    });
}

// The probe: the singular handler of г, х, ч or ш decides the animate or the
// inanimate plural; gender 4 replaces what it wrote (1).
TEST(LongWordI, ProbeDecidesTheAnimacy)
{
    ExpectWordForms(DeclineLongWordI, {
        {"педагоги", {"педагоги", "педагогов", "педагогам", "педагогов", "педагогами", "педагогах"}, 4, 1,
         "педагог"},
        {"итоги", {"итоги", "итогов", "итогам", "итоги", "итогами", "итогах"}, 4, kNwI, "итог"},
        {"монахи", {"монахи", "монахов", "монахам", "монахов", "монахами", "монахах"}, 4, 1, "монах"},
        {"страхи", {"страхи", "страхов", "страхам", "страхи", "страхами", "страхах"}, 4, kNwI, "страх"},
        {"врачи", {"врачи", "врачей", "врачам", "врачей", "врачами", "врачах"}, 4, 1, "врач"},
        {"калачи", {"калачи", "калачей", "калачам", "калачи", "калачами", "калачах"}, 4, kNwI, "калач"},
        {"москвичи", {"москвичи", "москвичей", "москвичам", "москвичей", "москвичами", "москвичах"}, 4, 1,
         "москвич"},
        {"кирпичи", {"кирпичи", "кирпичей", "кирпичам", "кирпичи", "кирпичами", "кирпичах"}, 4, kNwI, "кирпич"},
        {"малыши", {"малыши", "малышей", "малышам", "малышей", "малышами", "малышах"}, 4, 1, "малыш"},
        {"камыши", {"камыши", "камышей", "камышам", "камыши", "камышами", "камышах"}, 4, kNwI, "камыш"},
        {"карандаши", {"карандаши", "карандашей", "карандашам", "карандаши", "карандашами", "карандашах"}, 4, kNwI,
         "карандаш"},
        // The probed handler knows nothing of the stem (made-up words): the plural is
        // inanimate, gender 4, animacy untouched.
        {"нинчуги", {"нинчуги", "нинчугов", "нинчугам", "нинчуги", "нинчугами", "нинчугах"}, 4, kNwI, "нинчуг"},
        {"бурахи", {"бурахи", "бурахов", "бурахам", "бурахи", "бурахами", "бурахах"}, 4, kNwI, "бурах"},
    });
}

// The probe writes the gender of the singular through the caller's pointer and
// animacy into the handler's own variable; the row then writes gender 4.
TEST(LongWordI, ProbeGenderIsReplaced)
{
    int gender = 0;
    int animate = 0;
    EXPECT_EQ(DeclineLongWordG("педагог", 0, &gender, &animate, &g_declScratch), "педагог");
    EXPECT_EQ(gender, 1);
    for (const char* word : {"педагоги", "итоги", "бурахи"}) {
        gender = 0;
        animate = 5;
        DeclineLongWordI(word, 2, &gender, &animate, &g_declScratch);
        EXPECT_EQ(gender, 4) << word;
    }
    // An inanimate answer writes no animacy: the caller's value stays.
    animate = 5;
    DeclineLongWordI("итоги", 4, &gender, &animate, &g_declScratch);
    EXPECT_EQ(animate, 5);
}

// Words with к before -и: DeclineLongWordKi's result and writes, nothing of its own.
TEST(LongWordI, HandsKiWordsOver)
{
    for (const char* word : {"ученики", "знаки", "сумки", "гайки", "немецки", "собаки", "подростки"}) {
        for (int declCase = 0; declCase <= 6; ++declCase) {
            int gI = 77, aI = 77, gKi = 77, aKi = 77;
            int reserved = 77;
            const QString viaI = DeclineLongWordI(word, declCase, &gI, &aI, &reserved);
            const QString direct = DeclineLongWordKi(word, declCase, &gKi, &aKi, &g_declScratch);
            EXPECT_EQ(viaI, direct) << word << " case " << declCase;
            EXPECT_EQ(gI, gKi) << word;
            EXPECT_EQ(aI, aKi) << word;
            EXPECT_EQ(reserved, 77) << word;
        }
    }
    // немецки: nothing written on either side.
    int gender = 77, animate = 77;
    EXPECT_EQ(DeclineLongWordI("немецки", 2, &gender, &animate, &g_declScratch), "немецки");
    EXPECT_EQ(gender, 77);
    EXPECT_EQ(animate, 77);
}

// The -ьи adjectives take the caller's animacy for the accusative and leave it as it
// was.
TEST(LongWordI, AdjectivesFollowTheCallersAnimacy)
{
    struct Case {
        const char* word;
        int callerAnimacy;
        const char* accusative;
        const char* genitive;
    };
    const Case cases[] = {
        {"лисьи", 0, "лисьи", "лисьих"},
        {"лисьи", 1, "лисьих", "лисьих"},
        {"ничьи", 0, "ничьи", "ничьих"},
        {"ничьи", 1, "ничьих", "ничьих"},
        {"медвежьи", 0, "медвежьи", "медвежьих"},
        {"медвежьи", 1, "медвежьих", "медвежьих"},
        {"волчьи", 0, "волчьи", "волчьих"}, // a correction of -[^иу]чьи
        {"волчьи", 1, "волчьих", "волчьих"},
        {"птичьи", 0, "птичьи", "птичьих"},
        {"птичьи", 1, "птичьих", "птичьих"},
    };
    for (const Case& c : cases) {
        int gender = 0;
        int animate = c.callerAnimacy;
        EXPECT_EQ(DeclineLongWordI(c.word, 4, &gender, &animate, &g_declScratch), c.accusative) << c.word;
        EXPECT_EQ(animate, c.callerAnimacy) << c.word;
        EXPECT_EQ(gender, 4) << c.word;
        EXPECT_EQ(DeclineLongWordI(c.word, 2, &gender, &animate, &g_declScratch), c.genitive) << c.word;
    }
    ExpectWordForms(DeclineLongWordI, {
        {"волчьи", {"волчьи", "волчьих", "волчьим", "волчьих", "волчьими", "волчьих"}, 4, kNwI},
        {"ручьи", {"ручьи", "ручьев", "ручьям", "ручьи", "ручьями", "ручьях"}, 4, kNwI, "ручь"},
    });
}

// The corrections: the forms the table gave wrongly (see the handler's file).
TEST(LongWordI, Corrections)
{
    ExpectWordForms(DeclineLongWordI, {
        {"враги", {"враги", "врагов", "врагам", "врагов", "врагами", "врагах"}, 4, 1, "враг"},
        {"овраги", {"овраги", "оврагов", "оврагам", "овраги", "оврагами", "оврагах"}, 4, kNwI, "овраг"},
        {"соседи", {"соседи", "соседей", "соседям", "соседей", "соседями", "соседях"}, 4, 1, "сосед"},
        {"медведи", {"медведи", "медведей", "медведям", "медведей", "медведями", "медведях"}, 4, 1, "медвед"},
        {"площади", {"площади", "площадей", "площадям", "площади", "площадями", "площадях"}, 4, kNwI, "площад"},
        {"тетради", {"тетради", "тетрадей", "тетрадям", "тетради", "тетрадями", "тетрадях"}, 4, kNwI, "тетрад"},
        {"песни", {"песни", "песен", "песням", "песни", "песнями", "песнях"}, 4, kNwI, "пес"},
        {"басни", {"басни", "басен", "басням", "басни", "баснями", "баснях"}, 4, kNwI, "бас"},
        {"батареи", {"батареи", "батарей", "батареям", "батареи", "батареями", "батареях"}, 4, kNwI, "батаре"},
        {"галереи", {"галереи", "галерей", "галереям", "галереи", "галереями", "галереях"}, 4, kNwI, "галере"},
        {"лотереи", {"лотереи", "лотерей", "лотереям", "лотереи", "лотереями", "лотереях"}, 4, kNwI, "лотере"},
        {"аллеи", {"аллеи", "аллей", "аллеям", "аллеи", "аллеями", "аллеях"}, 4, kNwI, "алле"},
        {"орхидеи", {"орхидеи", "орхидей", "орхидеям", "орхидеи", "орхидеями", "орхидеях"}, 4, kNwI, "орхиде"},
        {"ливреи", {"ливреи", "ливрей", "ливреям", "ливреи", "ливреями", "ливреях"}, 4, kNwI, "ливре"},
        {"ассамблеи", {"ассамблеи", "ассамблей", "ассамблеям", "ассамблеи", "ассамблеями", "ассамблеях"}, 4, kNwI,
         "ассамбле"},
        {"эпопеи", {"эпопеи", "эпопей", "эпопеям", "эпопеи", "эпопеями", "эпопеях"}, 4, kNwI, "эпопе"},
        {"недели", {"недели", "недель", "неделям", "недели", "неделями", "неделях"}, 4, kNwI, "недел"},
        {"претензии", {"претензии", "претензий", "претензиям", "претензии", "претензиями", "претензиях"}, 4, kNwI,
         "претензи"},
        {"лицензии", {"лицензии", "лицензий", "лицензиям", "лицензии", "лицензиями", "лицензиях"}, 4, kNwI,
         "лицензи"},
        {"копии", {"копии", "копий", "копиям", "копии", "копиями", "копиях"}, 4, kNwI, "копи"},
        {"реликвии", {"реликвии", "реликвий", "реликвиям", "реликвии", "реликвиями", "реликвиях"}, 4, kNwI,
         "реликви"},
        {"монархии", {"монархии", "монархий", "монархиям", "монархии", "монархиями", "монархиях"}, 4, kNwI,
         "монархи"},
        {"матери", {"матери", "матерей", "матерям", "матерей", "матерями", "матерях"}, 4, 1, "матер"},
        {"звери", {"звери", "зверей", "зверям", "зверей", "зверьми", "зверях"}, 4, 1, "звер"},
        // Neighbours the corrections leave on their rows.
        {"лошади", {"лошади", "лошадей", "лошадям", "лошадей", "лошадями", "лошадях"}, 4, 1, "лошад"},
        {"евреи", {"евреи", "евреев", "евреям", "евреев", "евреями", "евреях"}, 4, 1, "евре"},
        {"модели", {"модели", "моделей", "моделям", "модели", "моделями", "моделях"}, 4, kNwI, "модел"},
        {"потери", {"потери", "потерь", "потерям", "потери", "потерями", "потерях"}, 4, kNwI, "потер"},
        {"впоследствии", {}, kNwI, kNwI},
        // The plurals of persons the -чик corrections leave, through their probe.
        {"учётчики", {"учётчики", "учётчиков", "учётчикам", "учётчиков", "учётчиками", "учётчиках"}, 4, 1, "учётчик"},
        {"раздатчики", {"раздатчики", "раздатчиков", "раздатчикам", "раздатчиков", "раздатчиками", "раздатчиках"}, 4,
         1, "раздатчик"},
        {"счётчики", {"счётчики", "счётчиков", "счётчикам", "счётчики", "счётчиками", "счётчиках"}, 4, 0, "счётчик"},
        // Devices in -тели are things: accusative двигатели, not двигателей.
        PluralEj("двигатели", kNwI), PluralEj("электродвигатели", kNwI), PluralEj("выключатели", kNwI),
        PluralEj("переключатели", kNwI), PluralEj("указатели", kNwI), PluralEj("показатели", kNwI),
        PluralEj("знаменатели", kNwI), PluralEj("числители", kNwI), PluralEj("множители", kNwI),
        PluralEj("усилители", kNwI), PluralEj("нагреватели", kNwI), PluralEj("смесители", kNwI),
        PluralEj("удлинители", kNwI),
        // ... and the persons in -тели that the row means stay animate.
        PluralEj("покупатели", 1), PluralEj("водители", 1), PluralEj("заявители", 1), PluralEj("поджигатели", 1),
        PluralEj("предсказатели", 1), PluralEj("мыслители", 1), PluralEj("заместители", 1),
        // The plurals of the listed -тель things; the contract parties stay persons.
        PluralEj("предохранители", 0), PluralEj("огнетушители", 0), PluralEj("глушители", 0),
        PluralEj("накопители", 0), PluralEj("преобразователи", 0), PluralEj("растворители", 0),
        PluralEj("путеводители", 0), PluralEj("шпатели", 0), PluralEj("электропреобразователи", 0),
        PluralEj("поручители", 1), PluralEj("залогодержатели", 1), PluralEj("страхователи", 1),
        PluralEj("правообладатели", 1), PluralEj("изготовители", 1), PluralEj("учредители", 1),
        PluralEj("пользователи", 1), PluralEj("держатели", 1), PluralEj("носители", 1),
        // повести, the plural of повесть, declines; the verbs in -вести stay.
        PluralEj("повести", kNwI),
        {"провести", {}, 4, kNwI},
        {"довести", {}, 4, kNwI},
        // Persons in -ладчик, through their probe; a machine keeps its row.
        {"наладчики", {"наладчики", "наладчиков", "наладчикам", "наладчиков", "наладчиками", "наладчиках"}, 4, 1,
         "наладчик"},
        {"вкладчики", {"вкладчики", "вкладчиков", "вкладчикам", "вкладчиков", "вкладчиками", "вкладчиках"}, 4, 1,
         "вкладчик"},
        {"путеукладчики",
         {"путеукладчики", "путеукладчиков", "путеукладчикам", "путеукладчики", "путеукладчиками", "путеукладчиках"},
         4, 0, "путеукладчик"},
    });
}

TEST(LongWordI, TraceNamesTheRowAndTheProbe)
{
    struct TraceCase {
        QString word;
        QString rule;
    };
    const std::vector<TraceCase> cases = {
        {"книги", "-книги"},
        {"двести", "-вести {length 6; first letter д}"},
        {"педагоги", "-[^н]агоги {length ≥ 6; DeclineLongWordG reports animacy not 0} > DeclineLongWordG -[бгднц]ог"},
        {"итоги", "-[^вглнопр]оги {DeclineLongWordG reports animacy 0} > DeclineLongWordG -[жпт]ог"},
        {"врачи", "-[^вдк]ачи {DeclineLongWordCh reports animacy not 0} > DeclineLongWordCh врач"},
        {"малыши", "-[^р]ыши {DeclineLongWordSh reports animacy not 0} > DeclineLongWordSh fix: алыш"},
        {"монахи", "-[^бвмпт]ахи {DeclineLongWordH reports animacy not 0} > DeclineLongWordH онах"},
        {"враги", "fix: -[^о]враги"},
        {"предохранители", "list: a thing in -тели"},
        // The hand-over, and the probe DeclineLongWordKi makes.
        {"сумки", "-ки > DeclineLongWordKi -[^о]умки"},
        {"ученики",
         "-ки > DeclineLongWordKi -[^иох]ники {DeclineLongWordK reports animacy not 0} > DeclineLongWordK -у[жч]еник"},
        {"знаки", "-ки > DeclineLongWordKi -[^бвжкрст]аки {DeclineLongWordK reports animacy 0} > DeclineLongWordK -[^ру]нак"},
    };
    for (const TraceCase& c : cases) {
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        int gender = 0;
        int animate = 0;
        DeclineWord(c.word, 2, &gender, &animate, &g_declScratch);
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordI") << c.word.toStdString();
        QString rule = trace.rule;
        if (!trace.probe.isEmpty())
            rule += QStringLiteral(" > ") + trace.probe;
        EXPECT_EQ(rule, c.rule) << c.word.toStdString();
    }
}

} // namespace
