#pragma once
// The forms of a noun the dictionary of word forms confirms. The phrase layer hands
// each noun the word engine declined here: when the dictionary reads the noun's
// nominative and not the engine's form in the case asked, the noun's form is built
// again from the regular paradigms of its gender and number, and the first paradigm
// the dictionary reads in every case gives the form. Internal to the declension
// layer; words in small letters.
#include <QString>

// The form of the noun `lower` (a nominative, singular or plural, in small letters)
// in the field case (2 to 7): `declined`, the word engine's form, when the
// dictionary reads it as the noun in that case and number (and gender, for a
// singular), when the dictionary does not know the word as a noun only (an
// adjective, a pronoun, a name, an indeclinable, a word it does not hold), or when
// no regular paradigm of the noun is read by the dictionary in every case; the
// paradigm's form otherwise. An accusative the engine gave as the genitive stays: it
// took the noun for a person, and the dictionary marks some persons as things; a
// thing's accusative becomes the genitive where the dictionary reads a living
// being. `animate` (1: the phrase names a living being) orders the accusative's two
// candidates where the dictionary reads both. What the dictionary said of a word is
// kept for the thread, so a word declined again costs no look-up.
QString ConfirmNounForm(const QString& lower, const QString& declined, int fieldCase, int animate);

// The form of a capitalised word (`lower`, in small letters) that the dictionary
// reads as the name of a place and as some other word too («Иваново», a town and
// Ivan's), in the field case (2 to 7), as the place's name: `declined` when the
// dictionary reads it as the name in that case, the form of the name's regular
// paradigm the dictionary reads otherwise, `declined` again when there is none.
// Not kept for the thread: the phrase layer asks it of capitalised words only.
QString ConfirmPlaceNameForm(const QString& lower, const QString& declined, int fieldCase);

// DictionaryNounAnimacy through the words the thread keeps: 1 when the dictionary
// reads the noun (in small letters) in the nominative as a living being, 0 as a
// thing, -1 when it does not know it or reads it both ways.
int KnownNounAnimacy(const QString& lower);

// For `--explain`: the forms of the noun (in small letters) the dictionary corrects,
// as «genitive «подтока» for «подтка»», joined by commas; empty when it corrects none.
QString ExplainNounFormsByDictionary(const QString& lower, int animate);
