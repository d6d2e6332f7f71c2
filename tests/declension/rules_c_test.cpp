// DeclineLongWordC: the table's structure and its words in every case.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Compares the rule table of DeclineLongWordC with a fixed list of outcomes and the number of rows
// leading to each. Every outcome listed writes gender 1 and an animacy.
TEST(LongWordC, TableStructure)
{
    // Animacy is part of the outcome: DeclEc_Ca_Cu_Ec_Com_Ce is listed with 18 rows at animacy 0
    // and 2 at 1.
    ExpectRuleTableStructure(LongWordCRules(), {
        {"DeclEc_Ca_Cu_Ca_Cem_Ce; gender 1; animacy 1", 25},
        {"DeclEc_Ca_Cu_Ec_Com_Ce; gender 1; animacy 0", 18},
        {"DeclEc_Ca_Cu_Ec_Cem_Ce; gender 1; animacy 0", 17},
        {"DeclEc_Ca_Cu_Ca_Com_Ce; gender 1; animacy 1", 16},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 10},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 7},
        {"DeclEc_Jca_Jcu_Jca_Jcem_Jce; gender 1; animacy 1", 4},
        {"DeclEc_Qca_Qcu_Qca_Qcom_Qce; gender 1; animacy 1", 3},
        {"DeclEc_Qca_Qcu_Qca_Qcem_Qce; gender 1; animacy 1", 2},
        {"DeclEc_Ca_Cu_Ec_Com_Ce; gender 1; animacy 1", 2},
        {"DeclEc_Qca_Qcu_Qca_Qcom_Qce; gender 1; animacy 0", 1},
        {"DeclEc_Qca_Qcu_Ec_Qcem_Qce; gender 1; animacy 0", 1},
    });
}

} // namespace
