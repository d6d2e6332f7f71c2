// DeclineLongWordO: words of five and more letters ending о: neuter nouns whose ending
// a row names (общество, слово, число, кольцо), place names in -аново and -ерово, the
// collective numerals (четверо, пятеро), девяносто, the whole words тристо and четыресто
// (declined as триста and четыреста), the pronouns никто and ничто, and words that stay
// unchanged but are neuter. Rows in the order of the rule table, by family of endings;
// the most specific matching row wins.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // DeclO_A_U_O_Om_E; neuter (3); 64 rows by family

    // -во
    {u"[жр]ево", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[злнст]иво", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[гл]ово", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ство", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -го
    {u"лаго", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -до
    {u"тадо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ездо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"льдо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"людо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -зо
    {u"лезо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -ко
    {u"лако", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"евко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"леко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[сч]ико", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"локо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[её]рко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[йя]ско", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[оя]тко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[аеио]чко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[иоыю]шко", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -ло
    {u"[вгкпрхцч]ало", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[бр]ло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ягло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[аеиы]дло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[дмч]ело", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[бвдзмнпртчш]ило", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ойло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"екло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[еоу]пло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[аеиуы]сло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"итло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ахло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ышло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"рыло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"еяло", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -мо
    {u"еймо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[лрс]ьмо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -но
    {u"[ае]вно", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"у[дзп]но", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[влтш]ено", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[оу]кно", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[ау]мно", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ерно", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[оя]тно", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -ро
    {u"[ео]бро", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[ае]вро", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[ея]дро", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"зеро", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"утро", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -со
    {u"лесо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"росо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -то
    {u"лато", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"шето", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"лото", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"есто", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"пыто", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -хо
    {u"[ию]эхо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -цо
    {u"[еио]вцо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[мть]ецо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"[еи]нцо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ерцо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"ясцо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    {u"льцо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // -чо
    {u"лечо", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},

    // Rows with other builders
    {u"аново", {}, RULE_BUILD(DeclO_A_U_O_Ym_E, 3, kNotWritten)},
    {u"ерово", {}, RULE_BUILD(DeclO_A_U_O_Ym_E, 3, kNotWritten)},
    {u"тверо", {}, RULE_BUILD(DeclO_Yh_Ym_Yh_Ymi_Yh, 3, kNotWritten)},
    {u"[еь]меро", {}, RULE_BUILD(DeclO_Yh_Ym_Yh_Ymi_Yh, 3, kNotWritten)},
    {u"[ся]теро", {}, RULE_BUILD(DeclO_Yh_Ym_Yh_Ymi_Yh, 3, kNotWritten)},
    {u"^девяносто", {}, RULE_BUILD(DeclO_A_A_O_A_A, 4, kNotWritten)},
    {u"^тристо", {}, RULE_BUILD(DeclNumeralThreeHundred, 4, kNotWritten)},
    {u"^четыресто", {}, RULE_BUILD(DeclNumeralFourHundred, 4, kNotWritten)},
    {u"^никто", {}, RULE_BUILD(DeclPronounNobody, 3, kNotWritten)},
    {u"^ничто", {}, RULE_BUILD(DeclPronounNothing, 3, kNotWritten)},

    // No-change rows: the word comes back as it was
    {u"мо", {}, RuleUnchanged(3, kNotWritten)},
    {u"ймо", {}, RuleUnchanged()},
    {u"ьмо", {}, RuleUnchanged()},
    {u"но", {}, RuleUnchanged(3, kNotWritten)},
    {u"[вдезкмпрт]но", {}, RuleUnchanged()},
    {u"то", {}, RuleUnchanged(3, kNotWritten)},
    {u"[аеоькчнсы]то", {}, RuleUnchanged()},
    {u"рико", {}, RuleUnchanged(3, kNotWritten)},
    {u"анто", {}, RuleUnchanged(3, kNotWritten)},
    {u"льто", {}, RuleUnchanged(3, kNotWritten)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // право declines like слово: права, праву, право, правом, праве (the adverbs
    // направо and вправо keep their row).
    {u"^право", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
    // корыто declines like слово: корыта, корыту, корыто, корытом, корыте (открыто,
    // закрыто keep the row that leaves them unchanged).
    {u"корыто", {}, RULE_BUILD(DeclO_A_U_O_Om_E, 3, kNotWritten)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordO", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordORules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordO(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordORules(), word, declCase, pGender, pAnimate, pReserved);
}
