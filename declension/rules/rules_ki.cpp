// DeclineLongWordKi: plural nouns of five and more letters ending -ки (сумки, дочки,
// чайки, ученики, собаки), reached only through DeclineLongWordI, which hands over
// every word with к before -и with its own case and pointers. The rows decide the
// genitive plural (сумок, дочек, чаек with й dropped, полек with ь dropped, коньков,
// атак) and whether the accusative follows it (animate plurals). Every declined word
// is written gender 4; animacy as each row says.
//
// For words with а or и before -ки, DeclineLongWordK is first asked about the word
// less -и (case 0, the caller's gender pointer); the default rows of -аки and -ики
// write its answer as animacy 1 (знаки against ученики: учеников) or 0, and gender 4
// replaces whatever it wrote. The table reads neither of the last two letters:
// positions 3 to 6, the length, the first letter and three literals.
//
// Rows in the order of the rule table, by the letter before -ки, grouped by outcome;
// no two rows match one word.
#include "declension/endingbuilders.h"
#include "declension/rules/ruletables.h"

namespace {

// The singular handler asked about the word less -и.
const RuleProbe kProbeK{&DeclineLongWordK, "DeclineLongWordK"};

constexpr RuleCond kKAnimate = ProbeAnimacyNotZero(&kProbeK);
constexpr RuleCond kKInanimate = ProbeAnimacyZero(&kProbeK);

// What the default rows of -аки and -ики give by the answer.
constexpr RuleOutcome kAnimateOv = RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1);
constexpr RuleOutcome kInanimateOv = RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, 0);

