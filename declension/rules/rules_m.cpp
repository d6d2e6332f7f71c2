// DeclineLongWordM: words of four and more letters ending м (the dispatcher's five
// and more, and the -ы handler's probe stems of four). Masculine nouns keeping their
// stem (максим, режим), the заём type (поднаём: поднайма, nominative поднаем), and
// rows that write the gender only and leave the caller's animacy (организм, альбом,
// ислам). Rows in the order of the rule table, group by group; no two rows match one
// word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // -ам (2 rows)
    {u"-[зилмрст]ам", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^зилмрст]ам", {}, RuleUnchanged()},
    // -ем (13 rows)
    {u"-[^зн]аем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^з]заем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^де]наем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-ззаем", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[де]наем", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[дзилоъ]ем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-ефрем", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ф]рем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]фрем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-артем", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]тем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ртем", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^адзилортъ]ем", {}, RuleUnchanged()},
    // -ём (10 rows)
    {u"-[^зн]аём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^з]заём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^де]наём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-ззаём", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[де]наём", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[зиоъ]ём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-артём", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]тём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ртём", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^азиотъ]ём", {}, RuleUnchanged()},
    // -зм (2 rows)
    {u"-[аи]зм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^аи]зм", {}, RuleUnchanged()},
    // -им (29 rows)
    {u"-[ажзц]им", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-рувим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^у]вим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]увим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-вадим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]дим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]адим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-доким", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]ким", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]оким", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-халим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]лим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^х]алим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ноним", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]ним", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]оним", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-игрим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^г]рим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]грим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-аксим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^к]сим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ксим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-рртим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]тим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]ртим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-отчим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^т]чим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]тчим", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^авджзклнрстцч]им", {}, RuleUnchanged()},
    // -йм (6 rows)
    {u"-ззайм", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[де]найм", {}, RULE_BUILD(DeclEm_Jma_Jmu_Em_Jmom_Jme, 1, kNotWritten)},
    {u"-[^зн]айм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^з]займ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^де]найм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]йм", {}, RuleUnchanged()},
    // -лм (2 rows)
    {u"-алм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]лм", {}, RuleUnchanged()},
    // -мм (2 rows)
    {u"-амм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]мм", {}, RuleUnchanged()},
    // -ом (14 rows)
    {u"-[блр]ом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-ав[дк]ом", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^в][дк]ом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]в[дк]ом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-роном", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]ном", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]оном", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-арпом", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]пом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]рпом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-натом", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]том", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]атом", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бдклнпрт]ом", {}, RuleUnchanged()},
    // -рм (5 rows)
    {u"-ндарм", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^н]дарм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]арм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[оу]рм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аоу]рм", {}, RuleUnchanged()},
    // -см (2 rows)
    {u"-осм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]см", {}, RuleUnchanged()},
    // -тм (2 rows)
    {u"-итм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]тм", {}, RuleUnchanged()},
    // -ум (10 rows)
    {u"-[аезиклмнорт]ум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-одум", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]дум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-тосум", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]сум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]осум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-идуум", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^д]уум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]дуум", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^адезиклмнорсту]ум", {}, RuleUnchanged()},
    // -фм (2 rows)
    {u"-ифм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]фм", {}, RuleUnchanged()},
    // -ым (2 rows)
    {u"-лым", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ым", {}, RuleUnchanged()},
    // -ьм (2 rows)
    {u"-льм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ьм", {}, RuleUnchanged()},
    // -юм (2 rows)
    {u"-тюм", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]юм", {}, RuleUnchanged()},
    // -ям (2 rows)
    {u"-лям", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^л]ям", {}, RuleUnchanged()},
    // Any other 2nd letter from the end (1 row)
    {u"-[^аеёзийлморстуфыьюя]м", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // гном (the stem of гномы, four letters): a being; the -ы handler's accusative
    // гномов, animacy 1; the table's -[^о]ном gives animacy 0.
    {u"-гном", {Length(4)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // налим: a fish; accusative налима, animacy 1 (not налим, 0).
    {u"-налим", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordM", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordMRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordM(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordMRules(), word, declCase, pGender, pAnimate, pReserved);
}
