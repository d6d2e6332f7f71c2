#include "declension/adjectivesbydictionary.h"

#include <QList>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>

#include "declension/wordforms.h"

namespace {

enum AdjectiveKind { kMasculine, kFeminine, kNeuter, kPlural, kKindCount };
enum AdjectiveType { kHard, kSoft, kThird, kTypeCount };

// The endings after the stem, by kind and type, for the genitive, the dative, the
// accusative of a thing (nullptr: the nominative), the accusative of a living
// being, the instrumental and the prepositional.
constexpr const char16_t* kEndings[kKindCount][kTypeCount][6] = {
    {{u"ого", u"ому", nullptr, u"ого", u"ым", u"ом"},
     {u"его", u"ему", nullptr, u"его", u"им", u"ем"},
     {u"ьего", u"ьему", nullptr, u"ьего", u"ьим", u"ьем"}},
    {{u"ой", u"ой", u"ую", u"ую", u"ой", u"ой"},
     {u"ей", u"ей", u"юю", u"юю", u"ей", u"ей"},
     {u"ьей", u"ьей", u"ью", u"ью", u"ьей", u"ьей"}},
    {{u"ого", u"ому", u"ое", u"ое", u"ым", u"ом"},
     {u"его", u"ему", u"ее", u"ее", u"им", u"ем"},
     {u"ьего", u"ьему", u"ье", u"ье", u"ьим", u"ьем"}},
    {{u"ых", u"ым", nullptr, u"ых", u"ыми", u"ых"},
     {u"их", u"им", nullptr, u"их", u"ими", u"их"},
     {u"ьих", u"ьим", nullptr, u"ьих", u"ьими", u"ьих"}},
};

// The kind of the nominative and the length of its stem: «новый», «синий»,
// «курячий» masculine; «-ая», «-яя», «-ья» feminine; «-ое», «-ее», «-ье» neuter;
// «-ые», «-ие», «-ьи» plural. A nominative in -ий may be soft or of the «лисий»
// type, in -ья, -ье, -ьи only of the «лисий» type.
bool NominativeKind(QStringView lower, AdjectiveKind* kind, qsizetype* stem, bool* third)
{
    if (lower.size() < 4)
        return false;
    // The two last letters compared as characters: most words asked end otherwise,
    // and this is the test that turns them away.
    const char16_t before = lower.at(lower.size() - 2).unicode();
    const char16_t last = lower.at(lower.size() - 1).unicode();
    *third = false;
    *stem = lower.size() - 2;
    switch (last) {
    case u'й':
        if (before != u'ы' && before != u'и' && before != u'о')
            return false;
        *kind = kMasculine;
        return true;
    case u'я':
        if (before == u'ь')
            *third = true;
        else if (before != u'а' && before != u'я')
            return false;
        *kind = kFeminine;
        return true;
    case u'е':
        if (before == u'о' || before == u'е' || before == u'ь') {
            *third = before == u'ь';
            *kind = kNeuter;
        } else if (before == u'ы' || before == u'и') {
            *kind = kPlural;
        } else {
            return false;
        }
        return true;
    case u'и':
        if (before != u'ь')
            return false;
        *third = true;
        *kind = kPlural;
        return true;
    default:
        return false;
    }
}

bool ReadsAsAdjective(const WordReading& r)
{
    return r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordParticiple;
}

bool MatchesKind(const WordReading& r, AdjectiveKind kind)
{
    if (kind == kPlural)
        return r.plural;
    const int gender = kind == kMasculine ? kWordMasculine : kind == kFeminine ? kWordFeminine : kWordNeuter;
    return !r.plural && (r.gender == kWordNoGender || r.gender == gender);
}

// Whether the dictionary reads `form` as an adjective of the kind in the case. The
// accusative of a living being (masculine, plural) is the genitive: some adjectives
// the dictionary lists with the genitive only.
bool ReadsInCase(QStringView form, AdjectiveKind kind, int wordCase, bool livingAccusative)
{
    for (const WordReading& r : GetWordReadings(form)) {
        if (!ReadsAsAdjective(r) || !MatchesKind(r, kind))
            continue;
        if (r.grammaticalCase == wordCase && !(livingAccusative && r.inanimate && !r.animate))
            return true;
        if (livingAccusative && r.grammaticalCase == kWordGenitive)
            return true;
    }
    return false;
}

// A possessive adjective in -ин, -ов, -ев («мамин», «мамины», «отцов»): its kind
// and stem by its nominative's ending, and its forms by column as the genitive …
// prepositional of the table above (two endings where the short ones are the
// older: «мамина» or «маминого»); false for another ending.
bool PossessiveKind(QStringView lower, AdjectiveKind* kind, qsizetype* stem)
{
    if (lower.size() < 4)
        return false;
    const QStringView tail2 = lower.right(2);
    const QStringView tail3 = lower.right(3);
    if (tail2 == u"ин" || tail2 == u"ов" || tail2 == u"ев") {
        *kind = kMasculine;
        *stem = lower.size();
        return true;
    }
    const bool possessiveStem = tail3.startsWith(u"ин") || tail3.startsWith(u"ов") || tail3.startsWith(u"ев");
    if (!possessiveStem)
        return false;
    *stem = lower.size() - 1;
    switch (lower.back().unicode()) {
    case u'а': *kind = kFeminine; return true;
    case u'о': *kind = kNeuter; return true;
    case u'ы': *kind = kPlural; return true;
    default: return false;
    }
}

constexpr const char16_t* kPossessiveEndings[kKindCount][6] = {
    {u"ого|а", u"ому|у", nullptr, u"ого|а", u"ым", u"ом"},
    {u"ой", u"ой", u"у", u"у", u"ой", u"ой"},
    {u"ого|а", u"ому|у", u"о", u"о", u"ым", u"ом"},
    {u"ых", u"ым", nullptr, u"ых", u"ыми", u"ых"},
};

// A possessive adjective the dictionary reads only as an adjective in the
// nominative, in the case as the dictionary reads it; empty when it does not.
QString PossessiveFormByDictionary(const QString& lower, const QString& declined, int wordCase, bool living,
                                   bool writtenSmall)
{
    AdjectiveKind kind = kMasculine;
    qsizetype stem = 0;
    if (!PossessiveKind(lower, &kind, &stem))
        return {};
    bool adjective = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (writtenSmall && r.partOfSpeech == kWordNoun && r.properName)
            continue; // a surname's or a place's reading: not of a word in small letters
        if (!ReadsAsAdjective(r))
            return {};
        adjective = adjective || (r.grammaticalCase == kWordNominative && MatchesKind(r, kind));
    }
    if (!adjective || ReadsInCase(declined, kind, wordCase, living))
        return {};
    const bool accusative = wordCase == kWordAccusative;
    const int column = wordCase == kWordGenitive ? 0
        : wordCase == kWordDative                ? 1
        : accusative                             ? (living ? 3 : 2)
        : wordCase == kWordInstrumental          ? 4
                                                 : 5;
    const char16_t* endings = kPossessiveEndings[kind][column];
    if (!endings)
        return lower; // a thing: the accusative is the nominative
    for (const QStringView ending : QStringView(endings).split(u'|')) {
        const QString form = lower.left(stem) + ending.toString();
        if (ReadsInCase(form, kind, wordCase, living))
            return form;
    }
    return {};
}

} // namespace

