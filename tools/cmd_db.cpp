// tervik-tool db: the programs' databases on a database server.
//
//   db init SERVER [--keep-existing]
//     makes the server database SERVER (a PostgreSQL connection: a libpq URI or a
//     service/keyword string, as the data-folder dialog takes it) ready for both
//     programs: the tables that a first run copies into the local folders (the
//     reference tables "tables.mdb", the service tables "serv.mdb", program A's
//     register "registry.mdb" and program B's binder database "archives.mdb" with
//     its sample binder), each file's tables in its own schema (see
//     CDataFolders::ServerDatabaseName), copied from the installation's files.
//     A server database whose schemas already hold tables is refused; with
//     --keep-existing only the missing tables are made and the tables there are
//     left as they are. Prints the server name of each database, one a line:
//     "FILE<TAB>NAME".
//   db copy FROM TO
//     copies every table of the database FROM (fields with their types, rows,
//     auto-increment keys with their values; a new row continues after the
//     highest key) into the database TO, a file or a server database each way.
//     TO must hold no table yet (a missing file is made). Everything is written in
//     one transaction on TO: a failure leaves it as it was (a file made for the
//     copy is removed). A server name without a search path of its own (as the
//     server reads the connection: set by the name's options, not by the role
//     or the database) takes the schema of the file on the other side:
//     "registry.mdb" → "registry", a file of another name by what its tables
//     show it to be (a register holds only owners' tables), so
//     "db copy reg.mdb SERVER" puts a register where the programs look for it;
//     a file whose tables do not tell is refused with the reason.
//
// Exit status: 0 done; 1 a database cannot be opened or the installation's file
// is missing; 2 bad usage; 3 refused or failed, nothing written.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "model/datafolders.h"
#include "tools/cmd_db.h"
#include "platform/database.h"
#include "platform/recordset.h"
#include "tools/toolcommand.h"

