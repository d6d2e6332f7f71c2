// DeclineLongWordT: the table's structure and its words in every case.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Pins how many rows of the table for words in -т lead to each outcome, 345 in all. Most rows
// share two general builders, while nine numerals have a builder and a row each, all with gender
// 4: the hundreds carry animacy 0, the tens animacy 1.
TEST(LongWordT, TableStructure)
{
    ExpectRuleTableStructure(LongWordTRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 193},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 142},
        {"DeclNumeralFiveHundred; gender 4; animacy 0", 1},
        {"DeclNumeralSixHundred; gender 4; animacy 0", 1},
        {"DeclNumeralSevenHundred; gender 4; animacy 0", 1},
        {"DeclNumeralEightHundred; gender 4; animacy 0", 1},
        {"DeclNumeralNineHundred; gender 4; animacy 0", 1},
        {"DeclNumeralFifty; gender 4; animacy 1", 1},
        {"DeclNumeralSixty; gender 4; animacy 1", 1},
        {"DeclNumeralSeventy; gender 4; animacy 1", 1},
        {"DeclNumeralEighty; gender 4; animacy 1", 1},
        {"unchanged; gender 1; animacy —", 1},
    });
}

} // namespace
