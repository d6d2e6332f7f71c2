// The head of a phrase and its complement (phrasehead.h).
#include "declension/phrasehead.h"

#include <algorithm>
#include <vector>
#include <QList>
#include <QStringList>

#include "declension/adjectivesbydictionary.h"
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/nounsbydictionary.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasepersons.h"
#include "declension/phraseplaces.h"
#include "declension/phrasepositions.h"
#include "declension/phrasetext.h"
#include "declension/pronounforms.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

namespace {

constexpr int kMaxPronounLength = 6; // «каждый», «всякий»: no pronoun that goes with a noun is longer

// Whether a lower-case word goes with the noun after it: a pronoun of the short-word
// lists, or a word whose accusative follows the animacy of that noun, as the
// adjective-like rules of the engine decline it (эти, мои, свои).
bool IsModifierWord(const QString& lowerWord)
{
    if (IsShortModifierWord(lowerWord))
        return true;
    int gender = 0;
    int inanimate = 0;
    int animate = 1;
    return DeclineWord(lowerWord, 4, &gender, &inanimate, &g_declScratch)
        != DeclineWord(lowerWord, 4, &gender, &animate, &g_declScratch);
}

} // namespace

bool HasHeadNounSuffix(const QString& lower)
{
    if (EndsWithAny(lower, {u"ция", u"ций", u"ля", u"ение", u"ание"}))
        return true;
    return lower.endsWith(u'и') && !IsThirdTypeAdjective(lower) && !IsModifierWord(lower)
        && !IsThirdTypeAdjectiveInDictionary(lower); // «коровьи»
}

namespace {

// The endings of adjectives, participles and ordinal numerals in the nominative.
bool HasAdjectiveEnding(const QString& lower)
{
    return lower.size() >= 3
        && EndsWithAny(lower, {u"ый", u"ий", u"ой", u"ая", u"яя", u"ое", u"ее", u"ые", u"ие"});
}

} // namespace

bool IsAdjectivalWord(const QString& lower)
{
    // третья, третье, третьи; верблюжья (one in -ий has the genitive the rows below
    // ask, without a look-up)
    if (IsThirdTypeAdjective(lower)
        || (EndsWithAny(lower, {u"ья", u"ье", u"ьи"}) && IsThirdTypeAdjectiveInDictionary(lower)))
        return true;
    if (!HasAdjectiveEnding(lower))
        return false;
    const QString genitive = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
    bool adjective = false;
    if (EndsWithAny(lower, {u"ый", u"ий", u"ой", u"ое", u"ее"}))
        adjective = EndsWithAny(genitive, {u"ого", u"его"});
    else if (EndsWithAny(lower, {u"ая", u"яя"}))
        adjective = EndsWithAny(genitive, {u"ой", u"ей"});
    else
        adjective = EndsWithAny(genitive, {u"их", u"ых"});
    // An adjective the engine's rows take for a noun, that the dictionary reads only
    // as an adjective («длинношеее»).
    return adjective || IsOnlyAdjectiveInDictionary(lower);
}

bool IsReflexiveParticiple(const QString& lower)
{
    return lower.size() > 6 && lower.endsWith(QStringLiteral("ся")) && IsAdjectivalWord(lower.chopped(2));
}

bool IsActiveParticiple(const QString& lower)
{
    return EndsWithAny(lower, {u"щий", u"щая", u"щее", u"щие", u"вший", u"вшая", u"вшее", u"вшие"});
}

bool IsParticipleForm(const QString& lower)
{
    if (IsActiveParticiple(lower)) {
        // -ющий, -ящий, -ащий, -ущий, -вший; not «общий», «тощий».
        const qsizetype sh = lower.size() - 4;
        return sh >= 1 && (lower.at(sh + 1) == u'ш' || QStringView(u"юяау").contains(lower.at(sh)));
    }
    const QStringView stem = QStringView(lower).chopped(std::min<qsizetype>(lower.size(), 2));
    return EndsWithAny(stem, {u"ем", u"им", u"анн", u"янн", u"енн", u"ённ"}) && !stem.endsWith(u"ственн")
        && IsAdjectivalWord(lower);
}

bool IsDescriptionAfterComma(QStringView rest)
{
    for (const QChar ch : rest)
        if (ch.isDigit() || ch == u':' || ch == u'(')
            return true;
    return false;
}

namespace {

// Whether a noun after an active participle can be the noun it goes with: not in
// an oblique case by its ending, and of the participle's gender and number as the
// engine knows the noun.
bool NounAgreesWithParticiple(const QString& participle, const QString& noun)
{
    if (EndsWithAny(noun, {u"ом", u"ем", u"ами", u"ями", u"ой", u"ою", u"ею"}))
        return false;
    int gender = 0;
    DeclineWord(noun, 1, &gender, &g_declScratch, &g_declScratch);
    if (gender == 0)
        return true;
    if (EndsWithAny(participle, {u"ий"}))
        return gender == kDeclMasculine;
    if (EndsWithAny(participle, {u"ая"}))
        return gender == kDeclFeminine;
    if (EndsWithAny(participle, {u"ее"}))
        return gender == kDeclNeuter;
    return gender == kDeclPlural;
}

} // namespace

bool IsPronounParticle(QStringView lower) { return IsOneOf(lower, {u"то", u"либо", u"нибудь"}); }

QStringView IndefinitePronounBase(QStringView lower)
{
    const qsizetype hyphen = lower.indexOf(u'-');
    if (hyphen <= 0 || lower.indexOf(u'-', hyphen + 1) >= 0)
        return {};
    if (lower.left(hyphen) == u"кое")
        return lower.mid(hyphen + 1);
    if (IsPronounParticle(lower.mid(hyphen + 1)))
        return lower.left(hyphen);
    return {};
}

