/*
 * Runs a SELECT on an open CDaoDatabase and lets the caller walk, read, edit, add and delete its
 * records. With SQLite, a query on one table that accepts a row key is held as a list of keys, its
 * values kept from the query or read again by key; other results are held whole and cannot be
 * changed, and a forward-only set is read row by row. AddNew or Edit must come before
 * SetFieldValue and Update, which work on m_buffer and m_dirty; a move discards both. Failures
 * leave their text in m_lastError.
 */
#include "platform/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "platform/database.h"
#include "platform/dbvalues.h"
#include "platform/pgconnection.h"
#include "platform/sqltokenizer.h"

namespace {

const QString kRecordsetNotOpen = QStringLiteral("Набор записей не открыт.");
const QString kNoCurrent = QStringLiteral("Нет текущей записи.");
const QString kDeleted = QStringLiteral("Запись удалена.");
const QString kNoEdit = QStringLiteral("Сохранение или отмена изменения записи без ее добавления или правки.");
const QString kForwardOnly = QStringLiteral("Набор записей просматривается только вперед.");

// Values kept by an updatable recordset's query: no single text or blob longer
// than this, and no more than about the second bound in all.
constexpr int kKeptValueBytes = 4096;
constexpr qint64 kKeptTotalBytes = 64 * 1024 * 1024;

// The engine's counter of changes to the main database file: it moves with
// every change made through the connection and with every commit of another
// connection that the connection has seen.
unsigned DataVersion(sqlite3* db)
{
    unsigned version = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

// The values of a row of columns 0 to columns - 1, or an empty row when one of
// them is too long to keep; adds what the row holds to *kept.
QVariantList KeptRow(sqlite3_stmt* stmt, int columns, qint64* kept)
{
    // An empty row is a marker, not a record without values: LoadCurrent reads such a record from
    // its table instead. A text of 4096 bytes is still kept, one of 4097 is not, and *kept then
    // stays as it was.
    QVariantList row;
    row.reserve(columns);
    qint64 bytes = qint64(columns) * qint64(sizeof(QVariant));
    for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(stmt, i);
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const int size = sqlite3_column_bytes(stmt, i);
            if (size > kKeptValueBytes)
                return QVariantList();
            // Counted twice because a QString takes two bytes per unit: 3 columns with one text of
            // 100 bytes add 3 * sizeof(QVariant) + 200. For a blob this is an overestimate.
            bytes += 2 * qint64(size);
        }
        row.append(ColumnValue(stmt, i));
    }
    *kept += bytes;
    return row;
}

QString NoFieldAt(int index) { return QStringLiteral("Поля %1 нет.").arg(index); }
QString NoFieldNamed(const QString& name) { return QStringLiteral("Поля \"%1\" нет.").arg(name); }

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_db(database)
{
    // A recordset may be created without a database; opening it then fails with a message.
    if (m_db)
        m_db->Register(this);
}

CDaoRecordset::~CDaoRecordset()
{
    // Statements are finalized first: SQLite does not fully close a connection while statements on
    // it are alive.
    Close();
    if (m_db)
        m_db->Unregister(this);
}

// Const, so that the reading methods can record an error too, and false as the result, so that
// callers can write "return Fail(...)".
bool CDaoRecordset::Fail(const QString& text) const
{
    m_lastError = text;
    return false;
}

// The pointers are cleared after finalizing, so that a repeated call does not finalize twice and
// LoadCurrent knows that it must prepare m_fetch again.
void CDaoRecordset::FinalizeFetch()
{
    CloseServerCursor();
    if (m_fetch)
        sqlite3_finalize(m_fetch);
    m_fetch = nullptr;
    if (m_forward)
        sqlite3_finalize(m_forward);
    m_forward = nullptr;
    m_cacheValid = false;
}

// Outside an edit both lists are empty; during one they have an entry per field. AddNew and Edit
// rely on this when they append from the start.
void CDaoRecordset::CancelEdit()
{
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
}

