#include "programb/bindernames.h"

#include "model/datafolders.h"
#include "platform/database.h"

bool IsValidBinderName(const QString& name)
{
    // The database's own rule for table names already keeps out the empty
    // name, points (so "." and ".."), brackets and control characters.
    if (!CDaoDatabase::IsValidName(name))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString QuotedBinderTable(const QString& name)
{
    return IsValidBinderName(name) ? CDaoDatabase::QuoteIdentifier(name) : QString();
}

QString BinderTemplatePath(const QString& name)
{
    return IsValidBinderName(name) ? g_dataFolders.GetRegisterTemplatePath(name) : QString();
}
