#pragma once
// Phrases of each class the phrase layer handles, built from the words of the
// dictionary of word forms, and the check of a declined phrase against the
// readings the dictionary gives each word of it.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// What a word of a sweep phrase must become in a case.
enum class SweepWord {
    Kept,    // stays as written in every case (a complement, an abbreviation, a number)
    Agrees,  // takes the case: a form of the same word with a reading of the dictionary in the case, number and gender
    Counted, // a noun after a number: as written in the nominative and accusative, else plural in the case
    Forms,   // one of the six forms given (a name: the dictionary holds no names)
};

struct SweepExpect {
    SweepWord how = SweepWord::Kept;
    int partOfSpeech = 0; // WordPartOfSpeech; 0: any
    int gender = 0;       // WordGender of a singular; 0: not asked
    bool plural = false;
    int animate = -1; // 1 a living being, 0 a thing, -1 not asked
    QStringList forms; // Forms: the six forms, field cases 1, 2, 3, 4, 6, 7
};

struct SweepPhrase {
    QString phrase;
    QList<SweepExpect> words; // one for each word of the phrase split at blanks
};

struct SweepClass {
    QString name;
    std::vector<SweepPhrase> phrases;
};

// The field cases the sweeps and the golden file decline into, nominative first.
inline constexpr int kSweepCases[6] = {1, 2, 3, 4, 6, 7};

// Every class, built once from the dictionary (the same phrases on every run).
const std::vector<SweepClass>& PhraseSweeps();

// The shapes next to each class, for the golden file (declensiongolden_test.cpp),
// built from the dictionary and the project's lists, the same on every run: a
// relative, guardian, representative or position before a name in the nominative
// and the genitive, of both genders, with and without a patronymic; round and
// other numbers before nouns of every form; towns of one to three words, plural
// and hyphenated; lists whose members carry their own complements; abbreviations
// before a genitive that is another word's nominative too; a participle with a
// prepositional complement before its noun; a number with a half.
const QStringList& GoldenNeighbourPhrases();

// Why the declined phrase is wrong for the case; empty when it is right. A word
// that declines must be a form of the phrase's own word, as the dictionary groups
// its forms by lemma: a reading of the form in the case (number, gender) whose
// lemma is one the original is read by as the word the phrase holds there (a
// form of another word of the same spelling does not pass); a masculine noun and
// a plural take the accusative of the animacy the dictionary reads.
QString CheckSweepPhrase(const SweepPhrase& phrase, int fieldCase, const QString& declined);

// Whether `form` is a form of the word `original` of the part of speech
// (WordPartOfSpeech; 0: a noun or an adjective): by the forms of the closed words
// written out in the test, else by a stem they share under the endings of the
// class. The test's own knowledge, not the engine's.
bool IsFormOfSweepWord(const QString& original, const QString& form, int partOfSpeech);
