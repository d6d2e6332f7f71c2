// DeclineLongWordQ: words of five and more letters ending ь: masculine nouns (учитель,
// рубль, корень, огонь; animate where they name persons or animals), feminine nouns
// (площадь, мысль, новость), the numerals in -ь (двадцать, восемь) and a few nouns
// with a stem change (церковь, господь). Rows in the order of the rule table, grouped
// by the letter before ь and then by outcome; no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"
#include "declension/rules/thingsintel.h"
#include "declension/ruletrace.h"

namespace {

constexpr RuleRow kRows[] = {
    // Words ending -бь (5 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (3 rows)
    {u"-[ор]бь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^л]убь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^о]лубь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^ору]бь", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (1 row)
    {u"-олубь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},

    // Words ending -вь (7 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (3 rows)
    {u"-[ту]вь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^к]овь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^р]ковь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^орту]вь", {}, RuleUnchanged()},
    // DeclQ_I_I_Q_Qju_I; gender —; animacy — (1 row)
    {u"-рковь", {FirstLetterNot(u"ц")}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, kNotWritten, kNotWritten)},
    // DeclOvq_Vi_Vi_Ovq_Ovqju_Vi; gender —; animacy — (1 row)
    {u"-рковь", {FirstLetter(u"ц")}, RULE_BUILD(DeclOvq_Vi_Vi_Ovq_Ovqju_Vi, kNotWritten, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (1 row)
    {u"-рвь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},

    // Words ending -дь (20 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (10 rows)
    {u"-[^в][ае]дь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^д]в[ае]дь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^оу]здь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^в]оздь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^р]уздь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^п]одь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^с]подь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-рдь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^л]удь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^е]лудь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclQ_Ja_Ju_Q_Em_E; gender 1; animacy — (3 rows)
    {u"-[^о]ждь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^в]ождь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-елудь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (2 rows)
    {u"-дв[ае]дь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-вождь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy — (2 rows)
    {u"-воздь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, kNotWritten)},
    {u"-руздь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, kNotWritten)},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy 1 (1 row)
    {u"-[ья]дь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, 1)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аежзоруья]дь", {}, RuleUnchanged()},
    // DeclQ_A_U_A_Om_E; gender 1; animacy 1 (1 row)
    {u"-сподь", {}, RULE_BUILD(DeclQ_A_U_A_Om_E, 1, 1)},

    // Words ending -жь (2 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-[аеёо]жь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аеёо]жь", {}, RuleUnchanged()},

    // Words ending -зь (8 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (4 rows)
    {u"-[аеио]зь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^нт]язь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^к]нязь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^и]тязь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (3 rows)
    {u"-рзь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-князь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-итязь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аеиоря]зь", {}, RuleUnchanged()},

    // Words ending -ль (70 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (24 rows)
    {u"-[сэ]ль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^а][пх]аль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^вдпрх]аль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^и]валь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^н]даль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^в]раль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^е][вд]ель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^бвгдзимпрстфш]ель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^аою]бель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^и]гель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^ин]зель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^н]иель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^х]мель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^амь]пель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^прт]рель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^икпрс]сель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^аеия]тель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-итель", {FirstLetter(u"о"), Length(7)}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^о]фель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^а]шель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-дриль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[сфх]оль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-озоль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^вт]ыль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclQ_Ja_Ju_Q_Em_E; gender 1; animacy — (24 rows)
    {u"-[бйклмпюя]ль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-а[пх]аль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-ндаль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-враль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[аю]бель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-евель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-игель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[ин]зель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-хмель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[амь]пель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[пр]рель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[икпрс]сель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-офель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-ашель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-обиль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[ек]виль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-шпиль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[инс]тиль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[до]филь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^о][бзр]оль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^бгзрсфх]оль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^у]голь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^г]уль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[вт]ыль", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (10 rows)
    {u"-вль", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-обель", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-едель", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ниель", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-трель", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-[аея]тель", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-итель", {FirstLetterNot(u"о")}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-итель", {FirstLetter(u"о"), LengthNot(7)}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-амиль", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-о[бр]оль", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // DeclQ_I_I_Q_Qju_I; gender 1; animacy — (8 rows)
    {u"-[^бвмпртф]иль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^о]биль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^ек]виль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^а]миль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^ш]пиль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^д]риль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^инс]тиль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    {u"-[^до]филь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 1, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^абвеийклмопсуыэюя]ль", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy — (1 row)
    {u"-иваль", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, kNotWritten)},
    // DeclOlq_Lja_Lju_Olq_Lem_Le; gender 1; animacy 0 (1 row)
    {u"-уголь", {}, RULE_BUILD(DeclOlq_Lja_Lju_Olq_Lem_Le, 1, 0)},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy 1 (1 row)
    {u"-гуль", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, 1)},

    // Words ending -мь (7 rows)
    // unchanged; gender —; animacy — (5 rows)
    {u"-[^ер]мь", {}, RuleUnchanged()},
    {u"-[^с]емь", {}, RuleUnchanged()},
    {u"-[^о]семь", {}, RuleUnchanged()},
    {u"-[^е]рмь", {}, RuleUnchanged()},
    {u"-[^п]ермь", {}, RuleUnchanged()},
    // DeclEmq_Qmi_Qmi_Emq_Emqju_Qmi; gender 4; animacy — (1 row)
    {u"-осемь", {}, RULE_BUILD(DeclEmq_Qmi_Qmi_Emq_Emqju_Qmi, 4, kNotWritten)},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-пермь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},

    // Words ending -нь (30 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (12 rows)
    {u"-[аз]нь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^бвджзлмрстш]ень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-ежень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^ою]лень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-юмень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^аоу]рень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^я]сень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^еосу]тень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^р]отень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^р]шень", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^г]онь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^о]гонь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclEnq_Nja_Nju_Enq_Nem_Ne; gender 1; animacy — (4 rows)
    {u"-[бвдз]ень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, kNotWritten)},
    {u"-[^е]жень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, kNotWritten)},
    {u"-[ае]мень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, kNotWritten)},
    {u"-орень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, kNotWritten)},
    // DeclQ_Ja_Ju_Q_Em_E; gender 1; animacy — (4 rows)
    {u"-урень", {FirstLetter(u"к")}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-ясень", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-етень", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-истень", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // DeclEnq_Nja_Nju_Enq_Nem_Ne; gender 1; animacy 1 (2 rows)
    {u"-арень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, 1)},
    {u"-урень", {FirstLetterNot(u"к")}, RULE_BUILD(DeclEnq_Nja_Nju_Enq_Nem_Ne, 1, 1)},
    // DeclEnq_Nja_Nju_Nja_Nem_Ne; gender 1; animacy 1 (2 rows)
    {u"-ротень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, 1)},
    {u"-утень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, 1)},
    // DeclEnq_Nja_Nju_Nja_Nem_Ne; gender 1; animacy — (2 rows)
    {u"-[^и]стень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, kNotWritten)},
    {u"-ршень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аезо]нь", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (1 row)
    {u"-[ою]лень", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy — (1 row)
    {u"-[^аею]мень", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, kNotWritten)},
    // DeclOnq_Nja_Nju_Onq_Nem_Ne; gender 1; animacy — (1 row)
    {u"-огонь", {}, RULE_BUILD(DeclOnq_Nja_Nju_Onq_Nem_Ne, 1, kNotWritten)},

    // Words ending -пь (2 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-[еиоы]пь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^еиоы]пь", {}, RuleUnchanged()},

    // Words ending -рь (44 rows)
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (14 rows)
    {u"-ег[еи]рь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-[ас]т[аы]рь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-и[кнс]арь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-е[кст]арь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-а[вдх]арь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-[ну]дарь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-окарь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-ыцарь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-зверь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-игорь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-прь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-одырь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-хмырь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-упырь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // DeclQ_Ja_Ju_Q_Em_E; gender 1; animacy — (12 rows)
    {u"-[бх]рь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-агерь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^г]ирь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^е]гирь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^вг]орь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^х]ворь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^и]горь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^о][вд]ырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^вдмпт]ырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^х]мырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^у]пырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^ас]тырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // DeclQ_Ja_Ju_Q_Em_E; gender 2; animacy — (9 rows)
    {u"-[^бвдкнстхц]арь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^ат]варь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^ану]дарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^еио]карь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^и]нарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^еи]сарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^аес]тарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^а]харь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    {u"-[^ы]царь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 2, kNotWritten)},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (6 rows)
    {u"-тварь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^вг]ерь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^з]верь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^ае]герь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-хворь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-урь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^абеиопухы]рь", {}, RuleUnchanged()},
    // DeclX_Ja_Ju_Ja_Em_E; gender 2; animacy 1 (1 row)
    {u"-барь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 2, 1)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy — (1 row)
    {u"-овырь", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, kNotWritten)},

    // Words ending -сь (8 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (5 rows)
    {u"-[еиу]сь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^р]ась", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^а]рась", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^с]ось", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^о]сось", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (2 rows)
    {u"-арась", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-осось", {}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аеиоу]сь", {}, RuleUnchanged()},

    // Words ending -ть (35 rows)
    // unchanged; gender —; animacy — (15 rows)
    {u"-[^е]ч[ае]ть", {}, RuleUnchanged()},
    {u"-[^п]л[ео]ть", {}, RuleUnchanged()},
    {u"-[^аеорсуфя]ть", {}, RuleUnchanged()},
    {u"-[^вцч]ать", {}, RuleUnchanged()},
    {u"-[^о]вать", {}, RuleUnchanged()},
    {u"-овать", {FirstLetterNot(u"к")}, RuleUnchanged()},
    {u"-[^д]цать", {}, RuleUnchanged()},
    {u"-[^лрч]еть", {}, RuleUnchanged()},
    {u"-[^т]реть", {}, RuleUnchanged()},
    {u"-[^гклмпх]оть", {}, RuleUnchanged()},
    {u"-[^ео]готь", {}, RuleUnchanged()},
    {u"-[^оя]коть", {}, RuleUnchanged()},
    {u"-[^о]моть", {}, RuleUnchanged()},
    {u"-[^ао]поть", {}, RuleUnchanged()},
    {u"-[^еио]хоть", {}, RuleUnchanged()},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (13 rows)
    {u"-еч[ае]ть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-пл[ео]ть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[руф]ть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-овать", {FirstLetter(u"к")}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-треть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-е[гх]оть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-о[пх]оть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-якоть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-ихоть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[ео]сть", {LengthAtLeast(6)}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^ео]сть", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^тш]есть", {Length(5)}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    {u"-[^г]ость", {Length(5)}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // DeclQ_I_I_Q_Qju_I; gender 4; animacy — (3 rows)
    {u"-дцать", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 4, kNotWritten)},
    {u"-шесть", {Length(5)}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 4, kNotWritten)},
    {u"-ять", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 4, kNotWritten)},
    // DeclOtq_Tja_Tju_Otq_Tem_Te; gender 1; animacy — (2 rows)
    {u"-о[гкм]оть", {}, RULE_BUILD(DeclOtq_Tja_Tju_Otq_Tem_Te, 1, kNotWritten)},
    {u"-апоть", {}, RULE_BUILD(DeclOtq_Tja_Tju_Otq_Tem_Te, 1, kNotWritten)},
    // DeclX_Ja_Ju_Ja_Em_E; gender 1; animacy 1 (2 rows)
    {u"-тесть", {Length(5)}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},
    {u"-гость", {Length(5)}, RULE_BUILD(DeclX_Ja_Ju_Ja_Em_E, 1, 1)},

    // Words ending -фь (2 rows)
    // unchanged; gender —; animacy — (1 row)
    {u"-[^р]фь", {}, RuleUnchanged()},
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-рфь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},

    // Words ending -чь (2 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-[ео]чь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^ео]чь", {}, RuleUnchanged()},

    // Words ending -шь (2 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-[аеоуь]шь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^аеоуь]шь", {}, RuleUnchanged()},

    // Words ending -щь (2 rows)
    // DeclQ_I_I_Q_Qju_I; gender 2; animacy — (1 row)
    {u"-[ло]щь", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // unchanged; gender —; animacy — (1 row)
    {u"-[^ло]щь", {}, RuleUnchanged()},

    // Any other letter before -ь (1 row)
    // unchanged; gender —; animacy — (1 row)
    {u"-[^бвджзлмнпрстфчшщ]ь", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // монастырь and пустырь are things: accusative монастырь, пустырь, not монастыря;
    // inanimate (пастырь keeps its row: a person).
    {u"-настырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-устырь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    // календарь is a thing: accusative календарь, not календаря; inanimate.
    {u"-ендарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    // The -арь nouns these rows decline with the masculine endings are masculine
    // (словарь, букварь, январь, фонарь, алтарь, янтарь, сухарь): gender 1, not 2.
    {u"-[^бвдкнстхц]арь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^ат]варь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^ану]дарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^еио]карь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^и]нарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^еи]сарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^аес]тарь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^а]харь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    {u"-[^ы]царь", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // парень and дурень are animate: accusative парня, дурня, not парень, дурень.
    {u"-арень", {}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, 1)},
    {u"-урень", {FirstLetterNot(u"к")}, RULE_BUILD(DeclEnq_Nja_Nju_Nja_Nem_Ne, 1, 1)},
    // память is feminine and singular: памяти, памятью; gender 2, not 4 (the numerals
    // in -ять keep gender 4).
    {u"-амять", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // Devices in -тель are things: accusative двигатель, показатель, указатель,
    // выключатель, знаменатель, числитель, множитель, усилитель, нагреватель, not
    // двигателя; inanimate (учитель, житель, обозреватель, мыслитель stay animate,
    // and so do поджигатель, предсказатель and пустынножитель).
    {u"-вигатель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-[оу]казатель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-ючатель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-менатель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-ислитель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-множитель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-силитель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-греватель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    // смеситель, бетоносмеситель and удлинитель as well (заместитель, обвинитель keep
    // the -итель row).
    {u"-меситель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    {u"-длинитель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, 0)},
    // метель is a feminine thing: метели, метелью; not метеля, and not animate.
    {u"-метель", {}, RULE_BUILD(DeclQ_I_I_Q_Qju_I, 2, kNotWritten)},
    // отель and мотель are masculine: отеля, отелем; not отели, отелью (каротель
    // stays feminine).
    {u"-[^р]отель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // картель is masculine: картеля, картелем (артель stays feminine).
    {u"-картель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // портфель is masculine: портфеля, портфелем; not портфели, портфелью.
    {u"-тфель", {}, RULE_BUILD(DeclQ_Ja_Ju_Q_Em_E, 1, kNotWritten)},
    // любовь, the common noun, drops its о as церковь does: любви, любовью (the
    // name Любовь keeps it: Любови, declined by the first names' rules).
    {u"-любовь", {}, RULE_BUILD(DeclOvq_Vi_Vi_Ovq_Ovqju_Vi, 2, kNotWritten)},
};

RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordQ", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes};

} // namespace

const CompiledRuleTable& LongWordQRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordQ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // The table writes through copies: a caller may pass one scratch int for both.
    int gender = pGender ? *pGender : 0;
    int animate = pAnimate ? *pAnimate : 0;
    QString result = ApplyRuleTable(LongWordQRules(), word, declCase, &gender, &animate, pReserved);
    // A -тель noun the rows take for a person (or for a feminine noun) is a
    // masculine thing when the list has it: accusative предохранитель, not
    // предохранителя; кителя, not кители.
    if ((animate == 1 || gender == 2) && IsThingNounInTel(word)) {
        DeclRuleScope scope("DeclineLongWordQ");
        if (scope.tracing())
            scope.Decided(u"list: a thing in -тель");
        gender = 1;
        animate = 0;
        result = DeclQ_Ja_Ju_Q_Em_E(word, declCase);
    }
    if (pAnimate)
        *pAnimate = animate;
    if (pGender)
        *pGender = gender;
    return result;
}
