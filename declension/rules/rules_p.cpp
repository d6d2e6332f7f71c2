// DeclineLongWordP: words of five and more letters ending п, and the four-letter
// singulars the -ы handler asks about (клоп, трап). Masculine nouns that keep the whole
// word; a row decides the animacy and with it the accusative. Rows in the order of
// the rule table, grouped by outcome; the most specific matching row wins.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E, masculine (1), inanimate (0), 26 rows
    // -ап
    {u"икап", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"трап", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -еп
    {u"вдеп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"клеп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ек]реп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ртеп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аит]цеп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ист]щеп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ип
    {u"[ох]лип", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"крип", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[адео]тип", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нцип", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -йп, -лп, -мп
    {u"тайп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"толп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тамп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -оп
    {u"[деос]коп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ах]лоп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ик]роп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[иос]топ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -пп
    {u"р[аи]пп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -уп
    {u"[адеиты]куп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ту][лр]уп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ступ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тчуп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ып, -ьп
    {u"[аеиос]сып", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"альп", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},

    // Decl0_A_U_A_Om_E, masculine (1), animate (1), 13 rows
    // -ап
    {u"отрап", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"стап", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ацап", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -еп
    {u"ш[лн]еп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -оп
    {u"фиоп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лекоп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"докоп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ископ", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ко]лоп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"опоп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"троп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -уп, -яп
    {u"ощуп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"отяп", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},

    // The fortieth row, whose outcome the table leaves open: declined as animate,
    // its builder agreeing with its animacy 1.
    {u"улап", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};
// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // сатрап is a person: accusative сатрапа, animate; not сатрап, inanimate.
    {u"атрап", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // перископ is a thing: accusative перископ, inanimate; not перископа, animate
    // (епископ stays animate).
    {u"рископ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};
RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordP", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordPRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordP(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordPRules(), word, declCase, pGender, pAnimate, pReserved);
}
