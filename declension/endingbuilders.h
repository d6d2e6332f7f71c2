#pragma once
// Ending builders: the bottom layer of the word engine. Each turns one lower-case
// word into one case form. The case is a DeclCase: 1 nominative, 2 genitive,
// 3 dative, 4 accusative, 5 instrumental, 6 prepositional.
//
// An ending builder cuts a fixed number of letters from the end of the word (it
// does not look at them) and appends the ending of the case. Its name states its
// behaviour: "Decl" and six parts joined by "_", one per case; a part is "0" for no
// ending, or the ending in Latin letters with a capital first letter (а a, б b, в v,
// г g, д d, е e, ж zh, и i, й j, к k, л l, м m, н n, о o, р r, с s, т t, у u, х h,
// ц c, ы y, ь q, ю ju, я ja); the letters cut are those of the nominative part.
// Special parts: "Anim" (accusative follows the animacy argument), "X" (the
// nominative is the word itself; one letter is cut otherwise) and "WordLet" (the
// genitive is the word "лет"). DeclRy_Er_Ram_Er_Rami_Rah also writes "е" for "ё";
// a nominative part led by "Yo" (DeclYo0_A_U_0_Om_E) writes "е" for "ё" in the
// cases that append an ending.
//
// A case outside 1 to 6 gives the stem alone; a word shorter than the cut gives the
// ending alone. Whole-word builders give stored forms and return the word unchanged
// for a case outside 1 to 6.
#include <QString>

#include "declension/endingtable.h"

#define TERVIK_DECLARE_ROW(name, cut, kind, nom, gen, dat, acc, ins, prep) \
    QString name(const QString& word, int declCase);
#define TERVIK_DECLARE_ANIM(name, cut, nom, gen, dat, ins, prep) \
    QString name(const QString& word, int declCase, int animate);
TERVIK_ENDING_BUILDERS(TERVIK_DECLARE_ROW, TERVIK_DECLARE_ANIM)
#undef TERVIK_DECLARE_ROW
#undef TERVIK_DECLARE_ANIM

// Whole-word builders.
QString DeclNumeralFifty(const QString& word, int declCase);
QString DeclNumeralSixty(const QString& word, int declCase);
QString DeclNumeralSeventy(const QString& word, int declCase);
QString DeclNumeralEighty(const QString& word, int declCase);
QString DeclNumeralTwoHundred(const QString& word, int declCase);
QString DeclNumeralThreeHundred(const QString& word, int declCase);
QString DeclNumeralFourHundred(const QString& word, int declCase);
QString DeclNumeralFiveHundred(const QString& word, int declCase);
QString DeclNumeralSixHundred(const QString& word, int declCase);
QString DeclNumeralSevenHundred(const QString& word, int declCase);
QString DeclNumeralEightHundred(const QString& word, int declCase);
QString DeclNumeralNineHundred(const QString& word, int declCase);
QString DeclNumeralTwo(const QString& word, int declCase);
QString DeclNumeralThree(const QString& word, int declCase);
QString DeclPronounHe(const QString& word, int declCase);
QString DeclPronounShe(const QString& word, int declCase);
QString DeclPronounThey(const QString& word, int declCase);
QString DeclPronounWe(const QString& word, int declCase);
QString DeclPronounYouPlural(const QString& word, int declCase);
QString DeclPronounYou(const QString& word, int declCase);
QString DeclPronounWho(const QString& word, int declCase);
QString DeclPronounWhat(const QString& word, int declCase);
QString DeclPronounNobody(const QString& word, int declCase);
QString DeclPronounNothing(const QString& word, int declCase);
QString DeclPronounAll(const QString& word, int declCase);
QString DeclNounChrist(const QString& word, int declCase);

// The rows of the ending table as data, for checks and tools.
enum class EndingKind { Plain, KeepNominative, WordLetGenitive, YoInStem, YoBeforeEnding, AnimAccusative };
struct EndingBuilderRow {
    const char* name;
    int cut;
    EndingKind kind;
    const char16_t* endings[6]; // the accusative of an AnimAccusative row is empty
};
// Every row of the table, in table order; *count receives their number.
const EndingBuilderRow* EndingBuilderRows(int* count);
