// The test programs' own home: in the temporary folder, and gone when the
// program ends, also when a sanitizer stops it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "common/testenv.h"

namespace {

constexpr const char* kProbe = "TERVIK_TEST_HOME_PROBE";

// This test program run again for the probe below, with TMPDIR given;
// the home the probe printed, or nothing; `out`: all it printed.
QString RunProbe(const QString& tmpdir, const QString& mode, int* exitCode, QString* errors, QString* printed)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    env.insert(QString::fromLatin1(kProbe), mode);
    env.remove(QStringLiteral("TERVIK_KEEP_TEST_HOME"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=TestEnvProbe.PrintsItsHome")});
    if (!process.waitForFinished(120000))
        return QString();
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    *errors = QString::fromLocal8Bit(process.readAllStandardError());
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    *printed = out;
    const qsizetype at = out.indexOf(QStringLiteral("home: "));
    return at < 0 ? QString() : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

// Not a test by itself: the probe that the test below runs in a process of
// its own.
TEST(TestEnvProbe, PrintsItsHome)
{
    const QByteArray mode = qgetenv(kProbe);
    if (mode.isEmpty())
        GTEST_SKIP() << "run by TestEnv.HomeIsInTheTemporaryFolderAndGoesAtTheEnd";
    ASSERT_TRUE(testenv::WriteFileBytes(testenv::MakeTempFolder() + QStringLiteral("left.txt"), "x"));
    std::printf("home: %s\n", testenv::HomeFolder().toLocal8Bit().constData());
    std::fflush(stdout);
    if (mode == "sanitizer") {
        // A fault that the sanitizers stop the program at.
        int* volatile freed = new int[4];
        delete[] freed;
        std::printf("%d\n", freed[1]);
    } else if (mode == "undefined") {
        // Undefined behaviour: UBSan's own runtime stops the program.
        volatile int largest = std::numeric_limits<int>::max();
        std::printf("%d\n", largest + 1);
    } else if (mode == "leak") {
        // A leak: LeakSanitizer reports it after the exit handlers.
        char* volatile lost = new char[4321];
        lost[0] = 1;
        lost = nullptr;
    } else if (mode == "child-leak" || mode == "child-stop") {
        // The same faults in a child of RunWithFileSizeLimit, which ends
        // without the exit handlers: the child fails, and this program's home
        // stays while it runs.
        const std::optional<QByteArray> answer = testenv::RunWithFileSizeLimit(1 << 20, [&] {
            if (mode == "child-leak") {
                char* volatile lost = new char[7777];
                lost[0] = 1;
                lost = nullptr;
            } else {
                int* volatile freed = new int[4];
                delete[] freed;
                std::printf("%d\n", freed[1]);
            }
            return QByteArray("answered");
        });
        std::printf("child: %s\n", answer ? answer->constData() : "failed");
        std::printf("home after the child: %s\n",
                    QFile::exists(testenv::HomeFolder() + QStringLiteral("tmp")) ? "kept" : "gone");
    } else if (mode == "rights-leak") {
        // A leak in a child of RunWithoutReadingRights (another user's when
        // this one is root), which ends without the exit handlers too.
        const testenv::ChildRun run = testenv::RunWithoutReadingRights([] {
            char* volatile lost = new char[6666];
            lost[0] = 1;
            lost = nullptr;
            return QByteArray("answered");
        }, testenv::kAsanExitCode);
        std::printf("rights child: %s\n", run.code == testenv::kAsanExitCode ? "failed" : "passed");
    }
}

TEST(TestEnv, HomeIsInTheTemporaryFolderAndGoesAtTheEnd)
{
    struct Case {
        const char* mode;
        int code;            // the probe's exit code
        const char* said;    // on its standard error
        const char* printed; // on its standard output
    } const all[] = {
        {"normal", 0, "", ""},
        // Under the sanitizers, each with an exit code of its own:
        {"sanitizer", testenv::kAsanExitCode, "heap-use-after-free", ""},
        {"undefined", testenv::kUbsanExitCode, "runtime error", ""},
        {"leak", testenv::kAsanExitCode, "4321 byte(s)", ""},
        {"child-leak", 0, "7777 byte(s)", "child: failed\nhome after the child: kept\n"},
        {"child-stop", 0, "heap-use-after-free", "child: failed\nhome after the child: kept\n"},
        {"rights-leak", 0, "6666 byte(s)", "rights child: failed\n"},
    };
    for (const Case& c : all) {
        if (!testenv::kSanitized && std::strcmp(c.mode, "normal") != 0)
            continue;
        SCOPED_TRACE(c.mode);
        QTemporaryDir tmpdir;
        ASSERT_TRUE(tmpdir.isValid());
        int exitCode = -2;
        QString errors;
        QString printed;
        const QString home = RunProbe(tmpdir.path(), QString::fromLatin1(c.mode), &exitCode, &errors, &printed);
        EXPECT_TRUE(home.startsWith(tmpdir.path() + QStringLiteral("/tervik-test-"))) << home.toStdString();
        EXPECT_EQ(exitCode, c.code) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.said))) << errors.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed))) << printed.toStdString();
        // A leak report is the last thing said: the removal of the home reads
        // nothing that the exit handlers freed.
        if (std::strcmp(c.mode, "leak") == 0) {
            EXPECT_FALSE(errors.contains(QStringLiteral("heap-use-after-free"))) << errors.toStdString();
        }
        EXPECT_TRUE(QDir(tmpdir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(tmpdir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    }
}

// A report of a sanitizer in a program that a test runs (its standard error
// kept by the test) fails the test with the report; a run without one passes.
TEST(TestEnv, AChildsSanitizerReportFailsTheTest)
{
    if (!testenv::kSanitized)
        GTEST_SKIP() << "the sanitizers are not built in";
    for (const char* mode : {"undefined", "sanitizer", "leak"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir tmpdir;
        ASSERT_TRUE(tmpdir.isValid());
        int exitCode = -2;
        QString errors;
        QString printed;
        RunProbe(tmpdir.path(), QString::fromLatin1(mode), &exitCode, &errors, &printed);
        const QByteArray err = errors.toLocal8Bit();
        EXPECT_NONFATAL_FAILURE(testenv::ExpectNoSanitizerReport(QStringLiteral("the probe"), exitCode, err),
                                "sanitizer's report");
        // The exit code alone tells it, the report gone or not.
        EXPECT_NONFATAL_FAILURE(testenv::ExpectNoSanitizerReport(QStringLiteral("the probe"), exitCode, QByteArray()),
                                "exit code");
    }
    EXPECT_TRUE(testenv::ExpectNoSanitizerReport(QStringLiteral("a refusal"), 1, QByteArrayLiteral("refused\n")));
}

