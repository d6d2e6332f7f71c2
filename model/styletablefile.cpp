/*
 * Stores a style table as a count followed by that many styles, holding both directions to the
 * same limit.
 */
#include "model/styletablefile.h"

#include "platform/archive.h"

void ReadStyleTable(CArchive& ar, StyleTable& table)
{
    qint32 stored = 0;
    ar >> stored;
    if (stored < 0 || stored > kMostStylesInTable)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("неверное число стилей: %1").arg(stored));
    for (qint32 i = 0; i < stored; ++i)
        table.Add()->Serialize(ar);
}

void WriteStyleTable(CArchive& ar, const StyleTable& table)
{
    if (table.GetSize() > kMostStylesInTable)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("больше 65535 стилей"));
    ar << qint32(table.GetSize());
    for (const auto& style : table)
        style->Serialize(ar);
}
