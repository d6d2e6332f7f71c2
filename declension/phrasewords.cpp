// One word of a phrase in the case (DeclineSingleWord): its capital kept, a hyphenated
// word by its parts, adjectives of the «третий» type, «пол-» and a noun in the
// genitive. Internal to the declension layer.
#include <QStringList>
#include <algorithm>

#include "declension/adjectivesbydictionary.h"
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/nounsbydictionary.h"
#include "declension/phraseclasses.h"
#include "declension/phrasehead.h"
#include "declension/phrasepersons.h"
#include "declension/phrasetext.h"
#include "declension/phrasetrace.h"
#include "declension/ruletrace.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

namespace {

// The pronoun "я" by field case code 1 to 7.
const char16_t* const kPronounI[7] = {u"я", u"меня", u"мне", u"меня", u"меня", u"мной", u"мне"};

const char16_t* const kPronounICapital[7] = {u"Я", u"Меня", u"Мне", u"Меня", u"Меня", u"Мной", u"Мне"};

// An adjective of the «третий» type in the case: the stem, a soft sign and the
// ending of the gender and number its nominative shows (третьего, третьей,
// третью, третьих); the accusative of the masculine and the plural follows the
// animacy of the noun.
QString DeclineThirdTypeAdjective(const QString& lower, qsizetype stem, int fieldCase, int animate)
{
    if (fieldCase < 2 || fieldCase > 7)
        return lower;
    const int column = fieldCase == 5 ? 2 : fieldCase - 2; // 2, 3, 4, 6, 7 → 0 to 4
    const int index = column > 2 ? column - 1 : column;
    static const char16_t* const kMasculine[5] = {u"ьего", u"ьему", nullptr, u"ьим", u"ьем"};
    static const char16_t* const kFeminine[5] = {u"ьей", u"ьей", u"ью", u"ьей", u"ьей"};
    static const char16_t* const kNeuter[5] = {u"ьего", u"ьему", u"ье", u"ьим", u"ьем"};
    static const char16_t* const kPlural[5] = {u"ьих", u"ьим", nullptr, u"ьими", u"ьих"};
    const QStringView ending = QStringView(lower).mid(stem);
    const char16_t* const* forms = ending == u"ий" ? kMasculine
        : ending == u"ья"                         ? kFeminine
        : ending == u"ье"                         ? kNeuter
                                                  : kPlural;
    if (fieldCase == 4 || fieldCase == 5) {
        if (forms == kMasculine || forms == kPlural)
            return animate == 1 ? lower.left(stem) + QString::fromUtf16(forms[0]) : lower;
    }
    return lower.left(stem) + QString::fromUtf16(forms[index]);
}

// «пол» and a noun in the genitive singular written as one word that the
// dictionary does not list («полведра», «полтонны»), in the case: the nominative
// and the accusative as written, the other cases «полу» and the noun's own form in
// the case as the dictionary reads it («полуведра», «полуведру», «полуведром»,
// «полуведре»). Empty for any other word.
QString DeclineHalfOfUnlistedCompound(const QString& lower, int fieldCase)
{
    if (lower.size() < 6 || !lower.startsWith(u"пол") || QStringView(u"аеёиоуыэюяйьл").contains(lower.at(3))
        || !GetWordReadings(lower).isEmpty())
        return {};
    const QString noun = lower.mid(3);
    bool genitive = false;
    for (const WordReading& reading : GetWordReadings(noun))
        genitive = genitive
            || (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordGenitive && !reading.plural
                && !reading.properName && !reading.indeclinable);
    if (!genitive)
        return {};
    const int wordCase = DictionaryCaseOfField(fieldCase);
    if (wordCase == 0 || wordCase == kWordNominative || wordCase == kWordAccusative)
        return lower;
    if (wordCase == kWordGenitive)
        return QStringLiteral("полу") + noun;
    // The noun's form in the case: its genitive's stem and an ending of the case
    // that the dictionary reads so.
    const QString stem = noun.chopped(1);
    for (const char16_t* ending : {u"у", u"ю", u"е", u"и", u"ом", u"ем", u"ой", u"ей", u"ью", u"ём", u"ёй"}) {
        const QString candidate = stem + QString::fromUtf16(ending);
        for (const WordReading& reading : GetWordReadings(candidate))
            if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == wordCase && !reading.plural
                && !reading.properName && !reading.indeclinable)
                return QStringLiteral("полу") + candidate;
    }
    return lower;
}