namespace {

// A word that stays as written and lets the head go on: an abbreviation, a word in
// capitals, a number, a word ending in a comma («ад, дом»).
bool IsTransparentWord(QStringView word)
{
    if (word.isEmpty())
        return true;
    const QChar last = word.back();
    return last == u'.' || last == u',' || last.isDigit() || IsCapital(last);
}

// An adverb that qualifies the adjective or participle after it and stays as
// written in every case: one in -о («особо», «заведомо»), in -е other than an
// adjective's ending («крайне», «вполне»), a comparative in -ее («более», «менее»,
// «заранее», «наиболее»; a soft adjective in -нее, -жее, -шее, -чее, -щее is one
// only where it cannot agree with a neuter word after it), one in -ски, -цки
// («юридически») or -ью («полностью»), and очень, весьма, вновь, вполне.
enum AdverbForm { kNoAdverb = 0, kAdverb = 1, kAdverbUnlessNeuterFollows = 2 };

AdverbForm GetAdverbForm(const QString& lower)
{
    const char16_t last = lower.isEmpty() ? 0 : lower.back().unicode();
    if (lower.size() < 3
        || !(last == u'о' || last == u'е' || last == u'и' || last == u'ю' || last == u'ь' || last == u'а'))
        return kNoAdverb; // the last letters of the adverbs below
    if (IsInvariableAdverb(lower))
        return kAdverb;
    if (IsThirdTypeAdjective(lower))
        return kNoAdverb; // «третье»
    if (lower.endsWith(u'о') || lower.endsWith(QStringLiteral("ью")))
        return kAdverb;
    if (lower.endsWith(QStringLiteral("цки")))
        return kAdverb;
    if (lower.endsWith(QStringLiteral("ски")) && lower.size() >= 5) {
        // «юридически», «дружески», «братски»; not the nouns with a vowel before
        // -ски («риски», «киоски», «лески»).
        const QChar before = lower.at(lower.size() - 4);
        const bool consonant = !QStringView(u"аеёиоуыэюяй").contains(before);
        return consonant || EndsWithAny(lower, {u"чески", u"жески"}) ? kAdverb : kNoAdverb;
    }
    if (lower.endsWith(QStringLiteral("ее"))) {
        if (!EndsWithAny(lower, {u"нее", u"жее", u"шее", u"чее", u"щее"}) || EndsWithAny(lower, {u"анее", u"енее"}))
            return kAdverb;
        return kAdverbUnlessNeuterFollows;
    }
    return lower.endsWith(u'е') && !EndsWithAny(lower, {u"ое", u"ие", u"ые"}) ? kAdverb : kNoAdverb;
}

// Whether the dictionary of word forms reads the word as a noun in the nominative:
// «бюро», «право» before an adjective are the head, not adverbs.
bool IsNominativeNoun(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative && !reading.properName)
            return true;
    return false;
}

// A proper name after an abbreviation that is already in the genitive: a noun in
// -ии, -ы, -и («России», «Москвы», «Казани») or an adjective in -ской, -цкой, -ого,
// -его before the noun it goes with («Российской Федерации»).
bool IsGenitiveNameAfterAbbreviation(const QString& word, bool beforeAnotherWord)
{
    if (word.size() < 3 || !IsCapital(word.front()) || !word.back().isLower())
        return false;
    const QString lower = LowerEachChar(word);
    if (beforeAnotherWord && EndsWithAny(lower, {u"ской", u"цкой", u"ого", u"его"}))
        return true;
    return EndsWithAny(lower, {u"ии", u"ы", u"и"});
}

// Whether a word in small letters is one the dictionary reads as a common noun in
// the genitive that declines, whatever else it reads as (not «и», a letter's
// name, nor a preposition).
bool IsGenitiveCommonNoun(const QString& word)
{
    if (word.size() < 3 || !word.front().isLower() || !IsLetterChar(word.back()))
        return false;
    const QString lower = LowerEachChar(word);
    if (IsConjunction(lower) || IsPreposition(lower))
        return false;
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordGenitive && !reading.properName
            && !reading.indeclinable)
            return true;
    return false;
}

} // namespace

bool IsObliqueComplement(const QString& word)
{
    if (word.isEmpty() || !word.front().isLower() || !IsLetterChar(word.back()))
        return false;
    const QList<WordReading>& readings = GetWordReadings(LowerEachChar(word));
    bool oblique = false;
    for (const WordReading& reading : readings) {
        if (reading.grammaticalCase == kWordNominative || reading.properName
            || (reading.partOfSpeech != kWordNoun && reading.partOfSpeech != kWordAdjective))
            return false;
        oblique = oblique || reading.grammaticalCase == kWordGenitive;
    }
    return oblique;
}

bool CanAgree(const QList<WordReading>& a, const QList<WordReading>& b, bool nominative)
{
    for (const WordReading& ra : a) {
        if ((ra.grammaticalCase == kWordNominative) != nominative)
            continue;
        for (const WordReading& rb : b) {
            if (rb.grammaticalCase == ra.grammaticalCase && rb.plural == ra.plural
                && (ra.plural || ra.gender == kWordNoGender || rb.gender == kWordNoGender || ra.gender == rb.gender))
                return true;
        }
    }
    return false;
}

bool NamesPersonAsNoun(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative && reading.animate)
            return true;
    return false;
}

// Whether the dictionary reads the word as a participle in the nominative of the
// masculine or the plural and never as a noun: standing for its noun it names a
// person («уполномоченный», «задержанные»), as the substantivised participles of
// contracts do.
bool NamesPersonAsParticiple(const QString& lower)
{
    bool participle = false;
    for (const WordReading& reading : GetWordReadings(lower)) {
        if (reading.partOfSpeech == kWordNoun)
            return false;
        participle = participle
            || (reading.partOfSpeech == kWordParticiple && reading.grammaticalCase == kWordNominative
                && (reading.plural || reading.gender == kWordMasculine));
    }
    return participle;
}

// Whether the dictionary reads the word as an adjective in the nominative of the
// masculine or the plural and never as a noun: standing for its noun before a
// preposition's complement it names a person («дежурный по части»); an
// adjective standing for a thing is read as a noun too («выходной»). The caller
// leaves out the pronouns, short («каждый из договоров»).
bool NamesPersonAsAdjective(const QString& lower)
{
    bool adjective = false;
    for (const WordReading& reading : GetWordReadings(lower)) {
        if (reading.partOfSpeech == kWordNoun)
            return false;
        adjective = adjective
            || (reading.partOfSpeech == kWordAdjective && reading.grammaticalCase == kWordNominative
                && (reading.plural || reading.gender == kWordMasculine));
    }
    return adjective;
}

