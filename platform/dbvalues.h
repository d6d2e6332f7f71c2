#pragma once
// Values between Qt and SQLite: what a value is stored as, binding it to a
// statement's parameter and reading a column back.
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The stored form of a value: null (an invalid QVariant), qlonglong, double,
// QString or QByteArray. bool becomes 0/1, every integer type a qlonglong (an
// unsigned value beyond its range a double), QChar text. Any other type is
// refused with a description, never stored as something else.
bool NormalizeValue(const QVariant& value, QVariant* stored, QString* error);

// Binds a value to parameter `index` (from 1) of a statement.
bool BindValue(sqlite3_stmt* stmt, int index, const QVariant& value, QString* error);

// Column i of the current row in its stored form. An empty text stays an empty
// (not null) text and an empty blob an empty (not null) byte array.
QVariant ColumnValue(sqlite3_stmt* stmt, int i);

// UTF-8 from the engine as text; null gives an empty text.
QString FromEngineText(const char* text);

// The last error on a connection: what happened in Russian, then the
// engine's own description (EngineCodeText).
QString EngineError(sqlite3* db);
// What an engine result code means, in Russian, with the engine's own text
// after it in brackets ("база данных занята другой программой (database is
// locked)"); only the Russian words when the engine's text is empty.
QString EngineCodeText(int code, const QString& engine);