// Whether a row of the engine's corrections (not its tables of endings) decides
// the word.
bool DecidedByEngineCorrection(const QString& lower)
{
    DeclRuleTrace trace;
    DeclRuleTrace* const outer = SetDeclRuleTrace(&trace);
    DeclineWord(lower, 4, &g_declScratch, &g_declScratch, &g_declScratch);
    SetDeclRuleTrace(outer);
    return trace.rule.startsWith(QStringLiteral("fix: "));
}

// An abbreviation in capitals with punctuation around it («СНИЛС,», «(ИНН)»): it
// stays as written in every case.
bool IsCapitalsBetweenMarks(const QString& word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && !IsLetterChar(word.at(begin)))
        ++begin;
    while (end > begin && !IsLetterChar(word.at(end - 1)))
        --end;
    return IsCapitalsAbbreviation(QStringView(word).mid(begin, end - begin));
}

// Whether the dictionary reads every nominative of the word as a common noun, a
// masculine singular living being («подмастерье», «судья» is also feminine).
bool IsMasculineLivingBeingInDictionary(const QString& lower)
{
    bool nominative = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordNoun || r.properName)
            return false;
        if (r.grammaticalCase != kWordNominative)
            continue;
        if (r.plural || r.gender != kWordMasculine || !r.animate || r.inanimate)
            return false;
        nominative = true;
    }
    return nominative;
}

// A noun in small letters the dictionary does not hold, ending in a consonant
// after a vowel or a consonant, that the engine's rows leave as written in the
// genitive («фастфуд», «бранч», «клатч», «кузьмич»): a masculine noun of the hard
// declension, its forms by its endings (фастфуда, фастфуду, фастфудом, фастфуде).
// After ж, ш, ч, щ the instrumental's ending is -ем, unstressed, as in the
// borrowed words of one syllable and the patronymics in -ич; «кузьмич», «лукич»,
// «ильич», «фомич» stress it (кузьмичом). A word in -ич names a person, whose
// accusative is the genitive; another word is a thing unless the phrase names a
// living being. Empty for any other word, a fleeting vowel's ending (-ок, -ек)
// and a word of four letters or fewer among them, and without the dictionary.
QString DeclineUnknownConsonantNoun(const QString& lower, int fieldCase, int animate)
{
    // Four letters and fewer are left as written: a short word the dictionary
    // lacks is more often an abbreviation written without its point («корп»,
    // «долл»).
    if (fieldCase < 2 || fieldCase > 7 || lower.size() < 5 || !HasWordForms())
        return {};
    const QChar last = lower.back();
    if (!QStringView(u"бвгджзклмнпрстфхчшщ").contains(last) || lower.endsWith(u"ок") || lower.endsWith(u"ек"))
        return {};
    // The dictionary holds no verbs, adverbs or prepositions, and a form of a word
    // it lacks may be an oblique one: endings of a verb (-ет, -ит, -ал …), of a
    // case or a possessive (-ом, -ам, -ах, -ов, -ин, -ых …), of a participle's
    // stem or a short form (-ащ, -ен) leave the word as written, and so do the
    // prepositions and adverbs of a consonant.
    static constexpr char16_t kNoNounEndings[][3] = {
        u"ет", u"ёт", u"ит", u"ут", u"ют", u"ат", u"ят", u"ал", u"ял", u"ел", u"ил", u"ыл", u"ол", u"ул", u"ом", u"ём", u"ем", u"ам",
        u"ям", u"ах", u"ях", u"ов", u"ёв", u"ев", u"ин", u"ын", u"ых", u"их", u"ым", u"им", u"ащ", u"ящ", u"ущ", u"ющ", u"ен"};
    const QChar before = lower.at(lower.size() - 2);
    bool noNoun = false;
    for (const auto& ending : kNoNounEndings)
        noNoun = noNoun || (before == QChar(ending[0]) && last == QChar(ending[1]));
    if (noNoun || IsPreposition(lower) || IsOneOf(lower, {u"против", u"напротив", u"сейчас", u"сверх", u"вслед"}))
        return {};
    bool vowel = false;
    for (const QChar ch : lower) {
        if (ch < u'а' || ch > u'я')
            return {};
        vowel = vowel || QStringView(u"аеиоуыэюя").contains(ch);
    }
    // The caller's form in the genitive is the engine's own: asked again in the
    // other cases only.
    if (!vowel || !GetWordReadings(lower).isEmpty()
        || (fieldCase != 2 && DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch) != lower))
        return {};
    const bool person = lower.endsWith(u"ич");
    const bool hushing = QStringView(u"жшчщ").contains(last);
    const bool stressed = IsOneOf(lower, {u"кузьмич", u"лукич", u"ильич", u"фомич"});
    switch (fieldCase) {
    case 2: return lower + u'а';
    case 3: return lower + u'у';
    case 4:
    case 5: return person || animate == 1 ? lower + u'а' : lower;
    case 6: return lower + (hushing && !stressed ? QStringLiteral("ем") : QStringLiteral("ом"));
    default: return lower + u'е';
    }
}