namespace {

// The last word of the head when word k cannot be nominative in agreement with the
// modifier right before it: the modifiers before k that agree with k in another
// case go with k into the complement, the one before them is the head. -1 when the
// dictionary does not tell (a word unknown, every modifier agreeing with k).
template <typename LowerAt>
qsizetype SubstantivisedHeadEnd(qsizetype k, const LowerAt& lowerAt)
{
    const QList<WordReading> word = GetWordReadings(lowerAt(k));
    const QList<WordReading> before = GetWordReadings(lowerAt(k - 1));
    if (word.isEmpty() || before.isEmpty() || CanAgree(before, word, true))
        return -1;
    qsizetype j = k - 1;
    while (j >= 0) {
        const QList<WordReading> readings = GetWordReadings(lowerAt(j));
        if (readings.isEmpty())
            return -1;
        if (!CanAgree(readings, word, false))
            break;
        --j;
    }
    return j;
}

// The noun a participle goes with after its own complement («выданная
// нотариусом доверенность», «заключённый между сторонами договор», «переданные по
// акту документы»): the index of the first word after `k` the dictionary reads as
// a nominative noun agreeing with the participle, when every word from `k` up to it
// is a preposition or a word the dictionary reads in an oblique case and in no
// nominative that agrees (at most four); -1 otherwise (a word unknown, a word read
// only as a nominative that does not agree, a name).
template <typename WordAt, typename LowerAt>
qsizetype ParticipleComplementEnd(qsizetype k, qsizetype count, const QString& participle, const WordAt& wordAt,
                                  const LowerAt& lowerAt)
{
    // The endings of full participles in the nominative, before the dictionary is
    // asked: most modifiers are adjectives and end here.
    // A reflexive participle by the endings before its -ся («находящиеся»).
    const QString plain = participle.endsWith(u"ся") && participle.size() > 6 ? participle.chopped(2) : participle;
    if (!EndsWithAny(plain, {u"нный", u"нная", u"нное", u"нные", u"тый", u"тая", u"тое", u"тые", u"мый",
                             u"мая", u"мое", u"мые", u"щий", u"щая", u"щее", u"щие", u"ший", u"шая",
                             u"шее", u"шие"}))
        return -1;
    QList<WordReading> nominative;
    for (const WordReading& r : GetWordReadings(participle))
        if (r.partOfSpeech == kWordParticiple && r.grammaticalCase == kWordNominative)
            nominative.append(r);
    if (nominative.isEmpty())
        return -1;
    for (qsizetype j = k; j < count && j < k + 5; ++j) {
        const QString word = wordAt(j);
        // An abbreviation in capitals after a noun of the complement names whose
        // it is («выданная отделом ЗАГС справка»): it belongs to the complement.
        if (j > k && j + 1 < count && IsCapitalsAbbreviation(word) && !IsPreposition(lowerAt(j - 1)))
            continue;
        // A name after a noun of the complement that the dictionary reads in an
        // oblique case only («проживающий в городе Омске гражданин»): it belongs
        // to the complement.
        if (j > k && j + 1 < count && !word.isEmpty() && IsCapital(word.front()) && word.back().isLower()
            && !IsPreposition(lowerAt(j - 1))) {
            const QList<WordReading>& readings = GetWordReadings(lowerAt(j));
            const bool nominative = std::any_of(readings.begin(), readings.end(), [](const WordReading& r) {
                return r.grammaticalCase == kWordNominative;
            });
            if (!readings.isEmpty() && !nominative)
                continue;
        }
        if (word.isEmpty() || !word.back().isLetter() || !word.front().isLower())
            return -1;
        const QString lower = lowerAt(j);
        if (IsPreposition(lower)) {
            if (j + 1 >= count)
                return -1;
            continue;
        }
        const QList<WordReading> readings = GetWordReadings(lower);
        if (readings.isEmpty())
            return -1;
        bool readAsNominative = false;
        bool readAsOblique = false;
        for (const WordReading& r : readings) {
            readAsNominative = readAsNominative || r.grammaticalCase == kWordNominative;
            readAsOblique = readAsOblique || r.grammaticalCase != kWordNominative;
        }
        const bool afterPreposition = IsPreposition(lowerAt(j - 1));
        // A preposition governs no nominative: the word after it that reads in
        // an oblique case too is the preposition's («в собственности»).
        if (!readAsNominative || (afterPreposition && readAsOblique))
            continue;
        // The noun itself, or an adjective before it that agrees with the
        // participle too («находящиеся в собственности земельные участки»): the
        // complement ends before it.
        const auto agreesAt = [&](const QList<WordReading>& wordReadings) {
            QList<WordReading> nouns;
            QList<WordReading> modifiers;
            for (const WordReading& r : wordReadings) {
                if (r.grammaticalCase != kWordNominative)
                    continue;
                if (r.partOfSpeech == kWordNoun)
                    nouns.append(r);
                else if (r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordParticiple)
                    modifiers.append(r);
            }
            return CanAgree(nominative, nouns, true) || (nouns.isEmpty() && CanAgree(nominative, modifiers, true));
        };
        const bool agrees = agreesAt(readings);
        if (agrees && j != k && !afterPreposition) {
            // A genitive that is also a plural nominative before the plural noun
            // («выданные отделом полиции паспорта»): the word after it, agreeing
            // too, is the noun, and it belongs to the complement.
            bool genitive = false;
            for (const WordReading& r : readings)
                genitive = genitive || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordGenitive);
            if (!genitive || j + 1 >= count)
                return j;
            const QString next = wordAt(j + 1);
            if (next.isEmpty() || !next.back().isLetter() || !next.front().isLower()
                || !agreesAt(GetWordReadings(lowerAt(j + 1))))
                return j;
            continue;
        }
        // A word of the complement that is also some other noun's nominative
        // but cannot agree with the participle («выданный отделом полиции
        // паспорт», «принадлежащая продавцу на праве собственности квартира»).
        if (!agrees && readAsOblique)
            continue;
        return -1;
    }
    return -1;
}

} // namespace

