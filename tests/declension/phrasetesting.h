#pragma once
// A phrase declined as the field language and `tervik-tool decline` decline it:
// the phrase's own gender, no animacy asked.
#include <QString>

#include "declension/declension.h"

inline QString DeclinedAsAField(const QString& phrase, int fieldCase)
{
    return DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), fieldCase, 0);
}
