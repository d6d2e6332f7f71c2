// Pending: conditional fields ({ЕСЛИ: … ТО … ИНАЧЕ …}, {IF: … THEN … ELSE …}).
// Until they are built a conditional field gives an empty value.
#include "fields/parser.h"

QString CParser::ExpandCondition(const QString& /*text*/)
{
    return QString();
}
