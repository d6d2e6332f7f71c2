// DeclineLongWordJo: the table's structure and its words in every case.
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

TEST(LongWordJo, TableStructure)
{
    ExpectRuleTableStructure(LongWordJoRules(), {
        {"DeclE_Ja_Ju_E_Em_E; gender 3; animacy —", 1},
        {"unchanged; gender —; animacy —", 2},
    });
}

TEST(LongWordJo, Words)
{
    ExpectWordForms(DeclineLongWordJo, {
        // The builder writes е for the final ё, the nominative included.
        {"бельё", {"белье", "белья", "белью", "белье", "бельем", "белье"}, 3, kNotWritten, "бель"},
        {"ружьё", {"ружье", "ружья", "ружью", "ружье", "ружьем", "ружье"}, 3, kNotWritten, "ружь"},
        {"жнивьё", {"жнивье", "жнивья", "жнивью", "жнивье", "жнивьем", "жнивье"}, 3, kNotWritten, "жнивь"},
        {"бeльё", {"бeлье", "бeлья", "бeлью", "бeлье", "бeльем", "бeлье"}, 3, kNotWritten, "бeль"}, // Latin е, not read
        {"остриё", {}},
        {"мазьё", {}},   // з is not in the list
        {"каьё", {}},    // a vowel before ь
        {"паЛьё", {}},   // a capital
        {"бельё1", {}},
        {"ьё", {}},      // nothing before ь: no letter
    });
}

TEST(LongWordJo, ThroughDeclineWord)
{
    // The same word written with е goes to the handler of words ending -е.
    EXPECT_EQ(SelectWordHandler("белье"), &DeclineLongWordE);
    EXPECT_EQ(SelectWordHandler("бельё"), &DeclineLongWordJo);
    ExpectWordForms(DeclineWordInDeclCase, {
        {"Бельё", {"Белье", "Белья", "Белью", "Белье", "Бельем", "Белье"}, 3, kNotWritten, "Бель"},
        {"БЕЛЬЁ", {}},
    });
}

} // namespace
