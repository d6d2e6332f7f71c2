// DeclineLongWordH: words of five and more letters ending х, and the four-letter
// singulars the -и handler asks about (прах). Masculine nouns that keep the whole word;
// a row decides the animacy. Rows in the order of the rule table, grouped by
// outcome; the most specific matching row wins (морох inside о[слр]ох, конюх inside
// онюх).
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E, masculine (1), inanimate (0), 20 rows
    {u"тр[аи]х", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"зд[оы]х", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"рлах", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[азоу]мах", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"апах", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"прах", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"емех", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"спех", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"грех", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[оь]цех", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ывих", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[пс]тих", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ронх", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"о[слр]ох", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"двох", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"сбух", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ежзот]дух", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"лнух", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тдых", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"онюх", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},

    // Decl0_A_U_A_Om_E, masculine (1), animate (1), 16 rows
    {u"а[зл]ах", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ллах", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"онах", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ишах", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ео]рех", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ених", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"нрих", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"морох", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[гзимнрт]арх", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"в[бн]ух", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"мбух", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лдух", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ес]тух", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"конюх", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"брюх", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"нтюх", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
const PackedRuleTable kTable{"DeclineLongWordH", RuleNotation::MostSpecific, &kPackedRows};

} // namespace

const CompiledRuleTable& LongWordHRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordH(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordHRules(), word, declCase, pGender, pAnimate, pReserved);
}
