/*
 * Runs one database behind a single object, either a SQLite file held in m_db or a server held in
 * m_server; an opening sets one of the two and Close resets both. Schema calls look a given name
 * up in the cached m_schema, so callers may spell it in another case, then quote the stored
 * spelling into SQL. Statements made here go through Run, except the script for a new server
 * table, while Execute first puts the caller's SQL through QueryText. Failures end in Fail, which
 * keeps the text for the caller. A schema version of -1 marks the cache stale, and LoadSchema then
 * reads it again.
 */
#include "platform/database.h"
#include "platform/wholefile.h"

#include "platform/notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

#include "platform/dbvalues.h"
#include "platform/notifier.h"
#include "platform/pgconnection.h"

namespace {

const QString kNotOpen = QStringLiteral("База данных не открыта.");
// The names of this layer's reading indexes: the prefix, then the table's name.
const QLatin1StringView kReadingIndexPrefix("tervik_read_");

} // namespace

CDaoDatabase::CDaoDatabase() = default;

// Open, CreateNew and ShownName choose between server and file by this one test of the name, so
// the three cannot disagree about a path.
bool CDaoDatabase::IsServerName(const QString& path) { return PgConnection::IsServerName(path); }

bool CDaoDatabase::ServerNameHoldsPassword(const QString& name, QString* unreadable)
{
    return PgConnection::HoldsPassword(name, unreadable);
}

QString CDaoDatabase::ServerNameWithOptions(const QString& name, const QString& serverOptions)
{
    return PgConnection::WithServerOptions(name, serverOptions);
}

// A server name can carry a password, so a name goes through here before it is put in a message. A
// file path comes back unchanged.
QString CDaoDatabase::ShownName(const QString& path)
{
    return IsServerName(path) ? PgConnection::WithoutPassword(path) : path;
}

QString CDaoDatabase::OpenFailureText(const QString& path, const QString& error, const QString& kept)
{
    return OpenFailureText(path, error, kept, QStringLiteral("Не удалось открыть базу данных."));
}

// Builds the text from the headline, the shown name, the reason and the kept note, leaving out the
// parts that are empty. For a.db, an error that begins with Open's own sentence about "a.db" and
// ends in "disk I/O error" is cut to "disk I/O error", so the file is named once.
QString CDaoDatabase::OpenFailureText(const QString& path, const QString& error, const QString& kept,
                                      const QString& headline)
{
    QString text = headline.trimmed();
    QString reason = error.trimmed();
    if (path.isEmpty()) {
        if (reason.isEmpty())
            reason = QStringLiteral("не задано имя файла базы данных");
    } else {
        const QString shown = ShownName(path);
        text += QStringLiteral("\nФайл: \"%1\"").arg(shown);
        // Open's own sentence names the file already: its reason is what follows.
        const QString named = QStringLiteral("Не удалось открыть базу данных \"%1\": ").arg(shown);
        // Both prefixes repeat Open's messages word for word. If those are reworded and these are
        // not, nothing matches here and the file's name appears twice in the text.
        if (reason.startsWith(named))
            reason = reason.mid(named.size());
        else if (reason.startsWith(QStringLiteral("Файла базы данных \"%1\" нет").arg(shown)))
            reason = QStringLiteral("файла нет");
    }
    text = TextWithReason(text, reason);
    if (!kept.isEmpty())
        text += QLatin1Char('\n') + kept;
    return text;
}

// The recordsets are not owned: they are closed along with the connection, then detached one by
// one, because a recordset may outlive this object and must not go on using it.
CDaoDatabase::~CDaoDatabase()
{
    Close();
    for (CDaoRecordset* rs : m_recordsets)
        rs->Detach();
    m_recordsets.clear();
}

// Returns false so that a caller can write "return Fail(text)", or "ok || Fail(error)", which
// yields true untouched and records the text just when ok is false.
bool CDaoDatabase::Fail(const QString& text)
{
    m_lastError = text;
    return false;
}

// Identifiers cannot be bound as parameters, so they go into the SQL as text. Inner quotes are
// doubled: a"b becomes "a""b". IsValidName lets the double quote through, so this doubling is what
// keeps such a name in one piece.
QString CDaoDatabase::QuoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Tests a new name before it reaches the engine; existing names are looked up instead. The why
// pointer may be null when the caller needs just the answer. The blank test comes first, which is
// what lets name.front() further down rely on a character being there.
bool CDaoDatabase::IsValidName(const QString& name, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("Название не задано."));
    // The length is counted in UTF-16 units, as QString holds them: 64 pass, 65 are refused, and a
    // character outside the basic plane counts as two.
    if (name.size() > 64)
        return refuse(QStringLiteral("Название \"%1\" длиннее 64 знаков.").arg(name));
    if (name.front().isSpace())
        return refuse(QStringLiteral("Название \"%1\" начинается с пробела.").arg(name));
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' ||
            c == u']' || c.unicode() == 0x7F)
            return refuse(QStringLiteral("Название \"%1\" содержит недопустимый знак (точку, !, `, [, ] или управляющий символ).")
                              .arg(name));
    }
    // SQLite keeps this prefix for its own tables, and LoadSchema leaves such tables out of the
    // list, so a table named this way could not be found again.
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("Название \"%1\" зарезервировано.").arg(name));
    return true;
}

// ---------------------------------------------------------------------------
// Files

QStringList CDaoDatabase::SideFiles(const QString& path)
{
    // The engine names them after the file that a link leads to.
    const QFileInfo info(path);
    // canonicalFilePath is empty when the file does not exist, and the absolute path then serves.
    // With a link /a/x.db leading to /b/y.db, the journal is looked for as /b/y.db-journal.
    const QString canonical = info.canonicalFilePath();
    const QString base = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    return {base + QStringLiteral("-journal"), base + QStringLiteral("-wal"), base + QStringLiteral("-shm")};
}

