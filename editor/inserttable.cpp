/*
 * Turns a requested table size into an outcome and, when accepted, the table's markup. Accept
 * tests for oversized sides first, then for too many cells, and last for sides below one, so
 * markup is built only from a size that passed all three.
 */
#include "editor/inserttable.h"

#include "fields/numberwords.h"

#include <QStringBuilder>
#include <algorithm>
#include <cstdint>

std::optional<int> CInsertTable::ReadNumber(const QString& field, const QString& text, QString* refusal)
{
    // Both bounds fit an int, so the cast below cannot overflow.
    const std::optional<qint64> value = CParserNumbers::ReadFieldInteger(field, text, -kMostTyped, kMostTyped, refusal);
    if (!value)
        return std::nullopt;
    return int(*value);
}

CInsertTable::Result CInsertTable::Accept(TableSize requested)
{
    Result result;
    TableSize size = requested;

    // A side out of all proportion is set back to 1 and shown for another try.
    bool reset = false;
    // Both sides are tested before returning, so one OK corrects both: 2000 × 20 becomes 1 × 20.
    if (size.columns > kMaxSide) {
        size.columns = 1;
        reset = true;
    }
    if (size.rows > kMaxSide) {
        size.rows = 1;
        reset = true;
    }
    if (reset) {
        result.outcome = Outcome::Corrected;
        result.corrected = size;
        return result;
    }

    // Too many cells: keep the columns (at most 50) and as many rows as fit.
    // The product is taken wide: two negative sides of any size must not wrap.
    if (int64_t(size.columns) * int64_t(size.rows) > kMaxCells) {
        // Columns cannot be zero here, since the product exceeds 150. 20 × 10 gives 150 / 20 = 7
        // rows; the floor of 1 matters only for negative columns.
        if (size.columns <= kMaxCutColumns) {
            size.rows = std::max(kMaxCells / size.columns, 1);
        } else {
            // 60 × 3 becomes 50 × 3, exactly 150 cells, and keeps its rows; 100 × 10 is cut to 50
            // × 3.
            size.columns = kMaxCutColumns;
            if (int64_t(kMaxCutColumns) * size.rows > kMaxCells)
                size.rows = kMaxCells / kMaxCutColumns;
        }
        result.outcome = Outcome::Corrected;
        result.corrected = size;
        return result;
    }

    if (size.columns < 1 || size.rows < 1) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    result.outcome = Outcome::Accepted;
    result.corrected = size;
    result.text = BuildText(size.columns, size.rows);
    return result;
}

QString CInsertTable::BuildText(int columns, int rows)
{
    QString text = QStringLiteral("\n{таблица:}");
    for (int r = 0; r < rows; ++r) {
        text += QStringLiteral("\n  {строка:}");
        const bool lastRow = r + 1 == rows;
        for (int c = 0; c < columns; ++c) {
            const bool lastColumn = c + 1 == columns;
            // The four values are the top, left, bottom and right borders. The last column above
            // the last row writes ",,1" to leave the bottom one blank.
            text += QStringLiteral("\n    {ячейка:1,1");
            if (lastRow)
                text += lastColumn ? QStringLiteral(",1,1") : QStringLiteral(",1");
            else if (lastColumn)
                text += QStringLiteral(",,1");
            // The first row is tested first, so the corner cell holds 1 and the row numbers start
            // at 2.
            if (r == 0)
                text += QLatin1Char('}') % QString::number(c + 1);
            else if (c == 0)
                text += QLatin1Char('}') % QString::number(r + 1);
            else
                text += QStringLiteral("}{}");
        }
    }
    text += QStringLiteral("\n{:таблица}\n");
    return text;
}