PhraseHead AnalysePhraseHead(const QString& text)
{
    PhraseHead head;
    QList<HeadWord> all;
    all.reserve(8);
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == u' ') {
            ++i;
            continue;
        }
        qsizetype end = FindBlank(text, i);
        if (end < 0)
            end = text.size();
        all.append({i, end, true});
        i = end;
    }
    // Each word in small letters, made once when first asked for.
    QList<QString> lowered(all.size());
    std::vector<bool> isLowered(size_t(all.size()), false);
    const auto lowerAt = [&](qsizetype k) {
        if (!isLowered[size_t(k)]) {
            lowered[k] = LowerEachChar(text.mid(all.at(k).start, all.at(k).end - all.at(k).start));
            isLowered[size_t(k)] = true;
        }
        return lowered.at(k);
    };
    const auto wordAt = [&](qsizetype k) { return text.mid(all.at(k).start, all.at(k).end - all.at(k).start); };
    // The head ends after word k: the rest is kept.
    const auto endAfter = [&](qsizetype k, const char* rule) {
        head.words = all.mid(0, k + 1);
        head.tailStart = all.at(k).end < text.size() ? all.at(k).end : -1;
        head.rule = rule;
        return head;
    };

    QString modifier; // the last agreeing word before the noun, in lower case
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString word = wordAt(k);
        const QString lower = lowerAt(k);
        if (k > 0 && IsConjunction(lower) && k + 1 < all.size()) {
            modifier.clear();
            continue; // «ежи и ужи», «услуги или работы»: another head follows
        }
        // A participle's own complement before the noun it goes with stays as
        // written; the participle agrees with that noun.
        if (k > 0 && !modifier.isEmpty() && all.at(k - 1).declined && lowerAt(k - 1) == modifier) {
            const qsizetype noun = ParticipleComplementEnd(k, all.size(), modifier, wordAt, lowerAt);
            if (noun > k) {
                for (qsizetype j = k; j < noun; ++j) {
                    all[j].declined = false;
                    all[j].keptBecause = "the complement of the participle before it";
                }
                k = noun - 1;
                continue;
            }
        }
        if (k > 0 && IsPreposition(lower)) {
            // Modifiers alone before it: a participle among them stands for a
            // person («уполномоченный по правам человека»).
            // So does an adjective the dictionary reads as a living being's noun
            // or never as a noun («рабочий по обслуживанию здания», «дежурный по
            // части»): a person named by what he does.
            const bool standsForNoun = !modifier.isEmpty() && all.at(k - 1).declined && lowerAt(k - 1) == modifier;
            const bool person = standsForNoun
                && (NamesPersonAsParticiple(modifier) || NamesPersonAsNoun(modifier)
                    || (NamesPersonAsAdjective(modifier) && modifier.size() > kMaxPronounLength
                        && !IsAgreeingPronoun(modifier)));
            head = endAfter(k - 1, "a preposition begins the complement");
            head.animate = head.animate || person;
            return head;
        }
        // The particle after a pronoun or a pronominal adjective stays, and the
        // word before it goes on to its noun («тот же срок»: того же срока; «такой
        // же срок»: такого же срока); so does a possessive that never changes
        // before its noun («её представитель»: её представителя).
        if (k + 1 < all.size()
            && ((k > 0 && lower == u"же" && (IsAgreeingPronoun(lowerAt(k - 1)) || IsAdjectivalWord(lowerAt(k - 1))))
                || IsInvariablePossessive(lower))) {
            all[k].declined = false;
            all[k].keptBecause = lower == u"же" ? "a particle after a pronoun"
                                                : "a possessive that never changes; the noun after it heads the phrase";
            continue;
        }
        // A street's abbreviation with a hyphen («пр-т», «б-р») before the
        // adjectives naming the street up to a comma: it stays, they decline.
        if (k + 1 < all.size() && !IsTransparentWord(word) && IsStreetAbbreviation(word)) {
            const qsizetype last = StreetAdjectivesBeforeComma(k + 1, all.size(), wordAt, StreetAbbreviationGender(word));
            if (last > k) {
                all[k].declined = false;
                all[k].keptBecause = "the abbreviation of a street noun";
                all[last].beforeComma = true;
                return endAfter(last, "the adjectives naming a street decline up to the comma; the address after it keeps its form");
            }
        }
        if (IsTransparentWord(word)) {
            all[k].declined = word.endsWith(u',');
            // A participial phrase after a comma («договор, заключенный между
            // сторонами»): the noun before the comma and the participle decline, the
            // participle's own complements keep their case.
            if (word.endsWith(u',') && word.size() > 2 && k + 1 < all.size()) {
                const QString noun = LowerEachChar(word.chopped(1));
                // «не» before the participle stays and the participle after it
                // agrees («товар, не бывший в употреблении»: товара, не бывшего).
                const bool negated = lowerAt(k + 1) == u"не" && k + 2 < all.size()
                    && (IsActiveParticiple(lowerAt(k + 2)) || IsAdjectivalWord(lowerAt(k + 2))) && IsLetterChar(noun.back())
                    && !IsAdjectivalWord(noun) && !IsShortModifierWord(noun);
                if (negated) {
                    all[k].beforeParticiple = true;
                    all[k + 1].declined = false;
                    all[k + 1].keptBecause = "a particle before the participle";
                    return endAfter(k + 2, "a participle after a comma agrees with the noun before it; its complements keep their case");
                }
                QString next = lowerAt(k + 1);
                if (next.endsWith(QStringLiteral("ся")) && next.size() > 5)
                    next.chop(2); // a reflexive participle: «находящаяся»
                // What describes the thing after a comma (a number, an area, a
                // year, a category with a colon) stays as written.
                if (IsLetterChar(noun.back()) && !IsAdjectivalWord(noun) && !IsParticipleForm(next)
                    && IsDescriptionAfterComma(QStringView(text).mid(all.at(k).end))) {
                    all[k].beforeParticiple = true;
                    return endAfter(k, "a description after a comma keeps its form");
                }
                // An adjective after the comma before a noun it agrees with begins
                // a member of its own («Московская область, городской округ
                // Химки»): it goes with that noun, not with the one before.
                QString after = k + 2 < all.size() ? lowerAt(k + 2) : QString();
                if (after.endsWith(u','))
                    after.chop(1);
                const bool memberAfterComma = !after.isEmpty() && !IsParticipleForm(next)
                    && !IsActiveParticiple(next) && IsAdjectivalWord(next)
                    && CanAgree(GetWordReadings(next), GetWordReadings(after), true) && IsKnownCommonNoun(after);
                if (IsLetterChar(noun.back()) && !IsAdjectivalWord(noun) && !IsShortModifierWord(noun) && !memberAfterComma
                    && (IsActiveParticiple(next) || IsAdjectivalWord(next))) {
                    all[k].beforeParticiple = true;
                    return endAfter(k + 1, "a participle after a comma agrees with the noun before it; its complements keep their case");
                }
            }
            // The name after a street's abbreviation is the street's own name: one in
            // the genitive or the nominative keeps its form («ул. Гагарина», «пер.
            // Чехова, д. 2»), as after the full noun; an adjective agrees with the
            // street noun the abbreviation stands for and declines («ул. Тверская»).
            if (k + 1 < all.size() && IsStreetAbbreviation(word)) {
                QString name = wordAt(k + 1);
                if (name.endsWith(u','))
                    name.chop(1);
                if (!name.isEmpty() && IsCapital(name.front()) && name.back().isLower()
                    && (!IsAdjectivalWord(LowerEachChar(name)) || IsGenitiveOfMansFirstName(name)))
                    return endAfter(k, "the name after a street's abbreviation keeps its form");
                // Adjectives naming the street up to a comma («ул. Первомайская, д.
                // 8»): they decline, the address after the comma stays.
                if (const qsizetype last = StreetAdjectivesBeforeComma(k + 1, all.size(), wordAt, StreetAbbreviationGender(word));
                    last > k) {
                    all[last].beforeComma = true;
                    return endAfter(last, "the adjectives naming a street decline up to the comma; the address after it keeps its form");
                }
            }
            // A position written short («пом.», «и. о.»): it stays, and what follows is
            // its complement.
            if (k + 1 < all.size() && k <= 2) {
                QStringList lowerWords;
                for (qsizetype j = 0; j < all.size() && j <= k + 1; ++j)
                    lowerWords << lowerAt(j);
                if (AbbreviatedPositionEnd(lowerWords) == k)
                    return endAfter(k, "a position written short stays, and its complement keeps its case");
            }
            // A head noun written short («зам.», «нач.», «пом.») before a word the
            // dictionary reads in an oblique case: the abbreviation stays and so
            // does its complement («зам. директора», «зав. кафедрой»).
            if (k == 0 && k + 1 < all.size() && IsAbbreviatedHeadBeforeComplement(word, lowerAt(k + 1)))
                return endAfter(k, "an abbreviated head stays, and its complement keeps its case");
            // A common noun after an abbreviation in capitals that the dictionary
            // reads in an oblique case only is its complement («ИНН заёмщика»).
            if (k + 1 < all.size() && IsCapitalsAbbreviation(word) && IsObliqueComplement(wordAt(k + 1)))
                return endAfter(k, "a complement after an abbreviation keeps its case");
            // A common noun after an abbreviation in capitals that the dictionary
            // reads in the genitive, though it reads as another word's nominative
            // too, is its complement: a noun after a noun does not agree with it
            // («ИНН и КПП банка»: of a bank, not a jar).
            if (k + 1 < all.size() && IsCapitalsAbbreviation(word) && IsGenitiveCommonNoun(wordAt(k + 1)))
                return endAfter(k, "a complement after an abbreviation keeps its case");
            // A name after an abbreviation in capitals that is already in the
            // genitive («МВД России», «ФНС Российской Федерации») keeps its case.
            if (k + 1 < all.size() && IsCapitalsAbbreviation(word)
                && IsGenitiveNameAfterAbbreviation(wordAt(k + 1), k + 2 < all.size()))
                return endAfter(k, "a name in the genitive after an abbreviation keeps its case");
            continue;
        }
        // A word that cannot be nominative in agreement with the modifier before it:
        // the modifiers stand for the head («рабочий цеха», «заведующий кафедрой»,
        // «военнослужащий войсковой части»), and the complement keeps its case.
        if (!modifier.isEmpty() && all.at(k - 1).declined && lowerAt(k - 1) == modifier) {
            const qsizetype headEnd = SubstantivisedHeadEnd(k, lowerAt);
            if (headEnd >= 0) {
                const bool participle = IsActiveParticiple(lowerAt(headEnd));
                head = endAfter(headEnd, participle
                                    ? "an active participle is the head and keeps its object"
                                    : "a word that cannot agree with the modifier before it begins the complement");
                head.animate = participle || NamesPersonAsNoun(lowerAt(headEnd))
                    || NamesPersonAsParticiple(lowerAt(headEnd));
                return head;
            }
        }
        if (k + 1 == all.size() && all.at(k).end == text.size() && !IsActiveParticiple(lower)
            && (modifier.isEmpty() || !IsActiveParticiple(modifier))) {
            // The last word ends the head whatever it is: the whole phrase declines.
            // A word of an adjective's form that the dictionary reads as a living
            // being's noun names a person after its modifiers («главный портной»,
            // «старший дежурный»: главного портного, старшего дежурного).
            head.words = all;
            head.rule = k == 0 ? "one word" : "the head ends the phrase";
            head.animate = head.animate
                || (k > 0 && IsAdjectivalWord(lower) && (NamesPersonAsNoun(lower) || NamesPersonAsParticiple(lower)));
            return head;
        }
        // An indefinite pronoun of «кто» or «что» before an adjective is the word the
        // adjective goes with («что-то важное», «кто-то важный»): both decline, and a
        // кто-pronoun names a person («кого-то важного» in the accusative).
        if (k + 1 < all.size() && IsAdjectivalWord(lowerAt(k + 1))) {
            const QStringView pronoun = IndefinitePronounBase(lower);
            if (pronoun == u"кто" || pronoun == u"что") {
                head.animate = head.animate || pronoun == u"кто";
                modifier = lower;
                continue;
            }
        }
        // A word the dictionary reads only as going with a noun («наши», «эти»,
        // «свои») is no head noun, whatever its ending.
        // An agreeing pronoun of the closed class («весь», «наша», «эти») before
        // another word goes with it, never heads the phrase («весь» no village).
        const bool agreeingPronoun = IsAgreeingPronoun(lower);
        bool noun = !agreeingPronoun && HasHeadNounSuffix(lower)
            && !(lower.size() <= kMaxPronounLength && IsReadOnlyAsModifier(lower));
        // The pronouns that agree without an adjective's ending have five letters at
        // most and end in -ш, -й, -т, -ь, -е, -и (наш, свой, этот, весь, все, эти).
        // An indefinite pronoun with its particle that goes with a noun
        // («какая-либо сторона», «какой-нибудь документ»): its base declines.
        const QStringView indefinite = IndefinitePronounBase(lower);
        const bool indefiniteModifier = !indefinite.isEmpty() && k + 1 < all.size()
            && IsAdjectivalWord(indefinite.toString());
        if (indefiniteModifier)
            noun = false;
        const bool pronounLike = agreeingPronoun || indefiniteModifier || IsShortModifierWord(lower)
            || (lower.size() <= 5 && EndsWithAny(lower, {u"ш", u"й", u"т", u"ь", u"е", u"и"}) && IsModifierWord(lower));
        AdverbForm adverb = pronounLike || k + 1 >= all.size() ? kNoAdverb : GetAdverbForm(lower);
        if (adverb != kNoAdverb && IsNominativeNoun(lower))
            adverb = kNoAdverb; // a noun of an adverb's ending: «бюро», «право»
        if (adverb != kNoAdverb) {
            // An adverb before its adjective or participle stays as written:
            // «временно исполняющий», «весьма существенное», «юридически значимое».
            const QString next = lowerAt(k + 1);
            if ((adverb == kAdverb || !EndsWithAny(next, {u"ое", u"ее"})) && IsAdjectivalWord(next)) {
                all[k].declined = false;
                // A numeral in words of an adverb's ending («две») is kept here too,
                // and said to be what it is.
                all[k].keptBecause = GetNumeralAgreement(lower) != kNotNumeral
                    ? "a numeral inside the phrase, before the words it counts"
                    : "an adverb before its adjective or participle";
                continue;
            }
        }
        // A pronoun the endings do not tell («наши», «свои», «одни», «этот») goes
        // with the noun after it as the dictionary reads it (pronouns are short:
        // longer words are not looked up).
        // A word of an adjective's ending the dictionary reads only as a noun
        // («набережная») is the head noun itself before a name («набережная
        // Макарова»); the dictionary is asked only there.
        const bool nounBeforeName = k + 1 < all.size() && IsCapital(wordAt(k + 1).front())
            && IsOnlyNounInDictionary(lower);
        // A reflexive participle goes with the noun after it as any adjective
        // («оставшийся срок», «образовавшаяся задолженность»).
        const bool reflexiveModifier = k + 1 < all.size() && IsReflexiveParticiple(lower);
        // A possessive in -ин, -ов, -ев in small letters goes with the noun after
        // it that the dictionary reads in its gender («бабушкина квартира»,
        // «дедушкин участок»), whatever noun of its letters the endings see.
        const bool possessiveModifier = k + 1 < all.size() && !IsCapital(word.front())
            && EndsWithAny(lower, {u"ин", u"ов", u"ев", u"на", u"но", u"ны", u"ва", u"во", u"вы"})
            && IsPossessiveBeforeNoun(lower, lowerAt(k + 1));
        if (!noun && !nounBeforeName
            && (pronounLike || IsAdjectivalWord(lower) || reflexiveModifier || possessiveModifier
                || (lower.size() <= kMaxPronounLength && IsReadOnlyAsModifier(lower)))) {
            modifier = lower;
            continue;
        }
        if (!modifier.isEmpty() && IsActiveParticiple(modifier) && !NounAgreesWithParticiple(modifier, lower)) {
            head = endAfter(k - 1, "an active participle is the head and keeps its object");
            head.animate = true;
            return head;
        }
        // The head noun. A generic place noun takes the proper name after it along.
        qsizetype last = k;
        const char* rule = noun ? "the head noun ends in -ция, -ций, -ля, -ение, -ание or -и"
                                : "the first noun after its modifiers is the head";
        if (IsGenericPlaceNoun(lower)) {
            qsizetype name = k + 1;
            // A capitalised possessive in -ов, -ев, -ин, -ын before a word the
            // dictionary reads as a place's name goes with it as an adjective
            // does («город Сергиев Посад»: города Сергиева Посада).
            const auto possessiveBeforePlace = [&](qsizetype i) {
                if (i + 1 >= all.size() || !IsCapital(wordAt(i).front()) || !IsCapital(wordAt(i + 1).front())
                    || !EndsWithAny(lowerAt(i), {u"ов", u"ев", u"ин", u"ын"}))
                    return false;
                for (const WordReading& r : GetWordReadings(lowerAt(i + 1)))
                    if (r.partOfSpeech == kWordNoun && r.properName && r.grammaticalCase == kWordNominative)
                        return true;
                return false;
            };
            while (name < all.size() && IsCapital(wordAt(name).front())
                   && (IsAdjectivalWord(lowerAt(name)) || possessiveBeforePlace(name)))
                ++name;
            if (name < all.size() && IsDecliningProperName(wordAt(name))) {
                last = name;
                all[name].place = true;
                rule = "a generic place noun and the proper name after it";
            }
        }
        if (last + 1 < all.size() && IsConjunction(lowerAt(last + 1)) && last + 2 < all.size()) {
            k = last;
            modifier.clear();
            continue;
        }
        if (word.endsWith(u',')) {
            k = last;
            continue;
        }
        if (last + 1 >= all.size() && all.at(last).end >= text.size()) {
            head.words = all;
            head.rule = rule;
            return head;
        }
        if (last + 1 >= all.size())
            return endAfter(last, rule);
        // The head noun's complement up to a comma, then a participle that agrees
        // with the head noun in the nominative and with no word of the complement
        // («решение суда, вступившее в законную силу»: решения суда, вступившего):
        // the complement keeps its case, the participle declines with the noun,
        // its own complements keep theirs.
        for (qsizetype comma = last + 1; comma < all.size() && comma <= last + 4 && comma + 1 < all.size(); ++comma) {
            const QString complement = wordAt(comma);
            if (!complement.endsWith(u',')) {
                if (!IsLetterChar(complement.back()))
                    break;
                continue;
            }
            if (comma == last + 1 && IsPreposition(lowerAt(last + 1)))
                break;
            const QString participle = lowerAt(comma + 1);
            if (!IsActiveParticiple(participle) && !IsParticipleForm(participle))
                break;
            QList<WordReading> nominative;
            for (const WordReading& r : GetWordReadings(participle))
                if (r.partOfSpeech == kWordParticiple && r.grammaticalCase == kWordNominative)
                    nominative.append(r);
            QList<WordReading> nouns;
            for (const WordReading& r : GetWordReadings(lowerAt(last)))
                if (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative)
                    nouns.append(r);
            bool complementAgrees = false;
            for (qsizetype j = last + 1; j <= comma; ++j) {
                QString word = lowerAt(j);
                if (word.endsWith(u','))
                    word.chop(1);
                complementAgrees = complementAgrees || CanAgree(nominative, GetWordReadings(word), true);
            }
            if (nominative.isEmpty() || !CanAgree(nominative, nouns, true) || complementAgrees)
                break;
            for (qsizetype j = last + 1; j <= comma; ++j) {
                all[j].declined = false;
                all[j].keptBecause = "the complement of the head noun before the comma";
            }
            head = endAfter(comma + 1, "a participle after the head noun's complement and a comma agrees with the head "
                                       "noun; the complements keep their case");
            head.animate = head.animate || NounNamesLivingBeing(lowerAt(last), true);
            return head;
        }
        if (IsPreposition(lowerAt(last + 1)))
            return endAfter(last, "a preposition begins the complement");
        if (last == k && !noun)
            return endAfter(last, "the complement after the head noun keeps its case");
        return endAfter(last, rule);
    }
    // No noun: the modifiers stand for the head (a substantivised adjective or
    // participle: «конкурсный управляющий», «управляющие»).
    head.words = all;
    head.rule = modifier.isEmpty() ? "the whole phrase is its head" : "an adjective or participle is the head";
    head.animate = head.animate || (!modifier.isEmpty() && IsActiveParticiple(modifier));
    return head;
}

