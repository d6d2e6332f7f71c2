// DeclineLongWordB: words of four and more letters ending б (the dispatcher's five
// and more, and the -ы handler's probe stems of four). All are masculine nouns;
// the rows decide animacy: лесоруб, ястреб, ксенофоб against ледоруб, сугроб, столб.
// Rows in the order of the rule table, grouped by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (22 rows)
    {u"-о[лм]б", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-а[мр]б", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]р[оу]б", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-р[еоу]б", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бт]аб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-леб", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ух]леб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]улеб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]хлеб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]реб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]треб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-гиб", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]гиб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]агиб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-шиб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[клнс]об", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бк]ороб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-короб", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]фоб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ерб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-луб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]оруб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (10 rows)
    {u"-[^аеёилморую]б", {}, RuleUnchanged()},
    {u"-[^лр][её]б", {}, RuleUnchanged()},
    {u"-[^брт]аб", {}, RuleUnchanged()},
    {u"-[^гш]иб", {}, RuleUnchanged()},
    {u"-[^о]лб", {}, RuleUnchanged()},
    {u"-[^ао]мб", {}, RuleUnchanged()},
    {u"-[^клнрсф]об", {}, RuleUnchanged()},
    {u"-[^ае]рб", {}, RuleUnchanged()},
    {u"-[^гзлр]уб", {}, RuleUnchanged()},
    {u"-[^л]юб", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (10 rows)
    {u"-раб", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-дулеб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-охлеб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-стреб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-сагиб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-бороб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-короб", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-офоб", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[гз]уб", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-соруб", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 0 (1 row)
    {u"-люб", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 0)},
    // Decl0_A_U_0_Om_E; gender 1; animacy — (1 row)
    {u"-[лр]ёб", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // жизнелюб, женолюб: a person; animacy 1 (accusative жизнелюба), not 0.
    {u"-люб", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordB", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordBRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordB(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordBRules(), word, declCase, pGender, pAnimate, pReserved);
}
