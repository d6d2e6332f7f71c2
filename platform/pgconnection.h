#pragma once
// The database layer's second backend: a database on a PostgreSQL server,
// through libpq. For this layer's own use (platform/database.h is what callers
// use); this file says how the server keeps the layer's promises.
//
// - Names: a connection name is a libpq URI or connection string. A name that
//   holds a password is refused. The connection sets client_encoding UTF8 and
//   (unless the name names one) application_name "tervik" and a connect timeout
//   of 10 seconds; sslmode stays libpq's "prefer" (TLS when the server offers
//   it) unless the name sets another.
// - Schema: the tables of the connection's current schema (normally "public")
//   in the order of their server ids (creation order); fields from the catalog.
//   Each column made by the layer carries a comment "tervik:<type>:<size>" with
//   the engine's type code and size, so that the codes read back exactly. Types:
//   whole numbers (boolean, byte, integer, long) are bigint, currency, single,
//   double and date are double precision (dates stay date numbers), binary and
//   long binary bytea, text and memo citext with the "C" collation.
// - Row keys: an auto-increment field is a bigint identity column (BY DEFAULT,
//   so that copies keep their keys) and the table's primary key; after an
//   INSERT through the layer that names the key, its sequence moves past the
//   highest key, so that a key is never given twice (rows inserted past the
//   layer, by psql say, must do the same: SELECT setval(...)). A table without one gets a hidden identity column
//   "_rowid_" that the layer never shows (not in GetFields, not among a
//   recordset's fields, "SELECT *" included). Row identity never uses ctid.
// - Text: citext columns compare, group and sort without regard to case (both
//   sides lower-cased by the database's character type), and the "C" collation
//   orders the folded text by code point: the order of the local files'
//   collation ("ё" after "я"). LIKE becomes the layer's function
//   tervik_like(text, pattern [, escape]), which turns the desktop engine's
//   pattern into a regular expression (made by PrepareServer).
// - Query text: callers' "?" become $1, $2 ...; names in brackets, and words and
//   quoted names that name a table or field in another case, become the stored
//   name, quoted (the server folds unquoted names to lower case); one statement
//   only. Values travel as bound parameters of unspecified type (the server
//   takes the type from where the value is used), blobs as bytea.
// - Transactions: BeginImmediate is BEGIN plus a transaction-level advisory
//   lock of the database, so writers take turns as on a local file; a write
//   statement outside a transaction takes the same lock for its own
//   transaction. lock_timeout is the busy timeout: a second writer waits that
//   long, then fails with "database is locked". Inside a transaction each
//   statement runs in a savepoint, so that a failed statement leaves the
//   transaction open with what it wrote before, as on a local file.
// - A lost connection: the operation fails with a readable message. A
//   transaction that was open is gone (the server rolled it back): everything
//   fails until the caller rolls it back. Outside a transaction the next
//   operation connects again (so the first operation after a server restart
//   fails once; nothing is retried behind the caller's back).
// - Recordsets: a query's rows stream in one at a time; an updatable recordset
//   keeps its keys and, up to 64 MB, the values; a record not kept is read from
//   the table with the next ones (a window of 100 by key). Kept values hold
//   while nothing else ran on the connection since the query (the server
//   cannot tell cheaply whether another workstation committed). A forward-only
//   recordset reads a cursor 500 rows at a time.
//
// Where the server still differs from a local file:
// - DISTINCT on a text column is without regard to case on the server (the
//   column's type compares so), by case on a local file.
// - A result column that is an expression is named by the server ("count",
//   "?column?"), not by its text ("count(*)"); callers use AS or positions.
// - Whole numbers are 64-bit and a fraction stored into one fails; a whole
//   value in a date or currency column reads back as a double, where a local
//   file gives a qlonglong (the same number and text).
// - Names are at most 63 bytes of UTF-8 (about 31 Cyrillic letters); longer
//   ones are refused rather than cut short.
// - Case is folded by the database's character type (glibc), the local files'
//   collation by Qt's simple case folding: the same for Cyrillic and Latin,
//   different only for a few letters (final sigma, dotted capital I).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "platform/dbtypes.h"

struct pg_conn;
struct pg_result;

// A server's result, owned.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* r) : m_r(r) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : m_r(other.m_r) { other.m_r = nullptr; }
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    bool IsNull() const { return m_r == nullptr; }
    pg_result* Raw() const { return m_r; }
    int Rows() const;
    int Columns() const;
    QString ColumnName(int column) const;
    // The table (server id) and column number a result column comes from; 0 when
    // it is computed.
    unsigned ColumnTable(int column) const;
    int ColumnNumber(int column) const;
    // A value in its stored form: null, qlonglong, double, QString or QByteArray.
    QVariant Value(int row, int column) const;
    qint64 Bytes(int row, int column) const;
    qint64 RowsAffected() const;

private:
    pg_result* m_r = nullptr;
};

