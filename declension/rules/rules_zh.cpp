// DeclineLongWordZh: words of five and more letters ending ж (гараж, пейзаж,
// коттедж, рубеж, and the animate страж, стриж, сторож). Rows in the order of the
// rule table, grouped by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (9 rows)
    {u"-[^т]р[аи]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]тр[аи]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-о[ня]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бдлнпрт][её]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[гдзлнпст]аж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[еи]дж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-тиж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-анж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[ль]яж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (8 rows)
    {u"-[^адеёиноя]ж", {}, RuleUnchanged()},
    {u"-[^бдлнпрт][её]ж", {}, RuleUnchanged()},
    {u"-[^гдзлнпрст]аж", {}, RuleUnchanged()},
    {u"-[^еи]дж", {}, RuleUnchanged()},
    {u"-[^рт]иж", {}, RuleUnchanged()},
    {u"-[^ао]нж", {}, RuleUnchanged()},
    {u"-[^р]ож", {}, RuleUnchanged()},
    {u"-[^лоь]яж", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (2 rows)
    {u"-стр[аи]ж", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рож", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // арбитраж: арбитражем (unstressed ending), not арбитражом.
    {u"-битраж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // страж: instrumental стражем (unstressed ending), not стражом; стриж keeps стрижом.
    {u"-страж", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // сторож: сторожем, not сторожом.
    {u"-торож", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // коттедж, колледж, имидж: коттеджем, not коттеджом.
    {u"-[еи]дж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // пейзаж: пейзажем, not пейзажом.
    {u"-йзаж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // массаж, пассаж: массажем, not массажом.
    {u"-ссаж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // экипаж: экипажем, not экипажом.
    {u"-ипаж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // персонаж, шпионаж: персонажем, not персонажом.
    {u"-онаж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // репортаж, инструктаж, трикотаж, саботаж: репортажем, not репортажом
    // (гаражом, тиражом, монтажом, шантажом stay).
    {u"-[кор]таж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // вояж: вояжем, not вояжом.
    {u"-ояж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // фюзеляж, камуфляж: фюзеляжем, not фюзеляжом.
    {u"-[ль]яж", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // чертёж, платёж, мятёж: the ё goes with the stress onto the ending: чертежа,
    // чертежу, чертёж, чертежом, чертеже; not чертёжа, чертёжом.
    {u"-[бдлнпрт]ёж", {}, RULE_BUILD(DeclYo0_A_U_0_Om_E, 1, 0)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordZh", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordZhRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordZh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordZhRules(), word, declCase, pGender, pAnimate, pReserved);
}
