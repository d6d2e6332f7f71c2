// DeclineLongWordD: the table's structure, its coverage of words of four or more
// letters, its words in every case (the stem "пище", the first letter, the
// lengths), the probe stems (case 0 and case 5) and the correction.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

TEST(LongWordD, TableStructure)
{
    ExpectRuleTableStructure(LongWordDRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 93},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 44},
        {"unchanged; gender —; animacy —", 15},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 0", 1},
    });
    EXPECT_EQ(LongWordDRules().table().rows.size(), 153u);
    EXPECT_EQ(LongWordDRules().table().corrections.size(), 1u);
}

TEST(LongWordD, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    // Longer words behind the six letters read: first letter м or not, and the
    // stem "пище" in the word or not.
    EXPECT_EQ(UncoveredRuleWords(LongWordDRules(), u'д', {"о", "м", "мо", "пище", "опище"}, &words),
              QStringList());
    EXPECT_GT(words, 1000);
}

TEST(LongWordD, Words)
{
    ExpectWordForms(DeclineLongWordD, {
        {"город", {"город", "города", "городу", "город", "городом", "городе"}, 1, 0},
        {"завод", {"завод", "завода", "заводу", "завод", "заводом", "заводе"}, 1, 0},
        {"велосипед", {"велосипед", "велосипеда", "велосипеду", "велосипед", "велосипедом", "велосипеде"}, 1, 0},
        {"сосед", {"сосед", "соседа", "соседу", "соседа", "соседом", "соседе"}, 1, 1},
        {"леопард", {"леопард", "леопарда", "леопарду", "леопарда", "леопардом", "леопарде"}, 1, 1},
        {"инвалид", {"инвалид", "инвалида", "инвалиду", "инвалида", "инвалидом", "инвалиде"}, 1, 1},
        {"лорд", {"лорд", "лорда", "лорду", "лорда", "лордом", "лорде"}, 1, 1},
        // The stem "пище", anywhere in the word.
        {"пищевод", {"пищевод", "пищевода", "пищеводу", "пищевод", "пищеводом", "пищеводе"}, 1, 0},
        {"овощевод", {"овощевод", "овощевода", "овощеводу", "овощевода", "овощеводом", "овощеводе"}, 1, 1},
        {"рыбовод", {"рыбовод", "рыбовода", "рыбоводу", "рыбовода", "рыбоводом", "рыбоводе"}, 1, 1},
        // First letters: -реход.
        {"мореход", {"мореход", "морехода", "мореходу", "морехода", "мореходом", "мореходе"}, 1, 1},
        {"переход", {"переход", "перехода", "переходу", "переход", "переходом", "переходе"}, 1, 0},
        {"пешеход", {"пешеход", "пешехода", "пешеходу", "пешехода", "пешеходом", "пешеходе"}, 1, 1},
        // A capital М is not м.
        {"Мореход", {"Мореход", "Морехода", "Мореходу", "Мореход", "Мореходом", "Мореходе"}, 1, 0},
        // Lengths: -взвод, -овод, -сброд.
        {"взвод", {"взвод", "взвода", "взводу", "взвод", "взводом", "взводе"}, 1, 0},
        {"комвзвод", {"комвзвод", "комвзвода", "комвзводу", "комвзвода", "комвзводом", "комвзводе"}, 1, 1},
        {"повод", {"повод", "повода", "поводу", "повод", "поводом", "поводе"}, 1, 0},
        {"провод", {"провод", "провода", "проводу", "провод", "проводом", "проводе"}, 1, 0},
        {"хоровод", {"хоровод", "хоровода", "хороводу", "хоровод", "хороводом", "хороводе"}, 1, 0},
        {"садовод", {"садовод", "садовода", "садоводу", "садовода", "садоводом", "садоводе"}, 1, 1},
        {"сброд", {"сброд", "сброда", "сброду", "сброд", "сбродом", "сброде"}, 1, 0},
        {"осброд", {"осброд", "осброда", "осброду", "осброд", "осбродом", "осброде"}, 1, 0},      // six letters
        {"посброд", {"посброд", "посброда", "посброду", "посброда", "посбродом", "посброде"}, 1, 1}, // seven
        // Correction: гололёд is a thing (the table gives the accusative гололёда).
        {"гололёд", {"гололёд", "гололёда", "гололёду", "гололёд", "гололёдом", "гололёде"}, 1, 0},
        // Unchanged, nothing written.
        {"обЕд", {}},     // a capital 2nd letter: -[^агеёзийноруьюя]д
        {"шахмд", {}},    // -[^агеёзийноруьюя]д
        {"медовёд", {}},  // -[^л]ёд
    });
}

