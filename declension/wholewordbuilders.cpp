// Whole-word builders: numerals, pronouns and one noun whose forms are stored whole.
// A form given as nullptr is the word itself, unchanged.
#include "declension/endingbuilders.h"

namespace {

using Forms = const char16_t* const[6];

// Picks a form by case number, 1 nominative to 6 prepositional, in the column order of the tables
// below. The result is either the caller's word with its own capitals or a stored form in small
// letters: capitals are not carried over to a stored form.
QString StoredForm(const Forms& forms, const QString& word, int declCase)
{
    // The range test must come first: it keeps declCase 0 from reading forms[-1] and 7 from
    // reading forms[6]. A number out of range is no error, it gives the word back.
    if (declCase < 1 || declCase > 6 || forms[declCase - 1] == nullptr)
        return word;
    // No length is passed, so a stored form must end in a zero, as the literals below do; the
    // QString gets its own copy.
    return QString::fromUtf16(forms[declCase - 1]);
}

//                           nominative     genitive        dative           accusative     instrumental        prepositional
const Forms kFifty        = {u"пятьдесят",   u"пятидесяти",  u"пятидесяти",   u"пятьдесят",   u"пятьюдесятью",   u"пятидесяти"};
const Forms kSixty        = {u"шестьдесят",  u"шестидесяти", u"шестидесяти",  u"шестьдесят",  u"шестьюдесятью",  u"шестидесяти"};
const Forms kSeventy      = {u"семьдесят",   u"семидесяти",  u"семидесяти",   u"семьдесят",   u"семьюдесятью",   u"семидесяти"};
// The middle of the word changes too: восемь- becomes восьми- in the genitive but восемью- in the
// instrumental, so swapping the ending alone would not give these forms.
const Forms kEighty       = {u"восемьдесят", u"восьмидесяти", u"восьмидесяти", u"восемьдесят", u"восемьюдесятью", u"восьмидесяти"};
const Forms kTwoHundred   = {u"двести",      u"двухсот",     u"двумстам",     u"двести",      u"двумястами",     u"двухстах"};
const Forms kThreeHundred = {u"триста",      u"трехсот",     u"тремстам",     u"триста",      u"тремястами",     u"трехстах"};
// Spelled with е where ё could stand, as are трех, ее and нем in other tables; a new form with ё
// would mix two spellings in the results.
const Forms kFourHundred  = {u"четыреста",   u"четырехсот",  u"четыремстам",  u"четыреста",   u"четырьмястами",  u"четырехстах"};
// Пятьсот with case 4 reads entry 3, finds nullptr and keeps its capital, while case 2 reads entry
// 1 and gives пятисот.
const Forms kFiveHundred  = {nullptr,        u"пятисот",     u"пятистам",     nullptr,        u"пятьюстами",     u"пятистах"};
const Forms kSixHundred   = {nullptr,        u"шестисот",    u"шестистам",    nullptr,        u"шестьюстами",    u"шестистах"};
const Forms kSevenHundred = {nullptr,        u"семисот",     u"семистам",     nullptr,        u"семьюстами",     u"семистах"};
const Forms kEightHundred = {nullptr,        u"восьмисот",   u"восьмистам",   nullptr,        u"восемьюстами",   u"восьмистах"};
const Forms kNineHundred  = {nullptr,        u"девятисот",   u"девятистам",   nullptr,        u"девятьюстами",   u"девятистах"};
// The nullptr entries let one table serve both два and две: each stays as passed in cases 1 and 4,
// and they share the other forms.
const Forms kTwo          = {nullptr,        u"двух",        u"двум",         nullptr,        u"двумя",          u"двух"};
const Forms kThree        = {u"три",         u"трех",        u"трем",         u"три",         u"тремя",          u"трех"};
// Only the prepositional form begins with н, since that case stands after a preposition; его, ему
// and им are the forms used without one. The tables for она and они follow the same rule.
const Forms kHe           = {nullptr,        u"его",         u"ему",          u"его",         u"им",             u"нем"};
const Forms kShe          = {u"она",         u"ее",          u"ей",           u"ее",          u"ею",             u"ней"};
const Forms kThey         = {u"они",         u"их",          u"им",           u"их",          u"ими",            u"них"};
const Forms kWe           = {nullptr,        u"нас",         u"нам",          u"нас",         u"нами",           u"нас"};
const Forms kYouPlural    = {nullptr,        u"вас",         u"вам",          u"вас",         u"вами",           u"вас"};
const Forms kYou          = {nullptr,        u"тебя",        u"тебе",         u"тебя",        u"тобой",          u"тебе"};
const Forms kWho          = {u"кто",         u"кого",        u"кому",         u"кого",        u"кем",            u"ком"};
const Forms kWhat         = {u"что",         u"чего",        u"чему",         u"что",         u"чем",            u"чем"};
// The prepositional entry already holds its preposition, between ни and ком, so another put before
// the result would double it. The nbsp entities are returned as literal characters, not as
// no-break spaces.
const Forms kNobody       = {u"никто",       u"никого",      u"никому",       u"никого",      u"никем",          u"ни&nbsp;о&nbsp;ком"};
const Forms kNothing      = {u"ничто",       u"ничего",      u"ничему",       u"ничего",      u"ничем",          u"ни&nbsp;о&nbsp;чем"};
const Forms kAll          = {u"весь",        u"всего",       u"всему",        u"весь",        u"всем",           u"всем"};
const Forms kChrist       = {u"христос",     u"христа",      u"христу",       u"христа",      u"христом",        u"христе"};

} // namespace

