#pragma once
// A register file of its own for each test, with the owner tables asked for.
#include <QString>

#include "common/testenv.h"
#include "platform/database.h"
#include "register/registertable.h"
#include "document/appstate.h"

namespace regtest {

// Makes an empty register file in a fresh folder and points the register
// operations at it; returns its path.
inline QString MakeRegisterFile()
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("register")) + QStringLiteral("registry.mdb");
    if (!CDaoDatabase::CreateNew(path))
        return QString();
    SetRegisterDbPath(path);
    return path;
}

// Makes the current owner's table in the register file as tables were made
// before the document's text moved last: Body between Otv and NF, the
// record's own order. False on failure.
inline bool MakeOwnerTableOfTheEarlierLayout(const QString& path)
{
    CDaoDatabase db;
    return db.Open(path) && db.CreateTable(RegisterTableName(g_registerOwner), RegisterRecord());
}

// Gives every record of the current owner's table a document text long
// enough to fill overflow pages of the file; false on failure.
inline bool GiveEveryRecordALongText(const QString& path)
{
    CDaoDatabase db;
    return db.Open(path) &&
           db.Execute(QStringLiteral("UPDATE ") + CDaoDatabase::QuoteIdentifier(RegisterTableName(g_registerOwner)) +
                          QStringLiteral(" SET Body = ?"),
                      {QString(12000, QLatin1Char('x'))});
}

} // namespace regtest
