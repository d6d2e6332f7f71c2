// The test programs' own home: in the temporary folder, and gone when the
// program ends, also when a sanitizer stops it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

#include "common/testenv.h"

namespace {

constexpr const char* kProbe = "TERVIK_TEST_HOME_PROBE";

// This test program run again for the probe below, with TMPDIR given;
// what the probe printed (its home), or nothing.
QString RunProbe(const QString& tmpdir, const QString& mode, int* exitCode, QString* errors)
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
    }
}

TEST(TestEnv, HomeIsInTheTemporaryFolderAndGoesAtTheEnd)
{
    QStringList modes{QStringLiteral("normal")};
    if (testenv::kSanitized)
        modes << QStringLiteral("sanitizer") << QStringLiteral("undefined") << QStringLiteral("leak");
    for (const QString& mode : modes) {
        SCOPED_TRACE(mode.toStdString());
        QTemporaryDir tmpdir;
        ASSERT_TRUE(tmpdir.isValid());
        int exitCode = -2;
        QString errors;
        const QString home = RunProbe(tmpdir.path(), mode, &exitCode, &errors);
        EXPECT_TRUE(home.startsWith(tmpdir.path() + QStringLiteral("/tervik-test-"))) << home.toStdString();
        if (mode == QLatin1String("normal"))
            EXPECT_EQ(exitCode, 0);
        else
            EXPECT_NE(exitCode, 0) << "the sanitizer did not stop the probe";
        if (mode == QLatin1String("undefined"))
            EXPECT_TRUE(errors.contains(QStringLiteral("runtime error"))) << errors.toStdString();
        if (mode == QLatin1String("leak")) {
            // The leak is reported, and nothing after it: the removal of the
            // home reads nothing that the exit handlers freed.
            EXPECT_TRUE(errors.contains(QStringLiteral("4321 byte(s)"))) << errors.toStdString();
            EXPECT_FALSE(errors.contains(QStringLiteral("heap-use-after-free"))) << errors.toStdString();
        }
        EXPECT_TRUE(QDir(tmpdir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(tmpdir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    }
}
