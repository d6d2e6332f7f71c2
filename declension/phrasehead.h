#pragma once
// The head of a phrase: the modifiers that agree and the noun they go with decline,
// the complement after it keeps its case. With it the word classes the analysis
// tells by endings and the dictionary (adjectives, participles, pronouns, nouns of
// living beings). Internal to the declension layer: phrase.cpp chooses the class.
#include <QList>
#include <QString>

#include "declension/declension.h"
#include "declension/wordforms.h"

namespace declension_detail {

// --- The head of a phrase and the complement that keeps its case ------------------
//
// A phrase declines its head group: the modifiers that agree (adjectives,
// participles, ordinal numerals, pronouns) and the first noun they go with. What
// follows the head noun keeps its form. The signs, in the order they are asked:

// The words that end a head noun by their suffix: -ция, -ций, -ля, -ение, -ание and
// -и («администрация района», «управление делами», «услуги связи»).
bool HasHeadNounSuffix(const QString& lower);

// A word the engine declines as an adjective: a nominative adjective ending and a
// genitive in -ого, -его (masculine, neuter), -ой, -ей (feminine) or -их, -ых
// (plural). Nouns with the same endings («управление», «гений», «герой») take
// noun endings in the genitive.
bool IsAdjectivalWord(const QString& lower);

// A reflexive participle in the nominative (in small letters): an adjectival word
// and -ся («оставшийся», «образовавшаяся», «причитающиеся»); it declines before its
// -ся and goes with the noun after it.
bool IsReflexiveParticiple(const QString& lower);

// An active participle in the nominative: it may stand for a person and take an
// object of its own («исполняющий обязанности», «заведующий складом»).
bool IsActiveParticiple(const QString& lower);

// A participle in the nominative, not a reflexive one: an active participle, or a
// passive one in -емый, -имый, -анный, -янный, -енный, -ённый (not the adjectives
// in -ственный: «собственный»), that the engine declines as an adjective.
bool IsParticipleForm(const QString& lower);

// Whether the words after a comma describe the thing before it rather than name
// another: they hold a digit, a colon or a bracket («кадастровый номер 77:01:…»,
// «общая площадь 50 кв. м», «2010 года выпуска», «категория земель: …»).
bool IsDescriptionAfterComma(QStringView rest);

// The particles of the indefinite pronouns («что-то», «кто-либо», «где-нибудь»).
bool IsPronounParticle(QStringView lower);

// The pronoun of an indefinite pronoun, in small letters: «что» of «что-то»,
// «что-нибудь» and «кое-что», «кто» of «кто-либо»; empty for any other word.
QStringView IndefinitePronounBase(QStringView lower);

// Whether a word in small letters is one the dictionary reads as a common noun or
// an adjective in an oblique case only, never in the nominative («заёмщика»,
// «предприятия» is not: it may be a plural nominative).
bool IsObliqueComplement(const QString& word);

// Whether two words can stand in one case, number and gender, as a modifier and
// its noun: in the nominative, or (`nominative` false) in another case.
bool CanAgree(const QList<WordReading>& a, const QList<WordReading>& b, bool nominative);

// Whether the dictionary reads a word as an animate noun in the nominative
// («рабочий», «дежурный»).
bool NamesPersonAsNoun(const QString& lower);

struct HeadWord {
    qsizetype start = 0;
    qsizetype end = 0;
    bool declined = true;
    bool place = false; // a proper name of a place after its generic noun
    bool beforeParticiple = false; // a noun ending in a comma before the participle that agrees with it
    bool beforeComma = false; // the last head word, declined without the comma after it
    const char* keptBecause = nullptr; // why a word of the head stays as written, for the trace
};

// The head group of a phrase: its words (declined or kept as written), where the
// kept tail begins (the blank after the last head word; -1 when the head runs to
// the end), the sign that decided, and whether the head names a person by itself
// (a participle standing for one: «управляющего»).
struct PhraseHead {
    QList<HeadWord> words;
    qsizetype tailStart = -1;
    const char* rule = "the whole phrase is its head";
    bool animate = false;
};

// The head group of the phrase: its words, where the kept tail begins and the
// sign that decided.
PhraseHead AnalysePhraseHead(const QString& text);

// Whether a noun names a living being, for the words that go with it: as the
// engine knows it; a noun whose own accusative is its genitive («лица»: лиц) and a
// masculine noun in -а, -я naming a person («судья») name one, the nouns in -тель
// that name things in contracts («носитель») do not. Only the accusative asks more
// than the engine's animacy: `inAccusative` false skips the forms compared.
bool NounNamesLivingBeing(const QString& lower, bool inAccusative = true);

// The head group in the case, its words joined by one blank. The animacy of the
// modifiers is the caller's, the head noun's as the engine knows it, or a person's
// when a participle is the head.
QString DeclineHeadGroup(const QString& text, const PhraseHead& head, int fieldCase, int animate);

// An adjective in brackets between an adjective and the noun they go with
// («индивидуальное (семейное) предприятие»): the phrase declines without it, and
// it takes the form the adjective before it takes, its brackets kept
// («индивидуального (семейного) предприятия»). Empty for any other text.
QString DeclineBracketedAdjective(const QString& text, int fieldCase, int animate);

// The notes of the dictionary's decisions on the head words: a word the dictionary
// reads only as a noun heads the phrase, an indeclinable one stays, a word spelt
// with ё declines as spelt with е, a relative's noun keeps a man's surname after it
// in the genitive.
void ExplainDictionaryDecisions(const QString& text, const PhraseHead& head, PhraseSplit* split);

// The notes of the agreeing pronouns in the head: their forms come from their
// table, in the gender and number they show, with the animacy of their noun.
void ExplainAgreeingPronouns(const QString& text, const PhraseHead& head, PhraseSplit* split);

} // namespace declension_detail