bool NounNamesLivingBeing(const QString& lower, bool inAccusative)
{
    if (IsThingNounOfPhrases(lower))
        return false;
    // In the accusative, a noun the dictionary reads as a thing in every reading
    // («обязательства», «стороны», «циркуляр») names none, whatever the engine's
    // endings suggest (the other cases do not ask: no look-up).
    // A noun it reads as a living being in every reading names one («алеман»,
    // «кувейтец»), whatever the engine's endings suggest.
    if (inAccusative) {
        const int known = KnownNounAnimacy(lower);
        if (known == 0)
            return false;
        if (known == 1)
            return true;
    }
    const int probed = ProbeAnimacy(lower);
    if (probed == 1 || IsMasculinePersonNounInA(lower))
        return true;
    if (!inAccusative || !EndsWithAny(lower, {u"а", u"я", u"и", u"ы", u"е"}))
        return false;
    int inanimate = 0;
    const QString accusative = DeclineWord(lower, 4, &g_declScratch, &inanimate, &g_declScratch);
    return accusative != lower && !accusative.endsWith(u'у') && !accusative.endsWith(u'ю')
        && accusative == DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
}

namespace {

// Word k of the head group when it is an agreeing pronoun before the noun of its
// group (the last word before a conjunction or the group's end), in the case; empty
// otherwise.
QString DeclinePronounInGroup(const QString& text, const PhraseHead& head, qsizetype k, int fieldCase, int animate,
                              int wordAnimate)
{
    // Pronouns have two to four letters: longer words are not copied.
    const qsizetype length = head.words.at(k).end - head.words.at(k).start;
    if (length < 2 || length > 4 || k + 1 >= head.words.size())
        return {};
    const auto wordText = [&](qsizetype i) {
        return text.mid(head.words.at(i).start, head.words.at(i).end - head.words.at(i).start);
    };
    const QString word = wordText(k);
    if (!IsAgreeingPronoun(LowerEachChar(word)))
        return {};
    qsizetype last = k;
    while (last + 1 < head.words.size() && !head.words.at(last).beforeParticiple
           && !IsConjunction(LowerEachChar(wordText(last + 1))))
        ++last;
    if (last == k)
        return {};
    QString noun = LowerEachChar(wordText(last));
    if (head.words.at(last).beforeParticiple)
        noun.chop(1);
    return DeclinePronounBeforeNoun(word, noun, fieldCase, animate, wordAnimate);
}

} // namespace

