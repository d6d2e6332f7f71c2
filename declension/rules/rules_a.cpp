// DeclineLongWordA: words of five and more letters ending а: feminine nouns (корова,
// подушка, гостиница, копейка, гривна, the patronymics in -овна and -евна), plurals in
// -а of masculine and neuter nouns (острова, доктора, числа, семена), a few masculine
// nouns (дедушка, коллега, юноша) and the numerals триста and четыреста. Rows in the
// order of the rule table, by block of the letter before -а, grouped by outcome; no
// two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// The genitive of семена: its first letter followed by "емян" (семян).
QString FirstLetterThenEmjan(const QString& word, int /*declCase*/)
{
    // The genitive has я where the other forms have е (семена, but семян), so it cannot be had by
    // cutting the final а. Only the first letter is kept from the word: с and "емян" give семян.
    // The text is right for this one word, so the builder may only be used in a row whose
    // conditions name семена. The case is ignored because that row has already fixed it to the
    // genitive.
    return word.left(1) + QStringLiteral("емян");
}

// Makes the outcome for the one row of the main table that does not take its outcome from
// RULE_BUILD or RuleUnchanged. It is a constexpr function so that the members can be set one by
// one by name and the result can still be used in the constant table below. The members not set
// here, the animacy among them, keep the defaults of RuleOutcome.
constexpr RuleOutcome SemenaGenitive()
{
    RuleOutcome o;
    o.kind = RuleOutcomeKind::WholeWord;
    // The address of a function is a constant expression, so the outcome can be evaluated while
    // compiling. The builder takes a `declCase` it does not use because it has to fit the type of
    // this pointer.
    o.builder = &FirstLetterThenEmjan;
    // The name is a string written by hand beside the pointer. The compiler does not compare the
    // two, so renaming or replacing the builder means changing both lines.
    o.builderName = "FirstLetterThenEmjan";
    // 4 is the value the plural rows of this table write. It has to agree with the row that
    // handles семена in its other cases, which also writes 4; otherwise the gender reported for
    // the same word would change with the case asked for.
    o.gender = 4;
    return o;
}
// The table below is constexpr, so what it copies into a row has to be a constant too. Its row for
// семена asks for the word and for case 2 together, while the neighbouring row for -емена excludes
// exactly that pair with NotWordInCase. With case 3 семена therefore takes the neighbouring row,
// and with case 2 it takes this outcome. The two conditions have to be changed together, or the
// word would match both rows or neither.
constexpr RuleOutcome kSemenaGenitive = SemenaGenitive();

