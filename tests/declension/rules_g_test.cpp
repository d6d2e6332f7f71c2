// DeclineLongWordG: the table's structure, its coverage of words of four or more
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

TEST(LongWordG, TableStructure)
{
    // The three counts add up to the 70 rows checked below: 36 + 13 + 21. Both declining outcomes
    // build the same endings and differ only in the accusative, so a row moved from one to the
    // other turns a thing into a person.
    ExpectRuleTableStructure(LongWordGRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 36},
        {"unchanged; gender —; animacy —", 13},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 21},
    });
    EXPECT_EQ(LongWordGRules().table().rows.size(), 70u);
    // Corrections are held apart from the rows, so adding one changes this number and leaves the
    // 70 alone.
    EXPECT_EQ(LongWordGRules().table().corrections.size(), 4u);
}

TEST(LongWordG, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    // The list names the words tried that no row matches, so a failure shows directly which
    // endings are left open.
    EXPECT_EQ(UncoveredRuleWords(LongWordGRules(), u'г', {"о", "ма"}, &words), QStringList());
    // An empty list would also come back if no words had been built; the count keeps the check
    // above from passing on nothing.
    EXPECT_GT(words, 1000);
}

TEST(LongWordG, Words)
{
    // The declined words all add -а, -у, -ом and -е to the whole word, so the accusative and the
    // animacy are what tell the rows apart: пирог stays пирог, носорог becomes носорога. The two
    // must agree, animacy 1 going with the genitive form and 0 with the nominative.
    ExpectWordForms(DeclineLongWordG, {
        {"педагог", {"педагог", "педагога", "педагогу", "педагога", "педагогом", "педагоге"}, 1, 1},
        {"налог", {"налог", "налога", "налогу", "налог", "налогом", "налоге"}, 1, 0},
        {"биолог", {"биолог", "биолога", "биологу", "биолога", "биологом", "биологе"}, 1, 1},
        {"монолог", {"монолог", "монолога", "монологу", "монолог", "монологом", "монологе"}, 1, 0},
        {"технолог", {"технолог", "технолога", "технологу", "технолога", "технологом", "технологе"}, 1, 1},
        // Lengths: полог of five letters, антрополог longer.
        {"полог", {"полог", "полога", "пологу", "полог", "пологом", "пологе"}, 1, 0},
        {"антрополог", {"антрополог", "антрополога", "антропологу", "антрополога", "антропологом", "антропологе"}, 1, 1},
        {"хирург", {"хирург", "хирурга", "хирургу", "хирурга", "хирургом", "хирурге"}, 1, 1},
        {"восторг", {"восторг", "восторга", "восторгу", "восторг", "восторгом", "восторге"}, 1, 0},
        {"парторг", {"парторг", "парторга", "парторгу", "парторга", "парторгом", "парторге"}, 1, 1},
        {"митинг", {"митинг", "митинга", "митингу", "митинг", "митингом", "митинге"}, 1, 0},
        {"викинг", {"викинг", "викинга", "викингу", "викинга", "викингом", "викинге"}, 1, 1},
        {"завмаг", {"завмаг", "завмага", "завмагу", "завмага", "завмагом", "завмаге"}, 1, 1},
        {"стратег", {"стратег", "стратега", "стратегу", "стратега", "стратегом", "стратеге"}, 1, 1},
        {"супруг", {"супруг", "супруга", "супругу", "супруга", "супругом", "супруге"}, 1, 1},
        {"варяг", {"варяг", "варяга", "варягу", "варяга", "варягом", "варяге"}, 1, 1},
        {"утюг", {"утюг", "утюга", "утюгу", "утюг", "утюгом", "утюге"}, 1, 0},
        {"пирог", {"пирог", "пирога", "пирогу", "пирог", "пирогом", "пироге"}, 1, 0},
        {"носорог", {"носорог", "носорога", "носорогу", "носорога", "носорогом", "носороге"}, 1, 1},
        // Corrections: пролог and некролог are things (the table's -[^нп]олог is for
        // биолог, астролог).
        {"пролог", {"пролог", "пролога", "прологу", "пролог", "прологом", "прологе"}, 1, 0},
        {"некролог", {"некролог", "некролога", "некрологу", "некролог", "некрологом", "некрологе"}, 1, 0},
        {"астролог", {"астролог", "астролога", "астрологу", "астролога", "астрологом", "астрологе"}, 1, 1},
        // Unchanged, nothing written.
        {"эпарг", {}},   // -[^еоу]рг
        {"дивог", {}},   // a letter at position 3 without a family: -[^бгджлнпртц]ог
        {"шпагаг", {}},  // -[^злмпртфчш]аг
        {"педаГог", {}}, // a capital 3rd letter: -[^бгджлнпртц]ог
        {"педагoг", {}}, // a Latin о: -[^аезинорсуыюя]г
    });
}

