// DeclineLongWordF: words of five and more letters ending ф, and the four-letter
// singulars the -ы handler asks about (шкаф). Masculine nouns that keep the whole word;
// a row decides the animacy. Rows in the order of the rule table, grouped by
// outcome; the most specific matching row wins (the whole-word rows ^географ ... lie
// inside [гот]раф).
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_A_Om_E, masculine (1), animate (1), 21 rows
    {u"ос[ио]ф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лиаф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"играф", {FirstLetter(u"к")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^географ", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"хореограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^биограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"медиограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"иблиограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ториограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"стенограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^этнограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"типограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^литограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^фотограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"картограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ираф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ншеф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"мзиф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"алиф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"шериф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"дольф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},

    // Decl0_A_U_0_Om_E, masculine (1), inanimate (0), 16 rows
    {u"[сш]каф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"енаф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[гот]раф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"льеф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тбиф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"глиф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[агек]риф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"атиф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[лр]ейф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"иумф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"троф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"штоф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[мт]орф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"пруф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-]уфф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[еио]льф", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // демограф is a person: accusative демографа, animate; not демограф, inanimate.
    {u"демограф", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordF", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordFRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordF(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordFRules(), word, declCase, pGender, pAnimate, pReserved);
}