// Works in two passes: first it asks about the file and its side files, then it removes them. One
// refusal therefore leaves the whole set in place, instead of a database parted from a journal it
// may need. The error pointer may be null.
bool CDaoDatabase::RemoveFile(const QString& path, QString* error)
{
    // A database file this user may not write, by its rights or its ACL, or
    // that a sticky folder keeps from him, stays with every side file of it
    // (what FileChangeRefusal, model/fileaccess.h, says of any data file):
    // the refusal names the file, its rights and owner and whom to ask.
    for (const QString& file : QStringList{path} + SideFiles(path)) {
        QString refusal = WriteRefusal(file);
        if (refusal.isEmpty())
            refusal = StickyFolderRefusal(file);
        if (!refusal.isEmpty()) {
            if (error != nullptr)
                *error = QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(file), refusal);
            return false;
        }
    }
    // The names are collected before anything is removed, since SideFiles can follow a link just
    // as long as the file behind it exists.
    const QStringList sides = SideFiles(path);
    bool removed = true;
    for (const QString& file : QStringList{path} + sides) {
        QFile f(file);
        // exists() follows links and says no for a dangling one, hence the second test. A file
        // that is not there counts as removed.
        if ((f.exists() || QFileInfo(file).isSymLink()) && !f.remove()) {
            // The flag is still true at the first failure, so that failure's text is kept while
            // the loop goes on to the remaining files.
            if (error != nullptr && removed)
                *error = QStringLiteral("\"%1\": %2").arg(file, f.errorString());
            removed = false;
        }
    }
    return removed;
}

bool CDaoDatabase::CreateNew(const QString& path, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("Не задано имя файла базы данных."));
    if (IsServerName(path))
        return fail(QStringLiteral("\"%1\" - база данных на сервере: ее создает администратор сервера, "
                                   "а ее таблицы - команда \"tervik-tool db init\".")
                        .arg(ShownName(path)));
    const QFileInfo fi(path);
    // A dangling link does not "exist", yet the engine would create a file at the place it points
    // to, so a link is refused as well.
    if (fi.exists() || fi.isSymLink())
        return fail(QStringLiteral("Файл \"%1\" уже существует.").arg(path));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Write the file's header now, so that the new file is a database at once.
        rc = sqlite3_exec(db, "CREATE TABLE tervik_init_(a); DROP TABLE tervik_init_;", nullptr,
                          nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The text is taken before the close because the engine's message belongs to the handle. A
        // failed open usually hands back a handle too, and it has to be closed just the same.
        const QString text = QStringLiteral("Не удалось создать базу данных \"%1\": %2")
                                 .arg(path, EngineError(db));
        sqlite3_close_v2(db);
        // What it made goes, with a journal of it; never a file this user
        // may not change.
        RemoveFile(path);
        return fail(text);
    }
    sqlite3_close_v2(db);
    // The folder's group and rights, whatever the user's mask. The engine
    // gives its journals the database file's rights itself (it sets them on
    // each journal it makes), and a setgid folder its group.
    ShareLikeFolder(path);
    if (error)
        error->clear();
    return true;
}

namespace {

// Rolls back the journal that a cut-off write left beside a database file,
// through a connection that may write; false, with what to do in Russian,
// when it cannot.
bool RollBackHotJournal(const QString& path, QString* why)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        // The extended codes and the wait are set before the first read, as in Open, so that a
        // brief lock by another program is waited out for up to five seconds.
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        // Opening alone does not look at the journal. The engine finds it and rolls it back at the
        // first read, so this query does the real work and its count is of no interest.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // SQLite may grant a read-only connection although writing was asked for. That counts as
    // failure here, because Open tries again as soon as this function returns true.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1)
        rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) {
        *why = QStringLiteral("Не удалось открыть базу данных \"%1\": прерванная запись оставила рядом с ней "
                              "журнал \"%2\", и его не удалось откатить (%3). Откройте базу данных пользователем, "
                              "у которого есть право записи в файл и в его папку: незавершенные изменения будут "
                              "отменены, и база данных откроется.")
                   .arg(path, QFileInfo(path).fileName() + QStringLiteral("-journal"),
                        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_close_v2(db);
    return true;
}

} // namespace

// The old connection is closed first, so a failed opening leaves the object closed, not on the
// former database. For a file the members are set at the very end, once the first read has
// succeeded.
bool CDaoDatabase::Open(const QString& path, bool exclusive, bool readOnly)
{
    Close();
    ClearError();
    if (path.isEmpty())
        return Fail(QStringLiteral("Не задано имя файла базы данных."));
    if (IsServerName(path))
        return OpenServer(path, readOnly);
    const QFileInfo fi(path);
    if (!fi.exists())
        return Fail(QStringLiteral("Файла базы данных \"%1\" нет.").arg(path));
    if (fi.isDir())
        return Fail(QStringLiteral("\"%1\" - папка, а не файл базы данных.").arg(path));
    // A pipe or a device would keep the engine waiting or take its pages
    // away: only a plain file (a link to one included) is a database.
    if (!fi.isFile())
        return Fail(QStringLiteral("\"%1\" - не обычный файл (канал, устройство), а не файл базы данных.").arg(path));
    // A file whose owner may not write is opened for reading even if this user could write to it:
    // with mode 0444, root gets a read-only database as well.
    bool ro = readOnly || !(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable();
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (database.h), so the
    // engine need not lock it on every call.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             (ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // This has to come before the first read. Without extended codes SQLITE_READONLY_ROLLBACK
        // would arrive as plain SQLITE_READONLY, and the branch below that rolls back a leftover
        // journal would not be taken.
        sqlite3_extended_result_codes(db, 1);
        // Opening a file sets the wait back to five seconds, so a SetBusyTimeout meant for that
        // file has to follow Open.
        m_busyTimeout = 5000;
        sqlite3_busy_timeout(db, m_busyTimeout);
        // Functions registered with SQLite belong to one connection, so they are registered anew
        // with each handle, before a statement can call for them.
        rc = RegisterTextFunctions(db);
    }
    if (rc == SQLITE_OK && exclusive)
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // sqlite3_open_v2 does not read the file's contents. This query does, so a file that is no
    // database, a lock held by others or a leftover journal shows up here and not at the caller's
    // first statement.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_READONLY_ROLLBACK) {
        // A write that was cut off (a program killed while writing) left its
        // journal beside the file: the file's last changes must be rolled
        // back before it can be read, and a read-only connection cannot do
        // it. A connection that may write rolls it back, then the file is
        // opened as asked.
        sqlite3_close_v2(db);
        db = nullptr;
        QString why;
        if (!RollBackHotJournal(path, &why))
            return Fail(why);
        // Starts over with the caller's own arguments. RollBackHotJournal returns true just after
        // a writable connection has read the file, so the journal that led here has been dealt
        // with by then.
        return Open(path, exclusive, readOnly);
    }
    if (rc != SQLITE_OK) {
        const QString text = QStringLiteral("Не удалось открыть базу данных \"%1\": %2")
                                 .arg(path, EngineError(db));
        sqlite3_close_v2(db);
        return Fail(text);
    }
    // The engine may have fallen back to reading although writing was asked for. Recording it lets
    // BeginImmediate refuse with a clear text before any statement runs.
    if (!ro && sqlite3_db_readonly(db, "main") == 1)
        ro = true;
    m_db = db;
    m_path = path;
    m_readOnly = ro;
    return true;
}

