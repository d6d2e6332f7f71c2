#pragma once
// Register records written straight into the owner's table of a test's
// register file, with the columns a test names and NULL elsewhere.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

#include "platform/database.h"
#include "platform/oledate.h"
#include "register/registertable.h"
#include "document/appstate.h"

namespace regrows {

// A date as the register stores it.
inline QVariant Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

using Columns = std::vector<std::pair<const char*, QVariant>>;

// Adds one record to the current owner's table (made when missing) and
// returns its BookID; -1 on failure.
inline int AddRecord(const Columns& columns)
{
    if (!EnsureRegisterTable())
        return -1;
    CDaoDatabase db;
    if (!OpenRegisterDb(db, false))
        return -1;
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << CDaoDatabase::QuoteIdentifier(QString::fromUtf8(name));
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + QuotedRegisterTable() + QStringLiteral(" (")
                        + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(','))
                        + QStringLiteral(")");
    if (!db.Execute(sql, values))
        return -1;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT MAX(BookID) FROM ") + QuotedRegisterTable()) || rs.IsEOF())
        return -1;
    return rs.GetFieldValue(0).toInt();
}

// A main record (a contract).
inline int AddContract(const QString& name, const QString& numberText, const QVariant& date, int number = 0)
{
    return AddRecord({{"Name", name}, {"NumberS", numberText}, {"Number", number}, {"Date", date},
                      {"KontragentID", 0}});
}

// The number of records of the current owner's table (0 without the table).
inline int RecordCount()
{
    CDaoDatabase db;
    if (!OpenRegisterDb(db))
        return -1;
    if (!db.HasTable(RegisterTableName(g_registerOwner)))
        return 0;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QuotedRegisterTable()) || rs.IsEOF())
        return -1;
    return rs.GetFieldValue(0).toInt();
}

} // namespace regrows
