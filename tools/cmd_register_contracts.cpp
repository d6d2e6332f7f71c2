// tervik-tool register contracts: the lines of the contract list.
//
//   register --db FILE [--owner N] contracts [--search TEXT]
//     a line per main record that the contract list shows (narrowed by TEXT
//     as its search box narrows it), in the list's order: BOOKID, a tab and
//     the line (a backslash, tab, CR and LF written as \\, \t, \r, \n, as
//     "list" writes texts). The records are only read; a file that can be
//     written gets the table's reading index, as the register page gives it.
#include "platform/database.h"
#include "register/contractlist.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int Contracts(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--search", ToolValue::Text}}, &read) || !read.files.isEmpty()) {
        if (!read.files.isEmpty())
            ToolErr(QStringLiteral("tervik-tool: contracts: unexpected argument \"%1\"\n").arg(read.files.first()));
        ToolErr(QString::fromUtf8(kUsage));
        return 2;
    }
    const QString search = read.Value("--search");
    // A table without the fields the list reads is refused before anything
    // (the reading index) is written.
    {
        CDaoDatabase db;
        if (!OpenRegisterForTool(db))
            return 1;
    }
    CContractList contracts;
    if (!contracts.Load(false))
        return 1;
    QString out;
    for (const ContractEntry& entry : contracts.Search(search))
        out += QString::number(entry.bookId) + QLatin1Char('\t') + EscapeListText(entry.line) + QLatin1Char('\n');
    ToolOut(out);
    return 0;
}

} // namespace register_command