// Leaves m_sql, m_params and m_lastError alone: Requery runs the stored query again through
// RunQuery or StartForward, which call this first.
void CDaoRecordset::Reset()
{
    FinalizeFetch();
    CancelEdit();
    m_open = false;
    m_fieldNames.clear();
    m_table.clear();
    m_originColumns.clear();
    m_keyField = -1;
    m_keys.clear();
    m_rows.clear();
    m_keptValid = false;
    m_updatable = false;
    m_forwardOnly = false;
    m_forwardDone = false;
    m_forwardCount = 0;
    m_pos = -1;
    m_onDeleted = false;
    m_keyColumn.clear();
    m_shown.clear();
    m_batch.reset();
    m_batchRow = 0;
    m_window.clear();
    m_windowGeneration = -1;
}

void CDaoRecordset::Close()
{
    Reset();
}

bool CDaoRecordset::CanUpdate() const
{
    return m_open && m_updatable && m_db && m_db->CanUpdate();
}

// ---------------------------------------------------------------------------
// Opening

bool CDaoRecordset::Open(const QString& sql, const QVariantList& params)
{
    return OpenQuery(sql, params, false);
}

bool CDaoRecordset::OpenQuery(const QString& sql, const QVariantList& params, bool forwardOnly)
{
    Close();
    m_lastError.clear();
    if (!m_db || !m_db->IsOpen())
        return Fail(QStringLiteral("База данных не открыта."));
    QString error;
    m_sql = m_db->QueryText(sql, &error);
    m_params = params;
    // An error from QueryText ends the opening before anything runs. The text is held in a local,
    // so it outlives Close.
    if (!error.isEmpty() || !(forwardOnly ? StartForward(&error) : RunQuery(&error))) {
        Close();
        return Fail(error);
    }
    return true;
}

bool CDaoRecordset::OpenForwardOnly(const QString& sql, const QVariantList& params)
{
    return OpenQuery(sql, params, true);
}

bool CDaoRecordset::StartForward(QString* error)
{
    if (m_db->IsServer())
        return StartServerForward(error);
    // Needed for Requery, which comes here with the old statement still alive. It also clears
    // m_forwardOnly, so the flag is set again below.
    Reset();
    if (!m_db->Prepare(m_sql, m_params, &m_forward, error))
        return false;
    const int columns = sqlite3_column_count(m_forward);
    // Both tests are needed: UPDATE ... RETURNING has columns but writes, while BEGIN counts as
    // read-only but has no columns. On this failure the caller's Close finalizes m_forward.
    if (columns == 0 || !sqlite3_stmt_readonly(m_forward)) {
        *error = QStringLiteral("Набор записей открывается только запросом SELECT.");
        return false;
    }
    for (int i = 0; i < columns; ++i)
        m_fieldNames.append(FromEngineText(sqlite3_column_name(m_forward, i)));
    m_forwardOnly = true;
    m_open = true;
    // The first record is read at opening, as in the other kinds of set. A query without rows
    // still opens; IsEOF is then true at once.
    return StepForward(error);
}

bool CDaoRecordset::StepForward(QString* error)
{
    if (m_db->IsServer())
        return StepServerForward(error);
    m_cacheValid = false;
    const int rc = m_forward ? sqlite3_step(m_forward) : SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        const int columns = int(m_fieldNames.size());
        m_cachedRow.clear();
        m_cachedRow.reserve(columns);
        for (int i = 0; i < columns; ++i)
            m_cachedRow.append(ColumnValue(m_forward, i));
        m_cacheValid = true;
        // The count is of the records read so far: after the second row m_pos is 1 and
        // m_forwardCount is 2.
        m_pos = m_forwardCount++;
        return true;
    }
    // The end, or a failure: no more records.
    const bool failed = rc != SQLITE_DONE;
    if (failed)
        *error = EngineError(m_db->Handle());
    if (m_forward)
        sqlite3_finalize(m_forward);
    m_forward = nullptr;
    m_forwardDone = true;
    // Position equal to the count is what IsEOF tests, so after 2 rows m_pos becomes 2. A failure
    // ends the set in the same way, but returns false with the engine's text.
    m_pos = m_forwardCount;
    return !failed;
}

