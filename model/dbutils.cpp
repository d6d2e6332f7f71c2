#include "model/dbutils.h"

#include "platform/database.h"

namespace {

// Trailing white space off, then the digits at the end, but never the first
// character ("юрлицо2" → "юрлицо", "12" → "1").
QString StripTrailingDigitsOf(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    while (end > 1 && text[end - 1] >= u'0' && text[end - 1] <= u'9')
        --end;
    return text.left(end);
}

} // namespace

bool DatabaseHasTable(CDaoDatabase* database, const QString& name)
{
    if (!database || !database->IsOpen())
        return false;
    const QString table = StripTrailingDigitsOf(name);
    if (table.isEmpty())
        return false;
    return !database->FindTable(table).isEmpty();
}
