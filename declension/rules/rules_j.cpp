// DeclineLongWordJ: words of five and more letters ending й: masculine adjectives and
// participles in -ый, -ий, -ой (their accusative follows the animacy the caller passes
// in, and they write none), and masculine nouns and first names in -ай, -ей, -ий, -ой,
// -уй, -юй, -яй. Rows in the order of the rule table, grouped by the letter before й
// and then by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Words ending -ай (22 rows)
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 0 (12 rows)
    {u"-[^о][лп]ай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^у][гр]ай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[вжчш]ай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^бп]угай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^к]олай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^л]опай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^м]урай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ас]тай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^дш]атай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^о]стай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^и]цай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^л]ицай", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (8 rows)
    {u"-обай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-[бп]угай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-колай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-лопай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-мурай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-[дш]атай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-остай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-лицай", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // unchanged; gender —; animacy — (2 rows)
    {u"-[^бвгжлпртцчш]ай", {}, RuleUnchanged()},
    {u"-[^о]бай", {}, RuleUnchanged()},

    // Words ending -ей (61 rows)
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 0 (29 rows)
    {u"-[^р]а[бвл]ей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ао][влт]ей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^т]о[зф]ей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[пц]ей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^аео]бей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^л]ебей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^р]обей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^л]овей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^р]гей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^е]ргей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^о]зей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ау]кей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^л]акей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^д]укей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^д]олей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^г]мей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^и]гмей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^бвде]рей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^о]брей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^е]врей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^н]дрей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^и]ерей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ик]сей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ор]исей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^е]ксей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^г]атей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^м]отей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^ио]фей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^р]ифей", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (22 rows)
    {u"-ра[бл]ей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-то[зф]ей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ри[сф]ей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-лебей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ергей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-дей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-рожей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-лакей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-дукей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-долей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-игмей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-обрей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-еврей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ндрей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-иерей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-оисей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ексей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-гатей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-мотей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-начей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-гочей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-кощей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // unchanged; gender —; animacy — (4 rows)
    {u"-[^о][жщ]ей", {}, RuleUnchanged()},
    {u"-[^бвгджзклмпрстфцчщ]ей", {}, RuleUnchanged()},
    {u"-[^р]ожей", {}, RuleUnchanged()},
    {u"-[^к]ощей", {}, RuleUnchanged()},
    // DeclEj_Qja_Qju_Qja_Qem_Qe; gender 1; animacy 1 (3 rows)
    {u"-робей", {}, RULE_BUILD(DeclEj_Qja_Qju_Qja_Qem_Qe, 1, 1)},
    {u"-равей", {}, RULE_BUILD(DeclEj_Qja_Qju_Qja_Qem_Qe, 1, 1)},
    {u"-ловей", {}, RULE_BUILD(DeclEj_Qja_Qju_Qja_Qem_Qe, 1, 1)},
    // DeclEj_Qja_Qju_Ej_Qem_Qe; gender 1; animacy 0 (3 rows)
    {u"-[^ао]чей", {}, RULE_BUILD(DeclEj_Qja_Qju_Ej_Qem_Qe, 1, 0)},
    {u"-[^н]ачей", {}, RULE_BUILD(DeclEj_Qja_Qju_Ej_Qem_Qe, 1, 0)},
    {u"-[^г]очей", {}, RULE_BUILD(DeclEj_Qja_Qju_Ej_Qem_Qe, 1, 0)},

    // Words ending -ий (117 rows)
    // DeclIj_Qego_Qemu_Anim_Qim_Qem with the caller's animacy; gender 1; animacy — (32 rows)
    {u"-ку[лн]ий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-бы[лч]ий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^е]бий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^р]ебий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^ао]вий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^р]авий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^н]овий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^и]новий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-ражий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-вежий", {FirstLetter(u"м")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-божий", {Length(5)}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-дожий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-лужий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-люжий", {FirstLetter(u"в")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[бв]яжий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-козий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-баний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-лений", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^ан]сий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^н]асий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[^е]нсий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-ретий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[бгдзчш]ачий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-жачий", {FirstLetter(u"м")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[вш]ечий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[вжлст]ичий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-ничий", {FirstLetterNot(u"л")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-олчий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-ночий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[асщ]учий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-дючий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    {u"-[аблнст]ячий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Qego_Qemu_Anim_Qim_Qem, 1, kNotWritten)},
    // DeclIj_Ego_Emu_Anim_Im_Em with the caller's animacy; gender 1; animacy — (31 rows)
    {u"-[ешщ]ий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^л][ую]жий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^аеоуюя]жий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^р]ажий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^в]ежий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-вежий", {FirstLetterNot(u"м")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^бд]ожий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-божий", {LengthAtLeast(6)}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-люжий", {FirstLetterNot(u"в")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^бв]яжий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^агеимоу]ний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^бм]аний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^а]гний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^глс]ений", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^м]иний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^е]мний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^клт]оний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^к]уний", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-карий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^аеилоуыюя]чий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^бгджзчш]ачий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-жачий", {FirstLetterNot(u"м")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^вш]ечий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^вжлнст]ичий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-ничий", {FirstLetter(u"л")}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^о]лчий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^н]очий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^асщ]учий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^б]ычий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^д]ючий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    {u"-[^аблнст]ячий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ego_Emu_Anim_Im_Em, 1, kNotWritten)},
    // DeclJ_Ja_Ju_J_Em_I; gender 1; animacy 0 (20 rows)
    {u"-равий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^а]дий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^кн]адий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^н]надий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^е]мий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^т]емий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^аеот]рий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^к]арий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^л]ерий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^а]лерий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^г]орий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^и]горий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^и]трий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^м]итрий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^ен]тий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^р]етий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^ео]нтий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-фий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^и]ций", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    {u"-[^р]иций", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 0)},
    // DeclJ_Ja_Ju_Ja_Em_I; gender 1; animacy 1 (12 rows)
    {u"-иновий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-еоргий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-кадий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-ннадий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-т[ао]лий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-силий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-гений", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-алерий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-игорий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-митрий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-[ео]нтий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    {u"-риций", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    // DeclJ_Ja_Ju_J_Em_I; gender 1; animacy — (8 rows)
    {u"-ребий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-[^о]зий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-[^к]озий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-м[аи]ний", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-агний", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-емний", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-[клт]оний", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    {u"-енсий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, kNotWritten)},
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 0 (5 rows)
    {u"-[^т][ао]лий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^аиоуы]лий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^с]илий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^к]улий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^б]ылий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    // DeclIj_Ogo_Omu_Anim_Im_Om with the caller's animacy; gender 1; animacy — (4 rows)
    {u"-[кх]ий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^р]гий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^о]ргий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^е]оргий", {}, RULE_BUILD_ANIM_ENTRY(DeclIj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    // DeclJ_Ja_Ju_Ja_Em_I; gender 1; animacy — (2 rows)
    {u"-сений", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, kNotWritten)},
    {u"-насий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвгдежзклмнпрстфхцчшщ]ий", {}, RuleUnchanged()},
    // DeclJ_Ja_Ju_Ja_Em_I; gender 1; animacy 0 (1 row)
    {u"-темий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 0)},
    // DeclJ_Ja_Ju_J_Em_I; gender 1; animacy 1 (1 row)
    {u"-пий", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_I, 1, 1)},

    // Words ending -ой (40 rows)
    // DeclOj_Ogo_Omu_Anim_Ym_Om with the caller's animacy; gender 1; animacy — (19 rows)
    {u"-[жлмн]ой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^з]а[пт]ой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-л[ую]бой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-рябой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^н]вой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^о]нвой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^а]дой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^н]адой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^о]зой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^ез]озой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^р][еи]пой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^аеио]пой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^д]опой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^о][кр]рой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^екрт]рой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^г]ерой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^с]трой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^ас]той", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    {u"-[^ат]стой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy — (12 rows)
    {u"-за[пт]ой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-[^л][ую]бой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-[^уюя]бой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-[^р]ябой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-[ез]озой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-покой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-р[еи]пой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-допой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-о[кр]рой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-герой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-строй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    {u"-[ат]стой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, kNotWritten)},
    // DeclOj_Ogo_Omu_Anim_Im_Om with the caller's animacy; gender 1; animacy — (5 rows)
    {u"-[хш]ой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^з]гой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^и]згой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^о]кой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    {u"-[^п]окой", {}, RULE_BUILD_ANIM_ENTRY(DeclOj_Ogo_Omu_Anim_Im_Om, 1, kNotWritten)},
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 0 (2 rows)
    {u"-онвой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-надой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвгджзклмнпртхш]ой", {}, RuleUnchanged()},
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 1 (1 row)
    {u"-изгой", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 1)},

    // Words ending -уй (11 rows)
    // DeclJ_Ja_Ju_J_Em_E; gender 1; animacy 0 (6 rows)
    {u"-[^л]дуй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^а]лдуй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^р]жуй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^у]ржуй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^о]луй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    {u"-[^х]олуй", {}, RULE_BUILD(DeclJ_Ja_Ju_J_Em_E, 1, 0)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (3 rows)
    {u"-алдуй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-уржуй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-холуй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 0 (1 row)
    {u"-[бт]уй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 0)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бджлт]уй", {}, RuleUnchanged()},

    // Words ending -ый (2 rows)
    // DeclYj_Ogo_Omu_Anim_Ym_Om with the caller's animacy; gender 1; animacy — (1 row)
    {u"-[бвдзлмнпрстц]ый", {}, RULE_BUILD_ANIM_ENTRY(DeclYj_Ogo_Omu_Anim_Ym_Om, 1, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвдзлмнпрстц]ый", {}, RuleUnchanged()},

    // Words ending -юй (2 rows)
    // unchanged; gender —; animacy — (1 row)
    {u"-[^л]юй", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (1 row)
    {u"-люй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},

    // Words ending -яй (3 rows)
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (1 row)
    {u"-[дт]яй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^длт]яй", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 0 (1 row)
    {u"-ляй", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 0)},

    // Any other letter before -й (1 row)
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аеиоуыюя]й", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // цессионарий, a party to an assignment, is a person: accusative цессионария.
    {u"-ссионарий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    // герой (and супергерой, антигерой) names a person: accusative героя, not герой.
    {u"-герой", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // тимофей is a first name: accusative тимофея, not тимофей; animate.
    {u"-мофей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // матвей is a first name: accusative матвея, not матвей; animate.
    {u"-атвей", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // изгой is animate, and its accusative is изгоя, not изгой.
    {u"-изгой", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // евтимий is a first name: accusative евтимия, not евтимий; animate, not 0.
    {u"-втимий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
    // артемий is a first name: animate (accusative артемия), not animacy 0.
    {u"-темий", {}, RULE_BUILD(DeclJ_Ja_Ju_Ja_Em_I, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordJ", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordJRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordJ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordJRules(), word, declCase, pGender, pAnimate, pReserved);
}
