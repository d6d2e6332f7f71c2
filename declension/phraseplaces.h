#pragma once
// Names of places in a phrase: a proper name after a generic place noun, a town in
// -ов or -ск, a street after its abbreviation, a second name after a dash, a town's
// name in the plural after «г.». Internal to the declension layer: phrase.cpp
// chooses the class.
#include <QString>

#include "declension/phrasetext.h"
#include "declension/wordforms.h"

namespace declension_detail {

// Generic nouns of places that share the case with the proper name after them
// («город Санкт-Петербург» → «города Санкт-Петербурга»). The official names of
// republics keep their form («Республики Татарстан»), so «республика» is no such
// noun.
bool IsGenericPlaceNoun(QStringView lower);

// A proper name that declines after a generic noun: a capital and small letters,
// ending where a Russian place name declines (a consonant, -а, -я, -ь, -й); names
// in -о, -е, -и, -у and foreign ones stay as official style keeps them («город
// Иваново», «город Сочи»). A hyphenated name is judged by its part before a fixed
// tail («Ростов-на-Дону»).
bool IsDecliningProperName(const QString& word);

// A place name in the case: a thing, never a person, whatever the word engine
// knows of a word like it («Санкт-Петербург», not «Санкт-Петербурга», in the
// accusative), and names in -ов, -ев, -ин, -ын take -ом in the instrumental as
// nouns do («Ростовом-на-Дону», «Кировом»), not -ым as the surnames.
QString DeclinePlaceName(const QString& name, int fieldCase);

// A town of two names in -ово, -ево, -ино, -ыно joined by a hyphen («Орехово-Зуево»,
// «Ликино-Дулёво») in the case: both parts decline as the neuter nouns they are
// (Орехова-Зуева, Ореховом-Зуевом), never the last alone. Empty for any other word.
QString DeclineDoubleTownInO(const QString& word, int fieldCase);

// The gender of the street noun an abbreviation stands for (WordGender): «ул.»
// улица, «пер.» переулок, «ш.» шоссе.
int StreetAbbreviationGender(QStringView word);

// The last of the adjectives written with a capital that name a street after its
// abbreviation when the last of them ends in a comma («Первомайская,», «Нижняя
// Красносельская,»), each read by the dictionary as an adjective in the nominative
// of the street noun's `gender` (WordGender): its index, or -1.
template <typename WordAt>
qsizetype StreetAdjectivesBeforeComma(qsizetype from, qsizetype count, const WordAt& wordAt, int gender)
{
    for (qsizetype j = from; j < count && j < from + 3; ++j) {
        QString word = wordAt(j);
        const bool comma = word.endsWith(u',');
        if (comma)
            word.chop(1);
        if (word.size() < 3 || !IsCapital(word.front()) || !word.back().isLower())
            return -1;
        // The dictionary reads it as an adjective in the nominative of the street
        // noun's gender: a surname's genitive («Крупской») or a noun's («Строителей»)
        // is no such word.
        bool nominative = false;
        for (const WordReading& r : GetWordReadings(LowerEachChar(word)))
            nominative = nominative || ((r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordParticiple)
                                        && r.grammaticalCase == kWordNominative && !r.plural && r.gender == gender);
        if (!nominative)
            return -1;
        if (comma)
            return j + 1 < count ? j : -1;
    }
    return -1;
}

// Whether a town's name of two or more words is in the plural (every word has a
// plural nominative reading in the dictionary, a word it does not know ends in -ы,
// -и): after «г.» it stays as written («г. Набережные Челны», «г. Великие Луки»).
bool IsPluralTownName(const QString& name);

// A region's official name with its second name after a dash («Ханты-Мансийский
// автономный округ — Югра», «Кемеровская область — Кузбасс»): both name the same
// place, so the name after the dash takes the case too (Югры, Кузбасса). Empty
// when the text is no such name.
QString DeclineNameAfterDash(const QString& text, int fieldCase, int animate);

} // namespace declension_detail
