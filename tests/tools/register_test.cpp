// tervik-tool register period: the period words in Russian and English, and
// the exit status for bad usage and dates that do not read.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "toolrun.h"

namespace register_tool_test {

using toolrun::RunTool;

// Cyrillic literals are read as UTF-8 both for the arguments and for the expected output, so the
// comparison in the first test is made between QString values and does not depend on the locale.
QString U(const char* text) { return QString::fromUtf8(text); }

QStringList Args(std::initializer_list<const char*> args)
{
    QStringList list;
    for (const char* arg : args)
        list << U(arg);
    return list;
}

TEST(RegisterTool, PrintsThePeriodWords)
{
    // Whole calendar months give month words, anything else gives both dates: 01.01 to 31.03 is
    // "январь - март", while 05.01 to 07.03 keeps its days. 29.02.2024 closes a leap February, so
    // one month word is enough. The output is compared exactly, double blanks and the final
    // newline included, and the options may come in either order.
    struct Case {
        QStringList args;
        const char* out;
    } cases[] = {
        {Args({"register", "period", "--from", "01.01.2023", "--to", "31.03.2023"}), "январь - март 2023 г.\n"},
        {Args({"register", "period", "--to", "31.03.2023", "--from", "01.01.2023", "--english"}),
         "January - March,  2023\n"},
        {Args({"register", "period", "--from", "05.01.2023", "--to", "07.03.2023"}),
         "с  05 января 2023 г. по  07 марта 2023 г.\n"},
        {Args({"register", "period", "--english", "--from", "01.02.2024", "--to", "29.02.2024"}),
         "February, 2024\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(c.args);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_EQ(run.Out(), U(c.out));
    }
}

TEST(RegisterTool, BadUsageAndUnreadableDatesExitTwo)
{
    // Each row breaks one rule: no subcommand, an unknown one, no --to, --to without a value, an
    // option that period does not take, --from given twice, day 32, and a word in place of a date.
    const QStringList cases[] = {
        Args({"register"}),
        Args({"register", "count", "--from", "01.01.2023", "--to", "31.03.2023"}),
        Args({"register", "period", "--from", "01.01.2023"}),
        Args({"register", "period", "--from", "01.01.2023", "--to"}),
        Args({"register", "period", "--from", "01.01.2023", "--to", "31.03.2023", "--db", "x.mdb"}),
        Args({"register", "period", "--from", "01.01.2023", "--from", "02.01.2023", "--to", "31.03.2023"}),
        Args({"register", "period", "--from", "32.01.2023", "--to", "31.03.2023"}),
        Args({"register", "period", "--from", "01.01.2023", "--to", "вчера"}),
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const toolrun::ToolResult run = RunTool(args);
        EXPECT_EQ(run.code, 2);
        // A refused call prints its message on the error stream only, so the output holds no
        // half-made period.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace register_tool_test
