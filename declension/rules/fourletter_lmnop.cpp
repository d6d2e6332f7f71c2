// Four-letter words ending л, м, н, о, п: masculine nouns ending in a consonant
// (some with a fleeting vowel), один, neuter nouns in -о, одно, and кино, which stays
// as it is.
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

// DeclineFourLetterWordL: final letter л, 24 keys, grouped by outcome.
const FourLetterRow kKeysL[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 15 keys
    {u"балл", Decl0_A_U_0_Om_E, kM, 0},
    {u"галл", Decl0_A_U_0_Om_E, kM, 0},
    {u"голл", Decl0_A_U_0_Om_E, kM, 0},
    {u"жезл", Decl0_A_U_0_Om_E, kM, 0},
    {u"овал", Decl0_A_U_0_Om_E, kM, 0},
    {u"спил", Decl0_A_U_0_Om_E, kM, 0},
    {u"стол", Decl0_A_U_0_Om_E, kM, 0},
    {u"стул", Decl0_A_U_0_Om_E, kM, 0},
    {u"укол", Decl0_A_U_0_Om_E, kM, 0},
    {u"урал", Decl0_A_U_0_Om_E, kM, 0},
    {u"фалл", Decl0_A_U_0_Om_E, kM, 0},
    {u"фолл", Decl0_A_U_0_Om_E, kM, 0},
    {u"холл", Decl0_A_U_0_Om_E, kM, 0},
    {u"цикл", Decl0_A_U_0_Om_E, kM, 0},
    {u"этил", Decl0_A_U_0_Om_E, kM, 0},

    // DeclEl_La_Lu_La_Lom_Le, gender 1, animacy 1: 4 keys
    {u"орел", DeclEl_La_Lu_La_Lom_Le, kM, 1},
    {u"орёл", DeclEl_La_Lu_La_Lom_Le, kM, 1},
    {u"осел", DeclEl_La_Lu_La_Lom_Le, kM, 1},
    {u"осёл", DeclEl_La_Lu_La_Lom_Le, kM, 1},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 2 keys
    {u"идол", Decl0_A_U_A_Om_E, kM, 1},
    {u"карл", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_0_Om_E, gender 1, animacy 1: 1 key
    {u"баул", Decl0_A_U_0_Om_E, kM, 1},

    // DeclEl_La_Lu_El_Lom_Le, gender 1, animacy 0: 1 key
    {u"узел", DeclEl_La_Lu_El_Lom_Le, kM, 0},

    // DeclOl_La_Lu_Ol_Lom_Le, gender 1, animacy 0: 1 key
    {u"угол", DeclOl_La_Lu_Ol_Lom_Le, kM, 0},
};

// Corrections, consulted before kKeysL: rows whose result there would be wrong.
const FourLetterRow kFixesL[] = {
    {u"баул", Decl0_A_U_0_Om_E, kM, 0}, // a bag: inanimate (animacy 0)
};

// DeclineFourLetterWordM: final letter м, 31 keys, grouped by outcome.
const FourLetterRow kKeysM[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 20 keys
    {u"атом", Decl0_A_U_0_Om_E, kM, 0},
    {u"бром", Decl0_A_U_0_Om_E, kM, 0},
    {u"гейм", Decl0_A_U_0_Om_E, kM, 0},
    {u"гром", Decl0_A_U_0_Om_E, kM, 0},
    {u"джем", Decl0_A_U_0_Om_E, kM, 0},
    {u"дюйм", Decl0_A_U_0_Om_E, kM, 0},
    {u"изюм", Decl0_A_U_0_Om_E, kM, 0},
    {u"корм", Decl0_A_U_0_Om_E, kM, 0},
    {u"крем", Decl0_A_U_0_Om_E, kM, 0},
    {u"ритм", Decl0_A_U_0_Om_E, kM, 0},
    {u"сейм", Decl0_A_U_0_Om_E, kM, 0},
    {u"срам", Decl0_A_U_0_Om_E, kM, 0},
    {u"трюм", Decl0_A_U_0_Om_E, kM, 0},
    {u"хлам", Decl0_A_U_0_Om_E, kM, 0},
    {u"холм", Decl0_A_U_0_Om_E, kM, 0},
    {u"храм", Decl0_A_U_0_Om_E, kM, 0},
    {u"хром", Decl0_A_U_0_Om_E, kM, 0},
    {u"шарм", Decl0_A_U_0_Om_E, kM, 0},
    {u"шжем", Decl0_A_U_0_Om_E, kM, 0},
    {u"шрам", Decl0_A_U_0_Om_E, kM, 0},

    // DeclEm_Jma_Jmu_Em_Jmom_Jme, gender 1, animacy 0: 6 keys
    {u"заем", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},
    {u"заём", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},
    {u"займ", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},
    {u"наем", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},
    {u"наём", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},
    {u"найм", DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 4 keys
    {u"гном", Decl0_A_U_A_Om_E, kM, 1},
    {u"ефим", Decl0_A_U_A_Om_E, kM, 1},
    {u"клим", Decl0_A_U_A_Om_E, kM, 1},
    {u"наум", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_A_Om_E, gender 1, animacy 0: 1 key
    {u"адам", Decl0_A_U_A_Om_E, kM, 0},
};

// Corrections, consulted before kKeysM: rows whose result there would be wrong.
const FourLetterRow kFixesM[] = {
    {u"адам", Decl0_A_U_A_Om_E, kM, 1}, // a name: animate (animacy 1)
};

// DeclineFourLetterWordN: final letter н, 43 keys, grouped by outcome.
const FourLetterRow kKeysN[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 30 keys
    {u"баян", Decl0_A_U_0_Om_E, kM, 0},
    {u"блин", Decl0_A_U_0_Om_E, kM, 0},
    {u"гимн", Decl0_A_U_0_Om_E, kM, 0},
    {u"гран", Decl0_A_U_0_Om_E, kM, 0},
    {u"дерн", Decl0_A_U_0_Om_E, kM, 0},
    {u"дёрн", Decl0_A_U_0_Om_E, kM, 0},
    {u"звон", Decl0_A_U_0_Om_E, kM, 0},
    {u"клан", Decl0_A_U_0_Om_E, kM, 0},
    {u"клен", Decl0_A_U_0_Om_E, kM, 0},
    {u"клён", Decl0_A_U_0_Om_E, kM, 0},
    {u"клин", Decl0_A_U_0_Om_E, kM, 0},
    {u"клон", Decl0_A_U_0_Om_E, kM, 0},
    {u"кран", Decl0_A_U_0_Om_E, kM, 0},
    {u"крен", Decl0_A_U_0_Om_E, kM, 0},
    {u"неон", Decl0_A_U_0_Om_E, kM, 0},
    {u"озон", Decl0_A_U_0_Om_E, kM, 0},
    {u"пион", Decl0_A_U_0_Om_E, kM, 0},
    {u"план", Decl0_A_U_0_Om_E, kM, 0},
    {u"плен", Decl0_A_U_0_Om_E, kM, 0},
    {u"сгон", Decl0_A_U_0_Om_E, kM, 0},
    {u"стан", Decl0_A_U_0_Om_E, kM, 0},
    {u"стон", Decl0_A_U_0_Om_E, kM, 0},
    {u"тмин", Decl0_A_U_0_Om_E, kM, 0},
    {u"трон", Decl0_A_U_0_Om_E, kM, 0},
    {u"угон", Decl0_A_U_0_Om_E, kM, 0},
    {u"ужин", Decl0_A_U_0_Om_E, kM, 0},
    {u"уран", Decl0_A_U_0_Om_E, kM, 0},
    {u"урон", Decl0_A_U_0_Om_E, kM, 0},
    {u"хрен", Decl0_A_U_0_Om_E, kM, 0},
    {u"этан", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 10 keys
    {u"буян", Decl0_A_U_A_Om_E, kM, 1},
    {u"воин", Decl0_A_U_A_Om_E, kM, 1},
    {u"врун", Decl0_A_U_A_Om_E, kM, 1},
    {u"гунн", Decl0_A_U_A_Om_E, kM, 1},
    {u"иван", Decl0_A_U_A_Om_E, kM, 1},
    {u"лгун", Decl0_A_U_A_Om_E, kM, 1},
    {u"слон", Decl0_A_U_A_Om_E, kM, 1},
    {u"улан", Decl0_A_U_A_Om_E, kM, 1},
    {u"финн", Decl0_A_U_A_Om_E, kM, 1},
    {u"член", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_A_Om_E, gender 1, animacy 0: 1 key
    {u"джин", Decl0_A_U_A_Om_E, kM, 0},

    // DeclEn_Na_Nu_Na_Nom_Ne, gender 1, animacy 0: 1 key
    {u"овен", DeclEn_Na_Nu_Na_Nom_Ne, kM, 0},

    // DeclIn_Nogo_Nomu_Nogo_Nim_Nom, gender 1, animacy 0: 1 key
    {u"один", DeclIn_Nogo_Nomu_Nogo_Nim_Nom, kM, 0},
};

// Corrections, consulted before kKeysN: rows whose result there would be wrong.
const FourLetterRow kFixesN[] = {
    {u"один", DeclIn_Nogo_Nomu_Anim_Nim_Nom, kM, 0, kCallerAnimacy}, // accusative by the caller's animacy: один экземпляр, одного работника
};

// DeclineFourLetterWordO: final letter о, 37 keys, grouped by outcome.
const FourLetterRow kKeysO[] = {
    // DeclO_A_U_O_Om_E, gender 3, animacy 0: 35 keys
    {u"веко", DeclO_A_U_O_Om_E, kN, 0},
    {u"вино", DeclO_A_U_O_Om_E, kN, 0},
    {u"дело", DeclO_A_U_O_Om_E, kN, 0},
    {u"диво", DeclO_A_U_O_Om_E, kN, 0},
    {u"дуло", DeclO_A_U_O_Om_E, kN, 0},
    {u"жало", DeclO_A_U_O_Om_E, kN, 0},
    {u"жито", DeclO_A_U_O_Om_E, kN, 0},
    {u"лето", DeclO_A_U_O_Om_E, kN, 0},
    {u"лицо", DeclO_A_U_O_Om_E, kN, 0},
    {u"лыко", DeclO_A_U_O_Om_E, kN, 0},
    {u"мыло", DeclO_A_U_O_Om_E, kN, 0},
    {u"мясо", DeclO_A_U_O_Om_E, kN, 0},
    {u"небо", DeclO_A_U_O_Om_E, kN, 0},
    {u"окно", DeclO_A_U_O_Om_E, kN, 0},
    {u"очко", DeclO_A_U_O_Om_E, kN, 0},
    {u"перо", DeclO_A_U_O_Om_E, kN, 0},
    {u"пиво", DeclO_A_U_O_Om_E, kN, 0},
    {u"пузо", DeclO_A_U_O_Om_E, kN, 0},
    {u"руно", DeclO_A_U_O_Om_E, kN, 0},
    {u"рыло", DeclO_A_U_O_Om_E, kN, 0},
    {u"сало", DeclO_A_U_O_Om_E, kN, 0},
    {u"село", DeclO_A_U_O_Om_E, kN, 0},
    {u"сено", DeclO_A_U_O_Om_E, kN, 0},
    {u"сито", DeclO_A_U_O_Om_E, kN, 0},
    {u"тело", DeclO_A_U_O_Om_E, kN, 0},
    {u"утро", DeclO_A_U_O_Om_E, kN, 0},
    {u"ушко", DeclO_A_U_O_Om_E, kN, 0},
    {u"худо", DeclO_A_U_O_Om_E, kN, 0},
    {u"чадо", DeclO_A_U_O_Om_E, kN, 0},
    {u"чело", DeclO_A_U_O_Om_E, kN, 0},
    {u"чудо", DeclO_A_U_O_Om_E, kN, 0},
    {u"шило", DeclO_A_U_O_Om_E, kN, 0},
    {u"ядро", DeclO_A_U_O_Om_E, kN, 0},
    {u"яйцо", DeclO_A_U_O_Om_E, kN, 0},
    {u"ярмо", DeclO_A_U_O_Om_E, kN, 0},

    // unchanged, gender 3, animacy 0: 1 key
    {u"кино", kUnchanged, kN, 0},

    // DeclO_Ogo_Omu_Ogo_Im_Om, gender 3, animacy 0: 1 key
    {u"одно", DeclO_Ogo_Omu_Ogo_Im_Om, kN, 0},
};

// Corrections, consulted before kKeysO: rows whose result there would be wrong.
const FourLetterRow kFixesO[] = {
    {u"одно", DeclO_Ogo_Omu_O_Im_Om, kN, 0}, // accusative одно, not одного
};

// DeclineFourLetterWordP: final letter п, 20 keys, grouped by outcome.
const FourLetterRow kKeysP[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 15 keys
    {u"джип", Decl0_A_U_0_Om_E, kM, 0},
    {u"драп", Decl0_A_U_0_Om_E, kM, 0},
    {u"залп", Decl0_A_U_0_Om_E, kM, 0},
    {u"кляп", Decl0_A_U_0_Om_E, kM, 0},
    {u"крап", Decl0_A_U_0_Om_E, kM, 0},
    {u"окоп", Decl0_A_U_0_Om_E, kM, 0},
    {u"серп", Decl0_A_U_0_Om_E, kM, 0},
    {u"сноп", Decl0_A_U_0_Om_E, kM, 0},
    {u"стоп", Decl0_A_U_0_Om_E, kM, 0},
    {u"темп", Decl0_A_U_0_Om_E, kM, 0},
    {u"трап", Decl0_A_U_0_Om_E, kM, 0},
    {u"труп", Decl0_A_U_0_Om_E, kM, 0},
    {u"храп", Decl0_A_U_0_Om_E, kM, 0},
    {u"хрип", Decl0_A_U_0_Om_E, kM, 0},
    {u"этап", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 5 keys
    {u"адип", Decl0_A_U_A_Om_E, kM, 1},
    {u"арап", Decl0_A_U_A_Om_E, kM, 1},
    {u"карп", Decl0_A_U_A_Om_E, kM, 1},
    {u"клоп", Decl0_A_U_A_Om_E, kM, 1},
    {u"осип", Decl0_A_U_A_Om_E, kM, 1},
};

} // namespace

const FourLetterTable kFourLetterTableL = {"DeclineFourLetterWordL", kKeysL, kFixesL};
const FourLetterTable kFourLetterTableM = {"DeclineFourLetterWordM", kKeysM, kFixesM};
const FourLetterTable kFourLetterTableN = {"DeclineFourLetterWordN", kKeysN, kFixesN};
const FourLetterTable kFourLetterTableO = {"DeclineFourLetterWordO", kKeysO, kFixesO};
const FourLetterTable kFourLetterTableP = {"DeclineFourLetterWordP", kKeysP, {}};

QString DeclineFourLetterWordL(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableL);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordM(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableM);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordN(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableN);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordO(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableO);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordP(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableP);
    return index.Decline(word, declCase, pGender, pAnimate);
}
