#pragma once
// The pronouns that agree with the noun after them (мой, твой, свой, наш, ваш, сам,
// весь, этот, тот, иной, один, in every gender and number: «наша», «своё», «все», «эти»)
// in a case. A closed class: their forms are listed, not derived by the word
// engine's endings, which read «ваша» as a word that does not change and «весь» as
// the noun (a village). Internal to the declension layer.
#include <QList>
#include <QString>
#include <QStringView>

#include "declension/wordforms.h"

// The gender and number of an agreeing pronoun's nominative, as its own form tells.
enum class PronounNumber { None, Masculine, Feminine, Neuter, Plural, NeuterOrPlural };

// What the word (in small letters, ё or е) is as the nominative of an agreeing
// pronoun: None when it is none. «все» is NeuterOrPlural (written for «всё» too);
// «то» is left out (the particle of «то есть», «если …, то»).
PronounNumber AgreeingPronounNumber(QStringView lower);

// Whether the word (in small letters) is the nominative of an agreeing pronoun.
inline bool IsAgreeingPronoun(QStringView lower) { return AgreeingPronounNumber(lower) != PronounNumber::None; }

// The pronoun (its nominative, in small letters) in a field case (1 to 7, 4 and 5
// the accusative), of the gender or number `number` (Masculine … Plural; None: the
// one its form tells). In the accusative the masculine and the plural take the
// genitive before a living being (`animate` 1: «этого артельщика», «всех
// хульманов») and the nominative before a thing. A pronoun written without ё is
// written without it in every case («свое», «своем»); with ё it keeps it («своё»,
// «своём»). Empty when the word is no agreeing pronoun.
QString DeclineAgreeingPronoun(QStringView lower, int fieldCase, int animate,
                               PronounNumber number = PronounNumber::None);

// An agreeing pronoun as written («Наша», «все», «своё») before the noun of its
// group (`nounLower`, in small letters: the last word the pronoun goes with), in
// the case. «все» is «всё» before a noun the dictionary reads only as a neuter
// singular («все имущество»: всего имущества). In the accusative the animacy is
// the caller's when it says a living being (`callerAnimate` 1), else the
// dictionary's reading of the noun when it knows one, else `probedAnimate` (the
// engine's). The capital is kept. Empty when the word is no agreeing pronoun.
QString DeclinePronounBeforeNoun(const QString& word, const QString& nounLower, int fieldCase, int callerAnimate,
                                 int probedAnimate);

// Whether an agreeing pronoun (its nominative, in small letters) agrees with a noun
// the dictionary reads in the nominative (`nounReadings`, the noun's readings):
// the pronoun's gender and number are one of the noun's («наша» and «доля», «все»
// and «обязательства» or «имущество»). False for any other word.
bool PronounAgreesWithNoun(QStringView lower, const QList<WordReading>& nounReadings);

// Whether the word (in small letters) is a possessive that never changes: «его»,
// «её» (or «ее»), «их». Before a noun it stays, and the noun heads the phrase.
bool IsInvariablePossessive(QStringView lower);