// One word without hyphens, lower-cased through the engine, its capital given back.
// The capital is looked for at the first letter, so that a word in guillemets or
// brackets keeps it too. `part`: the word is a part of a hyphenated one, which
// the dictionary does not hold alone («сент» of «сент-люсиец»).
QString DeclineWordKeepingCapital(const QString& word, int fieldCase, int animate, bool part = false)
{
    if (word.size() <= 1 || IsCapital(word.back()) || IsCapitalsBetweenMarks(word) || IsLatinLetter(word.back()))
        return word; // an abbreviation, capitals, a word in Latin letters («iPhone»)
    const QString lower = LowerEachChar(word);
    qsizetype firstLetter = 0;
    while (firstLetter < word.size() && !IsLetterChar(word.at(firstLetter)))
        ++firstLetter;
    const bool capital = firstLetter < word.size() && IsCapital(word.at(firstLetter));
    QString declined;
    const int phraseAnimate = animate;
    if ((fieldCase == 4 || fieldCase == 5) && IsThingNounOfPhrases(lower))
        declined = lower; // a thing: the accusative is the nominative
    else if (qsizetype stem = 0; IsThirdTypeAdjective(lower, &stem) || IsThirdTypeAdjectiveInDictionary(lower, &stem))
        declined = DeclineThirdTypeAdjective(lower, stem, fieldCase, animate);
    else if (IsHalfOfCompound(lower))
        declined = DeclineHalfOfCompound(lower, fieldCase); // «полгода», «полугода»
    else if (const QString half = DeclineHalfOfUnlistedCompound(lower, fieldCase); !half.isEmpty())
        declined = half; // «полведра», «полуведру»
    else {
        declined = DeclineKeptWordWithYo(lower, DeclineWord(lower, fieldCase, &g_declScratch, &animate, &g_declScratch),
                                         fieldCase, &animate);
        // A noun the dictionary knows takes the form it reads in the case, and so
        // does an adjective («курячьего», «длинношеего»).
        if (fieldCase >= 2) {
            const QString engine = declined;
            declined = ConfirmNounForm(lower, declined, fieldCase, phraseAnimate);
            const QString noun = declined;
            declined = CheckAdjectiveByDictionary(lower, declined, fieldCase, phraseAnimate, !capital);
            if (PhraseTracing() && noun != engine)
                PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as a noun: «%2» for the engine's «%3»")
                                    .arg(lower, noun, engine));
            if (PhraseTracing() && declined != noun)
                PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as an adjective: «%2» for the engine's «%3»")
                                    .arg(lower, declined, noun));
            if (const QString unknown = capital || part || declined != lower
                    ? QString()
                    : DeclineUnknownConsonantNoun(lower, fieldCase, phraseAnimate);
                !unknown.isEmpty()) {
                if (PhraseTracing())
                    PhraseTraceNote(QStringLiteral("the dictionary does not know «%1»: a masculine noun by its ending "
                                                   "in a consonant, «%2»")
                                        .arg(lower, unknown));
                declined = unknown;
            }
        }
    }
    // A capitalised word the dictionary reads as a place's name and as another word
    // («Иваново»: Ивановом, not the possessive's Ивановым) takes the name's forms.
    if (capital && fieldCase >= 2 && declined != lower) {
        const QString place = ConfirmPlaceNameForm(lower, declined, fieldCase);
        if (place != declined && PhraseTracing())
            PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as the name of a place: «%2» for «%3»")
                                .arg(lower, place, declined));
        declined = place;
    }
    // A name the dictionary reads as indeclinable stays («Тбилиси», «Сочи», «Алматы»).
    // Asked only of a word with a capital, in a vowel foreign names end in, that the
    // engine changed; the common nouns that never decline are the engine's own list
    // (declension/data/indeclinable.inc).
    if (capital && declined != lower && QStringView(u"оиеуюэы").contains(lower.back())
        && IsIndeclinableInDictionary(lower)) {
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as indeclinable: it stays").arg(lower));
        declined = lower;
    }
    // A noun the dictionary reads as a thing in every reading of its nominative
    // («циркуляр», «окуляр») keeps it in the accusative, whatever animacy the
    // endings give it (the row of persons in -куляр); a correction of the engine
    // naming a person the dictionary marks as a thing («цессионарий») stands.
    if ((fieldCase == 4 || fieldCase == 5) && phraseAnimate != 1 && declined != lower && KeepsNominativeAsThing(lower)
        && !DecidedByEngineCorrection(lower)) {
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as a thing: the accusative is the nominative")
                                .arg(lower));
        declined = lower;
    }
    if ((fieldCase == 4 || fieldCase == 5) && declined == lower && IsPersonInTelByDictionary(lower)) {
        // A person the engine's rows take for a thing: the accusative is the genitive.
        const QString genitive = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
        if (genitive.endsWith(QStringLiteral("теля")) || genitive.endsWith(QStringLiteral("телей")))
            declined = genitive;
    }
    if ((fieldCase == 4 || fieldCase == 5) && declined == lower && IsMasculineLivingBeingInDictionary(lower)) {
        // A man or a male animal the engine's rows take for a thing («подмастерье»):
        // the accusative is the genitive.
        const QString genitive = ConfirmNounForm(
            lower, DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch), 2, 1);
        if (genitive != lower) {
            if (PhraseTracing())
                PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as a living being of the masculine: the "
                                               "accusative is the genitive")
                                    .arg(lower));
            declined = genitive;
        }
    }
    if ((fieldCase == 1 || fieldCase == 4 || fieldCase == 5) && declined.size() == lower.size() && lower.contains(u'ё')
        && !declined.contains(u'ё')) {
        // An accusative spelt as the nominative keeps its ё («ружьё»); the
        // prepositional «острие», «белье» is another form.
        QString plain = lower;
        plain.replace(u'ё', u'е');
        if (declined == plain)
            declined = lower;
    }
    if (fieldCase == 6 && lower.endsWith(u'ё') && declined.endsWith(QStringLiteral("ем"))) {
        // A final ё is stressed, and so is the instrumental's ending after it
        // («бельё»: бельём, «ружьё»: ружьём); the engine writes е for it.
        declined[declined.size() - 2] = u'ё';
    }
    if (!capital)
        return declined;
    if (firstLetter == 0)
        return CapitalizeFirstLetter(declined);
    if (firstLetter < declined.size())
        declined[firstLetter] = declined.at(firstLetter).toUpper();
    return declined;
}

