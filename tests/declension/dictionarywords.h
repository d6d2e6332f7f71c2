#pragma once
// Every word form the dictionary of word forms holds, with its readings, for the
// sweeps that build phrases from the dictionary's own words. Read once from the
// file the build puts in the data folder; the words are in small letters, ё
// written as е, as the file keeps them.
#include <QList>
#include <QString>
#include <utility>

#include "declension/wordforms.h"

using DictionaryWord = std::pair<QString, QList<WordReading>>;

const QList<DictionaryWord>& AllDictionaryWords();

// The dictionary's case for a field case code (1 to 7, 5 the accusative too).
int DictionaryCaseOf(int fieldCase);

// Whether the dictionary reads the word (any letters) in the case as the part of
// speech, in the number.
bool ReadsAs(const QString& word, int partOfSpeech, int grammaticalCase, bool plural);