// May be called on a closed object and then changes nothing of note. It leaves the last error and
// the busy timeout as they are; the emptied schema keeps the next database from being answered
// with this one's tables.
void CDaoDatabase::Close()
{
    // The loop runs over a copy, so it stays valid if closing a recordset changes the list.
    // Recordsets go before the connection they read from.
    const auto recordsets = m_recordsets;
    for (CDaoRecordset* rs : recordsets)
        rs->Close();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    delete m_server; // an open transaction ends with the connection, rolled back
    m_server = nullptr;
    m_path.clear();
    m_readOnly = false;
    m_rowsAffected = 0;
    m_schema = Schema();
}

// Called by Open after Close, so no other connection is held at this point. A server is given its
// tables' schema at once, and a failure to read it fails the opening.
bool CDaoDatabase::OpenServer(const QString& name, bool readOnly)
{
    auto* server = new PgConnection;
    QString error;
    if (!server->Connect(name, readOnly, &error)) {
        delete server;
        return Fail(error);
    }
    // From here the connection belongs to this object, and later failures go through Close, which
    // deletes it. It must be stored before LoadSchema, which decides by m_server where to read
    // from.
    m_server = server;
    m_path = name;
    m_readOnly = readOnly;
    // Reading or writing, the layer needs "public" in the search path; only a
    // look at the server's own settings (SetPrepareServerOnOpen(false)) goes
    // without.
    if (m_prepareOnOpen && !server->SearchPathHoldsPublic(name, &error)) {
        Close();
        return Fail(error);
    }
    if (!readOnly && m_prepareOnOpen) {
        // IsPrepared answers false both for "not yet" and for a failed question, and the error
        // text tells them apart. Prepare runs just after a plain "not yet".
        const bool prepared = server->IsPrepared(&error);
        if (!error.isEmpty() || (!prepared && !server->Prepare(&error))) {
            Close();
            return Fail(error);
        }
    }
    if (!LoadSchema(&error)) {
        Close();
        return Fail(error);
    }
    return true;
}

// A file needs no preparing, so the call succeeds for it without doing anything. On a server the
// cached schema is marked stale afterwards, since preparing may change what is there.
bool CDaoDatabase::PrepareServer()
{
    ClearError();
    if (!IsOpen())
        return Fail(kNotOpen);
    if (!m_server)
        return true;
    QString error;
    if (!m_server->Prepare(&error))
        return Fail(error);
    m_schema.version = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Statements

bool CDaoDatabase::Prepare(const QString& sql, const QVariantList& params, sqlite3_stmt** stmt,
                           QString* error)
{
    *stmt = nullptr;
    // On each false return *stmt is null, so a caller has nothing to release. On true the
    // statement belongs to the caller, who must finalize it.
    if (!m_db) {
        *error = kNotOpen;
        return false;
    }
    // The engine's tail pointer points into this buffer, so it has to live until the rest of the
    // text has been compiled below.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), stmt, &tail);
    if (rc != SQLITE_OK) {
        *error = EngineError(m_db);
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return false;
    }
    // The engine reports success with a null statement when the text holds nothing but blanks or
    // comments.
    if (!*stmt) {
        *error = QStringLiteral("Запрос пуст.");
        return false;
    }
    // Nothing but blanks and comments may follow the statement.
    const char* end = text.constData() + text.size();
    if (tail && tail < end) {
        sqlite3_stmt* rest = nullptr;
        const char* restTail = nullptr;
        // Compiling the rest settles what it is without parsing it here. After "SELECT 1; -- note"
        // the tail gives a null statement and passes; after "SELECT 1; SELECT 2" it gives a real
        // one and the query is refused, as it is when the tail does not compile.
        rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &rest, &restTail);
        const bool more = rc != SQLITE_OK || rest != nullptr;
        sqlite3_finalize(rest);
        if (more) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            *error = QStringLiteral("Запрос может содержать только одну команду.");
            return false;
        }
    }
    // The count is the highest parameter number, not the number of marks: "a=?1 OR b=?1" needs one
    // value. The match must be exact, because SQLite reads a parameter left unbound as NULL
    // without complaint.
    const int expected = sqlite3_bind_parameter_count(*stmt);
    if (expected != params.size()) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        *error = QStringLiteral("Запросу нужно параметров: %1, а задано: %2.")
                     .arg(expected)
                     .arg(params.size());
        return false;
    }
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i) {
        if (!BindValue(*stmt, i + 1, params[i], error)) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            return false;
        }
    }
    return true;
}

