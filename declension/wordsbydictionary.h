#pragma once
// What the phrase layer asks of the dictionary of word forms about one word: whether
// it never declines, whether it names only things, whether it names a relative or a
// ward of a person (a man's surname after it is his genitive), the forms of a word
// spelt with ё that the endings keep as written. Words in any letters.
#include <QString>
#include <QStringView>

// Whether the dictionary knows the word and reads it as indeclinable in every
// reading («Тбилиси», «жалюзи», «кофе», «ООО»).
bool IsIndeclinableInDictionary(QStringView word);

// Whether a word is «пол» and a noun in the genitive singular, as the dictionary
// reads both («полгода», «полчаса», «полмесяца»): it is written as it stands in
// every case.
bool IsHalfOfCompound(QStringView lowerWord);

// «полгода» in the case: as written in the nominative and the accusative; in the
// other cases «полу» and the noun in the case (полугода, полугоду, полугодом,
// полугоде), the form the dictionary reads as a singular noun in the case. Built
// from the genitive after «пол»; as written when the dictionary confirms no form.
QString DeclineHalfOfCompound(const QString& lowerWord, int fieldCase);

// Whether the dictionary reads the word as a noun in the nominative and never as an
// adjective or a participle: a substantivised adjective that names a thing or a
// place («набережная», «столовая»), the head of its phrase, not a modifier.
bool IsOnlyNounInDictionary(QStringView lowerWord);

// Whether a form of a noun names a relative, a guardian or an heir of a person
// («отец», «тестя», «дяде», «опекуну», «наследнице»): a man's surname after it is
// his genitive («отец Петрова»). The form is of the lexicon's one list of such
// nouns (IsRelativeNounForm) and the dictionary reads it as an animate noun; which
// nouns name a relation the dictionary cannot tell.
bool NamesRelativeOfPerson(QStringView lowerWord);

// Whether a word written as a name is the genitive of a man's first name the list
// of first names knows («Тараса», «Андрея», «Игоря»).
bool IsGenitiveOfMansFirstName(const QString& word);

// The form of a word spelt with ё in the case when the word engine keeps it as
// written (the rows of -ёры, -ёты: «партнёры», «отчёты»): the word spelt with е
// through the engine, when the dictionary reads that form in the case, with the ё
// given back; `declined` otherwise. `animate` as for DeclineWord.
QString DeclineKeptWordWithYo(const QString& lower, const QString& declined, int fieldCase, int* animate);

// Whether a noun in -тель, -тели is one the dictionary reads as a person and never
// as a thing («преподаватель», «метрдотель»): the rows of the engine that decline a
// -тель noun as a thing do not apply to it.
bool IsPersonInTelByDictionary(QStringView lowerWord);

// The animacy the engine writes for a word, and for its spelling with е when the
// word holds ё and the engine writes none (the -ёры plurals); a person in -тель the
// dictionary knows is animate.
int ProbeAnimacy(const QString& lower);
