/*
 * Sorts Russian words and short word groups into classes, mostly by walking the readings
 * GetWordReadings returns: part of speech, case, number, gender and animacy. The functions keep no
 * state of their own and need no order of calls; phrasehead.cpp asks several of them while it
 * finds a phrase's head and declines it. A word without readings gets false, or -1 for animacy.
 * Street abbreviations and names in -ия are told by spelling alone.
 */
#include "declension/phraseclasses.h"

#include <string_view>

#include <QList>

#include "declension/phrasetext.h"
#include "declension/wordforms.h"

bool IsReadOnlyAsModifier(const QString& lower)
{
    const QList<WordReading>& readings = GetWordReadings(lower);
    // The loop below would accept an unknown word, having no reading to reject it.
    if (readings.isEmpty())
        return false;
    for (const WordReading& r : readings)
        if (r.partOfSpeech != kWordAdjective && r.partOfSpeech != kWordParticiple)
            return false;
    return true;
}

bool IsKnownCommonNoun(const QString& word)
{
    // The dictionary takes a word in any letters, ё as е.
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == kWordNoun && !r.properName)
            return true;
    return false;
}

bool IsGenitiveGroupAfterHead(const QString& headLower, const QStringList& words)
{
    if (words.size() < 2)
        return false;
    // Only these nominative readings count, because their number is what the first word must not
    // share.
    QList<WordReading> head;
    for (const WordReading& r : GetWordReadings(headLower))
        if (r.grammaticalCase == kWordNominative && (r.partOfSpeech == kWordNoun || r.partOfSpeech == kWordParticiple))
            head.append(r);
    const QList<WordReading>& first = GetWordReadings(words.at(0));
    const QList<WordReading>& second = GetWordReadings(words.at(1));
    if (head.isEmpty() || first.isEmpty() || second.isEmpty())
        return false;
    // The first word is nowhere a nominative of the head's number.
    for (const WordReading& r : first)
        for (const WordReading& h : head)
            if (r.grammaticalCase == kWordNominative && r.plural == h.plural)
                return false;
    // It agrees with a common noun after it in a case other than the nominative.
    for (const WordReading& a : first) {
        if (a.partOfSpeech != kWordAdjective || a.grammaticalCase == kWordNominative)
            continue;
        // Gender is compared only in the singular and only if the adjective's reading has one.
        // «Российской Федерации» passes as two feminine genitives in the singular.
        for (const WordReading& n : second)
            if (n.partOfSpeech == kWordNoun && !n.properName && n.grammaticalCase == a.grammaticalCase
                && n.plural == a.plural && (a.plural || a.gender == kWordNoGender || n.gender == a.gender))
                return true;
    }
    return false;
}

bool IsStreetAbbreviation(QStringView word)
{
    static constexpr std::u16string_view kAbbreviations[] = {u"ул.", u"пер.", u"пр-т", u"просп.", u"пр.", u"пл.",
                                                             u"наб.", u"б-р", u"ш.", u"туп.", u"пр-д"};
    // The limits are the shortest and longest entries, «ш.» with 2 characters and «просп.» with 6;
    // a longer entry needs a higher limit.
    if (word.size() < 2 || word.size() > 6)
        return false;
    const std::u16string_view w(word.utf16(), std::size_t(word.size()));
    // The match is exact, so a capital, a missing full stop or a trailing comma makes it fail.
    for (const std::u16string_view abbreviation : kAbbreviations)
        if (w == abbreviation)
            return true;
    return false;
}

bool IsNounListMember(const QString& member)
{
    const QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    // Nouns stand at even indexes and conjunctions at odd ones, so a complete member has an odd
    // count: «жена и дочь» has 3 words, «жена и» fails with 2.
    if (words.isEmpty() || words.size() % 2 == 0)
        return false;
    // Nouns also read as adjectives («ванная», «гостиная»): members when «и» joins
    // them to a noun the dictionary reads as no adjective («ванная и коридор»).
    int adjectivalNouns = 0, nouns = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (i % 2 == 1) {
            if (word != u"и" && word != u"или")
                return false;
            continue;
        }
        if (word.size() < 2 || !word.front().isLower())
            return false;
        bool nominativeNoun = false;
        for (const WordReading& r : GetWordReadings(word)) {
            if (r.partOfSpeech != kWordNoun && r.partOfSpeech != kWordPronoun)
                continue;
            if (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative && !r.properName)
                nominativeNoun = true;
        }
        if (!nominativeNoun)
            return false;
        // A word also read as an adjective or a participle might describe the
        // thing before the comma: no list then, unless a noun joins it.
        bool adjectival = false;
        for (const WordReading& r : GetWordReadings(word))
            adjectival = adjectival || r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordParticiple;
        ++(adjectival ? adjectivalNouns : nouns);
    }
    // «ванная и коридор» counts one of each and passes; «ванная» alone counts 1 and 0 and fails.
    return adjectivalNouns == 0 || nouns > 0;
}