// Takes text the engine can run as it stands: Execute has it from QueryText, and the schema calls
// build it with quoted names. It reports through *error and leaves the last error alone, so the
// public callers pass the text to Fail.
bool CDaoDatabase::Run(const QString& sql, const QVariantList& params, QString* error)
{
    if (m_server) {
        // A file opened for reading is guarded by its SQLite connection. For a server the
        // statement is sorted and refused here, before it is sent.
        if (m_readOnly && StatementKind(sql) != SqlStatementKind::Read) {
            *error = QStringLiteral("База данных открыта только для чтения.");
            return false;
        }
        const SqlStatementKind kind = StatementKind(sql);
        // Marked before the statement runs, so a failure partway also leads to a fresh reading.
        // Only the version changes: the old contents, rowKey among them, can still be looked up
        // below.
        if (kind == SqlStatementKind::Schema || kind == SqlStatementKind::Other)
            m_schema.version = -1; // read the schema again when next needed
        PgResult result;
        if (!m_server->Run(sql, params,
                           kind == SqlStatementKind::Write    ? PgConnection::Kind::Write
                           : kind == SqlStatementKind::Schema ? PgConnection::Kind::Schema
                                                              : PgConnection::Kind::Read,
                           &result, error))
            return false;
        m_rowsAffected = int(result.RowsAffected());
        // Rows inserted with keys of their own move the numbering on.
        QStringList columns;
        const QString table = InsertedTable(sql, &columns);
        // If the key is id and the insert names id, FollowKey is asked to bring the numbering
        // along, so that generated values do not run into the given ones. The hidden "_rowid_" is
        // left out: CreateServerTable declares it GENERATED ALWAYS, so an ordinary insert gives it
        // no value.
        const QString key = m_schema.rowKey.value(table);
        if (!key.isEmpty() && key != QLatin1String("_rowid_") && columns.contains(key))
            return m_server->FollowKey(table, key, error);
        return true;
    }
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare(sql, params, &stmt, error))
        return false;
    int rc;
    // Rows are stepped over and dropped, but the loop must run to the end: a statement that
    // returns rows has not finished its work until the engine answers SQLITE_DONE.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *error = EngineError(m_db);
        return false;
    }
    // This count is meaningful after an INSERT, UPDATE or DELETE; SQLite does not set it for other
    // statements.
    m_rowsAffected = sqlite3_changes(m_db);
    return true;
}

// Turns the caller's SQL into the engine's own, for which the schema has to be loaded first: names
// in the text are matched against it. Callers pass an empty *error and test it afterwards, since
// its being empty is the sign of success.
QString CDaoDatabase::QueryText(const QString& sql, QString* error)
{
    const Schema* schema = LoadSchema(error);
    if (!schema)
        return QString();
    if (m_server) {
        int parameters = 0;
        const QString text = ServerQueryText(sql, schema->names, &parameters, error);
        if (error->isEmpty() && text.isEmpty())
            *error = QStringLiteral("Запрос пуст.");
        return text;
    }
    return NameTextCollation(ResolveBracketNames(sql, schema->names), schema->names);
}

// The row count is set to zero first, so a query that cannot be translated or prepared does not
// leave the count of the one before.
bool CDaoDatabase::Execute(const QString& sql, const QVariantList& params)
{
    ClearError();
    m_rowsAffected = 0;
    QString error;
    const QString text = QueryText(sql, &error);
    if (!error.isEmpty() || !Run(text, params, &error))
        return Fail(error);
    return true;
}

// ---------------------------------------------------------------------------
// Transactions

bool CDaoDatabase::BeginImmediate()
{
    // BEGIN IMMEDIATE takes the write lock at once. A file busy elsewhere is thus reported here,
    // before any work is done, and not in the middle of the caller's changes.
    ClearError();
    QString error;
    if (!IsOpen())
        return Fail(kNotOpen);
    if (m_readOnly)
        return Fail(QStringLiteral("База данных открыта только для чтения."));
    if (m_server)
        return m_server->Begin(&error) || Fail(error);
    // sqlite3_get_autocommit gives zero inside a transaction. SQLite does not nest BEGIN, so a
    // second start gets this text in place of the engine's.
    if (!sqlite3_get_autocommit(m_db))
        return Fail(QStringLiteral("Транзакция уже начата."));
    if (!Run(QStringLiteral("BEGIN IMMEDIATE"), &error))
        return Fail(error);
    return true;
}

bool CDaoDatabase::Commit()
{
    ClearError();
    QString error;
    if (m_server)
        return m_server->Commit(&error) || Fail(error);
    if (!m_db)
        return Fail(kNotOpen);
    if (sqlite3_get_autocommit(m_db))
        return Fail(QStringLiteral("Транзакция не начата."));
    // A COMMIT that fails because readers hold the file leaves the transaction open in SQLite, so
    // the caller can try again or call Rollback.
    if (!Run(QStringLiteral("COMMIT"), &error))
        return Fail(error);
    return true;
}

bool CDaoDatabase::Rollback()
{
    ClearError();
    QString error;
    if (m_server) {
        m_schema.version = -1; // a schema change may have been dropped
        return m_server->Rollback(&error) || Fail(error);
    }
    // No open transaction counts as success. SQLite ends one by itself after some errors, a full
    // disk for example, and clean-up code may still call this without checking first.
    if (!m_db || sqlite3_get_autocommit(m_db))
        return true;
    if (!Run(QStringLiteral("ROLLBACK"), &error))
        return Fail(error);
    return true;
}

bool CDaoDatabase::InTransaction() const
{
    if (m_server)
        return m_server->InTransaction();
    return m_db != nullptr && !sqlite3_get_autocommit(m_db);
}

// A negative wait becomes 0 for a file, and with 0 a locked file fails at once. The value is kept
// in m_busyTimeout because EnsureReadingIndex shortens the wait for a while and then restores it
// from there. A server gets the number as given.
void CDaoDatabase::SetBusyTimeout(int milliseconds)
{
    if (m_server)
        m_server->SetLockTimeout(milliseconds);
    m_busyTimeout = milliseconds < 0 ? 0 : milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, m_busyTimeout);
}

// ---------------------------------------------------------------------------
// Schema

