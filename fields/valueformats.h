#pragma once
// Value formats of the field language: amounts and dates in the Russian and
// English formats, address abbreviations with non-breaking blanks (ФОРМАТ:),
// joined words (СЛИТНО:), amounts with the currency, English ordinals, and
// the name parts of a plain text. They keep no state.
#include <QString>

#include "fields/mycommand.h"

class CValueFormats {
public:
    // The Russian format: an amount with the user's separators, a date as
    // «5» марта 2024&nbsp;г., a text with non-breaking blanks after the address
    // abbreviations.
    static QString FormatRussian(const QString& value, CMyCommand command);
    // The English format: an amount, a date as 5 March 2024, a text unchanged.
    static QString FormatEnglish(const QString& value, CMyCommand command);
    // White space trimmed, each run inside written as one "&nbsp;".
    static QString JoinWithNonBreakingBlanks(const QString& value);
    // The amount with the user's currency name where the settings place it.
    static QString FormatCurrencyAmount(const QString& value);
    // The integer part of the number with its English suffix (1st, 22nd,
    // 13th); empty when the text holds no number.
    static QString NumberToEnglishOrdinal(const QString& value);
    // Word 34 (first), 35 (middle) or 36 (last) of a plain text.
    static QString GetPlainNamePart(const QString& value, int code);
};
