// DeclineLongWordT: words of five and more letters ending т, and the singulars of
// four and more letters that the -ы plural handler asks about (case 0). Masculine
// nouns that keep the whole word and take -ом, persons (студент, агент, депутат,
// артист) against things (документ, контракт, паспорт, институт), and the numerals
// 500 to 900 and 50 to 80 as whole words. Most-specific-wins notation.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// Decides how a word in -т declines, and above all whether it counts as a person or a thing, by
// comparing its ending with two lists of pattern rows. DeclineLongWordT is the way in: it asks
// LongWordTRules for the compiled table and lets ApplyRuleTable look up the word and write the
// gender and animacy through the caller's pointers. The correction rows are consulted before the
// main rows, and among the main rows the closest match wins. Compilation happens once, at the
// first request, and the result is shared by later calls.
constexpr RuleRow kRows[] = {
    // Decl0_A_U_0_Om_E; gender 1; animacy 0 (193 rows)
    // -ат (23)
    {u"^е[гн]ат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"и[зпрф]ат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"р[мх]ат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аийнф]бат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"хват", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аио]гат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^н]егат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[нру]дат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".леат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[грц]иат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абдеиостуы]кат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абиш]лат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[агелтхш]мат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аиор]нат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".игнат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".енат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[авдорсту]рат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"брат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^н]ерат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"мкрат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[лнс]сат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеикншь]тат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[сь]фат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ет (22)
    {u"^о[нп]ет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".о[пф]ет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аерт]бет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аиорстуцью]вет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аен]гет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[дерю]жет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[зиою]зет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аинорушэ]кет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бгдезикмостуфы]лет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абдезош]мет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".[агеи]нет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".[ою]нет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^[агеирю]нет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".рнет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ае]пет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[авгдекопрту]рет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аирсф]сет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеикнопршь]тет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"уфет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аинрь]цет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[астуы]чет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[но]шет", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ёт (3)
    {u"[абгдезикмостуфы]лёт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абезо]мёт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[асту]чёт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ит (22)
    {u"е[вм]ит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"н[кнх]ит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"о[врщ]ит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"д[рю]ит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[беморь]бит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ак]вит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"вгит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[деир]дит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[вгдлтх]еит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[еимноую]зит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аиклруф]лит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[агим]мит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[агеикмору]нит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[екоь]пит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[веикпртуфя]рит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".арит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[абкмнорсу]сит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аекнорсуь]тит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аифь]фит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ахит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аийорсуь]цит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[мы]шит", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -йт (2)
    {u".вейт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"пойт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -кт (5)
    {u"[дртф]акт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[лопфъ]ект", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[дкл]икт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[иу]нкт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".аркт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -лт (1)
    {u"болт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -нт (23)
    {u"^и[ае]нт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"з[ео]нт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".[бв]ант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^н][дф]ант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^[бвдсф]ант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".иант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^о]мант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^г]нант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^го]рант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".сант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"иктант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бглмпрст]ент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".[нц]ент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^р]вент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".агент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^н]дент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[^р]иент", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"понент", {Contains(u"компо")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[влмрц]инт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[кмх]онт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[пр]унт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"билянт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ьянт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -от (12)
    {u"о[зх]от", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аелть]бот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ивот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аео]гот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[икнь]дот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[влн]иот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[еийор]кот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[гмопртф]лот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"амот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[кт]нот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеимоыё]пот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[опт]рот", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -рт (5)
    {u"[вдзт]арт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бвксфц]ерт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"пирт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бкмпрф]орт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[гп]урт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ст (18)
    {u"и[ко]ст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".л[её]ст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^л[ыё]ст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[мп]аст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".раст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[бвпрстфш]ест", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".дест", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".нест", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ст]вист", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^..тист", {FirstLetter(u"б")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^...фист", {FirstLetter(u"а")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"екст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-мпр]ост", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^.вост", {FirstLetter(u"х")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".[ае]рст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[гопр]уст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".лыст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ряст", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ут (11)
    {u"и[гт]ут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-к]аут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[аеир]бут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тгут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"едут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нжут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[иорс]мут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ас]пут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[фш]рут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"атут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ляут", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -фт (3)
    {u"ш[ае]фт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u".нафт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"тифт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -хт (2)
    {u".[мр]ахт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нехт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ьт (1)
    {u"[ао]льт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -эт (1)
    {u"[лн]уэт", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ют (1)
    {u"ебют", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // -ят (1)
    {u"[елоу]лят", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // a choice of letters (37)
    {u"ст[ае]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ом[аи]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"оф[еи]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ду[ик]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"та[дм]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ве[йн]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ро[мн]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"об[ао]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ав[ао]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"аф[ео]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ел[аио]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"це[нп]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ле[ас]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ер[ас]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ла[ис]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"го[ис]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ар[икс]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^[дн]е[нс]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ва[лт]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"нг[иу]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ак[иу]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"аз[аиу]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ск[еиу]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^на[нф]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ли[впрф]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"лю[сф]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ма[нх]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"^ра[нсх]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"зм[аы]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ул[аь]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ру[кэ]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ал[ею]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"аш[ию]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ол[исю]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"ри[ипфю]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"пл[её]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[ео]ч[её]т", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // Decl0_A_U_A_Om_E; gender 1; animacy 1 (142 rows)
    // -ат (23)
    {u"р[ве]ат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"не[гр]ат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[бм]бат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"легат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ил]дат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[дзн]иат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"вокат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"релат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"мулат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"измат", {FirstLetter(u"н")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"имат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ломат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"армат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[гн]нат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ценат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"брат", {FirstLetter(u"с")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"дерат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^пират", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"крат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^..страт", {FirstLetter(u"к")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"есат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^...остат", {FirstLetter(u"с")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"утат", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -вт (2)
    {u"навт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"цевт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ет (9)
    {u"огет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"адет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"аскет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^валет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"атлет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"р[ою]нет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"орнет", {FirstLetter(u"к")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"эстет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"речет", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ит (18)
    {u"левит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ковит", {Contains(u"москов")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"жигит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ноу]дит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"разит", {FirstLetter(u"п")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"оскит", {FirstLetter(u"п")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"еллит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"полит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[йр]мит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"семит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"домит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"уннит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"барит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ндрит", {Contains(u"архима")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ворит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ессит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"зуит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"еофит", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -кт (4)
    {u"ефект", {FirstLetter(u"п")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"бъект", {FirstLetter(u"с")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"едикт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"юнкт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -нт (38)
    {u"нд[ае]нт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"о[мр]ант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"г[нр]ант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[гжлпт]ант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[дц]иант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[иы]киант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"триант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"тенант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u".[ит]рант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^[итф]рант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"гурант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ресант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[еу]рсант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"нфант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"р[ви]ент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"агент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рагент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лигент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кадент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[зсф]идент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"удент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"нзент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[лп]иент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ациент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"бонент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"понент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ферент", {FirstLetter(u"р")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"курент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"митент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"потент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"истент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"доцент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ди]онт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"виконт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"мамонт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"геронт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"архонт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"лянт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -от (13)
    {u"е[мн]от", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"тгот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кзот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[др]иот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ойот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[аию]лот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ио]глот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"целот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рмот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"спот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ейк]рот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ихот", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рохот", {Contains(u"добро")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -пт (1)
    {u"депт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -рт (1)
    {u"[км]урт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ст (11)
    {u"в[ио]ст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"кл[её]ст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[инт]аст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"оласт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ераст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"одест", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"рнест", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[абдежзиклмнопрстфхцчшя]ист", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ш[ае]рст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"юрст", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[мн]густ", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -тт (1)
    {u"ритт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ут (8)
    {u"скаут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"леут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ркут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"плут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"амут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"гоут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[ио]пут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"[кп]рут", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -хт (1)
    {u"нехт", {Contains(u"ландс")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ьт (2)
    {u"ельт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"сульт", {FirstLetter(u"ю")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // -ят (2)
    {u"свят", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"урят", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // a choice of letters (8)
    {u"роб[ао]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"зел[ио]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"пе[вр]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"но[су]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ко[ту]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"оп[аыя]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"опл[её]т", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"доч[её]т", {FirstLetter(u"з")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // DeclNumeralFiveHundred; gender 4; animacy 0 (1 rows)
    {u"^пятьсот", {}, RULE_BUILD(DeclNumeralFiveHundred, 4, 0)},
    // DeclNumeralSixHundred; gender 4; animacy 0 (1 rows)
    {u"^шестьсот", {}, RULE_BUILD(DeclNumeralSixHundred, 4, 0)},
    // DeclNumeralSevenHundred; gender 4; animacy 0 (1 rows)
    {u"^семьсот", {}, RULE_BUILD(DeclNumeralSevenHundred, 4, 0)},
    // DeclNumeralEightHundred; gender 4; animacy 0 (1 rows)
    {u"^восемьсот", {}, RULE_BUILD(DeclNumeralEightHundred, 4, 0)},
    // DeclNumeralNineHundred; gender 4; animacy 0 (1 rows)
    {u"^девятьсот", {}, RULE_BUILD(DeclNumeralNineHundred, 4, 0)},
    // DeclNumeralFifty; gender 4; animacy 1 (1 rows)
    {u"^пятьдесят", {}, RULE_BUILD(DeclNumeralFifty, 4, 1)},
    // DeclNumeralSixty; gender 4; animacy 1 (1 rows)
    {u"^шестьдесят", {}, RULE_BUILD(DeclNumeralSixty, 4, 1)},
    // DeclNumeralSeventy; gender 4; animacy 1 (1 rows)
    {u"^семьдесят", {}, RULE_BUILD(DeclNumeralSeventy, 4, 1)},
    // DeclNumeralEighty; gender 4; animacy 1 (1 rows)
    {u"^восемьдесят", {}, RULE_BUILD(DeclNumeralEighty, 4, 1)},
    // unchanged; gender 1; animacy — (1 rows)
    {u"ьсот", {}, RuleUnchanged(1, kNotWritten)},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // гарант is a person: accusative гаранта, not гарант.
    {u"гарант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // цедент is a person: accusative цедента (прецедент, a thing, keeps its row).
    {u"^цедент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // субагент is a person (.агент holds реагент): accusative субагента.
    {u"субагент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // индоссант and трассант, parties to a bill, are persons (.сант holds things,
    // депрессант among them): accusative индоссанта, трассанта.
    {u"[ао]ссант", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // инсургент is a person ([бглмпрст]ент holds things): accusative инсургента.
    {u"инсургент", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // климат, микроклимат are things (имат holds примат): accusative климат.
    {u"климат", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // поэт is a person: поэта, accusative поэта (no row declined it).
    {u"поэт", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    // талант is a thing: accusative талант, not таланта.
    {u"талант", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // аметист is a thing: accusative аметист, not аметиста.
    {u"аметист", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    // лист, the singular of листы, is a thing: accusative лист, not листа.
    {u"^лист", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};

// Some rows depend on more than the ending, and these conditions separate words which the pattern
// alone can't. Оппонент and компонент both fit понент; the second also contains компо, so the row
// with that condition wins and makes it a thing. Грохот fits о[зх]от and is a thing, while
// доброхот contains добро and takes the рохот row as a person. Юрисконсульт starts with ю and gets
// the person row for сульт; инсульт starts with и, fails that test and falls to ул[аь]т. Dropping
// a condition would spread its outcome to every word with that ending.
RULE_PACKED_ROWS(kPackedRows, kRows);
// A correction beats the main rows however specific they are, so its pattern must be no wider than
// the words it is for. The ^ in ^лист shows why: журналист also ends in лист, and without the
// anchor it would be caught here and turned into a thing before its person row was tried. In the
// same way ^цедент leaves прецедент to [^н]дент. Климат has no anchor, so микроклимат is covered
// too, while примат still goes to имат. In [ао]ссант the set takes индоссант and трассант but
// passes over депрессант, which has е there.
RULE_PACKED_ROWS(kPackedFixes, kFixes);
// With MostSpecific the headings that group kRows by outcome and ending don't affect the lookup.
// Length is not the whole measure: студент fits both [^н]дент and удент, each five letters long,
// and the row that spells out its letters wins over the one with an excluded letter, so the word
// is a person. Контрагент fits .агент and рагент, and again the spelled-out letter beats the dot.
// Реагент fits .агент but not рагент and stays a thing, while агент alone has no letter for the
// dot and takes the person row.
const PackedRuleTable kTable{"DeclineLongWordT", RuleNotation::MostSpecific, &kPackedRows, &kPackedFixes};

} // namespace

// Hands out the compiled rules themselves, for use by DeclineLongWordT and by any other source
// file that declares this function. The result is a const reference to one long-lived object, so
// callers share it and have nothing to release. The table is compiled from kTable, which makes the
// two row arrays the place to change behaviour; nothing is added to the rules after they are
// compiled here.
const CompiledRuleTable& LongWordTRules()
{
    // The first call pays for compiling more than three hundred rows, and later calls skip
    // straight to the return. Since the object is a function-local static, the language guarantees
    // a single initialization under concurrent first calls, and it makes the reference returned
    // below valid after the function ends. If the constructor were to throw, the object would
    // count as not built and the next call would try again. Removing static would bring back the
    // compile cost for each word and return a reference to a destroyed object.
    static const CompiledRuleTable table(kTable);
    return table;
}

// The word must already have been sorted by its final letter: each pattern in both lists ends in
// т, so anything else finds no row. Length matters through the anchored patterns. Батист is б, one
// more letter and тист, so it fits ^..тист with first letter б and is a thing; баптист is one
// letter too long for that row and becomes a person through the general -ист row. Хвост fits
// ^.вост and is a thing, while прохвост misses the anchor and is a person through в[ио]ст.
QString DeclineLongWordT(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    // Numerals go through the same lookup as nouns. Пятьсот fits ьсот, which would leave it
    // unchanged, and ^пятьсот, which is more specific and calls its own builder with gender 4. The
    // anchors matter because восемьсот ends in семьсот and восемьдесят ends in семьдесят; ^ stops
    // the shorter numeral's row from matching inside the longer one. A longer word that merely
    // ends in ьсот drops to the last row and comes back unchanged, with gender 1 and kNotWritten
    // for the animacy. The hundreds carry animacy 0 and the tens animacy 1, so the two groups
    // can't share an outcome.
    return ApplyRuleTable(LongWordTRules(), word, declCase, pGender, pAnimate, pReserved);
}
