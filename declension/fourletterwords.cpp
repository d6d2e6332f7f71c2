// Words of four letters.
// The rule tables of these handlers are not written yet: each returns its word
// unchanged and writes nothing, as a handler does when none of its rules matches.
#include "declension/declengine.h"

QString DeclineFourLetterWord(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordA(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordB(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordV(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordG(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordD(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordE(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordZ(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordI(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordJ(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordK(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordL(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordM(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordN(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordO(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordP(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordR(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordS(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordT(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordY(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordQ(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineFourLetterWordJa(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}
