#pragma once
// The dictionary of word forms: for a word as written, the readings it can have as
// a noun, an adjective (pronominal adjectives and ordinals among them), a
// participle, a numeral or a pronoun, each with its gender, number, case and
// animacy. The dictionary is the file word_forms.dat in the installation data
// folder (declension/data/README.md says how it is made); it is mapped on the
// first look-up, once, from any thread, and a look-up reads only the pages it
// searches. Without the file every word is unknown and the callers decide as
// they would without it.
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

enum WordPartOfSpeech { kWordNoun = 1, kWordAdjective = 2, kWordParticiple = 3, kWordNumeral = 4, kWordPronoun = 5 };
// kWordNoGender: the reading has none (a plural, a pronoun) or is of either gender.
enum WordGender { kWordNoGender = 0, kWordMasculine = 1, kWordFeminine = 2, kWordNeuter = 3 };
enum WordCase {
    kWordNominative = 1,
    kWordGenitive = 2,
    kWordDative = 3,
    kWordAccusative = 4,
    kWordInstrumental = 5,
    kWordPrepositional = 6,
};

struct WordReading {
    int partOfSpeech = 0;
    int gender = kWordNoGender;
    bool plural = false;
    int grammaticalCase = 0;
    bool animate = false;
    bool inanimate = false;
    bool indeclinable = false;
    bool properName = false; // a place or a body («Беларусь», «Росреестр»)

    friend bool operator==(const WordReading&, const WordReading&) = default;
};

// The readings of a word in any letters (ё and е are one letter); empty when the
// dictionary does not know the word or is missing. The list is the dictionary's
// own, decoded the first time a word finds it and kept for the life of the
// program: a look-up builds nothing, and the words a thread asked last are
// answered without searching the file again.
const QList<WordReading>& GetWordReadings(QStringView word);

// A reading of a word with the lemma it is a form of, as OpenCorpora groups its
// forms: the lemma is named by the number of its normal form among the
// dictionary's normal forms, so the forms of one word share it and a word of the
// same spelling («банка», a jar; «банка», of a bank) has another.
struct WordLemmaReading {
    WordReading reading;
    quint32 lemma = 0;

    friend bool operator==(const WordLemmaReading&, const WordLemmaReading&) = default;
};

// Each reading of the word (as GetWordReadings gives them) with each lemma that
// reads it. Searches the file at each call: for tests and tools that ask whose
// form a word is, not for the engine's own look-ups.
QList<WordLemmaReading> GetWordLemmaReadings(QStringView word);

// Every word the dictionary holds, in small letters with ё written е, in the order
// of its letters, with its readings; nothing when the dictionary is missing. Walks
// the whole file: for tests and tools that sweep the dictionary, not for the
// engine's own look-ups.
void ForEachDictionaryWord(const std::function<void(const QString& word, const QList<WordReading>& readings)>& visit);

// The dictionary's case for a field case code (1 to 7, 4 and 5 both the
// accusative); 0 for any other code. Inline: every word the phrase layer
// declines asks it more than once.
inline int DictionaryCaseOfField(int fieldCase)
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

// Whether the dictionary is there (maps it when it is not yet).
bool HasWordForms();

// Why the dictionary is not used: the file and what is wrong with it (cut
// short, another version, its checksum not matching its bytes), said once on
// the log (qWarning) when the first look-up maps it; empty when the file is used,
// there is none, or no look-up has mapped it yet (this call maps nothing). A
// damaged file is not read at all: every word is unknown, as without one. The
// whole file is checked by the first process that maps this version of it; a
// stamp in the user's cache spares the processes after it all but the head
// (declension/wordforms.cpp says what the stamp names). The
// lemmas have a checksum of their own, checked by the first GetWordLemmaReadings
// (the engine never asks them): damaged, they are said once and none is known.
QString WordFormsDamage();

// The file to map instead of the installation's, before the first look-up (tests
// of a missing or other file); later calls change nothing.
void SetWordFormsFile(const QString& path);
