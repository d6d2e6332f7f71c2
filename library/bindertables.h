#pragma once
// The binder tables: one table per binder in the binder database (program A:
// "registry.mdb", program B: "archives.mdb", both `GetRegisterDbPath` of the
// current data folders), named exactly as the binder, with the fields of
// `BinderRecord`. Each call opens the database itself (never creating a missing
// file) and closes it before it returns. "Не удалось открыть базу данных." is shown
// when the file does not open; every other database error is shown too and
// gives false, so the caller can leave its binder as it was.
#include <QList>
#include <QString>

#include "platform/dbtypes.h"

// The 33 fields of `BinderRecord` in their order: "BookID", "Number", "NumberS",
// "Date", "Body", "f1" … "f28".
QList<CDaoFieldInfo> BinderRecordFields();

// Creates the table of a new binder. A table of that name that exists already
// stays as it is, rows included (true, no message).
bool CreateBinderTable(const QString& name);
// Renames the table. A binder without a table (none of the old name) gives
// true; a table of the new name, or a name the database refuses, is reported
// and leaves the table as it was.
bool RenameBinderTable(const QString& oldName, const QString& newName);
// Drops the table; none of that name gives true.
bool DeleteBinderTable(const QString& name);
