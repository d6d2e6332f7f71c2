// DeclineLongWordB: the table's structure, its coverage of words of four or more
// letters, its words in every case, the probe stems and the corrections.
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

TEST(LongWordB, TableStructure)
{
    ExpectRuleTableStructure(LongWordBRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 22},
        {"unchanged; gender —; animacy —", 10},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 10},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 0", 1},
        {"Decl0_A_U_0_Om_E; gender 1; animacy —", 1},
    });
    EXPECT_EQ(LongWordBRules().table().rows.size(), 44u);
    EXPECT_EQ(LongWordBRules().table().corrections.size(), 1u);
}

TEST(LongWordB, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    EXPECT_EQ(UncoveredRuleWords(LongWordBRules(), u'б', {"о", "ма"}, &words), QStringList());
    EXPECT_GT(words, 1000);
}

TEST(LongWordB, Words)
{
    ExpectWordForms(DeclineLongWordB, {
        {"лесоруб", {"лесоруб", "лесоруба", "лесорубу", "лесоруба", "лесорубом", "лесорубе"}, 1, 1},
        {"ледоруб", {"ледоруб", "ледоруба", "ледорубу", "ледоруб", "ледорубом", "ледорубе"}, 1, 0},
        {"ястреб", {"ястреб", "ястреба", "ястребу", "ястреба", "ястребом", "ястребе"}, 1, 1},
        {"ксенофоб", {"ксенофоб", "ксенофоба", "ксенофобу", "ксенофоба", "ксенофобом", "ксенофобе"}, 1, 1},
        {"сугроб", {"сугроб", "сугроба", "сугробу", "сугроб", "сугробом", "сугробе"}, 1, 0},
        {"микроб", {"микроб", "микроба", "микробу", "микроб", "микробом", "микробе"}, 1, 0},
        {"столб", {"столб", "столба", "столбу", "столб", "столбом", "столбе"}, 1, 0},
        {"сагиб", {"сагиб", "сагиба", "сагибу", "сагиба", "сагибом", "сагибе"}, 1, 1},
        {"изгиб", {"изгиб", "изгиба", "изгибу", "изгиб", "изгибом", "изгибе"}, 1, 0},
        {"араб", {"араб", "араба", "арабу", "араба", "арабом", "арабе"}, 1, 1},
        // Lengths: короб of five letters is a thing, a longer -короб a being.
        {"короб", {"короб", "короба", "коробу", "короб", "коробом", "коробе"}, 1, 0},
        {"скороб", {"скороб", "скороба", "скоробу", "скороба", "скоробом", "скоробе"}, 1, 1},
        // -лёб, -рёб: gender 1, the animacy left as it was.
        {"дорёб", {"дорёб", "дорёба", "дорёбу", "дорёб", "дорёбом", "дорёбе"}, 1, kNotWritten},
        // Correction: жизнелюб is a person (the table writes animacy 0).
        {"жизнелюб", {"жизнелюб", "жизнелюба", "жизнелюбу", "жизнелюба", "жизнелюбом", "жизнелюбе"}, 1, 1},
        // Unchanged, nothing written.
        {"кольб", {}},   // -[^аеёилморую]б
        {"кобоб", {}},   // -[^клнрсф]об
        {"лесоРуб", {}}, // a capital equals no letter: -[^гзлр]уб
        {"лесоpуб", {}}, // a Latin р
    });
}

// The -ы handler probes with the plural less -ы and case 0: the word comes back
// as it was, and only the animacy counts (none written: the stem is a thing).
TEST(LongWordB, FourLetterProbeStems)
{
    ExpectWordForms(DeclineLongWordB, {
        {"хлеб", {"хлеб", "хлеба", "хлебу", "хлеб", "хлебом", "хлебе"}, 1, 0},
        {"треб", {"треб", "треба", "требу", "треб", "требом", "требе"}, 1, 0},
        {"гриб", {}}, // -[^гш]иб: unchanged, nothing written
        {"саблезуб", {"саблезуб", "саблезуба", "саблезубу", "саблезуба", "саблезубом", "саблезубе"}, 1, 1},
        {"душегуб", {"душегуб", "душегуба", "душегубу", "душегуба", "душегубом", "душегубе"}, 1, 1},
    });
}

TEST(LongWordB, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordBRules();
    EXPECT_EQ(DecidingRuleRow(table, "хлеб"), "-леб {length 4}");
    EXPECT_EQ(DecidingRuleRow(table, "треб"), "-р[еоу]б {length 4}");
    EXPECT_EQ(DecidingRuleRow(table, "гриб"), "-[^гш]иб");
    EXPECT_EQ(DecidingRuleRow(table, "короб"), "-короб {length 5}");
    EXPECT_EQ(DecidingRuleRow(table, "скороб"), "-короб {length ≥ 6}");
    EXPECT_EQ(DecidingRuleRow(table, "ястреб"), "-стреб {length ≥ 5}");
    // The correction and the row it replaces.
    EXPECT_EQ(DecidingRuleRow(table, "жизнелюб"), "fix: -люб");
    EXPECT_EQ(TableOutcome(table, "жизнелюб"), "Decl0_A_U_A_Om_E; gender 1; animacy 0");

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineWord("лесоруб", 4, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordB");
    EXPECT_EQ(trace.rule, "-соруб {length ≥ 5}");
}

} // namespace
