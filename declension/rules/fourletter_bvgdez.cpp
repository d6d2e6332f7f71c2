// Four-letter words ending б, в, г, д, е, з: masculine nouns ending in a consonant,
// inanimate and animate; neuter nouns in -е, possessives, двое and трое, plural
// adjectives in -ые that follow the caller's animacy, and кафе and желе, which stay
// as they are.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
constexpr int kNotWritten = FourLetterRow::kNotWritten;
constexpr FourLetterArgument kCallerAnimacy = FourLetterArgument::CallerAnimacy;
constexpr FourLetterBuilder kUnchanged;

// DeclineFourLetterWordB: final letter б, 20 keys, grouped by outcome.
const FourLetterRow kKeysB[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 15 keys
    {u"герб", Decl0_A_U_0_Om_E, kM, 0},
    {u"горб", Decl0_A_U_0_Om_E, kM, 0},
    {u"гриб", Decl0_A_U_0_Om_E, kM, 0},
    {u"гроб", Decl0_A_U_0_Om_E, kM, 0},
    {u"клуб", Decl0_A_U_0_Om_E, kM, 0},
    {u"лимб", Decl0_A_U_0_Om_E, kM, 0},
    {u"нимб", Decl0_A_U_0_Om_E, kM, 0},
    {u"ромб", Decl0_A_U_0_Om_E, kM, 0},
    {u"румб", Decl0_A_U_0_Om_E, kM, 0},
    {u"сгиб", Decl0_A_U_0_Om_E, kM, 0},
    {u"сруб", Decl0_A_U_0_Om_E, kM, 0},
    {u"ухаб", Decl0_A_U_0_Om_E, kM, 0},
    {u"ушиб", Decl0_A_U_0_Om_E, kM, 0},
    {u"хлеб", Decl0_A_U_0_Om_E, kM, 0},
    {u"штаб", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 5 keys
    {u"араб", Decl0_A_U_A_Om_E, kM, 1},
    {u"глеб", Decl0_A_U_A_Om_E, kM, 1},
    {u"краб", Decl0_A_U_A_Om_E, kM, 1},
    {u"серб", Decl0_A_U_A_Om_E, kM, 1},
    {u"сноб", Decl0_A_U_A_Om_E, kM, 1},
};

// DeclineFourLetterWordV: final letter в, 19 keys, grouped by outcome.
const FourLetterRow kKeysV[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 17 keys
    {u"гнев", Decl0_A_U_0_Om_E, kM, 0},
    {u"киев", Decl0_A_U_0_Om_E, kM, 0},
    {u"клев", Decl0_A_U_0_Om_E, kM, 0},
    {u"клёв", Decl0_A_U_0_Om_E, kM, 0},
    {u"клюв", Decl0_A_U_0_Om_E, kM, 0},
    {u"кров", Decl0_A_U_0_Om_E, kM, 0},
    {u"нерв", Decl0_A_U_0_Om_E, kM, 0},
    {u"нрав", Decl0_A_U_0_Om_E, kM, 0},
    {u"плов", Decl0_A_U_0_Om_E, kM, 0},
    {u"слив", Decl0_A_U_0_Om_E, kM, 0},
    {u"смыв", Decl0_A_U_0_Om_E, kM, 0},
    {u"срыв", Decl0_A_U_0_Om_E, kM, 0},
    {u"сшив", Decl0_A_U_0_Om_E, kM, 0},
    {u"улов", Decl0_A_U_0_Om_E, kM, 0},
    {u"хлев", Decl0_A_U_0_Om_E, kM, 0},
    {u"шкив", Decl0_A_U_0_Om_E, kM, 0},
    {u"штив", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 2 keys
    {u"удав", Decl0_A_U_A_Om_E, kM, 1},
    {u"яков", Decl0_A_U_A_Om_E, kM, 1},
};

// DeclineFourLetterWordG: final letter г, 26 keys, grouped by outcome.
const FourLetterRow kKeysG[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 23 keys
    {u"бриг", Decl0_A_U_0_Om_E, kM, 0},
    {u"визг", Decl0_A_U_0_Om_E, kM, 0},
    {u"гонг", Decl0_A_U_0_Om_E, kM, 0},
    {u"грог", Decl0_A_U_0_Om_E, kM, 0},
    {u"долг", Decl0_A_U_0_Om_E, kM, 0},
    {u"итог", Decl0_A_U_0_Om_E, kM, 0},
    {u"круг", Decl0_A_U_0_Om_E, kM, 0},
    {u"лязг", Decl0_A_U_0_Om_E, kM, 0},
    {u"мозг", Decl0_A_U_0_Om_E, kM, 0},
    {u"морг", Decl0_A_U_0_Om_E, kM, 0},
    {u"ожог", Decl0_A_U_0_Om_E, kM, 0},
    {u"очаг", Decl0_A_U_0_Om_E, kM, 0},
    {u"плуг", Decl0_A_U_0_Om_E, kM, 0},
    {u"ранг", Decl0_A_U_0_Om_E, kM, 0},
    {u"ринг", Decl0_A_U_0_Om_E, kM, 0},
    {u"слог", Decl0_A_U_0_Om_E, kM, 0},
    {u"смог", Decl0_A_U_0_Om_E, kM, 0},
    {u"снег", Decl0_A_U_0_Om_E, kM, 0},
    {u"стог", Decl0_A_U_0_Om_E, kM, 0},
    {u"стяг", Decl0_A_U_0_Om_E, kM, 0},
    {u"торг", Decl0_A_U_0_Om_E, kM, 0},
    {u"утюг", Decl0_A_U_0_Om_E, kM, 0},
    {u"флаг", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 3 keys
    {u"враг", Decl0_A_U_A_Om_E, kM, 1},
    {u"друг", Decl0_A_U_A_Om_E, kM, 1},
    {u"олег", Decl0_A_U_A_Om_E, kM, 1},
};

// DeclineFourLetterWordD: final letter д, 40 keys, grouped by outcome.
const FourLetterRow kKeysD[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 31 keys
    {u"анод", Decl0_A_U_0_Om_E, kM, 0},
    {u"блуд", Decl0_A_U_0_Om_E, kM, 0},
    {u"бред", Decl0_A_U_0_Om_E, kM, 0},
    {u"брод", Decl0_A_U_0_Om_E, kM, 0},
    {u"ввод", Decl0_A_U_0_Om_E, kM, 0},
    {u"вред", Decl0_A_U_0_Om_E, kM, 0},
    {u"вход", Decl0_A_U_0_Om_E, kM, 0},
    {u"град", Decl0_A_U_0_Om_E, kM, 0},
    {u"диод", Decl0_A_U_0_Om_E, kM, 0},
    {u"зонд", Decl0_A_U_0_Om_E, kM, 0},
    {u"клад", Decl0_A_U_0_Om_E, kM, 0},
    {u"корд", Decl0_A_U_0_Om_E, kM, 0},
    {u"неуд", Decl0_A_U_0_Om_E, kM, 0},
    {u"обед", Decl0_A_U_0_Om_E, kM, 0},
    {u"обод", Decl0_A_U_0_Om_E, kM, 0},
    {u"плед", Decl0_A_U_0_Om_E, kM, 0},
    {u"плод", Decl0_A_U_0_Om_E, kM, 0},
    {u"пруд", Decl0_A_U_0_Om_E, kM, 0},
    {u"рейд", Decl0_A_U_0_Om_E, kM, 0},
    {u"свод", Decl0_A_U_0_Om_E, kM, 0},
    {u"след", Decl0_A_U_0_Om_E, kM, 0},
    {u"спад", Decl0_A_U_0_Om_E, kM, 0},
    {u"стыд", Decl0_A_U_0_Om_E, kM, 0},
    {u"сход", Decl0_A_U_0_Om_E, kM, 0},
    {u"труд", Decl0_A_U_0_Om_E, kM, 0},
    {u"увод", Decl0_A_U_0_Om_E, kM, 0},
    {u"уезд", Decl0_A_U_0_Om_E, kM, 0},
    {u"уход", Decl0_A_U_0_Om_E, kM, 0},
    {u"фонд", Decl0_A_U_0_Om_E, kM, 0},
    {u"форд", Decl0_A_U_0_Om_E, kM, 0},
    {u"этюд", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 9 keys
    {u"бард", Decl0_A_U_A_Om_E, kM, 1},
    {u"ирод", Decl0_A_U_A_Om_E, kM, 1},
    {u"курд", Decl0_A_U_A_Om_E, kM, 1},
    {u"лорд", Decl0_A_U_A_Om_E, kM, 1},
    {u"овод", Decl0_A_U_A_Om_E, kM, 1},
    {u"удод", Decl0_A_U_A_Om_E, kM, 1},
    {u"урод", Decl0_A_U_A_Om_E, kM, 1},
    {u"фред", Decl0_A_U_A_Om_E, kM, 1},
    {u"швед", Decl0_A_U_A_Om_E, kM, 1},
};

// DeclineFourLetterWordE: final letter е, 16 keys, grouped by outcome.
const FourLetterRow kKeysE[] = {
    // DeclE_H_M_Anim_Mi_H with the caller's animacy, gender 4, animacy not written: 5 keys
    {u"алые", DeclE_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},
    {u"иные", DeclE_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},
    {u"оные", DeclE_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},
    {u"юные", DeclE_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},
    {u"ярые", DeclE_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},

    // DeclE_Ego_Emu_E_Im_Em, gender 3, animacy 0: 3 keys
    {u"ваше", DeclE_Ego_Emu_E_Im_Em, kN, 0},
    {u"свое", DeclE_Ego_Emu_E_Im_Em, kN, 0},
    {u"твое", DeclE_Ego_Emu_E_Im_Em, kN, 0},

    // DeclE_Ja_Ju_E_Em_E, gender 3, animacy 0: 3 keys
    {u"горе", DeclE_Ja_Ju_E_Em_E, kN, 0},
    {u"море", DeclE_Ja_Ju_E_Em_E, kN, 0},
    {u"поле", DeclE_Ja_Ju_E_Em_E, kN, 0},

    // unchanged, gender 3, animacy not written: 2 keys
    {u"?афе", kUnchanged, kN, kNotWritten},
    {u"?еле", kUnchanged, kN, kNotWritten},

    // DeclE_Ih_Im_Ih_Imi_Ih, gender 4, animacy 0: 2 keys
    {u"двое", DeclE_Ih_Im_Ih_Imi_Ih, kPl, 0},
    {u"трое", DeclE_Ih_Im_Ih_Imi_Ih, kPl, 0},

    // DeclE_I_U_E_Em_E, gender 3, animacy 0: 1 key
    {u"ложе", DeclE_I_U_E_Em_E, kN, 0},
};

// Corrections, consulted before kKeysE: rows whose result there would be wrong.
const FourLetterRow kFixesE[] = {
    {u"ложе", DeclE_A_U_E_Em_E, kN, 0}, // genitive ложа, not ложи
};

// DeclineFourLetterWordZ: final letter з, 19 keys, grouped by outcome.
const FourLetterRow kKeysZ[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 19 keys
    {u"блюз", Decl0_A_U_0_Om_E, kM, 0},
    {u"бриз", Decl0_A_U_0_Om_E, kM, 0},
    {u"ввоз", Decl0_A_U_0_Om_E, kM, 0},
    {u"втуз", Decl0_A_U_0_Om_E, kM, 0},
    {u"глаз", Decl0_A_U_0_Om_E, kM, 0},
    {u"груз", Decl0_A_U_0_Om_E, kM, 0},
    {u"джаз", Decl0_A_U_0_Om_E, kM, 0},
    {u"диез", Decl0_A_U_0_Om_E, kM, 0},
    {u"обоз", Decl0_A_U_0_Om_E, kM, 0},
    {u"приз", Decl0_A_U_0_Om_E, kM, 0},
    {u"своз", Decl0_A_U_0_Om_E, kM, 0},
    {u"сказ", Decl0_A_U_0_Om_E, kM, 0},
    {u"союз", Decl0_A_U_0_Om_E, kM, 0},
    {u"срез", Decl0_A_U_0_Om_E, kM, 0},
    {u"увоз", Decl0_A_U_0_Om_E, kM, 0},
    {u"указ", Decl0_A_U_0_Om_E, kM, 0},
    {u"урез", Decl0_A_U_0_Om_E, kM, 0},
    {u"ценз", Decl0_A_U_0_Om_E, kM, 0},
    {u"шлюз", Decl0_A_U_0_Om_E, kM, 0},
};

} // namespace

const FourLetterTable kFourLetterTableB = {"DeclineFourLetterWordB", kKeysB, {}};
const FourLetterTable kFourLetterTableV = {"DeclineFourLetterWordV", kKeysV, {}};
const FourLetterTable kFourLetterTableG = {"DeclineFourLetterWordG", kKeysG, {}};
const FourLetterTable kFourLetterTableD = {"DeclineFourLetterWordD", kKeysD, {}};
const FourLetterTable kFourLetterTableE = {"DeclineFourLetterWordE", kKeysE, kFixesE};
const FourLetterTable kFourLetterTableZ = {"DeclineFourLetterWordZ", kKeysZ, {}};

QString DeclineFourLetterWordB(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableB);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordV(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableV);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordG(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableG);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordD(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableD);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordE(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableE);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordZ(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableZ);
    return index.Decline(word, declCase, pGender, pAnimate);
}
