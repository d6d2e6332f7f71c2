// Pending: fonts, backgrounds and images. Until they are built these fields
// give nothing; the font-end and background-end fields are command
// evaluation's own.
#include "fields/parser.h"

QString CParser::BuildImage(const QString& /*text*/, int /*kind*/)
{
    return QString();
}

QString CParser::BuildFontStart(CMyCommand /*command*/)
{
    return QString();
}

QString CParser::BuildBackgroundStart(CMyCommand /*command*/)
{
    return QString();
}
