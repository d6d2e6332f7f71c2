#pragma once
// Desktop databases ("serv.mdb", "tables.mdb", "registry.mdb", "archives.mdb"): a
// small DAO-style layer over SQLite files (the local set) and databases on a
// PostgreSQL server (the network set, shared by several workstations).
//
// Where a database is: a name that IsServerName() accepts names a server
// database (a libpq URI or connection string), anything else a local file. Both
// kinds are the same CDaoDatabase and CDaoRecordset, with the same results and
// the same error habits; platform/pgconnection.h says how the server keeps
// each promise below.
//
// What it keeps of the desktop engine the programs were written for:
// - A database is opened, never created, by Open; a file that cannot be written is
//   opened read-only. New files are made only by CDaoDatabase::CreateNew.
// - Text compares and sorts without regard to case, Cyrillic included, and LIKE
//   follows the desktop engine's patterns (* any run, ? one character, # one digit,
//   [abc], [!a-z]; % and _ as well), also without regard to case. The stored schema
//   names no collation of ours, so that the sqlite3 program and any SQLite browser
//   read and query the files: the layer names its collation (NOCASE_U) in the text
//   of every query it runs, after the text columns that the query compares or
//   sorts (platform/dbquerytext.h). Files whose columns carry NOCASE_U, as earlier
//   builds made them, open and compare the same way.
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
// Threads: a database and its recordsets are used by one thread at a time (a
// page built on a worker opens a database of its own there); the engine does
// not lock a connection against a second thread.
//
// Errors: nothing here throws. Every operation that can fail returns false (or an
// empty/invalid value) and leaves a readable description in LastError() of the
// object it was called on; a successful operation clears it.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/dbcollation.h"
#include "platform/dbquerytext.h"
#include "platform/dbtypes.h"

struct sqlite3;
struct sqlite3_stmt;
class CDaoRecordset;
class PgConnection;

class CDaoDatabase {
public:
    CDaoDatabase();
    ~CDaoDatabase(); // closes the database and every recordset on it
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Whether a database name names a database on a PostgreSQL server: a libpq
    // URI ("postgresql://host/db", "postgres://...", or of another scheme, which
    // the client library cannot read) or a connection string of
    // keyword=value pairs ("service=office", "host=srv dbname=register"), i.e. a
    // text whose first "=" comes after a keyword of letters and "_" alone (no
    // path separator, point or blank before it) that names no existing file
    // ("reg=1.mdb" beside the program is that file; a name that holds a
    // password is a server name even so). Everything else is a file.
    static bool IsServerName(const QString& path);
    // Whether a server name holds a secret (a password, a client key's
    // passphrase), read as the server's client library reads it; *unreadable
    // gets the reason when it cannot read the name at all (where in the name,
    // never the name's text). The one check for every place that takes a name.
    static bool ServerNameHoldsPassword(const QString& name, QString* unreadable = nullptr);
    // A server name with server options (such as "-csearch_path=registry,public")
    // added after the name's own "options", which are kept: the one way a
    // name is given a setting of the programs' own.
    static QString ServerNameWithOptions(const QString& name, const QString& serverOptions);
    // A database name as messages and output may show it: a file's path as it
    // is, a server name with any secret it holds taken out; a server name that
    // cannot be read is not shown, only that it cannot be read and where.
    static QString ShownName(const QString& path);
    // What the user is told when a database does not open: "Не удалось открыть
    // базу данных.", the file (ShownName), the reason (`error`, the LastError
    // of the failed Open; the file's name is not said twice) and what the
    // program did without it (`kept`, a sentence). An empty path tells that no
    // file was given.
    static QString OpenFailureText(const QString& path, const QString& error, const QString& kept);
    // The same under a place's own first sentence instead («Реестр недоступен.»).
    static QString OpenFailureText(const QString& path, const QString& error, const QString& kept,
                                   const QString& headline);

