#pragma once
// Query text as the callers write it (the desktop engine's habits) made into query
// text that SQLite runs the same way: names in brackets matched to the schema
// without regard to case, and the case-folding collation named wherever a text
// column is compared or sorted.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the rewriting needs to know of a database's schema.
struct DbSchemaNames {
    QSet<QString> exact;               // every table and field name as stored
    QHash<QString, QString> byFold;    // folded name -> the first stored spelling
    QSet<QString> foldedTextColumns;   // folded names of the text columns of every table

    void AddName(const QString& name);
};

// Names in square brackets ("[Физлицо]") that differ from the stored spelling only
// in case become the stored name, quoted. SQLite itself ignores the case of Latin
// letters only, so names of Latin letters alone are left as they are.
QString ResolveBracketNames(const QString& sql, const DbSchemaNames& names);

// Names the case-folding collation after every reference to a text column where a
// statement compares or sorts: in WHERE, ON, HAVING, ORDER BY and GROUP BY of
// SELECT, UPDATE, DELETE and INSERT ... SELECT, subqueries included. The result
// columns, the columns that SET assigns and INSERT names, and every other kind of
// statement are left as written, so that field names and the schema stay as asked.
// A reference that already has a COLLATE keeps it. A text column whose name is an
// SQL keyword ("Key") is taken for a column only when the query quotes its name.
QString NameTextCollation(const QString& sql, const DbSchemaNames& names);

// Query text as the callers write it made into text that a PostgreSQL server
// runs the same way (platform/pgconnection.h): "?" become $1, $2 ...; names in
// brackets or backquotes, and words and quoted names that name a table or field
// of the schema in any case, become the stored name, quoted (the server folds
// unquoted names to lower case; a word that is an SQL keyword, a function's name
// before its "(", an alias after AS and a type in a CAST are left as written,
// aliases quoted so that they keep their case); "==" becomes "="; and
// "x [NOT] LIKE y [ESCAPE z]" becomes "[NOT] tervik_like(x, y [, z])", the
// server function of the desktop engine's patterns. *parameters is the number
// of "?". "x COLLATE BINARY" compares x as it is, "x COLLATE NOCASE_U" (or
// NOCASE) without regard to case; a subquery in FROM or JOIN gets the name the
// server requires; GROUP BY without ORDER BY orders by the groups, as a local
// file returns them. Empty with *error set when more than one statement is given.
QString ServerQueryText(const QString& sql, const DbSchemaNames& names, int* parameters, QString* error);

// Whether the result columns of a SELECT call an aggregate function (count,
// max, ...): its rows are no table's rows.
bool HasAggregate(const QString& sql);

// The table of "INSERT INTO table (columns) ..." and the columns it names;
// empty for any other statement.
QString InsertedTable(const QString& sql, QStringList* columns);

// What a statement does, from its first words: reads rows only (a SELECT, WITH
// or VALUES that names no INSERT, UPDATE, DELETE, INTO or a schema change),
// changes rows, or changes the schema.
enum class SqlStatementKind { Read, Write, Schema, Other };
SqlStatementKind StatementKind(const QString& sql);
