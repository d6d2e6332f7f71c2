#pragma once
// A register file of its own for each test, with the owner tables asked for.
#include <QString>

#include "common/testenv.h"
#include "platform/database.h"
#include "register/registertable.h"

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

} // namespace regtest