const CDaoDatabase::Schema* CDaoDatabase::LoadSchema(QString* error)
{
    // A server's schema is kept until something sets its version to -1. Changes made by other
    // workstations are caught in StoredTable and ResolveField, which read again when a name is
    // missing.
    if (m_server)
        return m_schema.version >= 0 ? &m_schema : LoadServerSchema(error);
    if (!m_db) {
        *error = kNotOpen;
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    // SQLite raises this number with each schema change, whichever connection made it. One small
    // read per call therefore tells whether the cached tables still hold, and the full reading
    // below is done just when they do not.
    if (!Prepare(QStringLiteral("PRAGMA schema_version"), {}, &stmt, error))
        return nullptr;
    const int rc = sqlite3_step(stmt);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        *error = EngineError(m_db);
        return nullptr;
    }
    if (version == m_schema.version)
        return &m_schema;

    // Built aside and moved into m_schema at the end, so an error halfway leaves the earlier
    // schema whole. The pointer returned is to m_schema itself, and a later load replaces what it
    // shows.
    Schema schema;
    if (!Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
                 {}, &stmt, error))
        return nullptr;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = ColumnValue(stmt, 0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            schema.tables.append(name);
    }
    sqlite3_finalize(stmt);

    for (const QString& table : std::as_const(schema.tables)) {
        if (!Prepare(QStringLiteral("SELECT cid, name, type, pk FROM pragma_table_info(?) ORDER BY cid"),
                     {table}, &stmt, error))
            return nullptr;
        QList<CDaoFieldInfo> fields;
        int keyColumns = 0;
        QList<bool> rowKey;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            CDaoFieldInfo f;
            f.ordinal = sqlite3_column_int(stmt, 0);
            f.name = ColumnValue(stmt, 1).toString();
            const QString declared = ColumnValue(stmt, 2).toString();
            TypeFromDeclared(declared, &f);
            // pk is 0 for an ordinary column, otherwise the column's place in the primary key,
            // counted from 1.
            const int key = sqlite3_column_int(stmt, 3);
            if (key > 0)
                ++keyColumns;
            // SQLite ties a key to the row number just for the declared type INTEGER; a column
            // declared INT PRIMARY KEY is an ordinary key and is not marked.
            rowKey.append(key > 0 && declared.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0);
            if (f.type == dbText || f.type == dbMemo)
                f.attributes |= dbUpdatableField;
            // Kept by column name alone, across tables: a name that is text in one table is in the
            // set for the whole database.
            if (IsTextDeclared(declared))
                schema.names.foldedTextColumns.insert(FoldName(f.name));
            fields.append(f);
        }
        sqlite3_finalize(stmt);
        // The one whole-number key column of a table numbers its rows.
        if (keyColumns == 1) {
            // rowKey runs parallel to fields. A key over two INTEGER columns gives keyColumns 2
            // and does not get here, so neither is marked as a counter.
            for (int i = 0; i < fields.size(); ++i) {
                if (rowKey[i])
                    fields[i].attributes |= dbAutoIncrField;
            }
        }
        schema.fields.insert(table, fields);
    }
    for (const QString& table : std::as_const(schema.tables))
        schema.names.AddName(table);
    for (const QString& table : std::as_const(schema.tables)) {
        for (const CDaoFieldInfo& f : schema.fields.value(table))
            schema.names.AddName(f.name);
    }
    schema.version = version;
    m_schema = std::move(schema);
    return &m_schema;
}

const CDaoDatabase::Schema* CDaoDatabase::LoadServerSchema(QString* error)
{
    PgSchema read;
    if (!m_server->LoadSchema(&read, error))
        return nullptr;
    Schema schema;
    for (const PgSchema::Table& t : std::as_const(read.tables)) {
        schema.tables.append(t.name);
        schema.fields.insert(t.name, t.fields);
        if (!t.rowKey.isEmpty())
            schema.rowKey.insert(t.name, t.rowKey);
        // Ids tie the rest together: hiddenKey and columns are looked up by table id, while fields
        // and rowKey go by the stored name.
        schema.tableId.insert(t.name, t.id);
        if (t.hiddenKeyNumber > 0)
            schema.hiddenKey.insert(t.id, t.hiddenKeyNumber);
        schema.columns.insert(t.id, t.columnByNumber);
        schema.names.AddName(t.name);
    }
    for (const PgSchema::Table& t : std::as_const(read.tables)) {
        for (const CDaoFieldInfo& f : t.fields)
            schema.names.AddName(f.name);
    }
    // Zero just means "loaded", which LoadSchema tests with >= 0. No number from the server is
    // compared, unlike a file's schema_version.
    schema.version = 0;
    m_schema = std::move(schema);
    return &m_schema;
}

// Gives the name as the database spells it. An empty result with an empty *error means there is no
// such table; a failed reading leaves its text in *error. A file needs one pass, as LoadSchema has
// already compared its version.
QString CDaoDatabase::StoredTable(const QString& name, QString* error)
{
    // A server's schema is read again once when a name is missing: another
    // workstation may have made it since.
    for (int pass = 0; pass < (m_server ? 2 : 1); ++pass) {
        if (pass == 1 && m_server)
            m_schema.version = -1;
        const Schema* schema = LoadSchema(error);
        if (!schema || name.isEmpty())
            return QString();
        // The exact spelling is tried first, because a server can hold both Orders and orders.
        // Asking for "orders" gives that one; "ORDERS" matches neither exactly and gets the first
        // in the list whose folded name agrees.
        for (const QString& n : schema->tables) {
            if (n == name)
                return n;
        }
        const QString folded = FoldName(name);
        for (const QString& n : schema->tables) {
            if (FoldName(n) == folded)
                return n;
        }
    }
    return QString();
}

// Reads m_schema as it stands and loads nothing, so the table must have been resolved just before.
// Like StoredTable it prefers the exact spelling; empty means no such field.
QString CDaoDatabase::StoredField(const QString& storedTable, const QString& field) const
{
    if (field.isEmpty())
        return QString();
    const QList<CDaoFieldInfo> fields = m_schema.fields.value(storedTable);
    for (const CDaoFieldInfo& f : fields) {
        if (f.name == field)
            return f.name;
    }
    const QString folded = FoldName(field);
    for (const CDaoFieldInfo& f : fields) {
        if (FoldName(f.name) == folded)
            return f.name;
    }
    return QString();
}

