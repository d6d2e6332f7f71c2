// tervik-tool register: the register file of program A without the program.
//
//   register period --from DATE --to DATE [--english]
//     the words that a register report prints for the period, one line
//     (Russian unless --english);
//   register --db FILE [--owner N] COMMAND ...
//     COMMAND on the owner's table of the register file FILE (never created);
//     N defaults to 100009 and the settings are left untouched.
//
// DATE is read as the programs read Russian dates ("01.03.2023", "1 марта
// 2023" ...). Messages go to standard error. Exit status: 0 done; 1 FILE,
// template or answers unreadable; 2 bad usage or a DATE that does not read;
// 3 refused or failed, nothing written.
#include <QFileInfo>

#include "platform/notifier.h"
#include "platform/russiandate.h"
#include "register/registerperiod.h"
#include "register/registertable.h"
#include "shell/document/appstate.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

const char* const kUsage =
    "usage: tervik-tool register period --from DATE --to DATE [--english]\n"
    "       tervik-tool register --db FILE [--owner N] list\n"
    "       tervik-tool register --db FILE [--owner N] add TEMPLATE.adf [--answers FILE.json]"
    " [--number TEXT] [--date TEXT] [--main ID]\n"
    "       tervik-tool register --db FILE [--owner N] next-number\n"
    "       tervik-tool register --db FILE [--owner N] count --from DATE --to DATE\n"
    "       tervik-tool register --db FILE [--owner N] text ID\n"
    "       tervik-tool register --db FILE [--owner N] contracts [--search TEXT]\n";

int Usage()
{
    ToolErr(QString::fromUtf8(kUsage));
    return 2;
}

int Period(const QStringList& args)
{
    QString from, to;
    bool fromGiven = false, toGiven = false, english = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--english") && !english) {
            english = true;
        } else if (arg == QLatin1String("--from") && !fromGiven && i + 1 < args.size()) {
            from = args.at(++i);
            fromGiven = true;
        } else if (arg == QLatin1String("--to") && !toGiven && i + 1 < args.size()) {
            to = args.at(++i);
            toGiven = true;
        } else {
            return Usage();
        }
    }
    if (!fromGiven || !toGiven)
        return Usage();
    const std::optional<QDate> start = ReadRussianDate(from);
    const std::optional<QDate> end = ReadRussianDate(to);
    if (!start || !end) {
        ToolErr(QStringLiteral("tervik-tool: unreadable date \"%1\"\n").arg(!start ? from : to));
        return 2;
    }
    ToolOut((english ? FormatPeriodEnglish(*start, *end) : FormatPeriodRussian(*start, *end))
            + QLatin1Char('\n'));
    return 0;
}

// The subcommands on the register file, after --db and --owner.
int List(const QStringList& args);
int NextNumber(const QStringList& args);
int Count(const QStringList& args);
int Text(const QStringList& args);

int List(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register list is not built yet\n"));
    return 2;
}

int NextNumber(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register next-number is not built yet\n"));
    return 2;
}

int Count(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register count is not built yet\n"));
    return 2;
}

int Text(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register text is not built yet\n"));
    return 2;
}

// Messages of the register operations go to standard error; a question is
// answered Yes.
void PrintMessages()
{
    SetMessageHandler([](const MessageRequest& request) {
        ToolErr(request.text + QLatin1Char('\n'));
        switch (request.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgReply::Yes;
        default: return MsgReply::Ok;
        }
    });
}

int Register(const QStringList& args)
{
    if (!args.isEmpty() && args.first() == QLatin1String("period"))
        return Period(args.mid(1));

    QString db;
    int owner = kDefaultRegisterOwner;
    bool dbGiven = false, ownerGiven = false;
    int i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--db") && !dbGiven && i + 1 < args.size()) {
            db = args.at(++i);
            dbGiven = true;
        } else if (arg == QLatin1String("--owner") && !ownerGiven && i + 1 < args.size()) {
            bool ok = false;
            owner = args.at(++i).toInt(&ok);
            if (!ok)
                return Usage();
            ownerGiven = true;
        } else {
            break;
        }
    }
    if (!dbGiven || i >= args.size())
        return Usage();

    using Handler = int (*)(const QStringList&);
    struct Subcommand {
        const char* name;
        Handler handler;
    };
    static const Subcommand subcommands[] = {
        {"list", &List},   {"add", &Add},   {"next-number", &NextNumber},
        {"count", &Count}, {"text", &Text}, {"contracts", &Contracts},
    };
    Handler handler = nullptr;
    for (const Subcommand& sub : subcommands) {
        if (args.at(i) == QLatin1String(sub.name))
            handler = sub.handler;
    }
    if (!handler)
        return Usage();

    const QFileInfo file(db);
    if (!file.isFile() || !file.isReadable()) {
        ToolErr(QStringLiteral("tervik-tool: cannot read the register file \"%1\"\n").arg(db));
        return 1;
    }
    SetRegisterDbPath(file.absoluteFilePath());
    g_registerOwner = owner;
    PrintMessages();
    return handler(args.mid(i + 1));
}

const ToolCommand command("register", "register [--db FILE [--owner N]] COMMAND ... (see: tervik-tool register)", &Register);

} // namespace register_command
