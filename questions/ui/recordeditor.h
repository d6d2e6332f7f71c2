#pragma once
// The record editor: one record of a table of the reference database edited in
// a dialog built at run time, one row per field but the key.
#include <QString>

class CDaoDatabase;
class QWidget;

// Edits the record `recordId` (the value of the table's key field) of `table`
// in the open database; true when the user ended it with OK and the record was
// written.
bool RunRecordEditor(CDaoDatabase& database, const QString& table, int recordId, QWidget* parent);
