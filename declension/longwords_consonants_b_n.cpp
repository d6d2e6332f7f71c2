// Words of five and more letters ending б, в, г, д, ж, з, к, л, м, н, and the plurals in -и.
// The rule tables of these handlers are not written yet: each returns its word
// unchanged and writes nothing, as a handler does when none of its rules matches.
#include "declension/declengine.h"

QString DeclineLongWordB(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordV(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordG(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordD(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordZ(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordI(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordL(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordM(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordN(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}
