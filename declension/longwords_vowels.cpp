// Words of five and more letters ending -ы (mostly plurals). Its rule table is not
// written yet: the handler returns its word unchanged and writes nothing, as a
// handler does when none of its rules matches.
#include "declension/declengine.h"

QString DeclineLongWordY(const QString& word, int /*declCase*/, int* /*pGender*/, int* /*pAnimate*/,
    int* /*pReserved*/)
{
    return word;
}