// The sets in brackets of one block fit into each other. In the -ба block the rows that build a
// form cover twelve letters before -ба: ten in one set, and е and о, which are split further by
// the letters before them. The unchanged row excludes just those twelve. A letter added to a
// building row therefore has to be added to the excluded set of the unchanged row too, or one word
// matches twice. Pairs such as "-хлеба" and "-[^х]леба" work the same way: the exception in one is
// the letter of the other.
constexpr RuleRow kRows[] = {
    // -ба (11 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (6)
    {u"-[^лр][ео]ба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[аёжйлмруыь]ба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^х]леба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^г]реба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^еёо]лоба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]роба", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (4)
    {u"-о[лр]оба", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-[её]лоба", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-хлеба", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-греба", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеёжйлморуыь]ба", {}, RuleUnchanged()},

    // -ва (28 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (16)
    {u"-[ийклнрчшя]ва", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^кр]ава", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]кава", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^п]рава", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-права", {LengthAtLeast(6)}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^жря]ева", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]жева", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]рева", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^з]яева", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^злнр]ова", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]зова", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]лова", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]нова", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^дт]рова", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]тва", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^бвдеймнрстфь]ства", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (5)
    {u"-укава", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-ужева", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-узова", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-рнова", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-трова", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (4)
    {u"-права", {Length(5)}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-слова", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-дрова", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-[бвдеймнрстфь]ства", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-зяева", {}, RULE_BUILD(DeclA_0_Am_0_Ami_Ah, 4, 1)},
    // DeclA_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-ерева", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеийклнортчшя]ва", {}, RuleUnchanged()},

    // -га (20 rows)
    // DeclA_I_E_U_Oj_E; gender 2; animacy — (12)
    {u"-[зийлмнрыьюя]га", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]ага", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^б]лага", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^лнр]ега", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]лега", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]нега", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]рега", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^т]ога", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]тога", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^рч]уга", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^к]руга", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^м]чуга", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (5)
    {u"-снега", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-ерега", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-стога", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-круга", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-мчуга", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-блага", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_I_E_U_Oj_E; gender 1; animacy 1 (1)
    {u"-ллега", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 1, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аезийлмноруыьюя]га", {}, RuleUnchanged()},

    // -да (20 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (12)
    {u"-[бвгежийлнруья]да", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^т]ада", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]тада", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^её]зда", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^но]езда", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^н]ёзда", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о][влр]ода", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^влпр]ода", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]пода", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-орода", {FirstLetterNot(u"г")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]юда", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^б]люда", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-стада", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-н[её]зда", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-блюда", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-оезда", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-о[вл]ода", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-орода", {FirstLetter(u"г")}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-спода", {}, RULE_BUILD(DeclA_0_Am_0_Ami_Ah, 4, 1)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвгежзийлноруьюя]да", {}, RuleUnchanged()},

    // -жа (6 rows)
    // DeclA_I_E_U_Oj_E; gender 2; animacy — (3)
    {u"-[денр]жа", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]ожа", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]рожа", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1 (1)
    {u"-орожа", {}, RULE_BUILD(DeclA_Ej_Am_Ej_Ami_Ah, 4, 1)},
    // DeclA_I_E_U_Ej_E; gender 2; animacy — (1)
    {u"-[ая]жа", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аденоря]жа", {}, RuleUnchanged()},

    // -за (8 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (5)
    {u"-[енруью]за", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]аза", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^г]лаза", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^м]оза", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]моза", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-глаза", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-рмоза", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеноруью]за", {}, RuleUnchanged()},

    // -ка (20 rows)
    // DeclA_I_E_U_Oj_E; gender 2; animacy — (10)
    {u"-[бвдежзиймнопртуцчыюя]ка", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]ака", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^б]лака", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]лка", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ш]елка", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^йу]ска", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]йска", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^п]уска", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^д]ька", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^я]дька", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_I_E_U_Oj_E; gender 2; animacy 1 (3)
    {u"-[^у]шка", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, 1)},
    {u"-[^д]ушка", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, 1)},
    {u"-душка", {FirstLetterNot(u"д")}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, 1)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-блака", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-шелка", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-пуска", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_I_E_U_Oj_E; gender 1; animacy 1 (2)
    {u"-душка", {FirstLetter(u"д")}, RULE_BUILD(DeclA_I_E_U_Oj_E, 1, 1)},
    {u"-ядька", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 1, 1)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-ойска", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвдежзийлмнопрстуцчшыьюя]ка", {}, RuleUnchanged()},

    // -ла (63 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (38)
    {u"-[^её][дк]ла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о][йп]ла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[бтуы]ла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^вгкч]ала", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ы]вала", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]гала", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ер]кала", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ао]чала", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с][её]дла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ч]ела", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]чела", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у][бз]ила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е][лрт]ила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^бвзлнпрт]ила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^а]вила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]нила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]пила", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-опила", {FirstLetterNot(u"с")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^т]ойла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^т][её]кла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]лла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^д]улла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^к]ола", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]кола", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]опла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^еёо]рла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^в][её]рла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^г]орла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^м][аы]сла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^аеёиуы]сла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^вмр]есла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ч]исла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]усла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^вм]ёсла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ы]шла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^д]ышла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]яла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^д]еяла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (14)
    {u"-ывала", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-угала", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-[ер]кала", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-[ао]чала", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-учела", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-у[бз]ила", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-е[лрт]ила", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-авила", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-рнила", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-опила", {FirstLetter(u"с")}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-в[её]рла", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-горла", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-дышла", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-деяла", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclLa_El_Lam_La_Lami_Lah; gender 4; animacy — (6)
    {u"-с[её]дла", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    {u"-сопла", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    {u"-р[еу]сла", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    {u"-м[аеёы]сла", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    {u"-в[её]сла", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    {u"-числа", {}, RULE_BUILD(DeclLa_El_Lam_La_Lami_Lah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (2)
    {u"-тойла", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-окола", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Y_E_U_Oj_E; gender 1; animacy 1 (1)
    {u"-дулла", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 1, 1)},
    // DeclLa_Ol_Lam_La_Lami_Lah; gender 4; animacy — (1)
    {u"-т[её]кла", {}, RULE_BUILD(DeclLa_Ol_Lam_La_Lami_Lah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абдеийклопрстушыя]ла", {}, RuleUnchanged()},

    // -ма (14 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (9)
    {u"-[авгжзилмотфхчшэ]ма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]ема", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]рема", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]йма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]ейма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]рма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^к]орма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]ьма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^и]сьма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (2)
    {u"-ерема", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-корма", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-лейма", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclQma_Em_Qmam_Qma_Qmami_Qmah; gender 4; animacy — (1)
    {u"-исьма", {}, RULE_BUILD(DeclQma_Em_Qmam_Qma_Qmami_Qmah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^авгежзийлмортфхчшьэ]ма", {}, RuleUnchanged()},

    // -на (25 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (13)
    {u"-[^её][вр]на", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^л]о[кт]на", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[аджзийлмнопсушюя]на", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р][её]вна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^лм]ена", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]лена", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^аеиь]мена", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]кна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^з][её]рна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^оя]тна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^п]ятна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^м]ёна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^а]мёна", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (4)
    {u"-ам[её]на", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-олена", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-емена", {NotWordInCase(u"семена", 2)}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-имена", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // the word "семена" in the genitive (1)
    {u"-емена", {WordIs(u"семена"), CaseIs(2)}, kSemenaGenitive},
    // DeclNa_En_Nam_Na_Nami_Nah; gender 4; animacy — (4)
    {u"-р[её]вна", {}, RULE_BUILD(DeclNa_En_Nam_Na_Nami_Nah, 4, kNotWritten)},
    {u"-з[её]рна", {}, RULE_BUILD(DeclNa_En_Nam_Na_Nami_Nah, 4, kNotWritten)},
    {u"-лотна", {}, RULE_BUILD(DeclNa_En_Nam_Na_Nami_Nah, 4, kNotWritten)},
    {u"-пятна", {}, RULE_BUILD(DeclNa_En_Nam_Na_Nami_Nah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-ьмена", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclNa_On_Nam_Na_Nami_Nah; gender 4; animacy — (1)
    {u"-локна", {}, RULE_BUILD(DeclNa_On_Nam_Na_Nami_Nah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^авдеёжзийклмнопрстушюя]на", {}, RuleUnchanged()},

    // -па (2 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (1)
    {u"-[аелмопруья]па", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аелмопруья]па", {}, RuleUnchanged()},

    // -ра (28 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (16)
    {u"-[^её][бд]ра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[авгийкмпруфхыюя]ра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]з[её]ра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р][её]бра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^бв][её]дра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^змтч]ера", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]мера", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^лс]тера", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]чера", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^вст]ора", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]вора", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]сора", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^к]тора", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]тра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^в]етра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^з]ёра", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-омера", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-ечера", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-ктора", {FirstLetterNot(u"д")}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (3)
    {u"-[лс]тера", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-ссора", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-ктора", {FirstLetter(u"д")}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclRa_Er_Ram_Ra_Rami_Rah; gender 4; animacy — (2)
    {u"-р[её]бра", {}, RULE_BUILD(DeclRa_Er_Ram_Ra_Rami_Rah, 4, kNotWritten)},
    {u"-[бв][её]дра", {}, RULE_BUILD(DeclRa_Er_Ram_Ra_Rami_Rah, 4, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-оз[её]ра", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy 0 (1)
    {u"-ветра", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, 0)},
    // DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy — (1)
    {u"-овора", {}, RULE_BUILD(DeclY_Ov_Am_Y_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^абвгдеёийкмопртуфхыюя]ра", {}, RuleUnchanged()},

    // -са (20 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (12)
    {u"-[^л][ёо]са", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]л[ёо]са", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[аикмрстыя]са", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^бвдлр]еса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]беса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]веса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-овеса", {FirstLetterNot(u"с")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^у]деса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ео]леса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^д]реса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^п]уса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]пуса", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (4)
    {u"-ол[её]са", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-е[бл]еса", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-овеса", {FirstLetter(u"с")}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-удеса", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-дреса", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-олоса", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-рпуса", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеёикморстуыя]са", {}, RuleUnchanged()},

    // -та (36 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (20)
    {u"-[^о]р[оы]та", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[ийкнптуфхчшью]та", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^жрч]ата", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^еь]жата", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^в]рата", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^влу]чата", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^вч]ета", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^ц]вета", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^с]чета", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^лр]ота", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]лота", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]рта", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^п]орта", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^еир]ста", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^мр]еста", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^р]иста", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^е]рста", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-ерста", {FirstLetterNot(u"п")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^пр]ыта", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    {u"-[^о]пыта", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (6)
    {u"-ор[оы]та", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-ьжата", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-врата", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-олота", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-места", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-опыта", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_0_Am_0_Ami_Ah; gender 4; animacy 1 (3)
    {u"-ежата", {}, RULE_BUILD(DeclA_0_Am_0_Ami_Ah, 4, 1)},
    {u"-[влу]чата", {}, RULE_BUILD(DeclA_0_Am_0_Ami_Ah, 4, 1)},
    {u"-ята", {}, RULE_BUILD(DeclA_0_Am_0_Ami_Ah, 4, 1)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy — (3)
    {u"-цвета", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-счета", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    {u"-порта", {}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy 0 (1)
    {u"-ерста", {FirstLetter(u"п")}, RULE_BUILD(DeclA_Ov_Am_A_Ami_Ah, 4, 0)},
    // DeclNumeralFourHundred; gender 4; animacy — (1)
    {u"-реста", {}, RULE_BUILD(DeclNumeralFourHundred, 4, kNotWritten)},
    // DeclNumeralThreeHundred; gender 4; animacy — (1)
    {u"-риста", {}, RULE_BUILD(DeclNumeralThreeHundred, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеийкнопрстуфхчшыьюя]та", {}, RuleUnchanged()},

    // -фа (2 rows)
    // DeclA_Y_E_U_Oj_E; gender 2; animacy — (1)
    {u"-[аеимопрь]фа", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеимопрь]фа", {}, RuleUnchanged()},

    // -ха (2 rows)
    // DeclA_I_E_U_Oj_E; gender 2; animacy — (1)
    {u"-[аеиосуьюя]ха", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аеиосуьюя]ха", {}, RuleUnchanged()},

    // -ца (5 rows)
    // DeclA_Y_E_U_Ej_E; gender 2; animacy 1 (1)
    {u"-ица", {}, RULE_BUILD(DeclA_Y_E_U_Ej_E, 2, 1)},
    // DeclA_Ev_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-нца", {}, RULE_BUILD(DeclA_Ev_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclCa_Ec_Cam_Ca_Cami_Cah; gender 4; animacy — (1)
    {u"-дца", {}, RULE_BUILD(DeclCa_Ec_Cam_Ca_Cami_Cah, 4, kNotWritten)},
    // DeclQca_Ec_Qcam_Qca_Qcami_Qcah; gender 4; animacy — (1)
    {u"-ьца", {}, RULE_BUILD(DeclQca_Ec_Qcam_Qca_Qcami_Qcah, 4, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^динь]ца", {}, RuleUnchanged()},

    // -ча (2 rows)
    // DeclA_I_E_U_Ej_E; gender 2; animacy — (1)
    {u"-[аея]ча", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аея]ча", {}, RuleUnchanged()},

    // -ша (10 rows)
    // DeclA_I_E_U_Ej_E; gender 2; animacy — (5)
    {u"-[еийкнртуыьюя]ша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    {u"-[^п]аша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    {u"-[^а]паша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    {u"-[^н]оша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    {u"-[^ю]ноша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    // DeclA_I_E_U_Ej_E; gender 1; animacy 1 (2)
    {u"-апаша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 1, 1)},
    {u"-юноша", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 1, 1)},
    // DeclA_I_E_U_Oj_E; gender 1; animacy 1 (1)
    {u"-вша", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 1, 1)},
    // DeclA_I_E_U_Oj_E; gender 1; animacy — (1)
    {u"-пша", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 1, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^авеийкнопртуыьюя]ша", {}, RuleUnchanged()},

    // -ща (5 rows)
    // DeclA_I_E_U_Ej_E; gender 2; animacy — (2)
    {u"-ища", {ExceptEnding(u"жилища")}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    {u"-лща", {}, RULE_BUILD(DeclA_I_E_U_Ej_E, 2, kNotWritten)},
    // DeclA_0_Am_A_Ami_Ah; gender 4; animacy — (1)
    {u"-жилища", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // DeclA_I_E_U_Oj_E; gender 2; animacy — (1)
    {u"-аща", {}, RULE_BUILD(DeclA_I_E_U_Oj_E, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1)
    {u"-[^аил]ща", {}, RuleUnchanged()},

    // Any other letter before -а (1 row)
    // unchanged; gender —; animacy — (1)
    {u"-[^бвгджзклмнпрстфхцчшщ]а", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // повара is the plural of повар (поваров, поварам, поварами), not a feminine noun.
    {u"-повара", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // береста: a feminine noun (бересты, бересте, бересту, берестой), not the forms of
    // четыреста; the numeral row holds for четыреста alone.
    {u"-реста", {WordIsNot(u"четыреста")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // The same for -риста: only триста takes the forms of the numeral.
    {u"-риста", {WordIsNot(u"триста")}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 2, kNotWritten)},
    // училища, хранилища: plurals like жилища (училищ, училищам), not a feminine
    // singular (училищи).
    {u"-[нч]илища", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // кладбища, пастбища, лежбища: plurals (кладбищ, кладбищам).
    {u"-[джт]бища", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // сокровища: a plural (сокровищ, сокровищам).
    {u"-кровища", {}, RULE_BUILD(DeclA_0_Am_A_Ami_Ah, 4, kNotWritten)},
    // редактора: a plural of persons, accusative редакторов (not редактора).
    {u"-дактора", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // инспектора: accusative инспекторов.
    {u"-спектора", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // конструктора, инструктора: accusative конструкторов.
    {u"-труктора", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // корректора, ректора, проректора: accusative корректоров (директора keeps its row).
    {u"-[^и]ректора", {}, RULE_BUILD(DeclA_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // мужчина: masculine and animate (gender 1, animacy 1), not feminine; the forms
    // (мужчины, мужчине, мужчину, мужчиной) stay.
    {u"-жчина", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 1, 1)},
    // никита: a man's name, masculine and animate.
    {u"-никита", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 1, 1)},
    // кузьма: a man's name, masculine and animate.
    {u"-кузьма", {}, RULE_BUILD(DeclA_Y_E_U_Oj_E, 1, 1)},
};

// Where the last letters cannot tell two words apart, the conditions in braces do, and they have
// to stay exact opposites. The word права has 5 letters and takes the plural row with gender 4,
// while управа has 6 and takes the feminine row with gender 2. On -орода the first letter decides:
// города is a plural, борода is feminine. On -душка, дедушка begins with д and gets gender 1,
// while подушка gets gender 2. A condition changed on one side only would leave words with two
// rows or with none.
RULE_PACKED_ROWS(kPackedRows, kRows);
// These rows overlap the main ones on purpose, so they work only because they are tried first.
// Without them повара would fall under the set of letters before -ра that holds а and come out
// feminine, gender 2 instead of 4. For редактора the main row already gives a plural but writes no
// animacy and uses the builder for things; the correction writes 1. Others step aside by a
// condition: четыреста fails WordIsNot and goes on to its numeral row, while береста is caught
// here. The pattern for -ректора leaves out the letter и, so директора goes on to the main row for
// -ктора with first letter д.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// Ties together the handler's name, the kind of notation, the main rows and the corrections, in
// that order. Disjoint states that no two main rows match one word, so their order carries no
// meaning and they can stand grouped by outcome. A new main row therefore cannot win by being
// placed higher: either the rows it overlaps are narrowed, or it goes among the corrections. The
// name is text written by hand and has to follow the function if that is renamed.
const PackedRuleTable kTable{"DeclineLongWordA", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

// Gives access to the same compiled table that DeclineLongWordA applies, so whoever reads the
// rules through this function sees exactly the ones in use. The reference is to a static object
// and stays valid between calls; the caller neither owns it nor can change it through this
// reference.
const CompiledRuleTable& LongWordARules()
{
    // A static inside the function is constructed on the first call and then kept, so the cost of
    // compiling the rows is paid once, and not at all if no word in -а is ever asked for. The
    // language guarantees that threads arriving together wait for a single construction. The table
    // is made from kTable, which has static storage like the rows it points to, so neither
    // disappears when this function returns.
    static const CompiledRuleTable table(kTable);
    return table;
}

// Holds no grammar of its own: the result follows from the row that matches. For корова the letter
// before -ова is р, so the word goes to the row "-[^дт]рова", where о fits, and comes out feminine
// with gender 2. For номера the row "-омера" gives a plural with gender 4, while камера, with а
// before -мера, gets gender 2. For коллега the row "-ллега" gives gender 1 and animacy 1 with the
// same endings as a feminine noun. To change what happens to a word, change the rows and not this
// function.
QString DeclineLongWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // The pointers are handed on as they came, with no test here. Many rows name no animacy
    // (kNotWritten), for example those for корова and номера, so a caller should not count on the
    // matched row to supply one. The unchanged rows name neither gender nor animacy. The call to
    // LongWordARules also builds the table if this is its first use.
    return ApplyRuleTable(LongWordARules(), word, declCase, pGender, pAnimate, pReserved);
}