// The name is resolved to the stored one first, so an unknown table is reported by ResolveTable
// and not as an SQL error.
bool CDaoRecordset::OpenTable(const QString& table)
{
    Close();
    m_lastError.clear();
    if (!m_db || !m_db->IsOpen())
        return Fail(QStringLiteral("База данных не открыта."));
    QString stored;
    QString error;
    if (!m_db->ResolveTable(table, &stored, &error))
        return Fail(error);
    return Open(QStringLiteral("SELECT * FROM ") + CDaoDatabase::QuoteIdentifier(stored));
}

// Drops an unfinished edit and returns to the first record, with the same text and parameters. If
// the query fails, the recordset ends up closed, not with its old records.
bool CDaoRecordset::Requery()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(kRecordsetNotOpen);
    QString error;
    if (!(m_forwardOnly ? StartForward(&error) : RunQuery(&error))) {
        Close();
        return Fail(error);
    }
    return true;
}

bool CDaoRecordset::RunQuery(QString* error)
{
    if (m_db->IsServer())
        return RunServerQuery(error);
    Reset();
    // This statement supplies the field names and the origin of each column. It is stepped only if
    // the keyed query below cannot be used.
    sqlite3_stmt* stmt = nullptr;
    if (!m_db->Prepare(m_sql, m_params, &stmt, error))
        return false;
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0 || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        *error = QStringLiteral("Набор записей открывается только запросом SELECT.");
        return false;
    }
    for (int i = 0; i < columns; ++i)
        m_fieldNames.append(FromEngineText(sqlite3_column_name(stmt, i)));

    // Are all columns straight from one table?
    QString table;
    QStringList origins;
    bool oneTable = true;
    for (int i = 0; i < columns && oneTable; ++i) {
        const char* db = sqlite3_column_database_name(stmt, i);
        const char* t = sqlite3_column_table_name(stmt, i);
        const char* c = sqlite3_column_origin_name(stmt, i);
        // An expression such as a+1 has no origin, and a table of an attached or temporary
        // database is not "main". Either makes the recordset read-only, because the UPDATE and
        // DELETE statements name just one table and its columns.
        if (!db || !t || !c || std::strcmp(db, "main") != 0) {
            oneTable = false;
            break;
        }
        if (i == 0)
            table = FromEngineText(t);
        else if (table != FromEngineText(t))
            oneTable = false;
        origins.append(FromEngineText(c));
    }
    // A position of 0 or less means that no key column can be added; the rows are then read
    // without keys.
    const int insertAt = oneTable ? RowKeyInsertPosition(m_sql) : -1;
    if (insertAt > 0) {
        // The same query with the row key as its last column, run once: the keys
        // are the records, and their values are kept as the query read them.
        const QString keyed = m_sql.left(insertAt) + QStringLiteral(", _rowid_ ") + m_sql.mid(insertAt);
        sqlite3_stmt* keyStmt = nullptr;
        QString keyError;
        sqlite3* handle = m_db->Handle();
        // Autocommit is off inside a transaction. Rows read there may still be rolled back, so
        // their values are not kept and each record is read by its key.
        const bool inTransaction = sqlite3_get_autocommit(handle) == 0;
        if (m_db->Prepare(keyed, m_params, &keyStmt, &keyError) &&
            sqlite3_column_count(keyStmt) == columns + 1) {
            QList<qint64> keys;
            QList<QVariantList> rows;
            qint64 kept = 0;
            bool keeping = !inTransaction;
            bool ok = true;
            int rc;
            while ((rc = sqlite3_step(keyStmt)) == SQLITE_ROW) {
                // The key stands after the query's own columns, at index "columns". Without an
                // integer there the row could not be found again, so the whole attempt is given
                // up.
                if (sqlite3_column_type(keyStmt, columns) != SQLITE_INTEGER) {
                    ok = false;
                    break;
                }
                keys.append(sqlite3_column_int64(keyStmt, columns));
                if (keeping) {
                    rows.append(KeptRow(keyStmt, columns, &kept));
                    // The row that crosses the bound stays, and later rows are not copied, though
                    // their keys are still collected. m_rows may thus be shorter than m_keys, but
                    // equal indexes mean the same record.
                    keeping = kept <= kKeptTotalBytes;
                }
            }
            // Members are set only after a complete run. After an error or a bad key m_updatable
            // stays false, and the plain statement below reads the records and reports its own
            // error.
            if (ok && rc == SQLITE_DONE) {
                m_updatable = true;
                m_keys = keys;
                m_rows = rows;
                m_keptValid = !inTransaction;
                // Both counters are recorded with the rows; KeptValuesHold compares them before it
                // lets a kept value be used.
                m_keptChanges = sqlite3_total_changes64(handle);
                m_keptVersion = DataVersion(handle);
                m_table = table;
                m_originColumns = origins;
            }
        }
        sqlite3_finalize(keyStmt);
    }
    if (m_updatable) {
        QString stored;
        QString ignored; // a table without a known key is still updatable
        if (m_db->ResolveTable(m_table, &stored, &ignored)) {
            for (const CDaoFieldInfo& f : m_db->m_schema.fields.value(stored)) {
                if (f.attributes & dbAutoIncrField) {
                    // This becomes -1 when the query does not select the counter field. AddNew
                    // then shows no predicted key, and StoreEdit has no key change to follow.
                    m_keyField = int(m_originColumns.indexOf(f.name));
                    break;
                }
            }
        }
    } else {
        // Here the rows themselves are the records. All are read into memory now, so later reads
        // need no statement.
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(ColumnValue(stmt, i));
            m_rows.append(row);
        }
        if (rc != SQLITE_DONE) {
            *error = EngineError(m_db->Handle());
            sqlite3_finalize(stmt);
            m_rows.clear();
            return false;
        }
    }
    sqlite3_finalize(stmt);
    m_open = true;
    m_pos = GetRecordCount() > 0 ? 0 : -1;
    return true;
}

