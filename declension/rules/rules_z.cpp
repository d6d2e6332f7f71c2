// DeclineLongWordZ: words of four and more letters ending з (the dispatcher's five
// and more, and the -ы handler's probe stems of four). Masculine nouns; the rows
// decide animacy: водолаз, маркиз, француз, дикообраз (the stem "дикоо") against
// образ, паровоз, союз. Rows in the order of the rule table, grouped by outcome; no
// two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// Patterns are read from the last letter back, and words that two rows could claim are kept apart
// by a letter set or a condition. водолаз ends in олаз with д before it, so -дол[аи]з takes it
// with animacy 1, while -[^вдлнх]олаз leaves д out. To move an ending to another outcome, take its
// letter out of the row that holds it now, be it a building or an unchanged one; otherwise two
// rows claim the same word.
constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (38 rows)
    {u"-л[аи]з", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]л[аи]з", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-р[аы]з", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бгжикмпт]аз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^вдлнх]олаз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]раз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]браз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-образ", {LengthAtLeast(5), NotContains(u"дикоо")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-о[кр]ез", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[блнть]ез", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]кез", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]окез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]рез", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]рез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]ерез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бв]орез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[вмнртуфц]из", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-киз", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]киз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]ркиз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]олиз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бвеиклмнртф]оз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[ух]оз", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]уоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]туоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]хоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]вхоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ерз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[абвртф]уз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-пуз", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ао]пуз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]апуз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]опуз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^г]рыз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]грыз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-оюз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-вяз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ьёз", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (16 rows)
    {u"-дол[аи]з", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[влнх]олаз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-образ", {LengthAtLeast(5), Contains(u"дикоо")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-хаз", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ндз", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рокез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-нерез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[бв]орез", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-гиз", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аркиз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ртуоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-авхоз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-рапуз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-топуз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-цуз", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-огрыз", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged; gender —; animacy — (13 rows)
    {u"-[^бвгдежзийклмнопрстуфх][ао]з", {}, RuleUnchanged()},
    {u"-[^адеёиоруыюя]з", {}, RuleUnchanged()},
    {u"-[вдезйносуф]аз", {}, RuleUnchanged()},
    {u"-[^н]дз", {}, RuleUnchanged()},
    {u"-[^бклнрть]ез", {}, RuleUnchanged()},
    {u"-[^вгклмнртуфц]из", {}, RuleUnchanged()},
    {u"-[гджзйопс]оз", {}, RuleUnchanged()},
    {u"-[^е]рз", {}, RuleUnchanged()},
    {u"-[^абвпртфц]уз", {}, RuleUnchanged()},
    {u"-[^р]ыз", {}, RuleUnchanged()},
    {u"-[^о]юз", {}, RuleUnchanged()},
    {u"-[^в]яз", {}, RuleUnchanged()},
    {u"-[^ь]ёз", {}, RuleUnchanged()},
};

// CompiledRuleTable unpacks these rows into RuleRow again, with the patterns and condition texts
// pointing into the packed pool. The pack therefore has to live as long as the compiled table,
// which its place at namespace scope ensures.
RULE_PACKED_ROWS(kPackedRows, kRows);
// No corrections are given, so the rows above decide alone. The Disjoint notation makes the
// leading hyphen of each pattern compulsory, and a bracket with ^ is taken out of kRuleAnything
// instead of kRuleAnyChar.
const PackedRuleTable kTable{"DeclineLongWordZ", RuleNotation::Disjoint, &kPackedRows};

} // namespace

// Gives out the one compiled table by reference. The caller does not own it and may keep the
// reference until the program ends.
const CompiledRuleTable& LongWordZRules()
{
    // Compiling parses and sorts all the rows and fills the buckets, so it is done once, on the
    // first call. The language guards the set-up of a local static, so two threads calling first
    // at the same time still build one table.
    static const CompiledRuleTable table(kTable);
    return table;
}

// With дикообраз the letters fit both -образ rows, and the text дикоо picks the one with animacy
// 1; образ has five letters and no дикоо, so it gets animacy 0. A word that no row takes comes
// back as it is. Null pointers are accepted for gender and animacy, and pReserved is not read or
// written.
QString DeclineLongWordZ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordZRules(), word, declCase, pGender, pAnimate, pReserved);
}
