#pragma once
// Classes of phrases the phrase layer (phrase.cpp) tells by the readings the
// dictionary of word forms gives neighbouring words: agreement of gender, number and
// case decides, not lists of words. Internal to the declension layer.
#include <QString>
#include <QStringList>
#include <QStringView>

// Whether the dictionary knows the word (in small letters) and reads it only as a
// word that goes with a noun: a pronoun such as «наши», «эти», «свои», «одни», an
// adjective, a participle; never as a noun. Such a word is no head noun whatever
// its ending.
bool IsReadOnlyAsModifier(const QString& lower);

// Whether the dictionary reads the word (in any letters) as a common noun: a noun
// in any case or number that is not the name of a place or a body. A capitalised
// word of a surname's form that is such a noun («Вдова», «Хозяева», «Синева») is
// the noun, unless the words around it say a person is meant.
bool IsKnownCommonNoun(const QString& word);

// Whether the words after a head noun are a complement in the genitive rather than
// a person's name: the first cannot be a nominative agreeing with the head
// (`headLower`, in small letters) and it agrees in an oblique case with the noun
// after it, which the dictionary reads as a common noun («гражданин Российской
// Федерации», «гражданка Киргизской Республики»).
bool IsGenitiveGroupAfterHead(const QString& headLower, const QStringList& words);

// An abbreviation of a street noun: «ул.», «пер.», «пр-т», «просп.», «пр.», «пл.»,
// «наб.», «б-р», «ш.», «туп.», «пр-д» (in small letters as written).
bool IsStreetAbbreviation(QStringView word);

// Whether a member of a list (its words as written, without the commas) is one or
// more nouns joined by «и» or «или», each a noun in small letters that the
// dictionary reads in the nominative («акт», «жена и дочь»).
bool IsNounListMember(const QString& member);

// Whether the dictionary reads the noun (in small letters) in the nominative as a
// living being (1) or a thing (0) in every reading; -1 when it does not know the
// noun or reads it both ways.
int DictionaryNounAnimacy(const QString& lower);

// A proper name in -ия (a capital, then small letters: «Алания», «Якутия») in the
// case as the feminine noun in the singular it is: Алании, Аланию, Аланией. Empty
// for any other word.
QString DeclineFeminineNameInIya(const QString& name, int fieldCase);

// Whether a word that goes with a noun (in small letters: «наши», «одни», «этот»)
// has the accusative of its nominative when the noun names a thing: the dictionary
// reads it only as a modifier, in the nominative of the masculine, the neuter or
// the plural, never of the feminine.
bool KeepsNominativeBeforeThing(const QString& lower);

// Whether a noun (in small letters) names a thing and has the accusative of its
// nominative: the dictionary reads every nominative of it as a thing, masculine,
// neuter or plural, never a feminine singular in -а, -я («акт», «окно»,
// «документы»).
bool KeepsNominativeAsThing(const QString& lower);

// Whether the words (after a pronoun or a numeral: «каждый», «один», «любой») are
// «из» and the nouns it picks one from, which the dictionary reads as living beings
// in the genitive plural («из участников», «из наших сотрудников»): in the
// accusative the word before is one of them (каждого, одного).
bool IsChoiceAmongLivingBeings(const QString& words);