namespace db_command {

namespace {

const char* const kUsage = "usage: tervik-tool db init SERVER [--keep-existing]\n"
                           "       tervik-tool db copy FROM TO\n";

int Usage()
{
    ToolErr(QString::fromUtf8(kUsage));
    return 2;
}

int Fail(int status, const QString& text)
{
    ToolErr(QStringLiteral("tervik-tool db: %1\n").arg(text));
    return status;
}

// The installation files that a first run copies, by their folder in the
// installation tree.
struct InstalledDatabase {
    const char* folder;
    const char* file;
};
const InstalledDatabase kInstalled[] = {
    {"data", "tables.mdb"},
    {"data", "serv.mdb"},
    {"archives", "registry.mdb"},
    {"archives", "archives.mdb"},
};

// The programs' database files that a file's tables tell apart: a register
// holds only owners' tables ("book100009"), the others the tables their
// installation's file holds.
struct DatabaseKind {
    const char* file;
    QStringList tables; // empty for the register
};

// Which of the programs' databases a file is by its tables ("registry.mdb",
// ...); empty when it is none of them, or could be more than one.
QString DatabaseKindOf(const QString& path)
{
    const DatabaseKind kinds[] = {
        {"registry.mdb", {}},
        {"archives.mdb", {QStringLiteral("Договоры")}},
        {"tables.mdb", {QStringLiteral("физлицо"), QStringLiteral("юрлицо")}},
        {"serv.mdb", {QStringLiteral("abbr"), QStringLiteral("currencyAll"), QStringLiteral("names")}},
    };
    CDaoDatabase db;
    if (!QFileInfo(path).isFile() || !db.Open(path, false, true))
        return QString();
    const QStringList tables = db.GetTableNames();
    if (tables.isEmpty())
        return QString();
    static const QRegularExpression kOwnerTable(QStringLiteral("^book[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const DatabaseKind& kind : kinds) {
        const bool is = kind.tables.isEmpty()
                            ? std::all_of(tables.cbegin(), tables.cend(),
                                          [](const QString& t) { return kOwnerTable.match(t).hasMatch(); })
                            : std::all_of(kind.tables.cbegin(), kind.tables.cend(),
                                          [&](const QString& t) { return !db.FindTable(t).isEmpty(); });
        if (is)
            found << QString::fromLatin1(kind.file);
    }
    return found.size() == 1 ? found.first() : QString();
}

// The schemas of a search path as the server reports it (SHOW
// search_path): names separated by commas, a name in double quotes as it
// stands ("" for a quote in it), others in small letters. "$user", quoted or
// not (the server's own default is written «"$user", public»), is the
// connection's user's schema, and is skipped when no such schema exists, as
// the server skips it: `userExists` says whether it does.
QString FirstSearchPathSchema(const QString& path, const QString& user, bool userExists)
{
    QStringList names;
    QString name;
    bool quoted = false;
    bool wasQuoted = false;
    const auto finish = [&]() {
        names << (wasQuoted ? name : name.toLower());
        name.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < path.size() && path.at(i + 1) == QLatin1Char('"')) {
                    name += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                name += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            finish();
        } else if (!c.isSpace()) {
            name += c;
        }
    }
    finish();
    for (const QString& entry : names) {
        if (entry == QLatin1String("$user")) {
            if (userExists)
                return user;
            continue;
        }
        if (!entry.isEmpty())
            return entry;
    }
    return QString();
}

// The search path of an open server database as the server reads it: its
// first schema, whether the name sets it (its options), and the schema that
// names made now land in (empty when no schema of the path exists).
struct ServerSearchPath {
    QString first;
    QString current;
    bool named = false;
    bool prepared = false; // the layer's functions are in "public"
};

bool ReadServerSearchPath(CDaoDatabase& db, ServerSearchPath* path, QString* error)
{
    // (Only words that name no table or field of the programs: the layer
    // takes such a word, "name" say, for a field's name; the settings'
    // columns go by position: name, setting, unit, category, short_desc,
    // extra_desc, context, vartype, source.)
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT current_setting('search_path'), current_schema(), current_user, "
                                "(SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                "WHERE n.nspname = 'public' AND p.proname = 'tervik_like'), "
                                "(SELECT x.z8 FROM pg_show_all_settings() AS x(z0, z1, z2, z3, z4, z5, z6, z7, z8) "
                                "WHERE x.z0 = 'search_path'), "
                                "(SELECT count(*) FROM pg_namespace u WHERE u.nspname = current_user)"))
        || rs.IsEOF()) {
        *error = rs.LastError();
        return false;
    }
    path->first = FirstSearchPathSchema(rs.GetFieldText(0), rs.GetFieldText(2), rs.GetFieldValue(5).toLongLong() > 0);
    path->current = rs.IsFieldNull(1) ? QString() : rs.GetFieldText(1);
    path->prepared = rs.GetFieldValue(3).toLongLong() > 0;
    path->named = rs.GetFieldText(4) == QLatin1String("client");
    return true;
}

bool NamesSearchPath(const QString& server)
{
    // As the server reads the connection: a search path set by the name's
    // options (or its service's), never one of the role or the database,
    // whatever words the name holds ("application_name=search_path", a
    // database named "search_path_db"). A name that does not open sets none:
    // the command that opens it says why.
    if (!CDaoDatabase::IsServerName(server))
        return false;
    CDaoDatabase db;
    db.SetPrepareServerOnOpen(false);
    if (!db.Open(server, false, true))
        return false;
    ServerSearchPath path;
    QString error;
    return ReadServerSearchPath(db, &path, &error) && path.named;
}

// A server name takes the schema of the database file on the other side,
// unless it sets a search path of its own: the file's schema by its name when
// it is one of the programs' files ("registry.mdb" → "registry"), else by what
// the file is, told by its tables; empty, with the reason in *why, when
// neither tells.
QString WithSchemaOf(const QString& server, const QString& otherSide, QString* why)
{
    if (!CDaoDatabase::IsServerName(server) || CDaoDatabase::IsServerName(otherSide) || NamesSearchPath(server))
        return server;
    QString fileName = QFileInfo(otherSide).fileName();
    if (CDataFolders::ServerSchemaName(fileName).isEmpty()) {
        fileName = DatabaseKindOf(otherSide);
        if (fileName.isEmpty()) {
            *why = QStringLiteral("cannot tell which of the programs' databases \"%1\" is (a register holds only "
                                  "owners' tables such as \"book100009\"; \"registry.mdb\", \"archives.mdb\", "
                                  "\"tables.mdb\" and \"serv.mdb\" go by their names), so not which schema of "
                                  "the server database it belongs in: name the file as the programs name it, or "
                                  "set the schema by the server name's search path "
                                  "(options=-csearch_path=SCHEMA,public)")
                       .arg(otherSide);
            return QString();
        }
    }
    const QString named = CDataFolders::ServerDatabaseName(server, fileName);
    return named.isEmpty() ? server : named;
}

} // namespace

