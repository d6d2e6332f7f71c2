#pragma once
// The word engine: DeclineWord and the word handlers it dispatches to.
//
// Every handler takes the same argument list: the trimmed word, a DeclCase (1
// nominative, 2 genitive, 3 dative, 4 accusative, 5 instrumental, 6 prepositional),
// pGender (DeclGender out), pAnimate (the animacy: read by adjective-like rules,
// written by the rule that matches) and pReserved (passed along, never used). A
// handler returns the word in the case, or the word unchanged when none of its rules
// matches; only a matching rule writes gender and animacy. Handlers read letters
// counted from the end through LetterFromEnd.
#include <QString>

#include "declension/declension.h" // g_declScratch

// DeclGender: what a matching rule writes through pGender.
enum DeclGender { kDeclMasculine = 1, kDeclFeminine = 2, kDeclNeuter = 3, kDeclPlural = 4 };

using DeclWordHandler = QString (*)(const QString& word, int declCase, int* pGender, int* pAnimate,
                                    int* pReserved);

// The one reader of letters counted from the end: n = 1 is the last letter. A word
// shorter than n gives a null character, which matches no letter of any rule.
inline QChar LetterFromEnd(const QString& word, qsizetype n)
{
    return n >= 1 && n <= word.size() ? word.at(word.size() - n) : QChar();
}

// QString::trimmed, with a quick answer for the usual word that has no white space
// at either end: such a text is passed on as it is. QChar::isSpace asks the library
// about every character beyond Latin-1, and no white space lies between U+00A0 and
// U+1680, so Cyrillic letters settle it here.
inline bool MayBeSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x1680)
        return u == u' ' || (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0xA0;
    return c.isSpace();
}
inline QString TrimmedText(const QString& text)
{
    if (text.isEmpty() || (!MayBeSpace(text.front()) && !MayBeSpace(text.back())))
        return text;
    return text.trimmed();
}

// The entry point: folds the field case code (0 to 7; 5 is a second accusative code)
// into a DeclCase, trims the word and hands it to the handler for its length and
// final letter. A text of fewer than two characters, or one starting with "[", comes
// back trimmed and nothing is written. Null pointers stand for g_declScratch.
QString DeclineWord(const QString& word, int fieldCase, int* pGender, int* pAnimate, int* pReserved);

// The handler DeclineWord would choose for an already trimmed word of two or more
// letters; nullptr when a word of five or more letters has no handler for its
// final character.
DeclWordHandler SelectWordHandler(const QString& trimmedWord);

// Two- and three-letter words.
QString DeclineTwoLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineThreeLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineThreeLetterWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineThreeLetterWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineThreeLetterWordY(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
// Whether a lower-case word is a pronoun or an adjective-like word of the two- and
// three-letter lists whose accusative does not follow the animacy of a noun (они,
// это, вся ...); the others (эти, мои) show what they are by their accusative.
bool IsShortModifierWord(const QString& lowerWord);

// Four-letter words, by final letter (DeclineFourLetterWord takes every final
// character without a handler of its own).
QString DeclineFourLetterWord(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordB(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordV(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordG(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordD(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordE(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordZ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordJ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordK(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordL(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordM(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordN(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordO(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordP(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordR(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordS(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordT(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordY(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordQ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineFourLetterWordJa(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);

// Words of five and more letters ending б в г д ж з и к л м н.
QString DeclineLongWordB(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordV(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordG(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordD(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordZh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordZ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordI(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
// The -ки plurals, handed over whole by DeclineLongWordI; no slot in the dispatch.
QString DeclineLongWordKi(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordK(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordL(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordM(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordN(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
// ... ending й ь а е ё ы я о.
QString DeclineLongWordJ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordQ(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordA(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordE(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordJo(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordY(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordJa(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordO(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
// ... ending п р с т ф х ц ч ш щ.
QString DeclineLongWordP(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordR(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordS(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordT(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordF(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordH(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordC(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordCh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordSh(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
QString DeclineLongWordSch(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
