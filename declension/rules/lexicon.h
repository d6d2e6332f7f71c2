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
