// DeclineLongWordV: the table's structure, its coverage of words of four or more
// letters, its words in every case, the probe stems (case 0 and case 5) and the
// corrections.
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

TEST(LongWordV, TableStructure)
{
    ExpectRuleTableStructure(LongWordVRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 28},
        {"unchanged; gender —; animacy —", 10},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 10},
        {"Decl0_A_U_0_Ym_E; gender 1; animacy 0", 5},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 1", 2},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 0", 1},
        {"Decl0_A_U_A_Ym_E; gender 1; animacy 1", 1},
    });
    EXPECT_EQ(LongWordVRules().table().rows.size(), 57u);
    EXPECT_EQ(LongWordVRules().table().corrections.size(), 2u);
}

TEST(LongWordV, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    EXPECT_EQ(UncoveredRuleWords(LongWordVRules(), u'в', {"о", "ма"}, &words), QStringList());
    EXPECT_GT(words, 1000);
}

TEST(LongWordV, Words)
{
    ExpectWordForms(DeclineLongWordV, {
        {"ярослав", {"ярослав", "ярослава", "ярославу", "ярослава", "ярославом", "ярославе"}, 1, 1},
        {"станислав", {"станислав", "станислава", "станиславу", "станислава", "станиславом", "станиславе"}, 1, 1},
        {"пристав", {"пристав", "пристава", "приставу", "пристава", "приставом", "приставе"}, 1, 1},
        {"состав", {"состав", "состава", "составу", "состав", "составом", "составе"}, 1, 0},
        {"остров", {"остров", "острова", "острову", "остров", "островом", "острове"}, 1, 0},
        {"архив", {"архив", "архива", "архиву", "архив", "архивом", "архиве"}, 1, 0},
        {"отзыв", {"отзыв", "отзыва", "отзыву", "отзыв", "отзывом", "отзыве"}, 1, 0},
        {"тетерев", {"тетерев", "тетерева", "тетереву", "тетерева", "тетеревом", "тетереве"}, 1, 1},
        // Surnames in -ов, -ев, -ёв: instrumental -ым; the accusative stays the
        // nominative (the same rows decline towns: ростов, псков).
        {"иванов", {"иванов", "иванова", "иванову", "иванов", "ивановым", "иванове"}, 1, 0},
        {"соловьёв", {"соловьёв", "соловьёва", "соловьёву", "соловьёв", "соловьёвым", "соловьёве"}, 1, 0},
        {"ростов", {"ростов", "ростова", "ростову", "ростов", "ростовым", "ростове"}, 1, 0},
        {"попов", {"попов", "попова", "попову", "попова", "поповым", "попове"}, 1, 1},
        // -енов: the inanimate builder, animacy 1 written.
        {"баженов", {"баженов", "баженова", "баженову", "баженов", "баженовом", "баженове"}, 1, 1},
        // Corrections: рукав is a thing, волхв a person.
        {"рукав", {"рукав", "рукава", "рукаву", "рукав", "рукавом", "рукаве"}, 1, 0},
        {"волхв", {"волхв", "волхва", "волхву", "волхва", "волхвом", "волхве"}, 1, 1},
        // Unchanged, nothing written.
        {"горбачёв", {}}, // -[^аеилнпрсть][её]в
        {"иваНов", {}},   // a capital 3rd letter: -[^дзклмнпрстфхцш]ов
        {"остpов", {}},   // a Latin р
        // A capital 4th letter is just not е: -[^е]нов.
        {"ивАнов", {"ивАнов", "ивАнова", "ивАнову", "ивАнов", "ивАновым", "ивАнове"}, 1, 0},
    });
}

// The -ы handler's probe stems, case 0: the word comes back, the animacy counts.
TEST(LongWordV, FourLetterProbeStems)
{
    ExpectWordForms(DeclineLongWordV, {
        // No 5th letter to single out a name: the length-4 rows are things.
        {"слав", {"слав", "слава", "славу", "слав", "славом", "славе"}, 1, 0},
        {"клав", {"клав", "клава", "клаву", "клав", "клавом", "клаве"}, 1, 0},
        {"нрав", {"нрав", "нрава", "нраву", "нрав", "нравом", "нраве"}, 1, 0},
        {"сплав", {"сплав", "сплава", "сплаву", "сплав", "сплавом", "сплаве"}, 1, 0},
        {"став", {"став", "става", "ставу", "став", "ставом", "ставе"}, 1, 0},
        {"удав", {"удав", "удава", "удаву", "удава", "удавом", "удаве"}, 1, 1},
        {"клюв", {}}, // -[^аеёийорухы]в: nothing written, so the prober sees 0
    });
}

// Case 5: the -вы rows of the -ы handler test whether the instrumental of the
// stem ends in ым (a surname) or ом (a noun).
TEST(LongWordV, InstrumentalProbe)
{
    struct Probe {
        QString stem;
        QString instrumental;
        int animacy;
    };
    const std::vector<Probe> probes = {
        {"иванов", "ивановым", 0},
        {"попов", "поповым", 1},
        {"соловьёв", "соловьёвым", 0},
        {"покров", "покровом", 0},
        {"остров", "островом", 0},
        {"ярослав", "ярославом", 1},
        {"горбачёв", "горбачёв", -1}, // unchanged: the local stays as it was
    };
    // Other callers write through the scratch integer as their ignored out-pointer;
    // what counts is that the handler leaves it alone as pReserved.
    g_declScratch = 0;
    for (const Probe& p : probes) {
        int gender = 4;
        int animate = -1;
        EXPECT_EQ(DeclineLongWordV(p.stem, 5, &gender, &animate, &g_declScratch), p.instrumental)
            << p.stem.toStdString();
        EXPECT_EQ(animate, p.animacy) << p.stem.toStdString();
        EXPECT_EQ(gender, p.animacy == -1 ? 4 : 1) << p.stem.toStdString();
    }
    EXPECT_EQ(g_declScratch, 0);
}

TEST(LongWordV, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordVRules();
    EXPECT_EQ(DecidingRuleRow(table, "ярослав"), "-осл[ао]в {length ≥ 5}");
    EXPECT_EQ(DecidingRuleRow(table, "слав"), "-сл[ао]в {length 4}");
    EXPECT_EQ(DecidingRuleRow(table, "иванов"), "-[^е]нов");
    EXPECT_EQ(DecidingRuleRow(table, "клюв"), "-[^аеёийорухы]в");
    EXPECT_EQ(DecidingRuleRow(table, "рукав"), "fix: -кав");
    EXPECT_EQ(TableOutcome(table, "рукав"), "Decl0_A_U_0_Om_E; gender 1; animacy 1");
    EXPECT_EQ(DecidingRuleRow(table, "волхв"), "fix: -лхв");
    EXPECT_EQ(TableOutcome(table, "волхв"), "Decl0_A_U_A_Om_E; gender 1; animacy 0");

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineWord("попов", 2, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordV");
    EXPECT_EQ(trace.rule, "-пов");
}

} // namespace
