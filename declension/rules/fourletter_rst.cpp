// Four-letter words ending р, с, т: masculine nouns, овес, этот, мисс (unchanged),
// марс and фарс (declined, nothing written), and пётр, spelt петр before its builder.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
constexpr int kNotWritten = FourLetterRow::kNotWritten;
constexpr FourLetterArgument kNoArgument = FourLetterArgument::None;
constexpr FourLetterBuilder kUnchanged;
constexpr bool kYoToYe = true;

// DeclineFourLetterWordR: final letter р, 42 keys, grouped by outcome.
const FourLetterRow kKeysR[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 29 keys
    {u"ажур", Decl0_A_U_0_Om_E, kM, 0},
    {u"амур", Decl0_A_U_0_Om_E, kM, 0},
    {u"веер", Decl0_A_U_0_Om_E, kM, 0},
    {u"взор", Decl0_A_U_0_Om_E, kM, 0},
    {u"гофр", Decl0_A_U_0_Om_E, kM, 0},
    {u"двор", Decl0_A_U_0_Om_E, kM, 0},
    {u"жанр", Decl0_A_U_0_Om_E, kM, 0},
    {u"кадр", Decl0_A_U_0_Om_E, kM, 0},
    {u"кедр", Decl0_A_U_0_Om_E, kM, 0},
    {u"литр", Decl0_A_U_0_Om_E, kM, 0},
    {u"метр", Decl0_A_U_0_Om_E, kM, 0},
    {u"сбор", Decl0_A_U_0_Om_E, kM, 0},
    {u"сидр", Decl0_A_U_0_Om_E, kM, 0},
    {u"спор", Decl0_A_U_0_Om_E, kM, 0},
    {u"титр", Decl0_A_U_0_Om_E, kM, 0},
    {u"убор", Decl0_A_U_0_Om_E, kM, 0},
    {u"угар", Decl0_A_U_0_Om_E, kM, 0},
    {u"удар", Decl0_A_U_0_Om_E, kM, 0},
    {u"узор", Decl0_A_U_0_Om_E, kM, 0},
    {u"укор", Decl0_A_U_0_Om_E, kM, 0},
    {u"упор", Decl0_A_U_0_Om_E, kM, 0},
    {u"фетр", Decl0_A_U_0_Om_E, kM, 0},
    {u"фтор", Decl0_A_U_0_Om_E, kM, 0},
    {u"хлор", Decl0_A_U_0_Om_E, kM, 0},
    {u"шифр", Decl0_A_U_0_Om_E, kM, 0},
    {u"шнур", Decl0_A_U_0_Om_E, kM, 0},
    {u"эфир", Decl0_A_U_0_Om_E, kM, 0},
    {u"юмор", Decl0_A_U_0_Om_E, kM, 0},
    {u"ящур", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 12 keys
    {u"бобр", Decl0_A_U_A_Om_E, kM, 1},
    {u"дояр", Decl0_A_U_A_Om_E, kM, 1},
    {u"егор", Decl0_A_U_A_Om_E, kM, 1},
    {u"зубр", Decl0_A_U_A_Om_E, kM, 1},
    {u"мавр", Decl0_A_U_A_Om_E, kM, 1},
    {u"негр", Decl0_A_U_A_Om_E, kM, 1},
    {u"омар", Decl0_A_U_A_Om_E, kM, 1},
    {u"петр", Decl0_A_U_A_Om_E, kM, 1},
    {u"тигр", Decl0_A_U_A_Om_E, kM, 1},
    {u"эмир", Decl0_A_U_A_Om_E, kM, 1},
    {u"эсер", Decl0_A_U_A_Om_E, kM, 1},
    {u"ящер", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_A_Om_E after every ё is replaced by е, gender 1, animacy 1: 1 key
    {u"пётр", Decl0_A_U_A_Om_E, kM, 1, kNoArgument, kYoToYe},
};

// DeclineFourLetterWordS: final letter с, 70 keys, grouped by outcome.
const FourLetterRow kKeysS[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 54 keys
    {u"бокс", Decl0_A_U_0_Om_E, kM, 0},
    {u"брус", Decl0_A_U_0_Om_E, kM, 0},
    {u"вкус", Decl0_A_U_0_Om_E, kM, 0},
    {u"внос", Decl0_A_U_0_Om_E, kM, 0},
    {u"ворс", Decl0_A_U_0_Om_E, kM, 0},
    {u"галс", Decl0_A_U_0_Om_E, kM, 0},
    {u"гипс", Decl0_A_U_0_Om_E, kM, 0},
    {u"глас", Decl0_A_U_0_Om_E, kM, 0},
    {u"гюйс", Decl0_A_U_0_Om_E, kM, 0},
    {u"загс", Decl0_A_U_0_Om_E, kM, 0},
    {u"ирис", Decl0_A_U_0_Om_E, kM, 0},
    {u"квас", Decl0_A_U_0_Om_E, kM, 0},
    {u"кейс", Decl0_A_U_0_Om_E, kM, 0},
    {u"кекс", Decl0_A_U_0_Om_E, kM, 0},
    {u"кокс", Decl0_A_U_0_Om_E, kM, 0},
    {u"курс", Decl0_A_U_0_Om_E, kM, 0},
    {u"люкс", Decl0_A_U_0_Om_E, kM, 0},
    {u"маис", Decl0_A_U_0_Om_E, kM, 0},
    {u"морс", Decl0_A_U_0_Om_E, kM, 0},
    {u"мусс", Decl0_A_U_0_Om_E, kM, 0},
    {u"опус", Decl0_A_U_0_Om_E, kM, 0},
    {u"офис", Decl0_A_U_0_Om_E, kM, 0},
    {u"пасс", Decl0_A_U_0_Om_E, kM, 0},
    {u"пейс", Decl0_A_U_0_Om_E, kM, 0},
    {u"пенс", Decl0_A_U_0_Om_E, kM, 0},
    {u"пирс", Decl0_A_U_0_Om_E, kM, 0},
    {u"плес", Decl0_A_U_0_Om_E, kM, 0},
    {u"плёс", Decl0_A_U_0_Om_E, kM, 0},
    {u"плис", Decl0_A_U_0_Om_E, kM, 0},
    {u"плюс", Decl0_A_U_0_Om_E, kM, 0},
    {u"пляс", Decl0_A_U_0_Om_E, kM, 0},
    {u"пояс", Decl0_A_U_0_Om_E, kM, 0},
    {u"рапс", Decl0_A_U_0_Om_E, kM, 0},
    {u"рейс", Decl0_A_U_0_Om_E, kM, 0},
    {u"секс", Decl0_A_U_0_Om_E, kM, 0},
    {u"скос", Decl0_A_U_0_Om_E, kM, 0},
    {u"снос", Decl0_A_U_0_Om_E, kM, 0},
    {u"соус", Decl0_A_U_0_Om_E, kM, 0},
    {u"торс", Decl0_A_U_0_Om_E, kM, 0},
    {u"трос", Decl0_A_U_0_Om_E, kM, 0},
    {u"ужас", Decl0_A_U_0_Om_E, kM, 0},
    {u"укос", Decl0_A_U_0_Om_E, kM, 0},
    {u"укус", Decl0_A_U_0_Om_E, kM, 0},
    {u"улус", Decl0_A_U_0_Om_E, kM, 0},
    {u"унос", Decl0_A_U_0_Om_E, kM, 0},
    {u"утес", Decl0_A_U_0_Om_E, kM, 0},
    {u"утёс", Decl0_A_U_0_Om_E, kM, 0},
    {u"флюс", Decl0_A_U_0_Om_E, kM, 0},
    {u"форс", Decl0_A_U_0_Om_E, kM, 0},
    {u"хаос", Decl0_A_U_0_Om_E, kM, 0},
    {u"шанс", Decl0_A_U_0_Om_E, kM, 0},
    {u"эпос", Decl0_A_U_0_Om_E, kM, 0},
    {u"эфес", Decl0_A_U_0_Om_E, kM, 0},
    {u"ярус", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 9 keys
    {u"барс", Decl0_A_U_A_Om_E, kM, 1},
    {u"босс", Decl0_A_U_A_Om_E, kM, 1},
    {u"мопс", Decl0_A_U_A_Om_E, kM, 1},
    {u"перс", Decl0_A_U_A_Om_E, kM, 1},
    {u"пупс", Decl0_A_U_A_Om_E, kM, 1},
    {u"росс", Decl0_A_U_A_Om_E, kM, 1},
    {u"русс", Decl0_A_U_A_Om_E, kM, 1},
    {u"стас", Decl0_A_U_A_Om_E, kM, 1},
    {u"трус", Decl0_A_U_A_Om_E, kM, 1},

    // Decl0_A_U_0_Om_E, gender not written, animacy not written: 2 keys
    {u"марс", Decl0_A_U_0_Om_E, kNotWritten, kNotWritten},
    {u"фарс", Decl0_A_U_0_Om_E, kNotWritten, kNotWritten},

    // DeclEs_Sa_Su_Es_Som_Se, gender 1, animacy 0: 2 keys
    {u"овес", DeclEs_Sa_Su_Es_Som_Se, kM, 0},
    {u"овёс", DeclEs_Sa_Su_Es_Som_Se, kM, 0},

    // unchanged, gender 2, animacy 1: 1 key
    {u"мисс", kUnchanged, kF, 1},

    // Decl0_A_U_0_Om_E, gender 1, animacy 1: 1 key
    {u"исус", Decl0_A_U_0_Om_E, kM, 1},

    // Decl0_A_U_A_Om_E, gender 1, animacy 0: 1 key
    {u"сакс", Decl0_A_U_A_Om_E, kM, 0},
};

// Corrections, consulted before kKeysS: rows whose result there would be wrong.
const FourLetterRow kFixesS[] = {
    {u"исус", Decl0_A_U_A_Om_E, kM, 1}, // accusative исуса, not исус
    {u"сакс", Decl0_A_U_A_Om_E, kM, 1}, // a Saxon: animate (animacy 1)
};

// DeclineFourLetterWordT: final letter т, 91 keys, grouped by outcome.
const FourLetterRow kKeysT[] = {
    // Decl0_A_U_0_Om_E, gender 1, animacy 0: 76 keys
    {u"агат", Decl0_A_U_0_Om_E, kM, 0},
    {u"азот", Decl0_A_U_0_Om_E, kM, 0},
    {u"альт", Decl0_A_U_0_Om_E, kM, 0},
    {u"бант", Decl0_A_U_0_Om_E, kM, 0},
    {u"бинт", Decl0_A_U_0_Om_E, kM, 0},
    {u"блат", Decl0_A_U_0_Om_E, kM, 0},
    {u"болт", Decl0_A_U_0_Om_E, kM, 0},
    {u"борт", Decl0_A_U_0_Om_E, kM, 0},
    {u"бунт", Decl0_A_U_0_Om_E, kM, 0},
    {u"бюст", Decl0_A_U_0_Om_E, kM, 0},
    {u"ватт", Decl0_A_U_0_Om_E, kM, 0},
    {u"винт", Decl0_A_U_0_Om_E, kM, 0},
    {u"гнет", Decl0_A_U_0_Om_E, kM, 0},
    {u"гнёт", Decl0_A_U_0_Om_E, kM, 0},
    {u"гост", Decl0_A_U_0_Om_E, kM, 0},
    {u"грот", Decl0_A_U_0_Om_E, kM, 0},
    {u"дзот", Decl0_A_U_0_Om_E, kM, 0},
    {u"дуст", Decl0_A_U_0_Om_E, kM, 0},
    {u"дуэт", Decl0_A_U_0_Om_E, kM, 0},
    {u"жакт", Decl0_A_U_0_Om_E, kM, 0},
    {u"жгут", Decl0_A_U_0_Om_E, kM, 0},
    {u"зонт", Decl0_A_U_0_Om_E, kM, 0},
    {u"кант", Decl0_A_U_0_Om_E, kM, 0},
    {u"кнут", Decl0_A_U_0_Om_E, kM, 0},
    {u"корт", Decl0_A_U_0_Om_E, kM, 0},
    {u"куст", Decl0_A_U_0_Om_E, kM, 0},
    {u"лист", Decl0_A_U_0_Om_E, kM, 0},
    {u"лифт", Decl0_A_U_0_Om_E, kM, 0},
    {u"люфт", Decl0_A_U_0_Om_E, kM, 0},
    {u"март", Decl0_A_U_0_Om_E, kM, 0},
    {u"мост", Decl0_A_U_0_Om_E, kM, 0},
    {u"наст", Decl0_A_U_0_Om_E, kM, 0},
    {u"обет", Decl0_A_U_0_Om_E, kM, 0},
    {u"окот", Decl0_A_U_0_Om_E, kM, 0},
    {u"омут", Decl0_A_U_0_Om_E, kM, 0},
    {u"опыт", Decl0_A_U_0_Om_E, kM, 0},
    {u"осот", Decl0_A_U_0_Om_E, kM, 0},
    {u"пакт", Decl0_A_U_0_Om_E, kM, 0},
    {u"плот", Decl0_A_U_0_Om_E, kM, 0},
    {u"порт", Decl0_A_U_0_Om_E, kM, 0},
    {u"пост", Decl0_A_U_0_Om_E, kM, 0},
    {u"рант", Decl0_A_U_0_Om_E, kM, 0},
    {u"рост", Decl0_A_U_0_Om_E, kM, 0},
    {u"сбыт", Decl0_A_U_0_Om_E, kM, 0},
    {u"свет", Decl0_A_U_0_Om_E, kM, 0},
    {u"скит", Decl0_A_U_0_Om_E, kM, 0},
    {u"скот", Decl0_A_U_0_Om_E, kM, 0},
    {u"слет", Decl0_A_U_0_Om_E, kM, 0},
    {u"слёт", Decl0_A_U_0_Om_E, kM, 0},
    {u"сорт", Decl0_A_U_0_Om_E, kM, 0},
    {u"счет", Decl0_A_U_0_Om_E, kM, 0},
    {u"счёт", Decl0_A_U_0_Om_E, kM, 0},
    {u"такт", Decl0_A_U_0_Om_E, kM, 0},
    {u"тент", Decl0_A_U_0_Om_E, kM, 0},
    {u"тест", Decl0_A_U_0_Om_E, kM, 0},
    {u"торт", Decl0_A_U_0_Om_E, kM, 0},
    {u"тост", Decl0_A_U_0_Om_E, kM, 0},
    {u"улет", Decl0_A_U_0_Om_E, kM, 0},
    {u"улёт", Decl0_A_U_0_Om_E, kM, 0},
    {u"учет", Decl0_A_U_0_Om_E, kM, 0},
    {u"учёт", Decl0_A_U_0_Om_E, kM, 0},
    {u"ушат", Decl0_A_U_0_Om_E, kM, 0},
    {u"факт", Decl0_A_U_0_Om_E, kM, 0},
    {u"фант", Decl0_A_U_0_Om_E, kM, 0},
    {u"финт", Decl0_A_U_0_Om_E, kM, 0},
    {u"флот", Decl0_A_U_0_Om_E, kM, 0},
    {u"форт", Decl0_A_U_0_Om_E, kM, 0},
    {u"фунт", Decl0_A_U_0_Om_E, kM, 0},
    {u"цвет", Decl0_A_U_0_Om_E, kM, 0},
    {u"цент", Decl0_A_U_0_Om_E, kM, 0},
    {u"шест", Decl0_A_U_0_Om_E, kM, 0},
    {u"шмат", Decl0_A_U_0_Om_E, kM, 0},
    {u"шпат", Decl0_A_U_0_Om_E, kM, 0},
    {u"шрот", Decl0_A_U_0_Om_E, kM, 0},
    {u"штат", Decl0_A_U_0_Om_E, kM, 0},
    {u"шунт", Decl0_A_U_0_Om_E, kM, 0},

    // Decl0_A_U_A_Om_E, gender 1, animacy 1: 14 keys
    {u"азат", Decl0_A_U_A_Om_E, kM, 1},
    {u"аист", Decl0_A_U_A_Om_E, kM, 1},
    {u"брат", Decl0_A_U_A_Om_E, kM, 1},
    {u"енот", Decl0_A_U_A_Om_E, kM, 1},
    {u"жмот", Decl0_A_U_A_Om_E, kM, 1},
    {u"крот", Decl0_A_U_A_Om_E, kM, 1},
    {u"плут", Decl0_A_U_A_Om_E, kM, 1},
    {u"поэт", Decl0_A_U_A_Om_E, kM, 1},
    {u"сват", Decl0_A_U_A_Om_E, kM, 1},
    {u"скат", Decl0_A_U_A_Om_E, kM, 1},
    {u"черт", Decl0_A_U_A_Om_E, kM, 1},
    {u"чёрт", Decl0_A_U_A_Om_E, kM, 1},
    {u"шиит", Decl0_A_U_A_Om_E, kM, 1},
    {u"якут", Decl0_A_U_A_Om_E, kM, 1},

    // DeclOt_Ogo_Omu_Ot_Im_Om, gender 1, animacy 0: 1 key
    {u"этот", DeclOt_Ogo_Omu_Ot_Im_Om, kM, 0},
};

} // namespace

const FourLetterTable kFourLetterTableR = {"DeclineFourLetterWordR", kKeysR, {}};
const FourLetterTable kFourLetterTableS = {"DeclineFourLetterWordS", kKeysS, kFixesS};
const FourLetterTable kFourLetterTableT = {"DeclineFourLetterWordT", kKeysT, {}};

QString DeclineFourLetterWordR(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableR);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordS(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableS);
    return index.Decline(word, declCase, pGender, pAnimate);
}

QString DeclineFourLetterWordT(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    static const FourLetterIndex index(kFourLetterTableT);
    return index.Decline(word, declCase, pGender, pAnimate);
}
