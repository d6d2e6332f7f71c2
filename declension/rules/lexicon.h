#pragma once
// Word classes the endings cannot tell, from lists made from a morphological
// dictionary (declension/data/ and its README): the indeclinable nouns and the
// nouns without a singular.
#include <QStringView>

// An indeclinable noun (кафе, ателье, досье, табло, жюри, портье): the same in
// every case. Gender 1 masculine, 2 feminine, 3 neuter; animacy 0 or 1.
struct IndeclinableNoun {
    const char16_t* word;
    int gender;
    int animate;
};
// The noun written in lower case, or nullptr.
const IndeclinableNoun* FindIndeclinableNoun(QStringView word);

// A noun without a singular (каникулы, тиски, ножницы) with its genitive and its
// dative (каникул, каникулам); the instrumental and the prepositional follow the
// dative (-ами/-ями, -ах/-ях), the accusative is the nominative or, for a living
// being, the genitive.
struct PluralOnlyNoun {
    const char16_t* word;
    const char16_t* genitive;
    const char16_t* dative;
    int animate;
};
const PluralOnlyNoun* FindPluralOnlyNoun(QStringView word);

// A first name of a person, from a short list written by hand (declension/data/
// first_names.inc): the name in small letters with е for ё, and the gender it
// names, 1 a man, 2 a woman.
struct FirstNameEntry {
    const char16_t* word;
    int gender;
};
// The name written in small letters (ё allowed), or nullptr.
const FirstNameEntry* FindFirstNameEntry(QStringView lowerWord);

// A common noun in -ова, -ева (основа, голова, королева): a word of a woman's
// surname's form alone that is no surname. Written in small letters.
bool IsCommonNounOfSurnameForm(QStringView lowerWord);

// An adjective of the «третий» type, in small letters, in its nominative
// (третий, третья, третье, третьи; божий, охотничья, рыбье, собачьи): the stem
// and a soft sign before the endings (третьего, третьей, третью). The length of
// the stem is written through `stemLength`.
bool IsThirdTypeAdjective(QStringView lowerWord, qsizetype* stemLength = nullptr);

// A masculine noun in -а, -я that names a person (судья, мужчина, староста), in
// small letters: an adjective before it takes a living being's accusative
// («мирового судью»).
bool IsMasculinePersonNounInA(QStringView lowerWord);

// A noun in -тель that names a thing in the phrases of contracts («носитель
// информации», «электронный носитель»), singular or plural, in small letters. The
// dictionary reads «носитель» both as a person and as a thing and cannot choose;
// in contracts it is the carrier of data, so the phrases decline it as a thing.
// A noun the dictionary reads only as a person is never listed here.
bool IsThingNounOfPhrases(QStringView lowerWord);

// An adverb that never declines and qualifies the adjective after it (очень,
// весьма, вновь, вполне), in small letters.
bool IsInvariableAdverb(QStringView lowerWord);

// A generic noun of a place in its nominative, in small letters (город, село,
// посёлок, деревня, станица, хутор, аул, река): the proper name after it shares
// its case («города Санкт-Петербурга»).
bool IsGenericPlaceNounWord(QStringView lowerWord);

// Any form of a generic noun of a settlement (города, в городе, посёлком, селе),
// in small letters: a proper name after it names a place, not a person.
bool IsFormOfPlaceNoun(QStringView lowerWord);

// Whether a word in small letters (the first part of a hyphenated one) ends as a
// Russian surname: -ов, -ев, -ёв, -ин, -ын, -ский, -цкий, -ской, -цкой and their
// feminine forms in -а, -ая.
bool HasSurnameEnding(QStringView lowerWord);

// A form of «улица» (in small letters): a man's surname in the genitive after it
// names the person the street is named after («улица Пушкина»).
bool IsNounBeforeAPersonsGenitive(QStringView lowerWord);

// The one list of the nouns that name a relation to a person — family, in-laws,
// godparents, guardianship, inheritance («сын», «вдова», «прапрадед», «кум»,
// «опекун», «наследница») — in any form, in small letters. A man's surname in the
// genitive after such a noun names the person it belongs to («сын Петрова»). The
// endings alone take words of other meanings on the same stems («теста»):
// NamesRelativeOfPerson asks the dictionary too.
bool IsRelativeNounForm(QStringView lowerWord);
