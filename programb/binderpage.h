#pragma once
// The binder page: a program B document of kind 2 (date order) or 4 (number
// order) whose body asks for its binder's table. The table lists the records
// of the binder (the table in "archives.mdb" named like the document) whose
// date lies in the document's period, with the columns that the first page of
// the document's dialog tree describes (column 0 the number, 1 the date, 2 to
// 29 the free fields f1 to f28).
//
// Clicks: the header opens the binder fields editor
// (window.external.Stolbzy(0)), the first shown cell of a row opens the filed
// text (window.external.Direc(id)), every other cell the record's card
// (window.external.CardKontr(id)). The handlers sit on the header and on the
// cells themselves: a link wrapped around parts of a table is moved out of the
// table by the page engine's parser, and would be dead there.
//
// The rows' and cells' styles stand once, as classes, in a STYLE element
// before the first row ("bd-" and the row's colour for the rows, "bd-f" for
// the first shown cell of a row, "bd-c" for the others); the page is written
// in one pass into one text.
//
// Values from the database and the column captions are plain text: they are
// escaped for the page, and only then do the caption markers {/} and {\}
// (a line break) and {} (a no-break space) apply.
//
// The end of a page text after its last DIV block (TruncateAfterLastDiv) is
// the composer's (composer/composer.h).
#include <QString>

class CDaoDatabase;
class CTervikDoc;

// The texts that stand on the page instead of the table.
QString BinderNameMissingText();  // "Not defined the name of the archive."
QString BinderTableMissingText(); // "Таблица этого документа отсутствует в базе данных. <br>Удалите …"
QString BinderTableColumnsText(); // "Столбцы таблицы этого документа в базе данных не совпадают …"
// The message shown when the body has no table section (kind 1).
QString BinderTableSectionMissingMessage(); // "Таблица не найдена"

// The HTML table of the binder page over the binder database `db` (null or
// not open: no database). Results:
// - the body tree has no section of kind 1: the message "The table is not
//   found" is shown, and the result is empty;
// - the title (leading blanks dropped) is empty: BinderNameMissingText();
// - no database: empty;
// - no table of that name (or a name that cannot be a binder), or a document
//   kind other than 2 and 4: BinderTableMissingText();
// - a table whose columns are not a binder record's
//   (BinderTableColumnsMatch): BinderTableColumnsText();
// - otherwise the table: the header row, then one row per record whose Date
//   falls on a day from the period start through the period end (whole days:
//   a record timed on the last day is listed), by Date then Number (kind 2)
//   or Number then Date (kind 4).
// Reads only; the database is left open as it was given.
QString BuildBinderTable(const CTervikDoc& doc, CDaoDatabase* db);

// Whether the columns of an existing binder table are those of a binder
// record (library/bindertables.h): its first 33 columns carry the record's
// names in the record's order (without regard to case), since the page reads
// them by position and queries Date and Number by name. Columns after them
// are read by nothing and do not matter.
bool BinderTableColumnsMatch(CDaoDatabase& db, const QString& table);
