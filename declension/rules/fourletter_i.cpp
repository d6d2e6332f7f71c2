// Four-letter words ending "и": plurals of every kind, plural-only nouns and the
// plural pronouns and determiners. Every row writes the plural.
#include "declension/endingbuilders.h"
#include "declension/rules/fourlettertable.h"

namespace {

// Inflects a fixed vocabulary of Russian plural forms by table lookup rather than by general
// spelling rules. A row pairs the nominative spelling with an ending builder, the gender and
// animacy to report, and sometimes a flag that brings in the animacy supplied by the caller.
// Builder names list endings in the order nominative, genitive, dative, accusative, instrumental,
// prepositional, with 0 for no ending and Q for a soft sign. The rows and their corrections are
// joined in one table, an index is built from it on the first call, and the public function
// forwards its arguments to that index.
constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
// Stands in the gender field because Russian plurals do not distinguish gender in agreement: реки,
// from a feminine noun, and баки, from a masculine one, both report 4. What does differ between
// such nouns is the genitive, рек against баков, and that is settled by the builder chosen for the
// row, not by this value. A new row therefore needs the right builder even though its gender field
// looks the same as its neighbours'.
constexpr int kPl = kDeclPlural;
// Fills the animacy field of свои and твои, which agree with a noun and so have no animacy of
// their own to report. The other rows give a definite 0 or 1. Putting 0 here instead would declare
// these determiners inanimate, although своих друзей is as valid as свои книги.
constexpr int kNotWritten = FourLetterRow::kNotWritten;
// Set on rows whose builder has Anim in the accusative place, here свои and твои. Their accusative
// copies the genitive for an animate noun and the nominative for an inanimate one: вижу своих
// друзей, but вижу свои книги. The spelling of the word cannot decide between the two, so the
// caller has to. Rows with a fixed accusative leave this field out, since their builder already
// names the ending.
constexpr FourLetterArgument kCallerAnimacy = FourLetterArgument::CallerAnimacy;

// DeclineFourLetterWordI: final letter и, 207 keys, grouped by outcome.
const FourLetterRow kKeysI[] = {
    // DeclI_Ej_Jam_I_Jami_Jah, gender 4, animacy 0: 46 keys
    {u"боли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"были", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"веси", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"выси", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"вязи", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"гели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"дали", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"дани", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"доли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"зыби", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"зяби", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"кили", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"копи", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"лари", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"люли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"ляли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"мази", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"мели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"нити", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"ноли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"нули", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"огни", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"пади", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"пени", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"пути", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"рати", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"рези", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"роли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"рули", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сани", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сени", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сети", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сини", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"сипи", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"соли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"тени", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"топи", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"угли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"цели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"цепи", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"шали", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"шири", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"щели", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"юани", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},
    {u"ясли", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0},

    // DeclI_0_Am_I_Ami_Ah, gender 4, animacy 0: 38 keys
    {u"веки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"вехи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"дачи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"деки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"дуги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"души", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"каши", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"кожи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"кучи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"кущи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"лиги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"ложи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"лужи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"лыжи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"муки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"неги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"ниши", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"ноги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"ноши", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"пики", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"пущи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"реки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"рожи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"рощи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"руки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"саги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"сохи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"тоги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"туги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"тучи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"туши", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"тяги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"фиги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"фуги", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"чаши", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"чащи", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"щеки", DeclI_0_Am_I_Ami_Ah, kPl, 0},
    {u"щёки", DeclI_0_Am_I_Ami_Ah, kPl, 0},

    // DeclI_Ov_Am_I_Ami_Ah, gender 4, animacy 0: 21 keys
    {u"баки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"буки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"доки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"духи", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"иски", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"лаки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"лики", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"луки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"люки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"маки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"махи", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"мехи", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"миги", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"очки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"соки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"токи", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"тюки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"чеки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"чихи", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"шаги", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},
    {u"шоки", DeclI_Ov_Am_I_Ami_Ah, kPl, 0},

    // DeclI_Ej_Jam_Ej_Jami_Jah, gender 4, animacy 1: 15 keys
    {u"бати", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"гуси", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"дяди", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"зяти", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"кони", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"лани", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"лоси", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"луни", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"рыси", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"тати", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"тети", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"тёти", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"тяти", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"хори", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},
    {u"цари", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1},

    // DeclI_Ej_Am_I_Ami_Ah, gender 4, animacy 0: 14 keys
    {u"вещи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"лучи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"межи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"мечи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"мощи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"мячи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"ножи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"ночи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"печи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"пыжи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"речи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"сечи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"течи", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},
    {u"шиши", DeclI_Ej_Am_I_Ami_Ah, kPl, 0},

    // DeclI_Ov_Am_Ov_Ami_Ah, gender 4, animacy 1: 12 keys
    {u"боги", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"доги", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"жуки", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"йоги", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"коки", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"лохи", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"ляхи", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"маги", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"раки", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"хеки", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"чехи", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},
    {u"шахи", DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1},

    // DeclI_Q_Jam_I_Jami_Jah, gender 4, animacy 0: 10 keys
    {u"бани", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"бури", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"гири", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"дули", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"дыни", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"зори", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"мили", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"пули", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"сиси", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},
    {u"хари", DeclI_Q_Jam_I_Jami_Jah, kPl, 0},

    // DeclI_0_Am_0_Ami_Ah, gender 4, animacy 1: 7 keys
    {u"бяки", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"мухи", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"суки", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"тещи", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"тёщи", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"щуки", DeclI_0_Am_0_Ami_Ah, kPl, 1},
    {u"юнги", DeclI_0_Am_0_Ami_Ah, kPl, 1},

    // DeclI_Ej_Am_Ej_Ami_Ah, gender 4, animacy 1: 7 keys
    {u"бичи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"лещи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"мужи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"мыши", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"пажи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"сычи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},
    {u"чижи", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1},

    // DeclI_Ev_Jam_I_Jami_Jah, gender 4, animacy 0: 7 keys
    {u"елеи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"клеи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"обои", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"сбои", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"слои", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"удои", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},
    {u"ульи", DeclI_Ev_Jam_I_Jami_Jah, kPl, 0},

    // DeclKi_Ok_Kam_Ki_Kami_Kah, gender 4, animacy 0: 6 keys
    {u"арки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},
    {u"елки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},
    {u"ёлки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},
    {u"юбки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},
    {u"явки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},
    {u"ямки", DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0},

    // DeclI_J_Jam_I_Jami_Jah, gender 4, animacy 0: 5 keys
    {u"арии", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"идеи", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"сваи", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"стаи", DeclI_J_Jam_I_Jami_Jah, kPl, 0},
    {u"унии", DeclI_J_Jam_I_Jami_Jah, kPl, 0},

    // DeclI_Ih_Im_Ih_Imi_Ih, gender 4, animacy 0: 3 keys
    {u"ваши", DeclI_Ih_Im_Ih_Imi_Ih, kPl, 0},
    {u"наши", DeclI_Ih_Im_Ih_Imi_Ih, kPl, 0},
    {u"одни", DeclI_Ih_Im_Ih_Imi_Ih, kPl, 0},

    // Decl0_H_M_Anim_Mi_H with the caller's animacy, gender 4, animacy not written: 2 keys
    {u"свои", Decl0_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},
    {u"твои", Decl0_H_M_Anim_Mi_H, kPl, kNotWritten, kCallerAnimacy},

    // DeclI_Ej_Jam_Ej_Qmi_Jah, gender 4, animacy 1: 2 keys
    {u"дети", DeclI_Ej_Jam_Ej_Qmi_Jah, kPl, 1},
    {u"люди", DeclI_Ej_Jam_Ej_Qmi_Jah, kPl, 1},

    // DeclI_J_Jam_J_Jami_Jah, gender 4, animacy 1: 2 keys
    {u"змеи", DeclI_J_Jam_J_Jami_Jah, kPl, 1},
    {u"швеи", DeclI_J_Jam_J_Jami_Jah, kPl, 1},

    // DeclI_Ov_Am_I_Ami_Ah, gender 4, animacy 1: 2 keys
    {u"быки", DeclI_Ov_Am_I_Ami_Ah, kPl, 1},
    {u"рыки", DeclI_Ov_Am_I_Ami_Ah, kPl, 1},

    // DeclI_Q_Jam_I_Jami_Jah, gender 4, animacy 1: 2 keys
    {u"няни", DeclI_Q_Jam_I_Jami_Jah, kPl, 1},
    {u"сони", DeclI_Q_Jam_I_Jami_Jah, kPl, 1},

    // DeclKi_Ek_Kam_Ki_Kami_Kah, gender 4, animacy 0: 2 keys
    {u"ушки", DeclKi_Ek_Kam_Ki_Kami_Kah, kPl, 0},
    {u"юшки", DeclKi_Ek_Kam_Ki_Kami_Kah, kPl, 0},

    // DeclI_Ej_Am_I_Ami_Ah, gender 4, animacy 1: 1 key
    {u"ерши", DeclI_Ej_Am_I_Ami_Ah, kPl, 1},

    // DeclI_Ej_Jam_Ej_Jami_Jah, gender 4, animacy 0: 1 key
    {u"пяди", DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 0},

    // DeclI_Ih_Im_Ih_Imi_Ih, gender 4, animacy 1: 1 key
    {u"сами", DeclI_Ih_Im_Ih_Imi_Ih, kPl, 1},

    // DeclKi_Ok_Kam_Ok_Kami_Kah, gender 4, animacy 1: 1 key
    {u"утки", DeclKi_Ok_Kam_Ok_Kami_Kah, kPl, 1},
};

// Corrections, consulted before kKeysI: rows whose result there would be wrong.
const FourLetterRow kFixesI[] = {
    {u"ерши", DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1}, // animate: accusative ершей, not ерши
    {u"няни", DeclI_Q_Jam_Q_Jami_Jah, kPl, 1}, // animate: accusative нянь, not няни
    {u"сони", DeclI_Q_Jam_Q_Jami_Jah, kPl, 1}, // animate: accusative сонь, not сони
    {u"пяди", DeclI_Ej_Jam_I_Jami_Jah, kPl, 0}, // inanimate: accusative пяди, not пядей
};

} // namespace

// The order of the two arrays matters: both hold the same row type, and the second is the one that
// takes precedence. For ерши the first array's builder gives the accusative ерши, while the row in
// the second gives ершей. Both rows carry animacy 1, which shows that the animacy field is only
// reported and does not select the ending; to change an accusative, change the builder. A spelling
// present in both arrays takes its whole result from the correction, so a correction row must be
// complete, with gender and animacy as well as the builder.
const FourLetterTable kFourLetterTableI = {"DeclineFourLetterWordI", kKeysI, kFixesI};

// Expects the nominative plural as listed, such as дети, not the singular or another case.
// Spellings with е and ё are separate keys, as with тети and тёти, so a word that can be written
// both ways needs a row for each. For свои and твои the caller's animacy comes in through
// pAnimate, so it must be set before the call; for nouns the same pointer serves to report the
// row's animacy. The last parameter is unnamed and ignored, so nothing is read from it or written
// to it.
QString DeclineFourLetterWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int*)
{
    // Being a local static, the index is built once, on the first call, and reused afterwards;
    // without static, the 207 rows and their corrections would be indexed again for every word.
    // Since C++11 this initialization is also guarded against simultaneous first calls from
    // several threads. The table passed in has static storage duration, so it stays valid between
    // calls even if the index refers back to it; a temporary table would not give that guarantee.
    static const FourLetterIndex index(kFourLetterTableI);
    // Finds the row and lets its builder form the requested case. For дети the row is
    // DeclI_Ej_Jam_Ej_Qmi_Jah: the final и is dropped and the endings give детей, детям, детей,
    // детьми, детях, with gender 4 and animacy 1 reported. For няни the correction is used, so the
    // accusative is нянь, the same as the genitive. For свои nothing is dropped: the builder adds
    // to the whole word, giving своих, своим, своими, and the accusative is своих or свои
    // according to the caller's animacy.
    return index.Decline(word, declCase, pGender, pAnimate);
}
