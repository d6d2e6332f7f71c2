// DeclineLongWordL: words of four and more letters ending л (the dispatcher's five
// and more, and the -ы handler's probe stems of four). Masculine nouns, most of them
// keeping their stem (генерал, журнал), some with a fleeting е or о (дятел, дятла;
// посол, посла; котёл, котла, written котел in the nominative); the first letter
// sorts -нерал (минерал against генерал). Rows in the order of the rule table,
// group by group; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // -ал (24 rows)
    {u"-[бхш]ал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[вгежзимстфч]ал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^н]дал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]ндал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-андал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[сш]акал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-дикал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^аи]кал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^сш]акал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]икал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-динал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^и]нал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]инал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ципал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^и]пал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ц]ипал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-нерал", {FirstLetterNot(u"м")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^е]рал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^н]ерал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-нерал", {FirstLetter(u"м")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ктуал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^т]уал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]туал", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -[аёйлоцщъыьэюя]ал, and -ал after any character that is not a lower-case Cyrillic letter
    {u"-[^бвгдежзикмнпрстуфхчш]ал", {}, RuleUnchanged()},
    // -ел (20 rows)
    {u"-[бкп]ел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]вел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]авел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-павел", {}, RULE_BUILD(DeclEl_La_Lu_La_Lom_Le, 1, 1)},
    {u"-гел", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-одел", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]дел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]зел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-[^к]озел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-козел", {}, RULE_BUILD(DeclEl_La_Lu_La_Lom_Le, 1, 1)},
    {u"-карел", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]рел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]арел", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-восел", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^о]сел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-[^в]осел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-[^я]тел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-[^д]ятел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-дятел", {}, RULE_BUILD(DeclEl_La_Lu_La_Lom_Le, 1, 1)},
    {u"-[^бвгдзкпрст]ел", {}, RuleUnchanged()},
    // -ёл (8 rows)
    {u"-восёл", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-козёл", {}, RULE_BUILD(DeclEl_La_Lu_La_Lom_Le, 1, 1)},
    {u"-тёл", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    {u"-[^о]зёл", {}, RuleUnchanged(1, kNotWritten)},
    {u"-[^к]озёл", {}, RuleUnchanged(1, kNotWritten)},
    {u"-[^о]сёл", {}, RuleUnchanged(1, kNotWritten)},
    {u"-[^в]осёл", {}, RuleUnchanged(1, kNotWritten)},
    {u"-[^зст]ёл", {}, RuleUnchanged()},
    // -ил (3 rows)
    {u"-[абгджирф]ил", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[змнпст]ил", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^абгджзимнпрстф]ил", {}, RuleUnchanged()},
    // -кл (2 rows)
    {u"-икл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]кл", {}, RuleUnchanged()},
    // -лл (5 rows)
    {u"-ирилл", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[аео]лл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]илл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^и]рилл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аеио]лл", {}, RuleUnchanged()},
    // -ол (19 rows)
    {u"-[бдезиклмнпру]ол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-уйвол", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ьявол", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^йя]вол", {}, RULE_BUILD(DeclOl_La_Lu_Ol_Lom_Le, 1, 0)},
    {u"-[^у]йвол", {}, RULE_BUILD(DeclOl_La_Lu_Ol_Lom_Le, 1, 0)},
    {u"-[^ь]явол", {}, RULE_BUILD(DeclOl_La_Lu_Ol_Lom_Le, 1, 0)},
    {u"-онгол", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^ен]гол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^щ]егол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]нгол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-щегол", {}, RULE_BUILD(DeclOl_La_Lu_Ol_Lom_Le, 1, 1)},
    {u"-[^о]сол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]осол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-посол", {}, RULE_BUILD(DeclOl_La_Lu_La_Lom_Le, 1, 1)},
    {u"-остол", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^с]тол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]стол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-хол", {}, RULE_BUILD(DeclOl_La_Lu_Ol_Lom_Le, 1, 0)},
    // -[аёжйофцчшщъыьэюя]ол, and -ол after any character that is not a lower-case Cyrillic letter
    {u"-[^бвгдезиклмнпрстух]ол", {}, RuleUnchanged()},
    // -сл (2 rows)
    {u"-ысл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ы]сл", {}, RuleUnchanged()},
    // -ул (11 rows)
    {u"-есаул", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^с]аул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]саул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[гмнптх]ул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ракул", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^а]кул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]акул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-онсул", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^н]сул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]нсул", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^агкмнпстх]ул", {}, RuleUnchanged()},
    // -ыл (2 rows)
    {u"-[бпрс]ыл", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^бпрс]ыл", {}, RuleUnchanged()},
    // Any other 2nd letter from the end (1 row)
    {u"-[^аеёиклосуы]л", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // символ, произвол, ствол: the о stays: символа, ствола; not симвла, ствла.
    {u"-[^йя]вол", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // пепел: the е is fleeting: пепла, пеплом; not пепела, пепелом.
    {u"-пепел", {}, RULE_BUILD(DeclEl_La_Lu_El_Lom_Le, 1, 0)},
    // щегол: animate, accusative щегла; not щегол.
    {u"-щегол", {}, RULE_BUILD(DeclOl_La_Lu_La_Lom_Le, 1, 1)},
    // профессионал: a person; accusative профессионала, animacy 1 (not профессионал, 0).
    {u"-сионал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // вандал: a person; accusative вандала, animacy 1 (скандал stays a thing).
    {u"-вандал", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // сокол: a bird; accusative сокола, animacy 1 (укол, раскол stay things).
    {u"-сокол", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordL", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordLRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordL(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordLRules(), word, declCase, pGender, pAnimate, pReserved);
}
