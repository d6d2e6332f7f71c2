#pragma once
// Field types of the desktop engine and how they map to SQLite column types.
#include <QString>

// Field type codes of the desktop engine.
enum DaoFieldType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3, // 16-bit
    dbLong = 4,    // 32-bit
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,    // a date number (double)
    dbBinary = 9,
    dbText = 10,   // text of at most `size` characters (not enforced)
    dbLongBinary = 11, // "OLE object": a blob
    dbMemo = 12,   // long text
};

// Field attributes; only dbAutoIncrField changes what is created.
enum DaoFieldAttribute : int {
    dbFixedField = 0x1,
    dbVariableField = 0x2,
    dbAutoIncrField = 0x10,
    dbUpdatableField = 0x20,
};

// One field of a table: what CreateTable/CreateField take and GetFields gives back.
struct CDaoFieldInfo {
    QString name;
    int type = dbText;
    long size = 255;   // the text length of dbText/dbBinary; fixed sizes otherwise
    int attributes = 0; // DaoFieldAttribute bits
    int ordinal = -1;   // position in the table (read back only)
};

// The declared column type that a new field is made with. Text columns carry no
// collation: the stored schema keeps to SQLite's own, so that any SQLite tool can
// read the file; comparisons get the case-folding one from the query text.
bool DeclaredType(const CDaoFieldInfo& field, QString* declared, QString* error);

// The field type and size that a declared column type stands for (the layer's own
// types, the desktop engine's names, and SQLite's rules for any other).
void TypeFromDeclared(const QString& declared, CDaoFieldInfo* field);

// Whether values of a column of that declared type compare as text (SQLite's
// rules: no "INT", and "CHAR", "CLOB" or "TEXT" in the name).
bool IsTextDeclared(const QString& declared);
