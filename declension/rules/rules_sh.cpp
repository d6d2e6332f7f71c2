// DeclineLongWordSh: words of five and more letters ending ш, and the four-letter
// singulars the -и handler asks about (марш). Masculine nouns that keep the whole
// word; a row decides the animacy and the instrumental (-ем or -ом). Rows in the
// order of the rule table, grouped by outcome; the most specific matching row wins
// (латыш inside а[мрт]ыш, ордаш inside [нр]даш, порыш inside ор[иы]ш, идыш with
// first letter в inside идыш).
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Em_E, masculine (1), inanimate (0), 20 rows
    {u"нт[оу]ш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[но]таш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"укиш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"иниш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"етиш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"ашиш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[вл]анш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"ебош", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"марш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"ртуш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"а[мрт]ыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[анор]дыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"идыш", {FirstLetter(u"в")}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"олыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"грыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"порыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[ру]тыш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"клюш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[геу]ляш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"дряш", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},

    // Decl0_A_U_A_Em_E, masculine (1), animate (1), 14 rows
    {u"рв[иы]ш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"ор[иы]ш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"нгуш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"е[бп]ыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"ёбыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"[еу]дыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"идыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"алыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"[ерё]мыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"[еоруё]ныш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"упыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"латыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"отыш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"емяш", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},

    // Decl0_A_U_A_Om_E, masculine (1), animate (1), 4 rows
    {u"у[вр]аш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ер]гаш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ордаш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лкаш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},

    // Decl0_A_U_0_Om_E, masculine (1), inanimate (0), 3 rows
    {u"а[бвлн]аш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[нр]даш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"улеш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // малыш: instrumental малышом (stressed ending), not малышем.
    {u"алыш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // камыш: камышом, not камышем.
    {u"амыш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // латыш: латышом, not латышем.
    {u"латыш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // голыш: голышом, not голышем.
    {u"олыш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // поташ: поташом, not поташем.
    {u"оташ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // гуляш: гуляшом, not гуляшем.
    {u"уляш", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // ингуш: ингушом, not ингушем.
    {u"нгуш", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordSh", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordShRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordSh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordShRules(), word, declCase, pGender, pAnimate, pReserved);
}