// The -и handler's probe stems (the plural less -и), case 0.
TEST(LongWordG, FourLetterProbeStems)
{
    // DeclineLongWordI strips the -и, asks this handler for case 0 and picks the plural by the
    // animacy written: 1 for педагог gives the accusative педагогов, 0 for итог gives итоги. A
    // stem like смог, for which nothing is written, counts there as a thing. A wrong animacy here
    // can therefore spoil a plural as well.
    ExpectWordForms(DeclineLongWordG, {
        {"слог", {"слог", "слога", "слогу", "слог", "слогом", "слоге"}, 1, 0},
        {"круг", {"круг", "круга", "кругу", "круг", "кругом", "круге"}, 1, 0},
        {"флаг", {"флаг", "флага", "флагу", "флаг", "флагом", "флаге"}, 1, 0},
        {"брег", {"брег", "брега", "брегу", "брег", "брегом", "бреге"}, 1, 0},
        // Correction: враг is a person (the table's -[злпртфчш]аг gives 0).
        {"враг", {"враг", "врага", "врагу", "врага", "врагом", "враге"}, 1, 1},
        {"овраг", {"овраг", "оврага", "оврагу", "овраг", "оврагом", "овраге"}, 1, 0},
        {"смог", {}}, // -[^бгджлнпртц]ог: nothing written
    });
}

TEST(LongWordG, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordGRules();
    EXPECT_EQ(DecidingRuleRow(table, "полог"), "-полог {length 5}");
    EXPECT_EQ(DecidingRuleRow(table, "антрополог"), "-полог {length ≥ 6}");
    // слог has four letters, with с before -лог, so it misses both -полог rows, which the length
    // separates at five and six letters.
    EXPECT_EQ(DecidingRuleRow(table, "слог"), "-[^о]лог");
    EXPECT_EQ(DecidingRuleRow(table, "круг"), "-[^дп]руг");
    EXPECT_EQ(DecidingRuleRow(table, "пролог"), "fix: -пролог");
    // TableOutcome tells what the rows alone would give, here a person with the accusative
    // пролога. Checking it beside the deciding row shows that the correction still changes
    // something; if the row itself is put right, this line fails and the correction can go.
    EXPECT_EQ(TableOutcome(table, "пролог"), "Decl0_A_U_A_Om_E; gender 1; animacy 1");
    EXPECT_EQ(DecidingRuleRow(table, "некролог"), "fix: -кролог");
    EXPECT_EQ(TableOutcome(table, "некролог"), "Decl0_A_U_A_Om_E; gender 1; animacy 1");
    // The length limit keeps овраг, which also ends in -враг, on its own row as a thing.
    EXPECT_EQ(DecidingRuleRow(table, "враг"), "fix: -враг {length 4}");
    EXPECT_EQ(TableOutcome(table, "враг"), "Decl0_A_U_0_Om_E; gender 1; animacy 0");

    DeclRuleTrace trace;
    // Going through DeclineWord also checks that the dispatcher sends a word in -г to this
    // handler. The trace is a local, so the pointer is taken back right after the call.
    SetDeclRuleTrace(&trace);
    DeclineWord("хирург", 4, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordG");
    EXPECT_EQ(trace.rule, "-ург");
}

} // namespace
