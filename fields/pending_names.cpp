// Pending: names and grammatical case of persons and organisations (full
// names, surnames, first names and legal entities, with or without a case
// suffix, their name orders and legal forms). Until they are built such a
// value is left as it is.
#include "fields/parser.h"

QString CParser::FormatNameValue(const QString& value, CMyCommand /*command*/)
{
    return value;
}