    // Makes a new, empty database file. Fails when a file or folder of that name
    // exists already (nothing is overwritten) or the file cannot be made. A server
    // name fails: a server database is made by the server's administrator, and
    // its tables by "tervik-tool db init".
    static bool CreateNew(const QString& path, QString* error = nullptr);
    // The names of the files the engine keeps beside a database file while
    // it writes (its rollback journal, its write-ahead log and that log's
    // index), for the file as the engine names them (a link followed).
    static QStringList SideFiles(const QString& path);
    // Removes a database file that this program made, with every side file
    // of it: a journal left behind would be rolled into the next file made
    // under that name. False when one of them stays (the reason in *error).
    static bool RemoveFile(const QString& path, QString* error = nullptr);

    // Opens an existing database file; a missing file is never created. The file is
    // opened read-write unless readOnly is asked or the file is read-only (no write
    // permission for its owner, or the engine cannot write it): then it is opened
    // read-only and CanUpdate() is false. exclusive locks the file for this
    // connection. A file that is not a database fails to open.
    // A server name connects to the server (TLS when the server offers it, unless
    // the name asks otherwise). A name that holds a password is refused: the
    // program never stores one; libpq's password file (~/.pgpass), a service file
    // or the server's own authentication supplies it. exclusive means nothing on
    // a server (other workstations share the database); readOnly makes every
    // transaction of the connection read-only. A writable connection makes the
    // server ready (PrepareServer) the first time it opens a database.
    bool Open(const QString& path, bool exclusive = false, bool readOnly = false);
    // Whether the next Open of a server database makes the server ready when
    // it is not (the default): off for a caller that makes it ready itself
    // inside its own transaction, so that a write cut off leaves nothing, and
    // for a look at the server's settings only. With it on, a search path
    // without "public" (where the layer's type and functions live) is
    // refused at the open, reading or writing.
    void SetPrepareServerOnOpen(bool prepare) { m_prepareOnOpen = prepare; }
    void Close();
    bool IsOpen() const { return m_db != nullptr || m_server != nullptr; }
    bool CanUpdate() const { return IsOpen() && !m_readOnly; }
    // Whether the open database is on a server.
    bool IsServer() const { return m_server != nullptr; }
    // The name as given to Open (a server name never holds a password).
    QString GetName() const { return m_path; }
    QString LastError() const { return m_lastError; }

    // Runs one statement that returns no rows (or whose rows are not wanted), with
    // "?" parameters bound from params. Returns false on any error.
    bool Execute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last Execute.
    int RowsAffected() const { return m_rowsAffected; }

    // Transactions. BeginImmediate takes the file's write lock at once, so that
    // what is read inside the transaction cannot change before its writes are
    // stored; while another connection holds that lock it waits up to the busy
    // timeout (5 seconds unless set), then fails ("database is locked").
    // Commit stores the transaction; when that fails the transaction is still
    // open and the caller rolls it back. Rollback drops what the transaction
    // wrote; without an open transaction it does nothing and succeeds. Closing
    // the database rolls back an open transaction. A read-only connection
    // cannot begin one.
    bool BeginImmediate();
    bool Commit();
    bool Rollback();
    bool InTransaction() const;
    // How long a statement waits for a lock that another connection holds.
    void SetBusyTimeout(int milliseconds);

    // Makes what the layer needs on a server database exist: the citext
    // extension (case-blind text columns) and the layer's LIKE functions. Open
    // calls it when they are missing and the connection may write; "tervik-tool
    // db init" calls it too. Safe to call again and from several workstations at
    // once. On a local file it does nothing and succeeds. Fails (LastError) when
    // the connection may not create them, or when the database's character type
    // does not fold the case of Cyrillic letters (its LC_CTYPE must be a UTF-8
    // locale such as C.UTF-8 or ru_RU.UTF-8).
    bool PrepareServer();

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
    // Also drops this layer's reading index of the table when it holds the
    // field (the engine drops no field an index holds); the next
    // EnsureReadingIndex builds it again.
    bool DeleteField(const QString& table, const QString& field);

