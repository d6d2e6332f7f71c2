// DeclineLongWordI: words of five and more letters ending -и. Nearly all are
// nominative plurals (книги, враги, лошади, врачи, туфли, деревни); a few are plural
// adjectives in -ьи (лисьи, ничьи), the numeral двести and the name нелли. Every
// declined word is plural (gender 4) except the rows of the х and ч branches that
// write no gender (орехи, задачи, плечи); animacy 1 marks the animate plurals, and
// no row writes 0.
//
// Words with к before -и go, whole, to DeclineLongWordKi (rules_ki.cpp), whose
// result and writes stand. For many words ending -ги, -хи, -чи and -ши the row asks
// the singular handler of that letter about the word less -и (case 0, with the
// caller's gender pointer): animate, the accusative follows the genitive and
// animacy 1 is written; otherwise the accusative follows the nominative. Either way
// gender 4 replaces what the probed handler wrote. The probed handler is called
// directly, never through DeclineWord: a four-letter stem would reach the
// four-letter tables there.
//
// Rows in the order of the rule table, by the letter before -и, grouped by outcome;
// no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"
#include "declension/rules/thingsintel.h"
#include "declension/ruletrace.h"

namespace {

// The singular handlers asked about the word less -и.
const RuleProbe kProbeG{&DeclineLongWordG, "DeclineLongWordG"};
// Asked about the stems of words in -ахи; other -хи words have a fixed outcome in their row, as
// петухи and женихи do. The stem runs through the rows of LongWordHRules, so those rows decide the
// plural too: монахи asks about монах, the row онах answers 1, and the accusative becomes монахов.
// Changing the animacy of an -ах row in rules_h.cpp therefore changes plurals here, with no edit
// in this table.
const RuleProbe kProbeH{&DeclineLongWordH, "DeclineLongWordH"};
// Asked about the stems of words in -ачи and -ичи, such as врачи (врач) and кирпичи (кирпич). The
// remaining -чи words are settled by their own rows without a question: ключи by -[норю]чи, ткачи
// by -ткачи, задачи by -[аезсу]дачи. The name string stands beside the function pointer and
// nothing ties the two together, so a change of handler needs both arguments edited.
const RuleProbe kProbeCh{&DeclineLongWordCh, "DeclineLongWordCh"};
// Asked about the stems of words in -аши and -ыши, such as шалаши (шалаш) and малыши (малыш). A
// plural whose singular is not simply the word less -и must stay out of these patterns: крыши
// comes from крыша, and asking about "крыш" would tell nothing useful, so -крыши has a fixed row
// and the probing pattern beside it is -[^к]рыши. мамаши and папаши are kept apart in the same
// way.
const RuleProbe kProbeSh{&DeclineLongWordSh, "DeclineLongWordSh"};

// True for a -ги word whose stem the г handler marks with a nonzero animacy. For викинги the
// pattern -[^ае]нги fits, the stem викинг meets the row -икинг with animacy 1, and the row
// carrying this condition gives викингов in the accusative. Taking the address of kProbeG in a
// constant expression works because the probe is at namespace scope and has static storage; a
// probe local to a function could not be used this way.
constexpr RuleCond kGAnimate = ProbeAnimacyNotZero(&kProbeG);
// The other half of the pair for г. митинги fits the same pattern as викинги, -[^ае]нги, but the
// stem митинг meets -[^км]инг with animacy 0, so this condition selects the row that keeps the
// accusative митинги. Every probing pattern stands in the table twice, once with each half.
// Dropping one half would leave the words with that answer without their row, and giving both rows
// the same half would break the rule that no two rows match one word.
constexpr RuleCond kGInanimate = ProbeAnimacyZero(&kProbeG);
// True when the х handler gives the stem a nonzero animacy. монахи fits -[^бвмпт]ахи, since н
// stands before -ахи, and монах is animate by the row онах, so the genitive form монахов also
// serves as the accusative. Feminine plurals such as свахи and птахи are not asked about: their
// stems are not singulars, so they have rows of their own with an empty genitive ending.
constexpr RuleCond kHAnimate = ProbeAnimacyNotZero(&kProbeH);
// True when the х handler gives animacy 0. страхи fits -[^бвмпт]ахи, the stem страх meets тр[аи]х
// with animacy 0, and the accusative stays страхи. размахи takes another pattern to the same
// answer: with seven letters it fits -[^о]махи, and размах meets [азоу]мах, again 0. The genitive
// is in -ов on both sides of the pair, so the answer changes the accusative and the animacy
// written, not the other endings.
constexpr RuleCond kHInanimate = ProbeAnimacyZero(&kProbeH);
// True when the ч handler gives the stem a nonzero animacy. врачи fits -[^вдк]ачи because р stands
// before -ачи, and the question is put about врач, a stem of four letters. With a nonzero answer
// the accusative is врачей. The letters в, д and к are left out of that first pattern because
// longer patterns split them further: -рвачи and -ткачи are fixed as animate, while -[^р]вачи and
// -[^т]качи still ask.
constexpr RuleCond kChAnimate = ProbeAnimacyNotZero(&kProbeCh);
// True when the ч handler gives animacy 0, which keeps the accusative equal to the word itself:
// with that answer for кирпич, кирпичи stays кирпичи while the genitive is кирпичей. The pattern
// -ичи has no exceptions cut out of it, so for words with that ending the whole choice between the
// two accusatives rests on the singular handler.
constexpr RuleCond kChInanimate = ProbeAnimacyZero(&kProbeCh);
// True when the ш handler gives the stem a nonzero animacy. малыши fits -[^р]ыши, the question is
// put about малыш, and a nonzero answer gives the accusative малышей. Words in -аши are spread
// over several patterns by length and by the letters before the ending, so that мамаши, папаши,
// гамаши and параши can keep fixed rows while their neighbours are asked about.
constexpr RuleCond kShAnimate = ProbeAnimacyNotZero(&kProbeSh);
// True when the ш handler gives animacy 0. With that answer шалаши, which fits -[^мпр]аши through
// its л, has the genitive шалашей and the accusative шалаши. As with the other letters, this half
// must be paired with kShAnimate on the same pattern and with the same length condition; a length
// that differs between the two rows would let some word match neither or both.
constexpr RuleCond kShInanimate = ProbeAnimacyZero(&kProbeSh);

// What a probe row gives: the г and х branches take -ов, the ч and ш branches -ей.
constexpr RuleOutcome kAnimateOv = RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1);
// The result for a thing in -ги or -хи after a probe. налоги fits -[^р][ло]оги, налог meets
// -[^о]лог with animacy 0, and the word gets the genitive налогов and the accusative налоги.
// Gender 4 must be written because the probe may have left the singular's gender 1 behind. Animacy
// is marked kNotWritten, so this outcome itself stores no 0; a caller that needs to tell a thing
// from an undecided word can't do so from the animacy alone.
constexpr RuleOutcome kInanimateOv = RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten);
// The result for an animate noun in -чи or -ши after a probe: with a nonzero answer врачи gives
// врачей in both genitive and accusative, and gender 4 and animacy 1 are written. The fixed rows
// -рвачи and -ткачи use the same builder and animacy but write no gender, so replacing them with
// this constant would change what the caller receives, though not the declined word.
constexpr RuleOutcome kAnimateEj = RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1);
// The result for a thing in -чи or -ши after a probe, with the genitive in -ей and the accusative
// unchanged: шалашей but шалаши. It differs from kInanimateOv in the builder alone, since ч and ш
// take -ей where г and х take -ов. Using the wrong one of the two would give a form such as
// "шалашов", so a new probe row must take the constant that fits the letter before -и.
constexpr RuleOutcome kInanimateEj = RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten);