QString MissingSchemaProblem(const QString& name)
{
    if (!CDaoDatabase::IsServerName(name))
        return QString();
    // Read only: a database that is not ready is not made ready by asking.
    CDaoDatabase db;
    db.SetPrepareServerOnOpen(false);
    if (!db.Open(name, false, true))
        return QString(); // the command says why it does not open
    // What the server reads from the name, however the name writes it
    // (quoted, percent-encoded, "$user"): the first schema of the search
    // path, which the commands write into, must exist (the schema that a
    // table made now would land in is the first that exists), and the
    // layer's functions that `db init` makes in "public" must be there: a
    // schema that is there in any database ("public" itself) is no sign of
    // `db init`. A search path that the name does not set (the server's or
    // the user's own) needs only a schema that exists.
    ServerSearchPath path;
    QString error;
    if (!ReadServerSearchPath(db, &path, &error))
        return QStringLiteral("the server database \"%1\" cannot tell its search path: %2")
            .arg(CDaoDatabase::ShownName(name), error);
    if (path.current.isEmpty() || (path.named && path.current != path.first))
        return QStringLiteral("the server database \"%1\" has no schema \"%2\" (the first of its search path): it "
                              "was never made ready for the programs (run: tervik-tool db init SERVER)")
            .arg(CDaoDatabase::ShownName(name), path.first);
    if (!path.prepared)
        return QStringLiteral("the server database \"%1\" was never made ready for the programs (run: "
                              "tervik-tool db init SERVER)")
            .arg(CDaoDatabase::ShownName(name));
    return QString();
}

namespace {

// Opens a database that the copy writes: a server database (its schema made), or
// a file, made when it is missing (`made` then says so).
bool OpenTarget(CDaoDatabase& db, const QString& name, bool* made, QString* error)
{
    *made = false;
    if (CDaoDatabase::IsServerName(name)) {
        // The server is made ready, and the schema made, inside the copy's
        // transaction (CopyTables).
        db.SetPrepareServerOnOpen(false);
    } else if (!QFileInfo::exists(name)) {
        // A link that leads nowhere is not a missing file: it is told apart
        // (a loop of links, a link to a missing file), never made through.
        struct stat st {};
        if (QFileInfo(name).isSymLink() && ::stat(QFile::encodeName(name).constData(), &st) != 0) {
            *error = errno == ELOOP ? QStringLiteral("\"%1\" is a loop of links: it leads to no file").arg(name)
                                    : QStringLiteral("\"%1\" is a link to a missing file \"%2\"")
                                          .arg(name, QFileInfo(name).symLinkTarget());
            return false;
        }
        if (!CDaoDatabase::CreateNew(name, error))
            return false;
        *made = true;
    }
    if (!db.Open(name)) {
        *error = db.LastError();
        return false;
    }
    if (!db.CanUpdate()) {
        *error = QStringLiteral("\"%1\" cannot be written").arg(name);
        return false;
    }
    return true;
}

// Inside the copy's transaction on a server database: the layer's functions
// and the schema that the name's search path names, so that a copy that
// fails or is cut off leaves neither (and a database that was never made
// ready stays one that the commands refuse).
bool PrepareTarget(CDaoDatabase& to, QString* error)
{
    if (!to.IsServer())
        return true;
    // The schema the name's search path names first, as the server reads
    // it (however the name writes it): the tables go there.
    ServerSearchPath path;
    if (!ReadServerSearchPath(to, &path, error))
        return false;
    const QString schema = path.named ? path.first : QString();
    if ((!schema.isEmpty()
         && !to.Execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + CDaoDatabase::QuoteIdentifier(schema)))
        || !to.PrepareServer()) {
        *error = to.LastError();
        return false;
    }
    return true;
}