// ---------------------------------------------------------------------------
// Position

long CDaoRecordset::GetRecordCount() const
{
    if (!m_open)
        return 0;
    if (m_forwardOnly)
        return m_forwardCount;
    // The keys decide for an updatable set, as m_rows may be shorter or already cleared.
    return long(m_updatable ? m_keys.size() : m_rows.size());
}

long CDaoRecordset::GetAbsolutePosition() const
{
    return HasCurrent(nullptr) ? m_pos : -1;
}

// In an empty or closed recordset both IsBOF and IsEOF are true. Otherwise the position may stand
// one step outside the records, at -1 or at the count.
bool CDaoRecordset::IsBOF() const
{
    return !m_open || GetRecordCount() == 0 || m_pos < 0;
}

bool CDaoRecordset::IsEOF() const
{
    return !m_open || GetRecordCount() == 0 || m_pos >= GetRecordCount();
}

// The deleted state is tested before the position, because after a deletion m_pos already points
// at the following record. "why" may be null when the caller needs no message.
bool CDaoRecordset::HasCurrent(QString* why) const
{
    QString text;
    if (!m_open)
        text = kRecordsetNotOpen;
    else if (m_onDeleted)
        text = kDeleted;
    else if (m_pos < 0 || m_pos >= GetRecordCount())
        text = kNoCurrent;
    if (text.isEmpty())
        return true;
    if (why)
        *why = text;
    return false;
}

