// DeclineLongWordJa: words of five and more letters ending я: feminine nouns (история,
// линия, неделя), neuter nouns in -мя, feminine adjectives in -ая and -няя, participles
// in -шийся/-щийся and their forms, and plurals in -ия, -ья and -ля. Rows in the order
// of the rule table, by family of endings; the most specific matching row wins.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// Declines a long word in я by its ending alone: DeclineLongWordJa passes the word to
// ApplyRuleTable together with the table that LongWordJaRules builds on its first call. A row ties
// an ending to a builder, a gender and an animacy, so picking the row settles both the new form
// and what goes out through the pointers. kFixes is tried first, and a word it matches does not
// get as far as kRows. In kRows several rows may fit one word, and the closest fit decides, not
// the place of the row in the list.
constexpr RuleRow kRows[] = {
    // Family -ая
    {u"[бвгдзклмнпрстхц]ая", {}, RULE_BUILD(DeclAja_Oj_Oj_Uju_Oj_Oj, 2, kNotWritten)},
    {u"[жчшщ]ая", {}, RULE_BUILD(DeclAja_Ej_Ej_Uju_Ej_Ej, 2, kNotWritten)},
    {u"ужая", {}, RULE_BUILD(DeclAja_Oj_Oj_Uju_Oj_Oj, 2, kNotWritten)},
    {u"ьшая", {}, RULE_BUILD(DeclAja_Oj_Oj_Uju_Oj_Oj, 2, kNotWritten)},
    {u"ицая", {}, RULE_BUILD(DeclAja_Ej_Ej_Uju_Ej_Ej, 2, kNotWritten)},

    // Families -дя, -ея, -зя, -мя, -ня, -ря, -тя, -уя and -яя
    {u"одя", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 1, 1)},
    {u"[джзлмнпрстхцчш]ея", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"тезя", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"[ае]мя", {}, RULE_BUILD(DeclJa_Eni_Eni_Ja_Enem_Eni, 3, kNotWritten)},
    {u"[авгдежзиймопрстухшыь]ня", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"[део]ря", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"агеря", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"якоря", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"стя", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"[ртш]уя", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"няя", {}, RULE_BUILD(DeclJaja_Ej_Ej_Juju_Ej_Ej, 2, kNotWritten)},

    // Family -ся
    {u"уся", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"леся", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"[шщ]ийся", {}, RULE_BUILD(DeclIjsja_Egosja_Emusja_Ijsja_Imsja_Emsja, 1, kNotWritten)},
    {u"[шщ]аяся", {}, RULE_BUILD(DeclAjasja_Ejsja_Ejsja_Ajasja_Ejsja_Ejsja, 2, kNotWritten)},
    {u"[шщ]ееся", {}, RULE_BUILD(DeclEesja_Egosja_Emusja_Eesja_Imsja_Emsja, 3, kNotWritten)},
    {u"[шщ]иеся", {}, RULE_BUILD(DeclIesja_Ihsja_Imsja_Iesja_Imisja_Ihsja, 4, kNotWritten)},

    // Family -ля
    {u"[абвеиклмопфю]ля", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"уля", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, 1)},
    {u"едуля", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 1, 1)},
    {u"апуля", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 1, 1)},
    {u"уфеля", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"нделя", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"кселя", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ополя", {}, RULE_BUILD(DeclJa_Ej_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ителя", {}, RULE_BUILD(DeclJa_Ej_Jam_Ej_Jami_Jah, 4, 1)},

    // Family -ия
    {u"[гджзклмпрстфхц]ия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"[бвнч]ия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ф.бия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"иквия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"атвия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"рудия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ездия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"чадия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ледия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"годия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"разия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"делия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[жс]илия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"зумия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[мр][ао]ния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"пания", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"брания", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"итания", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"агния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, 1)},
    {u"вгения", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, 1)},
    {u"френия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"л[ио]ния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"олния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"[гтф]ония", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"ерния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"шария", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"верия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"лерия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, 1)},
    {u"ласия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[жч]атия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[вл]етия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"жития", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[аер]стия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"естия", {Length(6)}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"бытия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[илнпъ]ятия", {}, RULE_BUILD(DeclJa_J_Jam_Ja_Jami_Jah, 4, kNotWritten)},

    // Family -ья
    {u"[длмнртфч]ья", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 2, kNotWritten)},
    {u"[бв]ья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 4, kNotWritten)},
    {u"жья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 4, kNotWritten)},
    {u"сья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
    {u"зья", {}, RULE_BUILD(DeclQja_Ej_Qjam_Ej_Qjami_Qjah, 4, 1)},
    {u"пья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ре[бв]ья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"мовья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"новья", {}, RULE_BUILD(DeclQja_Ej_Qjam_Ej_Qjami_Qjah, 4, 1)},
    {u"[оз]дья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"судья", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 1, kNotWritten)},
    {u"ружья", {}, RULE_BUILD(DeclQja_Ej_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    {u"мужья", {}, RULE_BUILD(DeclQja_Ej_Qjam_Ej_Qjami_Qjah, 4, 1)},
    {u"[оуы]лья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"дилья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 4, kNotWritten)},
    {u"думья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    {u"комья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[бк]анья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
    {u"[вл]енья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[дч]енья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    {u"линья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    {u"ерья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"лосья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"ратья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"латья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ev_Jami_Jah, 4, kNotWritten)},
    {u"зятья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ev_Jami_Jah, 4, kNotWritten)},
    {u"ретья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
    {u"мотья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"истья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[аея]стья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    {u"[оу]чья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    {u"[веил]чья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // Feminine nouns and names in the singular, not plurals: династии, ксении,
    // словении, сербии, ливии (оливии), молдавии, японии (not династий, ксений ...).
    {u"настия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"^ксения", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"словения", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"сербия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"ливия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"давия", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"пония", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    // Country names in -ния are singular feminine nouns too: армении, румынии,
    // албании, македонии, иордании (not армений ...).
    {u"армения", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"румыния", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"албания", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"македония", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    {u"иордания", {}, RULE_BUILD(DeclJa_I_I_Ju_Ej_I, 2, kNotWritten)},
    // платья is a thing: accusative платья, not платьев.
    {u"платья", {}, RULE_BUILD(DeclJa_Ev_Jam_Ja_Jami_Jah, 4, kNotWritten)},
    // копья: genitive копий, not копьев.
    {u"копья", {}, RULE_BUILD(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 4, kNotWritten)},
    // Костя is a man's name: masculine, animate (кости, косте, костю, костей, косте).
    {u"^костя", {}, RULE_BUILD(DeclJa_I_E_Ju_Ej_E, 1, 1)},
    // коровья, медвежья and божья are feminine adjectives, not plurals: gender 2.
    {u"коровья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
    {u"медвежья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
    {u"^божья", {}, RULE_BUILD(DeclJa_Ej_Ej_Ju_Ej_Ej, 2, kNotWritten)},
};

// kTable refers to the packed form, not to kRows itself, so a new row is added to kRows alone and
// gets into the table through this line.
RULE_PACKED_ROWS(kPackedRows, kRows);
// A row here may change just one part of the outcome. Божья would get the same builder from the
// жья row of kRows, but with gender 4; the correction keeps DeclJa_Ej_Ej_Ju_Ej_Ej and turns the
// gender into 2. Платья keeps gender 4 and changes the builder instead, since латья would give it
// an accusative in -ев.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// MostSpecific has to stay with these rows, because they overlap on purpose: братья fits both
// [длмнртфч]ья (gender 2) and ратья (gender 4, animate), and only the preference for the longer
// ending picks the second. Under a notation that expects at most one matching row, such pairs
// would be ambiguous.
const PackedRuleTable kTable{"DeclineLongWordJa", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

// Returns a reference to the one shared table, which lives until the program ends; the caller does
// not own it and can't change it through this reference.
const CompiledRuleTable& LongWordJaRules()
{
    // Built on the first call and kept, so later words don't pay for compiling the rows again. The
    // language guarantees that a local static is initialized once, even when several threads
    // arrive here together.
    static const CompiledRuleTable table(kTable);
    return table;
}

// The word is expected to end in я and to have at least five letters; neither is tested here. The
// result is returned as a new string and the word itself is left as it was, while gender and
// animacy travel back through the pointers. After a row with kNotWritten the caller can't take
// *pAnimate as set by this call.
QString DeclineLongWordJa(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // For костя the row ^костя of kFixes answers first: gender 1, animacy 1, forms кости, косте,
    // костю. Without it the word would reach стя in kRows, which has the same builder but gender 2
    // and no animacy.
    return ApplyRuleTable(LongWordJaRules(), word, declCase, pGender, pAnimate, pReserved);
}
