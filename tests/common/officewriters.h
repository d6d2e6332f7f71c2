#pragma once
// Shared files written by office users of one group (testenv's office
// users), with Debian's default mask (022) or an office's (002), on files
// that the other user or the installation made, with no rights set by hand:
// the checks that every kind of shared file passes. Nobody who may write the
// file is refused; nobody changes a file he may not write (its ACL), nor
// anything under a lock file he may not write (root's, 0644); three users of
// a folder shared through an ACL add at once and nothing is lost. A test
// folder names its kinds (how a program makes the file, adds a value to it,
// and reads its values back) and runs the checks on each (root only).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/testenv.h"
#include "platform/wholefile.h"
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

// The kind's file in `folder` (by default a new office folder), made by
// office user 0 with the mask `mask` or by the installation (root, with the
// installation's mask 022), through the kind's own way of making it.
inline QString MadeInOfficeFolder(const OfficeFileKind& kind, unsigned mask, bool byInstallation,
                                  QString folder = QString())
{
    if (folder.isEmpty())
        folder = testenv::MakeOfficeFolder(QStringLiteral("office-kinds"));
    const QString path = folder + QString::fromUtf8(kind.file);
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

// Nobody who may write the file is refused: at either mask, on a file the
// other user or the installation made (with the folder's rights, whatever
// the maker's mask), every user's save goes through, and what was written is
// there. The file and the lock file are the group's.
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
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << "the file is the group's";
        EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
    }
}

// What identifies a file and its rights: changed by nobody who may not
// write it.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    uid_t owner = 0;
    mode_t mode = 0;
    QByteArray acl;
    bool operator==(const FileState&) const = default;
};

inline FileState StateOf(const QString& path)
{
    FileState state;
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return state;
    state = {testenv::ReadFileBytes(path), st.st_ino, st.st_uid, st.st_mode, testenv::AclOf(path)};
    return state;
}

// A file whose ACL lets office user 1 only read it, in the group's folder,
// the file itself group-writable: user 1's add is refused, naming the file's
// rights and what to ask for; the file, its owner, rights and ACL stay as
// they were, and user 0 still adds.
inline void ExpectAFileHeMayNotWriteIsNotChanged(const OfficeFileKind& kind, unsigned mask)
{
    SCOPED_TRACE(kind.name);
    const QString path = MadeInOfficeFolder(kind, mask, false);
    ASSERT_TRUE(testenv::SetAcl(path, QStringLiteral("u:%1:r--").arg(testenv::kOfficeUsers[1])));
    const FileState before = StateOf(path);
    const QStringList stored = kind.stored(path);
    const QStringList said = AddAsOfficeUser(1, mask, kind, path, {QStringLiteral("чужое")});
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("refused: "))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("-rw-rw-r--+ "))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Попросите владельца"))) << said[0].toStdString();
    EXPECT_TRUE(StateOf(path) == before) << "the file, its owner, rights or ACL changed";
    EXPECT_EQ(kind.stored(path), stored);
    EXPECT_EQ(AddAsOfficeUser(0, mask, kind, path, {QStringLiteral("свое")}), QStringList{QStringLiteral("written")});
    EXPECT_EQ(testenv::AclOf(path), before.acl) << "the owner's save keeps the ACL";
}