int DictionaryNounAnimacy(const QString& lower)
{
    bool animate = false;
    bool inanimate = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordNoun || r.grammaticalCase != kWordNominative)
            continue;
        animate = animate || r.animate;
        inanimate = inanimate || r.inanimate;
    }
    // The flags are equal when no nominative noun reading was found (both false) or when both
    // kinds were seen (both true).
    if (animate == inanimate)
        return -1;
    return animate ? 1 : 0;
}

QString DeclineFeminineNameInIya(const QString& name, int fieldCase)
{
    if (name.size() < 4 || !name.front().isUpper() || !name.endsWith(QStringLiteral("ия")))
        return {};
    // A space or a hyphen is no small letter, so names of several parts are turned away here.
    for (qsizetype i = 1; i < name.size(); ++i)
        if (!name.at(i).isLower())
            return {};
    // Only the я goes: «Алания» leaves «Алани», which gives «Алании», «Аланию» and «Аланией».
    const QString stem = name.chopped(1);
    switch (fieldCase) {
    case 2:
    case 3:
    case 7:
        return stem + u'и';
    // 4 and 5 both stand for the accusative, as in DeclineHeadGroup.
    case 4:
    case 5:
        return stem + u'ю';
    case 6:
        return stem + QStringLiteral("ей");
    default:
        return name;
    }
}

bool KeepsNominativeBeforeThing(const QString& lower)
{
    bool nominative = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordAdjective && r.partOfSpeech != kWordParticiple)
            return false;
        if (r.grammaticalCase != kWordNominative)
            continue;
        // A feminine singular changes in the accusative («эта», «эту»), so one such reading
        // settles the answer.
        if (!r.plural && r.gender == kWordFeminine)
            return false;
        nominative = true;
    }
    return nominative;
}

bool KeepsNominativeAsThing(const QString& lower)
{
    bool nominative = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        // Readings as other parts of speech are passed over here, whereas
        // KeepsNominativeBeforeThing rejects the word for them.
        if (r.partOfSpeech != kWordNoun || r.grammaticalCase != kWordNominative)
            continue;
        if (r.animate || !r.inanimate)
            return false;
        // The ending matters because a feminine noun in -ь keeps its form («дверь»), while «стена»
        // becomes «стену».
        if (!r.plural && r.gender == kWordFeminine && (lower.endsWith(u'а') || lower.endsWith(u'я')))
            return false;
        nominative = true;
    }
    return nominative;
}

bool IsChoiceAmongLivingBeings(const QString& words)
{
    const QStringList tail = words.split(u' ', Qt::SkipEmptyParts);
    if (tail.size() < 2 || (tail.at(0) != u"из" && tail.at(0) != u"изо"))
        return false;
    // The noun: the last of the words after «из» up to a comma or another
    // preposition.
    QString noun;
    for (qsizetype i = 1; i < tail.size(); ++i) {
        const QString lower = declension_detail::LowerEachChar(tail.at(i));
        if (declension_detail::IsPreposition(lower))
            break;
        // Each word replaces the one before: «из наших сотрудников» ends with «сотрудников». The
        // comma is tested after this, so the word carrying it still counts.
        noun = lower;
        if (noun.endsWith(u','))
            break;
    }
    // Strips the comma, which would spoil the look-up.
    while (!noun.isEmpty() && !noun.back().isLetter())
        noun.chop(1);
    // A genitive plural the dictionary reads as living beings in every reading.
    bool living = false;
    for (const WordReading& reading : GetWordReadings(noun)) {
        if (reading.partOfSpeech != kWordNoun || reading.grammaticalCase != kWordGenitive || !reading.plural)
            continue;
        if (!reading.animate)
            return false;
        living = true;
    }
    return living;
}
