// DeclineLongWordS: the table's structure and its words in every case.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

TEST(LongWordS, TableStructure)
{
    ExpectRuleTableStructure(LongWordSRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 105},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 47},
        {"DeclNounChrist; gender 1; animacy 1", 1},
        {"unchanged; gender 2; animacy 1", 2},
        {"unchanged; gender 1; animacy —", 2},
    });
}

} // namespace
