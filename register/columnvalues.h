#pragma once
// The column value list without its window: the distinct values of one text
// column of the current owner's register table, among main records (mode 0)
// or supplementary records (any other mode).
#include <QString>
#include <QStringList>

// The column's values with their leading blanks removed, "&nbsp;" and empty
// values left out, one per group of the column (the register's grouping,
// case ignored), in the order the list shows them (alphabetical, case
// ignored). A name that is not a field of the register record is refused. On
// failure «Не удалось открыть список» is shown with the database's text
// (never the query) and false is returned with an empty list. A register
// without the owner's table has no values.
bool LoadColumnValues(const QString& column, int mode, QStringList* values);