bool IsPossessiveBeforeNoun(const QString& lower, const QString& next)
{
    AdjectiveKind kind = kMasculine;
    qsizetype stem = 0;
    if (!PossessiveKind(lower, &kind, &stem))
        return false;
    QList<WordReading> own;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech == kWordNoun && !r.properName)
            return false;
        if (ReadsAsAdjective(r) && r.grammaticalCase == kWordNominative && MatchesKind(r, kind))
            own << r;
    }
    for (const WordReading& a : own)
        for (const WordReading& n : GetWordReadings(next))
            if (n.partOfSpeech == kWordNoun && !n.properName && n.grammaticalCase == kWordNominative
                && n.plural == a.plural && (a.plural || n.gender == a.gender || n.gender == kWordNoGender))
                return true;
    return false;
}

QString CheckAdjectiveByDictionary(const QString& lower, const QString& declined, int fieldCase, int animate,
                                   bool writtenSmall)
{
    const int wordCase = DictionaryCaseOfField(fieldCase);
    if (wordCase == 0 || wordCase == kWordNominative)
        return declined;
    AdjectiveKind kind = kMasculine;
    qsizetype stem = 0;
    bool onlyThird = false;
    if (!NominativeKind(lower, &kind, &stem, &onlyThird)) {
        const QString possessive = PossessiveFormByDictionary(lower, declined, wordCase, animate == 1, writtenSmall);
        return possessive.isEmpty() ? declined : possessive;
    }
    // The nominative must be the adjective's own, of the kind its ending says, and
    // no noun.
    bool adjective = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.grammaticalCase != kWordNominative)
            continue;
        if (r.partOfSpeech == kWordNoun)
            return declined;
        adjective = adjective || (ReadsAsAdjective(r) && MatchesKind(r, kind));
    }
    if (!adjective)
        return declined;
    const bool accusative = wordCase == kWordAccusative;
    const bool takesAnimacy = kind == kMasculine || kind == kPlural;
    const bool living = accusative && takesAnimacy && animate == 1;
    if (accusative && takesAnimacy && !living)
        return declined; // a thing: the accusative is the nominative, as the engine has it
    if (ReadsInCase(declined, kind, wordCase, living))
        return declined;
    const int column = wordCase == kWordGenitive ? 0
        : wordCase == kWordDative                ? 1
        : accusative                             ? (living ? 3 : 2)
        : wordCase == kWordInstrumental          ? 4
                                                 : 5;
    // Each candidate is written after the stem in one buffer: a QString is made
    // only for the form returned.
    constexpr qsizetype kLongestEnding = 4;
    QVarLengthArray<char16_t, 64> candidate(stem + kLongestEnding);
    std::copy_n(lower.utf16(), stem, candidate.data());
    for (int type = onlyThird ? kThird : kHard; type < kTypeCount; ++type) {
        const char16_t* ending = kEndings[kind][type][column];
        if (!ending)
            continue;
        // The stem of a «лисий» nominative in -ья, -ье, -ьи ends before the soft
        // sign, which the third type's endings hold.
        qsizetype length = stem;
        while (*ending)
            candidate[length++] = *ending++;
        const QStringView form(candidate.data(), length);
        if (form != declined && ReadsInCase(form, kind, wordCase, living))
            return form.toString();
    }
    return declined;
}