QString DeclineHeadGroup(const QString& text, const PhraseHead& head, int fieldCase, int animate)
{
    if (head.animate)
        animate = 1;
    QString out;
    bool afterParticipleNoun = false;
    for (qsizetype k = 0; k < head.words.size(); ++k) {
        const HeadWord& word = head.words.at(k);
        const QString w = text.mid(word.start, word.end - word.start);
        if (!out.isEmpty())
            out += u' ';
        if (!word.declined) {
            out += w;
            continue;
        }
        // The animacy of this word's group: probed on the last word of the group
        // (up to the next conjunction, or the noun before a participle's comma),
        // the noun the words in front go with; a participle after the comma takes
        // that noun's.
        int wordAnimate = animate;
        if (wordAnimate != 1 && !afterParticipleNoun) {
            qsizetype last = k;
            while (last + 1 < head.words.size() && !head.words.at(last).beforeParticiple
                   && !head.words.at(last + 1).place
                   && !IsConjunction(LowerEachChar(text.mid(head.words.at(last + 1).start,
                                                           head.words.at(last + 1).end - head.words.at(last + 1).start))))
                ++last;
            if (last > k || word.beforeParticiple) {
                const HeadWord& noun = head.words.at(last);
                QString nounText = text.mid(noun.start, noun.end - noun.start);
                if (noun.beforeParticiple)
                    nounText.chop(1);
                // The accusative of a feminine or neuter adjective does not
                // depend on animacy: the engine's word is enough there.
                const bool accusative = (fieldCase == 4 || fieldCase == 5)
                    && (word.beforeParticiple || !EndsWithAny(w, {u"ая", u"яя", u"ья", u"ое", u"ее", u"ье"}));
                if (nounText.size() > 1 && NounNamesLivingBeing(LowerEachChar(nounText), accusative))
                    wordAnimate = 1;
            }
        }
        if (word.beforeComma) {
            out += DeclineSingleWord(w.chopped(1), fieldCase, wordAnimate) + u',';
            continue;
        }
        if (word.beforeParticiple) {
            out += DeclineSingleWord(w.chopped(1), fieldCase, wordAnimate) + u',';
            afterParticipleNoun = true;
            animate = wordAnimate;
            continue;
        }
        // A common noun before a comma declines without it: the last word of a
        // member before the next one («Ставропольский край, город Пятигорск»:
        // края,); a name there keeps its form.
        if (w.size() > 2 && w.endsWith(u',') && w.front().isLower() && IsLetterChar(w.at(w.size() - 2))) {
            out += DeclineSingleWord(w.chopped(1), fieldCase, wordAnimate) + u',';
            continue;
        }
        if (afterParticipleNoun && w.size() > 5 && w.endsWith(QStringLiteral("ся"))) {
            // A reflexive participle declines before its -ся: «находящуюся».
            out += DeclineSingleWord(w.chopped(2), fieldCase, wordAnimate) + QStringLiteral("ся");
            continue;
        }
        // An agreeing pronoun takes its form from its own table, in the gender
        // and number it shows and the animacy of the noun it goes with.
        if (const QString pronoun = DeclinePronounInGroup(text, head, k, fieldCase, animate, wordAnimate);
            !pronoun.isEmpty()) {
            out += pronoun;
            continue;
        }
        // Before a thing, the accusative of a pronoun or an adjective of the
        // masculine, the neuter or the plural is its nominative («наши
        // обязательства», «одни сутки»), which the endings alone do not tell.
        if ((fieldCase == 4 || fieldCase == 5) && wordAnimate != 1 && k + 1 < head.words.size()
            && KeepsNominativeBeforeThing(LowerEachChar(w))) {
            out += w;
            continue;
        }
        // The noun that ends the group: one the dictionary reads as a thing in
        // every reading keeps its nominative in the accusative where a thing's does («циркуляр»,
        // «обязательства»), whatever animacy the endings would give it.
        const bool endsGroup = k + 1 == head.words.size()
            || IsConjunction(LowerEachChar(text.mid(head.words.at(k + 1).start,
                                                    head.words.at(k + 1).end - head.words.at(k + 1).start)));
        if ((fieldCase == 4 || fieldCase == 5) && animate != 1 && endsGroup && !word.place
            && IsLetterChar(w.back()) && w.front().isLower()) {
            const QString lower = LowerEachChar(w);
            if (KeepsNominativeAsThing(lower)) {
                out += w;
                continue;
            }
        }
        out += word.place ? DeclinePlaceName(w, fieldCase) : DeclineSingleWord(w, fieldCase, wordAnimate);
    }
    return out;
}

