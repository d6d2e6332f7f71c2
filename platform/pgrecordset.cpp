// CDaoRecordset on a server database: the same recordset as on a local file
// (platform/recordset.h), its statements run through the server connection.
#include "platform/recordset.h"

#include <algorithm>

#include "platform/database.h"
#include "platform/dbquerytext.h"
#include "platform/pgconnection.h"
#include "platform/sqltokenizer.h"

namespace {

// Rows a forward-only recordset asks the server for at a time.
constexpr int kServerBatchRows = 500;
// Values kept by an updatable recordset's query: up to this bound in all (no
// bound for one value: the server has sent it already).
constexpr qint64 kServerKeptTotalBytes = 64 * 1024 * 1024;
// Records read from the table at a time when they were not kept.
constexpr int kServerWindowRows = 100;

// Both ways of opening give this text, for a statement that is not a read and also for one that
// passes that test but returns no columns.
const QString kServerNotSelect = QStringLiteral("Набор записей открывается только запросом SELECT.");

// The one table a plain SELECT reads: the name after its top-level FROM when
// nothing but an alias, WHERE, ORDER BY or LIMIT follows; empty otherwise.
QString OnlyTable(const QString& sql)
{
    const auto tokens = TokenizeSql(sql);
    const int n = int(tokens.size());
    for (int k = 0; k < n; ++k) {
        const SqlToken& t = tokens[size_t(k)];
        // The depth test passes over a FROM inside parentheses: in "SELECT (SELECT max(x) FROM a)
        // FROM b" the first FROM is nested, so the answer is b.
        if (t.depth != 0 || !IsWord(sql, t, QLatin1StringView("FROM")))
            continue;
        if (k + 1 >= n)
            return QString();
        const SqlToken& name = tokens[size_t(k + 1)];
        if (name.kind != SqlToken::QuotedName && name.kind != SqlToken::Word)
            return QString();
        // A top-level comma, dot or parenthesis after the name gives an empty answer, as in "FROM
        // a, b". The scan ends at WHERE, ORDER or LIMIT, so the comma of "ORDER BY x, y" does not
        // count.
        for (int j = k + 2; j < n; ++j) {
            const SqlToken& after = tokens[size_t(j)];
            if (after.depth != 0)
                continue;
            if (after.kind == SqlToken::Punct && (sql[after.start] == u',' || sql[after.start] == u'.' ||
                                                  sql[after.start] == u'('))
                return QString();
            if (IsWord(sql, after, QLatin1StringView("WHERE")) || IsWord(sql, after, QLatin1StringView("ORDER")) ||
                IsWord(sql, after, QLatin1StringView("LIMIT")))
                break;
        }
        if (k + 2 < n && tokens[size_t(k + 2)].kind == SqlToken::Punct && sql[tokens[size_t(k + 2)].start] == u'.')
            return QString(); // a schema-qualified name
        return TokenName(sql, name);
    }
    return QString();
}

} // namespace

// Maps shown fields to result columns: m_shown[f] is the result column of field f and
// m_fieldNames[f] its name, so the two lists must grow together. The caller passes a count without
// the row key it appended itself. With a hidden key in column 0 of three, m_shown becomes 1, 2.
void CDaoRecordset::ServerColumns(const PgResult& result, int columns)
{
    m_shown.clear();
    m_fieldNames.clear();
    const auto& schema = m_db->m_schema;
    for (int i = 0; i < columns; ++i) {
        const unsigned table = result.ColumnTable(i);
        // The layer's hidden row key is never shown ("SELECT *" included).
        if (table != 0 && schema.hiddenKey.value(table, -1) == result.ColumnNumber(i))
            continue;
        m_shown.append(i);
        m_fieldNames.append(result.ColumnName(i));
    }
}

