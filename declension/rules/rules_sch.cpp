// DeclineLongWordSch: words of five and more letters ending щ (товарищ, подлещ).
// Masculine animate nouns with the instrumental -ем; every other word in -щ comes
// back unchanged. Rows in the order of the rule table.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_A_Em_E, masculine (1), animate (1), 2 rows
    {u"длещ", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"арищ", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
const PackedRuleTable kTable{"DeclineLongWordSch", RuleNotation::MostSpecific, &kPackedRows};

} // namespace

const CompiledRuleTable& LongWordSchRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordSch(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordSchRules(), word, declCase, pGender, pAnimate, pReserved);
}