bool IsThirdTypeAdjectiveInDictionary(const QString& lower, qsizetype* stemLength)
{
    if (lower.size() < 5)
        return false;
    const qsizetype stem = lower.size() - 2;
    const char16_t before = lower.at(stem).unicode();
    const char16_t last = lower.at(stem + 1).unicode();
    bool third = false;
    if (before == u'и' && last == u'й') {
        if (QStringView(u"аеёиоуыэюяьй").contains(lower.at(stem - 1)))
            return false;
        // The genitive in -ьего, written after the stem without making a string.
        QVarLengthArray<char16_t, 64> genitive(stem + 4);
        std::copy_n(lower.utf16(), stem, genitive.data());
        std::copy_n(u"ьего", 4, genitive.data() + stem);
        for (const WordReading& r : GetWordReadings(QStringView(genitive.data(), genitive.size())))
            third = third || (ReadsAsAdjective(r) && r.grammaticalCase == kWordGenitive);
    } else if (before == u'ь' && (last == u'я' || last == u'е' || last == u'и')) {
        third = IsOnlyAdjectiveInDictionary(lower);
    }
    if (third && stemLength)
        *stemLength = stem;
    return third;
}

bool IsOnlyAdjectiveInDictionary(const QString& lower)
{
    bool nominative = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (!ReadsAsAdjective(r))
            return false;
        nominative = nominative || r.grammaticalCase == kWordNominative;
    }
    return nominative;
}