// The -ы handler's probe stems (four letters), case 0.
TEST(LongWordD, FourLetterProbeStems)
{
    ExpectWordForms(DeclineLongWordD, {
        {"овод", {"овод", "овода", "оводу", "овода", "оводом", "оводе"}, 1, 1},
        {"град", {"град", "града", "граду", "град", "градом", "граде"}, 1, 0},
        {"обед", {"обед", "обеда", "обеду", "обед", "обедом", "обеде"}, 1, 0},
        {"брод", {"брод", "брода", "броду", "брод", "бродом", "броде"}, 1, 0},
        {"вход", {"вход", "входа", "входу", "вход", "входом", "входе"}, 1, 0},
        {"клад", {"клад", "клада", "кладу", "клад", "кладом", "кладе"}, 1, 0},
    });
}

// Case 5, as the -ы handler's -ды rows ask it: every declined row appends ом.
TEST(LongWordD, InstrumentalProbe)
{
    struct Probe {
        QString stem;
        QString instrumental;
        int animacy;
    };
    const std::vector<Probe> probes = {
        {"обед", "обедом", 0},
        {"овод", "оводом", 1},
        {"сосед", "соседом", 1},
        {"гололёд", "гололёдом", 0},
        {"шахмд", "шахмд", -1},
    };
    // Other callers write through the scratch integer as their ignored out-pointer;
    // what counts is that the handler leaves it alone as pReserved.
    g_declScratch = 0;
    for (const Probe& p : probes) {
        int gender = 4;
        int animate = -1;
        EXPECT_EQ(DeclineLongWordD(p.stem, 5, &gender, &animate, &g_declScratch), p.instrumental)
            << p.stem.toStdString();
        EXPECT_EQ(animate, p.animacy) << p.stem.toStdString();
        EXPECT_EQ(gender, p.animacy == -1 ? 4 : 1) << p.stem.toStdString();
    }
    EXPECT_EQ(g_declScratch, 0);
}

TEST(LongWordD, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordDRules();
    EXPECT_EQ(DecidingRuleRow(table, "пищевод"), "-щевод {length ≥ 5; contains \"пище\"}");
    EXPECT_EQ(DecidingRuleRow(table, "овощевод"), "-щевод {length ≥ 5; does not contain \"пище\"}");
    EXPECT_EQ(DecidingRuleRow(table, "мореход"), "-реход {length ≥ 5; first letter м}");
    EXPECT_EQ(DecidingRuleRow(table, "переход"), "-реход {length ≥ 5; first letter not м}");
    EXPECT_EQ(DecidingRuleRow(table, "взвод"), "-[^е]вод {length 5}");
    EXPECT_EQ(DecidingRuleRow(table, "комвзвод"), "-взвод {length ≥ 6}");
    EXPECT_EQ(DecidingRuleRow(table, "сброд"), "-брод {length 5}");
    EXPECT_EQ(DecidingRuleRow(table, "обед"), "-[блмтхц]ед");
    EXPECT_EQ(DecidingRuleRow(table, "гололёд"), "fix: -лёд");
    EXPECT_EQ(TableOutcome(table, "гололёд"), "Decl0_A_U_A_Om_E; gender 1; animacy 0");

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineWord("сосед", 4, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordD");
    EXPECT_EQ(trace.rule, "-о[вс]ед");
}

} // namespace