// Makes a missing table an error, where StoredTable just returns an empty name. *error is cleared
// first because its being empty is what tells "not found" from "could not read".
bool CDaoDatabase::ResolveTable(const QString& table, QString* stored, QString* error)
{
    error->clear();
    *stored = StoredTable(table, error);
    if (!error->isEmpty())
        return false;
    if (stored->isEmpty()) {
        *error = QStringLiteral("Таблицы \"%1\" нет.").arg(table);
        return false;
    }
    return true;
}

bool CDaoDatabase::ResolveField(const QString& table, const QString& field, QString* storedTable,
                                QString* storedField, QString* error)
{
    if (!ResolveTable(table, storedTable, error))
        return false;
    *storedField = StoredField(*storedTable, field);
    // Another workstation may have added the field since the schema was read. The table is
    // resolved again too, since the fresh schema may no longer hold it. For a file the version
    // check has already seen to this.
    if (storedField->isEmpty() && m_server) {
        m_schema.version = -1;
        if (!ResolveTable(table, storedTable, error))
            return false;
        *storedField = StoredField(*storedTable, field);
    }
    if (storedField->isEmpty()) {
        *error = QStringLiteral("В таблице \"%1\" нет поля \"%2\".").arg(*storedTable, field);
        return false;
    }
    return true;
}

// An empty list stands both for a database without tables and for a failure; the last error,
// cleared at the start, tells which.
QStringList CDaoDatabase::GetTableNames()
{
    ClearError();
    QString error;
    const Schema* schema = LoadSchema(&error);
    if (!schema) {
        Fail(error);
        return {};
    }
    return schema->tables;
}

QString CDaoDatabase::FindTable(const QString& name)
{
    ClearError();
    QString error;
    const QString stored = StoredTable(name, &error);
    if (!error.isEmpty())
        Fail(error);
    return stored;
}

bool CDaoDatabase::GetFields(const QString& table, QList<CDaoFieldInfo>& fields)
{
    ClearError();
    fields.clear();
    QString stored;
    QString error;
    if (!ResolveTable(table, &stored, &error))
        return Fail(error);
    // ResolveTable has just brought m_schema up to date, so it can be read directly. After a
    // failure the caller's list stays empty, not filled with old fields.
    fields = m_schema.fields.value(stored);
    return true;
}

QStringList CDaoDatabase::GetFieldNames(const QString& table)
{
    QList<CDaoFieldInfo> fields;
    QStringList names;
    if (GetFields(table, fields)) {
        for (const CDaoFieldInfo& f : fields)
            names.append(f.name);
    }
    return names;
}

// A missing table is recorded as an error, but a missing field is just an empty answer, so the
// call can serve to ask whether a field exists.
QString CDaoDatabase::FindField(const QString& table, const QString& field)
{
    ClearError();
    QString stored;
    QString error;
    if (!ResolveTable(table, &stored, &error)) {
        Fail(error);
        return QString();
    }
    return StoredField(stored, field);
}

// A table that is not found gives an empty string, not a pair of quotes, so the caller can test
// the result before building SQL with it.
QString CDaoDatabase::QuotedTable(const QString& name)
{
    const QString stored = FindTable(name);
    return stored.isEmpty() ? QString() : QuoteIdentifier(stored);
}

// ---------------------------------------------------------------------------
// Schema changes

bool CDaoDatabase::CreateTable(const QString& name, const QList<CDaoFieldInfo>& fields)
{
    ClearError();
    if (!IsOpen())
        return Fail(kNotOpen);
    QString why;
    if (!IsValidName(name, &why) || (m_server && !PgConnection::NameFits(name, &why)))
        return Fail(why);
    if (!StoredTable(name, &why).isEmpty())
        return Fail(QStringLiteral("Таблица \"%1\" уже существует.").arg(name));
    // StoredTable also returns an empty name when the schema cannot be read. Without this test
    // such a failure would pass for "the name is free".
    if (!why.isEmpty())
        return Fail(why);
    if (fields.isEmpty())
        return Fail(QStringLiteral("В таблице \"%1\" нет полей.").arg(name));
    QSet<QString> seen;
    QStringList columns;
    int autoFields = 0;
    // The whole list is checked before anything is created. For a server the declarations
    // collected here are not used, as CreateServerTable makes its own, but the checks of names,
    // doubles and counters hold for both.
    for (const CDaoFieldInfo& f : fields) {
        if (!IsValidName(f.name, &why) || (m_server && !PgConnection::NameFits(f.name, &why)))
            return Fail(why);
        // Names are compared folded, so Name and NAME count as the same field given twice, in line
        // with how StoredField finds them.
        if (seen.contains(FoldName(f.name)))
            return Fail(QStringLiteral("Поле \"%1\" задано дважды.").arg(f.name));
        seen.insert(FoldName(f.name));
        if ((f.attributes & dbAutoIncrField) && ++autoFields > 1)
            return Fail(QStringLiteral("В таблице может быть только одно поле-счетчик."));
        QString decl;
        if (!DeclaredType(f, &decl, &why))
            return Fail(why);
        columns.append(QuoteIdentifier(f.name) + u' ' + decl);
    }
    if (m_server)
        return CreateServerTable(name, fields, &why) || Fail(why);
    if (!Run(QStringLiteral("CREATE TABLE %1 (%2)")
                 .arg(QuoteIdentifier(name), columns.join(QStringLiteral(", "))),
             &why))
        return Fail(why);
    return true;
}

