// DeclineLongWordCh: words of five and more letters ending ч, and the four-letter
// singulars the -и handler asks about (врач). Masculine nouns that keep the whole
// word; a row decides the animacy. Rows in the order of the rule table, grouped by
// outcome; the most specific matching row wins (палач inside ал[аи]ч, двич inside
// вич, тр[ио]гач inside [ио]гач).
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Decl0_A_U_A_Om_E, masculine (1), animate (1), 22 rows
    {u"од[аи]ч", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"у[бз]ач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"о[впс]ач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рбач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ио]гач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[влрю]кач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ирхы]лач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"палач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[лрсфх]мач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"хнач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[еи]пач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"врач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[еиоую]хач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[еть]ич", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"вич", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"яжич", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ио]мич", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"арич", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[аи]вуч", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"алыч", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ыныч", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ирюч", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},

    // Decl0_A_U_0_Om_E, masculine (1), inanimate (0), 19 rows
    {u"ал[аи]ч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"р[вн]ач", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"у[мр]ач", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тр[ио]гач", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[руя]гач", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"екач", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"драч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"двич", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"улич", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"рпич", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ренч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"линч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"еточ", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"мерч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"кетч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"о[бл]уч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ргуч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"бруч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"арыч", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // петрович, иванович: instrumental петровичем (unstressed ending), not петровичом.
    {u"ович", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // королевич, сергеевич: королевичем, not королевичом.
    {u"евич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // сэндвич: сэндвичем, not сэндвичом.
    {u"двич", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // смерч: смерчем, not смерчом.
    {u"мерч", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // скетч: скетчем, not скетчом.
    {u"кетч", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // обруч: обручем, not обручом.
    {u"бруч", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // завуч: завучем, not завучом.
    {u"[аи]вуч", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // михалыч: михалычем, not михалычом.
    {u"алыч", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // горыныч: горынычем, not горынычом.
    {u"ыныч", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // княжич: княжичем, not княжичом.
    {u"яжич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // вятич: вятичем, not вятичом.
    {u"ятич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // сергеич, андреич: сергеичем, not сергеичом.
    {u"еич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // тренч: тренчем, not тренчом.
    {u"ренч", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    // саввич, ярославич, никитич: patronymics, their ending unstressed: саввичем,
    // ярославичем, никитичем, not -ом.
    {u"ввич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"славич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"китич", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    // дергач (a bird), торгач: living beings, not things as тягач.
    {u"ргач", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordCh", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordChRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordCh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordChRules(), word, declCase, pGender, pAnimate, pReserved);
}