constexpr RuleRow kRows[] = {
    // Block -аки (23 rows)
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (5)
    {u"-у[бж]аки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-собаки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-еваки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-акаки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-исаки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy — (2)
    {u"-драки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, kNotWritten)},
    {u"-атаки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, kNotWritten)},
    // by the probe (8 patterns, 16 rows): kAnimateOv or kInanimateOv
    {u"-[^а][кт]аки", {kKAnimate}, kAnimateOv},
    {u"-[^а][кт]аки", {kKInanimate}, kInanimateOv},
    {u"-[^бвжкрст]аки", {kKAnimate}, kAnimateOv},
    {u"-[^бвжкрст]аки", {kKInanimate}, kInanimateOv},
    {u"-[^оу]баки", {kKAnimate}, kAnimateOv},
    {u"-[^оу]баки", {kKInanimate}, kInanimateOv},
    {u"-[^с]обаки", {kKAnimate}, kAnimateOv},
    {u"-[^с]обаки", {kKInanimate}, kInanimateOv},
    {u"-[^е]ваки", {kKAnimate}, kAnimateOv},
    {u"-[^е]ваки", {kKInanimate}, kInanimateOv},
    {u"-[^у]жаки", {kKAnimate}, kAnimateOv},
    {u"-[^у]жаки", {kKInanimate}, kInanimateOv},
    {u"-[^д]раки", {kKAnimate}, kAnimateOv},
    {u"-[^д]раки", {kKInanimate}, kInanimateOv},
    {u"-[^и]саки", {kKAnimate}, kAnimateOv},
    {u"-[^и]саки", {kKInanimate}, kInanimateOv},

    // Block -бки (14 rows)
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (7)
    {u"-[^аиоуыю]бки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^б]абки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ш]ибки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^кр]обки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^грш]убки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^лр]ыбки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^и]юбки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (5)
    {u"-шибки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[кр]обки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[грш]убки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-лыбки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-июбки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (2)
    {u"-бабки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-рыбки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},

    // Block -вки (14 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (8)
    {u"-[^еоы]вки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^д]евки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^лрс]овки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]ловки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^т]ровки", {LengthNot(7)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-совки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^р]ывки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бт]рывки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-оловки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-тровки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-совки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[бт]рывки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (2)
    {u"-девки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[^т]ровки", {Length(7)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},

    // Block -дки (17 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (7)
    {u"-[^аеноя]дки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^пс]адки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-садки", {LengthNot(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^орс]едки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ао]седки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вр]одки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^р]ядки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (5)
    {u"-оедки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[^п]редки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[ао]седки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ндки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[^а]водки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-р[оя]дки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-падки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-садки", {Length(6)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-аводки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-предки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Block -еки (7 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-[^лс]еки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]леки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^от]секи", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]осеки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (1)
    {u"-тсеки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-алеки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-восеки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Block -жки (14 rows)
    // DeclKi_Ek_Kam_Ki_Kami_Kah; gender 4; animacy — (8)
    {u"-[^р][аы]жки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^аеоы]жки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^в]ражки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вн]ежки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]нежки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^пр]ожки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]пожки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]рожки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (5)
    {u"-вражки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-снежки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-апожки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-орожки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-рыжки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ek_Kam_Ek_Kami_Kah; gender 4; animacy 1 (1)
    {u"-вежки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},

    // Block -зки (10 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (7)
    {u"-[^аеёо]зки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-т[её]зки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^м]азки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-мазки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^рт]езки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^р]озки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^т]ёзки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (2)
    {u"-р[ео]зки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-мазки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (1)
    {u"-т[её]зки", {Length(5)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},

    // Block -ики (39 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (11)
    {u"-тодики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ублики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-олики", {WordIs(u"колики")}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-плики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-улики", {Length(5)}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-номики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-линики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-роники", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-абрики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^а]стики", {Contains(u"характер")}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-астики", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (6)
    {u"-улики", {LengthAtLeast(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^н]омики", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^л]иники", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^р]оники", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-хники", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-[^а]брики", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (3)
    {u"-[^т]одики", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^у]блики", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-олики", {WordIsNot(u"колики")}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy 0 (1)
    {u"-ящики", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, 0)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy — (1)
    {u"-[^а]стики", {NotContains(u"характер")}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-заики", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // by the probe (8 patterns, 16 rows): kAnimateOv or kInanimateOv
    {u"-[^о][дм]ики", {kKAnimate}, kAnimateOv},
    {u"-[^о][дм]ики", {kKInanimate}, kInanimateOv},
    {u"-[^адлмнртщ]ики", {kKAnimate}, kAnimateOv},
    {u"-[^адлмнртщ]ики", {kKInanimate}, kInanimateOv},
    {u"-[^з]аики", {kKAnimate}, kAnimateOv},
    {u"-[^з]аики", {kKInanimate}, kInanimateOv},
    {u"-[^бопу]лики", {kKAnimate}, kAnimateOv},
    {u"-[^бопу]лики", {kKInanimate}, kInanimateOv},
    {u"-[^иох]ники", {kKAnimate}, kAnimateOv},
    {u"-[^иох]ники", {kKInanimate}, kInanimateOv},
    {u"-[^б]рики", {kKAnimate}, kAnimateOv},
    {u"-[^б]рики", {kKInanimate}, kInanimateOv},
    {u"-[^с]тики", {kKAnimate}, kAnimateOv},
    {u"-[^с]тики", {kKInanimate}, kInanimateOv},
    {u"-[^я]щики", {kKAnimate}, kAnimateOv},
    {u"-[^я]щики", {kKInanimate}, kInanimateOv},

    // Block -йки (11 rows)
    // DeclJki_Ek_Jkam_Jki_Jkami_Jkah; gender 4; animacy 0 (5)
    {u"-[^аеия]йки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 4, 0)},
    {u"-[^взлнпч]айки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 4, 0)},
    {u"-лайки", {LengthAtLeast(6)}, RULE_BUILD(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 4, 0)},
    {u"-[^вгдмп]ейки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 4, 0)},
    {u"-пейки", {FirstLetterNot(u"е")}, RULE_BUILD(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 4, 0)},
    // DeclJki_Ek_Jkam_Ek_Jkami_Jkah; gender 4; animacy 1 (5)
    {u"-[ия]йки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 4, 1)},
    {u"-[взнч]айки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 4, 1)},
    {u"-лайки", {Length(5)}, RULE_BUILD(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 4, 1)},
    {u"-[вгдм]ейки", {}, RULE_BUILD(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 4, 1)},
    {u"-пейки", {FirstLetter(u"е")}, RULE_BUILD(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (1)
    {u"-пайки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},

    // Block -лки (28 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (13)
    {u"-[^аеёоуы]лки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^гдинрс]алки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-галки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-иалки", {LengthRange(5, 6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бзмстч]елки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-челки", {FirstLetterNot(u"п")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вгкпт]олки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^у]голки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]колки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^еч]улки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^мт]ылки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]тылки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ст]ёлки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (8)
    {u"-[змс]елки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[пт]олки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-уголки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сколки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[еч]улки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-мылки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-атылки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сёлки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (5)
    {u"-[днрс]алки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-галки", {Length(5)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-иалки", {LengthAtLeast(7)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[бт]елки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-тёлки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-волки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy — (1)
    {u"-челки", {FirstLetter(u"п")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, kNotWritten)},

    // Block -мки (21 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (10)
    {u"-[^аеиоуы]мки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^змс]амки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^нр]емки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^н]имки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]нимки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^клнт]омки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^б]ломки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-томки", {FirstLetterNot(u"п")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]умки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^д]ымки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (6)
    {u"-замки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ремки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-снимки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-комки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-бломки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-дымки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (3)
    {u"-н[ео]мки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[мс]амки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-комки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (2)
    {u"-томки", {FirstLetter(u"п")}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-оумки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Block -нки (70 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (29)
    {u"-[^аеёиоуыя]нки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[зхч]анки", {LengthRange(5, 7)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бвгджзиклмпртухчщ]анки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-ванки", {FirstLetter(u"б")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-ганки", {FirstLetter(u"п")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-данки", {FirstLetterNot(u"г")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-жанки", {FirstLetter(u"л")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-канки", {FirstLetter(u"[зч]")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^оь]манки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вджмрщ]енки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^авзпт]инки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-аинки", {Length(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-винки", {FirstLetterNot(u"т")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^у]зинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^п]пинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^е]тинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вдзип]онки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^з]вонки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]донки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]понки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^гдзс]унки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^и]сунки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[рс]ынки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^рс]ынки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^авеилрт]янки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вг]лянки", {FirstLetterNot(u"р")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ео]рянки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ипь]тянки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^р]ёнки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (25)
    {u"-[зхч]анки", {LengthAtLeast(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[иущ]анки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ванки", {FirstLetterNot(u"б")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ганки", {FirstLetterNot(u"п")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-данки", {FirstLetter(u"г")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-жанки", {FirstLetterNot(u"л")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-канки", {FirstLetterNot(u"[зч]")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[оь]манки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-панки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[джмр]енки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-венки", {LengthAtLeast(7)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-щенки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-аинки", {LengthNot(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-винки", {FirstLetter(u"т")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-узинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ппинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-етинки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[зи]онки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-японки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[авеи]янки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[вг]лянки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[^вг]лянки", {FirstLetter(u"р")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[ео]рянки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[ипь]тянки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-рёнки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (7)
    {u"-[бл]анки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-танки", {LengthRange(5, 7)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-венки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-звонки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[гдз]унки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-исунки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-рынки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (5)
    {u"-панки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-венки", {Length(6)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-щенки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-одонки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-сынки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // -ранки: words of eight letters and more, and those beginning with и, are
    // persons (иностранки, иранки: иностранок); the others take -ок and keep the
    // accusative (баранки, баранок).
    {u"-ранки", {LengthAtLeast(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ранки", {LengthAtMost(7), FirstLetter(u"и")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ранки", {LengthAtMost(7), FirstLetterNot(u"и")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy — (1)
    {u"-танки", {LengthAtLeast(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, kNotWritten)},

    // Block -оки (8 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-[^о][лт]оки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^лнрт]оки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]ноки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^осу]роки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (3)
    {u"-о[лт]оки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-лноки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[су]роки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-ороки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},

    // Block -пки (5 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (3)
    {u"-[^еу]пки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^лр]епки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^пт]упки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (2)
    {u"-[лр]епки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[пт]упки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},

    // Block -рки (37 rows)
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (11)
    {u"-[ктх]арки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-чарки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-жерки", {FirstLetter(u"с")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-онерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ушерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-ящерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-яжирки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-шкирки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-турки", {Length(5)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-вчурки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-оярки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy 0 (10)
    {u"-[^аеиуя]рки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^дкптхч]арки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^о]дарки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^жлмнчшщ]ерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^к]лерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^жк]ирки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^дтч]урки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^и]дурки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-турки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    {u"-[^о]ярки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, 0)},
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (9)
    {u"-чарки", {Length(5)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-жерки", {FirstLetterNot(u"с")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^оу]мерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]нерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^у]шерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]щерки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]жирки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ш]кирки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^в]чурки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-одарки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-парки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-омерки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-черки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (2)
    {u"-клерки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-идурки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclKi_Ek_Kam_Ki_Kami_Kah; gender 4; animacy — (1)
    {u"-умерки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},

    // Block -ски (20 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (10)
    {u"-[^еиоу]ски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^лп]ески", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-пески", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^дкопр]иски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^п]оиски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-риски", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^лнс]оски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-соски", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^кпр]уски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-куски", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (9)
    {u"-лески", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-пески", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[дп]иски", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-поиски", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-риски", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[лн]оски", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-соски", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[пр]уски", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-куски", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (1)
    {u"-киски", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},

    // Block -тки (60 rows)
    // DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy — (30)
    {u"-[^аеёиносыя]тки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бдилмпртч]атки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^п]латки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-патки", {LengthRange(5, 7)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]татки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^е]чатки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вдлнт]етки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ц]ветки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ю]нетки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^жлп]итки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]литки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]питки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^аея]нтки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о][глт]отки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бгилмст]отки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]ботки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-мотки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-сотки", {LengthNot(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]сотки", {Length(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^аеио]стки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^нч]астки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-настки", {FirstLetterNot(u"г")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^в]естки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-вестки", {FirstLetterNot(u"н")}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-чистки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^б]ытки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^у]бытки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^зс]ятки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^в]зятки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^т]ётки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (15)
    {u"-платки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-статки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-ечатки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-цветки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-житки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-слитки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-апитки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-о[глт]отки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-аботки", {Contains(u"заработ")}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-мотки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-частки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^р]остки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-убытки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-взятки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-сятки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1 (11)
    {u"-[бимр]атки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-патки", {LengthAtLeast(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[длт]етки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-юнетки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[аея]нтки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-иотки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-асотки", {Length(8)}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-настки", {FirstLetter(u"г")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-вестки", {FirstLetter(u"н")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-[^ч]истки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    {u"-тётки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, 1)},
    // DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy — (2)
    {u"-[^а]датки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, kNotWritten)},
    {u"-аботки", {NotContains(u"заработ")}, RULE_BUILD(DeclKi_Ok_Kam_Ok_Kami_Kah, 4, kNotWritten)},
    // -ростки: as every other -остки word, ростков, animacy not written
    // (подростки: a correction).
    {u"-ростки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy 1 (1)
    {u"-адатки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, 1)},

    // Block -уки (7 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-[^нрт]уки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^в]нуки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^н]руки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^с]туки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (2)
    {u"-внуки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-нруки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy — (1)
    {u"-стуки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, kNotWritten)},

    // Block -чки (45 rows)
    // DeclKi_Ek_Kam_Ki_Kami_Kah; gender 4; animacy — (22)
    {u"-[^аеиоуя]чки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бгзлпр]ачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ы]бачки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]гачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^и]пачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о][вч]ечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бвдтч]ечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]дечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^её]течки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-очечки", {FirstLetterNot(u"д")}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вт]ички", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ек]вички", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^п]тички", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^вдт]очки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^е]вочки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-дочки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^е]точки", {LengthRange(5, 8)}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-еточки", {LengthRange(6, 8), FirstLetterNot(u"д")}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^жн]учки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^в]нучки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^р]ячки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^ио]рячки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ek_Kam_Ek_Kami_Kah; gender 4; animacy 1 (17)
    {u"-ыбачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-огачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-зачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-ипачки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-рачки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-бечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-овечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-ядечки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-[её]течки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-очечки", {FirstLetter(u"д")}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-[ек]вички", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-птички", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-евочки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-дочки", {Length(5)}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-еточки", {FirstLetter(u"д")}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-внучки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-[ио]рячки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (4)
    {u"-бачки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-лачки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^е]точки", {LengthAtLeast(9)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-еточки", {LengthAtLeast(9), FirstLetterNot(u"д")}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (2)
    {u"-рачки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-жучки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Block -шки (38 rows)
    // DeclKi_Ek_Kam_Ki_Kami_Kah; gender 4; animacy — (20)
    {u"-[^м][еы]шки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^аеиоуыюя]шки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бнт]ашки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-башки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^о]нашки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^кнт]ишки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^уы]нишки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]тишки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^км]ошки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-мошки", {LengthAtLeast(6)}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^бвгдкт]ушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^а]бушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^е]вушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]гушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^у]кушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^аеё]тушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^д]юшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^я]дюшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^н]яшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^й]няшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // DeclKi_Ek_Kam_Ek_Kami_Kah; gender 4; animacy 1 (15)
    {u"-онашки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-ташки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-[уы]нишки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-атишки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-кошки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-мошки", {Length(5)}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-абушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-евушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-ягушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-душки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-укушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-[аеё]тушки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-мышки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-ядюшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    {u"-йняшки", {}, RULE_BUILD(DeclKi_Ek_Kam_Ek_Kami_Kah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (3)
    {u"-башки", {Length(5)}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-мешки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-кишки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},

    // Block -ыки (3 rows)
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (2)
    {u"-[^м]ыки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^л]мыки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-лмыки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Block -ьки (7 rows)
    // DeclQki_Ek_Qkam_Qki_Qkami_Qkah; gender 4; animacy — (4)
    {u"-[^дн]ьки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Qki_Qkami_Qkah, 4, kNotWritten)},
    {u"-[^я]дьки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Qki_Qkami_Qkah, 4, kNotWritten)},
    {u"-[^оя]ньки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Qki_Qkami_Qkah, 4, kNotWritten)},
    {u"-[^вк]оньки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Qki_Qkami_Qkah, 4, kNotWritten)},
    // DeclQki_Ek_Qkam_Ek_Qkami_Qkah; gender 4; animacy 1 (2)
    {u"-я[дн]ьки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Ek_Qkami_Qkah, 4, 1)},
    {u"-воньки", {}, RULE_BUILD(DeclQki_Ek_Qkam_Ek_Qkami_Qkah, 4, 1)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (1)
    {u"-коньки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},

    // Block -юки (6 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy — (3)
    {u"-[^др]юки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^ан]дюки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    {u"-[^к]рюки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy — (1)
    {u"-крюки", {}, RULE_BUILD(DeclI_Ov_Am_I_Ami_Ah, 4, kNotWritten)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-ндюки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (1)
    {u"-адюки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},

    // Block -яки (7 rows)
    // DeclI_0_Am_I_Ami_Ah; gender 4; animacy 0 (4)
    {u"-[^илр]яки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, 0)},
    {u"-[^б]ияки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, 0)},
    {u"-[^оу]ляки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, 0)},
    {u"-[^о]ряки", {}, RULE_BUILD(DeclI_0_Am_I_Ami_Ah, 4, 0)},
    // DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1 (2)
    {u"-бияки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    {u"-уляки", {}, RULE_BUILD(DeclI_0_Am_0_Ami_Ah, 4, 1)},
    // DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1 (1)
    {u"-о[лр]яки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},

    // Any other character before -ки (1 row)
    // unchanged; gender —; animacy — (1)
    {u"-[^абвдежзийлмнопрстучшыьюя]ки", {}, RuleUnchanged()},
};

// Corrections, tried before the table.
constexpr RuleRow kFixes[] = {
    // головки, боеголовки: genitive головок (not головков). заголовки and оголовки
    // keep заголовков.
    {u"-[^ао]головки", {}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // выписки, записки, расписки, описки: genitive выписок (not выписков). списки
    // keeps списков, and писки (of писк) писков.
    {u"-писки", {LengthAtLeast(7)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    {u"-[^с]писки", {Length(6)}, RULE_BUILD(DeclKi_Ok_Kam_Ki_Kami_Kah, 4, kNotWritten)},
    // подростки: persons; accusative подростков, animacy 1 (not подростки).
    {u"-дростки", {}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
};

// Position 2 is always к: the rows are looked up by the letter before it.
RULE_PACKED_ROWS(kPackedRows, kRows);
RULE_PACKED_ROWS(kPackedFixes, kFixes);
const PackedRuleTable kTable{"DeclineLongWordKi", RuleNotation::Disjoint, &kPackedRows, &kPackedFixes, 3};

} // namespace

const CompiledRuleTable& LongWordKiRules()
{
    static const CompiledRuleTable table(kTable);
    return table;
}

QString DeclineLongWordKi(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(LongWordKiRules(), word, declCase, pGender, pAnimate, pReserved);
}
