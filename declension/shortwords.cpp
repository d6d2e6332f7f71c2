// Words of two and three letters: closed lists of whole words (nouns, pronouns,
// numerals, given names), one row per word. A listed word is declined by its
// builder and gets the row's gender and animacy; any other word comes back
// unchanged with nothing written.
#include <string_view>
#include <vector>

#include "declension/declengine.h"
#include "declension/endingbuilders.h"

namespace {

// A builder as a table holds it: a two-argument builder, or one that takes the animacy.
struct BuilderRef {
    using Plain = QString (*)(const QString&, int);
    using Anim = QString (*)(const QString&, int, int);
    // Both constructors are implicit, so a table row can name a builder function directly and the
    // function's signature decides which pointer is filled. A function of any other signature in a
    // row does not compile.
    constexpr BuilderRef(Plain builder) : plain(builder) {}
    constexpr BuilderRef(Anim builder) : anim(builder) {}
    // Exactly one of the two pointers is set by a constructor and the other keeps its null
    // default. ApplyRule relies on this: it tests `anim` and otherwise calls `plain` without a
    // further check, so a third kind of builder needs its own branch there.
    Plain plain = nullptr;
    Anim anim = nullptr;
};

// What an animacy-taking builder is given: 0, or the animacy the caller passed in
// (the animacy of the noun the word goes with).
enum AnimacyArgument { kNoArgument, kZeroAnimacy, kCallerAnimacy };

// These four go into the gender column of the rows as plain ints, and a match writes them through
// the caller's pGender.
constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
// It shares the animacy column with the real values 0 and 1, so it must differ from both.
// ApplyRule compares against it before writing.
constexpr int kKeep = -1; // animacy not written: the caller's value stays

// One row of a closed list. The rows are written as aggregates, so the last two fields may be left
// out, but a row that needs the last one has to spell out `argument` first, as ёж does with
// kNoArgument. Lists are scanned in order and the first matching row decides, so a second row for
// the same word in one list would have no effect.
struct ShortWordRule {
    // Zero-terminated and stored without its length: SameLetters finds the end by the terminator.
    // It must be spelled in lower case, since letters are compared by exact code, and ё and е
    // count as different letters. That is why лед and лёд each have a row.
    const char16_t* word;
    BuilderRef builder;
    int gender;  // DeclGender written
    // This is the animacy reported back to the caller, separate from the one the builder is given.
    // The row те has 0 here and still declines by the caller's animacy, because its `argument`
    // asks for that.
    int animacy; // 0 or 1 written, or kKeep
    // Matters only for a builder that takes the animacy. Left at its default there, the builder
    // gets 0 and not the caller's value, so a row whose accusative depends on the noun has to say
    // kCallerAnimacy.
    AnimacyArgument argument = kNoArgument;
    // For words whose ё does not survive declension: ёж is handed to its builder as еж. Rows
    // without the flag pass ё through, so мёд reaches its builder as мёд.
    bool yoToYe = false; // every "ё" of the word becomes "е" before the builder runs
};

// Two-letter words.
const ShortWordRule kTwoLetterWords[] = {
    {u"ад", Decl0_A_U_0_Om_E, kM, 0},
    {u"ар", Decl0_A_U_0_Om_E, kM, 0},
    {u"ах", Decl0_A_U_0_Om_E, kM, 0},
    {u"ил", Decl0_A_U_0_Om_E, kM, 0},
    {u"ох", Decl0_A_U_0_Om_E, kM, 0},
    {u"ум", Decl0_A_U_0_Om_E, kM, 0},
    {u"ус", Decl0_A_U_0_Om_E, kM, 0},
    {u"юг", Decl0_A_U_0_Om_E, kM, 0},
    {u"юз", Decl0_A_U_0_Om_E, kM, 0},
    {u"яд", Decl0_A_U_0_Om_E, kM, 0},
    {u"яр", Decl0_A_U_0_Om_E, kM, 0},
    {u"ас", Decl0_A_U_A_Om_E, kM, 1},
    {u"еж", Decl0_A_U_A_Om_E, kM, 1},
    {u"уж", Decl0_A_U_A_Om_E, kM, 1},
    {u"як", Decl0_A_U_A_Om_E, kM, 1},
    {u"ян", Decl0_A_U_A_Om_E, kM, 1},
    {u"ёж", Decl0_A_U_A_Om_E, kM, 1, kNoArgument, true}, // е in every form, as in ежа
    {u"те", Decl0_H_M_Anim_Mi_H, kPl, 0, kCallerAnimacy}, // тех before an animate noun
    {u"та", DeclA_Oj_Oj_U_Oj_Oj, kF, 0},
    {u"щи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"то", DeclO_Ogo_Omu_O_Em_Om, kN, 0},
    {u"он", DeclPronounHe, kM, 0},
    {u"мы", DeclPronounWe, kPl, 1},
    {u"ты", DeclPronounYou, kM, 1},
    {u"вы", DeclPronounYouPlural, kPl, 1},
};

// Three-letter words ending "а".
const ShortWordRule kThreeLetterWordsA[] = {
    {u"уха", DeclA_I_E_U_Oj_E, kF, 0},
    {u"оба", DeclA_Oih_Oim_A_Oimi_Oih, kPl, 0},
    {u"эта", DeclA_Oj_Oj_U_Oj_Oj, kF, 0},
    {u"юга", DeclA_Ov_Am_A_Ami_Ah, kPl, 0},
    {u"юра", DeclA_Y_E_U_Oj_E, kM, 1},
    {u"яна", DeclA_Y_E_U_Oj_E, kF, 1}, // a woman's name
    {u"еда", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"ива", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"ода", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"уфа", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"хна", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"эра", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"юла", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"яма", DeclA_Y_E_U_Oj_E, kF, 0},
    {u"ада", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"аза", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"аса", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"ева", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"ира", DeclA_Y_E_U_Oj_E, kF, 1},
    {u"яга", DeclA_I_E_U_Oj_E, kF, 1}, // genitive яги
    {u"два", DeclNumeralTwo, kPl, 0},
    {u"она", DeclPronounShe, kF, 0},
};

// Three-letter words ending "и".
const ShortWordRule kThreeLetterWordsI[] = {
    {u"мои", Decl0_H_M_Anim_Mi_H, kPl, kKeep, kCallerAnimacy},
    {u"эти", Decl0_H_M_Anim_Mi_H, kPl, kKeep, kCallerAnimacy},
    {u"вши", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 0},
    {u"ежи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"ужи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"очи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"уши", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"дни", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"ели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"оси", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"пни", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"яви", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"геи", DeclI_Ev_Jam_Ev_Jami_Jah, kPl, 1},
    {u"гои", DeclI_Ev_Jam_Ev_Jami_Jah, kPl, 1},
    {u"бои", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"буи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"кии", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"паи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"хуи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"чаи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"реи", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"шеи", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"феи", DeclI_J_Jam_J_Jami_Jah, kPl, 1},
    {u"яки", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"три", DeclNumeralThree, kPl, 0},
    {u"они", DeclPronounThey, kPl, 0},
    {u"уми", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
};

// Three-letter words ending "ы".
const ShortWordRule kThreeLetterWordsY[] = {
    {u"осы", DeclY_0_Am_0_Ami_Ah, kPl, 1},
    {u"оды", DeclY_0_Am_Y_Ami_Ah, kPl, 0},
    {u"узы", DeclY_0_Am_Y_Ami_Ah, kPl, 0},
    {u"эры", DeclY_0_Am_Y_Ami_Ah, kPl, 0},
    {u"асы", DeclY_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"псы", DeclY_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"азы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"ары", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"лбы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"рвы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"рты", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"сны", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"умы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"усы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"швы", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"яды", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
    {u"яры", DeclY_Ov_Am_Y_Ami_Ah, kPl, 0},
};

// Other three-letter words, ordered by builder.
const ShortWordRule kThreeLetterWords[] = {
    {u"нож", Decl0_A_U_0_Om_E, kM, 0}, // ножом
    {u"пыж", Decl0_A_U_0_Om_E, kM, 0}, // пыжом
    {u"акр", Decl0_A_U_0_Om_E, kM, 0},
    {u"акт", Decl0_A_U_0_Om_E, kM, 0},
    {u"аул", Decl0_A_U_0_Om_E, kM, 0},
    {u"аут", Decl0_A_U_0_Om_E, kM, 0},
    {u"баз", Decl0_A_U_0_Om_E, kM, 0},
    {u"бак", Decl0_A_U_0_Om_E, kM, 0},
    {u"бал", Decl0_A_U_0_Om_E, kM, 0},
    {u"бар", Decl0_A_U_0_Om_E, kM, 0},
    {u"бас", Decl0_A_U_0_Om_E, kM, 0},
    {u"бег", Decl0_A_U_0_Om_E, kM, 0},
    {u"бич", Decl0_A_U_0_Om_E, kM, 0},
    {u"боб", Decl0_A_U_0_Om_E, kM, 0},
    {u"бок", Decl0_A_U_0_Om_E, kM, 0},
    {u"бор", Decl0_A_U_0_Om_E, kM, 0},
    {u"бук", Decl0_A_U_0_Om_E, kM, 0},
    {u"бур", Decl0_A_U_0_Om_E, kM, 0},
    {u"быт", Decl0_A_U_0_Om_E, kM, 0},
    {u"вал", Decl0_A_U_0_Om_E, kM, 0},
    {u"век", Decl0_A_U_0_Om_E, kM, 0},
    {u"вес", Decl0_A_U_0_Om_E, kM, 0},
    {u"вид", Decl0_A_U_0_Om_E, kM, 0},
    {u"воз", Decl0_A_U_0_Om_E, kM, 0},
    {u"вуз", Decl0_A_U_0_Om_E, kM, 0},
    {u"вяз", Decl0_A_U_0_Om_E, kM, 0},
    {u"газ", Decl0_A_U_0_Om_E, kM, 0},
    {u"гам", Decl0_A_U_0_Om_E, kM, 0},
    {u"ген", Decl0_A_U_0_Om_E, kM, 0},
    {u"год", Decl0_A_U_0_Om_E, kM, 0},
    {u"гол", Decl0_A_U_0_Om_E, kM, 0},
    {u"гуд", Decl0_A_U_0_Om_E, kM, 0},
    {u"гул", Decl0_A_U_0_Om_E, kM, 0},
    {u"дар", Decl0_A_U_0_Om_E, kM, 0},
    {u"док", Decl0_A_U_0_Om_E, kM, 0},
    {u"дом", Decl0_A_U_0_Om_E, kM, 0},
    {u"дон", Decl0_A_U_0_Om_E, kM, 0},
    {u"дот", Decl0_A_U_0_Om_E, kM, 0},
    {u"дуб", Decl0_A_U_0_Om_E, kM, 0},
    {u"дух", Decl0_A_U_0_Om_E, kM, 0},
    {u"душ", Decl0_A_U_0_Em_E, kM, 0}, // душем
    {u"дым", Decl0_A_U_0_Om_E, kM, 0},
    {u"жар", Decl0_A_U_0_Om_E, kM, 0},
    {u"жим", Decl0_A_U_0_Om_E, kM, 0},
    {u"жир", Decl0_A_U_0_Om_E, kM, 0},
    {u"зад", Decl0_A_U_0_Om_E, kM, 0},
    {u"зал", Decl0_A_U_0_Om_E, kM, 0},
    {u"зев", Decl0_A_U_0_Om_E, kM, 0},
    {u"зоб", Decl0_A_U_0_Om_E, kM, 0},
    {u"зов", Decl0_A_U_0_Om_E, kM, 0},
    {u"зуб", Decl0_A_U_0_Om_E, kM, 0},
    {u"зуд", Decl0_A_U_0_Om_E, kM, 0},
    {u"икс", Decl0_A_U_0_Om_E, kM, 0},
    {u"ион", Decl0_A_U_0_Om_E, kM, 0},
    {u"иск", Decl0_A_U_0_Om_E, kM, 0},
    {u"йод", Decl0_A_U_0_Om_E, kM, 0},
    {u"кал", Decl0_A_U_0_Om_E, kM, 0},
    {u"код", Decl0_A_U_0_Om_E, kM, 0},
    {u"кол", Decl0_A_U_0_Om_E, kM, 0},
    {u"ком", Decl0_A_U_0_Om_E, kM, 0},
    {u"кон", Decl0_A_U_0_Om_E, kM, 0},
    {u"куб", Decl0_A_U_0_Om_E, kM, 0},
    {u"куш", Decl0_A_U_0_Em_E, kM, 0}, // кушем
    {u"лад", Decl0_A_U_0_Om_E, kM, 0},
    {u"лаз", Decl0_A_U_0_Om_E, kM, 0},
    {u"лак", Decl0_A_U_0_Om_E, kM, 0},
    {u"лес", Decl0_A_U_0_Om_E, kM, 0},
    {u"лик", Decl0_A_U_0_Om_E, kM, 0},
    {u"лов", Decl0_A_U_0_Om_E, kM, 0},
    {u"лом", Decl0_A_U_0_Om_E, kM, 0},
    {u"лот", Decl0_A_U_0_Om_E, kM, 0},
    {u"луг", Decl0_A_U_0_Om_E, kM, 0},
    {u"лук", Decl0_A_U_0_Om_E, kM, 0},
    {u"луч", Decl0_A_U_0_Om_E, kM, 0},
    {u"люк", Decl0_A_U_0_Om_E, kM, 0},
    {u"мак", Decl0_A_U_0_Om_E, kM, 0},
    {u"мат", Decl0_A_U_0_Om_E, kM, 0},
    {u"мах", Decl0_A_U_0_Om_E, kM, 0},
    {u"мед", Decl0_A_U_0_Om_E, kM, 0},
    {u"мел", Decl0_A_U_0_Om_E, kM, 0},
    {u"мех", Decl0_A_U_0_Om_E, kM, 0},
    {u"меч", Decl0_A_U_0_Om_E, kM, 0},
    {u"миг", Decl0_A_U_0_Om_E, kM, 0},
    {u"мир", Decl0_A_U_0_Om_E, kM, 0},
    {u"миф", Decl0_A_U_0_Om_E, kM, 0},
    {u"мол", Decl0_A_U_0_Om_E, kM, 0},
    {u"мор", Decl0_A_U_0_Om_E, kM, 0},
    {u"мыс", Decl0_A_U_0_Om_E, kM, 0},
    {u"мяч", Decl0_A_U_0_Om_E, kM, 0},
    {u"мёд", Decl0_A_U_0_Om_E, kM, 0},
    {u"низ", Decl0_A_U_0_Om_E, kM, 0},
    {u"нос", Decl0_A_U_0_Om_E, kM, 0},
    {u"нюх", Decl0_A_U_0_Om_E, kM, 0},
    {u"опт", Decl0_A_U_0_Om_E, kM, 0},
    {u"паз", Decl0_A_U_0_Om_E, kM, 0},
    {u"пар", Decl0_A_U_0_Om_E, kM, 0},
    {u"пас", Decl0_A_U_0_Om_E, kM, 0},
    {u"пат", Decl0_A_U_0_Om_E, kM, 0},
    {u"пах", Decl0_A_U_0_Om_E, kM, 0},
    {u"пик", Decl0_A_U_0_Om_E, kM, 0},
    {u"пир", Decl0_A_U_0_Om_E, kM, 0},
    {u"пол", Decl0_A_U_0_Om_E, kM, 0},
    {u"пуд", Decl0_A_U_0_Om_E, kM, 0},
    {u"пул", Decl0_A_U_0_Om_E, kM, 0},
    {u"пуп", Decl0_A_U_0_Om_E, kM, 0},
    {u"пух", Decl0_A_U_0_Om_E, kM, 0},
    {u"пыл", Decl0_A_U_0_Om_E, kM, 0},
    {u"раз", Decl0_A_U_0_Om_E, kM, 0},
    {u"рев", Decl0_A_U_0_Om_E, kM, 0},
    {u"рис", Decl0_A_U_0_Om_E, kM, 0},
    {u"риф", Decl0_A_U_0_Om_E, kM, 0},
    {u"рог", Decl0_A_U_0_Om_E, kM, 0},
    {u"род", Decl0_A_U_0_Om_E, kM, 0},
    {u"рок", Decl0_A_U_0_Om_E, kM, 0},
    {u"ром", Decl0_A_U_0_Om_E, kM, 0},
    {u"рык", Decl0_A_U_0_Om_E, kM, 0},
    {u"ряд", Decl0_A_U_0_Om_E, kM, 0},
    {u"рёв", Decl0_A_U_0_Om_E, kM, 0},
    {u"сад", Decl0_A_U_0_Om_E, kM, 0},
    {u"сан", Decl0_A_U_0_Om_E, kM, 0},
    {u"сев", Decl0_A_U_0_Om_E, kM, 0},
    {u"сок", Decl0_A_U_0_Om_E, kM, 0},
    {u"сор", Decl0_A_U_0_Om_E, kM, 0},
    {u"суд", Decl0_A_U_0_Om_E, kM, 0},
    {u"сук", Decl0_A_U_0_Om_E, kM, 0},
    {u"суп", Decl0_A_U_0_Om_E, kM, 0},
    {u"сыр", Decl0_A_U_0_Om_E, kM, 0},
    {u"таз", Decl0_A_U_0_Om_E, kM, 0},
    {u"тип", Decl0_A_U_0_Om_E, kM, 0},
    {u"тир", Decl0_A_U_0_Om_E, kM, 0},
    {u"тиф", Decl0_A_U_0_Om_E, kM, 0},
    {u"ток", Decl0_A_U_0_Om_E, kM, 0},
    {u"тол", Decl0_A_U_0_Om_E, kM, 0},
    {u"том", Decl0_A_U_0_Om_E, kM, 0},
    {u"тон", Decl0_A_U_0_Om_E, kM, 0},
    {u"туз", Decl0_A_U_A_Om_E, kM, 1}, // animate: accusative туза
    {u"тук", Decl0_A_U_0_Om_E, kM, 0},
    {u"тур", Decl0_A_U_0_Om_E, kM, 0},
    {u"тыл", Decl0_A_U_0_Om_E, kM, 0},
    {u"тын", Decl0_A_U_0_Om_E, kM, 0},
    {u"тюк", Decl0_A_U_0_Om_E, kM, 0},
    {u"уют", Decl0_A_U_0_Om_E, kM, 0},
    {u"фен", Decl0_A_U_0_Om_E, kM, 0},
    {u"фол", Decl0_A_U_0_Om_E, kM, 0},
    {u"фон", Decl0_A_U_0_Om_E, kM, 0},
    {u"фут", Decl0_A_U_0_Om_E, kM, 0},
    {u"хер", Decl0_A_U_0_Om_E, kM, 0},
    {u"ход", Decl0_A_U_0_Om_E, kM, 0},
    {u"хор", Decl0_A_U_0_Om_E, kM, 0},
    {u"цех", Decl0_A_U_0_Om_E, kM, 0},
    {u"чад", Decl0_A_U_0_Om_E, kM, 0},
    {u"чан", Decl0_A_U_0_Om_E, kM, 0},
    {u"час", Decl0_A_U_0_Om_E, kM, 0},
    {u"чек", Decl0_A_U_0_Om_E, kM, 0},
    {u"чин", Decl0_A_U_0_Om_E, kM, 0},
    {u"чих", Decl0_A_U_0_Om_E, kM, 0},
    {u"чуб", Decl0_A_U_0_Om_E, kM, 0},
    {u"шаг", Decl0_A_U_0_Om_E, kM, 0},
    {u"шар", Decl0_A_U_0_Om_E, kM, 0},
    {u"шик", Decl0_A_U_0_Om_E, kM, 0},
    {u"шип", Decl0_A_U_0_Om_E, kM, 0},
    {u"шиш", Decl0_A_U_0_Om_E, kM, 0},
    {u"шок", Decl0_A_U_0_Om_E, kM, 0},
    {u"шум", Decl0_A_U_0_Om_E, kM, 0},
    {u"щит", Decl0_A_U_0_Om_E, kM, 0},
    {u"щуп", Decl0_A_U_0_Om_E, kM, 0},
    {u"ямб", Decl0_A_U_0_Om_E, kM, 0},
    {u"ярд", Decl0_A_U_0_Om_E, kM, 0},
    {u"муж", Decl0_A_U_A_Em_E, kM, 1},
    {u"паж", Decl0_A_U_A_Om_E, kM, 1}, // пажом
    {u"сыч", Decl0_A_U_A_Om_E, kM, 1}, // a bird: моего сыча
    {u"бес", Decl0_A_U_A_Om_E, kM, 1},
    {u"бог", Decl0_A_U_A_Om_E, kM, 1},
    {u"бык", Decl0_A_U_A_Om_E, kM, 1},
    {u"вол", Decl0_A_U_A_Om_E, kM, 1},
    {u"вор", Decl0_A_U_A_Om_E, kM, 1},
    {u"гад", Decl0_A_U_A_Om_E, kM, 1},
    {u"гид", Decl0_A_U_A_Om_E, kM, 1},
    {u"дед", Decl0_A_U_A_Om_E, kM, 1},
    {u"дог", Decl0_A_U_A_Om_E, kM, 1},
    {u"ерш", Decl0_A_U_A_Om_E, kM, 1},
    {u"жид", Decl0_A_U_A_Om_E, kM, 1},
    {u"жук", Decl0_A_U_A_Om_E, kM, 1},
    {u"зав", Decl0_A_U_A_Om_E, kM, 1},
    {u"зам", Decl0_A_U_A_Om_E, kM, 1},
    {u"йог", Decl0_A_U_A_Om_E, kM, 1},
    {u"кит", Decl0_A_U_A_Om_E, kM, 1},
    {u"кок", Decl0_A_U_A_Om_E, kM, 1},
    {u"кот", Decl0_A_U_A_Om_E, kM, 1},
    {u"кум", Decl0_A_U_A_Om_E, kM, 1},
    {u"лещ", Decl0_A_U_A_Om_E, kM, 1},
    {u"лис", Decl0_A_U_A_Om_E, kM, 1},
    {u"лор", Decl0_A_U_A_Om_E, kM, 1},
    {u"лох", Decl0_A_U_A_Om_E, kM, 1},
    {u"маг", Decl0_A_U_A_Om_E, kM, 1},
    {u"мул", Decl0_A_U_A_Om_E, kM, 1},
    {u"мэр", Decl0_A_U_A_Om_E, kM, 1},
    {u"пан", Decl0_A_U_A_Om_E, kM, 1},
    {u"поп", Decl0_A_U_A_Om_E, kM, 1},
    {u"пэр", Decl0_A_U_A_Om_E, kM, 1},
    {u"раб", Decl0_A_U_A_Om_E, kM, 1},
    {u"рак", Decl0_A_U_A_Om_E, kM, 1},
    {u"сом", Decl0_A_U_A_Om_E, kM, 1},
    {u"сын", Decl0_A_U_A_Om_E, kM, 1},
    {u"сэр", Decl0_A_U_A_Om_E, kM, 1},
    {u"хам", Decl0_A_U_A_Om_E, kM, 1},
    {u"хан", Decl0_A_U_A_Om_E, kM, 1},
    {u"хек", Decl0_A_U_A_Om_E, kM, 1},
    {u"хях", Decl0_A_U_A_Om_E, kM, 1},
    {u"чех", Decl0_A_U_A_Om_E, kM, 1},
    {u"чиж", Decl0_A_U_A_Om_E, kM, 1},
    {u"шах", Decl0_A_U_A_Om_E, kM, 1},
    {u"шеф", Decl0_A_U_A_Om_E, kM, 1},
    {u"шут", Decl0_A_U_A_Om_E, kM, 1},
    {u"ёрш", Decl0_A_U_A_Om_E, kM, 1, kNoArgument, true},
    {u"ваш", Decl0_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy}, // вашего before an animate noun
    {u"наш", Decl0_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy}, // нашего before an animate noun
    {u"все", Decl0_H_M_Anim_Mi_H, kPl, kKeep, kCallerAnimacy},
    {u"сам", Decl0_Ogo_Omu_Anim_Im_Om, kM, 1, kCallerAnimacy}, // самого before an animate noun
    {u"всё", DeclE_Ego_Emu_E_Em_Em, kN, 0},
    {u"мое", DeclE_Ego_Emu_E_Im_Em, kN, 0},
    {u"моё", DeclE_Ego_Emu_E_Im_Em, kN, 0},
    {u"лед", DeclEd_Qda_Qdu_Ed_Qdom_Qde, kM, 0},
    {u"лёд", DeclEd_Qda_Qdu_Ed_Qdom_Qde, kM, 0},
    {u"сей", DeclEj_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy},
    {u"лен", DeclEn_Qna_Qnu_En_Qnom_Qne, kM, 0},
    {u"лён", DeclEn_Qna_Qnu_En_Qnom_Qne, kM, 0},
    {u"пес", DeclEs_Sa_Su_Sa_Som_Se, kM, 1}, // animate: accusative пса
    {u"пёс", DeclEs_Sa_Su_Sa_Som_Se, kM, 1}, // animate: accusative пса
    {u"лев", DeclEv_Qva_Qvu_Qva_Qvom_Qve, kM, 1},
    {u"сие", DeclIe_Ego_Emu_Ie_Im_Em, kN, 0},
    {u"мой", DeclJ_Ego_Emu_Anim_Im_Em, kM, 0, kCallerAnimacy},
    {u"бой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"буй", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"вой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"кий", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"лай", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"май", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"пай", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"рай", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"рой", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"хуй", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"чай", DeclJ_Ja_Ju_J_Em_E, kM, 0},
    {u"вся", DeclJa_Ej_Ej_Ju_Ej_Ej, kF, 0},
    {u"моя", DeclJa_Ej_Ej_Ju_Ej_Ej, kF, 0},
    {u"имя", DeclJa_Eni_Eni_Ja_Enem_Eni, kN, 0},
    {u"рея", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"соя", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"тля", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"шея", DeclJa_I_E_Ju_Ej_E, kF, 0},
    {u"аня", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"зоя", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"оля", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"рая", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"фея", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"эля", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"юля", DeclJa_I_E_Ju_Ej_E, kF, 1},
    {u"две", DeclNumeralTwo, kPl, 0},
    {u"сто", DeclO_A_A_O_A_A, kPl, 0},
    {u"дно", DeclO_A_U_O_Om_E, kN, 0},
    {u"зло", DeclO_A_U_O_Om_E, kN, 0},
    {u"иго", DeclO_A_U_O_Om_E, kN, 0},
    {u"око", DeclO_A_U_O_Om_E, kN, 0},
    {u"ухо", DeclO_A_U_O_Om_E, kN, 0},
    {u"эхо", DeclO_A_U_O_Om_E, kN, 0},
    {u"это", DeclO_Ogo_Omu_O_Im_Om, kN, 0},
    {u"лоб", DeclOb_Ba_Bu_Ob_Bom_Be, kM, 0},
    {u"мох", DeclOh_Ha_Hu_Oh_Hom_He, kM, 0}, // мха, мхом
    {u"сон", DeclOn_Na_Nu_On_Nom_Ne, kM, 0},
    {u"тот", DeclOt_Ogo_Omu_Anim_Em_Om, kM, 0, kCallerAnimacy}, // того before an animate noun
    {u"рот", DeclOt_Ta_Tu_Ot_Tom_Te, kM, 0},
    {u"ров", DeclOv_Va_Vu_Ov_Vom_Ve, kM, 0},
    {u"шов", DeclOv_Va_Vu_Ov_Vom_Ve, kM, 0},
    {u"оно", DeclPronounHe, kN, 0},
    {u"что", DeclPronounWhat, kN, 0},
    {u"кто", DeclPronounWho, kM, 1},
    {u"ель", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"ось", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"явь", DeclQ_I_I_Q_Qju_I, kF, 0},
    {u"гей", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
    {u"гой", DeclX_Ja_Ju_Ja_Em_E, kM, 1},
};

// Pronouns and adjective-like words of the lists whose accusative does not follow
// the animacy of the noun they go with (those that do, эти, мои, все, show it by
// their forms).
constexpr std::u16string_view kModifierWords[] = {
    u"он", u"мы", u"ты", u"вы", u"та", u"то", u"она", u"оно", u"они", u"эта", u"это",
    u"моя", u"мое", u"моё", u"вся", u"всё", u"сие", u"оба", u"кто", u"что",
};
// Checked at compile time because the failure would otherwise be silent: IsShortModifierWord
// returns false on length alone, so a four-letter word added to the list would never be found.
// Widening the list means changing the bounds in both places.
static_assert([] {
    for (const std::u16string_view word : kModifierWords)
        if (word.size() < 2 || word.size() > 3)
            return false;
    return true;
}(), "IsShortModifierWord turns away the words of other lengths");

// Carries out a matched row: builds the form, then reports gender and animacy. Both pointers must
// be valid here, as pGender is written for every row and pAnimate is read or written by every row
// of the lists. `word` is taken by value, so the ё replacement below does not reach the caller's
// string.
QString ApplyRule(const ShortWordRule& rule, QString word, int declCase, int* pGender, int* pAnimate)
{
    // Has to come before the builder call, since the builder works from the spelling it is given.
    // The nominative is built from the е spelling too.
    if (rule.yoToYe)
        word.replace(QChar(u'ё'), QChar(u'е'));
    // The form is built before anything is written back, because *pAnimate is both input and
    // output. For те with a caller's animacy of 1, the builder gets 1 and only then is *pAnimate
    // set to 0. With the order reversed the builder would see 0 and the animate accusative would
    // be lost.
    QString result;
    // Anything but kCallerAnimacy gives the builder 0. So ваш passes on whatever the caller had in
    // *pAnimate, which means the caller must have set it to the noun's animacy before the call.
    if (rule.builder.anim)
        result = rule.builder.anim(word, declCase, rule.argument == kCallerAnimacy ? *pAnimate : 0);
    else
        result = rule.builder.plain(word, declCase);
    *pGender = rule.gender;
    // For мои, эти and все the caller's value stays as it was, so an animacy of 1 taken from the
    // noun is still 1 after the call. Other rows replace it.
    if (rule.animacy != kKeep)
        *pAnimate = rule.animacy;
    return result;
}

// Whether the listed word and the word agree in their first `letters` letters (both
// having that many), or as whole words when `letters` is 0. Compared letter by letter
// from the start, so that the lists are scanned without measuring every listed word.
bool SameLetters(const char16_t* listed, const QString& word, qsizetype letters)
{
    // With `letters` at 0 the length to compare is the word's own, so the listed word still has to
    // be checked for being longer; the last line does that.
    const qsizetype compared = letters == 0 ? word.size() : letters;
    // Can only fail for a fixed number of letters: a one-letter word is turned away when two are
    // asked for, before at(i) would read past its end.
    if (word.size() < compared)
        return false;
    // The test for the terminator comes first and ends the scan of a listed word shorter than the
    // word, so nothing beyond the terminator is read. Listed он against она stops at the third
    // position, where the listed word has its zero.
    for (qsizetype i = 0; i < compared; ++i) {
        if (listed[i] == 0 || listed[i] != word.at(i).unicode())
            return false;
    }
    // For whole words the listed one must end here too: listed она against он agrees in two
    // letters, but listed[2] is а, so it is no match. The index is in range because the loop has
    // seen only non-zero letters before it. An empty word compares nothing and fails here against
    // a non-empty listed word. In prefix mode the rest of both words is ignored.
    return letters != 0 || listed[compared] == 0;
}

// Compares the first `letters` letters of the word with the row's word, or the whole
// word when `letters` is 0.
template <size_t N>
QString Lookup(const ShortWordRule (&rules)[N], qsizetype letters, const QString& word, int declCase,
               int* pGender, int* pAnimate)
{
    // A plain scan from the top, with the array length taken from the type. The word given to
    // ApplyRule is the caller's, not the row's, so in prefix mode its remaining letters go to the
    // builder unchecked.
    for (const ShortWordRule& rule : rules) {
        if (SameLetters(rule.word, word, letters))
            return ApplyRule(rule, word, declCase, pGender, pAnimate);
    }
    // No match: neither pointer has been touched. The returned string alone does not tell a caller
    // this, since a listed word can also have forms spelled like the word itself, such as the
    // accusative дом.
    return word;
}

// A list of whole words by first letter (а to я, and one bucket for any other first
// character), each bucket in list order so that the first listed row that matches is
// still the one found. The list of three-letter words is long, and most words that
// reach it are in no list at all.
class FirstLetterIndex {
public:
    // Keeps pointers to the rows and copies none of them, so the array must outlive the index. The
    // tables here are namespace-scope constants and do.
    template <size_t N>
    explicit FirstLetterIndex(const ShortWordRule (&rules)[N])
    {
        // Filing and searching must use the same Bucket function, or a listed word would be looked
        // for in a bucket it was never put into.
        for (const ShortWordRule& rule : rules)
            m_buckets[Bucket(rule.word[0])].push_back(&rule);
    }

    // Gives the same answer as the free Lookup with `letters` at 0, but reads only the rows that
    // share the word's first letter. For дом that is the д bucket, from дар to дно, and not the
    // whole list. It changes nothing in the index, so concurrent calls can share one.
    QString Lookup(const QString& word, int declCase, int* pGender, int* pAnimate) const
    {
        // Needed before at(0), which requires a non-empty string.
        if (word.isEmpty())
            return word;
        for (const ShortWordRule* rule : m_buckets[Bucket(word.at(0).unicode())]) {
            // The shared bucket holds different first letters, and rows of one letter differ
            // further on, so the whole word is still compared, first letter included.
            if (SameLetters(rule->word, word, 0))
                return ApplyRule(*rule, word, declCase, pGender, pAnimate);
        }
        return word;
    }

private:
    // The letters а to я are 32 consecutive UTF-16 codes and take buckets 0 to 31, which leaves 32
    // as the next free index.
    static constexpr int kOther = 32;
    // а gives 0, б gives 1 and я gives 31. The letter ё lies outside that run of codes, so ёрш is
    // filed under kOther and found there. Capitals, Latin letters and digits land in the same
    // bucket and match nothing unless a row begins with them.
    static int Bucket(char16_t first) { return first >= u'а' && first <= u'я' ? int(first - u'а') : kOther; }

    // One more than kOther, so that kOther itself is a valid index. The vectors do not own the
    // rows they point to.
    std::vector<const ShortWordRule*> m_buckets[kOther + 1];
};

} // namespace

// Expects lower case, as letters are compared by code and nothing is folded here. A false result
// does not mean that the word is a noun: эти, мой and тот are not in the list and give false as
// well.
bool IsShortModifierWord(const QString& lowerWord)
{
    // The listed words have two or three letters: a word of another length is
    // turned away before the list is read.
    const qsizetype size = lowerWord.size();
    if (size < 2 || size > 3)
        return false;
    // A view into lowerWord's own buffer, so nothing is copied; it is used only while the argument
    // is alive. Comparing views includes their lengths, so он does not match она.
    const std::u16string_view word(QStringView(lowerWord).utf16(), std::size_t(size));
    for (const std::u16string_view listed : kModifierWords)
        if (word == listed)
            return true;
    return false;
}

// Compares whole words, so a word of another length simply finds no row. The unnamed last int* is
// ignored here and in the four handlers below; it gives the five of them the same signature.
QString DeclineTwoLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    return Lookup(kTwoLetterWords, 0, word, declCase, pGender, pAnimate);
}

// Serves the three-letter words outside the а, и and ы lists. Their final letter is not fixed, and
// мое, моё, мой and моя differ only there, so the whole word has to be compared.
QString DeclineThreeLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    // Built on the first call and kept for the rest of the program. C++ lets one thread construct
    // a local static while others wait, and after that it is only read.
    static const FirstLetterIndex index(kThreeLetterWords);
    return index.Lookup(word, declCase, pGender, pAnimate);
}

// The three handlers below are chosen by the final letter, so they compare only the
// first two letters.
QString DeclineThreeLetterWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    // With the final а settled by the caller, two letters identify the word, and the second one
    // matters: юга is plural, юра masculine and animate, юла feminine.
    return Lookup(kThreeLetterWordsA, 2, word, declCase, pGender, pAnimate);
}

// The caller must pass a three-letter word ending in и, because neither the length nor the ending
// is tested here. Both ежа and ежик would match the row of ежи and be handed to its plural
// builder.
QString DeclineThreeLetterWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    // The rows мои and эти read the caller's animacy and leave it in place; the others set it to 0
    // or 1.
    return Lookup(kThreeLetterWordsI, 2, word, declCase, pGender, pAnimate);
}

// Has the same precondition as the handler for и, with ы as the final letter.
QString DeclineThreeLetterWordY(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    // For асы the letters а and с select an animate row, while азы, one letter away, selects an
    // inanimate one with a different builder. Comparing fewer than two letters would confuse them.
    return Lookup(kThreeLetterWordsY, 2, word, declCase, pGender, pAnimate);
}
