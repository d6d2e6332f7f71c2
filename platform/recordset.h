#pragma once
// A recordset over a query or a table (the desktop engine's dynaset), on a
// CDaoDatabase (platform/database.h, which includes this file).
//
// The record count is exact as soon as the recordset is open. A recordset whose
// columns all come from one table (no grouping, joins, DISTINCT or set operations)
// is updatable: AddNew/Edit/SetFieldValue/Update/Delete work on it. Its query runs
// once, with the row key alongside its columns; the records' values are kept from
// that one pass (up to a bound of memory, and no single text or blob longer than
// 4 KB), and a record whose values were not kept, or any record once the
// database has changed since the query ran (through this connection, or by a
// commit of another connection that this connection has seen), is read from the
// table by its key, so the recordset sees the stored values. Edit always starts
// from the stored record. A recordset opened inside a transaction reads every
// record from the table. Other recordsets are read-only snapshots.
//
// OpenForwardOnly opens a read-only recordset that reads the query's rows one at
// a time as MoveNext steps, keeping only the current one: for pages that write
// every record once. It moves only forward (MoveNext); its record count is the
// number of records read so far (the current one included), exact once IsEOF.
//
// Moving: MoveNext may step onto EOF, MovePrev onto BOF; moving further, or
// MoveFirst/MoveLast on an empty recordset, fails ("No current record."). Moving
// cancels a pending AddNew/Edit. After Delete the deleted record stays current
// (its fields cannot be read) until the next move. After AddNew+Update the new
// record is the last one and the current record is the one before AddNew.
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;
class CDaoDatabase;
class PgResult;

class CDaoRecordset {
public:
    enum EditMode { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    explicit CDaoRecordset(CDaoDatabase* database);
    ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Opens the recordset on one SELECT statement with "?" parameters.
    bool Open(const QString& sql, const QVariantList& params = {});
    // Opens a forward-only, read-only recordset on one SELECT statement.
    bool OpenForwardOnly(const QString& sql, const QVariantList& params = {});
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
    bool MoveFirst() { return Move(Step::First); }
    bool MoveLast() { return Move(Step::Last); }
    bool MoveNext() { return Move(Step::Next); }
    bool MovePrev() { return Move(Step::Prev); }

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
    enum class Step { First, Last, Next, Prev };

    bool Move(Step step);
    bool Fail(const QString& text) const;
    // Open and OpenForwardOnly: the query run as a dynaset or read row by row.
    bool OpenQuery(const QString& sql, const QVariantList& params, bool forwardOnly);
    // The operations below report a failure through `error` and leave LastError()
    // alone; the public operations turn it into LastError() once.
    bool RunQuery(QString* error);
    bool HasCurrent(QString* why) const;
    // Reads the current record into the cache: from the values kept by the query
    // while they are known to be current, else (and always with fromTable) from
    // the table.
    bool LoadCurrent(QString* error, bool fromTable = false) const;
    bool KeptValuesHold() const;
    bool StartForward(QString* error);
    bool StepForward(QString* error);
    // Whether the recordset may change the table: open, updatable, database writable.
    bool CheckWritable(QString* error) const;
    bool StoreEdit(QString* error);
    bool StoreNew(QString* error);
    qint64 PredictNextKey() const;
    void Detach() { m_db = nullptr; m_open = false; }
    // The same on a server database (platform/pgrecordset.cpp).
    bool RunServerQuery(QString* error);
    bool StartServerForward(QString* error);
    bool StepServerForward(QString* error);
    bool FetchServerBatch(QString* error);
    void CloseServerCursor();
    bool LoadServerRow(qint64 key, bool fromTable, QString* error) const;
    bool StoreServerEdit(const QStringList& sets, QVariantList values, qint64 key, QString* error, int* changed);
    bool StoreServerNew(const QStringList& columns, const QVariantList& values, qint64* key, QString* error);
    bool DeleteServerRow(qint64 key, QString* error, int* changed);
    qint64 PredictServerKey() const;
    // The result columns that are shown (not a hidden row key), set from a result.
    void ServerColumns(const PgResult& result, int columns);
    void Reset();
    void FinalizeFetch();
    void CancelEdit();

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
    // Read-only recordsets: every row. Updatable recordsets: the rows as the query
    // read them, by position; an empty row was not kept (read it from the table),
    // and none are kept once the database changed.
    mutable QList<QVariantList> m_rows;
    mutable bool m_keptValid = false;
    qint64 m_keptChanges = 0;
    unsigned m_keptVersion = 0;
    // Forward-only recordsets: the running query and the number of rows read.
    bool m_forwardOnly = false;
    bool m_forwardDone = false;
    sqlite3_stmt* m_forward = nullptr;
    long m_forwardCount = 0;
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
    // Server databases: the row key column, the shown result columns, the
    // forward-only cursor and its current batch of rows.
    QString m_keyColumn;
    QList<int> m_shown;
    QString m_cursor;
    std::shared_ptr<PgResult> m_batch;
    int m_batchRow = 0;
    // Records read from the table a window at a time (by key), good while
    // nothing else ran on the connection.
    mutable QHash<qint64, QVariantList> m_window;
    mutable qint64 m_windowGeneration = -1;
};
