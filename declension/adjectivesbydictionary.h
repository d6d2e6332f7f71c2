#pragma once
// The form of an adjective in a case, checked against the dictionary of word forms:
// where the word engine's form is one the dictionary does not read, the form of the
// adjective's own type (hard «новый», soft «синий», «длинношеий», or of the
// «лисий» type: «курячий» → «курячьего») that it does read. Internal to the
// declension layer.
#include <QString>

// `declined`, the engine's form of the adjective `lower` (in small letters, in the
// nominative) in the field case, when the dictionary reads it in the case, gender
// and number of the nominative or does not know the word; else the form of the
// adjective's type the dictionary reads, or `declined` when none is read. The
// accusative of a masculine or a plural follows `animate` (1 a living being). A
// word the dictionary also reads as a noun in the nominative is left to the engine.
// `writtenSmall`: the word is written in small letters in the phrase, so the
// readings of a surname or a place of its letters are not its own («бабушкина»,
// Бабушкин's genitive): a possessive in -ин, -ов, -ев declines as the adjective
// it is there.
QString CheckAdjectiveByDictionary(const QString& lower, const QString& declined, int fieldCase, int animate,
                                   bool writtenSmall = false);

// Whether the word (in small letters) is an adjective of the «лисий» type the
// dictionary knows («бараний», «коровья», «верблюжье», «телячьи»): a nominative in
// -ья, -ье, -ьи the dictionary reads only as an adjective, or one in -ий whose
// genitive in -ьего it reads. `stemLength` gets the length before the ending (-ий,
// -ья, -ье, -ьи), as for the engine's own list of such adjectives.
bool IsThirdTypeAdjectiveInDictionary(const QString& lower, qsizetype* stemLength = nullptr);

// Whether the dictionary knows the word (in small letters) and reads it only as an
// adjective or a participle, in the nominative among its readings («длинношеее»).
bool IsOnlyAdjectiveInDictionary(const QString& lower);

// Whether `lower`, a possessive in -ин, -ов, -ев (-а, -о, -ы) written in small
// letters, goes with the word after it (`next`, in small letters) as its
// adjective: the dictionary reads it as an adjective in the nominative and never
// as a common noun, and reads `next` as a noun in the nominative of that gender
// and number («бабушкина квартира», «дедушкин участок», «дедушкины вещи»).
bool IsPossessiveBeforeNoun(const QString& lower, const QString& next);
