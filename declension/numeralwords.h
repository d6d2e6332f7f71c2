#pragma once
// Numeral words that count living beings: the forms the phrase layer gives them
// before a noun naming a person.
#include <QString>

// A numeral word in small letters in the case, as it counts living beings: the
// accusative of «два» to «четыре», «оба», «обе» is their genitive («двух
// учредителей»), the collective numerals take «двоих», «троим», «четверыми»; any
// other numeral as DeclineNumeralWord declines it.
QString DeclineNumeralOfPersons(const QString& lowerWord, int fieldCase);
// «двое» to «семеро», in small letters.
bool IsCollectiveNumeral(const QString& lowerWord);