// Copies one table (made on the target with the source's fields) and its rows;
// inside the target's open transaction.
bool CopyTable(CDaoDatabase& from, CDaoDatabase& to, const QString& table, QString* error)
{
    QList<CDaoFieldInfo> fields;
    if (!from.GetFields(table, fields)) {
        *error = from.LastError();
        return false;
    }
    if (!to.CreateTable(table, fields)) {
        *error = QStringLiteral("%1: %2").arg(table, to.LastError());
        return false;
    }
    QStringList columns;
    // Keys are copied as they are; the counter of an auto-increment field goes on
    // after the highest key on either backend.
    for (const CDaoFieldInfo& field : fields)
        columns << CDaoDatabase::QuoteIdentifier(field.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(to.QuotedTable(table), columns.join(QLatin1Char(',')),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    CDaoRecordset rows(&from);
    if (!rows.OpenForwardOnly(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')),
                                                                     from.QuotedTable(table)))) {
        *error = QStringLiteral("%1: %2").arg(table, rows.LastError());
        return false;
    }
    QVariantList values;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        values.clear();
        for (int i = 0; i < fields.size(); ++i) {
            QVariant value;
            if (!rows.GetFieldValue(i, value)) {
                *error = QStringLiteral("%1: %2").arg(table, rows.LastError());
                return false;
            }
            values << value;
        }
        if (!to.Execute(insert, values)) {
            *error = QStringLiteral("%1: %2").arg(table, to.LastError());
            return false;
        }
    }
    if (!rows.LastError().isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(table, rows.LastError());
        return false;
    }
    return true;
}

// Copies the tables of `from` that `to` lacks (all of them unless `keepExisting`
// allows a target with tables) in one transaction on `to`.
bool CopyTables(CDaoDatabase& from, CDaoDatabase& to, bool keepExisting, QStringList* copied, QString* error)
{
    const QStringList tables = from.GetTableNames();
    if (!from.LastError().isEmpty()) {
        *error = from.LastError();
        return false;
    }
    if (!to.BeginImmediate()) {
        *error = to.LastError();
        return false;
    }
    if (!PrepareTarget(to, error)) {
        to.Rollback();
        return false;
    }
    for (const QString& table : tables) {
        if (keepExisting && to.HasTable(table))
            continue;
        if (!CopyTable(from, to, table, error)) {
            to.Rollback();
            return false;
        }
        copied->append(table);
    }
    if (!to.Commit()) {
        *error = to.LastError();
        to.Rollback();
        return false;
    }
    return true;
}

int Copy(const QStringList& args)
{
    // An option in a database's place is a mistake, never a file to make.
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 2 || read.files.at(0).isEmpty()
        || read.files.at(1).isEmpty())
        return Usage();
    QString why;
    const QString fromName = WithSchemaOf(read.files.at(0), read.files.at(1), &why);
    const QString toName = fromName.isEmpty() ? QString() : WithSchemaOf(read.files.at(1), read.files.at(0), &why);
    if (fromName.isEmpty() || toName.isEmpty())
        return Fail(3, why);

    CDaoDatabase from;
    if (!CDaoDatabase::IsServerName(fromName) && !QFileInfo(fromName).isFile())
        return Fail(1, QStringLiteral("no database \"%1\"").arg(CDaoDatabase::ShownName(fromName)));
    if (!from.Open(fromName, false, true))
        return Fail(1, QStringLiteral("cannot open \"%1\": %2").arg(CDaoDatabase::ShownName(fromName), from.LastError()));

    // A database with nothing to copy is no copy: nothing is made.
    const QStringList sourceTables = from.GetTableNames();
    if (sourceTables.isEmpty())
        return Fail(3, from.LastError().isEmpty()
                           ? QStringLiteral("\"%1\" holds no table: nothing to copy").arg(CDaoDatabase::ShownName(fromName))
                           : QStringLiteral("cannot read the tables of \"%1\": %2")
                                 .arg(CDaoDatabase::ShownName(fromName), from.LastError()));

    CDaoDatabase to;
    bool made = false;
    QString error;
    auto failed = [&](int status, const QString& text) {
        to.Close();
        // The file made for the copy goes with its journal: a journal left
        // behind would be rolled into the next database made under the name.
        if (made)
            CDaoDatabase::RemoveFile(toName);
        return Fail(status, text);
    };
    if (!OpenTarget(to, toName, &made, &error))
        return failed(1, QStringLiteral("cannot open \"%1\": %2").arg(CDaoDatabase::ShownName(toName), error));
    if (!to.GetTableNames().isEmpty())
        return failed(3, QStringLiteral("\"%1\" already holds tables: copy into an empty database").arg(CDaoDatabase::ShownName(toName)));
    QStringList copied;
    if (!CopyTables(from, to, false, &copied, &error))
        return failed(3, QStringLiteral("nothing copied: %1").arg(error));
    ToolOut(QStringLiteral("%1 tables copied into %2\n").arg(copied.size()).arg(CDaoDatabase::ShownName(toName)));
    return 0;
}

} // namespace