bool CDaoRecordset::RunServerQuery(QString* error)
{
    // The SELECT runs to its end here. LoadServerRow can later read records by the keys gathered
    // in m_keys, which is why a recordset with keys may drop values and one without keys may not.
    Reset();
    if (StatementKind(m_sql) != SqlStatementKind::Read) {
        *error = kServerNotSelect;
        return false;
    }
    PgConnection* server = m_db->Server();
    QString ignored;
    const CDaoDatabase::Schema* schema = m_db->LoadSchema(error);
    if (!schema)
        return false;

    // A plain one-table SELECT runs with the table's row key alongside.
    QString table;
    QString key;
    QString sql = m_sql;
    // A key column cannot stand ungrouped beside an aggregate, so -1 leaves such a statement as it
    // is and its recordset read-only.
    const int insertAt = HasAggregate(m_sql) ? -1 : RowKeyInsertPosition(m_sql);
    if (insertAt >= 0) {
        const QString named = OnlyTable(m_sql);
        // The error of this lookup goes no further: without a row key the statement still runs,
        // unchanged and read-only.
        table = named.isEmpty() ? QString() : m_db->StoredTable(named, &ignored);
        key = schema->rowKey.value(table);
        // The key has to be the last column, since describe cuts one column off the end and the
        // sink reads the key at index columns. With the key id, "SELECT a, b FROM t" runs with a,
        // b, id: columns is 2 and the key is at index 2.
        if (!key.isEmpty())
            sql.insert(insertAt, QStringLiteral(", ") + CDaoDatabase::QuoteIdentifier(key));
    }
    // The rows stream in one at a time: the keys and, up to a bound of memory,
    // the values of an updatable recordset; every value of a read-only one.
    const int keyColumns = key.isEmpty() ? 0 : 1;
    const unsigned tableId = schema->tableId.value(table);
    const QHash<int, QString> tableColumns = schema->columns.value(tableId);
    bool described = false;
    bool updatable = false;
    int columns = 0;
    QStringList origins;
    // Runs once, on the first streamed row or, when no row came, on the final result, so an empty
    // recordset still gets its field names.
    auto describe = [&](const PgResult& r) {
        described = true;
        columns = r.Columns() - keyColumns;
        if (columns <= 0)
            return;
        ServerColumns(r, columns);
        // Updatable when every shown column comes straight from that table.
        updatable = keyColumns > 0;
        // One computed column, or one from another table, makes the whole recordset read-only.
        // origins is then left short, and it is stored only when updatable holds.
        for (int i : std::as_const(m_shown)) {
            if (r.ColumnTable(i) != tableId || !tableColumns.contains(r.ColumnNumber(i))) {
                updatable = false;
                break;
            }
            origins.append(tableColumns.value(r.ColumnNumber(i)));
        }
    };
    qint64 kept = 0;
    const PgConnection::RowSink sink = [&](const PgResult& row) {
        if (!described)
            describe(row);
        if (columns <= 0)
            return;
        QVariantList values;
        // The bound is tested before the row is counted, so the row that crosses it is still kept
        // and the later ones get an empty list. Those still add an entry to m_rows beside their
        // key in m_keys, which keeps both lists the same length. A read-only recordset ignores the
        // bound, having no key to read a record again by.
        const bool keep = !updatable || kept <= kServerKeptTotalBytes;
        if (keep) {
            values.reserve(m_shown.size());
            kept += qint64(m_shown.size()) * qint64(sizeof(QVariant));
            for (int i : std::as_const(m_shown)) {
                // An estimate of memory: 100 bytes of ASCII text take 200 as UTF-16 in a QString,
                // on top of the QVariant counted above.
                kept += 2 * row.Bytes(0, i);
                values.append(row.Value(0, i));
            }
        }
        if (updatable)
            m_keys.append(row.Value(0, columns).toLongLong());
        m_rows.append(values);
    };
    PgResult result;
    // Rows may have arrived before the statement fails, so both lists are emptied and no partial
    // recordset is left.
    if (!server->Run(sql, m_params, PgConnection::Kind::Read, &result, error, &sink)) {
        m_rows.clear();
        m_keys.clear();
        return false;
    }
    if (!described)
        describe(result);
    if (columns <= 0) {
        *error = kServerNotSelect;
        return false;
    }
    if (updatable) {
        m_updatable = true;
        // Values read inside a transaction are not kept; the keys stay, and the records then have
        // to come from the table.
        m_keptValid = !server->InTransaction();
        if (!m_keptValid)
            m_rows.clear();
        m_keptChanges = server->Generation();
        m_table = table;
        m_keyColumn = key;
        m_originColumns = origins;
        // m_keyField becomes the position of the first auto-increment field among the shown
        // columns: 1 for "SELECT name, id" when that field is id, and -1 when the SELECT leaves it
        // out.
        for (const CDaoFieldInfo& f : schema->fields.value(table)) {
            if (f.attributes & dbAutoIncrField) {
                m_keyField = int(m_originColumns.indexOf(f.name));
                break;
            }
        }
    }
    m_open = true;
    m_pos = GetRecordCount() > 0 ? 0 : -1;
    return true;
}

// ---------------------------------------------------------------------------
// Forward-only: a cursor read a batch at a time

