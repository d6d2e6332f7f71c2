// Pending: address abbreviations and the other value formats (ФОРМАТ:,
// FORMAT:, СЛИТНО:, ВАЛЮТА:, DOLLARS:, ORDINAL: and the name parts of plain
// values). Until they are built each leaves the value as it is.
#include "fields/parser.h"

QString CParser::FormatRussian(const QString& value, CMyCommand /*command*/)
{
    return value;
}

QString CParser::FormatEnglish(const QString& value, CMyCommand /*command*/)
{
    return value;
}

QString CParser::JoinWithNonBreakingBlanks(const QString& value)
{
    return value;
}

QString CParser::FormatCurrencyAmount(const QString& value)
{
    return value;
}

QString CParser::NumberToEnglishOrdinal(const QString& value)
{
    return value;
}

QString CParser::GetPlainNamePart(const QString& value, int /*code*/)
{
    return value;
}
