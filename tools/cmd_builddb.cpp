// tervik-tool builddb SOURCE DATABASE: builds an installation database from its SQL
// text ("<name>.mdb.sql") through the programs' own database layer. Every
// statement of the source runs in order; the first failure stops the build with the
// source line it started on, and nothing is written then. The finished file may
// name only SQLite's own collations, so that the sqlite3 program and any SQLite
// browser can compare and sort its text; the programs' case-blind comparisons come
// from the database layer's queries, not from the file.
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "platform/database.h"
#include "platform/sqltokenizer.h"
#include "platform/wholefile.h"
#include "tools/toolcommand.h"

namespace {

int Fail(const QString& text)
{
    ToolErr(QStringLiteral("tervik-tool builddb: %1\n").arg(text));
    return 1;
}

// The collations other than SQLite's own that the schema names, as "table: name".
QStringList ForeignCollations(CDaoDatabase& db)
{
    static const QSet<QString> builtIn = {QStringLiteral("BINARY"), QStringLiteral("NOCASE"),
                                          QStringLiteral("RTRIM")};
    QStringList found;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL")))
        return {rs.LastError()};
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString sql = rs.GetFieldText(1);
        const auto tokens = TokenizeSql(sql);
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (!IsWord(sql, tokens[i], QLatin1StringView("COLLATE")))
                continue;
            const QString name = TokenName(sql, tokens[i + 1]);
            if (!builtIn.contains(name.toUpper()))
                found.append(rs.GetFieldText(0) + QStringLiteral(": ") + name);
        }
    }
    return found;
}

// A database that the build replaces may have a journal beside it: a write
// of another program that is going on (then the target is refused), or one
// that was cut off (a hot journal: it is rolled back into the old file, as
// the engine would at its next open). Empty when the target may be replaced.
QString JournalProblem(const QString& target)
{
    bool anySide = false;
    for (const QString& side : CDaoDatabase::SideFiles(target))
        anySide = anySide || QFileInfo::exists(side);
    if (!anySide || !QFileInfo(target).isFile())
        return QString();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // The exclusive lock rolls a hot journal back first, and is refused
        // while another program writes or reads the file.
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return QStringLiteral("\"%1\" is in use by another program (it is writing it): try again when it is done")
            .arg(target);
    return QString();
}

int BuildDb(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 2 || read.files.at(0).isEmpty()
        || read.files.at(1).isEmpty()) {
        ToolErr(QStringLiteral("usage: tervik-tool builddb SOURCE.sql DATABASE\n"));
        return 2;
    }
    const QString source = read.files.at(0);
    const QString target = read.files.at(1);
    // A server database is made by its administrator and filled by `db init`:
    // builddb makes files only (and never shows a server name's password).
    if (CDaoDatabase::IsServerName(target))
        return Fail(QStringLiteral("\"%1\" is a server database: builddb makes database files (a server database "
                                   "is filled by \"tervik-tool db init\"; a new file whose name holds \"=\" is "
                                   "given with its folder, as \"./name=1.mdb\")")
                        .arg(CDaoDatabase::ShownName(target)));
    // A database is a file: a device (/dev/zero, /dev/null), a pipe, a
    // socket or a folder at the target's name (a link followed) would take
    // the bytes and hold no database, so it is refused before anything is
    // built.
    if (const QFileInfo targetInfo(target); targetInfo.exists() && !targetInfo.isFile())
        return Fail(QStringLiteral("\"%1\" is %2, not a database file: give the name of a file to make or replace")
                        .arg(target, targetInfo.isDir() ? QStringLiteral("a folder")
                                                        : QStringLiteral("a device, a pipe or a socket")));
    QByteArray sourceBytes;
    QString why;
    if (!ReadToolInput(source, &sourceBytes, &why, kMostToolInput, ToolInputKind::Text))
        return Fail(why);
    const QString script = QString::fromUtf8(sourceBytes);

    // Built in a folder of its own, then written whole as the target by the
    // one file writer: a link is written through, a pipe, a device or a loop
    // of links is never replaced, and nothing beside the target is touched.
    QTemporaryDir work;
    if (!work.isValid())
        return Fail(QStringLiteral("cannot make a work folder: %1").arg(work.errorString()));
    const QString temp = work.filePath(QStringLiteral("build.mdb"));
    QString error;
    if (!CDaoDatabase::CreateNew(temp, &error))
        return Fail(error);
    auto abandon = [&](const QString& text) {
        QFile::remove(temp);
        return Fail(text);
    };
    {
        CDaoDatabase db;
        if (!db.Open(temp))
            return abandon(db.LastError());
        for (const SqlStatement& statement : SplitSqlScript(script)) {
            if (!db.Execute(statement.text))
                return abandon(QStringLiteral("%1:%2: %3").arg(source).arg(statement.line).arg(db.LastError()));
        }
        if (!sqlite3_get_autocommit(db.Handle()))
            return abandon(QStringLiteral("%1: a transaction is left open (no COMMIT)").arg(source));
        const QStringList foreign = ForeignCollations(db);
        if (!foreign.isEmpty())
            return abandon(QStringLiteral("%1: the schema names collations that SQLite does not know: %2")
                               .arg(source, foreign.join(QStringLiteral(", "))));
    }
    const FileRead built = ReadFileWhole(temp);
    if (!built.IsRead())
        return abandon(QStringLiteral("cannot read the database built in \"%1\"").arg(temp));
    if (const QString problem = JournalProblem(target); !problem.isEmpty())
        return abandon(problem);
    // A journal, log or log index beside the name is of the file replaced
    // (or of none): left there, it would be rolled into the new file at its
    // first open. They go before the new file is there and after it is.
    const QStringList sides = CDaoDatabase::SideFiles(target);
    const auto removeSides = [&sides](QString* why) {
        for (const QString& side : sides) {
            QFile file(side);
            if (file.exists() && !file.remove()) {
                *why = QStringLiteral("cannot remove \"%1\", which is of the file replaced: %2")
                           .arg(side, file.errorString());
                return false;
            }
        }
        return true;
    };
    if (!removeSides(&error))
        return abandon(error);
    if (!WriteFileWhole(target, built.bytes, &error))
        return abandon(QStringLiteral("cannot write \"%1\": %2").arg(target, error));
    if (!removeSides(&error))
        return Fail(error);
    return 0;
}

const ToolCommand kBuildDb("builddb", "builddb SOURCE.sql DATABASE   build an installation database from SQL text", &BuildDb);

} // namespace
