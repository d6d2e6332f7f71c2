// DeclineLongWordS: words of five and more letters ending с, and the singulars of
// four and more letters that the -ы plural handler asks about (case 0). Masculine
// nouns that keep the whole word and take -ом (компас, процесс, автобус; матрос,
// индус), compounds of час and вес with the hyphen (киловатт-час, нетто-вес),
// христос as a whole word, and the indeclinable миссис and мистрис.
// Most-specific-wins notation.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// Matches the end of a word against pattern rows to choose its declension, gender and animacy.
// Control enters at DeclineLongWordS, which fetches the compiled table from LongWordSRules and
// hands it to ApplyRuleTable with the word, the case and the caller's output pointers. The table
// joins two row lists: corrections, which are tried first, and the main list, where the most
// specific matching row decides. The rows are constants; the one piece of shared state is the
// compiled table, built on first use and then kept for later calls.
constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (105 rows)
    // -ас (15)
    {u"[амр]бас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ну]гас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"адас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"реас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нзас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[рш]иас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[вр]кас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[агт]лас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[иосх]мас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аи]нас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аиймры]пас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[вгкмтф]рас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[асу]тас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ин]фас", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-оту]час", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -бс, -гс (2)
    {u"лебс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ингс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ес (13)
    {u"абес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"обес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-абвезиоты]вес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ргес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"одес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"риес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеу]лес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[адорь]мес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"знес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[де]рес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеио]тес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аес]чес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"юшес", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ёс (2)
    {u"[ео]тёс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аес]чёс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ис (13)
    {u"[ир]бис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аор]вис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"едис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аио]зис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аежилоу]лис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[еор]мис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[енор]нис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ися]пис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абиоп]рис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[акпр]сис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[кпт]тис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ефис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ахис", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -йс (2)
    {u"[лрь]вйс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"гнйс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -кс (5)
    {u"[лмнр]акс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[длпртц]екс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[длмнрф]икс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бвдкл]окс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"люкс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -лс, -мс (3)
    {u"галс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"римс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"люмс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -нс (5)
    {u"[вдежклмнрстю]анс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[глс]енс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"минс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нонс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аь]янс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ос (11)
    {u"огос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[нь]дос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абдеиорсты]кос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[еило]лос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ерс]мос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[адеизтыя]нос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[дпр]онос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[беиопт]рос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[адеиот]сос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[норсш]тос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аио]фос", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -пс (4)
    {u"[лн]апс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[нтц]епс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[гл]ипс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[мнрт]опс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -рс (3)
    {u"[бвлнпф]ерс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"форс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[кс]урс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -сс (5)
    {u"[бл]асс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[рц]есс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[мц]исс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"росс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"русс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ус (17)
    {u"[еийоу]бус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"авус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеир]гус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аино]дус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[лр]еус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аео]зус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[днп]иус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[вдеиостуы]кус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[илоу]лус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[икорсу]мус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аиноу]нус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[но]оус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[инрю]пус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абеитуя]рус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"сорус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[икп]сус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аикн]тус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ыс, -ьс, -юс, -яс (5)
    {u"умыс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеу]льс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ош]люс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"пляс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тряс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (47 rows)
    // -ас (7)
    {u"егас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ае]кас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"е[вр]кас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"елас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"опас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ао]рас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"пуас", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ес (7)
    {u"лбес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кобес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"невес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[кл]овес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ркес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кулес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"н[ео]тес", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ёс (1)
    {u"н[ео]тёс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ис (4)
    {u"[ич][ир]бис", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"денис", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"борис", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"етис", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -кс (4)
    {u"сакс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"еликс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"инкс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"одокс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -нс (2)
    {u"фонс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кунс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ос (9)
    {u"рбос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ликос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"имос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ченос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"бинос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"онос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"..[дпр]онос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"атрос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[вк]осос", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -сс (2)
    {u"оросс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"прусс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ус (10)
    {u"раус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"нгус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"индус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"риус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"зулус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"симус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"орус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^иисус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лтус", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"интус", {FirstLetter(u"с")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -яс (1)
    {u"отряс", {FirstLetter(u"л")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // DeclNounChrist; gender 1; animacy 1 (1 rows)
    {u"^христос", {}, RULE_BUILD(DeclNounChrist, 1, 1)},
    // unchanged; gender 2; animacy 1 (2 rows)
    {u"стрис", {}, RuleUnchanged(2, 1)},
    {u"иссис", {}, RuleUnchanged(2, 1)},
    // unchanged; gender 1; animacy — (2 rows)
    {u"истос", {}, RuleUnchanged(1, kNotWritten)},
    {u"иисус", {}, RuleUnchanged(1, kNotWritten)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // консенсус declines as a thing: консенсуса, консенсусом, accusative консенсус
    // (not left undeclined).
    {u"консенсус", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // экстрасенс is a person ([глс]енс holds things): accusative экстрасенса.
    {u"экстрасенс", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // колосс declines as a thing: колосса, колоссом, accusative колосс (not left
    // undeclined; no -сс row holds it).
    {u"колосс", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Takes in the whole of kRows, so a row added to the array reaches the table with no second
// registration. The group headings and row counts are plain comments that have to be kept up by
// hand; the outcome comes from the row's own RULE_BUILD or RuleUnchanged. The letters е and ё are
// listed apart: начес fits [аес]чес and начёс fits [аес]чёс, so covering both spellings takes two
// rows or a set with both letters.
RULE_PACKED_ROWS(kPackedRows, kRows);
// The corrections stay in a list of their own because being tried first is what lets them overrule
// a main row. Экстрасенс ends in сенс, fits [глс]енс and would come out as a thing without its
// fix. Консенсус fits no main row, since [икп]сус wants и, к or п before сус and this word has н.
// These patterns have no ^, so a longer word with the same ending is caught as well.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// MostSpecific lets the closeness of the match decide among kRows, not the position in the array:
// индус fits [аино]дус among the things and индус among the persons, and the fuller pattern wins,
// giving the accusative индуса. The corrections are the last argument, which rules_sch.cpp leaves
// out as it has none. Both lists are passed by address, so they have to be declared above this
// line and outlive the table's use, which namespace scope gives them.
const PackedRuleTable kTable{"DeclineLongWordS", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

// Sits outside the unnamed namespace, so other source files can reach the compiled table through a
// declaration, while the rows and kTable stay private to this one. The reference is to the single
// shared table: callers don't own it and can't change it through this const access.
const CompiledRuleTable& LongWordSRules()
{
    // Being static, the table is compiled on the first call and reused afterwards. C++ runs this
    // initialization once even if several threads arrive together, the others waiting for it to
    // finish. A plain local would be rebuilt on each call and leave the returned reference
    // dangling.
    static const CompiledRuleTable table(kTable);
    return table;
}

// Relies on the caller to pick words by their last letter, as neither length nor ending is tested
// here. Every pattern in both lists ends in с, so a word with another final letter matches no row.
QString DeclineLongWordS(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // Христос fits [норсш]тос, истос and ^христос; the whole-word row is the most specific, so
    // DeclNounChrist builds the form. Иисус alone takes ^иисус and declines as a person, but a
    // longer word ending in иисус misses the anchor and comes back unchanged, with gender 1 and
    // kNotWritten for the animacy.
    return ApplyRuleTable(LongWordSRules(), word, declCase, pGender, pAnimate, pReserved);
}
