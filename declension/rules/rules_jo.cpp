// DeclineLongWordJo: words of five and more letters ending ё. Only neuter nouns in
// -ьё after a consonant are declined (бельё, ружьё); the builder writes е for the
// final ё (белье), as it does for every word it declines.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // -ьё (2 rows)
    {u"-[бвджлмнпрстчш]ьё", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^бвджлмнпрстчш]ьё", {}, RuleUnchanged()},
    // any other letter before -ё (1 row)
    {u"-[^ь]ё", {}, RuleUnchanged()},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
const PackedRuleTable kTable{"DeclineLongWordJo", RuleNotation::Disjoint, &kPackedRows};

} // namespace

const CompiledRuleTable& LongWordJoRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordJo(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordJoRules(), word, declCase, pGender, pAnimate, pReserved);
}