// The -ки words: DeclineLongWordKi with this handler's case and pointers.
constexpr RuleOutcome HandOverToKi()
{
    // The members not assigned below keep the defaults of RuleOutcome. As this function is
    // evaluated while the constexpr array kRows is built, the type has to be default-constructible
    // in a constant expression, and a member left without a value would stop the table from
    // compiling. A new member in RuleOutcome therefore needs a default initializer.
    RuleOutcome o;
    // The kind must be set together with the function pointer below: it marks the outcome as one
    // that passes the word on instead of building an ending here. The -ки row carries no gender or
    // animacy codes of its own, because both are left to the handler that receives the word.
    o.kind = RuleOutcomeKind::HandOver;
    // The receiving handler gets the whole word with its -и, unlike a probed handler, which gets
    // the stem. Its gender and animacy land in the local copies of DeclineLongWordI and reach the
    // caller when those are copied out. The check for things in -тели can't touch the result,
    // since a word ending -ки doesn't end -тели.
    o.handOver = &DeclineLongWordKi;
    // The handler's name as text, in the same pairing of pointer and name as in the probes above.
    // The compiler can't check that the two agree, so renaming or replacing the handler means
    // changing both lines.
    o.handOverName = "DeclineLongWordKi";
    // Returned by value into the single row -ки. No pattern in kFixes ends in -ки, so the
    // corrections don't get in front of this row; an exception for one -ки word would have to be
    // added to kFixes, which is tried first, or be made in the receiving handler.
    return o;
}

// An outcome that writes its gender before its animacy.
constexpr RuleOutcome GenderFirst(RuleOutcome o)
{
    // The order matters when gender and animacy are written to one and the same int, for then the
    // second write is the one that stays: gender first leaves 1, animacy first leaves 4.
    // DeclineLongWordI passes two separate locals, so there the pair ends as 4 and 1 in either
    // order. The row -ромыги is the one that uses this flag.
    o.genderFirst = true;
    // The parameter is a copy, so the outcome made by RULE_BUILD keeps its builder and codes, and
    // the caller gets the changed copy. This lets the row wrap its outcome in place, without a
    // second macro for the different order.
    return o;
}

