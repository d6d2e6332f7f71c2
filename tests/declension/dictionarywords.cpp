/*
 * Gathers the dictionary's words into one list, built on the first request and shared from then
 * on, and passes questions about cases and readings on to the word-forms module.
 */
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
    // Filled on the first call only, so the returned reference stays valid between calls.
    static const QList<DictionaryWord> words = ReadAll();
    return words;
}

int DictionaryCaseOf(int fieldCase)
{
    return DictionaryCaseOfField(fieldCase);
}

bool ReadsAs(const QString& word, int partOfSpeech, int grammaticalCase, bool plural)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == partOfSpeech && r.grammaticalCase == grammaticalCase && r.plural == plural)
            return true;
    return false;
}
