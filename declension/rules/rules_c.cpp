// DeclineLongWordC: words of five and more letters ending ц, and the singulars of
// four and more letters that the -ы plural handler asks about: case 0 for the
// animacy, case 5 for the instrumental, whose -цом or -цем steers the plural's
// forms. Masculine nouns in -ец with a fleeting е (продавец, продавца), е turned
// into й or ь (китаец, китайца; жилец, жильца), е kept (кузнец, кузнеца), and a few
// other words in -ц (абзац, шприц, принц, месяц). Most-specific-wins notation.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // DeclEc_Ca_Cu_Ca_Cem_Ce; gender 1; animacy 1 (25 rows)
    {u"и[нрс]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"о[днрт]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"а[стш]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"любец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"...[еио]вец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"авец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"....давец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[аеиня]дец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[аеиор]жец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[ае]зец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[иэ]зец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"ккец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[еиоуья]мец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"амец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"[еи]нец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"анец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"ынец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"ьянец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"лопец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"рпец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"арец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"ерец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"носец", {FirstLetter(u"[зкоп]")}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"носец", {Contains(u"богонос")}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    {u"носец", {Contains(u"рогонос")}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    // DeclEc_Ca_Cu_Ec_Com_Ce; gender 1; animacy 0 (18 rows)
    {u"[лую]бец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"лебец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^..лодец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"разец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^резец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^венец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"леденец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"варенец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"свинец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^конец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"солонец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"[иы]пец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^чепец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"[уы]рец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"ларец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^дворец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^торец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    {u"^сосец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 0)},
    // DeclEc_Ca_Cu_Ec_Cem_Ce; gender 1; animacy 0 (17 rows)
    {u"о[зс]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"^..лодец", {FirstLetter(u"к")}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"^[ртш]анец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"ованец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"рганец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"^[сф]ланец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"саженец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"аусенец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"мизинец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"эсминец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"детинец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"остинец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"рвонец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"янец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"перец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"[еи]тец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    {u"естец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
    // DeclEc_Ca_Cu_Ca_Com_Ce; gender 1; animacy 1 (16 rows)
    {u"у[нп]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"е[бпс]ец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"губец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"ыбец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"[еио]вец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"давец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^..лодец", {FirstLetter(u"м")}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^самец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"опец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^борец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^.кворец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^творец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^писец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"^косец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"раотец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    {u"стец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (10 rows)
    {u"[рт]вец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рдец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[жл]жец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[гдрш]лец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[жзрс]нец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[дкт]рец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рабрец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^игрец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[оь]стец", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ринц", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (7 rows)
    {u"[бр]зац", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бг]рец", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"приц", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"варц", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"герц", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеи]льц", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"есяц", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // DeclEc_Jca_Jcu_Jca_Jcem_Jce; gender 1; animacy 1 (4 rows)
    {u"[вглмнтх]аец", {}, RULE_BUILD(DeclEc_Jca_Jcu_Jca_Jcem_Jce, 1, 1)},
    {u"[гдзмнпртх]еец", {}, RULE_BUILD(DeclEc_Jca_Jcu_Jca_Jcem_Jce, 1, 1)},
    {u"[бвгджзклнпрст]иец", {}, RULE_BUILD(DeclEc_Jca_Jcu_Jca_Jcem_Jce, 1, 1)},
    {u"[бг]оец", {}, RULE_BUILD(DeclEc_Jca_Jcu_Jca_Jcem_Jce, 1, 1)},
    // DeclEc_Qca_Qcu_Qca_Qcom_Qce; gender 1; animacy 1 (3 rows)
    {u"[еи]лец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 1, 1)},
    {u"..[еи]лец", {Contains(u"стрел")}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 1, 1)},
    {u"^малец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 1, 1)},
    // DeclEc_Qca_Qcu_Qca_Qcem_Qce; gender 1; animacy 1 (2 rows)
    {u"..[еи]лец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcem_Qce, 1, 1)},
    {u"[аоуэя]лец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcem_Qce, 1, 1)},
    // DeclEc_Ca_Cu_Ec_Com_Ce; gender 1; animacy 1 (2 rows)
    {u"^звонец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 1)},
    {u"^гонец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Com_Ce, 1, 1)},
    // DeclEc_Qca_Qcu_Qca_Qcom_Qce; gender 1; animacy 0 (1 rows)
    {u"удалец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 1, 0)},
    // DeclEc_Qca_Qcu_Ec_Qcem_Qce; gender 1; animacy 0 (1 rows)
    {u"^палец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Ec_Qcem_Qce, 1, 0)},
};

// Corrections, tried before the table. Where one changes an instrumental, the
// plural in -цы that asks for it changes with it (бойцы: бойцов, not бойцев).
constexpr RuleRow kFixes[] = {
    // Outside -ец the ending is unstressed: абзацем, эрзацем, шприцем, кварцем,
    // мегагерцем, фальцем, месяцем, принцем; not абзацом ... принцом.
    {u"[бр]зац", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"приц", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"варц", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"герц", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"[аеи]льц", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"есяц", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"ринц", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // гонец: accusative гонца (animate), not гонец.
    {u"^гонец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    // боец and the words in -боец: бойцом, not бойцем.
    {u"боец", {}, RULE_BUILD(DeclEc_Jca_Jcu_Jca_Jcom_Jce, 1, 1)},
    // удалец is a person: animacy 1 with the accusative удальца.
    {u"удалец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 1, 1)},
    // смалец (lard) is a thing: accusative смалец, not смальца.
    {u"смалец", {}, RULE_BUILD(DeclEc_Qca_Qcu_Ec_Qcem_Qce, 1, 0)},
    // отец, the singular of отцы: отцом, not отцем.
    {u"^отец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Com_Ce, 1, 1)},
    // бухарестец, an inhabitant, is a person (естец holds things): accusative
    // бухарестца.
    {u"бухарестец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ca_Cem_Ce, 1, 1)},
    // анекдотец, a little anecdote, is a thing (о[днрт]ец holds persons): accusative
    // анекдотец.
    {u"анекдотец", {}, RULE_BUILD(DeclEc_Ca_Cu_Ec_Cem_Ce, 1, 0)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordC", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordCRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordC(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordCRules(), word, declCase, pGender, pAnimate, pReserved);
}
