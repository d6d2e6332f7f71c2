#pragma once
// A person's position in a phrase: the words naming it, which decline up to their
// complement, a position written short («пом.», «и. о.»), and a surname after a
// position. Internal to the declension layer: phrase.cpp chooses the class.
#include <QList>
#include <QStringList>

#include "declension/wordforms.h"

namespace declension_detail {

// --- Words after the head that cannot agree with it ------------------------------
//
// The dictionary of word forms tells a word that follows the head noun of a
// position and cannot be nominative in agreement with it: a noun or an adjective
// in an oblique case («начальник отдела кадров», «управляющий магазином»), or a
// nominative plural after a head in the singular («председатель правления»,
// «гражданка Республики Беларусь»). Such a word begins the complement, which stays
// as written; so does a preposition. A word the dictionary does not know leaves
// the decision as it was.

// The numbers and genders the head can have in the nominative, as the dictionary
// reads it as a noun or a participle standing for one («управляющий»).
QList<WordReading> NominativeHeadReadings(const QString& word);

// Whether the dictionary knows the word and reads it nowhere as a nominative of the
// head's number (and of its gender, for an adjective or a participle in the
// singular).
bool CannotAgreeWithHead(const QString& word, const QList<WordReading>& head);

// Where the complement of the position begins among its words: the first word
// after the head that is a preposition or cannot agree with the head; -1 when
// every word may agree. The head is the first word the dictionary reads as a
// nominative noun or participle after the words that go with it (a hyphenated
// word by its parts).
qsizetype PositionComplementStart(const QStringList& words);

// The words in front of a person's name in the case, as naming the person: the
// words that agree decline, the complement after the head stays as written
// («начальника юридического отдела», «председателю правления»).
QString DeclineWordsBeforeName(const QString& prefix, int gender, int fieldCase);

// The last of the first words that are a person's position written short, when
// more words follow it: «пом.», «зам.», «зав.», «нач.», «рук.» (помощник,
// заместитель, заведующий, начальник, руководитель) or «и. о.», «и.о.», «вр. и. о.»
// (исполняющий обязанности). What follows is its complement and keeps its case
// («пом. генерального директора», «и. о. директора школы»). -1 for other words.
qsizetype AbbreviatedPositionEnd(const QStringList& lowerWords);

// Whether a word is a noun written short in small letters («зам.», «пом.») and the
// word after it its complement: a word the dictionary reads in the genitive,
// dative, instrumental or prepositional, and never in the nominative unless the
// abbreviation itself is a noun naming a person («зам», «зав»: «зам. директора»).
// After an adjective written short («ст. инспектора») a word that may be a
// nominative plural agrees with it.
bool IsAbbreviatedHeadBeforeComplement(const QString& word, const QString& nextLower);

// A surname after the words naming the person's position («генеральный директор
// Иванов», «начальник отдела Петрова», «директор по развитию Сидоров»): the position
// declines as a phrase, the surname with it by the surname rules, of the gender its
// form shows. The position is a person: its head noun is animate or a participle
// stands for it. A surname after a word in capitals, an abbreviation or a place noun
// («директор ООО Петров», «в г. Пушкин», «в городе Пушкин») is not taken; empty
// when the text is no such phrase.
QString DeclinePositionAndSurname(const QString& text, int fieldCase);

} // namespace declension_detail