// A file written again stays the file its owner made: user 0's file that he
// made 0600 and let user 1 write by an ACL, his own 0644, a file with a
// hard link. Whoever adds (user 1, then the owner), the file keeps its
// owner, group, mode, ACL and links exactly, and both users still add.
inline void ExpectAFileWrittenAgainStaysItsOwners(const OfficeFileKind& kind, unsigned mask)
{
    const struct Case {
        const char* name;
        mode_t mode;
        bool acl;      // u:USER1:rw-
        bool hardLink; // a second name beside it
        int writer;
    } cases[] = {
        {"0600 shared by an ACL, written by the user it names", 0600, true, false, 1},
        {"the owner's own 0644, written by him", 0644, false, false, 0},
        {"a hard link, written by another user", 0664, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
        const QString path = MadeInOfficeFolder(kind, mask, false);
        const QByteArray name = QFile::encodeName(path);
        const QByteArray link = name + ".second-name";
        ASSERT_EQ(chmod(name.constData(), c.mode), 0);
        if (c.acl) {
            ASSERT_TRUE(testenv::SetAcl(path, QStringLiteral("u:%1:rw-").arg(testenv::kOfficeUsers[1])));
        }
        if (c.hardLink) {
            ASSERT_EQ(::link(name.constData(), link.constData()), 0);
        }
        struct stat before {};
        ASSERT_EQ(stat(name.constData(), &before), 0);
        const QByteArray aclBefore = testenv::AclOf(path);
        int step = 0;
        for (const int user : {c.writer, 0, c.writer}) {
            SCOPED_TRACE(user);
            const QString value = QStringLiteral("значение %1").arg(++step);
            EXPECT_EQ(AddAsOfficeUser(user, mask, kind, path, {value}), QStringList{QStringLiteral("written")});
            EXPECT_TRUE(kind.stored(path).contains(value));
            struct stat after {};
            ASSERT_EQ(stat(name.constData(), &after), 0);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << std::oct << (after.st_mode & 07777);
            EXPECT_EQ(testenv::AclOf(path), aclBefore);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            if (c.hardLink) {
                struct stat second {};
                ASSERT_EQ(stat(link.constData(), &second), 0);
                EXPECT_EQ(second.st_ino, after.st_ino) << "the hard link stays a link";
            }
        }
        if (c.hardLink)
            ::unlink(link.constData());
    }
}

// A lock file of root's that a hand made 0644: no office user may write it, so
// every add is refused, naming the lock file, its rights and what to ask for
// (never "busy"); the file and the lock file stay as they were.
inline void ExpectARootsLockFileRefusesEveryone(const OfficeFileKind& kind, unsigned mask)
{
    SCOPED_TRACE(kind.name);
    const QString path = MadeInOfficeFolder(kind, mask, true);
    const QString lockPath = CSharedFileLock::LockPathOf(path);
    const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0644); // when the maker took none
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(chmod(QFile::encodeName(lockPath).constData(), 0644), 0);
    const FileState before = StateOf(path);
    const FileState lockBefore = StateOf(lockPath);
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        const QStringList said = AddAsOfficeUser(which, mask, kind, path, {QStringLiteral("значение")});
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        for (const QString& part : {QStringLiteral("refused: "), lockPath, QStringLiteral("-rw-r--r-- root:"),
                                    QStringLiteral("Попросите владельца")})
            EXPECT_TRUE(said[0].contains(part)) << part.toStdString() << " in " << said[0].toStdString();
        EXPECT_FALSE(said[0].contains(QStringLiteral("занят"))) << said[0].toStdString();
    }
    EXPECT_TRUE(StateOf(path) == before);
    EXPECT_TRUE(StateOf(lockPath) == lockBefore);
}

// Three users of a folder shared through an ACL (root's folder, 0750, each
// user named with his own and the default entries), the file made by the
// first: all three add at once, each value is reported stored, and every
// one is there once.
inline void ExpectThreeUsersOfAnAclFolderLoseNothing(const OfficeFileKind& kind, unsigned mask)
{
    constexpr int kValues = 10;
    SCOPED_TRACE(kind.name);
    const QString folder = testenv::MakeSharedFolder(QStringLiteral("office-acl"));
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(chown(folderName.constData(), 0, 0), 0);
    ASSERT_EQ(chmod(folderName.constData(), 0750), 0);
    QString entries;
    for (const unsigned user : testenv::kOfficeUsers)
        entries += QStringLiteral("u:%1:rwx,d:u:%1:rwx,").arg(user);
    entries.chop(1);
    ASSERT_TRUE(testenv::SetAcl(folder, entries));
    const QString path = MadeInOfficeFolder(kind, mask, false, folder);
    const QStringList before = kind.stored(path);
    ASSERT_FALSE(before.isEmpty());
    const std::vector<int> codes = testenv::RunTogether(3, [&](int which) {
        QStringList values;
        for (int v = 0; v < kValues; ++v)
            values << QStringLiteral("у%1-%2").arg(which).arg(v);
        const QStringList said = AddAsOfficeUser(which, mask, kind, path, values);
        return said == QStringList(kValues, QStringLiteral("written")) ? 0 : 1;
    });
    EXPECT_EQ(codes, std::vector<int>(3, 0)) << "a user's value was not written";
    const QStringList stored = kind.stored(path);
    EXPECT_EQ(stored.size(), before.size() + 3 * kValues);
    for (int which = 0; which < 3; ++which)
        for (int v = 0; v < kValues; ++v)
            EXPECT_EQ(stored.count(QStringLiteral("у%1-%2").arg(which).arg(v)), 1) << which << "-" << v;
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
                GTEST_SKIP() << "changing to office users needs root";                                          \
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
    TEST_P(OfficeUsers, NobodyChangesAFileHeMayNotWrite)                                                        \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectAFileHeMayNotWriteIsNotChanged(kind, GetParam());                              \
    }                                                                                                           \
    TEST_P(OfficeUsers, AFileWrittenAgainStaysItsOwners)                                                        \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectAFileWrittenAgainStaysItsOwners(kind, GetParam());                             \
    }                                                                                                           \
    TEST_P(OfficeUsers, ARootsLockFileIsARefusalForEveryone)                                                    \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectARootsLockFileRefusesEveryone(kind, GetParam());                               \
    }                                                                                                           \
    TEST_P(OfficeUsers, ThreeUsersOfAnAclFolderLoseNothing)                                                     \
    {                                                                                                           \
        for (const officewriters::OfficeFileKind& kind : kinds())                                               \
            officewriters::ExpectThreeUsersOfAnAclFolderLoseNothing(kind, GetParam());                          \
    }                                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Masks, OfficeUsers, ::testing::Values(002u, 022u),                                 \
                             [](const ::testing::TestParamInfo<unsigned>& info) {                               \
                                 return info.param == 002u ? "umask002" : "umask022";                           \
                             })

