// The sanitizer options of the tool's runs: the test program and the tool keep
// ASan's check of the size passed to delete; only the print command, which
// loads the page engine, runs without it.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "toolrun.h"

namespace {

TEST(ToolRunSanitizers, OnlyThePrintCommandGoesWithoutTheSizeCheckOfDelete)
{
    if (!testenv::kSanitized)
        GTEST_SKIP() << "the options are those of the sanitizer build";
    const QString off = QStringLiteral("new_delete_type_mismatch=0");
    EXPECT_FALSE(qEnvironmentVariable("ASAN_OPTIONS").contains(off)) << "the test program runs without the check";
    struct Case {
        QStringList args;
        bool without;
    } const cases[] = {
        {{QStringLiteral("print"), QStringLiteral("a.adf"), QStringLiteral("--pdf"), QStringLiteral("a.pdf")}, true},
        {{QStringLiteral("spell")}, false},
        {{QStringLiteral("decline"), QStringLiteral("--case"), QStringLiteral("2")}, false},
        {{QStringLiteral("build"), QStringLiteral("print")}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        const QString options =
            toolrun::ToolEnvironment(c.args, QProcessEnvironment::systemEnvironment()).value(QStringLiteral("ASAN_OPTIONS"));
        EXPECT_EQ(options.contains(off), c.without) << c.args.join(QLatin1Char(' ')).toStdString();
        // The other options stay as they were.
        EXPECT_TRUE(options.startsWith(qEnvironmentVariable("ASAN_OPTIONS"))) << options.toStdString();
    }
}

} // namespace
