// DeclineLongWordD: words of four and more letters ending д (the dispatcher's five
// and more, and the -ы handler's probe stems, with case 0 or case 5). Masculine
// nouns; the rows decide animacy: сосед, садовод, мореход against город, переход,
// пищевод (the stem "пище", the first letter м and a few lengths decide too). Rows
// in the order of the rule table, by the letter before -д; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

constexpr RuleRow kRows[] = {
    // Words ending -ад: 13 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (9)
    {u"-[клнпс]ад", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-рад", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о][гк]рад", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^гкм]рад", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-оград", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]оград", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-мрад", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]мрад", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]амрад", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (3)
    {u"-роград", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-окрад", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-камрад", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^клнпрс]ад", {}, RuleUnchanged()},
    // Words ending -гд: 2 rows, 2 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-агд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^а]гд", {}, RuleUnchanged()},
    // Words ending -ед: 15 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (8)
    {u"-[^о][пс]ед", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[блмтхц]ед", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]вед", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-опед", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^гт]опед", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]ред", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^пф]ред", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ь]фред", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (6)
    {u"-о[вс]ед", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[деоья]ед", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-евед", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[гт]опед", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-пред", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ьфред", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^бвделмопрстхцья]ед", {}, RuleUnchanged()},
    // Words ending -ёд: 2 rows, 2 outcomes.
    // Decl0_A_U_A_Om_E, gender 1, animacy 0 (1)
    {u"-лёд", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^л]ёд", {}, RuleUnchanged()},
    // Words ending -зд: 3 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-езд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-озд", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^ео]зд", {}, RuleUnchanged()},
    // Words ending -ид: 34 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (23)
    {u"-а[вл]ид", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-е[мо]ид", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[нпр]ид", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[бгдезстфцю]ид", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]вид", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^аи]вид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^др]авид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]ивид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]лид", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]алид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]мид", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-емид", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]емид", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]нид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]онид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]оид", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ер]оид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]еоид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^г]роид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]пид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]спид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]рид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^а]трид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (10)
    {u"-д[аи]вид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-равид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-валид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-демид", {Length(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-еонид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-пеоид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-гроид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-аспид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-атрид", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-уид", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^бвгдезлмнопрстуфцю]ид", {}, RuleUnchanged()},
    // Words ending -йд: 2 rows, 2 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (1)
    {u"-[ай]йд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // unchanged, nothing written (1)
    {u"-[^ай]йд", {}, RuleUnchanged()},
    // Words ending -нд: 9 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (6)
    {u"-[еи]нд", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[аоу]нд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]енд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]ленд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]инд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]кинд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (2)
    {u"-дленд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ркинд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^аеиоу]нд", {}, RuleUnchanged()},
    // Words ending -од: 29 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (19)
    {u"-[лр]од", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[зимпст]од", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-е[вх]од", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]вод", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ео]вод", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^езо]вод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^билнцщ]евод", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-щевод", {LengthAtLeast(5), Contains(u"пище")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]звод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ровод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]лод", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^в]олод", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]род", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-брод", {Length(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]брод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-сброд", {Length(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^е]ход", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^рш]еход", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-реход", {LengthAtLeast(5), FirstLetterNot(u"м")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (9)
    {u"-[билнц]евод", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-щевод", {LengthAtLeast(5), NotContains(u"пище")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-взвод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-овод", {Length(4)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-[^р]овод", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-волод", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-сброд", {LengthAtLeast(7)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-реход", {LengthAtLeast(5), FirstLetter(u"м")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-шеход", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^взилмпрстх]од", {}, RuleUnchanged()},
    // Words ending -рд: 21 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (12)
    {u"-[уя]рд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]ард", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^внптую]ард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^р]вард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]нард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]тард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^д]уард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^т]юард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ерд", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^м]ерд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^с]мерд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^л]орд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (8)
    {u"-рвард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-онард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-пард", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-стард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-дуард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-тюард", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-смерд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-лорд", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^аеоуя]рд", {}, RuleUnchanged()},
    // Words ending -уд: 6 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (4)
    {u"-[мрс]уд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-луд", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^б]луд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]блуд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-облуд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^лмрс]уд", {}, RuleUnchanged()},
    // Words ending -ьд: 6 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (3)
    {u"-[^о]льд", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^ао]льд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^к]альд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (2)
    {u"-кальд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ольд", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^л]ьд", {}, RuleUnchanged()},
    // Words ending -юд: 4 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (2)
    {u"-[^б]люд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-тюд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-блюд", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^лт]юд", {}, RuleUnchanged()},
    // Words ending -яд: 6 rows, 3 outcomes.
    // Decl0_A_U_0_Om_E, gender 1, animacy 0 (4)
    {u"-[ел]яд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ряд", {Length(4)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^п]ряд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]пряд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E, gender 1, animacy 1 (1)
    {u"-опряд", {LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // unchanged, nothing written (1)
    {u"-[^елр]яд", {}, RuleUnchanged()},
    // Any other character before -д (б, в, д, ж, к, л, м, п, с, т, ф, х, ц, ч, ш, щ,
    // ъ, ы, э, or a character that is not a lower-case Cyrillic letter): 1 row.
    // unchanged, nothing written (1)
    {u"-[^агеёзийноруьюя]д", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // гололёд: a thing; accusative гололёд, not гололёда; animacy 0 as written.
    {u"-лёд", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordD", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordDRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordD(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordDRules(), word, declCase, pGender, pAnimate, pReserved);
}