QString DeclineBracketedAdjective(const QString& text, int fieldCase, int animate)
{
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word.size() < 4 || !word.startsWith(u'(') || !word.endsWith(u')'))
            continue;
        const QString inner = word.mid(1, word.size() - 2);
        if (inner.contains(u'(') || !IsAdjectivalWord(LowerEachChar(inner))
            || !IsAdjectivalWord(LowerEachChar(words.at(i - 1))))
            return {};
        QStringList without = words;
        without.removeAt(i);
        const QString phrase = without.join(u' ');
        const QStringList declined = DeclineUnquotedPhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr),
                                                           fieldCase, animate)
                                         .split(u' ', Qt::SkipEmptyParts);
        const QString withNoun = inner + u' ' + words.mid(i + 1).join(u' ');
        const QStringList innerDeclined = DeclineUnquotedPhrase(withNoun, kPhraseGeneral,
                                                                GetPhraseGender(withNoun, nullptr), fieldCase, animate)
                                              .split(u' ', Qt::SkipEmptyParts);
        if (declined.size() != without.size() || innerDeclined.isEmpty())
            return {};
        QStringList out = declined;
        out.insert(i, u'(' + innerDeclined.front() + u')');
        return out.join(u' ');
    }
    return {};
}

void ExplainDictionaryDecisions(const QString& text, const PhraseHead& head, PhraseSplit* split)
{
    QStringList notes;
    for (const HeadWord& word : head.words) {
        if (!word.declined)
            continue;
        const QString lower = LowerEachChar(text.mid(word.start, word.end - word.start));
        if (IsAdjectivalWord(lower) && IsOnlyNounInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» only as a noun: it is the head").arg(lower);
        if (IsIndeclinableInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» as indeclinable: it stays").arg(lower);
        if (IsHalfOfCompound(lower))
            notes << QStringLiteral("«%1» is «пол» and a genitive: it stays in the nominative and the accusative, "
                                    "«полу» and the noun in the case the dictionary reads in the others").arg(lower);
        if (lower.contains(u'ё')
            && DeclineKeptWordWithYo(lower, lower, 2, nullptr) != lower)
            notes << QStringLiteral("«%1» declines as spelt with е, its ё kept").arg(lower);
        if (IsReflexiveParticiple(lower))
            notes << QStringLiteral("«%1» is a reflexive participle: it goes with the noun and declines before its -ся")
                         .arg(lower);
        if (!IsThirdTypeAdjective(lower) && IsThirdTypeAdjectiveInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» as an adjective of the «лисий» type: -ь- before the "
                                    "endings («%2»)")
                         .arg(lower, DeclineSingleWord(lower, 2, 0));
        else if (const QString engine = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch),
                 checked = CheckAdjectiveByDictionary(lower, engine, 2, 0);
                 checked != engine)
            notes << QStringLiteral("the dictionary reads «%1» as an adjective: genitive «%2» for the engine's «%3»")
                         .arg(lower, checked, engine);
        if (const QString forms = ExplainNounFormsByDictionary(lower, head.animate ? 1 : 0); !forms.isEmpty())
            notes << QStringLiteral("the dictionary reads «%1» as a noun and its regular paradigm in every case: %2")
                         .arg(lower, forms);
    }
    if (head.words.size() > 1) {
        const HeadWord& last = head.words.back();
        const QString lower = LowerEachChar(text.mid(last.start, last.end - last.start));
        if (!head.animate && ProbeAnimacy(lower) != 1 && IsOnlyNounInDictionary(lower)
            && KnownNounAnimacy(lower) == 1)
            notes << QStringLiteral("the dictionary reads «%1» as a living being: the words before it take the "
                                    "accusative of a living being")
                         .arg(lower);
    }
    if (!head.words.isEmpty() && split->tail.size() > 0 && FindBlank(split->tail) < 0) {
        const HeadWord& last = head.words.back();
        const QString lower = LowerEachChar(text.mid(last.start, last.end - last.start));
        if (NamesRelativeOfPerson(lower) && HasSurnameForm(split->tail))
            notes << QStringLiteral("«%1» names a relative: the surname after it is a man's genitive").arg(lower);
    }
    if (!notes.isEmpty())
        split->rule += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
}

void ExplainAgreeingPronouns(const QString& text, const PhraseHead& head, PhraseSplit* split)
{
    QStringList notes;
    for (qsizetype k = 0; k < head.words.size(); ++k) {
        if (!head.words.at(k).declined)
            continue;
        const QString word = text.mid(head.words.at(k).start, head.words.at(k).end - head.words.at(k).start);
        if (DeclinePronounInGroup(text, head, k, 2, 0, 0).isEmpty())
            continue;
        notes << QStringLiteral("«%1» is a pronoun that agrees with its noun: its forms are the pronouns' own, "
                                "in the gender and number it shows, the accusative by the noun's animacy")
                     .arg(LowerEachChar(word));
    }
    for (const HeadWord& word : head.words) {
        const QString lower = LowerEachChar(text.mid(word.start, word.end - word.start));
        if (!word.declined && IsInvariablePossessive(lower))
            notes << QStringLiteral("«%1» is a possessive that never changes: the noun after it heads the phrase")
                         .arg(lower);
    }
    if (!notes.isEmpty())
        split->rule += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
}

} // namespace declension_detail

int FindHeadWordEnd(const QString& phrase)
{
    using namespace declension_detail;
    const PhraseHead head = AnalysePhraseHead(phrase);
    return head.tailStart < 0 ? -1 : int(head.tailStart + 2);
}