// The schema as the server's catalog holds it.
struct PgSchema {
    struct Table {
        QString name;
        unsigned id = 0;
        QList<CDaoFieldInfo> fields;     // without the hidden row key
        QString rowKey;                  // the row key column; empty when none
        QHash<int, QString> columnByNumber; // every column, the hidden one included
        int hiddenKeyNumber = -1;        // the hidden key column's number
    };
    QList<Table> tables; // in creation order
};

class PgConnection {
public:
    // What a statement does, for the write lock it needs. Fetch: a read of the
    // layer's own (a record by its key, a cursor's next rows) that does not
    // count as a statement run (Generation).
    enum class Kind { Read, Write, Schema, Fetch };

    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    static bool IsServerName(const QString& name);
    // Whether a server name holds a secret (a password, a key's passphrase:
    // every option libpq marks as secret): as libpq reads the name (a
    // percent-encoded key, a quoted value included), or as its text shows one
    // when libpq cannot read it (then *unreadable gets the reason, which says
    // where in the name, never what stands there).
    static bool HoldsPassword(const QString& name, QString* unreadable = nullptr);
    // The name as it may be shown: every secret it holds taken out; a name
    // that cannot be read is not shown, only that it cannot be read and why.
    static QString WithoutPassword(const QString& name);
    // What stands for a name that cannot be read, with the reason.
    static QString UnreadableName(const QString& reason);
    // Where a part of the name stands ("[characters 5–10]"), for reasons that
    // must not show the part itself.
    static QString PlaceInName(const QString& name, const QString& part);
    // The name with `serverOptions` (server command-line options such as
    // "-csearch_path=registry,public") added after the options the connection
    // has of its own: the name's "options" as libpq reads them, else those of
    // its service's entry in the service file, else PGOPTIONS (an "options"
    // in the name hides the other two, so they are taken into it); the added
    // ones stand after them (the server takes the last of a setting given
    // twice). The name keeps its form (a URI its query, a keyword string
    // its pairs); a name that cannot be read is given back as it is (opening
    // it says why).
    static QString WithServerOptions(const QString& name, const QString& serverOptions);
    // Whether a new table or field name fits the server's names: at most 63
    // bytes of UTF-8 (a longer one would be cut short without a word), and not
    // the hidden key's "_rowid_".
    static bool NameFits(const QString& name, QString* why);
    // Connects; false with a description when the name holds a password or the
    // server cannot be reached.
    bool Connect(const QString& name, bool readOnly, QString* error);

    // Runs one statement of server text with $n parameters. Rows go to *result
    // when given; with rows given, each row goes to it as a result of one row
    // as it comes (memory for one row at a time), and *result gets the empty
    // last one, which describes the columns.
    using RowSink = std::function<void(const PgResult& row)>;
    bool Run(const QString& sql, const QVariantList& params, Kind kind, PgResult* result, QString* error,
             const RowSink* rows = nullptr);
    // Runs statements of the layer's own text (no values) as they stand.
    bool RunScript(const QString& sql, QString* error);

    // After rows were inserted with keys of their own: the auto-increment key's
    // sequence moves past the highest key, so that it never gives one twice.
    bool FollowKey(const QString& table, const QString& key, QString* error);

    bool Begin(QString* error);
    bool Commit(QString* error);
    bool Rollback(QString* error);
    bool InTransaction() const { return m_inTransaction; }
    // Whether the connection was lost (and not made again yet).
    bool IsLost() const { return m_lost; }
    void SetLockTimeout(int milliseconds);

    // Makes the extension and functions the layer needs (idempotent).
    bool Prepare(QString* error);
    // Whether they are there and the database folds Cyrillic case.
    bool IsPrepared(QString* error);
    // Whether the connection's search path holds "public", where the layer's
    // type and functions live; false with the reason (naming `name`, its
    // password cut out) when it does not.
    bool SearchPathHoldsPublic(const QString& name, QString* error);

    bool LoadSchema(PgSchema* schema, QString* error);
    // The declared type of a new column and the comment that keeps its type code.
    static bool DeclaredType(const CDaoFieldInfo& field, QString* declared, QString* comment, QString* error);

    // Counts the statements run, so that a recordset knows whether anything may
    // have changed since its query (the server cannot tell cheaply whether
    // another workstation committed).
    qint64 Generation() const { return m_generation; }
    QString NewCursorName() { return QStringLiteral("tervik_cursor_%1").arg(++m_cursors); }

private:
    bool EnsureConnected(QString* error);
    bool Simple(const char* sql, QString* error);
    QString ServerError(pg_result* r) const;
    bool CheckLost(QString* error);
    bool RunWrapped(const QByteArray& sql, int n, const unsigned* types, const char* const* values,
                    const int* lengths, const int* formats, bool ownTransaction, PgResult* result,
                    QString* error);

    pg_conn* m_conn = nullptr;
    bool m_readOnly = false;
    bool m_inTransaction = false;
    bool m_lost = false;
    int m_lockTimeout = 5000;
    qint64 m_generation = 0;
    int m_cursors = 0;
};
