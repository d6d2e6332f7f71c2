#pragma once
// Desktop databases ("serv.mdb", "tables.mdb", "registry.mdb", "archives.mdb"): a
// small DAO-style layer over SQLite files.
//
// What it keeps of the desktop engine the programs were written for:
// - A database is opened, never created, by Open; a file that cannot be written is
//   opened read-only. New files are made only by CDaoDatabase::CreateNew.
// - Text compares and sorts without regard to case, Cyrillic included: every text
//   column made here carries the collation NOCASE_U, and LIKE follows the desktop
//   engine's patterns (* any run, ? one character, # one digit, [abc], [!a-z]; % and
//   _ as well), also without regard to case. Both are registered on every connection.
// - Table and field names are found without regard to case. A name in square
//   brackets in query text ("SELECT * FROM [Физлицо]") is matched to the schema's
//   spelling the same way.
// - Field types are the engine's type codes (dbText, dbLong, dbDate, ...); an
//   auto-increment field is the table's row key.
// - Dates are stored as date numbers (double: days since 30 December 1899); the layer
//   stores doubles and does not convert dates itself.
//
// Safety: values always travel as bound parameters ("?" in query text plus a value
// list), never pasted into SQL. Names given to the schema operations and OpenTable
// are checked against the schema (an existing name is required where the operation
// works on one) or against the naming rules (new names), and always quoted.
// Query text passed to CDaoRecordset::Open and CDaoDatabase::Execute must be one
// statement; anything after it is refused.
//
// Errors: nothing here throws. Every operation that can fail returns false (or an
// empty/invalid value) and leaves a readable description in LastError() of the
// object it was called on; a successful operation clears it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;
class CDaoRecordset;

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

// The name of the text collation registered on every connection.
inline constexpr const char* kNoCaseCollation = "NOCASE_U";

class CDaoDatabase {
public:
    CDaoDatabase();
    ~CDaoDatabase(); // closes the database and every recordset on it
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Makes a new, empty database file. Fails when a file or folder of that name
    // exists already (nothing is overwritten) or the file cannot be made.
    static bool CreateNew(const QString& path, QString* error = nullptr);

    // Opens an existing database file; a missing file is never created. The file is
    // opened read-write unless readOnly is asked or the file is read-only (no write
    // permission for its owner, or the engine cannot write it): then it is opened
    // read-only and CanUpdate() is false. exclusive locks the file for this
    // connection. A file that is not a database fails to open.
    bool Open(const QString& path, bool exclusive = false, bool readOnly = false);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    bool CanUpdate() const { return m_db != nullptr && !m_readOnly; }
    QString GetName() const { return m_path; }
    QString LastError() const { return m_lastError; }

    // Runs one statement that returns no rows (or whose rows are not wanted), with
    // "?" parameters bound from params. Returns false on any error.
    bool Execute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last Execute.
    int RowsAffected() const { return m_rowsAffected; }

    // Schema: tables in creation order (the engine's own tables left out).
    QStringList GetTableNames();
    // The stored spelling of a table, found without regard to case; empty when none.
    QString FindTable(const QString& name);
    bool HasTable(const QString& name) { return !FindTable(name).isEmpty(); }
    // The fields of a table in order; false (and an empty list) when there is no
    // such table.
    bool GetFields(const QString& table, QList<CDaoFieldInfo>& fields);
    QStringList GetFieldNames(const QString& table);
    // The stored spelling of a field of a table; empty when none.
    QString FindField(const QString& table, const QString& field);

    // Creates a table with the fields in the order given. At most one field may be
    // auto-increment (a dbLong that numbers the rows). Fails when a table of that
    // name (in any case) exists, when a name breaks the naming rules, or when field
    // names repeat.
    bool CreateTable(const QString& name, const QList<CDaoFieldInfo>& fields);
    bool RenameTable(const QString& name, const QString& newName);
    bool DeleteTable(const QString& name);
    // Appends a field to an existing table (not an auto-increment one).
    bool CreateField(const QString& table, const CDaoFieldInfo& field);
    bool RenameField(const QString& table, const QString& field, const QString& newName);
    bool DeleteField(const QString& table, const QString& field);

    // The quoted identifier of an existing table, for query text built by callers
    // ("SELECT * FROM " + QuotedTable(name) + " WHERE BookID=?"); empty when there
    // is no such table.
    QString QuotedTable(const QString& name);
    // A name as a quoted identifier ("a""b" for a"b).
    static QString QuoteIdentifier(const QString& name);
    // Whether a text may name a new table or field: not empty, at most 64
    // characters, no leading blank, no control characters, none of . ! ` [ ] and
    // not starting with the engine's reserved "sqlite_".
    static bool IsValidName(const QString& name, QString* why = nullptr);

