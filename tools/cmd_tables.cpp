// tervik-tool tables DB [TABLE [FIELD] [--search TEXT]]: what the database
// organiser shows of a reference database, which is opened read-only.
//   Without TABLE: the tree of the organiser, one line per shown table and
//   below it its fields from ordinal 1, each indented by two blanks.
//   With TABLE: the record list ordered by FIELD (default: the field of
//   ordinal 1) and filtered by TEXT, one line KEY<TAB>NAME<TAB>SHOWN per
//   listed record, then "N из M" (listed, loaded).
// DB is a file or a server database (a PostgreSQL connection, as `db init` prints
// it). Exit status 1 when DB, TABLE or FIELD is not there, 2 for bad usage.
#include <QFileInfo>

#include "library/organiser.h"
#include "platform/notifier.h"
#include "tools/toolcommand.h"

namespace tables_command {

int Usage()
{
    ToolErr(QStringLiteral("usage: tervik-tool tables DB [TABLE [FIELD] [--search TEXT]]\n"));
    return 2;
}

const std::initializer_list<ToolOptionSpec> kTablesOptions = {{"--search", ToolValue::Text}};
const ToolTextOptions kTablesTextOptions("tables", kTablesOptions);

int Tables(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, kTablesOptions, &read))
        return Usage();
    const QStringList positional = read.files;
    const QString search = read.Value("--search");
    const bool searchGiven = read.Has("--search");
    if (positional.isEmpty() || positional.size() > 3 || positional.first().isEmpty()
        || (searchGiven && positional.size() < 2))
        return Usage();

    // The organiser reports through messages; here they go to standard error.
    const MessageHandler previous = SetMessageHandler([](const MessageRequest& request) {
        ToolErr(QStringLiteral("tervik-tool: ") + request.text + QLatin1Char('\n'));
        return DefaultReply(request.buttons);
    });
    struct Restore {
        MessageHandler handler;
        ~Restore() { SetMessageHandler(handler); }
    } restore{previous};

    const QString path = positional.at(0);
    COrganiser organiser(positional.size() == 1 ? OrganiserMode::Organiser : OrganiserMode::RecordChooser,
                         QString(), -1);
    if (!organiser.OpenDatabase(path, true))
        return 1;

    QString out;
    if (positional.size() == 1) {
        for (const OrganiserTreeItem& table : organiser.BuildTree()) {
            out += table.label + QLatin1Char('\n');
            for (const OrganiserTreeItem& field : table.children)
                out += QStringLiteral("  ") + field.label + QLatin1Char('\n');
        }
        ToolOut(out);
        return 0;
    }

    const QString table = positional.at(1);
    const QString field = positional.value(2);
    CDaoDatabase& db = organiser.Database();
    const QString storedTable = db.FindTable(table);
    if (storedTable.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool: no table \"%1\" in \"%2\"\n").arg(table, CDaoDatabase::ShownName(path)));
        return 1;
    }
    if (!field.isEmpty() && db.FindField(storedTable, field).isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool: no field \"%1\" in table \"%2\"\n").arg(field, storedTable));
        return 1;
    }
    if (!organiser.SelectSource(storedTable, field))
        return 1;
    organiser.FilterRecords(search);
    for (int index : organiser.Listed()) {
        const OrganiserRecord& record = organiser.Records().at(index);
        out += QString::number(record.key) + QLatin1Char('\t') + record.name + QLatin1Char('\t') + record.shown
            + QLatin1Char('\n');
    }
    out += QStringLiteral("%1 из %2\n").arg(organiser.Listed().size()).arg(organiser.Records().size());
    ToolOut(out);
    return 0;
}

ToolCommand tablesCommand("tables",
                          "tables DB [TABLE [FIELD] [--search TEXT]]   the database organiser's tables and "
                          "fields, or the records it lists (DB a file or a server database)",
                          &Tables);

} // namespace tables_command
