// DeclineLongWordM: the table's structure, its coverage of words of four or more
// letters, its words in every case (the заём type, the rows that leave the
// animacy alone), the probe stems and the correction.
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

TEST(LongWordM, TableStructure)
{
    ExpectRuleTableStructure(LongWordMRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy —", 16},
        {"unchanged; gender —; animacy —", 19},
        {"DeclEm_Jma_Jmu_Em_Jmom_Jme; gender 1; animacy —", 6},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 21},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 48},
    });
    EXPECT_EQ(LongWordMRules().table().rows.size(), 110u);
    EXPECT_EQ(LongWordMRules().table().corrections.size(), 2u);
}

TEST(LongWordM, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    EXPECT_EQ(UncoveredRuleWords(LongWordMRules(), u'м', {"о", "ма"}, &words), QStringList());
    EXPECT_GT(words, 1000);
}

TEST(LongWordM, Words)
{
    ExpectWordForms(DeclineLongWordM, {
        {"максим", {"максим", "максима", "максиму", "максима", "максимом", "максиме"}, 1, 1},
        {"вадим", {"вадим", "вадима", "вадиму", "вадима", "вадимом", "вадиме"}, 1, 1},
        {"отчим", {"отчим", "отчима", "отчиму", "отчима", "отчимом", "отчиме"}, 1, 1},
        {"пилигрим", {"пилигрим", "пилигрима", "пилигриму", "пилигрима", "пилигримом", "пилигриме"}, 1, 1},
        {"режим", {"режим", "режима", "режиму", "режим", "режимом", "режиме"}, 1, 0},
        {"ефрем", {"ефрем", "ефрема", "ефрему", "ефрема", "ефремом", "ефреме"}, 1, 1},
        {"артём", {"артём", "артёма", "артёму", "артёма", "артёмом", "артёме"}, 1, 1},
        {"артем", {"артем", "артема", "артему", "артема", "артемом", "артеме"}, 1, 1},
        {"тотем", {"тотем", "тотема", "тотему", "тотем", "тотемом", "тотеме"}, 1, 0},
        {"агроном", {"агроном", "агронома", "агроному", "агронома", "агрономом", "агрономе"}, 1, 1},
        {"анатом", {"анатом", "анатома", "анатому", "анатома", "анатомом", "анатоме"}, 1, 1},
        {"жандарм", {"жандарм", "жандарма", "жандарму", "жандарма", "жандармом", "жандарме"}, 1, 1},
        {"индивидуум", {"индивидуум", "индивидуума", "индивидууму", "индивидуума", "индивидуумом", "индивидууме"}, 1, 1},
        // Correction: налим is a fish (the table's -[^а]лим gives 0).
        {"налим", {"налим", "налима", "налиму", "налима", "налимом", "налиме"}, 1, 1},
        {"костюм", {"костюм", "костюма", "костюму", "костюм", "костюмом", "костюме"}, 1, 0},
        {"алгоритм", {"алгоритм", "алгоритма", "алгоритму", "алгоритм", "алгоритмом", "алгоритме"}, 1, 0},
        // Gender 1, the animacy left as the caller had it.
        {"организм", {"организм", "организма", "организму", "организм", "организмом", "организме"}, 1, kNotWritten},
        {"альбом", {"альбом", "альбома", "альбому", "альбом", "альбомом", "альбоме"}, 1, kNotWritten},
        {"ислам", {"ислам", "ислама", "исламу", "ислам", "исламом", "исламе"}, 1, kNotWritten},
        {"подъём", {"подъём", "подъёма", "подъёму", "подъём", "подъёмом", "подъёме"}, 1, kNotWritten},
        // The заём type: ем in the nominative and accusative, ё or not, and -айм.
        {"поднаём", {"поднаем", "поднайма", "поднайму", "поднаем", "поднаймом", "поднайме"}, 1, kNotWritten, "подна"},
        {"поднаем", {"поднаем", "поднайма", "поднайму", "поднаем", "поднаймом", "поднайме"}, 1, kNotWritten, "подна"},
        {"поднайм", {"поднаем", "поднайма", "поднайму", "поднаем", "поднаймом", "поднайме"}, 1, kNotWritten, "подна"},
        {"перенаём", {"перенаем", "перенайма", "перенайму", "перенаем", "перенаймом", "перенайме"}, 1, kNotWritten, "перена"},
        // Unchanged, nothing written.
        {"мадам", {}},   // -[^зилмрст]ам
        {"ислАм", {}},   // a capital 2nd letter
        {"максиМм", {}}, // a capital: -[^аеёзийлморстуфыьюя]м
        {"плёём", {}},   // -[^азиотъ]ём
    });
}

// The -ы handler's probe stems (four letters), case 0.
TEST(LongWordM, FourLetterProbeStems)
{
    ExpectWordForms(DeclineLongWordM, {
        {"атом", {"атом", "атома", "атому", "атом", "атомом", "атоме"}, 1, 0},
        {"гром", {"гром", "грома", "грому", "гром", "громом", "громе"}, 1, kNotWritten},
        {"шрам", {"шрам", "шрама", "шраму", "шрам", "шрамом", "шраме"}, 1, kNotWritten},
        {"тотм", {}},
        // Correction: гном (of гномы) is a being; the table's -[^о]ном gives 0.
        {"гном", {"гном", "гнома", "гному", "гнома", "гномом", "гноме"}, 1, 1},
        {"агном", {"агном", "агнома", "агному", "агном", "агномом", "агноме"}, 1, 0},
    });
}

// A row that writes no animacy leaves the caller's value, whatever it is.
TEST(LongWordM, AnimacyLeftAlone)
{
    for (const int before : {0, 1, 5}) {
        int gender = 4;
        int animate = before;
        EXPECT_EQ(DeclineLongWordM("альбом", 0, &gender, &animate, &g_declScratch), "альбом");
        EXPECT_EQ(animate, before);
        EXPECT_EQ(gender, 1);
    }
}

TEST(LongWordM, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordMRules();
    EXPECT_EQ(DecidingRuleRow(table, "альбом"), "-[блр]ом");
    EXPECT_EQ(DecidingRuleRow(table, "поднаём"), "-[де]наём");
    EXPECT_EQ(DecidingRuleRow(table, "поднайм"), "-[де]найм");
    EXPECT_EQ(DecidingRuleRow(table, "организм"), "-[аи]зм");
    EXPECT_EQ(DecidingRuleRow(table, "гном"), "fix: -гном {length 4}");
    EXPECT_EQ(TableOutcome(table, "гном"), "Decl0_A_U_0_Om_E; gender 1; animacy 0");
    EXPECT_EQ(DecidingRuleRow(table, "налим"), "fix: -налим");
    EXPECT_EQ(TableOutcome(table, "налим"), "Decl0_A_U_0_Om_E; gender 1; animacy 0");

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineWord("максим", 2, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordM");
    EXPECT_EQ(trace.rule, "-аксим");
}

} // namespace
