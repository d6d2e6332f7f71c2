#pragma once
// Query text as the callers write it (the desktop engine's habits) made into query
// text that SQLite runs the same way: names in brackets matched to the schema
// without regard to case, and the case-folding collation named wherever a text
// column is compared or sorted.
#include <QHash>
#include <QSet>
#include <QString>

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
