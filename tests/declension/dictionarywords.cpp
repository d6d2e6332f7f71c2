#include "dictionarywords.h"

#include "declension/wordforms.h"

namespace {

// Every word of the dictionary with its readings, in the dictionary's order.
QList<DictionaryWord> ReadAll()
{
    QList<DictionaryWord> out;
    ForEachDictionaryWord([&out](const QString& word, const QList<WordReading>& readings) {
        out.append({word, readings});
    });
    return out;
}

} // namespace

const QList<DictionaryWord>& AllDictionaryWords()
{
    static const QList<DictionaryWord> words = ReadAll();
    return words;
}

int DictionaryCaseOf(int fieldCase)
{
    switch (fieldCase) {
    case 1: return kWordNominative;
    case 2: return kWordGenitive;
    case 3: return kWordDative;
    case 4:
    case 5: return kWordAccusative;
    case 6: return kWordInstrumental;
    case 7: return kWordPrepositional;
    default: return 0;
    }
}

bool ReadsAs(const QString& word, int partOfSpeech, int grammaticalCase, bool plural)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == partOfSpeech && r.grammaticalCase == grammaticalCase && r.plural == plural)
            return true;
    return false;
}
