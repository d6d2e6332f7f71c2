#pragma once
// Text without regard to case, as the desktop engine compared it: the collation
// that the database layer names in queries, the LIKE function that replaces the
// engine's own, and the folding of table and field names.
//
// Case is folded one Unicode code point at a time (Cyrillic, Ё/ё and Latin alike);
// nothing else is ignored: "е" and "ё" stay different letters, as they were.
#include <QString>

struct sqlite3;

// The name of the case-folding collation registered on every connection. The
// stored schema never names it (the sqlite3 program would not know it); the layer
// writes it into the query text where text is compared or sorted. Files made by
// earlier builds name it in their column definitions, so it stays registered.
inline constexpr const char* kNoCaseCollation = "NOCASE_U";

// A table or field name folded for look-ups without regard to case.
inline QString FoldName(const QString& name) { return name.toCaseFolded(); }

// Registers the collation and the two- and three-argument LIKE on a connection;
// returns SQLite's result code. LIKE follows the desktop engine's patterns without
// regard to case: * and % any run, ? and _ one character, # one digit, [list] and
// [!list] one character of (not of) the list, with ranges a-z; the ESCAPE
// character makes the next one literal; an unclosed [ is literal.
int RegisterTextFunctions(sqlite3* db);