bool CDaoRecordset::Move(Step step)
{
    m_lastError.clear();
    if (!m_open)
        return Fail(kRecordsetNotOpen);
    // Any move on an open recordset discards an unsaved edit, even a move that then fails.
    CancelEdit();
    if (m_forwardOnly) {
        if (step != Step::Next)
            return Fail(kForwardOnly);
        if (IsEOF())
            return Fail(kNoCurrent);
        QString error;
        return StepForward(&error) || Fail(error);
    }
    m_cacheValid = false; // a move reads the record afresh
    switch (step) {
    case Step::First:
    case Step::Last:
        if (GetRecordCount() == 0)
            return Fail(kNoCurrent);
        m_onDeleted = false;
        m_pos = step == Step::First ? 0 : GetRecordCount() - 1;
        return true;
    case Step::Next:
        if (m_onDeleted) {
            // The records after the deleted one moved up by one: the next one is here.
            m_onDeleted = false;
            return true;
        }
        if (IsEOF())
            return Fail(kNoCurrent);
        // Stepping off the last record succeeds and makes IsEOF true; only the next attempt fails.
        ++m_pos;
        return true;
    case Step::Prev:
        if (m_onDeleted) {
            m_onDeleted = false;
            // With keys 10, 20, 30 and 20 deleted at position 1, Next stays at 1 and finds 30,
            // while Prev goes to 0 and finds 10. Prev after deleting the first record gives -1,
            // the beginning.
            m_pos = std::max(m_pos - 1, -1L);
            return true;
        }
        if (IsBOF())
            return Fail(kNoCurrent);
        --m_pos;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Reading

QString CDaoRecordset::GetFieldName(int index) const
{
    return index >= 0 && index < m_fieldNames.size() ? m_fieldNames[index] : QString();
}

int CDaoRecordset::GetFieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i] == name)
            return i;
    }
    // An exact match wins over a folded one, so two fields whose names differ only in case can
    // both be reached. Among equal names the first is returned.
    const QString folded = FoldName(name);
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (FoldName(m_fieldNames[i]) == folded)
            return i;
    }
    return -1;
}

// Once this has failed, it stays false until the next query, and the kept rows are released.
// Changes written through this recordset move the SQLite counters too, so they also end the use of
// kept values.
bool CDaoRecordset::KeptValuesHold() const
{
    if (!m_keptValid)
        return false;
    if (m_db && m_db->IsServer()) {
        // Nothing ran on the connection since the query.
        if (m_db->Server() && m_db->Server()->Generation() == m_keptChanges)
            return true;
        m_keptValid = false;
        m_rows.clear();
        return false;
    }
    sqlite3* handle = m_db && m_db->IsOpen() ? m_db->Handle() : nullptr;
    if (handle == nullptr || sqlite3_total_changes64(handle) != m_keptChanges || DataVersion(handle) != m_keptVersion) {
        // The database changed: from now on every record is read from the table.
        m_keptValid = false;
        m_rows.clear();
        return false;
    }
    return true;
}

