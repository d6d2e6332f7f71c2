#pragma once
// A phrase declined as the field language and `tervik-tool decline` decline it:
// the phrase's own gender, no animacy asked.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"

inline QString DeclinedAsAField(const QString& phrase, int fieldCase)
{
    return DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr), fieldCase, 0);
}

// The field cases a phrase is checked in: nominative, genitive, dative,
// accusative, instrumental, prepositional.
inline constexpr int kPhraseCases[6] = {1, 2, 3, 4, 6, 7};

// A phrase and its forms in those cases.
struct PhraseInEveryCase {
    const char16_t* phrase;
    std::vector<const char16_t*> forms;
};

// Each phrase of the table declined as a field in every case gives its forms.
inline void ExpectPhraseInEveryCase(const std::vector<PhraseInEveryCase>& table)
{
    for (const PhraseInEveryCase& row : table) {
        ASSERT_EQ(row.forms.size(), 6u) << QString::fromUtf16(row.phrase).toStdString();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(DeclinedAsAField(QString::fromUtf16(row.phrase), kPhraseCases[i]).toStdString(),
                      QString::fromUtf16(row.forms[i]).toStdString())
                << QString::fromUtf16(row.phrase).toStdString() << " case " << kPhraseCases[i];
        }
    }
}
