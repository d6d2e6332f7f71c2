// Words of five and more letters ending п, р, с, т, ф, х, ц, ч, ш, щ.
// The rule tables of these handlers are not written yet: each returns its word
// unchanged and writes nothing, as a handler does when none of its rules matches.
#include "declension/declengine.h"

QString DeclineLongWordP(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordF(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordH(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordCh(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordSh(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}

QString DeclineLongWordSch(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}