bool CDaoRecordset::LoadCurrent(QString* error, bool fromTable) const
{
    if (!HasCurrent(error))
        return false;
    // Rows of a read-only set are in m_rows already, and a forward-only row is in m_cachedRow.
    if (!m_updatable)
        return true;
    const qint64 key = m_keys[m_pos];
    // The cached row comes before everything else, even with fromTable set. Edit therefore clears
    // m_cacheValid first; without that it could start from old values.
    if (m_cacheValid && m_cachedKey == key)
        return true;
    if (!fromTable && KeptValuesHold() && m_pos < m_rows.size() && !m_rows[m_pos].isEmpty()) {
        m_cachedRow = m_rows[m_pos];
        m_cachedKey = key;
        m_cacheValid = true;
        return true;
    }
    if (!m_db || !m_db->IsOpen()) {
        *error = QStringLiteral("База данных не открыта.");
        return false;
    }
    if (m_db->IsServer())
        return LoadServerRow(key, fromTable, error);
    if (!m_fetch) {
        // Built from the columns' own names in the table, because m_fieldNames may hold aliases:
        // for "SELECT a AS b" the column to read is a.
        QStringList cols;
        for (const QString& c : m_originColumns)
            cols.append(CDaoDatabase::QuoteIdentifier(c));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?")
                                .arg(cols.join(QStringLiteral(", ")),
                                     CDaoDatabase::QuoteIdentifier(m_table));
        // The statement is prepared once per opening; the 0 only fills its parameter until the
        // real key is bound below.
        if (!m_db->Prepare(sql, {QVariant(qlonglong(0))}, &m_fetch, error))
            return false;
    }
    sqlite3_reset(m_fetch);
    sqlite3_bind_int64(m_fetch, 1, key);
    const int rc = sqlite3_step(m_fetch);
    if (rc == SQLITE_ROW) {
        m_cachedRow.clear();
        for (int i = 0; i < m_originColumns.size(); ++i)
            m_cachedRow.append(ColumnValue(m_fetch, i));
        m_cachedKey = key;
        m_cacheValid = true;
    }
    if (rc == SQLITE_DONE)
        *error = kDeleted;
    else if (rc != SQLITE_ROW)
        *error = EngineError(m_db->Handle());
    // Resetting at once ends the read, so the statement holds no lock on the database between
    // calls.
    sqlite3_reset(m_fetch);
    return rc == SQLITE_ROW;
}

bool CDaoRecordset::GetFieldValue(int index, QVariant& value) const
{
    m_lastError.clear();
    value = QVariant();
    if (!m_open)
        return Fail(kRecordsetNotOpen);
    if (index < 0 || index >= m_fieldNames.size())
        return Fail(NoFieldAt(index));
    // During an edit the buffer answers without a look at the position. This is why fields of a
    // new record can be read even in an empty recordset.
    if (m_editMode != dbEditNone) {
        value = m_buffer[index];
        return true;
    }
    QString error;
    if (!LoadCurrent(&error))
        return Fail(error);
    value = m_updatable || m_forwardOnly ? m_cachedRow[index] : m_rows[m_pos][index];
    return true;
}

bool CDaoRecordset::GetFieldValue(const QString& name, QVariant& value) const
{
    const int index = GetFieldIndex(name);
    if (index < 0) {
        value = QVariant();
        return Fail(NoFieldNamed(name));
    }
    return GetFieldValue(index, value);
}

QVariant CDaoRecordset::GetFieldValue(int index) const
{
    QVariant v;
    GetFieldValue(index, v);
    return v;
}

QVariant CDaoRecordset::GetFieldValue(const QString& name) const
{
    QVariant v;
    GetFieldValue(name, v);
    return v;
}