bool CDaoRecordset::StartServerForward(QString* error)
{
    // Only one batch is held here at a time; the rest waits behind a server cursor. The order is
    // fixed: FETCH needs the declared cursor, the columns are described from the first batch, and
    // stepping onto the first record needs m_shown.
    Reset();
    if (StatementKind(m_sql) != SqlStatementKind::Read) {
        *error = kServerNotSelect;
        return false;
    }
    PgConnection* server = m_db->Server();
    const QString cursor = server->NewCursorName();
    // WITH HOLD: the cursor outlives the statement's own transaction.
    if (!server->Run(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2").arg(cursor, m_sql), m_params,
                     PgConnection::Kind::Read, nullptr, error))
        return false;
    // The name is stored only after the DECLARE succeeded, so CloseServerCursor does not try to
    // close a cursor that was not made.
    m_cursor = cursor;
    if (!FetchServerBatch(error))
        return false;
    const int columns = m_batch->Columns();
    if (columns == 0) {
        *error = kServerNotSelect;
        return false;
    }
    ServerColumns(*m_batch, columns);
    m_forwardOnly = true;
    m_open = true;
    // On an empty result this step goes straight to the end and returns true, so the recordset
    // opens without a record.
    return StepServerForward(error);
}

bool CDaoRecordset::FetchServerBatch(QString* error)
{
    // The batch is read into a new object that replaces the old one only on success, so m_batch
    // and m_batchRow still match after a failed FETCH.
    auto batch = std::make_shared<PgResult>();
    if (!m_db->Server()->Run(QStringLiteral("FETCH %1 FROM %2").arg(kServerBatchRows).arg(m_cursor), {},
                             PgConnection::Kind::Fetch, batch.get(), error))
        return false;
    m_batch = batch;
    m_batchRow = 0;
    return true;
}

bool CDaoRecordset::StepServerForward(QString* error)
{
    m_cacheValid = false;
    bool failed = false;
    // A batch shorter than asked for is the last, so no further FETCH is sent after it. 1200
    // records come as 500, 500 and 200; exactly 1000 need a third, empty batch to show the end.
    if (m_batch && m_batchRow >= m_batch->Rows() && m_batch->Rows() == kServerBatchRows && !m_cursor.isEmpty() &&
        m_db && m_db->IsOpen())
        failed = !FetchServerBatch(error);
    if (!failed && m_batch && m_batchRow < m_batch->Rows()) {
        m_cachedRow.clear();
        m_cachedRow.reserve(m_shown.size());
        for (int i : std::as_const(m_shown))
            m_cachedRow.append(m_batch->Value(m_batchRow, i));
        ++m_batchRow;
        m_cacheValid = true;
        // The first record gets position 0, and m_forwardCount is then the number of records read
        // so far, which serves as the position past the last one at the end.
        m_pos = m_forwardCount++;
        return true;
    }
    // The end, or a failure: no more records.
    CloseServerCursor();
    m_batch.reset();
    m_forwardDone = true;
    m_pos = m_forwardCount;
    // Reaching the end counts as success, with m_cacheValid false and m_forwardDone set; false
    // means that a FETCH failed.
    return !failed;
}

void CDaoRecordset::CloseServerCursor()
{
    if (m_cursor.isEmpty())
        return;
    // A lost connection took its cursors with it.
    if (m_db && m_db->Server() && !m_db->Server()->IsLost()) {
        QString ignored;
        m_db->Server()->Run(QStringLiteral("CLOSE %1").arg(m_cursor), {}, PgConnection::Kind::Fetch, nullptr,
                            &ignored);
    }
    // The name is dropped whether or not the CLOSE worked, so a second call does nothing.
    m_cursor.clear();
}

// ---------------------------------------------------------------------------
// Records by their key

bool CDaoRecordset::LoadServerRow(qint64 key, bool fromTable, QString* error) const
{
    PgConnection* server = m_db->Server();
    // A record is served from m_window while the server's generation has not moved since the
    // window was read and the key is in it; fromTable forces a fresh read.
    if (fromTable || m_windowGeneration != server->Generation() || !m_window.contains(key)) {
        // The record, and when walking the next ones too, from the table.
        QStringList keys;
        if (fromTable) {
            keys.append(QString::number(key));
        } else {
            // The keys start at the current position, or at 0 when there is none: at position 250
            // of 300 records the window takes the last 50. A key outside that run is put in front,
            // so up to 101 may be asked for.
            for (long p = std::max(0L, m_pos); p < m_keys.size() && keys.size() < kServerWindowRows; ++p)
                keys.append(QString::number(m_keys[p]));
            if (!keys.contains(QString::number(key)))
                keys.prepend(QString::number(key));
        }
        QStringList cols;
        for (const QString& c : m_originColumns)
            cols.append(CDaoDatabase::QuoteIdentifier(c));
        const QString quotedKey = CDaoDatabase::QuoteIdentifier(m_keyColumn);
        PgResult result;
        // The keys travel as one array parameter such as "{7,8,9}", so the statement's text does
        // not depend on their number. ANY promises no order and omits rows that are gone, which is
        // why the window is a map by the key read as the last column.
        if (!server->Run(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ANY($1)")
                             .arg(cols.join(QStringLiteral(", ")), quotedKey, CDaoDatabase::QuoteIdentifier(m_table)),
                         {QVariant(u'{' + keys.join(u',') + u'}')}, PgConnection::Kind::Fetch, &result, error))
            return false;
        // Cleared only after the query succeeded. A read with fromTable also replaces the window,
        // leaving at most that one record in it.
        m_window.clear();
        const int columns = int(m_originColumns.size());
        for (int row = 0; row < result.Rows(); ++row) {
            QVariantList values;
            values.reserve(columns);
            for (int i = 0; i < columns; ++i)
                values.append(result.Value(row, i));
            m_window.insert(result.Value(row, columns).toLongLong(), values);
        }
        m_windowGeneration = server->Generation();
    }
    const auto found = m_window.constFind(key);
    if (found == m_window.constEnd()) {
        *error = QStringLiteral("Запись удалена.");
        return false;
    }
    m_cachedRow = found.value();
    m_cachedKey = key;
    m_cacheValid = true;
    return true;
}

