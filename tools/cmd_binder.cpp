// tervik-tool binder-table FILE [--db DBFILE]: the table of a program B binder
// page. FILE is read as program B reads a binder page: its title is the file
// name without ".adf", its kind and period are the file's own. The records
// come from DBFILE (default: "archives.mdb" of program B's binders folder; a
// server database given to `db init` is read in the schema of "archives.mdb"),
// opened read-only. Standard output gets the table the page would show, or
// nothing; a message ("Таблица не найдена", a failure) goes to standard
// error, and so does a text that the page shows instead of the table (no binder name, no
// table of the document in the database, a table whose columns are not a
// binder's), without the page's markup.
// Exit status 0 with the table (or nothing), 1 when FILE cannot be read or the
// database does not open or holds no table of a binder page's binder (an empty
// table would say that the binder has no records) or the page shows a text
// instead of the table, 2 for bad usage.
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <utility>

#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "programb/binderpage.h"
#include "programb/bindernames.h"
#include "programb/binderservices.h"
#include "document/tablerows.h"
#include "document/tervikdoc.h"
#include "tools/cmd_db.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace binder_command {

int BinderTableUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool binder-table FILE [--db DBFILE|SERVER]\n"));
    return 2;
}

int BinderTable(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--db", ToolValue::File}}, &read) || read.files.size() != 1 || read.files.first().isEmpty()
        || (read.Has("--db") && read.Value("--db").isEmpty()))
        return BinderTableUsage();
    const QString path = read.files.first();
    QString dbPath = read.Value("--db");
    const bool dbGiven = read.Has("--db");
    if (path.isEmpty())
        return BinderTableUsage();

    // Program B's data folders and settings (its binders folder, its date
    // formats), and its answers for the binders.
    SetCurrentProgram(ProgramId::B);
    PrepareProgramData();
    InstallBinderServices();

    CTervikDoc document;
    if (!LoadToolTemplate(document, path)) {
        // The document has reported why on standard error.
        return 1;
    }
    QString title = QFileInfo(path).fileName();
    if (title.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
        title.chop(4);
    document.SetTitle(title);

    if (!dbGiven)
        dbPath = g_dataFolders.GetRegisterDbPath();
    else if (CDaoDatabase::IsServerName(dbPath))
        // The server database given to `db init`: its binders' schema.
        dbPath = db_command::ServerDatabaseOfFile(dbPath, QStringLiteral("archives.mdb"));
    std::unique_ptr<CDaoDatabase> db;
    if (!dbPath.isEmpty() && (dbGiven || CDaoDatabase::IsServerName(dbPath) || QFileInfo(dbPath).isFile())) {
        db = std::make_unique<CDaoDatabase>();
        if (!db->Open(dbPath, false, true)) {
            // A database named on the command line must be read; the default
            // one may not have been made yet.
            if (dbGiven) {
                ToolErr(QStringLiteral("tervik-tool: cannot open the database \"%1\": %2\n")
                            .arg(CDaoDatabase::ShownName(dbPath), db->LastError()));
                return 1;
            }
            db.reset();
        }
    }
    // A binder page's records are in its table: a database without it holds
    // no binder of that name, and an empty table would say otherwise.
    const QString binder = document.GetTitle().trimmed();
    const bool isBinderPage = document.documentKind == 2 || document.documentKind == 4;
    if (isBinderPage && IsValidBinderName(binder)) {
        if (!db) {
            ToolErr(QStringLiteral("tervik-tool: no database holds the binder \"%1\": \"%2\" does not open\n")
                        .arg(binder, CDaoDatabase::ShownName(dbPath)));
            return 1;
        }
        if (db->FindTable(binder).isEmpty()) {
            ToolErr(QStringLiteral("tervik-tool: the database \"%1\" has no table of the binder \"%2\"%3\n")
                        .arg(CDaoDatabase::ShownName(dbPath), binder,
                             db->LastError().isEmpty() ? QString() : QStringLiteral(": ") + db->LastError()));
            return 1;
        }
    }
    // The rows go out as they are written (document/tablerows.h).
    bool written = false;
    CTableRowsScope rows([&written](QString&& part) { written = true; ToolOut(part); }, 256 * 1024, 256 * 1024);
    // What the page says while it is built goes to standard error; the page
    // without its table section says that it has no table: a failure.
    bool tableMissing = false;
    MessageHandler previous = SetMessageHandler([&tableMissing](const MessageRequest& request) {
        tableMissing = tableMissing || request.text == BinderTableSectionMissingMessage();
        ToolErr(QStringLiteral("tervik-tool: %1\n").arg(request.text));
        return DefaultReply(request.buttons);
    });
    const QString text = BuildBinderTable(document, db.get());
    SetMessageHandler(std::move(previous));
    if (tableMissing && !written && text.isEmpty())
        return 1;
    // The texts that stand on the page instead of a table say why there is
    // none: the command has failed, and says so on standard error (as a
    // line of text: the page's line break is the page's).
    if (!written
        && (text == BinderNameMissingText() || text == BinderTableMissingText() || text == BinderTableColumnsText())) {
        QString message = text;
        message.replace(QRegularExpression(QStringLiteral("\\s*<br>\\s*"), QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral(" "));
        ToolErr(QStringLiteral("tervik-tool: %1\n").arg(message));
        return 1;
    }
    if (written || !text.isEmpty())
        ToolOut(text + QLatin1Char('\n'));
    return 0;
}

const ToolCommand command("binder-table", "binder-table FILE [--db DBFILE|SERVER]   the table of a program B binder page",
                          &BinderTable);

} // namespace binder_command
