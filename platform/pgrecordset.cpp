// CDaoRecordset on a server database: the same recordset as on a local file
// (platform/recordset.h), its statements run through the server connection.
#include "platform/recordset.h"

#include "platform/database.h"
#include "platform/dbquerytext.h"
#include "platform/pgconnection.h"
#include "platform/sqltokenizer.h"

namespace {

// Rows a forward-only recordset asks the server for at a time.
constexpr int kServerBatchRows = 500;
// Values kept by an updatable recordset's query, as on a local file.
constexpr int kServerKeptValueBytes = 4096;
constexpr qint64 kServerKeptTotalBytes = 64 * 1024 * 1024;

const QString kServerNotSelect = QStringLiteral("Only a SELECT query can open a recordset.");

// The one table a plain SELECT reads: the name after its top-level FROM when
// nothing but an alias, WHERE, ORDER BY or LIMIT follows; empty otherwise.
QString OnlyTable(const QString& sql)
{
    const auto tokens = TokenizeSql(sql);
    const int n = int(tokens.size());
    for (int k = 0; k < n; ++k) {
        const SqlToken& t = tokens[size_t(k)];
        if (t.depth != 0 || !IsWord(sql, t, QLatin1StringView("FROM")))
            continue;
        if (k + 1 >= n)
            return QString();
        const SqlToken& name = tokens[size_t(k + 1)];
        if (name.kind != SqlToken::QuotedName && name.kind != SqlToken::Word)
            return QString();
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
    const int insertAt = HasAggregate(m_sql) ? -1 : RowKeyInsertPosition(m_sql);
    if (insertAt >= 0) {
        const QString named = OnlyTable(m_sql);
        table = named.isEmpty() ? QString() : m_db->StoredTable(named, &ignored);
        key = schema->rowKey.value(table);
        if (!key.isEmpty())
            sql.insert(insertAt, QStringLiteral(", ") + CDaoDatabase::QuoteIdentifier(key));
    }
    PgResult result;
    if (!server->Run(sql, m_params, PgConnection::Kind::Read, &result, error))
        return false;
    const int columns = result.Columns() - (key.isEmpty() ? 0 : 1);
    if (columns <= 0) {
        *error = kServerNotSelect;
        return false;
    }
    ServerColumns(result, columns);

    // Updatable when every shown column comes straight from that table.
    bool updatable = !key.isEmpty();
    QStringList origins;
    const unsigned tableId = schema->tableId.value(table);
    const QHash<int, QString> tableColumns = schema->columns.value(tableId);
    for (int i : std::as_const(m_shown)) {
        if (!updatable)
            break;
        if (result.ColumnTable(i) != tableId || !tableColumns.contains(result.ColumnNumber(i)))
            updatable = false;
        else
            origins.append(tableColumns.value(result.ColumnNumber(i)));
    }
    const int rows = result.Rows();
    if (updatable) {
        const int keyColumn = columns;
        m_keys.reserve(rows);
        qint64 kept = 0;
        bool keeping = true;
        for (int row = 0; row < rows; ++row) {
            m_keys.append(result.Value(row, keyColumn).toLongLong());
            if (!keeping)
                continue;
            QVariantList values;
            values.reserve(m_shown.size());
            qint64 bytes = qint64(m_shown.size()) * qint64(sizeof(QVariant));
            for (int i : std::as_const(m_shown)) {
                const qint64 size = result.Bytes(row, i);
                if (size > kServerKeptValueBytes) {
                    values.clear();
                    break;
                }
                bytes += 2 * size;
                values.append(result.Value(row, i));
            }
            m_rows.append(values);
            kept += bytes;
            keeping = kept <= kServerKeptTotalBytes;
        }
        m_updatable = true;
        m_keptValid = !server->InTransaction();
        m_keptChanges = server->Generation();
        m_table = table;
        m_keyColumn = key;
        m_originColumns = origins;
        for (const CDaoFieldInfo& f : schema->fields.value(table)) {
            if (f.attributes & dbAutoIncrField) {
                m_keyField = int(m_originColumns.indexOf(f.name));
                break;
            }
        }
    } else {
        m_rows.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            QVariantList values;
            values.reserve(m_shown.size());
            for (int i : std::as_const(m_shown))
                values.append(result.Value(row, i));
            m_rows.append(values);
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
    return StepServerForward(error);
}

bool CDaoRecordset::FetchServerBatch(QString* error)
{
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
        m_pos = m_forwardCount++;
        return true;
    }
    // The end, or a failure: no more records.
    CloseServerCursor();
    m_batch.reset();
    m_forwardDone = true;
    m_pos = m_forwardCount;
    return !failed;
}

void CDaoRecordset::CloseServerCursor()
{
    if (m_cursor.isEmpty())
        return;
    if (m_db && m_db->Server()) {
        QString ignored;
        m_db->Server()->Run(QStringLiteral("CLOSE %1").arg(m_cursor), {}, PgConnection::Kind::Fetch, nullptr,
                            &ignored);
    }
    m_cursor.clear();
}

// ---------------------------------------------------------------------------
// Records by their key

bool CDaoRecordset::LoadServerRow(qint64 key, QString* error) const
{
    QStringList cols;
    for (const QString& c : m_originColumns)
        cols.append(CDaoDatabase::QuoteIdentifier(c));
    PgResult result;
    if (!m_db->Server()->Run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1")
                                 .arg(cols.join(QStringLiteral(", ")), CDaoDatabase::QuoteIdentifier(m_table),
                                      CDaoDatabase::QuoteIdentifier(m_keyColumn)),
                             {QVariant(key)}, PgConnection::Kind::Fetch, &result, error))
        return false;
    if (result.Rows() == 0) {
        *error = QStringLiteral("Record is deleted.");
        return false;
    }
    m_cachedRow.clear();
    for (int i = 0; i < m_originColumns.size(); ++i)
        m_cachedRow.append(result.Value(0, i));
    m_cachedKey = key;
    m_cacheValid = true;
    return true;
}

bool CDaoRecordset::StoreServerEdit(const QStringList& sets, QVariantList values, qint64 key, QString* error,
                                    int* changed)
{
    // sets are "name=?": number the marks.
    QStringList numbered;
    for (int i = 0; i < sets.size(); ++i)
        numbered.append(sets[i].chopped(1) + QStringLiteral("$%1").arg(i + 1));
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

bool CDaoRecordset::StoreServerNew(const QStringList& columns, const QVariantList& values, qint64* key,
                                   QString* error)
{
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    const QString returning = QStringLiteral(" RETURNING ") + CDaoDatabase::QuoteIdentifier(m_keyColumn);
    QString sql;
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
    return true;
}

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

qint64 CDaoRecordset::PredictServerKey() const
{
    PgResult result;
    QString error;
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    if (!m_db->Server()->Run(
            QStringLiteral("SELECT greatest(coalesce(pg_sequence_last_value(pg_get_serial_sequence($1, $2)::regclass), 0), "
                           "coalesce((SELECT max(%1) FROM %2), 0)) + 1")
                .arg(CDaoDatabase::QuoteIdentifier(m_keyColumn), table),
            {table, m_keyColumn}, PgConnection::Kind::Fetch, &result, &error) ||
        result.Rows() != 1)
        return 1;
    return result.Value(0, 0).toLongLong();
}