// A null field and a failed read both give an empty string; m_lastError tells them apart.
QString CDaoRecordset::GetFieldText(int index) const
{
    QVariant v;
    if (!GetFieldValue(index, v) || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString CDaoRecordset::GetFieldText(const QString& name) const
{
    const int index = GetFieldIndex(name);
    if (index < 0) {
        Fail(NoFieldNamed(name));
        return QString();
    }
    return GetFieldText(index);
}

bool CDaoRecordset::IsFieldNull(int index) const
{
    QVariant v;
    // A failed read gives false, so false does not prove that the field has a value.
    return GetFieldValue(index, v) && !v.isValid();
}

// ---------------------------------------------------------------------------
// Changing

bool CDaoRecordset::CheckWritable(QString* error) const
{
    if (!m_open)
        *error = kRecordsetNotOpen;
    else if (!m_db->CanUpdate())
        *error = QStringLiteral("База данных открыта только для чтения.");
    else if (!m_updatable)
        *error = QStringLiteral("Набор записей нельзя изменять.");
    else
        return true;
    return false;
}

qint64 CDaoRecordset::PredictNextKey() const
{
    if (m_db->IsServer())
        return PredictServerKey();
    // An empty table has a null maximum, which reads as 0, so the prediction is 1. With a highest
    // key of 7 and a stored sequence of 12 it is 13. If the sequence table does not exist, the
    // first figure stands.
    qint64 next = 0;
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (m_db->Prepare(QStringLiteral("SELECT max(_rowid_) FROM %1").arg(CDaoDatabase::QuoteIdentifier(m_table)),
                      {}, &stmt, &error) &&
        sqlite3_step(stmt) == SQLITE_ROW)
        next = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // Keys of AUTOINCREMENT tables are never used twice: the engine keeps the last one.
    if (m_db->Prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {m_table},
                      &stmt, &error) &&
        sqlite3_step(stmt) == SQLITE_ROW)
        next = std::max<qint64>(next, sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return next + 1;
}

bool CDaoRecordset::AddNew()
{
    m_lastError.clear();
    QString error;
    if (!CheckWritable(&error))
        return Fail(error);
    CancelEdit();
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        m_buffer.append(QVariant());
        m_dirty.append(false);
    }
    // As the desktop engine numbers a new record at once, its key can be read
    // before Update.
    if (m_keyField >= 0)
        m_buffer[m_keyField] = QVariant(PredictNextKey());
    // The predicted key's m_dirty flag stays false, so StoreNew does not insert it and the engine
    // assigns the key. The prediction can differ from the final key if another connection adds a
    // record first.
    m_editMode = dbEditAdd;
    return true;
}

bool CDaoRecordset::Edit()
{
    m_lastError.clear();
    QString error;
    if (!CheckWritable(&error))
        return Fail(error);
    CancelEdit();
    m_cacheValid = false; // edit what is stored now
    // True passes over the kept rows, so that the edit starts from the table's present values.
    if (!LoadCurrent(&error, true))
        return Fail(error);
    m_buffer = m_cachedRow;
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_dirty.append(false);
    m_editMode = dbEditInProgress;
    return true;
}

bool CDaoRecordset::SetFieldValue(int index, const QVariant& value)
{
    m_lastError.clear();
    if (m_editMode == dbEditNone)
        return Fail(kNoEdit);
    if (index < 0 || index >= m_fieldNames.size())
        return Fail(NoFieldAt(index));
    QVariant stored;
    QString error;
    // A value that cannot be converted leaves both the buffer and the dirty flag as they were.
    if (!NormalizeValue(value, &stored, &error))
        return Fail(error);
    m_buffer[index] = stored;
    m_dirty[index] = true;
    return true;
}

bool CDaoRecordset::SetFieldValue(const QString& name, const QVariant& value)
{
    const int index = GetFieldIndex(name);
    if (index < 0)
        return Fail(NoFieldNamed(name));
    return SetFieldValue(index, value);
}

bool CDaoRecordset::Update()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(kRecordsetNotOpen);
    if (m_editMode == dbEditNone)
        return Fail(kNoEdit);
    QString error;
    // If storing fails, the edit mode and the buffer remain, so the caller can correct a field and
    // call Update again, or give up with CancelUpdate.
    if (!(m_editMode == dbEditInProgress ? StoreEdit(&error) : StoreNew(&error)))
        return Fail(error);
    m_cacheValid = false;
    CancelEdit();
    return true;
}

