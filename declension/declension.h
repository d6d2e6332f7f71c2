#pragma once
// The declension engine's public face: what the field language and the register
// ask of it. Case codes are field cases: 1 nominative, 2 genitive, 3 dative,
// 4 and 5 accusative, 6 instrumental, 7 prepositional.
#include <QString>

// Phrase kinds: 0 a general phrase, 1 a surname (optionally with initials), 4 an amount in words.
// Phrase genders: 0 feminine, 1 masculine (also when unknown), 2 neuter, 3 plural.
QString DeclinePhrase(const QString& text, int kind, int gender, int fieldCase, int animate);
QString DeclineFirstNameAndPatronymic(const QString& text, int fieldCase);
QString DeclinePatronymic(const QString& text, int fieldCase);
QString DeclineSingleWord(const QString& text, int fieldCase, int animate = 0);
int GetPhraseGender(const QString& text, int* animate);
QString GetUnitWordForNumber(const QString& unit, const QString& number, int fieldCase);

// The address passed for an out-parameter whose value nobody reads.
extern int g_declScratch;
