// DeclineLongWordV: words of four and more letters ending в (the dispatcher's five
// and more, and the -ы handler's probe stems, with case 0 or case 5): masculine
// nouns (остров, архив), names in -слав, and surnames in -ов, -ев, -ёв with the
// instrumental -ым (иванов, ивановым). Rows in the order of the rule table, grouped
// by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (28 rows)
    {u"-сл[ао]в", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-р[аео]в", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]лав", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^гс]лав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]глав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^еио]слав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]рав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]прав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-тав", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]тав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]став", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[пс]ев", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]рев", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]ерев", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бвзклстхш]ив", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-див", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^мч]див", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]мдив", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]чдив", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-айв", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[зс]ов", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^еос]лов", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]слов", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]ров", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]иров", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ерв", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-дув", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[злмр]ыв", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (10 rows)
    {u"-[^аеёийорухы]в", {}, RuleUnchanged()},
    {u"-[^аеилнпрсть][её]в", {}, RuleUnchanged()},
    {u"-[^дклнрт]ав", {}, RuleUnchanged()},
    {u"-[^бвдзклстхш]ив", {}, RuleUnchanged()},
    {u"-[^а]йв", {}, RuleUnchanged()},
    {u"-[^дзклмнпрстфхцш]ов", {}, RuleUnchanged()},
    {u"-[^е]рв", {}, RuleUnchanged()},
    {u"-[^д]ув", {}, RuleUnchanged()},
    {u"-[^л]хв", {}, RuleUnchanged()},
    {u"-[^злмр]ыв", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (10 rows)
    {u"-осл[ао]в", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[дн]ав", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ис[лт]ав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-оглав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-еслав", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-оправ", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-терев", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-омдив", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ачдив", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ео]лов", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Ym_E; gender 1; animacy 0 (5 rows)
    {u"-[аеилнть]ев", {}, RULE_BUILD(Decl0_A_U_0_Ym_E, 1, 0)},
    {u"-[дкмтфхцш]ов", {}, RULE_BUILD(Decl0_A_U_0_Ym_E, 1, 0)},
    {u"-[^е]нов", {}, RULE_BUILD(Decl0_A_U_0_Ym_E, 1, 0)},
    {u"-киров", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Ym_E, 1, 0)},
    {u"-[аеилнпрсть]ёв", {}, RULE_BUILD(Decl0_A_U_0_Ym_E, 1, 0)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 1 (2 rows)
    {u"-кав", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-енов", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 0 (1 row)
    {u"-лхв", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 0)},
    // Decl0_A_U_A_Ym_E; gender 1; animacy 1 (1 row)
    {u"-пов", {}, RULE_BUILD(Decl0_A_U_A_Ym_E, 1, 1)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // рукав: a thing; animacy 0 (accusative рукав), not 1.
    {u"-кав", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // волхв: a person; animacy 1 (accusative волхва), not 0.
    {u"-лхв", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordV", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordVRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordV(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordVRules(), word, declCase, pGender, pAnimate, pReserved);
}