// Whether the dictionary reads the word as a common noun.
bool IsNounInDictionary(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && !reading.properName)
            return true;
    return false;
}

// Whether the dictionary reads the word as the nominative of a plural.
bool ReadsAsPluralNominative(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.plural && reading.grammaticalCase == kWordNominative)
            return true;
    return false;
}

// Whether the dictionary reads the nominative of the word as a common noun naming
// a living being in one of its readings at least.
bool ReadsAsLivingBeing(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && !reading.properName && reading.grammaticalCase == kWordNominative
            && reading.animate)
            return true;
    return false;
}

// The gender the engine gives a noun.
int NounGender(const QString& lower)
{
    int gender = 0;
    DeclineWord(lower, 1, &gender, &g_declScratch, &g_declScratch);
    return gender;
}

// Whether the dictionary reads the form as a common noun in the case.
bool ReadsAsNounInCase(const QString& lower, int wordCase)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && !reading.properName && reading.grammaticalCase == wordCase)
            return true;
    return false;
}

// First parts of hyphenated words that never decline: foreign prefixes and words
// used as such («вице-президент», «генерал-майор», «интернет-магазин»), and the
// first parts of place names («Санкт-Петербург», «Улан-Удэ»).
bool IsFixedFirstPart(const QString& lower)
{
    if (lower.size() <= 2)
        return true;
    // «северо-запад», «Горно-Алтайск»: a joining vowel; a noun in -о, -е that
    // declines on its own declines as the first of two nouns («кресло-кровать»).
    if (lower.endsWith(u'о') || lower.endsWith(u'е'))
        return DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch) == lower;
    // Ranks before a rank («капитан-лейтенант»), and nouns the norm keeps as a
    // modifier of the noun after them («офис-менеджер», «кран-балка»): the
    // dictionary cannot tell them from two nouns that both decline.
    return IsOneOf(lower, {u"вице", u"экс", u"контр", u"штаб", u"штабс", u"обер", u"унтер", u"лейб", u"генерал",
                           u"премьер", u"пресс", u"бизнес", u"интернет", u"онлайн", u"санкт", u"усть",
                           u"улан", u"йошкар", u"нью", u"бонч", u"сан", u"лос", u"лас", u"сен", u"мини",
                           u"макси", u"супер", u"веб", u"медиа", u"пол", u"шеф", u"статс", u"капитан",
                           u"офис", u"кран"});
}

