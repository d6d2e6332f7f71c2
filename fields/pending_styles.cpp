// Pending: text styles (the letter case taken from the way a field name is
// written, initials and abbreviations) and the block field. Until they are
// built the style stage leaves the value as it is and a block field gives
// nothing.
#include "fields/parser.h"

QString CParser::ApplyNameStyle(const QString& value, int /*style*/, CMyCommand /*command*/)
{
    return value;
}

QString CParser::BuildBlockCell(const QString& /*text*/)
{
    return QString();
}