// Each entry of sets must end in its mark, because one character is cut off before the number is
// added, and values must follow the same order. Success with *changed 0 means that no row has this
// key.
bool CDaoRecordset::StoreServerEdit(const QStringList& sets, QVariantList values, qint64 key, QString* error,
                                    int* changed)
{
    // sets are "name=?": number the marks.
    QStringList numbered;
    for (int i = 0; i < sets.size(); ++i)
        numbered.append(sets[i].chopped(1) + QStringLiteral("$%1").arg(i + 1));
    // The key goes last, so its mark is the new size of values: two sets use $1 and $2, and the
    // key is $3.
    values.append(QVariant(key));
    PgResult result;
    if (!m_db->Server()->Run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4")
                                 .arg(CDaoDatabase::QuoteIdentifier(m_table), numbered.join(QStringLiteral(", ")),
                                      CDaoDatabase::QuoteIdentifier(m_keyColumn))
                                 .arg(values.size()),
                             values, PgConnection::Kind::Write, &result, error))
        return false;
    *changed = int(result.RowsAffected());
    return true;
}

// The names in columns must come already quoted: they are joined into the statement as they are
// and compared with the quoted key name. RETURNING brings back the key the server assigned; *key
// is -1 unless exactly one row came back.
bool CDaoRecordset::StoreServerNew(const QStringList& columns, const QVariantList& values, qint64* key,
                                   QString* error)
{
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    const QString returning = QStringLiteral(" RETURNING ") + CDaoDatabase::QuoteIdentifier(m_keyColumn);
    QString sql;
    // SQL has no INSERT with an empty column list, so a record without any set field takes this
    // form.
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table) + returning;
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("$%1").arg(i + 1));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))) +
              returning;
    }
    PgResult result;
    if (!m_db->Server()->Run(sql, values, PgConnection::Kind::Write, &result, error))
        return false;
    *key = result.Rows() == 1 ? result.Value(0, 0).toLongLong() : -1;
    // A key of its own moves the numbering on.
    if (columns.contains(CDaoDatabase::QuoteIdentifier(m_keyColumn)))
        return m_db->Server()->FollowKey(m_table, m_keyColumn, error);
    return true;
}

// As with an edit, a key that matches no row is not an error: the result is true with *changed 0.
bool CDaoRecordset::DeleteServerRow(qint64 key, QString* error, int* changed)
{
    PgResult result;
    if (!m_db->Server()->Run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1")
                                 .arg(CDaoDatabase::QuoteIdentifier(m_table), CDaoDatabase::QuoteIdentifier(m_keyColumn)),
                             {QVariant(key)}, PgConnection::Kind::Write, &result, error))
        return false;
    *changed = int(result.RowsAffected());
    return true;
}

// Gives the larger of the sequence's last value and the highest stored key, plus one: 12 and 15
// give 16, and an unused sequence on an empty table gives 1. The sequence is not advanced, so
// another insert may take the number first.
qint64 CDaoRecordset::PredictServerKey() const
{
    PgResult result;
    QString error;
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    // pg_get_serial_sequence parses its first argument as an identifier but takes the second
    // literally, hence the quoted table beside the unquoted column.
    if (!m_db->Server()->Run(
            QStringLiteral("SELECT greatest(coalesce(pg_sequence_last_value(pg_get_serial_sequence($1, $2)::regclass), 0), "
                           "coalesce((SELECT max(%1) FROM %2), 0)) + 1")
                .arg(CDaoDatabase::QuoteIdentifier(m_keyColumn), table),
            {table, m_keyColumn}, PgConnection::Kind::Fetch, &result, &error) ||
        result.Rows() != 1)
        return 1;
    return result.Value(0, 0).toLongLong();
}