    // The reading index of a local file's table: an index over the fields given
    // (those the table has, in that order, matched as FindField matches them),
    // so that a query that reads only those fields finds them in the index and
    // reads no row of the table. A row holds the document's text: the engine
    // keeps as much of it as a page holds beside the other fields, so a query
    // of the short fields alone would read a page or more a row. Built when
    // missing; one over other fields (the table gained a field) or under
    // another name (the table was renamed) is dropped first. Only the index is
    // written. Nothing to do (true) on a server, whose engine keeps long texts
    // apart from the rows by itself, on a file open read-only, or inside a
    // transaction. False, with LastError, when the index could not be built
    // (another connection holds the file longer than a moment: it does not
    // wait as long as other writes do): the table is read without it.
    bool EnsureReadingIndex(const QString& table, const QStringList& fields);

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

    // For this layer's own use (a local file's connection; null on a server).
    sqlite3* Handle() const { return m_db; }
    PgConnection* Server() const { return m_server; }

private:
    friend class CDaoRecordset;

    // The schema as last read, kept until the file's schema version changes (on
    // a server: until this connection changes the schema or misses a name).
    struct Schema {
        int version = -1;
        QStringList tables;                          // creation order
        QHash<QString, QList<CDaoFieldInfo>> fields; // by stored table name
        DbSchemaNames names;
        // Server databases: each table's row key column and server id, and the
        // hidden key column of each table that has one (server id -> column number).
        QHash<QString, QString> rowKey;
        QHash<QString, unsigned> tableId;
        QHash<unsigned, int> hiddenKey;
        QHash<unsigned, QHash<int, QString>> columns; // server id -> number -> column
    };

    // The operations below report a failure through `error` and leave LastError()
    // alone; the public operations turn it into LastError() once.
    bool Fail(const QString& text);
    void ClearError() { m_lastError.clear(); }
    const Schema* LoadSchema(QString* error);
    // Server databases: the schema read again from the catalog.
    const Schema* LoadServerSchema(QString* error);
    bool OpenServer(const QString& name, bool readOnly);
    bool CreateServerTable(const QString& name, const QList<CDaoFieldInfo>& fields, QString* error);
    QString StoredTable(const QString& name, QString* error);
    // A field of a table read by LoadSchema (the stored table name).
    QString StoredField(const QString& storedTable, const QString& field) const;
    bool ResolveTable(const QString& table, QString* stored, QString* error);
    bool ResolveField(const QString& table, const QString& field, QString* storedTable,
                      QString* storedField, QString* error);
    // Query text from a caller made ready to run (bracket names, the collation).
    QString QueryText(const QString& sql, QString* error);
    bool Prepare(const QString& sql, const QVariantList& params, sqlite3_stmt** stmt,
                 QString* error);
    bool Run(const QString& sql, const QVariantList& params, QString* error);
    bool Run(const QString& sql, QString* error) { return Run(sql, {}, error); }
    // This layer's reading indexes of a stored table (normally one), each with
    // its fields in order; false with the engine's error.
    bool ReadingIndexes(const QString& storedTable, QMap<QString, QStringList>* indexes, QString* error);
    // Renames through a temporary name, for a change of case only, which the
    // engine would take for no change.
    bool RenameThroughTemp(const QString& toTemp, const QString& fromTemp, QString* error);
    void Register(CDaoRecordset* rs) { m_recordsets.append(rs); }
    void Unregister(CDaoRecordset* rs) { m_recordsets.removeAll(rs); }

    sqlite3* m_db = nullptr;
    PgConnection* m_server = nullptr; // owned; set instead of m_db on a server
    QString m_path;
    bool m_readOnly = false;
    bool m_prepareOnOpen = true;
    int m_busyTimeout = 5000; // ms, a local file's
    QString m_lastError;
    int m_rowsAffected = 0;
    Schema m_schema;
    QList<CDaoRecordset*> m_recordsets;
};

#include "platform/recordset.h"