// SQLite ignores case in table names, so renaming orders straight to Orders is refused as a name
// already taken. The way round leads through a temporary name, and the savepoint keeps a failed
// second step from leaving that name behind. It works inside a caller's transaction as well as
// outside one.
bool CDaoDatabase::RenameThroughTemp(const QString& toTemp, const QString& fromTemp, QString* error)
{
    if (!Run(QStringLiteral("SAVEPOINT tervik_rename"), error))
        return false;
    if (Run(toTemp, error) && Run(fromTemp, error))
        return Run(QStringLiteral("RELEASE tervik_rename"), error);
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow to end
    // it. Their own errors go to a separate string, so that *error still tells why the rename
    // failed.
    QString ignored;
    Run(QStringLiteral("ROLLBACK TO tervik_rename"), &ignored);
    Run(QStringLiteral("RELEASE tervik_rename"), &ignored);
    return false;
}

bool CDaoDatabase::RenameTable(const QString& name, const QString& newName)
{
    ClearError();
    QString stored;
    QString error;
    if (!ResolveTable(name, &stored, &error))
        return Fail(error);
    if (!IsValidName(newName, &error) || (m_server && !PgConnection::NameFits(newName, &error)))
        return Fail(error);
    if (newName == stored)
        return true;
    // When just the case changes, the search for a table of the new name would find the table
    // itself, so that check is skipped.
    const bool sameName = FoldName(newName) == FoldName(stored);
    if (!sameName && !StoredTable(newName, &error).isEmpty())
        return Fail(QStringLiteral("Таблица \"%1\" уже существует.").arg(newName));
    // The two-argument arg() fills both places in one pass. A name may contain a percent sign, and
    // with chained calls a "%2" inside the first name would be replaced too.
    const QString sql = QStringLiteral("ALTER TABLE %1 RENAME TO %2");
    bool ok;
    if (!sameName || m_server) { // a server tells names apart by case
        ok = Run(sql.arg(QuoteIdentifier(stored), QuoteIdentifier(newName)), &error);
    } else {
        const QString temp = QStringLiteral("tervik_rename_%1").arg(qHash(stored));
        ok = RenameThroughTemp(sql.arg(QuoteIdentifier(stored), QuoteIdentifier(temp)),
                               sql.arg(QuoteIdentifier(temp), QuoteIdentifier(newName)), &error);
    }
    return ok || Fail(error);
}

bool CDaoDatabase::DeleteTable(const QString& name)
{
    ClearError();
    QString stored;
    QString error;
    if (!ResolveTable(name, &stored, &error) ||
        !Run(QStringLiteral("DROP TABLE %1").arg(QuoteIdentifier(stored)), &error))
        return Fail(error);
    return true;
}

bool CDaoDatabase::CreateField(const QString& table, const CDaoFieldInfo& field)
{
    ClearError();
    QString stored;
    QString error;
    if (!ResolveTable(table, &stored, &error))
        return Fail(error);
    if (!IsValidName(field.name, &error) || (m_server && !PgConnection::NameFits(field.name, &error)))
        return Fail(error);
    if (!StoredField(stored, field.name).isEmpty())
        return Fail(QStringLiteral("В таблице \"%1\" уже есть поле \"%2\".").arg(stored, field.name));
    // A counter in a file is the table's INTEGER primary key, and SQLite's ALTER TABLE cannot add
    // a primary key column. The same rule is kept for servers.
    if (field.attributes & dbAutoIncrField)
        return Fail(QStringLiteral("Поле-счетчик создается только вместе с таблицей."));
    if (m_server) {
        // For a server DeclaredType also returns a text that is stored as the column's comment, as
        // CreateServerTable does for the columns of a new table. That is why adding a field takes
        // two statements here.
        QString decl;
        QString comment;
        if (!PgConnection::DeclaredType(field, &decl, &comment, &error) ||
            !Run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(QuoteIdentifier(stored), QuoteIdentifier(field.name), decl),
                 &error) ||
            !Run(QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'").arg(QuoteIdentifier(stored), QuoteIdentifier(field.name), comment),
                 &error))
            return Fail(error);
        return true;
    }
    QString decl;
    if (!DeclaredType(field, &decl, &error) ||
        !Run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(QuoteIdentifier(stored), QuoteIdentifier(field.name), decl),
             &error))
        return Fail(error);
    return true;
}

bool CDaoDatabase::RenameField(const QString& table, const QString& field, const QString& newName)
{
    ClearError();
    QString storedTable;
    QString storedField;
    QString error;
    if (!ResolveField(table, field, &storedTable, &storedField, &error))
        return Fail(error);
    if (!IsValidName(newName, &error) || (m_server && !PgConnection::NameFits(newName, &error)))
        return Fail(error);
    if (newName == storedField)
        return true;
    // As in RenameTable: a change of case alone would find the field itself as a duplicate, and in
    // a file it goes through a temporary name.
    const bool sameName = FoldName(newName) == FoldName(storedField);
    if (!sameName && !StoredField(storedTable, newName).isEmpty())
        return Fail(QStringLiteral("В таблице \"%1\" уже есть поле \"%2\".").arg(storedTable, newName));
    auto rename = [&](const QString& from, const QString& to) {
        return QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
            .arg(QuoteIdentifier(storedTable), QuoteIdentifier(from), QuoteIdentifier(to));
    };
    bool ok;
    if (!sameName || m_server) {
        ok = Run(rename(storedField, newName), &error);
    } else {
        const QString temp = QStringLiteral("tervik_rename_%1").arg(qHash(storedField));
        ok = RenameThroughTemp(rename(storedField, temp), rename(temp, newName), &error);
    }
    return ok || Fail(error);
}