// The function alone decides the table: neither this builder nor those below check that word
// belongs to it. Case 5 gives пятьюдесятью here whatever word is passed.
QString DeclNumeralFifty(const QString& word, int declCase) { return StoredForm(kFifty, word, declCase); }
QString DeclNumeralSixty(const QString& word, int declCase) { return StoredForm(kSixty, word, declCase); }
QString DeclNumeralSeventy(const QString& word, int declCase) { return StoredForm(kSeventy, word, declCase); }
QString DeclNumeralEighty(const QString& word, int declCase) { return StoredForm(kEighty, word, declCase); }
QString DeclNumeralTwoHundred(const QString& word, int declCase) { return StoredForm(kTwoHundred, word, declCase); }
QString DeclNumeralThreeHundred(const QString& word, int declCase) { return StoredForm(kThreeHundred, word, declCase); }
QString DeclNumeralFourHundred(const QString& word, int declCase) { return StoredForm(kFourHundred, word, declCase); }
QString DeclNumeralFiveHundred(const QString& word, int declCase) { return StoredForm(kFiveHundred, word, declCase); }
QString DeclNumeralSixHundred(const QString& word, int declCase) { return StoredForm(kSixHundred, word, declCase); }
QString DeclNumeralSevenHundred(const QString& word, int declCase) { return StoredForm(kSevenHundred, word, declCase); }
QString DeclNumeralEightHundred(const QString& word, int declCase) { return StoredForm(kEightHundred, word, declCase); }
QString DeclNumeralNineHundred(const QString& word, int declCase) { return StoredForm(kNineHundred, word, declCase); }
QString DeclNumeralTwo(const QString& word, int declCase) { return StoredForm(kTwo, word, declCase); }
QString DeclNumeralThree(const QString& word, int declCase) { return StoredForm(kThree, word, declCase); }
QString DeclPronounHe(const QString& word, int declCase) { return StoredForm(kHe, word, declCase); }
QString DeclPronounShe(const QString& word, int declCase) { return StoredForm(kShe, word, declCase); }
QString DeclPronounThey(const QString& word, int declCase) { return StoredForm(kThey, word, declCase); }
QString DeclPronounWe(const QString& word, int declCase) { return StoredForm(kWe, word, declCase); }
QString DeclPronounYouPlural(const QString& word, int declCase) { return StoredForm(kYouPlural, word, declCase); }
QString DeclPronounYou(const QString& word, int declCase) { return StoredForm(kYou, word, declCase); }
QString DeclPronounWho(const QString& word, int declCase) { return StoredForm(kWho, word, declCase); }
QString DeclPronounWhat(const QString& word, int declCase) { return StoredForm(kWhat, word, declCase); }
QString DeclPronounNobody(const QString& word, int declCase) { return StoredForm(kNobody, word, declCase); }
QString DeclPronounNothing(const QString& word, int declCase) { return StoredForm(kNothing, word, declCase); }
QString DeclPronounAll(const QString& word, int declCase) { return StoredForm(kAll, word, declCase); }
// Христос with case 1 comes back as христос, since this table stores the nominative too; only a
// case outside 1 to 6 returns the word as passed.
QString DeclNounChrist(const QString& word, int declCase) { return StoredForm(kChrist, word, declCase); }
