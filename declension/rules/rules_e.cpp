// DeclineLongWordE: words of five and more letters ending е: neuter nouns (здание,
// платье, сердце), neuter adjectives (второе, хорошее, третье) and plurals (новые,
// рабочие, граждане, четыре). A plural adjective takes its accusative from the
// animacy the caller passes in and writes none. Rows in the order of the rule table,
// grouped by the letter before е and then by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // -ее (2 rows)
    // DeclEe_Ego_Emu_Ee_Im_Em; gender 3; animacy — (1 row)
    {u"-[жнчшщ]ее", {}, RULE_BUILD(DeclEe_Ego_Emu_Ee_Im_Em, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^жнчшщ]ее", {}, RuleUnchanged()},

    // -ие (29 rows)
    // DeclE_H_M_Anim_Mi_H with the caller's animacy; gender 4; animacy — (16 rows)
    {u"-[^р]а[чш]ие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[гкхщ]ие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^у]жие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^р]ужие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^аеиоуыя]ние", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^ч]иние", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^аеиоуы]чие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^др]ечие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^л]ичие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^мт]очие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^вл]учие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-вучие", {FirstLetter(u"ж")}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^з]ычие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^аиу]шие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^т]ишие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^д]ушие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    // DeclE_Ja_Ju_E_Em_I; gender 3; animacy — (12 rows)
    {u"-[бвдзлмпрст]ие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-ра[чш]ие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-ружие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-[аеоуыя]ние", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-чиние", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-л[иу]чие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-[др]ечие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-[мт]очие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-вучие", {FirstLetterNot(u"ж")}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-зычие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-тишие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    {u"-душие", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_I, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвгджзклмнпрстхчшщ]ие", {}, RuleUnchanged()},

    // -ле (2 rows)
    // unchanged; gender 3; animacy — (1 row)
    {u"-фле", {}, RuleUnchanged(3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^ф]ле", {}, RuleUnchanged()},

    // -не (3 rows)
    // DeclE_0_Am_0_Ami_Ah; gender 4; animacy — (1 row)
    {u"-[ая]не", {}, RULE_BUILD(DeclE_0_Am_0_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender 3; animacy — (1 row)
    {u"-[осш]не", {}, RuleUnchanged(3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аосшя]не", {}, RuleUnchanged()},

    // -ое (3 rows)
    // DeclOe_Ogo_Omu_Oe_Im_Om; gender 3; animacy — (1 row)
    {u"-[гжкхш]ое", {}, RULE_BUILD(DeclOe_Ogo_Omu_Oe_Im_Om, 3, kNotWritten)},
    // DeclOe_Ogo_Omu_Oe_Ym_Om; gender 3; animacy — (1 row)
    {u"-[бвдзлмнпрстц]ое", {}, RULE_BUILD(DeclOe_Ogo_Omu_Oe_Ym_Om, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвгджзклмнпрстхцш]ое", {}, RuleUnchanged()},

    // -ре (7 rows)
    // DeclE_0_Am_0_Ami_Ah; gender 4; animacy — (1 row)
    {u"-бо[ыя]ре", {}, RULE_BUILD(DeclE_0_Am_0_Ami_Ah, 4, kNotWritten)},
    // DeclE_Eh_Em_E_Qmja_Eh; gender 4; animacy — (1 row)
    {u"-етыре", {}, RULE_BUILD(DeclE_Eh_Em_E_Qmja_Eh, 4, kNotWritten)},
    // unchanged; gender —; animacy — (5 rows)
    {u"-[^ыя]ре", {}, RuleUnchanged()},
    {u"-[^от]ыре", {}, RuleUnchanged()},
    {u"-[^е]тыре", {}, RuleUnchanged()},
    {u"-[^б]о[ыя]ре", {}, RuleUnchanged()},
    {u"-[^о]яре", {}, RuleUnchanged()},

    // -це (2 rows)
    // DeclE_A_U_E_Em_E; gender 3; animacy — (1 row)
    {u"-[вдинрть]це", {}, RULE_BUILD(DeclE_A_U_E_Em_E, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^вдинрть]це", {}, RuleUnchanged()},

    // -ще (2 rows)
    // DeclE_A_U_E_Em_E; gender 3; animacy — (1 row)
    {u"-ище", {}, RULE_BUILD(DeclE_A_U_E_Em_E, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^и]ще", {}, RuleUnchanged()},

    // -ые (2 rows)
    // DeclE_H_M_Anim_Mi_H with the caller's animacy; gender 4; animacy — (1 row)
    {u"-[бвдзлмнпрстц]ые", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвдзлмнпрстц]ые", {}, RuleUnchanged()},

    // -ье (17 rows)
    // DeclE_Ja_Ju_E_Em_E; gender 3; animacy — (9 rows)
    {u"-[вдлмнпрсчш]ье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-ребье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-добье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^аео]жье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^р]ажье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^в]ежье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^б]ожье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^е]тье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    {u"-[^р]етье", {}, RULE_BUILD(DeclE_Ja_Ju_E_Em_E, 3, kNotWritten)},
    // DeclE_Ego_Emu_E_Im_Em; gender 3; animacy — (7 rows)
    {u"-[^ео]бье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-[^р]ебье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-[^д]обье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-ражье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-вежье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-божье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    {u"-ретье", {}, RULE_BUILD(DeclE_Ego_Emu_E_Im_Em, 3, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвджлмнпрстчш]ье", {}, RuleUnchanged()},

    // Any other letter before -е (1 row)
    // unchanged; gender —; animacy — (1 row)
    {u"-[^еилнорцщыь]е", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // певучие is a plural adjective: певучих, певучим, певучими; not певучия
    // (созвучие, благозвучие stay neuter nouns).
    {u"-певучие", {}, RULE_BUILD_ANIM_ENTRY(DeclE_H_M_Anim_Mi_H, 4, kNotWritten)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordE", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordERules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordE(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordERules(), word, declCase, pGender, pAnimate, pReserved);
}
