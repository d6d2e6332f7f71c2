// Words of five and more letters ending й, ь, а, е, ё, ы, я, о.
// The rule tables of these handlers are not written yet: each returns its word
// unchanged and writes nothing, as a handler does when none of its rules matches.
#include "declension/declengine.h"

QString DeclineLongWordA(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordY(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

