// tervik-tool register next-date: the next control date of a record on
// control, without a register file.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "toolrun.h"

namespace register_nextdate_tool_test {

using toolrun::RunTool;

// Runs the tool as a user would: each test makes a command line, passes it to RunTool and compares
// the exit code and the printed text. The builder below puts the three values behind their options
// exactly as given, so it serves good values and unreadable ones alike.
QStringList NextDateArgs(const char* today, const char* control, const char* period)
{
    return {QStringLiteral("register"), QStringLiteral("next-date"), QStringLiteral("--today"),
            QString::fromUtf8(today),   QStringLiteral("--control"), QString::fromUtf8(control),
            QStringLiteral("--period"), QString::fromUtf8(period)};
}

TEST(RegisterNextDateTool, PrintsTheNextControlDate)
{
    // Period 2 keeps the weekday: 14.06.2024 is a Friday, so from Wednesday 05.06.2024 the answer
    // is Friday 07.06. Period 3 keeps the day of the month, cut to the month's length: 31 becomes
    // 29 February. Period 4 expects 15 April, three months on from January, not the 15 March that
    // quarters counted back from December would give. In the last row the control date is already
    // past and is printed itself.
    const struct {
        const char* today;
        const char* control;
        const char* period;
        const char* out;
    } cases[] = {
        {"05.06.2024", "14.06.2024", "0", "2024-06-14\n"},
        {"05.06.2024", "14.06.2024", "1", "2024-06-14\n"},
        {"05.06.2024", "14.06.2024", "2", "2024-06-07\n"},
        {"10.02.2024", "31.12.2024", "3", "2024-02-29\n"},
        {"10.01.2025", "15 декабря 2025 г.", "4", "2025-04-15\n"},
        {"01.03.2025", "29.02.2028", "5", "2026-03-01\n"},
        {"15.06.2024", "14.06.2024", "2", "2024-06-14\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.control + " " + c.period);
        const toolrun::ToolResult run = RunTool(NextDateArgs(c.today, c.control, c.period));
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.Out(), QString::fromUtf8(c.out));
    }
    // The options in any order.
    const toolrun::ToolResult run =
        RunTool({QStringLiteral("register"), QStringLiteral("next-date"), QStringLiteral("--period"),
                 QStringLiteral("2"), QStringLiteral("--control"), QStringLiteral("14.06.2024"),
                 QStringLiteral("--today"), QStringLiteral("08.06.2024")});
    // 08.06.2024 is a Saturday, so Friday 07.06 is gone and the next one is the control date
    // itself.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.Out(), QStringLiteral("2024-06-14\n"));
}

TEST(RegisterNextDateTool, BadUsageAndUnreadableDatesExitWithTwo)
{
    // These arguments are good in themselves (the first test gets 2024-06-07 from them), so each
    // refusal below comes from the one thing changed. Of the eight items, mid(0, 6) drops --period
    // with its value, and size() - 1 drops the value only.
    const QStringList base = NextDateArgs("05.06.2024", "14.06.2024", "2");
    const QList<QStringList> cases = {
        NextDateArgs("завтра", "14.06.2024", "2"),
        NextDateArgs("05.06.2024", "31.02.2024", "2"),
        NextDateArgs("05.06.2024", "14.06.2024", "weekly"),
        base.mid(0, 6),                                            // no period
        base.mid(0, base.size() - 1),                              // period without value
        base + QStringList{QStringLiteral("--today"), QStringLiteral("06.06.2024")}, // twice
        base + QStringList{QStringLiteral("--db"), QStringLiteral("registry.mdb")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A period that set-control refuses is refused here too, by its name.
    for (const char* period : {"6", "99", "-1", "-3", "2.5"}) {
        SCOPED_TRACE(period);
        const toolrun::ToolResult run = RunTool(NextDateArgs("05.06.2024", "14.06.2024", period));
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.Err().contains(QStringLiteral("--period is 0 to 5"))) << run.Err().toStdString();
    }
}

} // namespace register_nextdate_tool_test
