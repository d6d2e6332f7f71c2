// tervik-tool register period --from DATE --to DATE [--english]: the words
// that a register report prints for the period, one line (Russian unless
// --english). DATE is read as the programs read Russian dates ("01.03.2023",
// "1 марта 2023" …). Exit status 2 for bad usage or a DATE that does not read.
#include "platform/russiandate.h"
#include "register/registerperiod.h"
#include "tools/toolcommand.h"

namespace register_command {

int Usage()
{
    ToolErr(QStringLiteral("usage: tervik-tool register period --from DATE --to DATE [--english]\n"));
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

int Register(const QStringList& args)
{
    if (args.isEmpty() || args.first() != QLatin1String("period"))
        return Usage();
    return Period(args.mid(1));
}

const ToolCommand command("register", "register period --from DATE --to DATE [--english]", &Register);

} // namespace register_command