QString ServerDatabaseOfFile(const QString& server, const QString& fileName)
{
    if (NamesSearchPath(server))
        return server;
    const QString named = CDataFolders::ServerDatabaseName(server, fileName);
    return named.isEmpty() ? server : named;
}

namespace {

int Init(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--keep-existing", ToolValue::None}}, &read) || read.files.size() != 1
        || read.files.first().isEmpty())
        return Usage();
    const QString server = read.files.first();
    const bool keepExisting = read.Has("--keep-existing");
    if (!CDaoDatabase::IsServerName(server))
        return Fail(2, QStringLiteral("\"%1\" is no server database (postgresql://… or service=…); "
                                      "the local files are made by the programs' first run")
                           .arg(server));
    const QString problem = CDataFolders::ConnectionProblem(server);
    if (!problem.isEmpty())
        return Fail(2, problem);
    if (NamesSearchPath(server))
        return Fail(2, QStringLiteral("name the server database without a search path: "
                                      "each database file gets its own schema"));

    // Everything is checked before anything is written.
    struct Step {
        QString source;
        QString target;
    };
    QList<Step> steps;
    const QString program = GetProgramFolder();
    for (const InstalledDatabase& db : kInstalled) {
        const QString file = QString::fromLatin1(db.file);
        const QString source = program + QLatin1Char('/') + QString::fromLatin1(db.folder) + QLatin1Char('/') + file;
        if (!QFileInfo(source).isFile())
            return Fail(1, QStringLiteral("the installation has no \"%1\"").arg(source));
        steps.append({source, CDataFolders::ServerDatabaseName(server, file)});
    }
    for (const Step& step : steps) {
        CDaoDatabase probe;
        if (!probe.Open(step.target, false, true))
            return Fail(1, QStringLiteral("cannot open \"%1\": %2").arg(CDaoDatabase::ShownName(step.target), probe.LastError()));
        if (!keepExisting && !probe.GetTableNames().isEmpty())
            return Fail(3, QStringLiteral("\"%1\" already holds tables (--keep-existing makes only the "
                                          "missing ones)")
                               .arg(CDaoDatabase::ShownName(step.target)));
    }

    for (const Step& step : steps) {
        CDaoDatabase from;
        if (!from.Open(step.source, false, true))
            return Fail(1, QStringLiteral("cannot open \"%1\": %2").arg(step.source, from.LastError()));
        CDaoDatabase to;
        bool made = false;
        QString error;
        QStringList copied;
        if (!OpenTarget(to, step.target, &made, &error))
            return Fail(1, QStringLiteral("cannot open \"%1\": %2").arg(CDaoDatabase::ShownName(step.target), error));
        if (!CopyTables(from, to, keepExisting, &copied, &error))
            return Fail(3, QStringLiteral("%1: %2").arg(CDaoDatabase::ShownName(step.target), error));
        ToolOut(QStringLiteral("%1\t%2\n").arg(QFileInfo(step.source).fileName(), CDaoDatabase::ShownName(step.target)));
    }
    return 0;
}

int Db(const QStringList& args)
{
    if (args.isEmpty())
        return Usage();
    const QString sub = args.first();
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("init"))
        return Init(rest);
    if (sub == QLatin1String("copy"))
        return Copy(rest);
    ToolErr(QStringLiteral("tervik-tool db: unknown subcommand \"%1\" (init or copy)\n").arg(sub));
    return Usage();
}

} // namespace

const ToolCommand kDb("db",
                      "db init SERVER [--keep-existing] | db copy FROM TO   the programs' databases on a "
                      "PostgreSQL server: made ready, copied from files and back",
                      &Db, kUsage);

} // namespace db_command
