// DeclineLongWordK: words of five and more letters ending к (звонок, кулак, рыбак,
// заказчик, огонёк), and the singular of the -ки plurals (four letters and more,
// with case 0: the caller keeps only the animacy). Rows in the order of the rule
// table, by block of the letter before -к, grouped by outcome; no two rows match
// one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// Declines a long word in к, or reports its gender and animacy, from its last letters.
// DeclineLongWordK gives the word, the case and the output pointers to ApplyRuleTable, along with
// the table that LongWordKRules compiles once from kTable. The corrections in kFixes come first; a
// word they don't match goes to kRows, where the patterns exclude one another and so at most one
// row can answer. A row either names a builder with gender and animacy or is RuleUnchanged, which
// leaves the word as it is and reports neither.
constexpr RuleRow kRows[] = {
    // Block -ак (66 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy — (30)
    {u"-[ипуф]ак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^о]вак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^л]овак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^й]гак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]йгак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^у]дак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^мч]удак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^оу]жак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^в]ожак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ч]ужак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^к][ао]зак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ао]зак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ар]лак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^д]алак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^у]рлак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^д][аь]мак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^аиь]мак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^р]имак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ру]нак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]рнак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^к]унак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ту]рак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^а]трак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^д]урак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^руы]сак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^у]рсак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^гр]усак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^р]ысак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^с]так", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    {u"-[^ао]стак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, kNotWritten)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (26)
    {u"-айбак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рыбак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ловак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-айгак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[мч]удак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-вожак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-чужак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-к[ао]зак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-вокак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-далак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-урлак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-д[аь]мак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-римак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-арнак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-кунак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-атрак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-дурак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-урсак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[гр]усак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рысак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ао]стак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^н]чак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ео]нчак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^иу]шак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ш]ишак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^к]ушак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (7)
    {u"-[^йы]бак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]йбак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]ыбак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[ео]нчак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-шишак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-кушак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-щак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (3)
    {u"-[^бвгджзиклмнпрстуфчшщ]ак", {}, RuleUnchanged()},
    {u"-[^о]как", {}, RuleUnchanged()},
    {u"-[^в]окак", {}, RuleUnchanged()},

    // Blocks -вк and -нк (2 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-а[вн]к", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (1)
    {u"-[^а][вн]к", {}, RuleUnchanged()},

    // Block -ек (45 rows)
    // DeclEk_Qka_Qku_Ek_Qkom_Qke; gender 1; animacy 0 (11)
    {u"-[^аы]лек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^м]алек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^т]ылек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^аи]нек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^м]анек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^жр]инек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^абео]рек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^ц]арек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^а]брек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^в]ерек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^х]орек", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    // DeclEk_Qka_Qku_Qka_Qkom_Qke; gender 1; animacy 1 (9)
    {u"-зек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-малек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-тылек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-манек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-[жр]инек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-царек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-верек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-хорек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-зятек", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (7)
    {u"-[дмп]ек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]сек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]осек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^иця]тек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]итек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]цтек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^з]ятек", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // DeclEk_Ka_Ku_Ek_Kom_Ke; gender 1; animacy 0 (7)
    {u"-жек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^н][иоу]чек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^еиоу]чек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^в]ечек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^ау]шек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^р]ашек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    {u"-[^б]ушек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ek_Kom_Ke, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (5)
    {u"-[бв]ек", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-абрек", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-восек", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-питек", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ацтек", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // DeclEk_Ka_Ku_Ka_Kom_Ke; gender 1; animacy 1 (4)
    {u"-н[иоу]чек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-вечек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-рашек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-бушек", {}, RULE_BUILD(DeclEk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвдежзлмнпрстчш]ек", {}, RuleUnchanged()},
    // DeclEk_Jka_Jku_Ek_Jkom_Jke; gender 1; animacy 0 (1)
    {u"-еек", {}, RULE_BUILD(DeclEk_Jka_Jku_Ek_Jkom_Jke, 1, 0)},

    // Block -ёк (24 rows)
    // DeclEk_Qka_Qku_Ek_Qkom_Qke; gender 1; animacy 0 (10)
    {u"-[^аы]лёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^м]алёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^т]ылёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^аи]нёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^м]анёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^жр]инёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^аео]рёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^ц]арёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^в]ерёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    {u"-[^х]орёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Ek_Qkom_Qke, 1, 0)},
    // DeclEk_Qka_Qku_Qka_Qkom_Qke; gender 1; animacy 1 (9)
    {u"-зёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-малёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-тылёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-манёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-[жр]инёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-царёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-верёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-хорёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    {u"-зятёк", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    // unchanged; gender —; animacy — (3)
    {u"-[^ёзлмнпрт]ёк", {}, RuleUnchanged()},
    {u"-[^я]тёк", {}, RuleUnchanged()},
    {u"-[^з]ятёк", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-[мп]ёк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // DeclEk_Jka_Jku_Ek_Jkom_Jke; gender 1; animacy 0 (1)
    {u"-ёёк", {}, RULE_BUILD(DeclEk_Jka_Jku_Ek_Jkom_Jke, 1, 0)},

    // Block -ик, except the family -ник (121 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (68)
    {u"-бик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]вик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^жош]евик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^дт]овик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^еу]дик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]едик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ч]удик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^дучы]жик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]джик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]ужик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ч]чжик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]ыжик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аиу]зик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]азик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ф]изик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^пц]узик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а][вр]лик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бвзорсух]лик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^я]блик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]злик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^гртх]олик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ж]улик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^еио]мик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]емик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^х]имик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^кн]омик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ю]пик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]юпик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^лт][еи]рик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеиот]рик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^кмт]арик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]орик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]трик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ктрик", {LengthAtLeast(9)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р][ао]сик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеёос]сик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п][её]сик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ссик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеикс]тик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^дмнр]атик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]ратик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бгн]етик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]итик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ктик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]стик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]фик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]офик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^вдежзймнпстуь]чик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аи]вчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]авчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ивчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ладчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]йчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^гз]айчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]мчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]имчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ае]нчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]анчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]енчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]пчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]опчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]учик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]оучик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ьчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]льчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]шик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-л[ае]щик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-рящик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (52)
    {u"-[аг]ик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[жош]евик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[дт]овик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-медик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-чудик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аджик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-мужик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ччжик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рыжик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лазик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-физик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[пц]узик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-а[вр]лик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[сх]лик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-яблик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-озлик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[гртх]олик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-жулик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-демик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-химик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[кн]омик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-люпик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[лт][еи]рик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[кмт]арик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-торик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ктрик", {LengthAtMost(8)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-р[ао]сик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-п[её]сик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ассик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[дмн]атик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-братик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[бгн]етик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-литик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-актик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-истик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рофик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ежзст]чик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-савчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ливчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]дчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^л]адчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[гз]айчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-бимчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ванчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-тенчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лопчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-поучик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-альчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ршик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^л][ае]щик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^аея]щик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]ящик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвгджзлмнпрстфчшщ]ик", {}, RuleUnchanged()},

    // Family -ник of the block -ик (168 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (78)
    {u"-[^абвдежзийкмнопрстфхчшщья]ник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^втх]аник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеу]бник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^лш]ебник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]убник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т][аи]вник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеиоы]вник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ч]евник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бдкн]овник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^зр]ывник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^у][жч]еник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^жртч]еник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ф]реник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]теник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеморы]жник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^рт]ажник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]ежник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]мжник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^др]ожник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]ржник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ыжник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аоуюя]зник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^лр]азник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^х]озник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^я]узник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]юзник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]язник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^вц]иник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^г]виник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-циник", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]йник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бвжт]ейник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бвк]ойник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]кник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^у]скник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^еёоу]мник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ае]емник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^лр]омник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-умник", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ёмник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеиоя]нник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^злнрт]анник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^вжлмшщ]енник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ж]инник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^кл]онник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]янник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-парник", {Length(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-тарник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бвт]орник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^рсуя]сник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^у]рсник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ссник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]усник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]ясник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеинорсу]тник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^жрч]атник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^вл]етник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^щ]итник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ао]нтник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ротник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]ртник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеи]стник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^пш]утник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-дачник", {FirstLetter(u"з")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[внрчш]ечник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[тч]ичник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-вочник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ночник", {Length(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ручник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-сячник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеи]шник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]ашник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^мр]ешник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ишник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ьник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аео]льник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]яник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ф]тяник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (78)
    {u"-[фхщ]ник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[втх]аник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-абник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[лш]ебник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лубник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-т[аи]вник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-чевник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[бдкн]овник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[зр]ывник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^аезору]дник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^рс]адник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^вл]едник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]здник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^гр]одник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]рдник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]удник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-у[жч]еник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-френик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-стеник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[рт]ажник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-тежник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-смжник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[др]ожник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-оржник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лыжник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[лр]азник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-хозник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-яузник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-оюзник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-вязник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-гвиник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-циник", {Length(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[бвжт]ейник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[бвк]ойник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ускник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ае]емник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[лр]омник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-умник", {Length(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аёмник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[злнрт]анник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[вжлмшщ]енник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-жинник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[кл]онник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-мянник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-бионик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-тоник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-т[оу]пник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ляпник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ао]рник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^внпт]арник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-парник", {LengthAtLeast(7)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^бвт]орник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-урсник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ассник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-кусник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-мясник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[жрч]атник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[вл]етник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-щитник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ао]нтник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]отник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ео]ртник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[аеи]стник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[пш]утник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^аеиоуя]чник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^д]ачник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-дачник", {FirstLetterNot(u"з")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^внрчш]ечник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^тч]ичник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^вн]очник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ночник", {LengthAtLeast(7)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]учник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^с]ячник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-башник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[мр]ешник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аишник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[аео]льник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-фтяник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 1 (12)
    {u"-[рс]адник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[вл]едник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-аздник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[гр]одник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-ордник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-рудник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[^ит]оник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[^б]ионик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[^т][оу]пник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[^оуя]пник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[^л]япник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},
    {u"-[вн]арник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},

    // Block -кк (2 rows)
    // unchanged; gender —; animacy — (1)
    {u"-[^о]кк", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-окк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},

    // Block -лк (2 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-[аео]лк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аео]лк", {}, RuleUnchanged()},

    // Block -ок (78 rows)
    // DeclOk_Ka_Ku_Ok_Kom_Ke; gender 1; animacy 0 (41)
    {u"-[вжзпсф]ок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^у]бок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^л]убок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^езю]док", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^р]едок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^е]здок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^л]юдок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^бйр]лок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^о]йлок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^е]рлок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^оу]мок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^т]омок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^о]умок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^е][лс]нок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^аеёлосы]нок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^р]анок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^бвлрстщ]енок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^жчш]онок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^с]ынок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^бвлрст]ёнок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^бготу]рок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^о]брок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^и]грок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^кмпрс]орок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-сорок", {LengthAtLeast(6)}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^о]трок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^дст]урок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^о][ст]ток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^аостш]ток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^н]аток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^вп]оток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^г]шток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^аиуыя]чок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^зр]ачок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^вжр]ичок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^н]учок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^б]ычок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^рь]ячок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^уы]шок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^т]ушок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    {u"-[^л]ышок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (13)
    {u"-ездок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-людок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-игрок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ророк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-отрок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-наток", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рачок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[вжр]ичок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-нучок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-бычок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[рь]ячок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-тушок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лышок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // DeclOk_Ka_Ku_Ka_Kom_Ke; gender 1; animacy 1 (12)
    {u"-лубок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-редок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-томок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-оумок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-ранок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-[бвлрстщ]енок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-[жчш]онок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-сынок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-[бвлрст]ёнок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-[дст]урок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-воток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    {u"-зачок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (10)
    {u"-кок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-блок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ойлок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ерлок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-е[лс]нок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-оброк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[кмп]орок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-о[ст]ток", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-поток", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-гшток", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвджзклмнпрстфчш]ок", {}, RuleUnchanged()},
    // Decl0_A_A_0_A_A; gender 4; animacy 0 (1)
    {u"-сорок", {Length(5)}, RULE_BUILD(Decl0_A_A_0_A_A, 4, 0)},

    // Block -рк (5 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (3)
    {u"-[ао]рк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]ерк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]лерк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аео]рк", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (1)
    {u"-клерк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},

    // Block -ск (3 rows)
    // unchanged; gender —; animacy — (1)
    {u"-[^деиймнорстуыью]ск", {}, RuleUnchanged()},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-[деиймнорстуыь]ск", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 1 (1)
    {u"-юск", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 1)},

    // Block -ук (6 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (3)
    {u"-[бвдлт]ук", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]нук", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]внук", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (2)
    {u"-[рсч]ук", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-авнук", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвдлнрстч]ук", {}, RuleUnchanged()},

    // Block -ык (3 rows)
    // unchanged; gender —; animacy — (1)
    {u"-[^бвдзлм]ык", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (1)
    {u"-[бм]ык", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-[вдзл]ык", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},

    // Block -юк (3 rows)
    // unchanged; gender —; animacy — (1)
    {u"-[^длрт]юк", {}, RuleUnchanged()},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (1)
    {u"-[дт]юк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (1)
    {u"-[лр]юк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},

    // Block -як (21 rows)
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (12)
    {u"-[адзсф]як", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о][пш]ляк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^мопуш]ляк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]мляк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]оляк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]уляк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о][др]няк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^др]няк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]тяк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ло]стяк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]ьяк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ньяк", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (8)
    {u"-[вимр]як", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-о[пш]ляк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-емляк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-поляк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-туляк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-о[др]няк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[ло]стяк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аньяк", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^авдзилмнрстфь]як", {}, RuleUnchanged()},

    // Any other letter at position 2 (1 row)
    // unchanged; gender —; animacy — (1)
    {u"-[^авеёиклнорсуыюя]к", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // новичок, мужичок, старичок: the о drops out (новичка, новичку, новичком), as in
    // every diminutive in -чок.
    {u"-[вжр]ичок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // дурачок: дурачка, not дурачока.
    {u"-рачок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // внучок: внучка, not внучока.
    {u"-нучок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // бычок: бычка, not бычока.
    {u"-бычок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // дьячок, хрячок: дьячка, not дьячока.
    {u"-[рь]ячок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // петушок: петушка, not петушока.
    {u"-тушок", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // сотрудник: a person, accusative сотрудника (not сотрудник).
    {u"-трудник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // рудник: a thing, inanimate (accusative рудник).
    {u"-[^т]рудник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // наследник: a person, accusative наследника.
    {u"-следник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // ледник: a thing, inanimate (accusative ледник).
    {u"-[^с]ледник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // проповедник, исповедник: persons, accusative проповедника.
    {u"-[^а]поведник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // заповедник: a thing, inanimate (accusative заповедник).
    {u"-аповедник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // всадник: a person, accusative всадника.
    {u"-всадник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // палисадник, рассадник: things, inanimate (accusative палисадник).
    {u"-[^в]садник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // праздник: a thing, inanimate (accusative праздник).
    {u"-аздник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // должник: a person, accusative должника (not должник).
    {u"-олжник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // понедельник: a thing, accusative понедельник («в понедельник», not «в понедельника»).
    {u"-недельник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // внук (the singular of внуки, four letters): a person, accusative внука, animate.
    {u"-[^а]внук", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // ящик (the singular of ящики): a thing, inanimate (accusative ящик, not ящика).
    {u"-[^р]ящик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // подросток: a person whose о drops out: подростка (not подростока), accusative
    // подростка.
    {u"-дросток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ka_Kom_Ke, 1, 1)},
    // мосток: мостка, not мостока.
    {u"-мосток", {}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    // венок: a thing, accusative венок (not венка); львенок, совенок and
    // тетеревенок keep their row.
    {u"-венок", {Length(5)}, RULE_BUILD(DeclOk_Ka_Ku_Ok_Kom_Ke, 1, 0)},
    // источник, первоисточник: things, accusative источник (not источника);
    // дальневосточник and расточник are persons.
    {u"-источник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // умывальник: a thing, accusative умывальник (not умывальника).
    {u"-мывальник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // дворник: a person, accusative дворника (not дворник).
    {u"-дворник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // заложник: a person, accusative заложника (not заложник).
    {u"-ложник", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // критик: a person, accusative критика (not критик).
    {u"-ритик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // счетчик, счётчик, электросчетчик (a meter): things, accusative счетчик
    // (учётчик, расчётчик and начётчик are persons).
    {u"-[^а]сч[её]тчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // датчик, термодатчик: things, accusative датчик (not датчика); раздатчик and
    // сдатчик are persons.
    {u"-[^зс]датчик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // наладчик, вкладчик, закладчик: persons, accusative наладчика (not наладчик);
    // the machines of the -ладчик row (асфальтоукладчик, путеукладчик) keep it.
    {u"-наладчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-вкладчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-закладчик", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // исток: the о stays (истока, not истка); листок keeps its row.
    {u"-исток", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // приток, проток: the о stays (притока, not притка).
    {u"-пр[ио]ток", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // брелок: the о stays (брелока, not брелка).
    {u"-брелок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // упрёк, упрек: the ё stays and no soft sign comes in (упрёка, not упрька).
    {u"-пр[её]к", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // паренёк, паренек: a person, accusative паренька (not паренек).
    {u"-арен[её]к", {}, RULE_BUILD(DeclEk_Qka_Qku_Qka_Qkom_Qke, 1, 1)},
    // полдник: a thing, accusative полдник (not полдника).
    {u"-олдник", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Only the packed form of kRows is handed on to kTable, so rows are edited above and picked up
// here without a second list to keep in step.
RULE_PACKED_ROWS(kPackedRows, kRows);
// Since these rows are tried first, they need no matching cut in kRows, unlike an exception placed
// in the table itself. Дворник shows this: -[бвт]орник in kRows still lists в and would make it
// inanimate, but -дворник answers before that row is asked. Вторник matches no correction and goes
// on to the same table row, which makes it inanimate as intended.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// Disjoint states a promise that the rows have to keep: at most one of them fits a word. For
// -дчик, разведчик fits only -[^а]дчик, раздатчик belongs to -[ежзст]чик, and асфальтоукладчик
// fits only -ладчик, because -[^л]адчик shuts out its л. Unlike a table read as MostSpecific, a
// longer ending added here does not override a shorter one; the shorter row must be narrowed
// first.
const PackedRuleTable kTable{"DeclineLongWordK", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

// Hands out the one compiled table by constant reference. It stays valid for the rest of the
// program, so a caller may hold on to it and must not delete it.
const CompiledRuleTable& LongWordKRules()
{
    // Compiling happens at the first request and not for each word, which matters with a table of
    // several hundred rows. Initialization of a local static is done once even with concurrent
    // first calls, so no lock is needed around it.
    static const CompiledRuleTable table(kTable);
    return table;
}

// Expects a word ending in к and does not test that itself. Four-letter singulars such as внук and
// ящик are legitimate input with case 0, where the animacy is what the caller wants, so a row has
// to be right in its last argument even for words whose declined form is not used. RuleUnchanged
// writes neither gender nor animacy, and kNotWritten leaves out the animacy, so values that must
// be defined afterwards have to be set before the call.
QString DeclineLongWordK(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // Заказчик shows the full path: no correction fits, -[ежзст]чик takes it through its з, and
    // the result is Decl0_A_U_A_Om_E with gender 1 and animacy 1, hence заказчика in the
    // accusative. Понедельник stops earlier: -недельник in kFixes gives Decl0_A_U_0_Om_E with
    // animacy 0, so its accusative equals the nominative. Without that row it would reach
    // -[аео]льник and be declined as a person.
    return ApplyRuleTable(LongWordKRules(), word, declCase, pGender, pAnimate, pReserved);
}