    // For this layer's own use.
    sqlite3* Handle() const { return m_db; }

private:
    friend class CDaoRecordset;
    bool Fail(const QString& text);
    bool FailDb(const QString& what);
    void ClearError() { m_lastError.clear(); }
    QString ResolveBracketNames(const QString& sql);
    bool Prepare(const QString& sql, const QVariantList& params, sqlite3_stmt** stmt,
                 QString* error);
    bool ExecOwn(const QString& sql, const QVariantList& params = {});
    bool ResolveTable(const QString& table, QString* stored);
    bool ResolveField(const QString& table, const QString& field, QString* storedTable,
                      QString* storedField);
    void Register(CDaoRecordset* rs) { m_recordsets.append(rs); }
    void Unregister(CDaoRecordset* rs) { m_recordsets.removeAll(rs); }

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    QString m_lastError;
    int m_rowsAffected = 0;
    QList<CDaoRecordset*> m_recordsets;
};

// A recordset over a query or a table (the engine's dynaset).
//
// The record count is exact as soon as the recordset is open. A recordset whose
// columns all come from one table (no grouping, joins, DISTINCT or set operations)
// is updatable: it keeps the row keys of the query and reads the current record from
// the table, so it sees the stored values; AddNew/Edit/SetFieldValue/Update/Delete
// work on it. Other recordsets are read-only snapshots.
//
// Moving: MoveNext may step onto EOF, MovePrev onto BOF; moving further, or
// MoveFirst/MoveLast on an empty recordset, fails ("No current record."). Moving
// cancels a pending AddNew/Edit. After Delete the deleted record stays current
// (its fields cannot be read) until the next move. After AddNew+Update the new
// record is the last one and the current record is the one before AddNew.
class CDaoRecordset {
public:
    enum EditMode { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    explicit CDaoRecordset(CDaoDatabase* database);
    ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Opens the recordset on one SELECT statement with "?" parameters.
    bool Open(const QString& sql, const QVariantList& params = {});
    // Opens the recordset on a whole table (its stored order).
    bool OpenTable(const QString& table);
    // Runs the same query again and moves to the first record.
    bool Requery();
    void Close();
    bool IsOpen() const { return m_open; }
    bool CanUpdate() const;
    QString LastError() const { return m_lastError; }
    // The table that an updatable recordset edits; empty otherwise.
    QString GetTableName() const { return m_table; }

    long GetRecordCount() const;
    // The index of the current record; -1 on BOF, EOF or a deleted record.
    long GetAbsolutePosition() const;
    bool IsBOF() const;
    bool IsEOF() const;
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrev();

    int GetFieldCount() const { return m_fieldNames.size(); }
    QString GetFieldName(int index) const;
    // The position of a field found without regard to case; -1 when none.
    int GetFieldIndex(const QString& name) const;

    // The value of a field of the current record (of the edit buffer while AddNew
    // or Edit is pending): null QVariant for NULL, qlonglong, double, QString or
    // QByteArray. False when there is no current record or no such field.
    bool GetFieldValue(int index, QVariant& value) const;
    bool GetFieldValue(const QString& name, QVariant& value) const;
    // The same; an invalid QVariant on failure (see LastError) and for NULL.
    QVariant GetFieldValue(int index) const;
    QVariant GetFieldValue(const QString& name) const;
    // The value as text: NULL and failures give an empty text.
    QString GetFieldText(int index) const;
    QString GetFieldText(const QString& name) const;
    bool IsFieldNull(int index) const;

    EditMode GetEditMode() const { return m_editMode; }
    bool AddNew();
    bool Edit();
    // Sets a field of the edit buffer. Accepted values: null/invalid (NULL), bool
    // (0/1), integers, floating point, QString/QChar (text), QByteArray (blob).
    bool SetFieldValue(int index, const QVariant& value);
    bool SetFieldValue(const QString& name, const QVariant& value);
    // Stores the edit buffer. On failure the edit stays pending.
    bool Update();
    void CancelUpdate();
    // Deletes the current record from the table.
    bool Delete();
    // The row key of the record stored by the last Update; -1 before any.
    qint64 GetLastModifiedKey() const { return m_lastModifiedKey; }

private:
    friend class CDaoDatabase;
    bool Fail(const QString& text) const;
    bool RunQuery();
    bool HasCurrent(QString* why) const;
    bool LoadCurrent() const;
    void Detach() { m_db = nullptr; m_open = false; }
    void FinalizeFetch();
    void CancelEdit();
    qint64 PredictNextKey() const;

    CDaoDatabase* m_db;
    bool m_open = false;
    QString m_sql;
    QVariantList m_params;
    QStringList m_fieldNames;
    // Updatable recordsets: the table, the table's column of each field, the keys.
    QString m_table;
    QStringList m_originColumns;
    int m_keyField = -1; // the field that is the table's row key, when shown
    QList<qint64> m_keys;
    // Read-only recordsets: every row.
    QList<QVariantList> m_rows;
    bool m_updatable = false;
    long m_pos = -1;
    bool m_onDeleted = false;
    EditMode m_editMode = dbEditNone;
    QVariantList m_buffer;
    QList<bool> m_dirty;
    qint64 m_lastModifiedKey = -1;
    mutable QString m_lastError;
    mutable sqlite3_stmt* m_fetch = nullptr;
    mutable qint64 m_cachedKey = -1;
    mutable bool m_cacheValid = false;
    mutable QVariantList m_cachedRow;
};