// A hyphenated word: both parts decline where both are nouns («пристав-исполнитель»,
// «счет-фактура»), a fixed first part stays («Санкт-Петербург»), and so does a tail
// from a preposition on («Ростов-на-Дону»). A pronoun declines before its particle,
// which stays («чего-то», «кому-либо»; «кое-» is a fixed first part: «кое-кого»);
// the prepositional of «что» there is «чём» («о чём-то», «о кое-чём»), told apart
// from the instrumental «чем-то». Every part keeps its own capital.
QString DeclineHyphenatedWord(const QString& word, int fieldCase, int animate)
{
    if (fieldCase == 7) {
        const QString lower = LowerEachChar(word);
        if (IndefinitePronounBase(lower) == u"что") {
            const qsizetype at = lower.indexOf(QStringLiteral("что"));
            QString out = word;
            out.replace(at, 3, IsCapital(word.at(at)) ? QStringLiteral("Чём") : QStringLiteral("чём"));
            return out;
        }
    }
    QStringList parts = word.split(u'-');
    qsizetype fixedTail = parts.size();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (IsPreposition(LowerEachChar(parts.at(i)))) {
            fixedTail = i;
            break;
        }
    }
    if (fixedTail == parts.size() && IsPronounParticle(LowerEachChar(parts.back())))
        fixedTail = parts.size() - 1;
    // Before an adjective a first part in a vowel is the stem of a compound
    // adjective and stays («Ханты-Мансийский»); a noun declines with the adjective
    // after it («Каменск-Уральский»: Каменска-Уральского).
    const bool adjective = fixedTail == parts.size() && parts.size() > 1
        && IsAdjectivalWord(LowerEachChar(parts.back()));
    // A place named by two capitalised words, the last a noun: the first part
    // names it with the last and stays («Соль-Илецк», «Нарьян-Мар»,
    // «Ханты-Мансийск»: Соль-Илецка, Нарьян-Мара, Ханты-Мансийска). A person's
    // two first names («Жан-Поль») and a double surname («Петров-Водкин») decline
    // both.
    if (fixedTail == parts.size() && parts.size() == 2 && !adjective && IsCapital(parts.front().front())
        && IsCapital(parts.back().front()) && GetFirstNameGender(parts.front()) < 0
        && !HasSurnameForm(parts.front())) {
        QString last = DeclineWordKeepingCapital(parts.back(), fieldCase, animate, true);
        if (last == parts.back() && fieldCase >= 2 && fieldCase <= 7) {
            // A short last part the engine's rows keep («Мар», «Ола») takes the
            // form the dictionary reads for the whole name (нарьян-мара), else the
            // endings of the name read as one word (йошкаролы: Йошкар-Олы).
            const QString first = LowerEachChar(parts.front());
            const QString whole = first + u'-' + LowerEachChar(parts.back());
            QString joined = ConfirmNounForm(
                whole, DeclineWord(whole, fieldCase, &g_declScratch, &g_declScratch, &g_declScratch), fieldCase, animate);
            if (joined != whole && joined.startsWith(first + u'-'))
                joined.remove(first.size(), 1);
            else
                joined = DeclineWord(first + LowerEachChar(parts.back()), fieldCase, &g_declScratch, &g_declScratch,
                                     &g_declScratch);
            if (joined.startsWith(first) && joined.size() > first.size())
                last = CapitalizeFirstLetter(joined.mid(first.size()));
        }
        parts.back() = last;
        return parts.join(u'-');
    }
    // A place named by capitals before a masculine adjective («Гусь-Хрустальный»,
    // «Каменск-Уральский»): a thing, whose accusative is its nominative whatever
    // its first part names.
    if (adjective && (fieldCase == 4 || fieldCase == 5) && animate != 1 && EndsWithAny(LowerEachChar(parts.back()), {u"ый", u"ий", u"ой"})
        && std::all_of(parts.begin(), parts.end(), [](const QString& part) { return !part.isEmpty() && IsCapital(part.front()); }))
        return word;
    const auto stemOfAdjective = [&](const QString& part) {
        return adjective && !part.isEmpty() && QStringView(u"оеиыуэю").contains(part.back().toLower());
    };
    // Two nouns naming one person share its animacy: the accusative of a man's
    // noun after an animate one is its genitive («юриста-консульта»).
    // A masculine thing named first is the thing the whole compound names: a
    // living being's noun after it takes the accusative of a thing
    // («завод-изготовитель»: the accusative is the nominative). After a feminine or
    // neuter thing usage wavers and the later noun keeps its own animacy.
    bool personBefore = false;
    bool thingBefore = false;
    for (qsizetype i = 0; i < fixedTail; ++i) {
        if (parts.at(i).isEmpty())
            continue;
        if (i + 1 < fixedTail && (stemOfAdjective(parts.at(i)) || IsFixedFirstPart(LowerEachChar(parts.at(i)))))
            continue;
        int gender = 0;
        int partAnimate = animate;
        const QString lower = LowerEachChar(parts.at(i));
        DeclineWord(lower, 1, &gender, &partAnimate, &g_declScratch);
        const bool accusative = fieldCase == 4 || fieldCase == 5;
        const bool accusativeOfPerson = personBefore && accusative && gender == kDeclMasculine;
        if (thingBefore && accusative && (gender == kDeclMasculine || gender == kDeclPlural) && partAnimate == 1) {
            if (PhraseTracing())
                PhraseTraceNote(QStringLiteral("«%1» after a thing's noun names the thing: its accusative is its nominative")
                                    .arg(lower));
            continue;
        }
        parts[i] = DeclineWordKeepingCapital(parts.at(i), accusativeOfPerson ? 2 : fieldCase, animate, true);
        thingBefore = thingBefore
            || (i == 0 && (gender == kDeclMasculine || gender == kDeclPlural) && DictionaryNounAnimacy(lower) == 0);
        personBefore = personBefore || partAnimate == 1;
    }
    return parts.join(u'-');
}

} // namespace

} // namespace declension_detail

