// DeclineLongWordG: words of four and more letters ending г (the dispatcher's five
// and more, and the -и handler's probe stems of four). Masculine nouns keeping their
// whole stem; the rows decide animacy: педагог, хирург, биолог against налог,
// митинг, восторг. Rows in the order of the rule table, block by block; no two rows
// match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Block -аг (5 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (3)
    {u"-[злпртфчш]аг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]маг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]вмаг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^злмпртфчш]аг", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-авмаг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Block -ег (5 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (3)
    {u"-[блрч]ег", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]тег", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]атег", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^блртч]ег", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-ратег", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Block -зг (2 rows)
    // unchanged, nothing written (1)
    {u"-[^еи]зг", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-[еи]зг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Block -иг (8 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (5)
    {u"-[вж]иг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]риг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]мриг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]тиг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]атиг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (2)
    {u"-омриг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ратиг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^вжрт]иг", {}, RuleUnchanged()},
    // Block -нг (13 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (8)
    {u"-[ео]нг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]анг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^су]танг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^км]инг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]кинг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]минг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]унг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]нунг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (4)
    {u"-[су]танг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-икинг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-мминг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-онунг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^аеиоу]нг", {}, RuleUnchanged()},
    // Block -ог (12 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (6)
    {u"-[жпт]ог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]лог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-онолог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-полог", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]рог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^нс]орог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (5)
    {u"-[бгднц]ог", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^нп]олог", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]нолог", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-полог", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[нс]орог", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^бгджлнпртц]ог", {}, RuleUnchanged()},
    // Block -рг (8 rows)
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (4)
    {u"-зверг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^т]орг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ос]торг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ург", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (3)
    {u"-[^в]ерг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^з]верг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[ос]торг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^еоу]рг", {}, RuleUnchanged()},
    // Block -сг (2 rows)
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-асг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^а]сг", {}, RuleUnchanged()},
    // Block -уг (7 rows)
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (4)
    {u"-[длпсчш]уг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^дп]руг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]друг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^у]пруг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (2)
    {u"-едруг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-упруг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^длпрсчш]уг", {}, RuleUnchanged()},
    // Block -ыг (2 rows)
    // unchanged, nothing written (1)
    {u"-[^р]ыг", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-рыг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Block -юг (2 rows)
    // unchanged, nothing written (1)
    {u"-[^ст]юг", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-[ст]юг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Block -яг (3 rows)
    // unchanged, nothing written (1)
    {u"-[^врт]яг", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-[вр]яг", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-тяг", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Any other letter at position 2 (1 row)
    // unchanged, nothing written (1)
    {u"-[^аезинорсуыюя]г", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // Санкт-Петербург, Екатеринбург, Оренбург: places; accusative Петербург, animacy 0
    // (the -ург row holds persons: хирург, драматург).
    {u"-бург", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // пролог: a thing; accusative пролог, animacy 0 (not пролога, 1).
    {u"-пролог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // некролог: a thing; accusative некролог, animacy 0 (not некролога, 1).
    {u"-кролог", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // враг (the stem of враги, four letters): a person; the -и handler's accusative
    // врагов, animacy 1; the table's -[злпртфчш]аг gives animacy 0.
    {u"-враг", {Length(4)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordG", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordGRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordG(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordGRules(), word, declCase, pGender, pAnimate, pReserved);
}
