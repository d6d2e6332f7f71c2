/*
 * Translates between the desktop engine's field types and SQLite column declarations, in both
 * directions. DeclaredType writes the declaration for a new field and TypeFromDeclared reads one
 * back, so each name the first writes has to stay known to the second. IsTextDeclared applies the
 * same substring tests, in the same order, as the end of TypeFromDeclared, so a change to one
 * belongs in the other too.
 */
#include "platform/dbtypes.h"

bool DeclaredType(const CDaoFieldInfo& f, QString* decl, QString* error)
{
    // The counter case goes before the type switch because SQLite takes AUTOINCREMENT only on a
    // column declared INTEGER PRIMARY KEY. A dbByte or dbInteger counter is therefore declared
    // like a dbLong one, and its narrower type is not kept.
    if (f.attributes & dbAutoIncrField) {
        if (f.type != dbLong && f.type != dbInteger && f.type != dbByte) {
            *error = QStringLiteral("Счетчиком может быть только целочисленное поле: %1").arg(f.name);
            return false;
        }
        *decl = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        return true;
    }
    // Only dbText and dbBinary use the size; zero or less becomes 255, so a text field of size 0
    // is declared VARCHAR(255).
    const long size = f.size > 0 ? f.size : 255;
    switch (f.type) {
    case dbBoolean: *decl = QStringLiteral("BOOLEAN"); return true;
    case dbByte: *decl = QStringLiteral("TINYINT"); return true;
    case dbInteger: *decl = QStringLiteral("SMALLINT"); return true;
    case dbLong: *decl = QStringLiteral("INTEGER"); return true;
    case dbCurrency: *decl = QStringLiteral("CURRENCY"); return true;
    case dbSingle: *decl = QStringLiteral("REAL"); return true;
    case dbDouble: *decl = QStringLiteral("DOUBLE"); return true;
    case dbDate: *decl = QStringLiteral("DATETIME"); return true;
    case dbBinary: *decl = QStringLiteral("VARBINARY(%1)").arg(size); return true;
    case dbText: *decl = QStringLiteral("VARCHAR(%1)").arg(size); return true;
    case dbLongBinary: *decl = QStringLiteral("BLOB"); return true;
    case dbMemo: *decl = QStringLiteral("LONGTEXT"); return true;
    default: break;
    }
    *error = QStringLiteral("Неизвестный тип %1 поля %2").arg(f.type).arg(f.name);
    return false;
}

void TypeFromDeclared(const QString& declared, CDaoFieldInfo* f)
{
    const QString d = declared.trimmed().toUpper();
    const int paren = int(d.indexOf(u'('));
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    long size = -1;
    if (paren >= 0) {
        const int close = int(d.indexOf(u')', paren));
        bool ok = false;
        // The length is the number before the first comma: "DECIMAL(10,2)" gives 10. Without a
        // closing bracket the rest of the text is tried, and text that is no number leaves size at
        // -1.
        const long v = d.mid(paren + 1, close < 0 ? -1 : close - paren - 1)
                           .section(u',', 0, 0).trimmed().toLong(&ok);
        if (ok)
            size = v;
    }
    struct Known { const char16_t* name; int type; long size; };
    static const Known known[] = {
        {u"INTEGER", dbLong, 4},     {u"INT", dbLong, 4},           {u"LONG", dbLong, 4},
        {u"BOOLEAN", dbBoolean, 1},  {u"BIT", dbBoolean, 1},        {u"YESNO", dbBoolean, 1},
        {u"TINYINT", dbByte, 1},     {u"BYTE", dbByte, 1},          {u"SMALLINT", dbInteger, 2},
        {u"SHORT", dbInteger, 2},    {u"CURRENCY", dbCurrency, 8},  {u"MONEY", dbCurrency, 8},
        {u"REAL", dbSingle, 4},      {u"SINGLE", dbSingle, 4},      {u"DOUBLE", dbDouble, 8},
        {u"FLOAT", dbDouble, 8},     {u"DOUBLE PRECISION", dbDouble, 8},
        {u"DATETIME", dbDate, 8},    {u"DATE", dbDate, 8},          {u"LONGTEXT", dbMemo, 0},
        {u"MEMO", dbMemo, 0},        {u"CLOB", dbMemo, 0},          {u"BLOB", dbLongBinary, 0},
        {u"LONGBINARY", dbLongBinary, 0},
    };
    // Whole names are matched before the substring rules below, which would make TINYINT a dbLong
    // and BIT a dbDouble.
    for (const Known& k : known) {
        if (base == QStringView(k.name)) {
            f->type = k.type;
            f->size = k.size;
            return;
        }
    }
    if (base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR" || base == u"TEXT") {
        // TEXT is a memo unless it carries a length: "TEXT(50)" gives dbText of 50, while
        // "VARCHAR" and "VARCHAR(0)" give dbText of 255.
        if (size > 0 || base != u"TEXT") {
            f->type = dbText;
            f->size = size > 0 ? size : 255;
        } else {
            f->type = dbMemo;
            f->size = 0;
        }
        return;
    }
    if (base == u"VARBINARY" || base == u"BINARY") {
        f->type = dbBinary;
        f->size = size > 0 ? size : 255;
        return;
    }
    // The storage rules of the engine for any other declared type.
    if (d.contains(u"INT")) {
        f->type = dbLong;
        f->size = 4;
    } else if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT")) {
        f->type = dbMemo;
        f->size = 0;
    } else if (d.isEmpty() || d.contains(u"BLOB")) {
        f->type = dbLongBinary;
        f->size = 0;
    } else {
        // Names that match nothing above, such as "DECIMAL(10,2)", are read as floating-point
        // numbers.
        f->type = dbDouble;
        f->size = 8;
    }
}

bool IsTextDeclared(const QString& declared)
{
    // INT outranks the text names, so a type called "CHARINT" does not count as text.
    const QString d = declared.toUpper();
    return !d.contains(u"INT") &&
           (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT"));
}