QString DeclineSingleWord(const QString& input, int fieldCase, int animate)
{
    using namespace declension_detail;
    const QString word = TrimmedText(input);
    if (word.size() <= 1) {
        const bool inRange = fieldCase >= 1 && fieldCase <= 7;
        if (word == QStringLiteral("я") && inRange)
            return QString::fromUtf16(kPronounI[fieldCase - 1]);
        if (word == QStringLiteral("Я") && inRange)
            return QString::fromUtf16(kPronounICapital[fieldCase - 1]);
        return word;
    }
    if (word.endsWith(u'.') || IsCapital(word.back()) || IsLatinLetter(word.back()))
        return word; // an abbreviation, a word in capitals or in Latin letters
    const QString lower = LowerEachChar(word);
    if (IsShortFormOfAddress(lower) || IsInvariableAdverb(lower))
        return word; // «г-н», «г-жа» before a name; «весьма»
    const qsizetype hyphen = word.indexOf(u'-');
    if (hyphen > 0 && hyphen + 1 < word.size()) {
        const QString byParts = DeclineHyphenatedWord(word, fieldCase, animate);
        // A compound the dictionary knows as one word («киловатт-час», «вольт-ампер»)
        // takes the form it reads in the case: by its parts where the dictionary
        // reads that («счета-фактуры»), else by its last part alone
        // («киловатт-часа»).
        const int wanted = DictionaryCaseOfField(fieldCase);
        if (wanted == 0 || wanted == kWordNominative || !IsNounInDictionary(lower))
            return byParts;
        if (ReadsAsNounInCase(LowerEachChar(byParts), wanted))
            return byParts;
        // Two nouns of different genders («счёт-фактура», «диван-кровать») both
        // name the thing and both decline, as the norm has it, where the
        // dictionary gives a variant with the first part kept.
        if (word.count(u'-') != 1 || NounGender(lower.left(hyphen)) != NounGender(lower.mid(hyphen + 1)))
            return byParts;
        // Two nouns the dictionary reads as living beings (the first in one of its
        // readings: «член», a member) name one person and both
        // decline («член-корреспондент»: члена-корреспондента), as the norm has it,
        // where the dictionary keeps the first; a fixed first part stays
        // («генерал-майор») and was kept in `byParts` already.
        if (ReadsAsLivingBeing(lower.left(hyphen)) && DictionaryNounAnimacy(lower.mid(hyphen + 1)) == 1) {
            if (PhraseTracing())
                PhraseTraceNote(QStringLiteral("«%1» is two nouns naming one person: both decline").arg(lower));
            return byParts;
        }
        const QString whole = DeclineWordKeepingCapital(word, fieldCase, animate);
        if (whole != byParts && ReadsAsNounInCase(LowerEachChar(whole), wanted)) {
            if (PhraseTracing())
                PhraseTraceNote(QStringLiteral("the dictionary reads «%1» as one word: «%2» for «%3» by its parts")
                                    .arg(lower, whole, byParts));
            return whole;
        }
        return byParts;
    }
    // A capitalised word in -ия that the dictionary does not read as a plural is a
    // name of a woman or a place in the singular («Мелания», «Стефания»), though
    // the engine's rows take a word in -ния for the plural of one in -ние.
    if (const QString name = DeclineFeminineNameInIya(word, fieldCase);
        !name.isEmpty() && !ReadsAsPluralNominative(lower)) {
        int gender = 0;
        DeclineWord(lower, 1, &gender, &g_declScratch, &g_declScratch);
        if (gender == kDeclPlural)
            return name;
    }
    // A capitalised word in a consonant and -е the dictionary does not know is a
    // foreign name and stays («Шульце», «Гёте»).
    if (IsCapital(word.front()) && lower.size() > 3 && lower.endsWith(u'е')
        && !QStringView(u"аеёиоуыэюяйь").contains(lower.at(lower.size() - 2)) && GetWordReadings(lower).isEmpty())
        return word;
    // A reflexive participle declines before its -ся («оставшуюся», «сложившейся»).
    if (IsReflexiveParticiple(lower) && IsLetterChar(word.at(word.size() - 3)))
        return DeclineWordKeepingCapital(word.chopped(2), fieldCase, animate) + word.right(2);
    return DeclineWordKeepingCapital(word, fieldCase, animate);
}
