// Pending: tables in fields (table, row and cell fields). Until they are built
// these fields give nothing; the table-end field is command evaluation's own.
#include "fields/parser.h"

QString CParser::BuildTableStart(CMyCommand /*command*/)
{
    return QString();
}

QString CParser::BuildTableRow(CMyCommand /*command*/)
{
    return QString();
}

QString CParser::BuildTableCell(CMyCommand /*command*/)
{
    return QString();
}
