// Four-letter words ending "а": feminine nouns and names, masculine names in -а,
// plurals in -а, and одна.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
constexpr int kNotWritten = FourLetterRow::kNotWritten;

// DeclineFourLetterWordA: final letter а, 265 keys, grouped by outcome.
const FourLetterRow kKeysA[] = {
    // DeclA_Y_E_U_Oj_E, gender 2, animacy 0: 118 keys
    {u"айва", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"арба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"арфа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"аура", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"база", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"беда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"бита", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"ваза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"вата", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"вена", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"вера", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"виза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"вода", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"гора", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"губа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дата", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"доза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дуда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дума", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дура", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дыба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дыра", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"дюна", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"езда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"жара", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"жила", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"жопа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"зала", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"зима", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"зола", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"зона", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"игла", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"игра", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"иена", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"изба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"икра", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"йота", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кара", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кипа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кира", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кода", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кома", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"кора", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"коса", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лава", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лада", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лапа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"липа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лира", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лоза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"луна", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"лупа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мгла", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мена", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мера", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мзда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мина", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мода", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мура", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"мята", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"нива", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"нора", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"нота", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"орда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"оспа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"охра", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пава", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пара", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пена", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пила", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"поза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пора", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"пята", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"рада", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"рама", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"рана", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"раса", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"репа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"риза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"рита", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"роба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"роза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"роса", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"рота", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"руда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"руна", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"ряса", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"сера", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"сила", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"сода", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"софа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"сума", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"тара", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"тема", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"тина", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"туба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"тула", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"тьма", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"узда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"уйма", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"урна", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"фаза", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"фара", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"фата", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"фура", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"хата", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"хула", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"цена", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"чета", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"чита", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"чума", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"шина", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"шуба", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"щепа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"юрта", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"язва", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"яхта", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"яшма", DeclA_Y_E_U_Oj_E, kF, 0},

    // DeclA_I_E_U_Oj_E, gender 2, animacy 0: 34 keys
    {u"арка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"бяка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"веха", DeclA_I_E_U_Oj_E, kF, 0},
    {u"дека", DeclA_I_E_U_Oj_E, kF, 0},
    {u"дуга", DeclA_I_E_U_Oj_E, kF, 0},
    {u"душа", DeclA_I_E_U_Oj_E, kF, 0},
    {u"елка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"ёлка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"жига", DeclA_I_E_U_Oj_E, kF, 0},
    {u"йога", DeclA_I_E_U_Oj_E, kF, 0},
    {u"лига", DeclA_I_E_U_Oj_E, kF, 0},
    {u"лыжа", DeclA_I_E_U_Oj_E, kF, 0},
    {u"межа", DeclA_I_E_U_Oj_E, kF, 0},
    {u"моча", DeclA_I_E_U_Oj_E, kF, 0},
    {u"мука", DeclA_I_E_U_Oj_E, kF, 0},
    {u"нега", DeclA_I_E_U_Oj_E, kF, 0},
    {u"нога", DeclA_I_E_U_Oj_E, kF, 0},
    {u"нуга", DeclA_I_E_U_Oj_E, kF, 0},
    {u"пика", DeclA_I_E_U_Oj_E, kF, 0},
    {u"река", DeclA_I_E_U_Oj_E, kF, 0},
    {u"рига", DeclA_I_E_U_Oj_E, kF, 0},
    {u"рука", DeclA_I_E_U_Oj_E, kF, 0},
    {u"сага", DeclA_I_E_U_Oj_E, kF, 0},
    {u"соха", DeclA_I_E_U_Oj_E, kF, 0},
    {u"тога", DeclA_I_E_U_Oj_E, kF, 0},
    {u"тяга", DeclA_I_E_U_Oj_E, kF, 0},
    {u"фига", DeclA_I_E_U_Oj_E, kF, 0},
    {u"фуга", DeclA_I_E_U_Oj_E, kF, 0},
    {u"чека", DeclA_I_E_U_Oj_E, kF, 0},
    {u"щека", DeclA_I_E_U_Oj_E, kF, 0},
    {u"юбка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"юшка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"явка", DeclA_I_E_U_Oj_E, kF, 0},
    {u"ямка", DeclA_I_E_U_Oj_E, kF, 0},

    // DeclA_Y_E_U_Oj_E, gender 2, animacy 1: 34 keys
    {u"алла", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"анна", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"баба", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"дама", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"дева", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"дива", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"дина", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"жаба", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"жена", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"зина", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"инна", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"киса", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"коза", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"кума", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лама", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лара", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лена", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лида", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лиза", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"лиса", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"люба", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"мама", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"мила", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"муза", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"нина", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"овца", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"пума", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"раба", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"рыба", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"сева", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"сова", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"цыпа", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"шура", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"эмма", DeclA_Y_E_U_Oj_E, kF, 1},

    // DeclA_I_E_U_Ej_E, gender 2, animacy 0: 23 keys
    {u"гуща", DeclA_I_E_U_Ej_E, kF, 0},
    {u"дача", DeclA_I_E_U_Ej_E, kF, 0},
    {u"жижа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"каша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"кожа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"куча", DeclA_I_E_U_Ej_E, kF, 0},
    {u"куща", DeclA_I_E_U_Ej_E, kF, 0},
    {u"ложа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"лужа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"маша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"ниша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"ноша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"пища", DeclA_I_E_U_Ej_E, kF, 0},
    {u"пуща", DeclA_I_E_U_Ej_E, kF, 0},
    {u"рожа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"роща", DeclA_I_E_U_Ej_E, kF, 0},
    {u"сажа", DeclA_I_E_U_Ej_E, kF, 0},
    {u"суша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"туча", DeclA_I_E_U_Ej_E, kF, 0},
    {u"туша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"чача", DeclA_I_E_U_Ej_E, kF, 0},
    {u"чаша", DeclA_I_E_U_Ej_E, kF, 0},
    {u"чаща", DeclA_I_E_U_Ej_E, kF, 0},

    // DeclA_Ov_Am_A_Ami_Ah, gender 4, animacy 0: 14 keys
    {u"бега", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"бока", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"века", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"веса", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"дома", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"леса", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"луга", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"меха", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"рога", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"сома", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"суда", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"тома", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"тона", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"цеха", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},

    // DeclA_Y_E_U_Oj_E, gender 1, animacy 1: 11 keys
    {u"вова", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"гена", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"дима", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"жора", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"иуда", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"папа", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"рома", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"сема", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"сёма", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"тёма", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"фома", DeclA_Y_E_U_Oj_E, kM, 1},

    // DeclA_0_Am_A_Ami_Ah, gender 4, animacy 0: 8 keys
    {u"вина", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"дела", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"жала", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"лета", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"села", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"сёла", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"тела", DeclA_0_Am_A_Ami_Ah, kPl, 0},
    {u"уста", DeclA_0_Am_A_Ami_Ah, kPl, 0},

    // DeclA_I_E_U_Oj_E, gender 2, animacy 1: 7 keys
    {u"вика", DeclA_I_E_U_Oj_E, kF, 1},
    {u"инга", DeclA_I_E_U_Oj_E, kF, 1},
    {u"лука", DeclA_I_E_U_Oj_E, kF, 1},
    {u"муха", DeclA_I_E_U_Oj_E, kF, 1},
    {u"сука", DeclA_I_E_U_Oj_E, kF, 1},
    {u"утка", DeclA_I_E_U_Oj_E, kF, 1},
    {u"щука", DeclA_I_E_U_Oj_E, kF, 1},

    // DeclA_I_E_U_Ej_E, gender 1, animacy 1: 5 keys
    {u"леша", DeclA_I_E_U_Ej_E, kM, 1},
    {u"лёша", DeclA_I_E_U_Ej_E, kM, 1},
    {u"миша", DeclA_I_E_U_Ej_E, kM, 1},
    {u"паша", DeclA_I_E_U_Ej_E, kM, 1},
    {u"саша", DeclA_I_E_U_Ej_E, kM, 1},

    // DeclA_I_E_U_Ej_E, gender 2, animacy 1: 3 keys
    {u"даша", DeclA_I_E_U_Ej_E, kF, 1},
    {u"теща", DeclA_I_E_U_Ej_E, kF, 1},
    {u"тёща", DeclA_I_E_U_Ej_E, kF, 1},

    // DeclA_0_Am_0_Ami_Ah, gender 4, animacy 0: 1 key
    {u"лица", DeclA_0_Am_0_Ami_Ah, kPl, 0},

    // DeclA_0_Am_0_Ami_Ah, gender 4, animacy 1: 1 key
    {u"чада", DeclA_0_Am_0_Ami_Ah, kPl, 1},

    // DeclA_I_E_U_Oj_E, gender 1, animacy 1: 1 key
    {u"юнга", DeclA_I_E_U_Oj_E, kM, 1},

    // DeclA_Oj_Oj_U_Oj_Oj, gender 2, animacy 0: 1 key
    {u"одна", DeclA_Oj_Oj_U_Oj_Oj, kF, 0},

    // DeclJca_Ic_Jcam_Jca_Jcami_Jcah, gender 4, animacy 0: 1 key
    {u"яйца", DeclJca_Ic_Jcam_Jca_Jcami_Jcah, kPl, 0},

    // DeclNa_On_Nam_Na_Nami_Nah, gender 4, animacy 0: 1 key
    {u"окна", DeclNa_On_Nam_Na_Nami_Nah, kPl, 0},

    // DeclRa_Er_Ram_Ra_Rami_Rah, gender 2, animacy 0: 1 key
    {u"ядра", DeclRa_Er_Ram_Ra_Rami_Rah, kF, 0},

    // DeclY_WordLet_Am_Y_Ami_Ah, gender 4, animacy 0: 1 key
    {u"года", DeclY_WordLet_Am_Y_Ami_Ah, kPl, 0},
};

// Corrections, consulted before kKeysA: rows whose result there would be wrong.
const FourLetterRow kFixesA[] = {
    {u"ядра", DeclRa_Er_Ram_Ra_Rami_Rah, kPl, 0}, // plural (gender 4): ядра, ядер, ядрам
    {u"лыжа", DeclA_I_E_U_Ej_E, kF, 0}, // instrumental лыжей, not лыжой
};

} // namespace

const FourLetterTable kFourLetterTableA = {"DeclineFourLetterWordA", kKeysA, kFixesA};

QString DeclineFourLetterWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableA);
    return index.Decline(word, declCase, pGender, pAnimate);
}