bool CDaoRecordset::StoreEdit(QString* error)
{
    if (!HasCurrent(error))
        return false;
    const qint64 key = m_keys[m_pos];
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_dirty[i]) {
            sets.append(CDaoDatabase::QuoteIdentifier(m_originColumns[i]) + QStringLiteral("=?"));
            values.append(m_buffer[i]);
        }
    }
    // With no field set there is nothing to write; the edit succeeds without an UPDATE.
    if (sets.isEmpty()) {
        m_lastModifiedKey = key;
        return true;
    }
    int changed = 0;
    if (m_db->IsServer()) {
        if (!StoreServerEdit(sets, values, key, error, &changed))
            return false;
    } else {
        // The key goes last, to match the final "?" in WHERE. With only field b set, the statement
        // is UPDATE t SET b=? WHERE _rowid_=? and the values are b, key.
        values.append(QVariant(key));
        sqlite3_stmt* stmt = nullptr;
        if (!m_db->Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?")
                               .arg(CDaoDatabase::QuoteIdentifier(m_table), sets.join(QStringLiteral(", "))),
                           values, &stmt, error))
            return false;
        const int rc = sqlite3_step(stmt);
        changed = sqlite3_changes(m_db->Handle());
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            *error = EngineError(m_db->Handle());
            return false;
        }
    }
    // SQLite counts a matched row even if its values stay equal, so 0 means that the record no
    // longer exists.
    if (changed == 0) {
        *error = kDeleted;
        return false;
    }
    qint64 newKey = key;
    // Changing the counter field moves the record to another key. If 5 becomes 9, the list must
    // hold 9, or the next read would look for 5 and report a deleted record.
    if (m_keyField >= 0 && m_dirty[m_keyField] && m_buffer[m_keyField].isValid())
        newKey = m_buffer[m_keyField].toLongLong();
    m_keys[m_pos] = newKey;
    m_lastModifiedKey = newKey;
    return true;
}

bool CDaoRecordset::StoreNew(QString* error)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_dirty[i]) {
            columns.append(CDaoDatabase::QuoteIdentifier(m_originColumns[i]));
            marks.append(QStringLiteral("?"));
            values.append(m_buffer[i]);
        }
    }
    if (m_db->IsServer()) {
        qint64 key = -1;
        if (!StoreServerNew(columns, values, &key, error))
            return false;
        m_keys.append(key);
        m_lastModifiedKey = key;
        return true;
    }
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    // With no field set the column list would be empty, which is not valid SQL; DEFAULT VALUES
    // adds such a record.
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    sqlite3_stmt* stmt = nullptr;
    if (!m_db->Prepare(sql, values, &stmt, error))
        return false;
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *error = EngineError(m_db->Handle());
        return false;
    }
    const qint64 key = sqlite3_last_insert_rowid(m_db->Handle());
    // The new record goes to the end of the list, wherever the query's ORDER BY would put it, and
    // m_pos does not move. The caller can find its key in m_lastModifiedKey.
    m_keys.append(key);
    m_lastModifiedKey = key;
    return true;
}

void CDaoRecordset::CancelUpdate()
{
    CancelEdit();
}

bool CDaoRecordset::Delete()
{
    m_lastError.clear();
    QString error;
    if (!CheckWritable(&error))
        return Fail(error);
    // A pending edit is dropped even if there turns out to be no current record to delete.
    CancelEdit();
    if (!HasCurrent(&error))
        return Fail(error);
    int changed = 0;
    if (m_db->IsServer()) {
        if (!DeleteServerRow(m_keys[m_pos], &error, &changed))
            return Fail(error);
    } else {
        sqlite3_stmt* stmt = nullptr;
        if (!m_db->Prepare(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?")
                               .arg(CDaoDatabase::QuoteIdentifier(m_table)),
                           {QVariant(m_keys[m_pos])}, &stmt, &error))
            return Fail(error);
        const int rc = sqlite3_step(stmt);
        changed = sqlite3_changes(m_db->Handle());
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return Fail(EngineError(m_db->Handle()));
    }
    // The key is removed even when no row was changed, since the record is gone in either case;
    // the caller still gets the "deleted" error below.
    m_keys.removeAt(m_pos);
    // Removed at the same index to keep both lists in step; m_rows may end before this position.
    if (m_pos < m_rows.size())
        m_rows.removeAt(m_pos);
    // From here there is no current record until a move, though m_pos stays where it was. Move
    // uses this flag to avoid skipping the record that moved up.
    m_onDeleted = true;
    m_cacheValid = false;
    if (changed == 0)
        return Fail(kDeleted);
    return true;
}
