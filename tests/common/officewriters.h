#pragma once
// Shared files written by two office users of one group (testenv's office
// users), with Debian's default mask (022) or an office's (002), on files
// that the other user or the installation made, with no rights set by hand:
// the checks that every kind of shared file passes. A test folder names its
// kinds (how a program makes the file, adds a value to it, and reads its
// values back) and runs the checks on each (root only).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/testenv.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"

namespace officewriters {

// A kind of shared file: its name in the folder, how a program makes it
// (its first version), adds one value to it (true when written; a refusal is
// told through the messages), and the values it holds.
struct OfficeFileKind {
    const char* name;
    const char* file;
    std::function<bool(const QString& path)> make;
    std::function<bool(const QString& path, const QString& value)> add;
    std::function<QStringList(const QString& path)> stored;
};

// A new office folder holding the kind's file, made by office user 0 with
// the mask `mask` or by the installation (root, with the installation's mask
// 022), through the kind's own way of making it.
inline QString MadeInOfficeFolder(const OfficeFileKind& kind, unsigned mask, bool byInstallation)
{
    const QString path = testenv::MakeOfficeFolder(QStringLiteral("office-kinds")) + QString::fromUtf8(kind.file);
    if (byInstallation) {
        const pid_t child = fork();
        if (child == 0) {
            umask(022);
            testenv::EndChild(kind.make(path) ? 0 : 1);
        }
        int status = 0;
        EXPECT_TRUE(waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        EXPECT_EQ(testenv::RunAsOfficeUser(0, mask, [&] { return QByteArray(kind.make(path) ? "made" : "not made"); }).out,
                  "made");
    }
    return path;
}

// One program's values added as office user `which`: one line a value,
// "written" or "refused: " and what the user was told.
inline QStringList AddAsOfficeUser(int which, unsigned mask, const OfficeFileKind& kind, const QString& path,
                                   const QStringList& values)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, mask, [&] {
        QByteArray out;
        for (const QString& value : values) {
            MessageRecorder messages;
            const bool written = kind.add(path, value);
            if (CSharedFileLock::HeldByThisThread() != 0 || messages.ShownUnderLock() != 0)
                out += "a lock is held\n";
            out += written && messages.Texts().isEmpty()
                       ? QByteArray("written")
                       : "refused: " + messages.Texts().join(u' ').replace(u'\n', u' ').toUtf8();
            out += '\n';
        }
        return out;
    });
    if (run.code != 0)
        return {QStringLiteral("did not run: ") + QString::number(run.code)};
    return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
}

// Nobody whom the folder lets replace the file is refused: at either mask,
// on a file the other user or the installation made (at 022: 0644, of
// another owner), every user's save goes through, and what was written is
// there. The lock file ends up the group's.
inline void ExpectNobodyIsRefused(const OfficeFileKind& kind, unsigned mask)
{
    for (const bool byInstallation : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + (byInstallation ? ", made by the installation" : ", made by user 0"));
        const QString path = MadeInOfficeFolder(kind, mask, byInstallation);
        const struct Step {
            int user;
            const char* value;
        } steps[] = {{1, "второе"}, {0, "третье"}, {1, "четвертое"}, {0, "пятое"}};
        QStringList expected = kind.stored(path);
        ASSERT_FALSE(expected.isEmpty());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.value);
            const QStringList said = AddAsOfficeUser(step.user, mask, kind, path, {QString::fromUtf8(step.value)});
            ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
            EXPECT_EQ(said[0], QStringLiteral("written"));
            expected << QString::fromUtf8(step.value);
            QStringList stored = kind.stored(path);
            stored.sort();
            expected.sort();
            EXPECT_EQ(stored, expected);
        }
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(CSharedFileLock::LockPathOf(path)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << "the lock file is the group's";
    }
}

// Four programs add to one file at once, two of each user: every value of
// every one is written and is there once.
inline void ExpectValuesAddedAtOnceAreAllThere(const OfficeFileKind& kind, unsigned mask)
{
    constexpr int kPrograms = 4;
    constexpr int kValues = 15;
    SCOPED_TRACE(kind.name);
    const QString path = MadeInOfficeFolder(kind, mask, false);
    const QStringList before = kind.stored(path);
    const std::vector<int> codes = testenv::RunTogether(kPrograms, [&](int p) {
        QStringList values;
        for (int v = 0; v < kValues; ++v)
            values << QStringLiteral("п%1-%2").arg(p).arg(v);
        const QStringList said = AddAsOfficeUser(p % 2, mask, kind, path, values);
        return said == QStringList(kValues, QStringLiteral("written")) ? 0 : 1;
    });
    EXPECT_EQ(codes, std::vector<int>(kPrograms, 0)) << "a program's value was not written";
    const QStringList stored = kind.stored(path);
    EXPECT_EQ(stored.size(), before.size() + kPrograms * kValues);
    for (int p = 0; p < kPrograms; ++p)
        for (int v = 0; v < kValues; ++v)
            EXPECT_EQ(stored.count(QStringLiteral("п%1-%2").arg(p).arg(v)), 1) << p << "-" << v;
}

} // namespace officewriters

// The test suite that runs both checks on every kind a test program names
// (`kinds()` gives them), at Debian's default mask and an office's (root
// only: the checks change users). The test file includes model/datafolders.h
// (the suite puts the data folders back after each test).
#define TERVIK_OFFICE_WRITER_TESTS(kinds)                                                                       \
    class OfficeUsers : public ::testing::TestWithParam<unsigned> {                                             \
    protected:                                                                                                  \
        void SetUp() override                                                                                   \
        {                                                                                                       \
            if (geteuid() != 0)                                                                                 \
                GTEST_SKIP() << "changing to two users needs root";                                             \
        }                                                                                                       \
        void TearDown() override { g_dataFolders = CDataFolders(); }                                            \
    };                                                                                                          \
    TEST_P(OfficeUsers, NobodyIsRefused)                                                                        \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectNobodyIsRefused(kind, GetParam());                                             \
    }                                                                                                           \
    TEST_P(OfficeUsers, ValuesAddedAtOnceAreAllThere)                                                           \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectValuesAddedAtOnceAreAllThere(kind, GetParam());                                \
    }                                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Masks, OfficeUsers, ::testing::Values(002u, 022u),                                 \
                             [](const ::testing::TestParamInfo<unsigned>& info) {                               \
                                 return info.param == 002u ? "umask002" : "umask022";                           \
                             })

