// Four-letter words ending й and к, and DeclineFourLetterWord for every final
// character without a handler of its own: masculine nouns, the adjectives and
// pronouns in -й that follow the caller's animacy, nouns in -ец and -яц, своё, твоё.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
constexpr int kNotWritten = FourLetterRow::kNotWritten;
constexpr FourLetterArgument kCallerAnimacy = FourLetterArgument::CallerAnimacy;

// DeclineFourLetterWordJ: final letter й, 24 keys, grouped by outcome.
const FourLetterRow kKeysJ[] = {
    // DeclJ_Ja_Ju_J_Em_E, gender 1, animacy 0: 11 keys
    {u"гной", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"елей", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"зной", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"иней", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"клей", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"край", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"опий", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"сбой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"слой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"убой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"удой", DeclJ_Ja_Ju_J_Em_E, kM, 0},

    // DeclYj_Ogo_Omu_Anim_Ym_Om with the caller's animacy, gender 1, animacy not written: 4 keys
    {u"алый", DeclYj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},
    {u"оный", DeclYj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},
    {u"юный", DeclYj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},
    {u"ярый", DeclYj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},

    // DeclX_Ja_Ju_Ja_Em_E, gender 1, animacy 1: 3 keys
    {u"змей", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"змий", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"юрий", DeclX_Ja_Ju_Ja_Em_E, kM, 1},

    // DeclJ_Ego_Emu_Anim_Im_Em with the caller's animacy, gender 1, animacy 0: 2 keys
    {u"свой", DeclJ_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy},
    {u"твой", DeclJ_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy},

    // DeclOj_Ogo_Omu_Anim_Ym_Om with the caller's animacy, gender 1, animacy not written: 2 keys
    {u"злой", DeclOj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},
    {u"иной", DeclOj_Ogo_Omu_Anim_Ym_Om, kM, kNotWritten, kCallerAnimacy},

    // DeclEj_Qja_Qju_Ej_Qem_Qe, gender 1, animacy 0: 1 key
    {u"улей", DeclEj_Qja_Qju_Ej_Qem_Qe, kM, 0},

    // DeclIj_Ogo_Omu_Anim_Im_Om with the caller's animacy, gender 1, animacy not written: 1 key
    {u"экий", DeclIj_Ogo_Omu_Anim_Im_Om, kM, kNotWritten, kCallerAnimacy},
};

// Corrections, consulted before kKeysJ: rows whose result there would be wrong.
const FourLetterRow kFixesJ[] = {
    {u"змий", DeclJ_Ja_Ju_Ja_Em_I, kM, 1}, // prepositional змии, not змие
    {u"юрий", DeclJ_Ja_Ju_Ja_Em_I, kM, 1}, // prepositional юрии, not юрие
    {u"опий", DeclJ_Ja_Ju_J_Em_I, kM, 0}, // prepositional опии, not опие
};

// DeclineFourLetterWordK: final letter к, 76 keys, grouped by outcome.
const FourLetterRow kKeysK[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 56 keys
    {u"арык", Decl0_A_U_0_Om_E, kM, 0},
    {u"банк", Decl0_A_U_0_Om_E, kM, 0},
    {u"блик", Decl0_A_U_0_Om_E, kM, 0},
    {u"блок", Decl0_A_U_0_Om_E, kM, 0},
    {u"брак", Decl0_A_U_0_Om_E, kM, 0},
    {u"воск", Decl0_A_U_0_Om_E, kM, 0},
    {u"диск", Decl0_A_U_0_Om_E, kM, 0},
    {u"ейск", Decl0_A_U_0_Om_E, kM, 0},
    {u"ерик", Decl0_A_U_0_Om_E, kM, 0},
    {u"звук", Decl0_A_U_0_Om_E, kM, 0},
    {u"злак", Decl0_A_U_0_Om_E, kM, 0},
    {u"знак", Decl0_A_U_0_Om_E, kM, 0},
    {u"клик", Decl0_A_U_0_Om_E, kM, 0},
    {u"клок", Decl0_A_U_0_Om_E, kM, 0},
    {u"клык", Decl0_A_U_0_Om_E, kM, 0},
    {u"крик", Decl0_A_U_0_Om_E, kM, 0},
    {u"крюк", Decl0_A_U_0_Om_E, kM, 0},
    {u"лоск", Decl0_A_U_0_Om_E, kM, 0},
    {u"маяк", Decl0_A_U_0_Om_E, kM, 0},
    {u"мрак", Decl0_A_U_0_Om_E, kM, 0},
    {u"омск", Decl0_A_U_0_Om_E, kM, 0},
    {u"орск", Decl0_A_U_0_Om_E, kM, 0},
    {u"отек", Decl0_A_U_0_Om_E, kM, 0},
    {u"отёк", Decl0_A_U_0_Om_E, kM, 0},
    {u"парк", Decl0_A_U_0_Om_E, kM, 0},
    {u"писк", Decl0_A_U_0_Om_E, kM, 0},
    {u"полк", Decl0_A_U_0_Om_E, kM, 0},
    {u"пуск", Decl0_A_U_0_Om_E, kM, 0},
    {u"риск", Decl0_A_U_0_Om_E, kM, 0},
    {u"смак", Decl0_A_U_0_Om_E, kM, 0},
    {u"срок", Decl0_A_U_0_Om_E, kM, 0},
    {u"стек", Decl0_A_U_0_Om_E, kM, 0},
    {u"сток", Decl0_A_U_0_Om_E, kM, 0},
    {u"стук", Decl0_A_U_0_Om_E, kM, 0},
    {u"стык", Decl0_A_U_0_Om_E, kM, 0},
    {u"сыск", Decl0_A_U_0_Om_E, kM, 0},
    {u"танк", Decl0_A_U_0_Om_E, kM, 0},
    {u"толк", Decl0_A_U_0_Om_E, kM, 0},
    {u"трек", Decl0_A_U_0_Om_E, kM, 0},
    {u"трюк", Decl0_A_U_0_Om_E, kM, 0},
    {u"урок", Decl0_A_U_0_Om_E, kM, 0},
    {u"урюк", Decl0_A_U_0_Om_E, kM, 0},
    {u"усик", Decl0_A_U_0_Om_E, kM, 0},
    {u"флик", Decl0_A_U_0_Om_E, kM, 0},
    {u"фрак", Decl0_A_U_0_Om_E, kM, 0},
    {u"цинк", Decl0_A_U_0_Om_E, kM, 0},
    {u"цирк", Decl0_A_U_0_Om_E, kM, 0},
    {u"шелк", Decl0_A_U_0_Om_E, kM, 0},
    {u"шёлк", Decl0_A_U_0_Om_E, kM, 0},
    {u"шлак", Decl0_A_U_0_Om_E, kM, 0},
    {u"шнек", Decl0_A_U_0_Om_E, kM, 0},
    {u"шток", Decl0_A_U_0_Om_E, kM, 0},
    {u"штык", Decl0_A_U_0_Om_E, kM, 0},
    {u"язык", Decl0_A_U_0_Om_E, kM, 0},
    {u"ялик", Decl0_A_U_0_Om_E, kM, 0},
    {u"ящик", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 12 keys
    {u"внук", Decl0_A_U_A_Om_E, kM, 1},
    {u"волк", Decl0_A_U_A_Om_E, kM, 1},
    {u"грек", Decl0_A_U_A_Om_E, kM, 1},
    {u"дьяк", Decl0_A_U_A_Om_E, kM, 1},
    {u"едок", Decl0_A_U_A_Om_E, kM, 1},
    {u"ежик", Decl0_A_U_A_Om_E, kM, 1},
    {u"ёжик", Decl0_A_U_A_Om_E, kM, 1},
    {u"инок", Decl0_A_U_A_Om_E, kM, 1},
    {u"ишак", Decl0_A_U_A_Om_E, kM, 1},
    {u"марк", Decl0_A_U_A_Om_E, kM, 1},
    {u"панк", Decl0_A_U_A_Om_E, kM, 1},
    {u"паук", Decl0_A_U_A_Om_E, kM, 1},

    // DeclEk_Jka_Jku_Ek_Jkom_Jke, gender 1, animacy 0: 8 keys
    {u"боек", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"боёк", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"буек", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"буёк", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"паек", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"паёк", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"чаек", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
    {u"чаёк", DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0},
};

// DeclineFourLetterWord: final letters ж, у, ф, х, ц, ч, ш, щ, ъ, э, ю, ё and all characters outside а to я, 77 keys, grouped by outcome.
const FourLetterRow kKeys[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 32 keys
    {u"блеф", Decl0_A_U_0_Om_E, kM, 0},
    {u"вдох", Decl0_A_U_0_Om_E, kM, 0},
    {u"верх", Decl0_A_U_0_Om_E, kM, 0},
    {u"грех", Decl0_A_U_0_Om_E, kM, 0},
    {u"гриф", Decl0_A_U_0_Om_E, kM, 0},
    {u"грош", Decl0_A_U_0_Om_E, kM, 0},
    {u"жмых", Decl0_A_U_0_Om_E, kM, 0},
    {u"ключ", Decl0_A_U_0_Om_E, kM, 0},
    {u"ковш", Decl0_A_U_0_Om_E, kM, 0},
    {u"корж", Decl0_A_U_0_Om_E, kM, 0},
    {u"крах", Decl0_A_U_0_Om_E, kM, 0},
    {u"обух", Decl0_A_U_0_Om_E, kM, 0},
    {u"орех", Decl0_A_U_0_Om_E, kM, 0},
    {u"плац", Decl0_A_U_0_Om_E, kM, 0},
    {u"плащ", Decl0_A_U_0_Om_E, kM, 0},
    {u"плющ", Decl0_A_U_0_Om_E, kM, 0},
    {u"прах", Decl0_A_U_0_Om_E, kM, 0},
    {u"пращ", Decl0_A_U_0_Om_E, kM, 0},
    {u"прыщ", Decl0_A_U_0_Om_E, kM, 0},
    {u"рейх", Decl0_A_U_0_Om_E, kM, 0},
    {u"свищ", Decl0_A_U_0_Om_E, kM, 0},
    {u"сейф", Decl0_A_U_0_Om_E, kM, 0},
    {u"слух", Decl0_A_U_0_Om_E, kM, 0},
    {u"смех", Decl0_A_U_0_Om_E, kM, 0},
    {u"стих", Decl0_A_U_0_Om_E, kM, 0},
    {u"торф", Decl0_A_U_0_Om_E, kM, 0},
    {u"хрящ", Decl0_A_U_0_Om_E, kM, 0},
    {u"шарф", Decl0_A_U_0_Om_E, kM, 0},
    {u"шкаф", Decl0_A_U_0_Om_E, kM, 0},
    {u"штоф", Decl0_A_U_0_Om_E, kM, 0},
    {u"штуф", Decl0_A_U_0_Om_E, kM, 0},
    {u"этаж", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 18 keys
    {u"бомж", Decl0_A_U_A_Om_E, kM, 1},
    {u"врач", Decl0_A_U_A_Om_E, kM, 1},
    {u"граф", Decl0_A_U_A_Om_E, kM, 1},
    {u"грач", Decl0_A_U_A_Om_E, kM, 1},
    {u"жнец", Decl0_A_U_A_Om_E, kM, 1},
    {u"жрец", Decl0_A_U_A_Om_E, kM, 1},
    {u"клещ", Decl0_A_U_A_Om_E, kM, 1},
    {u"лжец", Decl0_A_U_A_Om_E, kM, 1},
    {u"морж", Decl0_A_U_A_Om_E, kM, 1},
    {u"олух", Decl0_A_U_A_Om_E, kM, 1},
    {u"псих", Decl0_A_U_A_Om_E, kM, 1},
    {u"сикх", Decl0_A_U_A_Om_E, kM, 1},
    {u"скиф", Decl0_A_U_A_Om_E, kM, 1},
    {u"ткач", Decl0_A_U_A_Om_E, kM, 1},
    {u"усач", Decl0_A_U_A_Om_E, kM, 1},
    {u"чтец", Decl0_A_U_A_Om_E, kM, 1},
    {u"шейх", Decl0_A_U_A_Om_E, kM, 1},
    {u"эльф", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_0_Em_E, gender 1, animacy 0: 15 keys
    {u"борщ", Decl0_A_U_0_Em_E, kM, 0},
    {u"вояж", Decl0_A_U_0_Em_E, kM, 0},
    {u"герц", Decl0_A_U_0_Em_E, kM, 0},
    {u"клич", Decl0_A_U_0_Em_E, kM, 0},
    {u"марш", Decl0_A_U_0_Em_E, kM, 0},
    {u"матч", Decl0_A_U_0_Em_E, kM, 0},
    {u"овощ", Decl0_A_U_0_Em_E, kM, 0},
    {u"плач", Decl0_A_U_0_Em_E, kM, 0},
    {u"пляж", Decl0_A_U_0_Em_E, kM, 0},
    {u"пунш", Decl0_A_U_0_Em_E, kM, 0},
    {u"путч", Decl0_A_U_0_Em_E, kM, 0},
    {u"стаж", Decl0_A_U_0_Em_E, kM, 0},
    {u"фарш", Decl0_A_U_0_Em_E, kM, 0},
    {u"шарж", Decl0_A_U_0_Em_E, kM, 0},
    {u"шпиц", Decl0_A_U_0_Em_E, kM, 0},

    // Decl0_A_U_A_Em_E, gender 1, animacy 1: 3 keys
    {u"неуч", Decl0_A_U_A_Em_E, kM, 1},
    {u"паяц", Decl0_A_U_A_Em_E, kM, 1},
    {u"фриц", Decl0_A_U_A_Em_E, kM, 1},

    // DeclE_Ego_Emu_E_Im_Em, gender 3, animacy 0: 2 keys
    {u"своё", DeclE_Ego_Emu_E_Im_Em, kN, 0},
    {u"твоё", DeclE_Ego_Emu_E_Im_Em, kN, 0},

    // DeclEc_Ca_Cu_Ca_Com_Ce, gender 1, animacy 1: 2 keys
    {u"отец", DeclEc_Ca_Cu_Ca_Com_Ce, kM, 1},
    {u"юнец", DeclEc_Ca_Cu_Ca_Com_Ce, kM, 1},

    // Decl0_A_U_0_Om_E, gender 1, animacy 1: 1 key
    {u"рвач", Decl0_A_U_0_Om_E, kM, 1},

    // Decl0_A_U_A_Om_E, gender 1, animacy 0: 1 key
    {u"крыж", Decl0_A_U_A_Om_E, kM, 0},

    // DeclEc_Jca_Jcu_Jca_Jcom_Jce, gender 1, animacy 1: 1 key
    {u"боец", DeclEc_Jca_Jcu_Jca_Jcom_Jce, kM, 1},

    // DeclEc_Qca_Qcu_Ec_Qcom_Qce, gender 1, animacy 0: 1 key
    {u"елец", DeclEc_Qca_Qcu_Ec_Qcom_Qce, kM, 0},

    // DeclJac_Jca_Jcu_Jca_Jcem_Jce, gender 1, animacy 1: 1 key
    {u"заяц", DeclJac_Jca_Jcu_Jca_Jcem_Jce, kM, 1},
};

// Corrections, consulted before kKeys: rows whose result there would be wrong.
const FourLetterRow kFixes[] = {
    {u"плац", Decl0_A_U_0_Em_E, kM, 0}, // instrumental плацем, not плацом
    {u"борщ", Decl0_A_U_0_Om_E, kM, 0}, // instrumental борщом, not борщем
    {u"рвач", Decl0_A_U_A_Om_E, kM, 1}, // animate: accusative рвача, not рвач
};

} // namespace

const FourLetterTable kFourLetterTableJ = {"DeclineFourLetterWordJ", kKeysJ, kFixesJ};
const FourLetterTable kFourLetterTableK = {"DeclineFourLetterWordK", kKeysK, {}};
const FourLetterTable kFourLetterTable = {"DeclineFourLetterWord", kKeys, kFixes};

QString DeclineFourLetterWordJ(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableJ);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordK(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableK);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTable);
    return index.Decline(word, declCase, pGender, pAnimate);
}
