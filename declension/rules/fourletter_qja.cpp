// Four-letter words ending ь and я: nouns in -ь with fleeting and inserted vowels,
// пять, семь, весь; nouns and names in -я, своя, твоя, моря, поля, края, себя, дитя.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
constexpr int kNotWritten = FourLetterRow::kNotWritten;

// DeclineFourLetterWordQ: final letter ь, 92 keys, grouped by outcome.
const FourLetterRow kKeysQ[] = {
    // DeclQ_I_I_Q_Qju_I, gender 2, animacy 0: 60 keys
    {u"боль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"быль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"вещь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"вонь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"высь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"вязь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"гарь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"даль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"дань", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"дичь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"дурь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"жуть", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"зыбь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"зябь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"копь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"корь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"лань", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"лень", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"мазь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"медь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"мель", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"моль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"мощь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"муть", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"нить", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"новь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"ночь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"падь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"печь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"пыль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"пядь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"рань", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"рать", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"резь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"речь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"роль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"русь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"рысь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"рябь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"сень", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"сеть", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"сечь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"синь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"соль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"суть", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"сушь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"сыпь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"тень", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"течь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"тишь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"толь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"топь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"тушь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"тюль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"цель", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"цепь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"чушь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"шаль", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"ширь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"щель", DeclQ_I_I_Q_Qju_I, kF, 0},

    // DeclX_Ja_Ju_Ja_Em_E, gender 1, animacy 1: 8 keys
    {u"гусь", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"зять", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"конь", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"лось", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"лунь", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"тать", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"хорь", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"царь", DeclX_Ja_Ju_Ja_Em_E, kM, 1},

    // DeclQ_Ja_Ju_Q_Em_E, gender 1, animacy 0: 7 keys
    {u"июль", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"куль", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"ларь", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"ноль", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"нуль", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"руль", DeclQ_Ja_Ju_Q_Em_E, kM, 0},
    {u"юань", DeclQ_Ja_Ju_Q_Em_E, kM, 0},

    // DeclQ_Ja_Ju_Q_Em_E, gender 2, animacy 0: 3 keys
    {u"гель", DeclQ_Ja_Ju_Q_Em_E, kF, 0},
    {u"киль", DeclQ_Ja_Ju_Q_Em_E, kF, 0},
    {u"сель", DeclQ_Ja_Ju_Q_Em_E, kF, 0},

    // DeclEnq_Nja_Nju_Enq_Nem_Ne, gender 1, animacy 0: 2 keys
    {u"день", DeclEnq_Nja_Nju_Enq_Nem_Ne, kM, 0},
    {u"пень", DeclEnq_Nja_Nju_Enq_Nem_Ne, kM, 0},

    // DeclOzhq_Zhi_Zhi_Ozhq_Ozhqju_Zhi, gender 2, animacy 0: 2 keys
    {u"ложь", DeclOzhq_Zhi_Zhi_Ozhq_Ozhqju_Zhi, kF, 0},
    {u"рожь", DeclOzhq_Zhi_Zhi_Ozhq_Ozhqju_Zhi, kF, 0},

    // DeclQ_Eri_Eri_Q_Erqju_Eri, gender 2, animacy 1: 2 keys
    {u"дочь", DeclQ_Eri_Eri_Q_Erqju_Eri, kF, 1},
    {u"мать", DeclQ_Eri_Eri_Q_Erqju_Eri, kF, 1},

    // DeclQ_I_I_Q_Qju_I, gender 2, animacy 1: 2 keys
    {u"вошь", DeclQ_I_I_Q_Qju_I, kF, 1},
    {u"мышь", DeclQ_I_I_Q_Qju_I, kF, 1},

    // DeclQ_I_I_Q_Qju_I, gender 4, animacy 0: 2 keys
    {u"пять", DeclQ_I_I_Q_Qju_I, kPl, 0},
    {u"семь", DeclQ_I_I_Q_Qju_I, kPl, 0},

    // DeclPronounAll, gender 2, animacy 0: 1 key
    {u"весь", DeclPronounAll, kF, 0},

    // DeclQ_Eni_Eni_Q_Enqju_Eni, gender 2, animacy 0: 1 key
    {u"темь", DeclQ_Eni_Eni_Q_Enqju_Eni, kF, 0},

    // DeclQ_I_I_Q_Em_I, gender 1, animacy 0: 1 key
    {u"путь", DeclQ_I_I_Q_Em_I, kM, 0},

    // DeclX_Ja_Ju_Ja_Em_E, gender 1, animacy 0: 1 key
    {u"июнь", DeclX_Ja_Ju_Ja_Em_E, kM, 0},
};