// A pattern is the end of the word; [..] accepts one of the listed letters, [^..] one that isn't
// listed, and the conditions in braces must hold as well. Exceptions are cut out by splitting on
// the letter before: сараи takes -[^у]раи, самураи takes -мураи with accusative самураев, and
// -[^м]ураи holds the rest. To add an exception, narrow the general row by the same letters, or
// two rows will match. The last row of most blocks, with a long [^..] list, returns words with an
// unlisted letter unchanged; a letter given a row must join that list.
constexpr RuleRow kRows[] = {
    // Block -аи (6 rows)
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (3)
    {u"-[вжч]аи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^у]раи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^м]ураи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (2)
    {u"-[бгптц]аи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"-мураи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвгжпртцч]аи", {}, RuleUnchanged()},

    // Block -би (8 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (5)
    {u"-[^с]оби", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]соби", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-рби", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^л]уби", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]луби", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (2)
    {u"-особи", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-олуби", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^ору]би", {}, RuleUnchanged()},

    // Block -ви (6 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (3)
    {u"-кви", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]ови", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^к]рови", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (2)
    {u"-крови", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-рви", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^кор]ви", {}, RuleUnchanged()},

    // Block -ги (210 rows)
    // animacy probe (52 patterns, 104 rows): kAnimateOv or kInanimateOv
    {u"-п[оу]ги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-п[оу]ги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^а]п[оу]ги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^а]п[оу]ги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^нр]иги", {kGAnimate}, kAnimateOv},
    {u"-[^нр]иги", {kGInanimate}, kInanimateOv},
    {u"-[^к]ниги", {kGAnimate}, kAnimateOv},
    {u"-[^к]ниги", {kGInanimate}, kInanimateOv},
    {u"-[^вет]риги", {kGAnimate}, kAnimateOv},
    {u"-[^вет]риги", {kGInanimate}, kInanimateOv},
    {u"-р[ае]нги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-р[ае]нги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^ае]нги", {kGAnimate}, kAnimateOv},
    {u"-[^ае]нги", {kGInanimate}, kInanimateOv},
    {u"-[^р]анги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-[^р]анги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^лрт]анги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^лрт]анги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^а]ланги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^а]ланги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^я]ранги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^я]ранги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^ш]танги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^ш]танги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^р]енги", {kGAnimate}, kAnimateOv},
    {u"-[^р]енги", {kGInanimate}, kInanimateOv},
    {u"-[^е]ренги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^е]ренги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^е][вн]оги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^е][вн]оги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^р]е[вн]оги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^р]е[вн]оги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^р][ло]оги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^р][ло]оги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[вглно]оги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-[вглно]оги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^вглнопр]оги", {kGAnimate}, kAnimateOv},
    {u"-[^вглнопр]оги", {kGInanimate}, kInanimateOv},
    {u"-[^а]гоги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^а]гоги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^н]агоги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^н]агоги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^е]рлоги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^е]рлоги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^п]рооги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^п]рооги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^с]апоги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^с]апоги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^д]роги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-[^д]роги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^от]роги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^от]роги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^д]ороги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^д]ороги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^ос]троги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^ос]троги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^о]рги", {kGAnimate}, kAnimateOv},
    {u"-[^о]рги", {kGInanimate}, kInanimateOv},
    {u"-[^т]орги", {kGAnimate}, kAnimateOv},
    {u"-[^т]орги", {kGInanimate}, kInanimateOv},
    {u"-[^а][дм]уги", {kGAnimate}, kAnimateOv},
    {u"-[^а][дм]уги", {kGInanimate}, kInanimateOv},
    {u"-[^р]а[дм]уги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^р]а[дм]уги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[рт]уги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-[рт]уги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-а[дмч]уги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-а[дмч]уги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-е[лфч]уги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-е[лфч]уги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^длмпртфч]уги", {kGAnimate}, kAnimateOv},
    {u"-[^длмпртфч]уги", {kGInanimate}, kInanimateOv},
    {u"-[^ес]луги", {kGAnimate}, kAnimateOv},
    {u"-[^ес]луги", {kGInanimate}, kInanimateOv},
    {u"-[^б]елуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^б]елуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^ау]слуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^ау]слуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^х]апуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^х]апуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^дп]руги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^дп]руги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^о]други", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^о]други", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^д]пруги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^д]пруги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^о]туги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^о]туги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^п]отуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^п]отуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^е]фуги", {kGAnimate}, kAnimateOv},
    {u"-[^е]фуги", {kGInanimate}, kInanimateOv},
    {u"-[^р]ефуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^р]ефуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^ае]чуги", {Length(5), kGAnimate}, kAnimateOv},
    {u"-[^ае]чуги", {Length(5), kGInanimate}, kInanimateOv},
    {u"-[^л][аь]чуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^л][аь]чуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^аень]чуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^аень]чуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^п]ечуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^п]ечуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    {u"-[^я]нчуги", {LengthAtLeast(6), kGAnimate}, kAnimateOv},
    {u"-[^я]нчуги", {LengthAtLeast(6), kGInanimate}, kInanimateOv},
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (51)
    {u"-ел[еы]ги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^злмпртфчш]аги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^г]заги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^аеофш]лаги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^вдр]маги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]паги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]раги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]таги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]фаги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^оы]чаги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^у]шаги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-елеги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-р[оыя]зги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-книги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[вет]риги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-волги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-аланги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-яранги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-штанги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-еренги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ре[вн]оги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-нагоги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ерлоги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-прооги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сапоги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-дроги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-дороги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-отроги", {LengthAtLeast(7)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-строги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ра[дм]уги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[ау]слуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-дпруги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-потуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-рефуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-л[аь]чуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[дм]ыги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^длм]ыги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]дыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^у]лдыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]лыги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ае]лыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]алыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^щ]елыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]мыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]омыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^н]ьги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]ньги", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-вьюги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-фляги", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-коряги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-рисяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (28)
    {u"-[ао]лаги", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ллеги", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-белуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-слуги", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-хапуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-одруги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-печуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-янчуги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-улдыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-валыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-щелыги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ромыги", {LengthAtLeast(6)}, GenderFirst(RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1))},
    {u"-[^ть]юги", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^у]тюги", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ьюги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^в]ьюги", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[врс]яги", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[лт]яги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^влрст]яги", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^т]вяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^я]твяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^ф]ляги", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^ао]ряги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^в]аряги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^к]оряги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^и]сяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^р]исяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^с]тяги", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (20)
    {u"-ст[ая]ги", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-р[мп]аги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-о[фч]аги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-гзаги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[ефш]лаги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-дмаги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-враги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-стаги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ычаги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ушаги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^лт]еги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ел]леги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]теги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р][оыя]зги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^оыя]зги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]лги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]олги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-отроги", {Length(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-торги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-утюги", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (5)
    {u"-вмаги", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-атеги", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-сги", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-ятвяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-варяги", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclQgi_Eg_Qgam_Qgi_Qgami_Qgah; gender 4; animacy — (1)
    {u"-еньги", {}, RULE_BUILD(DeclQgi_Eg_Qgam_Qgi_Qgami_Qgah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аезилнорсуыьюя]ги", {}, RuleUnchanged()},

    // Block -ди (12 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (5)
    {u"-[зоуя]ди", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^б]еди", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^е]беди", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]жди", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^в]ожди", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (4)
    {u"-ошади", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-ебеди", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-вожди", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-юди", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy — (2)
    {u"-[^ш]ади", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]шади", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аежзоуюя]ди", {}, RuleUnchanged()},

    // Block -еи (3 rows)
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[бджкмрстч]еи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-[вгзлпфц]еи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвгджзклмпрстфцч]еи", {}, RuleUnchanged()},

    // Block -жи (46 rows)
    // DeclI_Ej_Am_I_Ami_Ah; gender 4; animacy — (24)
    {u"-[^р][ия]жи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о][дп]ажи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^длпр]ажи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]лажи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]ражи", {Length(5)}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^кт]ражи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]тражи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ану]джи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]аджи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]нджи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]уджи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]ежи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]вежи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-жжи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^т]рижи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]нжи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^х]анжи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^гм]ожи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]гожи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ь]можи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-шаржи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-коржи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-крыжи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^п]ряжи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (12)
    {u"-о[дп]ажи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-к[лр]ажи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-анджи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-огожи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^аео]ржи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ш]аржи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ь]ержи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^км]оржи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ужи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]ыжи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]рыжи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-пряжи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1 (6)
    {u"-стражи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-луджи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-трижи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-ханжи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-ьержи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-моржи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (2)
    {u"-евежи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ьможи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy 1 (1)
    {u"-раджи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^адежиноруыя]жи", {}, RuleUnchanged()},

    // Block -зи (5 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (2)
    {u"-[^т]язи", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^и]тязи", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (1)
    {u"-итязи", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[ар]зи", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аря]зи", {}, RuleUnchanged()},

    // Block -ии (19 rows)
    // DeclI_J_Jam_I_Jami_Jah; gender 4; animacy — (11)
    {u"-[^е][бн]ии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[гдлмсф]ии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]ебии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^г]ении", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^ае]рии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^бнрт]арии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^т]ерии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^ф]тии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^у]фтии", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]ции", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]рции", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (3)
    {u"-гении", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"-уфтии", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"-ррции", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (3)
    {u"-ребии", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-т[ае]рии", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[бн]арии", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy 1 (1)
    {u"-рарии", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бгдлмнрстфц]ии", {}, RuleUnchanged()},

    // Block -ки (1 row)
    // hand over to DeclineLongWordKi (1)
    {u"-ки", {}, HandOverToKi()},

    // Block -ли (30 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (18)
    {u"-[^а][вп]ли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[бгийксыюя]ли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^к]али", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^с]кали", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]авли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^дит]ели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^у]дели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^н]иели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^аеия]тели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^е]лли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^н]елли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о][бр]оли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^бр]оли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^кц]апли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^д]ули", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]дули", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^у]фли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^т]уфли", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (6)
    {u"-скали", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-равли", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-удели", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-ниели", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-[аеия]тели", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-о[бр]оли", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // DeclLi_Elq_Ljam_Li_Ljami_Ljah; gender 4; animacy — (3)
    {u"-мли", {}, RULE_BUILD(DeclLi_Elq_Ljam_Li_Ljami_Ljah, 4, kNotWritten)},
    {u"-[кц]апли", {}, RULE_BUILD(DeclLi_Elq_Ljam_Li_Ljami_Ljah, 4, kNotWritten)},
    {u"-туфли", {}, RULE_BUILD(DeclLi_Elq_Ljam_Li_Ljami_Ljah, 4, kNotWritten)},
    // DeclI_Q_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-одули", {}, RULE_BUILD(DeclI_Q_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender 2; animacy 1 (1)
    {u"-нелли", {}, RuleUnchanged(2, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвгеийклмопсуфыюя]ли", {}, RuleUnchanged()},

    // Block -ни (15 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (7)
    {u"-[абдезмоучшю]ни", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^е]вни", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-евни", {Length(5)}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^р]евни", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^е]ревни", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]тни", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^с]отни", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy 1 (1)
    {u"-рни", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // DeclI_Q_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-ыни", {}, RULE_BUILD(DeclI_Q_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Q_Jam_Q_Jami_Jah; gender 4; animacy 1 (1)
    {u"-ини", {}, RULE_BUILD(DeclI_Q_Jam_Q_Jami_Jah, 4, 1)},
    // DeclNi_En_Njam_En_Njami_Njah; gender 4; animacy — (1)
    {u"-сни", {}, RULE_BUILD(DeclNi_En_Njam_En_Njami_Njah, 4, kNotWritten)},
    // DeclNi_En_Njam_Ni_Njami_Njah; gender 4; animacy — (1)
    {u"-сотни", {}, RULE_BUILD(DeclNi_En_Njam_Ni_Njami_Njah, 4, kNotWritten)},
    // DeclNi_Enq_Njam_Ni_Njami_Njah; gender 4; animacy — (1)
    {u"-еревни", {LengthAtLeast(6)}, RULE_BUILD(DeclNi_Enq_Njam_Ni_Njami_Njah, 4, kNotWritten)},
    // DeclNi_Onq_Njam_Ni_Njami_Njah; gender 4; animacy — (1)
    {u"-хни", {}, RULE_BUILD(DeclNi_Onq_Njam_Ni_Njami_Njah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвдезиморстухчшыю]ни", {}, RuleUnchanged()},

    // Block -ои (3 rows)
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[гр]ои", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-[бкм]ои", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бгкмр]ои", {}, RuleUnchanged()},

    // Block -пи (2 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-[еиоуы]пи", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^еиоуы]пи", {}, RuleUnchanged()},

    // Block -ри (12 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (6)
    {u"-[бдиоухы]ри", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^т]ари", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^е]тари", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о][тч]ери", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^втч]ери", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^дз]вери", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ej_Jam_Ej_Qmi_Jah; gender 4; animacy 1 (2)
    {u"-етари", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Qmi_Jah, 4, 1)},
    {u"-очери", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Qmi_Jah, 4, 1)},
    // DeclI_Ej_Jam_I_Qmi_Jah; gender 4; animacy 1 (1)
    {u"-звери", {}, RULE_BUILD(DeclI_Ej_Jam_I_Qmi_Jah, 4, 1)},
    // DeclI_Ej_Jam_I_Qmi_Jah; gender 4; animacy — (1)
    {u"-двери", {}, RULE_BUILD(DeclI_Ej_Jam_I_Qmi_Jah, 4, kNotWritten)},
    // DeclI_Q_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-отери", {}, RULE_BUILD(DeclI_Q_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абдеиоухы]ри", {}, RuleUnchanged()},

    // Block -си (3 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[ао]си", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, 1)},
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-[еи]си", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеио]си", {}, RuleUnchanged()},

    // Block -ти (17 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (8)
    {u"-[агкмпр]ти", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-плети", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-трети", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ечети", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^ео]сти", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ести", {Length(5)}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^в]ести", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^г]ости", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (5)
    {u"-[^агекмпрс]ти", {}, RuleUnchanged()},
    {u"-[^лрч]ети", {}, RuleUnchanged()},
    {u"-[^п]лети", {}, RuleUnchanged()},
    {u"-[^т]рети", {}, RuleUnchanged()},
    {u"-[^е]чети", {}, RuleUnchanged()},
    // unchanged; gender 4; animacy — (2)
    {u"-вести", {LengthAtLeast(7)}, RuleUnchanged(4)},
    {u"-вести", {Length(6), FirstLetterNot(u"д")}, RuleUnchanged(4)},
    // DeclI_Ej_Jam_Ej_Jami_Jah; gender 4; animacy — (1)
    {u"-гости", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, kNotWritten)},
    // DeclNumeralTwoHundred; gender 4; animacy — (1)
    {u"-вести", {Length(6), FirstLetter(u"д")}, RULE_BUILD(DeclNumeralTwoHundred, 4, kNotWritten)},

    // Block -уи (3 rows)
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[дж]уи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, 1)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-[блт]уи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бджлт]уи", {}, RuleUnchanged()},

    // Block -фи (2 rows)
    // DeclI_Ej_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-рфи", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^р]фи", {}, RuleUnchanged()},

    // Block -хи (133 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (41)
    {u"-р[оу]хи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^влр]охи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-вохи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^и]вохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^п]ивохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^бл]лохи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]рохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^м]орохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о][дж]ухи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]о[дп]ухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-о[джп]ухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-с[бкт]ухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-е[нт]ухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^бджклнпрст]ухи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]бухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^вс]бухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]вбухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]сбухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]ожухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]кухи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]скухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-лухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ос]лухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]нухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ел]нухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]енухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]лнухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]пухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^оя]пухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]япухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]рухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^т]арухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сухи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ы]сухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]ысухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ес]тухи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^п]етухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ал]стухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-краюхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-валюхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-бляхи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (22)
    {u"-бл[оя]хи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[нр]ихи", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^нрст]ихи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^е]нихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^ж]енихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^т]рихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^ш]трихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-сихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^п]сихи", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^с]тихи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-блохи", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-лодухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-аскухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ленухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ряпухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-тарухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-лысухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-лстухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-шлюхи", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^л]яхи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^б]ляхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^бш]ляхи", {Length(5)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (19)
    {u"-женихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-психи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-шейхи", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-сикхи", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-морохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^е]рхи", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^в]ерхи", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-авбухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-олухи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-петухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-астухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^ал]юхи", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-аюхи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^р]аюхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^к]раюхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^а]люхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^ш]люхи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^в]алюхи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-шляхи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (14)
    {u"-[ны]хи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-штрихи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-стихи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]йхи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ш]ейхи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^и]кхи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]икхи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ллохи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-верхи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-осбухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-кожухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-слухи", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-олнухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-лопухи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // animacy probe (10 patterns, 20 rows): kAnimateOv or kInanimateOv
    {u"-[^бвмпт]ахи", {kHAnimate}, kAnimateOv},
    {u"-[^бвмпт]ахи", {kHInanimate}, kInanimateOv},
    {u"-[^у]бахи", {kHAnimate}, kAnimateOv},
    {u"-[^у]бахи", {kHInanimate}, kInanimateOv},
    {u"-[^с]вахи", {kHAnimate}, kAnimateOv},
    {u"-[^с]вахи", {kHInanimate}, kInanimateOv},
    {u"-махи", {Length(5), kHAnimate}, kAnimateOv},
    {u"-махи", {Length(5), kHInanimate}, kInanimateOv},
    {u"-[^о]махи", {LengthAtLeast(6), kHAnimate}, kAnimateOv},
    {u"-[^о]махи", {LengthAtLeast(6), kHInanimate}, kInanimateOv},
    {u"-[^с]омахи", {LengthAtLeast(6), kHAnimate}, kAnimateOv},
    {u"-[^с]омахи", {LengthAtLeast(6), kHInanimate}, kInanimateOv},
    {u"-[^е]пахи", {Length(5), kHAnimate}, kAnimateOv},
    {u"-[^е]пахи", {Length(5), kHInanimate}, kInanimateOv},
    {u"-[^ае]пахи", {LengthAtLeast(6), kHAnimate}, kAnimateOv},
    {u"-[^ае]пахи", {LengthAtLeast(6), kHInanimate}, kInanimateOv},
    {u"-[^п]апахи", {LengthAtLeast(6), kHAnimate}, kAnimateOv},
    {u"-[^п]апахи", {LengthAtLeast(6), kHInanimate}, kInanimateOv},
    {u"-[^п]тахи", {kHAnimate}, kAnimateOv},
    {u"-[^п]тахи", {kHInanimate}, kInanimateOv},
    // DeclI_0_Am_I_Ami_Ah; gender —; animacy — (7)
    {u"-убахи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-папахи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^мпрч]ехи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^е]мехи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^с]пехи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^го]рехи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^а]чехи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender —; animacy 1 (5)
    {u"-свахи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, kNotWritten, 1)},
    {u"-сомахи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, kNotWritten, 1)},
    {u"-епахи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, kNotWritten, 1)},
    {u"-птахи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, kNotWritten, 1)},
    {u"-ачехи", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, kNotWritten, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender —; animacy — (3)
    {u"-емехи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-спехи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[го]рехи", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy — (1)
    {u"-пивохи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеийкноруыюя]хи", {}, RuleUnchanged()},

    // Block -чи (42 rows)
    // DeclI_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1 (7)
    {u"-[аи]вучи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[бр]ычи", {Length(5)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^бр]ычи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^о]бычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^д]обычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^а]рычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^г]арычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    // DeclI_Ej_Am_I_Ami_Ah; gender 4; animacy — (7)
    {u"-[норю]чи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^и]тчи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]итчи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^вр]учи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^аи]вучи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]ручи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-гарычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    // animacy probe (7 patterns, 14 rows): kAnimateEj or kInanimateEj
    {u"-[^вдк]ачи", {kChAnimate}, kAnimateEj},
    {u"-[^вдк]ачи", {kChInanimate}, kInanimateEj},
    {u"-[^р]вачи", {kChAnimate}, kAnimateEj},
    {u"-[^р]вачи", {kChInanimate}, kInanimateEj},
    {u"-[^аезсу]дачи", {Length(5), kChAnimate}, kAnimateEj},
    {u"-[^аезсу]дачи", {Length(5), kChInanimate}, kInanimateEj},
    {u"-[^аезосу]дачи", {LengthAtLeast(6), kChAnimate}, kAnimateEj},
    {u"-[^аезосу]дачи", {LengthAtLeast(6), kChInanimate}, kInanimateEj},
    {u"-[^п]одачи", {LengthAtLeast(6), kChAnimate}, kAnimateEj},
    {u"-[^п]одачи", {LengthAtLeast(6), kChInanimate}, kInanimateEj},
    {u"-[^т]качи", {kChAnimate}, kAnimateEj},
    {u"-[^т]качи", {kChInanimate}, kInanimateEj},
    {u"-ичи", {kChAnimate}, kAnimateEj},
    {u"-ичи", {kChInanimate}, kInanimateEj},
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-ритчи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-кручи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-добычи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ячи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_I_Ami_Ah; gender —; animacy — (4)
    {u"-[аезсу]дачи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-подачи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-плечи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-тречи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    // DeclI_Ej_Am_I_Ami_Ah; gender —; animacy — (3)
    {u"-[^лр]ечи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^п]лечи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    {u"-[^т]речи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, kNotWritten, kNotWritten)},
    // DeclI_Ej_Am_Ej_Ami_Ah; gender —; animacy 1 (2)
    {u"-рвачи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, kNotWritten, 1)},
    {u"-ткачи", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, kNotWritten, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеинортуыюя]чи", {}, RuleUnchanged()},

    // Block -ши (68 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (22)
    {u"-[^у]л[еи]ши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-гамаши", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-параши", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^лр]еши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^б]реши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^влр]иши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]виши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-улиши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^о]риши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сейши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^аи]кши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]акши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]икши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^бнрт]оши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]боши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ю]ноши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^г]роши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ня]тоши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-клуши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-груши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-атуши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-крыши", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (14)
    {u"-[мн]ши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^а][рть]ши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^мф]а[рть]ши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-мамаши", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-папаши", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^е]йши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^с]ейши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-вакши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-рикши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^глрт]уши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^н]гуши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^к]луши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^г]руши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[^а]туши", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_Ej_Am_I_Ami_Ah; gender 4; animacy — (9)
    {u"-[мф]а[рть]ши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ковши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-улеши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-бреши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ебоши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-гроши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-нтоши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^м]яши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]мяши", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1 (8)
    {u"-[^о]вши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-[^к]овши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-рвиши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-ориши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-юноши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-ятоши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-нгуши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    {u"-емяши", {}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    // animacy probe (7 patterns, 14 rows): kAnimateEj or kInanimateEj
    {u"-[^п]а[пр]аши", {LengthAtLeast(6), kShAnimate}, kAnimateEj},
    {u"-[^п]а[пр]аши", {LengthAtLeast(6), kShInanimate}, kInanimateEj},
    {u"-[мпр]аши", {Length(5), kShAnimate}, kAnimateEj},
    {u"-[мпр]аши", {Length(5), kShInanimate}, kInanimateEj},
    {u"-[^а][мпр]аши", {LengthAtLeast(6), kShAnimate}, kAnimateEj},
    {u"-[^а][мпр]аши", {LengthAtLeast(6), kShInanimate}, kInanimateEj},
    {u"-[^мпр]аши", {kShAnimate}, kAnimateEj},
    {u"-[^мпр]аши", {kShInanimate}, kInanimateEj},
    {u"-[^гм]амаши", {LengthAtLeast(6), kShAnimate}, kAnimateEj},
    {u"-[^гм]амаши", {LengthAtLeast(6), kShInanimate}, kInanimateEj},
    {u"-[^р]ыши", {kShAnimate}, kAnimateEj},
    {u"-[^р]ыши", {kShInanimate}, kInanimateEj},
    {u"-[^к]рыши", {kShAnimate}, kAnimateEj},
    {u"-[^к]рыши", {kShInanimate}, kInanimateEj},
    // unchanged; gender —; animacy — (1)
    {u"-[^авеийкмнортуыья]ши", {}, RuleUnchanged()},

    // Block -щи (8 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (5)
    {u"-[^р]ищи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-рищи", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]рищи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]арищи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-лщи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1 (1)
    {u"-варищи", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ej_Am_Ej_Ami_Ah, 4, 1)},
    // DeclI_Ej_Am_I_Ami_Ah; gender 4; animacy — (1)
    {u"-[аеоруыюя]щи", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеилоруыюя]щи", {}, RuleUnchanged()},

    // Block -ьи (20 rows)
    // Decl0_H_M_Anim_Mi_H (caller's animacy); gender 4; animacy — (7)
    {u"-[жнс]ьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^о]бьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^р]обьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^ао]вьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^р]авьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^л]овьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-ничьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (3)
    {u"-робьи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"-равьи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    {u"-ловьи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // DeclQi_Ih_Im_Anim_Imi_Ih (caller's animacy); gender 4; animacy — (3)
    {u"-[^иу]чьи", {}, RULE_BUILD_ANIM_ENTRY(DeclQi_Ih_Im_Anim_Imi_Ih, 4, kNotWritten)},
    {u"-[^н]ичьи", {}, RULE_BUILD_ANIM_ENTRY(DeclQi_Ih_Im_Anim_Imi_Ih, 4, kNotWritten)},
    {u"-[^р]учьи", {}, RULE_BUILD_ANIM_ENTRY(DeclQi_Ih_Im_Anim_Imi_Ih, 4, kNotWritten)},
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy — (2)
    {u"-[^у]дьи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, kNotWritten)},
    {u"-[^с]удьи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, kNotWritten)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy 1 (1)
    {u"-льи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, 1)},
    // DeclI_Ev_Jam_I_Jami_Jah; gender 4; animacy — (1)
    {u"-ручьи", {}, RULE_BUILD(DeclI_Ev_Jam_I_Jami_Jah, 4, kNotWritten)},
    // DeclQi_Ej_Qjam_Ej_Qjami_Qjah; gender 4; animacy 1 (1)
    {u"-судьи", {}, RULE_BUILD(DeclQi_Ej_Qjam_Ej_Qjami_Qjah, 4, 1)},
    // DeclQi_Ej_Qjam_Qi_Qjami_Qjah; gender 4; animacy — (1)
    {u"-[мт]ьи", {}, RULE_BUILD(DeclQi_Ej_Qjam_Qi_Qjami_Qjah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^бвджлмнстч]ьи", {}, RuleUnchanged()},

    // Block -юи (2 rows)
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (1)
    {u"-люи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^л]юи", {}, RuleUnchanged()},

    // Block -яи (2 rows)
    // DeclI_Ev_Jam_Ev_Jami_Jah; gender 4; animacy 1 (1)
    {u"-[дт]яи", {}, RULE_BUILD(DeclI_Ev_Jam_Ev_Jami_Jah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^дт]яи", {}, RuleUnchanged()},

    // Any other character before -и (1 row)
    // unchanged; gender —; animacy — (1)
    {u"-[^абвгдежзиклнопрстуфхчшщьюя]и", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // секретари: instrumental секретарями, not секретарьми; persons.
    {u"-кретари", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // церкви: церквам, церквами, церквах (hard endings), not церквям.
    {u"-церкви", {}, RULE_BUILD(DeclI_Ej_Am_I_Ami_Ah, 4, kNotWritten)},
    // враги: persons; accusative врагов, animacy 1 (not враги). овраги keeps its row.
    {u"-[^о]враги", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // соседи, медведи: animate; accusative соседей, медведей, animacy 1 (not соседи).
    {u"-оседи", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    {u"-дведи", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // площади, тетради: things; accusative площади (not площадей). лошади keeps its
    // row.
    {u"-[^ш]ади", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[^о]шади", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // песни, басни: things; accusative песни (not песен); genitive песен.
    {u"-сни", {}, RULE_BUILD(DeclNi_En_Njam_Ni_Njami_Njah, 4, kNotWritten)},
    // батареи, галереи, лотереи, ливреи, аллеи, ассамблеи, эпопеи, орхидеи: plurals of
    // feminine nouns in -ея, not of masculine nouns in -ей: батарей, батареям,
    // accusative батареи (not батареев, animate).
    {u"-тареи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-лереи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-тереи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ливреи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ллеи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-мблеи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-попеи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-хидеи", {}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    // недели: genitive недель (not неделей).
    {u"-недели", {}, RULE_BUILD(DeclI_Q_Jam_I_Jami_Jah, 4, kNotWritten)},
    // матери: persons; accusative матерей, animacy 1 (not матери).
    {u"-матери", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Jami_Jah, 4, 1)},
    // звери: the row writes animacy 1 but keeps the accusative звери; зверей.
    {u"-звери", {}, RULE_BUILD(DeclI_Ej_Jam_Ej_Qmi_Jah, 4, 1)},
    // претензии, лицензии, поэзии, копии, утопии, реликвии, монархии: plurals in -ии
    // decline as комиссии (претензий, претензиям) instead of staying as they are
    // (the adverb впоследствии stays).
    {u"-[взпх]ии", {ExceptEnding(u"ствии")}, RULE_BUILD(DeclI_J_Jam_I_Jami_Jah, 4, kNotWritten)},
    // волчьи, птичьи, кошачьи: the table's builder cuts the soft sign (волчих,
    // волчим); they decline as лисьи (волчьих, волчьим), the accusative by the
    // caller's animacy.
    {u"-[^иу]чьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^н]ичьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    {u"-[^р]учьи", {}, RULE_BUILD_ANIM_ENTRY(Decl0_H_M_Anim_Mi_H, 4, kNotWritten)},
    // двигатели, выключатели, указатели, показатели and the other devices in -тели
    // (the plurals of the singular handler's corrections): things, accusative
    // двигатели, not двигателей as the persons of -[аеия]тели (покупатели, водители,
    // заявители, поджигатели, предсказатели, мыслители).
    {u"-вигатели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-[оу]казатели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ючатели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-менатели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-ислители", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-множители", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-силители", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-греватели", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-месители", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    {u"-длинители", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
    // повести, the plural of повесть: повестей, повестям (not left as the verbs in
    // -вести, провести, довести, are).
    {u"-повести", {}, RULE_BUILD(DeclI_Ej_Jam_I_Jami_Jah, 4, kNotWritten)},
};

// Makes kPackedRows, the form of the rows that PackedRuleTable takes by address. Probe conditions
// and the hand-over to the -ки handler are part of these rows, so the table depends on the
// constants defined above it and has to follow them in the file. The other rule files use the same
// names; the unnamed namespace around each set keeps them from clashing at link time.
RULE_PACKED_ROWS(kPackedRows, kRows);
// The corrections are packed apart from the main rows because they are allowed to overlap them and
// win by being tried first. недели fits both -недели here and -[^у]дели in kRows: the correction
// gives the genitive недель, the main row would give неделей. модели fits the main row alone and
// keeps моделей. Within kFixes the patterns don't overlap one another, and a new one should keep
// to that, so the result doesn't hang on the order of the corrections.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// Disjoint states that the rows of kRows don't overlap, unlike the tables for ф and х, which use
// MostSpecific and let a longer pattern lie inside a shorter one. The difference shows in how the
// rows are written: rules_h.cpp has морох beside о[слр]ох, whereas here the pair is -морохи and
// -[^м]орохи. A broad row copied from a MostSpecific table must first have its exceptions cut out.
// The last argument adds the corrections; the table for х is built without it.
const PackedRuleTable kTable{"DeclineLongWordI", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

// Gives access to the compiled table of this file, while the rows and kTable stay private to it.
// Each call returns the same object by const reference, so a caller can read the table but not
// alter it through this reference, and needn't copy it. The г and х handlers asked by the probes
// have accessors of the same shape, each with its own table.
const CompiledRuleTable& LongWordIRules()
{
    // Built on the first call and kept until the program ends, so the several hundred rows are
    // compiled once and not for each word. The language makes the initialization of a local static
    // safe against two threads arriving together: one builds, the others wait. If construction
    // threw, the next call would try again. The г and х tables, reached through the probes, are
    // separate statics and don't refer back to this one, so they add no circular initialization.
    static const CompiledRuleTable table(kTable);
    // The reference stays valid after the return because the table is static; an ordinary local
    // here would be gone by the time the caller used it.
    return table;
}

// Declines a plural in two steps: the table picks an ending, then nouns in -тели that were marked
// animate are looked up again as singulars in -ь. предохранители first meets -[аеия]тели, which
// gives animacy 1 and the accusative предохранителей; предохранитель is then found to be a thing,
// and the accusative becomes предохранители with animacy 0. Either output pointer may be null. A
// word that no row changes comes back as it was, with the caller's gender and animacy kept unless
// its row writes them.
QString DeclineLongWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // The table writes through copies: a caller may pass one scratch int for both.
    int gender = pGender ? *pGender : 0;
    // Starts from the caller's value and not from a plain 0, for two reasons. Rows marked
    // kNotWritten leave the variable alone, so the caller must find its own value there
    // afterwards; and the rows made with RULE_BUILD_ANIM_ENTRY, such as the one for лисьи, choose
    // the accusative by the animacy passed in. A null pointer counts as 0. With a null pointer the
    // local still receives what the row writes, so the -тели check below works for a caller that
    // doesn't ask for the animacy.
    int animate = pAnimate ? *pAnimate : 0;
    // The two addresses passed here are distinct and not null, whatever the caller supplied, so a
    // gender written by a row or a probe can't overwrite the animacy, nor the reverse. A probe for
    // the stem хирург, for instance, puts the singular's codes aside in the locals before the
    // plural's 4 replaces the gender. pReserved is passed on as received, with no copy and no null
    // check here.
    QString result = ApplyRuleTable(LongWordIRules(), word, declCase, &gender, &animate, pReserved);
    // The plural of a -тель thing (предохранители): accusative as the nominative.
    if (animate == 1 && word.endsWith(u"тели") && IsThingNounInTel(QString(word.chopped(1) + u'ь'))) {
        // Declared inside the branch so that it covers the override alone: it is destroyed at the
        // closing brace, after the builder below has run. The table has already made its own
        // decision for this word by now, and this scope belongs to the second decision, which
        // replaces the first. It carries the same handler name as kTable.
        DeclRuleScope scope("DeclineLongWordI");
        // The reason is reported only while tracing is on; the assignments below don't depend on
        // it, so the declined word and the codes are the same with and without a trace. The text
        // says that the list of nouns decided, which tells this path apart from a row of the
        // table: предохранители gets its accusative here, двигатели gets the same kind of
        // accusative from the correction -вигатели.
        if (scope.tracing())
            scope.Decided(u"list: a thing in -тели");
        // The rows and corrections that take words in -тели already write 4, so for them this line
        // changes nothing. Setting it again makes the branch complete in itself: the builder,
        // gender and animacy below form one full outcome, and a later change to the gender of an
        // -тели row can't leave a plural form with a singular gender code.
        gender = 4;
        // An explicit 0 is needed, since the local holds 1 at this point and leaving it would
        // report a thing as animate beside an inanimate accusative. No row of the table stores a
        // 0, so this is where a plural gets one from this handler. The corrections for devices,
        // such as -вигатели, behave differently: they write no animacy, and the caller's value
        // stands unless the word also passes the check above.
        animate = 0;
        // Built again from word, not from result, because result already carries the ending chosen
        // by the animate row; another ending put on предохранителей would be wrong. The builder is
        // the one used by the device corrections in kFixes. Against the animate row it differs in
        // the accusative, предохранители for предохранителей, while the genitive предохранителей
        // stays the same.
        result = DeclI_Ej_Jam_I_Jami_Jah(word, declCase);
    }
    // Copied out after the override, so the caller sees the final animacy and not the 1 that the
    // table may have written first. The store is made even if no row wrote an animacy; it then
    // puts back the value read at the start, or has no effect visible to the caller. A null
    // pointer means that the caller doesn't want the value.
    if (pAnimate)
        *pAnimate = animate;
    // Stored after the animacy, and the order counts when both pointers name one int: the gender
    // then stays in it. For педагоги the locals end as gender 4 and animacy 1, and a shared int
    // holds 4 after the call. Swapping the two stores would leave 1 there, which read as a gender
    // means masculine. With two separate ints the order makes no difference.
    if (pGender)
        *pGender = gender;
    // One exit for the paths through the table, the -ки handler and the -тели override, so the
    // outputs above are stored in each case. An early return added before them would lose whatever
    // was written to the local copies.
    return result;
}