bool CDaoDatabase::DeleteField(const QString& table, const QString& field)
{
    ClearError();
    QString storedTable;
    QString storedField;
    QString error;
    if (!ResolveField(table, field, &storedTable, &storedField, &error))
        return Fail(error);
    // Run looks this key up by table to keep the numbering, so the layer refuses to drop it. In a
    // file SQLite itself refuses to drop a primary key column.
    if (m_server && m_schema.rowKey.value(storedTable) == storedField)
        return Fail(QStringLiteral("Поле \"%1\" - ключ строк таблицы \"%2\", его нельзя удалить.")
                        .arg(storedField, storedTable));
    if (!m_server) {
        QMap<QString, QStringList> indexes;
        if (!ReadingIndexes(storedTable, &indexes, &error))
            return Fail(error);
        // SQLite will not drop a column that an index uses, so this layer's indexes on it go
        // first; a later EnsureReadingIndex can build them again. An index of another origin
        // stays, and the ALTER then fails with the engine's text.
        for (auto index = indexes.cbegin(); index != indexes.cend(); ++index) {
            if (index.value().contains(storedField) &&
                !Run(QStringLiteral("DROP INDEX %1").arg(QuoteIdentifier(index.key())), &error))
                return Fail(error);
        }
    }
    if (!Run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                 .arg(QuoteIdentifier(storedTable), QuoteIdentifier(storedField)),
             &error))
        return Fail(error);
    return true;
}

// Maps each index of this layer on the table to its columns. Origin 'c' leaves out the indexes
// SQLite makes for UNIQUE and PRIMARY KEY, and the prefix leaves out those made by others, so
// callers do not drop them. Sorting by seqno keeps the columns in index order, which
// EnsureReadingIndex compares. It reads through m_db, so callers keep servers out.
bool CDaoDatabase::ReadingIndexes(const QString& storedTable, QMap<QString, QStringList>* indexes, QString* error)
{
    indexes->clear();
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare(QStringLiteral("SELECT l.name, i.name FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS i"
                                " WHERE l.origin='c' ORDER BY l.name, i.seqno"),
                 {storedTable}, &stmt, error))
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString name = ColumnValue(stmt, 0).toString();
        if (name.startsWith(kReadingIndexPrefix))
            (*indexes)[name].append(ColumnValue(stmt, 1).toString());
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *error = EngineError(m_db);
        return false;
    }
    return true;
}

bool CDaoDatabase::EnsureReadingIndex(const QString& table, const QStringList& fields)
{
    ClearError();
    // Doing without the index is no failure, so these cases succeed. An open transaction is one of
    // them because the work below begins and commits its own, which must not end the caller's.
    if (m_server || !m_db || m_readOnly || InTransaction())
        return true;
    QString stored;
    QString error;
    if (!ResolveTable(table, &stored, &error))
        return Fail(error);
    QStringList columns;
    // Unknown fields are passed over and repeats dropped, with the order kept: Date, Date, Nope
    // gives just Date if the table has no Nope. If nothing is left, no index is wanted and
    // existing ones of this layer are dropped.
    for (const QString& field : fields) {
        const QString column = StoredField(stored, field);
        if (!column.isEmpty() && !columns.contains(column))
            columns.append(column);
    }
    const QString name = kReadingIndexPrefix + stored;
    QMap<QString, QStringList> indexes;
    if (!ReadingIndexes(stored, &indexes, &error))
        return Fail(error);
    // The name and the columns must both match. For Orders that is tervik_read_Orders over the
    // same columns in the same order; it leaves the map, and what remains is stale. After a table
    // is renamed its index still has the old name, so it counts as stale and is replaced.
    const bool current = indexes.value(name) == columns;
    if (current)
        indexes.remove(name);
    const QStringList stale = indexes.keys();
    if ((current || columns.isEmpty()) && stale.isEmpty())
        return true;

    // The index only speeds reading up: a file another connection is writing
    // is not waited for long.
    constexpr int kIndexBusyTimeout = 250;
    // A wait of 5000 becomes 250, while one of 100 stays 100. m_busyTimeout itself is not changed,
    // so the guard below can restore the wait from it on each way out.
    sqlite3_busy_timeout(m_db, qMin(m_busyTimeout, kIndexBusyTimeout));
    const auto restoreTimeout = qScopeGuard([this] {
        if (m_db)
            sqlite3_busy_timeout(m_db, m_busyTimeout);
    });
    if (!BeginImmediate())
        return false;
    bool ok = true;
    // Drops come before the create, because an outdated index may have the very name the new one
    // needs. After the first failure the rest are skipped, so error keeps the text that matters.
    for (const QString& index : std::as_const(stale))
        ok = ok && Run(QStringLiteral("DROP INDEX %1").arg(QuoteIdentifier(index)), &error);
    if (ok && !current && !columns.isEmpty()) {
        QStringList quoted;
        for (const QString& column : std::as_const(columns))
            quoted.append(QuoteIdentifier(column));
        ok = Run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                     .arg(QuoteIdentifier(name), QuoteIdentifier(stored), quoted.join(QStringLiteral(", "))),
                 &error);
    }
    if (!ok) {
        // Rollback clears the last error, so Fail has to come after it. Index changes are part of
        // the transaction in SQLite, so the old indexes are back after the rollback.
        Rollback();
        return Fail(error);
    }
    return Commit();
}

// Called by CreateTable once the names, doubles and counters have been checked. It gathers the
// table and its column comments into one script and sends them together through RunScript.
bool CDaoDatabase::CreateServerTable(const QString& name, const QList<CDaoFieldInfo>& fields, QString* error)
{
    QStringList columns;
    QStringList comments;
    bool autoIncrement = false;
    for (const CDaoFieldInfo& f : fields) {
        QString decl;
        QString comment;
        if (!PgConnection::DeclaredType(f, &decl, &comment, error))
            return false;
        autoIncrement = autoIncrement || (f.attributes & dbAutoIncrField);
        columns.append(QuoteIdentifier(f.name) + u' ' + decl);
        comments.append(QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3';\n")
                            .arg(QuoteIdentifier(name), QuoteIdentifier(f.name), comment));
    }
    // A table without an auto-increment field gets the layer's hidden key.
    if (!autoIncrement)
        columns.prepend(QStringLiteral("\"_rowid_\" bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY"));
    QString script = QStringLiteral("CREATE TABLE %1 (%2);\n").arg(QuoteIdentifier(name), columns.join(QStringLiteral(", ")));
    script += comments.join(QString());
    // RunScript goes past Run, which would otherwise mark the schema stale, so it is done here;
    // being done first, it holds for a failed script as well.
    m_schema.version = -1;
    return m_server->RunScript(script, error);
}