// Corrections, consulted before kKeysQ: rows whose result there would be wrong.
const FourLetterRow kFixesQ[] = {
    {u"толь", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // masculine: genitive толя, not толи
    {u"тюль", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // masculine: genitive тюля, not тюли
    {u"гель", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // masculine (gender 1)
    {u"киль", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // masculine (gender 1)
    {u"сель", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // masculine (gender 1)
    {u"весь", DeclPronounAll, kM, 0}, // masculine (gender 1)
    {u"июнь", DeclQ_Ja_Ju_Q_Em_E, kM, 0}, // a month: accusative июнь, not июня
};

// DeclineFourLetterWordJa: final letter я, 68 keys, grouped by outcome.
const FourLetterRow kKeysJa[] = {
    // DeclJa_I_E_Ju_Ej_E, gender 2, animacy 0: 29 keys
    {u"ария", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"баня", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"буря", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"варя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"воля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"геля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"гиря", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"доля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"дуля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"дыня", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"заря", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"идея", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"катя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"леся", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"лиля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"люля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"ляля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"миля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"пеня", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"пуля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"свая", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"сися", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"соня", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"стая", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"тоня", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"филя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"харя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"хвоя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"шлея", DeclJa_I_E_Ju_Ej_E, kF, 0},

    // DeclJa_I_E_Ju_Ej_E, gender 1, animacy 1: 15 keys
    {u"батя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"боря", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"ваня", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"вася", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"веня", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"витя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"дядя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"женя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"илья", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"коля", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"леня", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"саня", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"толя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"тятя", DeclJa_I_E_Ju_Ej_E, kM, 1},
    {u"федя", DeclJa_I_E_Ju_Ej_E, kM, 1},

    // DeclJa_I_E_Ju_Ej_E, gender 2, animacy 1: 12 keys
    {u"валя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"галя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"змея", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"лёня", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"майя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"надя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"няня", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"таня", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"тетя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"тётя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"уния", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"швея", DeclJa_I_E_Ju_Ej_E, kF, 1},

    // DeclJa_Eni_Eni_Ja_Enem_Eni, gender 2, animacy 0: 3 keys
    {u"вымя", DeclJa_Eni_Eni_Ja_Enem_Eni, kF, 0},
    {u"семя", DeclJa_Eni_Eni_Ja_Enem_Eni, kF, 0},
    {u"темя", DeclJa_Eni_Eni_Ja_Enem_Eni, kF, 0},

    // DeclJa_Ej_Ej_Ju_Ej_Ej, gender 2, animacy 0: 2 keys
    {u"своя", DeclJa_Ej_Ej_Ju_Ej_Ej, kF, 0},
    {u"твоя", DeclJa_Ej_Ej_Ju_Ej_Ej, kF, 0},

    // DeclJa_Ej_Jam_Ja_Jami_Jah, gender 4, animacy 0: 2 keys
    {u"моря", DeclJa_Ej_Jam_Ja_Jami_Jah, kPl, 0},
    {u"поля", DeclJa_Ej_Jam_Ja_Jami_Jah, kPl, 0},

    // DeclEbja_Ebja_Ebe_Ebja_Oboj_Ebe, gender 1, animacy 1: 1 key
    {u"себя", DeclEbja_Ebja_Ebe_Ebja_Oboj_Ebe, kM, 1},

    // DeclJa_Ev_Jam_Ja_Jami_Jah, gender 4, animacy 0: 1 key
    {u"края", DeclJa_Ev_Jam_Ja_Jami_Jah, kPl, 0},

    // DeclJa_I_I_Ju_Ej_I, gender 2, animacy 0: 1 key
    {u"азия", DeclJa_I_I_Ju_Ej_I, kF, 0},

    // DeclJa_I_I_Ju_Ej_I, gender 2, animacy 1: 1 key
    {u"юлия", DeclJa_I_I_Ju_Ej_I, kF, 1},

    // DeclX_Ja_Ju_Ja_Em_E, gender 1, animacy 1: 1 key
    {u"дитя", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
};

// Corrections, consulted before kKeysJa: rows whose result there would be wrong.
const FourLetterRow kFixesJa[] = {
    {u"ария", DeclJa_I_I_Ju_Ej_I, kF, 0}, // dative and prepositional арии, not арие
    {u"лёня", DeclJa_I_E_Ju_Ej_E, kM, 1}, // masculine (gender 1), like леня
    {u"уния", DeclJa_I_I_Ju_Ej_I, kF, 1}, // dative and prepositional унии, not уние
};

} // namespace

const FourLetterTable kFourLetterTableQ = {"DeclineFourLetterWordQ", kKeysQ, kFixesQ};
const FourLetterTable kFourLetterTableJa = {"DeclineFourLetterWordJa", kKeysJa, kFixesJa};

QString DeclineFourLetterWordQ(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableQ);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordJa(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableJa);
    return index.Decline(word, declCase, pGender, pAnimate);
}
