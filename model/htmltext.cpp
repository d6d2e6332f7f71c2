#include "model/htmltext.h"

QString StyleFontFace(const QString& face)
{
    QString result = face;
    result.remove(QLatin1Char('\''));
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('<'));
    result.remove(QLatin1Char('>'));
    return result;
}
