#pragma once
// Persons' names in a phrase: a surname, a first name and a patronymic (after
// words naming the person too), a name in another order, a lone surname, a list of
// names, a name in capitals, a name after a form of address or in apposition to a
// word naming a person, a surname with initials. Internal to the declension layer:
// phrase.cpp chooses the class.
#include <QStringList>

#include "declension/declension.h"

namespace declension_detail {

// Where the initials at the end of the text begin («Иванов И.И.», «Иванов И. И.»,
// «Иванов И.»): the index of the first letter of the first initials word, or -1 when
// the text does not end in initials.
qsizetype FindTrailingInitials(const QString& text);

// Whether the last word of the text can be a surname: a capital and another letter.
bool EndsWithSurname(const QString& text);

// A person's form of address written short; it stays as written before a name.
bool IsShortFormOfAddress(const QString& lowerWord);

// A surname in the case by the surname rules, each part of a double-barrelled one
// on its own (a first part without a surname's own form stays: «Бонч-Бруевич»).
QString DeclineSurnameParts(const QString& surname, int gender, int fieldCase);

// A surname followed by initials, maybe with words in front of it («ИП Иванов И.И.»,
// «гр. Иванова А. А.», «генеральный директор Петров П.»). The surname is the word
// before the initials; its form tells the gender (GetSurnameGender), else
// `givenGender` when it is kPhraseFeminine or kPhraseMasculine (a surname field's,
// `decline --kind 1 --gender`), else its last letter, unless a short form of
// address says it. The initials stay exactly as written; the words in front are
// declined as naming the person, those that are abbreviations stay.
QString DeclineSurnameWithInitials(const QString& text, qsizetype initialsStart, int fieldCase, int givenGender = -1);

// Whether a word is written as a name: a capital first, a letter last.
bool IsNameWord(const QString& word);

// Whether a word is written as a patronymic: a capital, small letters at the end,
// and the ending -вич, -вна or -чна.
bool IsPatronymicWord(QStringView word);

// Where a person's name begins among the words, or -1: a surname and a first name
// followed by a patronymic in -вич, -вна or -чна written in small letters after its
// capital, or by a father's name with «оглы», «кызы» («Кузнецова Анна Сергеевна»,
// «ИП Иванов Иван Петрович», «Мамедов Эльдар Гасан оглы»), the particle of a
// foreign surname with it («Ван Гог Анна Петровна»); or one to three names after a
// word that always stands before a person («гр. Иванова», «ИП Ким Ли»).
qsizetype FindPersonName(const QStringList& words);

// Whether a text of words can hold what FindPersonName looks for: it ends in a
// patronymic or starts with a word that stands before a person. Most phrases are
// not names, and this spares them the split into words.
bool MayNamePerson(const QString& text);

// A person's name (surname, then first name and patronymic when there), maybe with
// words in front of it, in the case: the surname by the surname rules and the gender
// the name shows, the first name through the word engine, the patronymic by its
// ending; words in front as for a name with initials. Every word of the name is
// kept.
QString DeclinePersonName(const QStringList& words, qsizetype nameStart, int fieldCase);

// Whether a capitalised word has a Russian surname's own form: -ов, -ев, -ёв, -ин,
// -ын, -ский, -цкий, -ской, -цкой and their feminine forms in -а, -ая. A hyphenated
// surname is judged by its first part («Склодовская-Кюри», «Иванов-Петров»).
bool HasSurnameForm(const QString& word);

// Words naming a person (a relative, a form of address, a position: «брат», «тётя»,
// «лицо без гражданства») and a name in apposition after them: a first name the
// list knows, a first name and a patronymic, or a surname and such a first name of
// the same gender («брат Сергей», «тётя Галина Петровна», «лицо без гражданства
// Юсупов Рустам»). The words in front decline as a phrase, their complement kept;
// the name declines with them by its own rules. Empty for any other text.
QString DeclineHeadAndNameInApposition(const QString& text, int fieldCase);

// Where a surname's head ends by the suffix sign alone: after the first word in
// -ция, -ций, -ля, -ение, -ание or -и; -1 when none (the whole text is the surname).
int SuffixHeadEnd(const QString& text);

// A person's name followed by a comma and more («Иванов Иван Иванович, паспорт …»,
// «Петрова А.А., действующая на основании доверенности»): the name declines, a
// participle right after the comma agrees with the person in the case, and the rest
// stays as written. Empty when the words before the first comma name no person.
QString DeclinePersonBeforeComma(const QString& text, int fieldCase);

// A person's name the phrase layer tells by the words alone, in an order other than
// surname first or a surname alone; empty for any other text. `animate` 1 (given
// by the caller) makes a word alone that may be a name a living being.
QString DeclineNameByItsWords(const QString& text, int fieldCase, int animate = 0);

// A full name written in capitals («ИВАНОВ ИВАН ИВАНОВИЧ», «МАМЕДОВ ЭЛЬДАР ГАСАН
// ОГЛЫ»): declined as the same name in small letters and given back in capitals.
// Only a name with a patronymic is taken, so that an organisation's name in
// capitals stays as written. Empty when the text is no such name.
QString DeclineNameInCapitals(const QString& text, int fieldCase);

// A text of two to four words each written as a name («Гарсиа Хуан Карлос», «Иванов
// Иван Иванович»), read surname first: the parts declined as a full-name field
// declines them, for the gender the name shows. Empty for any other text.
QString DeclineWholeNameAsSurname(const QString& text, int fieldCase);

// How a person's name that the phrase layer tells by its words was declined; an
// empty rule when the text is no such name.
PhraseSplit ExplainPersonName(const QString& text);

} // namespace declension_detail
