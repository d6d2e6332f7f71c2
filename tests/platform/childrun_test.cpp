// The tests' children that run as another user (RunWithoutReadingRights,
// RunAsOfficeUser): a child's failure fails its test, also one that comes
// after a right answer (a leak, which under the sanitizers ends the child
// with its own exit code); a test that expects a child to fail says which
// exit it expects. And a database file is removed only by a user who may
// write it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <csignal>
#include <unistd.h>

#include "common/officerenames.h"
#include "common/testenv.h"
#include "platform/database.h"

namespace childrun_test {

// The exit code of the sanitizers' leak check (cmake/TervikLibrary.cmake),
// which a child runs after it has answered.
constexpr int kLeakExit = 86;

TEST(ChildRuns, AChildThatFailsAfterItsRightAnswerFailsItsTest)
{
    // Without reading rights (another user's process when this one is root).
    EXPECT_NONFATAL_FAILURE(testenv::RunWithoutReadingRights([] {
                                testenv::EndChildAfterItsAnswerWith(kLeakExit);
                                return QByteArray("the right answer");
                            }),
                            "ended with exit code 86");
    // A child that dies.
    EXPECT_NONFATAL_FAILURE(testenv::RunWithoutReadingRights([] {
                                ::kill(::getpid(), SIGKILL);
                                return QByteArray("never given");
                            }),
                            "ended with exit code -1");
    // The same as an office user (root only).
    if (geteuid() == 0) {
        EXPECT_NONFATAL_FAILURE(testenv::RunAsOfficeUser(1, 022,
                                                         [] {
                                                             testenv::EndChildAfterItsAnswerWith(kLeakExit);
                                                             return QByteArray("made");
                                                         }),
                                "ended with exit code 86");
    }
}

TEST(ChildRuns, AChildThatEndsAsItsTestExpectsPasses)
{
    // Well: its answer, no failure.
    const testenv::ChildRun well = testenv::RunWithoutReadingRights([] { return QByteArray("read"); });
    if (well.code == testenv::kCouldNotChangeUser)
        GTEST_SKIP() << "this test program cannot run a process without reading rights";
    EXPECT_EQ(well.code, 0);
    EXPECT_EQ(well.out, QByteArray("read"));
    // A failure the test expects, said as its exit code.
    const testenv::ChildRun expected = testenv::RunWithoutReadingRights(
        [] {
            testenv::EndChildAfterItsAnswerWith(kLeakExit);
            return QByteArray("answered");
        },
        kLeakExit);
    EXPECT_EQ(expected.code, kLeakExit);
    EXPECT_EQ(expected.out, QByteArray("answered"));
    if (geteuid() == 0) {
        const testenv::ChildRun office = testenv::RunAsOfficeUser(2, 022, [] { return QByteArray::number(getuid()); });
        EXPECT_EQ(office.code, 0);
        EXPECT_EQ(office.out, QByteArray::number(testenv::kOfficeUsers[2]));
    }
}

// A database file (and its journal) is removed only by a user who may write
// it (common/officerenames.h): one whose rights or ACL or sticky folder keep
// it from him stays, and the refusal names it, its rights and owner and whom
// to ask.
TEST(DatabaseFiles, OnlyAUserWhoMayWriteADatabaseRemovesIt)
{
    officerenames::ExpectOnlyAWriterRenamesOrRemoves(
        {"CDaoDatabase::RemoveFile", "Реестр.mdb", nullptr, [](const QString& folder, QStringList& told) {
             QString error;
             const bool removed = CDaoDatabase::RemoveFile(folder + QStringLiteral("Реестр.mdb"), &error);
             told << error;
             return removed;
         }});
}

} // namespace childrun_test
