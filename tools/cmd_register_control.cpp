// tervik-tool register set-control: a record's deadline control stored as the
// control dialog's OK stores it.
//
//   register --db FILE [--owner N] set-control ID --date DATE --period 0..5 [--task TEXT] [--today DATE]
//     ID: the record's BookID (an existing record). DATE: the control date
//     (`Set_contr`); period 0 takes the record off control (the task is then
//     stored empty), 1..5 once, weekly, monthly, quarterly, yearly.
//     TEXT: the task (`m_Order`); without it the record keeps its task. The
//     next control date (`Temp_contr`) is computed for --today (default:
//     today). The record's supplementary records take the same period. No
//     output; exit 2 on bad usage or an unreadable date, 3 when the record is
//     not there or nothing could be written, 1 when the file is no register
//     (the message on standard error).
#include <QDate>
#include <optional>

#include "platform/database.h"
#include "platform/russiandate.h"
#include "register/controlschedule.h"
#include "register/controlsettings.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int SetControl(const QStringList& args)
{
    const auto usage = [] {
        ToolErr(QString::fromUtf8(kUsage));
        return 2;
    };
    if (args.isEmpty())
        return usage();
    bool idRead = false;
    const int id = args.first().toInt(&idRead);
    if (!idRead || id < 1) {
        ToolErr(QStringLiteral("tervik-tool: set-control: the record ID is a whole number from 1, not \"%1\"\n")
                    .arg(args.first()));
        return usage();
    }

    QString dateText, todayText, task;
    int period = -1;
    bool dateGiven = false, periodGiven = false, taskGiven = false, todayGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (i + 1 >= args.size()) {
            ToolErr(QStringLiteral("tervik-tool: set-control: %1 lacks its value\n").arg(arg));
            return usage();
        }
        const QString& value = args.at(++i);
        if (arg == QLatin1String("--date") && !dateGiven) {
            dateText = value;
            dateGiven = true;
        } else if (arg == QLatin1String("--period") && !periodGiven) {
            if (!ReadControlPeriod(arg, value, &period))
                return usage();
            periodGiven = true;
        } else if (arg == QLatin1String("--task") && !taskGiven) {
            task = value;
            taskGiven = true;
        } else if (arg == QLatin1String("--today") && !todayGiven) {
            todayText = value;
            todayGiven = true;
        } else {
            ToolErr(QStringLiteral("tervik-tool: set-control: unknown option \"%1\", or given twice\n").arg(arg));
            return usage();
        }
    }
    if (!dateGiven || !periodGiven) {
        ToolErr(QStringLiteral("tervik-tool: set-control needs --date and --period\n"));
        return usage();
    }

    const std::optional<QDate> control = ReadRussianDate(dateText);
    const std::optional<QDate> today = todayGiven ? ReadRussianDate(todayText) : std::optional<QDate>(QDate::currentDate());
    if (!control || !today) {
        ToolErr(QStringLiteral("tervik-tool: unreadable date \"%1\"\n").arg(!control ? dateText : todayText));
        return 2;
    }

    if (const QString refusal = RegisterDateRefusal(*control); !refusal.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool: --date: %1\n").arg(refusal));
        return 2;
    }

    // A file that is no register has no record to control, and says so.
    {
        CDaoDatabase db;
        if (!OpenRegisterForTool(db))
            return 1;
    }
    CControlSettings settings(*today, id);
    if (!settings.RecordFound()) {
        ToolErr(QStringLiteral("tervik-tool: no record %1 in the register\n").arg(id));
        return 3;
    }
    if (period == 0) {
        settings.SwitchOff();
    } else {
        settings.period = period;
        settings.SwitchOn();
    }
    settings.SetControlDate(*control);
    if (taskGiven)
        settings.task = task;
    switch (settings.Store()) {
    case ControlStoreOutcome::Stored: return 0;
    case ControlStoreOutcome::Cancelled:
        ToolErr(QStringLiteral("tervik-tool: the register file cannot be written\n"));
        return 3;
    case ControlStoreOutcome::StaysOpen: return 3;
    }
    return 3;
}

} // namespace register_command
