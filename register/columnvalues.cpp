#include "register/columnvalues.h"

#include <algorithm>

#include "platform/database.h"
#include "platform/notifier.h"
#include "register/registertable.h"
#include "document/appstate.h"

namespace {

const QString kColumnListFailed = QStringLiteral("Не удалось открыть список");

// The column as the register record spells it; empty when it is not one of
// its fields.
QString ColumnValuesFieldName(const QString& column)
{
    for (const CDaoFieldInfo& field : RegisterRecord()) {
        if (field.name.compare(column, Qt::CaseInsensitive) == 0)
            return field.name;
    }
    return QString();
}

void ColumnValuesFailed(const QString& detail)
{
    ShowMessage(detail.isEmpty() ? kColumnListFailed : kColumnListFailed + QStringLiteral("\n\n") + detail,
                MsgButtons::Ok);
}

QString WithoutLeadingSpace(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

} // namespace

bool LoadColumnValues(const QString& column, int mode, QStringList* values)
{
    values->clear();
    const QString field = ColumnValuesFieldName(column);
    if (field.isEmpty()) {
        ColumnValuesFailed(QString());
        return false;
    }
    CDaoDatabase db;
    if (!OpenRegisterDb(db)) {
        ShowMessage(RegisterOpenFailureText(QStringLiteral("Не удалось открыть файл баз данных"), db), MsgButtons::Ok);
        return false;
    }
    // A register whose owner has no table yet has no values.
    if (!db.HasTable(RegisterTableName(g_registerOwner)))
        return true;

    // The field is one of the register record's names (letters, digits and
    // "_" only), written in brackets: unlike a double-quoted name, SQLite
    // never takes a bracketed name that the table lacks for a text value.
    const QString quotedField = QLatin1Char('[') + field + QLatin1Char(']');
    const QString sql = QStringLiteral("SELECT ") + quotedField + QStringLiteral(" FROM ") + QuotedRegisterTable()
                        + (mode == 0 ? QStringLiteral(" WHERE KontragentID=0") : QStringLiteral(" WHERE KontragentID<>0"))
                        + QStringLiteral(" GROUP BY ") + quotedField;
    CDaoRecordset rs(&db);
    if (!rs.Open(sql)) {
        ColumnValuesFailed(rs.LastError());
        return false;
    }
    for (bool more = !rs.IsEOF(); more; more = rs.MoveNext() && !rs.IsEOF()) {
        const QString value = WithoutLeadingSpace(rs.GetFieldText(0));
        if (value.isEmpty() || value == QStringLiteral("&nbsp;"))
            continue;
        values->append(value);
    }
    std::stable_sort(values->begin(), values->end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    return true;
}
