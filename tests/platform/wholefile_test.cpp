// Files written whole: a failed write keeps the old file and says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <stdexcept>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/archive.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

// The names in a folder.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes `size` bytes of 'x' as the file in a child process whose files may
// hold at most `limit` bytes; "ok", or "failed: REASON".
// With `archive`, the bytes go through an archive (a document's save), which
// throws at the failed write.
QByteArray WriteUnderLimit(const QString& path, qint64 size, qint64 limit, int chunks, bool archive = false)
{
    const std::optional<QByteArray> answer = testenv::RunWithFileSizeLimit(limit, [&] {
        QString error;
        const bool written = WriteFileWhole(
            path,
            [&](QIODevice& device) {
                const QByteArray chunk(size / chunks, 'x');
                if (archive) {
                    CArchive ar(&device, CArchive::store);
                    for (int i = 0; i < chunks; ++i)
                        ar.Write(chunk.constData(), chunk.size());
                    ar.Close();
                    return true;
                }
                for (int i = 0; i < chunks; ++i) {
                    if (device.write(chunk) != chunk.size())
                        return false;
                }
                return true;
            },
            &error);
        return written ? QByteArray("ok") : "failed: " + error.toUtf8();
    });
    return answer.value_or("the child did not end normally");
}

} // namespace

// A write that the system refuses part way: the bytes still in the file's
// buffer when it is committed (a small file, written in small pieces), or a
// large write refused at once.
TEST(WholeFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        const char* name;
        qint64 size;
        qint64 limit;
        int chunks;
    };
    const Case cases[] = {
        {"last bytes refused when flushed", 6000, 4096, 60},
        {"one large write refused", 1 << 20, 64 * 1024, 1},
        {"refused after many pieces", 1 << 20, 200 * 1024, 1024},
        {"refused under an archive", 1 << 20, 200 * 1024, -1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeTempFolder(QStringLiteral("whole"));
        const QString path = folder + QStringLiteral("Договор.adf");
        const QByteArray old = "the old content";
        ASSERT_TRUE(testenv::WriteFileBytes(path, old));

        const QByteArray answer = WriteUnderLimit(path, c.size, c.limit, std::abs(c.chunks), c.chunks < 0);
        EXPECT_TRUE(answer.startsWith("failed: ")) << answer.constData();
        // The system's reason, never a guess.
        EXPECT_EQ(answer, "failed: " + QByteArray(std::strerror(EFBIG)));
        EXPECT_EQ(testenv::ReadFileBytes(path), old);
        EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Договор.adf")}) << "a new version was left behind";
    }
}

TEST(WholeFile, WriteWithinTheLimitReplacesTheFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("whole"));
    const QString path = folder + QStringLiteral("a.bin");
    ASSERT_TRUE(testenv::WriteFileBytes(path, "old"));
    EXPECT_EQ(WriteUnderLimit(path, 6000, 1 << 20, 60), QByteArray("ok"));
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray(6000, 'x'));
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("a.bin")});
}

TEST(WholeFile, WriterThatGivesUpOrThrowsKeepsTheOldFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("whole"));
    const QString path = folder + QStringLiteral("a.bin");
    ASSERT_TRUE(testenv::WriteFileBytes(path, "old"));
    QString error;
    EXPECT_FALSE(WriteFileWhole(path, [](QIODevice& device) { return device.write("new") < 0; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteFileWhole(
        path,
        [](QIODevice& device) -> bool {
            device.write("new");
            throw std::runtime_error("the data cannot be stored");
        },
        &error));
    EXPECT_EQ(error, QStringLiteral("the data cannot be stored"));
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("old"));
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("a.bin")});
}

TEST(WholeFile, UnwritableFolderIsReported)
{
    QString error;
    EXPECT_FALSE(WriteFileWhole(testenv::HomeFolder() + QStringLiteral("no/such/folder/a.bin"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A file read whole tells a missing file from one that is there but cannot be
// read: neither is taken for an empty file.
TEST(WholeFile, ReadingTellsMissingFromUnreadable)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("read"));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("полный"), QByteArray("\x00\x01список", 14)));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("пустой"), QByteArray()));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("папка")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("канал")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("нет"), folder + QStringLiteral("ссылка")));
    const struct {
        const char* name;
        FileRead::Status status;
        QByteArray bytes;
    } cases[] = {
        {"полный", FileRead::Status::Read, QByteArray("\x00\x01список", 14)},
        {"пустой", FileRead::Status::Read, QByteArray()},
        {"нет", FileRead::Status::Missing, QByteArray()},
        {"папка", FileRead::Status::Unreadable, QByteArray()},
        {"канал", FileRead::Status::Unreadable, QByteArray()}, // a pipe would never end
        {"ссылка", FileRead::Status::Unreadable, QByteArray()}, // a link to nothing is there
    };
    for (const auto& c : cases) {
        const FileRead read = ReadFileWhole(folder + QString::fromUtf8(c.name));
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(ReadFileWhole(QString()).status, FileRead::Status::Missing);

    // A file of mode 000: unreadable to anyone but root.
    const QString shared = testenv::MakeSharedFolder(QStringLiteral("read"));
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        const QString path = shared + QStringLiteral("закрытый");
        testenv::WriteFileBytes(path, "Аванс");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        const FileRead read = ReadFileWhole(path);
        return QByteArray::number(int(read.status)) + ":" + read.bytes;
    });
    if (run.code == 3)
        GTEST_SKIP() << "this test program cannot run a process without reading rights";
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.out, QByteArray::number(int(FileRead::Status::Unreadable)) + ":");
}

// A write refused by the file's own rights is told as such, one refused by
// its folder as the folder's, and one refused by both as both; the file keeps
// its bytes each time. (For root, the rights stop only another user: the
// writes run in a process of the user "nobody".)
TEST(WholeFile, AWriteProtectedFileIsToldApartFromAFolderThatRefuses)
{
    const struct {
        const char* name;
        mode_t file;
        mode_t folder;
        bool fileBlamed;
        bool folderBlamed;
    } cases[] = {
        {"protected file, open folder", 0444, 0777, true, false},
        {"open file, closed folder", 0666, 0555, false, true},
        {"protected file, closed folder", 0444, 0555, true, true},
    };
    for (const auto& c : cases) {
        const QString shared = testenv::MakeSharedFolder(QStringLiteral("protect"));
        const QString path = shared + QStringLiteral("договор.adf");
        ASSERT_TRUE(testenv::WriteFileBytes(path, "прежний"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folder), 0);
        const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
            QString error;
            const bool written = WriteFileWhole(path, "новый", &error);
            return (written ? QStringLiteral("written") : error).toUtf8();
        });
        ::chmod(QFile::encodeName(shared).constData(), 0777);
        if (run.code == 3)
            GTEST_SKIP() << "this test program cannot run a process as another user";
        ASSERT_EQ(run.code, 0) << c.name << run.err.toStdString();
        const QString error = QString::fromUtf8(run.out);
        // With the file's rights and owner (the file is root's, or this
        // user's own when the tests run as an ordinary user).
        EXPECT_EQ(error.startsWith(QStringLiteral("файл защищен от записи: ")) && error.contains(QStringLiteral("-r--r--r-- ")),
                  c.fileBlamed)
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(error.contains(QStringLiteral("не удалось создать новую версию файла рядом с ним в папке")),
                  c.folderBlamed)
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("прежний")) << c.name;
    }
}

// What is not a plain file is written through or refused, never replaced by a
// plain file: a link stays a link and its target gets the bytes; a character
// device is written (/dev/null, also through a link); a pipe that a program
// reads gets the bytes, one that nobody reads is refused at once (no waiting
// for ever); a folder is refused.
TEST(WholeFile, WhatIsNoPlainFileIsWrittenThroughOrRefusedNeverReplaced)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("special"));
    auto isLink = [](const QString& path) { return QFileInfo(path).isSymLink(); };
    auto isFifo = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };

    // A link to a plain file.
    const QString target = folder + QStringLiteral("шаблоны/Договор.ltr");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("шаблоны")));
    ASSERT_TRUE(testenv::WriteFileBytes(target, "old"));
    const QString link = folder + QStringLiteral("ссылка.ltr");
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_TRUE(WriteFileWhole(link, QByteArray("new bytes"), &error)) << error.toStdString();
    EXPECT_TRUE(isLink(link)) << "the link was replaced by a file";
    EXPECT_EQ(testenv::ReadFileBytes(target), QByteArray("new bytes"));

    // /dev/null through a link, and itself.
    const QString nullLink = folder + QStringLiteral("null.ltr");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), nullLink));
    for (const QString& path : {nullLink, QStringLiteral("/dev/null")}) {
        error.clear();
        EXPECT_TRUE(WriteFileWhole(path, QByteArray("discarded"), &error)) << path.toStdString() << error.toStdString();
    }
    EXPECT_TRUE(isLink(nullLink));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null is no longer a device";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name),
              QStringList({QStringLiteral("null.ltr"), QStringLiteral("ссылка.ltr"), QStringLiteral("шаблоны")}))
        << "no new version was left behind";

    // A pipe nobody reads: refused at once, still a pipe.
    const QString fifo = folder + QStringLiteral("канал.ltr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    error.clear();
    EXPECT_FALSE(WriteFileWhole(fifo, QByteArray("lost?"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("pipe"))) << error.toStdString();
    EXPECT_TRUE(isFifo(fifo));

    // A pipe a reader holds open: the bytes reach it, it stays a pipe.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    error.clear();
    EXPECT_TRUE(WriteFileWhole(fifo, QByteArray("через канал"), &error)) << error.toStdString();
    char buffer[64] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(QByteArray(buffer, int(std::max<ssize_t>(got, 0))), QByteArray("через канал"));
    EXPECT_TRUE(isFifo(fifo));

    // A folder.
    const QString dir = folder + QStringLiteral("папка.ltr");
    ASSERT_TRUE(QDir().mkpath(dir));
    error.clear();
    EXPECT_FALSE(WriteFileWhole(dir, QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

// A new version keeps the old one's group and rights: an office file the
// group may write stays the group's when a user of another primary group
// (here root) or another mask writes it.
TEST(WholeFile, NewVersionKeepsTheGroupAndRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another group needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-group"));
    const QString path = folder + QStringLiteral("a.bin");
    ASSERT_TRUE(testenv::WriteFileBytes(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chown(name.constData(), uid_t(-1), gid_t(testenv::kOfficeGroup)), 0);
    ASSERT_EQ(chmod(name.constData(), 0664), 0);
    const mode_t mask = umask(022);
    const bool written = WriteFileWhole(path, QByteArray("new"));
    umask(mask);
    ASSERT_TRUE(written);
    struct stat st {};
    ASSERT_EQ(stat(name.constData(), &st), 0);
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("new"));
    EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
    EXPECT_EQ(st.st_mode & 0777, mode_t(0664));
}

// Nobody changes a file he may not write, by its rights or its ACL, whatever
// its folder allows: the write is refused with the file's rights and owner
// and what to ask for, and the file keeps its bytes, its inode, its rights,
// its owner and its ACL; nothing is left beside it. A folder that keeps
// Another user's file made at the default mask in the group's folder (made
// with the folder's rights) is written, in a sticky folder too (written in
// place: nobody replaces it), and keeps its owner, rights and group.
TEST(WholeFile, NobodyChangesAFileHeMayNotWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    const struct Case {
        const char* name;
        mode_t ownersMode; // 0: as the owner's program made it at the mask 022
        const char* acl;   // added by the owner
        bool sticky;
        const char* said; // in the refusal; nullptr: written
    } cases[] = {
        {"another user's file at the default mask", 0, nullptr, false, nullptr},
        {"another user's file made 0644", 0644, nullptr, false, "-rw-r--r-- "},
        {"a file its owner may not write", 0444, nullptr, false, "-r--r--r-- "},
        {"an ACL that lets this user only read, group-writable file", 0, "u:40002:r--", false, "-rw-rw-r--+ "},
        {"another user's file in a sticky folder (written in place)", 0, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-other"));
        const QString path = folder + QStringLiteral("clauses.lst");
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      bool made = WriteFileWhole(path, QByteArray("old"));
                      if (made && c.ownersMode != 0)
                          made = chmod(QFile::encodeName(path).constData(), c.ownersMode) == 0;
                      return QByteArray(made ? "made" : "not made");
                  }).out,
                  "made");
        if (c.acl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(path, QString::fromUtf8(c.acl)));
        if (c.sticky) {
            struct stat dir {};
            ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &dir), 0);
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), (dir.st_mode & 07777) | S_ISVTX), 0);
        }
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &before), 0);
        const QByteArray aclBefore = testenv::AclOf(path);
        const QStringList entries = Entries(folder);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            QString error;
            const bool written = WriteFileWhole(path, QByteArray("new"), &error);
            return written ? QByteArray("written") : "refused: " + error.toUtf8();
        });
        ASSERT_EQ(run.code, 0);
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &after), 0);
        if (c.said == nullptr) {
            EXPECT_EQ(run.out, QByteArray("written"));
            EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("new"));
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
        } else {
            const QString said = QString::fromUtf8(run.out);
            EXPECT_TRUE(said.startsWith(QStringLiteral("refused: "))) << run.out.constData();
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.said) + (c.sticky ? QString() : testenv::UserShown(40001) + QLatin1Char(':'))))
                << run.out.constData();
            EXPECT_TRUE(said.contains(QStringLiteral("Попросите"))) << run.out.constData();
            EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("old"));
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(testenv::AclOf(path), aclBefore);
        }
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(after.st_gid, before.st_gid);
        QStringList now = Entries(folder);
        now.removeAll(QString::fromLatin1(CSharedFileLock::kLockFileName)); // a write in place's lock
        EXPECT_EQ(now, entries) << "nothing left beside the file";
    }
}

// What a program makes in a data folder gets the folder's group and its
// group rights whatever the user's mask, and a file written again keeps its
// rights exactly, never widened, never narrowed; a file's ACL stays as it
// was. A folder made there is the
// group's too and passes the group on.
TEST(WholeFile, WhatIsMadeGetsTheFoldersGroupAndRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to an office user needs root";
    const struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileBefore; // 0: no file yet
        const char* acl;   // on the file before
        mode_t expected;
    } cases[] = {
        {"new file, group folder", 02775, 0, nullptr, 0664},
        {"new file, folder the group may only read", 02755, 0, nullptr, 0644},
        {"0644 file rewritten, group folder (kept, never widened)", 02775, 0644, nullptr, 0644},
        {"0600 file rewritten, group folder (kept, never widened)", 02775, 0600, nullptr, 0600},
        {"0666 file rewritten, folder the group may only read", 02755, 0666, nullptr, 0666},
        {"file with an ACL rewritten (the ACL's rights kept)", 02775, 0644, "u:40002:r--", 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-made"));
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(-1)), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString path = folder + QStringLiteral("Банки.lst");
        const QByteArray name = QFile::encodeName(path);
        if (c.fileBefore != 0) {
            ASSERT_TRUE(testenv::WriteFileBytes(path, "old"));
            ASSERT_EQ(chown(name.constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(testenv::kOfficeGroup)), 0);
            ASSERT_EQ(chmod(name.constData(), c.fileBefore), 0);
        }
        if (c.acl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(path, QString::fromUtf8(c.acl)));
        const QByteArray aclBefore = testenv::AclOf(path);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(0, 022, [&] {
            const bool written = WriteFileWhole(path, QByteArray("new"));
            const bool folderMade = QDir().mkdir(folder + QStringLiteral("Новая"))
                                    && ShareLikeFolder(folder + QStringLiteral("Новая"), SharedMade::Folder);
            return QByteArray(written && folderMade ? "done" : "not done");
        });
        ASSERT_EQ(run.out, QByteArray("done"));
        struct stat st {};
        ASSERT_EQ(stat(name.constData(), &st), 0);
        EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("new"));
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
        EXPECT_EQ(testenv::AclOf(path), aclBefore);
        struct stat made {};
        ASSERT_EQ(stat(QFile::encodeName(folder + QStringLiteral("Новая")).constData(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, c.folderMode)
            << std::oct << (made.st_mode & 07777);
        EXPECT_EQ(made.st_gid, gid_t(testenv::kOfficeGroup));
    }
}

namespace {

// What a file is and holds, read back.
struct Kept {
    QByteArray bytes;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    QByteArray acl;
    ino_t inode = 0;
    nlink_t links = 0;
};

Kept KeptOf(const QString& path)
{
    Kept kept;
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return kept;
    return {testenv::ReadFileBytes(path), st.st_uid, st.st_gid, st.st_mode & 07777, testenv::AclOf(path), st.st_ino,
            st.st_nlink};
}

// Runs `child` as the user `uid` of the group `gid` alone (a user outside
// the office group), at the mask `mask`, in a process of its own; what it
// returned, or "did not run".
QByteArray RunAsOutsider(unsigned uid, unsigned gid, unsigned mask, const std::function<QByteArray()>& child)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "did not run";
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        const gid_t group = gid;
        if (setgroups(1, &group) != 0 || setgid(group) != 0 || setuid(uid) != 0)
            testenv::EndChild(3);
        prctl(PR_SET_DUMPABLE, 1);
        umask(mask);
        const QByteArray out = child();
        const bool sent = write(channel[1], out.constData(), size_t(out.size())) == out.size();
        close(channel[1]);
        testenv::EndChild(sent ? 0 : 1);
    }
    close(channel[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            out.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : QByteArray("did not run");
}

// A write by office user `which` (-1: the outsider) at the mask 022:
// "written" or "refused: REASON".
QByteArray WriteAs(int which, const QString& path, const QByteArray& bytes)
{
    auto write = [&] {
        QString error;
        return WriteFileWhole(path, bytes, &error) ? QByteArray("written") : "refused: " + error.toUtf8();
    };
    if (which < 0)
        return RunAsOutsider(40009, 40009, 022, write);
    return testenv::RunAsOfficeUser(which, 022, write).out;
}

// A reading by office user `which`: the bytes, or "unreadable".
QByteArray ReadAs(int which, const QString& path)
{
    return testenv::RunAsOfficeUser(which, 022, [&] {
               const FileRead read = ReadFileWhole(path);
               return read.IsRead() ? read.bytes : QByteArray("unreadable");
           }).out;
}

} // namespace

// A file written again stays the file its owner made: whoever writes it
// (another user of the group, a user let in by the file's ACL only, a user
// outside the group let in through ACLs, the owner himself), it keeps its
// owner, group, mode and ACL exactly, never widened and never narrowed,
// with its hard links; the owner can still read and write it afterwards, and
// nothing is left beside it. Only what the new version can carry is renamed
// into place (the owner's own file with one link gets a new inode); the rest
// is written in place (same inode).
TEST(WholeFile, AFileWrittenAgainKeepsItsOwnerGroupModeAclAndLinks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const struct Case {
        const char* name;
        mode_t folderMode;
        mode_t mode;        // set by the owner (office user 0)
        const char* acl;    // added to the file
        const char* folderAcl; // added to the folder
        bool hardLink;      // a second name of the file in the folder
        int writer;         // office user; -1 an outsider (uid 40009, group 40009)
        bool sameInode;     // written in place
    } cases[] = {
        {"the owner's own 0644", 02775, 0644, nullptr, nullptr, false, 0, false},
        {"the owner's own 0600 shared by an ACL", 02775, 0600, "u:40002:rw-", nullptr, false, 0, false},
        {"a 0600 file shared by an ACL, written by the user it names", 02775, 0600, "u:40002:rw-", nullptr, false, 1,
         true},
        {"a 0644 file shared by an ACL, written by the user it names", 02775, 0644, "u:40002:rw-", nullptr, false, 1,
         true},
        {"a group file written by another user of the group", 02775, 0664, nullptr, nullptr, false, 1, true},
        {"a group file in a sticky folder", 03775, 0664, nullptr, nullptr, false, 2, true},
        {"a hard link written by its owner", 02775, 0664, nullptr, nullptr, true, 0, true},
        {"a hard link written by another user", 02775, 0664, nullptr, nullptr, true, 1, true},
        {"a file written by a user outside the group let in by ACLs", 02775, 0664, "u:40009:rw-", "u:40009:rwx",
         false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-kept"));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        if (c.folderAcl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(folder, QString::fromUtf8(c.folderAcl)));
        const QString path = folder + QStringLiteral("Банки.lst");
        const QString link = folder + QStringLiteral("Банки (ссылка).lst");
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      bool made = WriteFileWhole(path, QByteArray("старое"))
                                  && chmod(QFile::encodeName(path).constData(), c.mode) == 0;
                      if (made && c.hardLink)
                          made = ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0;
                      return QByteArray(made ? "made" : "not made");
                  }).out,
                  "made");
        if (c.acl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(path, QString::fromUtf8(c.acl)));
        const Kept before = KeptOf(path);
        const QStringList entries = Entries(folder);

        EXPECT_EQ(WriteAs(c.writer, path, "новое"), QByteArray("written"));
        const Kept after = KeptOf(path);
        EXPECT_EQ(after.bytes, QByteArray("новое"));
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode << " " << before.mode;
        EXPECT_EQ(after.acl, before.acl);
        EXPECT_EQ(after.links, before.links);
        EXPECT_EQ(after.inode == before.inode, c.sameInode);
        if (c.hardLink)
            EXPECT_EQ(KeptOf(link).inode, after.inode) << "the hard link stays a link";
        QStringList now = Entries(folder);
        now.removeAll(QString::fromLatin1(CSharedFileLock::kLockFileName));
        EXPECT_EQ(now, entries) << "nothing is left beside the file";

        // The owner keeps what he had: he reads and writes his file, which
        // stays as it was made once more.
        EXPECT_EQ(ReadAs(0, path), QByteArray("новое"));
        EXPECT_EQ(WriteAs(0, path, "свое"), QByteArray("written"));
        EXPECT_EQ(ReadAs(0, path), QByteArray("свое"));
        const Kept again = KeptOf(path);
        EXPECT_EQ(again.owner, before.owner);
        EXPECT_EQ(again.group, before.group);
        EXPECT_EQ(again.mode, before.mode);
        EXPECT_EQ(again.acl, before.acl);
        EXPECT_EQ(again.links, before.links);
        // And the one the ACL or the group lets in still writes it.
        EXPECT_EQ(WriteAs(c.writer, path, "еще"), QByteArray("written"));
        EXPECT_EQ(KeptOf(path).owner, before.owner);
    }
}

// What a program makes anew in a folder with a default ACL follows that ACL
// as `touch` does (the mask the ACL and the mode 0666 give: "r--" under
// "d:m::r-x"), for a file written whole and for the folder's lock file; the
// user the default ACL names may read it and not write it.
TEST(WholeFile, ANewFileFollowsTheFoldersDefaultAcl)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-default-acl"));
    ASSERT_TRUE(testenv::SetAcl(folder, QStringLiteral("d:u:40003:rw-,d:m::r-x")));
    const QString list = folder + QStringLiteral("Банки.lst");
    const QString touched = folder + QStringLiteral("touched");
    ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                  QProcess touch;
                  touch.start(QStringLiteral("touch"), {touched});
                  const bool made = touch.waitForFinished(60000) && touch.exitCode() == 0
                                    && WriteFileWhole(list, QByteArray("значение\n"));
                  const CSharedFileLock lock(list);
                  return QByteArray(made && lock.IsHeld() ? "made" : "not made");
              }).out,
              "made");
    const QByteArray acl = testenv::AclOf(touched);
    ASSERT_FALSE(acl.isEmpty());
    EXPECT_EQ(testenv::AclOf(list), acl);
    EXPECT_EQ(testenv::AclOf(CSharedFileLock::LockPathOf(list)), acl);
    EXPECT_EQ(KeptOf(list).mode, KeptOf(touched).mode) << std::oct << KeptOf(list).mode;
    EXPECT_EQ(KeptOf(list).group, gid_t(testenv::kOfficeGroup));
    EXPECT_TRUE(WriteAs(2, list, "чужое").startsWith("refused: "));
    EXPECT_EQ(ReadAs(2, list), QByteArray("значение\n"));
}

// The folder's lock file is written by no writer, whatever path names it:
// by its name, through a link to it, as a hard link to it under another
// name, through a link to its folder; a root-made lock file too. It keeps
// its inode, rights and bytes, and the locks in it still keep writers apart.
TEST(WholeFile, NoWriterReplacesTheLockFile)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("whole-lock"));
    const QString list = folder + QStringLiteral("Банки.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(list, "значение\n"));
    { const CSharedFileLock made(list); ASSERT_TRUE(made.IsHeld()); }
    const QString lockPath = CSharedFileLock::LockPathOf(list);
    const QString linkedFolder = testenv::MakeTempFolder(QStringLiteral("whole-lock-link")) + QStringLiteral("папка");
    ASSERT_TRUE(QFile::link(folder, linkedFolder));
    ASSERT_TRUE(QFile::link(lockPath, folder + QStringLiteral("ссылка.lst")));
    ASSERT_EQ(::link(QFile::encodeName(lockPath).constData(), QFile::encodeName(folder + QStringLiteral("вторая.lst")).constData()), 0);
    const Kept before = KeptOf(lockPath);
    for (const QString& name : {lockPath, folder + QStringLiteral("ссылка.lst"), folder + QStringLiteral("вторая.lst"),
                                linkedFolder + QStringLiteral("/.tervik.lock"), folder + QStringLiteral("./.tervik.lock")}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(WriteFileWhole(name, QByteArray("чужое"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("файл блокировки"))) << error.toStdString();
        const Kept after = KeptOf(lockPath);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.bytes, before.bytes);
    }
    // A lock file's name in a folder that has none yet is no file to write
    // either.
    const QString empty = testenv::MakeTempFolder(QStringLiteral("whole-lock-none"));
    EXPECT_FALSE(WriteFileWhole(empty + QLatin1String(CSharedFileLock::kLockFileName), QByteArray("x")));
    EXPECT_FALSE(QFileInfo::exists(empty + QLatin1String(CSharedFileLock::kLockFileName)));
    // The lock still keeps a second holder out.
    const CSharedFileLock first(list);
    ASSERT_TRUE(first.IsHeld());
    const CSharedFileLock second(linkedFolder + QStringLiteral("/Банки.lst"), 0);
    EXPECT_FALSE(second.IsHeld());
}

// A write in place that a crash cut off: its kept copy holds the file whole.
// A reader meanwhile waits for the writer rather than read the file half
// written; once the writer is gone, the next reading (by a user who may
// write the file) puts the copy back and reads it, the file keeping its
// inode, owner and rights; a user who may only read the file reads what the
// copy holds; the next write writes whole and leaves no copy.
TEST(WholeFile, AWriteInPlaceCutOffIsTakenBackAndNeverReadHalfWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-cut"));
    const QString path = folder + QStringLiteral("Банки.lst");
    const QByteArray whole = QByteArray("первое значение\nвторое значение\n").repeated(50);
    ASSERT_EQ(WriteAs(0, path, whole), QByteArray("written"));
    ASSERT_TRUE(testenv::SetAcl(path, QStringLiteral("u:40003:r--")));
    const Kept before = KeptOf(path);

    // A writer of user 1 that holds the file's lock and its in-place byte,
    // has kept the copy and written half the file, and stops there.
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        if (!testenv::BecomeOfficeUser(1, 022))
            testenv::EndChild(3);
        const CSharedFileLock lock(path);
        const CSharedFileLock inPlace(path, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
        QFile copy(KeptCopyOf(path));
        QFile file(path);
        const bool done = lock.IsHeld() && inPlace.IsHeld() && copy.open(QIODevice::WriteOnly)
                          && copy.write(whole) == whole.size() && copy.flush()
                          && file.open(QIODevice::ReadWrite) && file.resize(0) && file.write("половина") > 0
                          && file.flush();
        copy.close();
        file.close();
        (void)!write(ready[1], done ? "1" : "0", 1);
        char c;
        (void)!read(go[0], &c, 1);
        _exit(0); // cut off: no release, no removal
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    // A reader started now waits for the writer: it says when it has read.
    int readerOut[2];
    ASSERT_EQ(pipe(readerOut), 0);
    const pid_t reader = fork();
    if (reader == 0) {
        if (!testenv::BecomeOfficeUser(2, 022))
            testenv::EndChild(3);
        (void)!write(readerOut[1], "<", 1);
        const FileRead read = ReadFileWhole(path);
        const QByteArray said = read.IsRead() ? read.bytes : QByteArray("unreadable");
        (void)!write(readerOut[1], said.constData(), size_t(said.size()));
        testenv::EndChild(0);
    }
    close(readerOut[1]);
    // The writer is cut off once the reader has begun to read: whether the
    // reader then waits on the writer or comes after it, it reads the file
    // whole.
    ASSERT_EQ(read(readerOut[0], &c, 1), 1);
    ASSERT_EQ(c, '<');
    (void)!write(go[1], "x", 1);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    QByteArray readBack;
    char buffer[4096];
    for (ssize_t n; (n = read(readerOut[0], buffer, sizeof buffer)) > 0;)
        readBack.append(buffer, n);
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_EQ(readBack, whole) << "the reader read the file half written";
    // User 2 may only read: the copy stays, the file as the crash left it.
    EXPECT_TRUE(QFileInfo::exists(KeptCopyOf(path)));
    EXPECT_EQ(ReadAs(2, path), whole);

    // The owner's reading puts the copy back.
    EXPECT_EQ(ReadAs(0, path), whole);
    EXPECT_FALSE(QFileInfo::exists(KeptCopyOf(path)));
    const Kept after = KeptOf(path);
    EXPECT_EQ(after.bytes, whole);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.acl, before.acl);

    // A write after a cut-off write in place: whole, and no copy left.
    ASSERT_TRUE(testenv::WriteFileBytes(KeptCopyOf(path), whole));
    ASSERT_TRUE(testenv::WriteFileBytes(path, "половина"));
    EXPECT_EQ(WriteAs(1, path, "новое"), QByteArray("written"));
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("новое"));
    EXPECT_FALSE(QFileInfo::exists(KeptCopyOf(path)));
    EXPECT_EQ(KeptOf(path).owner, before.owner);
}

// A folder that takes no new version is told where the failure is made,
// with the folder's rights and owner and whom to ask, whichever step found
// it: a new file, the owner's own file written again (its new version), the
// question asked before writing (NewVersionRefusal); a folder of the user
// himself says that he may allow it. A folder that takes new files says
// nothing.
TEST(WholeFile, AFolderThatTakesNoNewVersionNamesItsOwnerAndWhomToAsk)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const struct Case {
        const char* name;
        bool ownFolder; // the folder is office user 0's, else root's
        bool fileThere; // office user 0's own file is there
        bool ask;       // NewVersionRefusal rather than a write
    } cases[] = {
        {"a new file in another user's folder", false, false, false},
        {"his own file in another user's folder", false, true, false},
        {"asked before writing, in another user's folder", false, true, true},
        {"his own file in his own folder he may not write", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-folder-owner"));
        const QString path = folder + QStringLiteral("Банки.lst");
        if (c.fileThere)
            ASSERT_EQ(WriteAs(0, path, "старое"), QByteArray("written"));
        const QByteArray name = QFile::encodeName(QDir::cleanPath(folder));
        ASSERT_EQ(chown(name.constData(), c.ownFolder ? testenv::kOfficeUsers[0] : 0, testenv::kOfficeGroup), 0);
        ASSERT_EQ(chmod(name.constData(), 0555), 0);
        const QByteArray told = c.ask ? testenv::RunAsOfficeUser(0, 022, [&] {
                                            return NewVersionRefusal(path).toUtf8();
                                        }).out
                                      : WriteAs(0, path, "новое");
        const QString text = QString::fromUtf8(told);
        EXPECT_TRUE(text.contains(QStringLiteral("не удалось создать новую версию файла рядом с ним в папке")))
            << text.toStdString();
        const QString whom = c.ownFolder ? QStringLiteral("вам, ее владельцу: разрешите запись в нее")
                                         : QStringLiteral("Попросите владельца папки (%1)").arg(testenv::UserShown(0));
        EXPECT_TRUE(text.contains(whom)) << text.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray(c.fileThere ? "старое" : ""));
        ASSERT_EQ(chmod(name.constData(), 02775), 0);
        EXPECT_EQ(testenv::RunAsOfficeUser(0, 022, [&] { return NewVersionRefusal(path).toUtf8(); }).out,
                  QByteArray());
    }
}

// The lock file is told by its name or its identity (a link to it, a hard
// link under another name, through a link to its folder) before anything
// is made; other names, writers' temporaries included, are no lock file.
TEST(WholeFile, TheLockFileIsToldBeforeAnythingIsMade)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("whole-lock-told"));
    const QString list = folder + QStringLiteral("Банки.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(list, "значение\n"));
    { const CSharedFileLock made(list); ASSERT_TRUE(made.IsHeld()); }
    const QString lockPath = CSharedFileLock::LockPathOf(list);
    ASSERT_TRUE(QFile::link(lockPath, folder + QStringLiteral("ссылка.adf")));
    ASSERT_EQ(::link(QFile::encodeName(lockPath).constData(),
                     QFile::encodeName(folder + QStringLiteral("вторая.adf")).constData()),
              0);
    const QString none = testenv::MakeTempFolder(QStringLiteral("whole-lock-told-none"));
    const struct Case {
        QString path;
        bool lock;
    } cases[] = {
        {lockPath, true},
        {folder + QStringLiteral("ссылка.adf"), true},
        {folder + QStringLiteral("вторая.adf"), true},
        {none + QStringLiteral(".tervik.lock"), true},
        {list, false},
        {KeptCopyOf(list), false},
        {none + QStringLiteral("Новый.adf"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!LockFileRefusal(c.path).isEmpty(), c.lock) << c.path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(none + QStringLiteral(".tervik.lock")));
}

// A write in place that fails half way (the disk full, as a file size limit
// makes it) puts the old bytes back: the file keeps its bytes, owner, group,
// mode, ACL, inode and links, no kept copy stays beside it, and its owner
// reads it as it was; the next write within the limit writes whole.
TEST(WholeFile, AWriteInPlaceThatFailsHalfWayPutsTheOldBytesBack)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const struct Case {
        const char* name;
        mode_t mode;
        const char* acl;
        bool hardLink;
        int writer;
    } cases[] = {
        {"a group file written by another user", 0664, nullptr, false, 1},
        {"a 0600 file shared by an ACL, written by the user it names", 0600, "u:40002:rw-", false, 1},
        {"a hard link written by its owner", 0664, nullptr, true, 0},
    };
    const QByteArray old = QByteArray("старое значение\n").repeated(100);
    const QByteArray big(256 * 1024, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-inplace-full"));
        const QString path = folder + QStringLiteral("Банки.lst");
        const QString link = folder + QStringLiteral("Банки (ссылка).lst");
        ASSERT_EQ(WriteAs(0, path, old), QByteArray("written"));
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
        if (c.acl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(path, QString::fromUtf8(c.acl)));
        if (c.hardLink)
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        const Kept before = KeptOf(path);
        QStringList entries = Entries(folder);
        entries.removeAll(QString::fromLatin1(CSharedFileLock::kLockFileName));
        const QByteArray told = testenv::RunAsOfficeUser(c.writer, 022, [&] {
                                    signal(SIGXFSZ, SIG_IGN);
                                    const struct rlimit limit = {64 * 1024, 64 * 1024};
                                    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                                        return QByteArray("no limit");
                                    QString error;
                                    return WriteFileWhole(path, big, &error) ? QByteArray("written")
                                                                             : "refused: " + error.toUtf8();
                                }).out;
        EXPECT_EQ(told, "refused: " + QByteArray(std::strerror(EFBIG)));
        const Kept after = KeptOf(path);
        EXPECT_EQ(after.bytes, old);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode;
        EXPECT_EQ(after.acl, before.acl);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.links, before.links);
        QStringList now = Entries(folder);
        now.removeAll(QString::fromLatin1(CSharedFileLock::kLockFileName));
        EXPECT_EQ(now, entries) << "no kept copy stays beside the file";
        EXPECT_EQ(ReadAs(0, path), old);
        EXPECT_EQ(WriteAs(c.writer, path, "новое"), QByteArray("written"));
        EXPECT_EQ(KeptOf(path).inode, before.inode);
        EXPECT_EQ(ReadAs(0, path), QByteArray("новое"));
    }
}

namespace {

// Office user `which` writes `bytes` through `path` and is killed by the
// system once the file has grown to `limit` bytes (its files may hold no
// more, and SIGXFSZ ends it): a write cut off halfway, with no end, no
// release and no removal. The signal that ended the writer, or -1.
int CutOffWriteAs(int which, const QString& path, const QByteArray& bytes, qint64 limit)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!testenv::BecomeOfficeUser(which, 022))
            _exit(3);
        signal(SIGXFSZ, SIG_DFL);
        const struct rlimit fileSize = {rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(4);
        (void)WriteFileWhole(path, bytes);
        _exit(0); // the write ended: not what the test asks for
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// A write by office user `which` that must have ended normally: "written",
// "refused: REASON", or what went wrong with the child.
QByteArray SaveAs(int which, const QString& path, const QByteArray& bytes)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, 022, [&] {
        QString error;
        return WriteFileWhole(path, bytes, &error) ? QByteArray("written") : "refused: " + error.toUtf8();
    });
    return run.code == 0 ? run.out : "the child ended with " + QByteArray::number(run.code) + ": " + run.err;
}

// A reading by office user `which` that must have ended normally.
QByteArray OpenAs(int which, const QString& path)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, 022, [&] {
        const FileRead read = ReadFileWhole(path);
        return read.IsRead()                                    ? read.bytes
               : read.status == FileRead::Status::Unreadable ? QByteArray("unreadable")
                                                             : QByteArray("missing");
    });
    return run.code == 0 ? run.out : "the child ended with " + QByteArray::number(run.code) + ": " + run.err;
}

// Whether a record of a write in place is kept on the file.
bool HasInPlaceRecord(const QString& path)
{
    return getxattr(QFile::encodeName(path).constData(), "user.tervik.inplace", nullptr, 0) >= 0;
}

// The hidden whole copies kept beside files in a folder.
QStringList CopiesIn(const QString& folder)
{
    QStringList copies;
    for (const QString& name : Entries(folder))
        if (name.endsWith(QLatin1String(".tervik-copy")))
            copies << name;
    return copies;
}

} // namespace

// A write in place cut off halfway (the writer killed by the system with
// half the new bytes written), then a third user and the owner going on
// through the names of the file: the copy belongs to the file, whichever
// name it is reached by (two names in one folder, in two folders), and to
// the one write it guards. The next opening through the other name puts it
// back; a later save through either name is never undone by it; in a sticky
// folder, where the cut-off writer's copy cannot be removed by the others,
// the owner's save is told stored and stays, and so does every later one.
// Each file keeps its owner, group, mode, ACL and links throughout.
TEST(WholeFile, AKeptCopyBelongsToTheFileAndGuardsOneWriteOnly)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    enum class Names { OneFolder, TwoFolders, Sticky };
    const struct Case {
        const char* name;
        Names names;
        mode_t mode;
        const char* acl;
    } cases[] = {
        {"two names of one file in one folder", Names::OneFolder, 0664, nullptr},
        {"two names of one file in two folders", Names::TwoFolders, 0664, nullptr},
        {"two names in two folders, the file shared by an ACL", Names::TwoFolders, 0640,
         "u:40002:rw-,u:40003:rw-"},
        {"the owner's template in a sticky folder", Names::Sticky, 0664, nullptr},
    };
    const QByteArray old = QByteArray("старое значение\n").repeated(64);
    const QByteArray cut = QByteArray("новое значение, которое не дописано\n").repeated(8000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-names"));
        QString first = folder + QStringLiteral("a.lst");
        QString second = folder + QStringLiteral("b.lst");
        if (c.names == Names::TwoFolders) {
            ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("x")) && QDir(folder).mkdir(QStringLiteral("y")));
            for (const char* sub : {"x", "y"}) {
                const QByteArray name = QFile::encodeName(folder + QLatin1String(sub));
                ASSERT_EQ(chown(name.constData(), 0, testenv::kOfficeGroup), 0);
                ASSERT_EQ(chmod(name.constData(), 02775), 0);
            }
            first = folder + QStringLiteral("x/t.adf");
            second = folder + QStringLiteral("y/t.adf");
        }
        if (c.names == Names::Sticky) {
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 03775), 0);
            second = first;
        }
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      bool made = WriteFileWhole(first, old) && chmod(QFile::encodeName(first).constData(), c.mode) == 0;
                      if (made && second != first)
                          made = link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()) == 0;
                      return QByteArray(made ? "made" : "not made");
                  }).out,
                  "made");
        if (c.acl != nullptr)
            ASSERT_TRUE(testenv::SetAcl(first, QString::fromUtf8(c.acl)));
        const Kept before = KeptOf(first);
        auto expectTheFileAsMade = [&](const char* when, bool sameInode) {
            SCOPED_TRACE(when);
            const Kept now = KeptOf(first);
            EXPECT_EQ(now.owner, before.owner);
            EXPECT_EQ(now.group, before.group);
            EXPECT_EQ(now.mode, before.mode) << std::oct << now.mode;
            EXPECT_EQ(now.acl, before.acl);
            EXPECT_EQ(now.links, before.links);
            if (sameInode)
                EXPECT_EQ(now.inode, before.inode);
            EXPECT_EQ(KeptOf(second).inode, now.inode) << "the names stay one file";
            EXPECT_FALSE(HasInPlaceRecord(first)) << "no write in place is left pending";
        };

        // User 2 writes through the first name and is cut off halfway.
        ASSERT_EQ(CutOffWriteAs(1, first, cut, 64 * 1024), SIGXFSZ);
        ASSERT_EQ(testenv::ReadFileBytes(first), cut.left(64 * 1024)) << "the write was cut off halfway";
        // User 3 opens the second name: the file as it was whole.
        EXPECT_EQ(OpenAs(2, second), old);
        expectTheFileAsMade("after the copy was put back", true);
        EXPECT_EQ(testenv::ReadFileBytes(first), old);
        // User 3 saves through the second name; the owner opens the first:
        // the save is there, and stays through the owner's save.
        EXPECT_EQ(SaveAs(2, second, "сохранено третьим"), QByteArray("written"));
        EXPECT_EQ(OpenAs(0, first), QByteArray("сохранено третьим"));
        EXPECT_EQ(OpenAs(1, first), QByteArray("сохранено третьим"));
        EXPECT_EQ(SaveAs(0, first, "сохранено владельцем"), QByteArray("written"));
        EXPECT_EQ(OpenAs(2, second), QByteArray("сохранено владельцем"));
        EXPECT_EQ(SaveAs(2, second, "снова третьим"), QByteArray("written"));
        EXPECT_EQ(OpenAs(0, first), QByteArray("снова третьим"));
        EXPECT_EQ(OpenAs(1, second), QByteArray("снова третьим"));
        // A file of one name that is its owner's gets a new version
        // renamed into place; every other is written in place.
        expectTheFileAsMade("after the saves", c.names != Names::Sticky);
        EXPECT_EQ(testenv::ReadFileBytes(first), QByteArray("снова третьим"));
        if (c.names != Names::Sticky) {
            EXPECT_EQ(CopiesIn(folder + (c.names == Names::TwoFolders ? QStringLiteral("x/") : QString())),
                      QStringList()) << "no copy stays where the next writer may remove it";
        }
    }
}

// A reader waits for a write in place to end, whichever name of the file
// the write goes through (the file's own lock): a reader of the other name
// that has begun while the file is half written reads it whole once the
// writer is done, never the half. The writer keeps no copy here, so only
// the wait keeps the reader from the half.
TEST(WholeFile, AReaderWaitsForAWriteInPlaceThroughAnyNameOfTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-wait"));
        QString first = folder + QStringLiteral("a.lst");
        QString second = folder + QStringLiteral("b.lst");
        if (twoFolders) {
            ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("x")) && QDir(folder).mkdir(QStringLiteral("y")));
            for (const char* sub : {"x", "y"}) {
                const QByteArray name = QFile::encodeName(folder + QLatin1String(sub));
                ASSERT_EQ(chown(name.constData(), 0, testenv::kOfficeGroup), 0);
                ASSERT_EQ(chmod(name.constData(), 02775), 0);
            }
            first = folder + QStringLiteral("x/t.adf");
            second = folder + QStringLiteral("y/t.adf");
        }
        const QByteArray whole = QByteArray("новое значение целиком\n").repeated(200);
        ASSERT_TRUE(testenv::WriteFileBytes(first, "старое"));
        ASSERT_EQ(chown(QFile::encodeName(first).constData(), testenv::kOfficeUsers[0], testenv::kOfficeGroup), 0);
        ASSERT_EQ(chmod(QFile::encodeName(first).constData(), 0664), 0);
        ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);

        int ready[2];
        int go[2];
        int said[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(said), 0);
        // User 2 writes in place through the first name as the writer does:
        // under the file's lock and its in-place lock; half, then the rest
        // once let go.
        const pid_t writer = fork();
        if (writer == 0) {
            if (!testenv::BecomeOfficeUser(1, 022))
                _exit(3);
            const CSharedFileLock lock(first);
            const CSharedFileLock inPlace(first, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
            const int fd = inPlace.FileDescriptor();
            const qsizetype half = whole.size() / 2;
            bool done = lock.IsHeld() && inPlace.IsHeld() && fd >= 0 && ftruncate(fd, 0) == 0
                        && pwrite(fd, whole.constData(), size_t(half), 0) == half;
            (void)!write(ready[1], done ? "1" : "0", 1);
            char c;
            (void)!read(go[0], &c, 1);
            done = done && pwrite(fd, whole.constData() + half, size_t(whole.size() - half), half) == whole.size() - half;
            _exit(done ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        ASSERT_EQ(c, '1');
        // User 3 reads through the second name.
        const pid_t reader = fork();
        if (reader == 0) {
            close(said[0]);
            if (!testenv::BecomeOfficeUser(2, 022))
                _exit(3);
            const FileRead read = ReadFileWhole(second);
            const QByteArray out = read.IsRead() ? read.bytes : QByteArray("unreadable");
            (void)!write(said[1], out.constData(), size_t(out.size()));
            close(said[1]);
            testenv::EndChild(0);
        }
        close(said[1]);
        // The writer is let go once the reader has answered (it did not
        // wait) or holds the file open to take its lock (it waits).
        const QString file = QFileInfo(second).canonicalFilePath();
        const auto holdsTheFile = [reader, &file] {
            const QDir fds(QStringLiteral("/proc/%1/fd").arg(reader));
            for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == file)
                    return true;
            return false;
        };
        for (;;) {
            struct pollfd answered = {said[0], POLLIN, 0};
            if (poll(&answered, 1, 5) != 0 || holdsTheFile())
                break;
        }
        (void)!write(go[1], "x", 1);
        QByteArray answer;
        char buffer[4096];
        for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, n);
        close(said[0]);
        int status = 0;
        ASSERT_EQ(waitpid(reader, &status, 0), reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader failed";
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
        EXPECT_EQ(answer, whole) << "the reader read the file half written";
        EXPECT_EQ(testenv::ReadFileBytes(second), whole);
        for (int* fds : {ready, go}) {
            close(fds[0]);
            close(fds[1]);
        }
    }
}

// A folder shared by an ACL with a user outside its group (no default ACL):
// whoever made the folder's lock file, a user of the group or the outsider,
// the other may lock and save every file he may write there; the lock file
// is made once and keeps its inode. A lock file made by an earlier version
// without the folder's named users is given them by its owner's next lock.
TEST(WholeFile, WhoeverMadeTheLockFileEveryoneWhoMayWriteTheFolderSaves)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    enum class Maker { Member, Outsider, EarlierVersion };
    for (const Maker maker : {Maker::Member, Maker::Outsider, Maker::EarlierVersion}) {
        SCOPED_TRACE(int(maker));
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-acl-lock"));
        ASSERT_TRUE(testenv::SetAcl(folder, QStringLiteral("u:40009:rwx")));
        const QString list = folder + QStringLiteral("Банки.lst");
        const QString group = folder + QStringLiteral("Общий.lst");
        ASSERT_EQ(WriteAs(0, list, "значение\n"), QByteArray("written"));
        ASSERT_EQ(chmod(QFile::encodeName(list).constData(), 0600), 0);
        ASSERT_TRUE(testenv::SetAcl(list, QStringLiteral("u:40009:rw-")));
        ASSERT_EQ(WriteAs(0, group, "общее\n"), QByteArray("written"));
        const Kept before = KeptOf(list);
        const QString lockPath = CSharedFileLock::LockPathOf(list);
        const auto lockAs = [&](int which) {
            auto lock = [&] {
                const CSharedFileLock held(group);
                return held.IsHeld() ? QByteArray("held") : "not held: " + held.Error().toUtf8();
            };
            return which < 0 ? RunAsOutsider(40009, 40009, 022, lock) : testenv::RunAsOfficeUser(which, 022, lock).out;
        };
        switch (maker) {
        case Maker::Member:
            ASSERT_EQ(lockAs(1), QByteArray("held"));
            break;
        case Maker::Outsider:
            ASSERT_EQ(lockAs(-1), QByteArray("held"));
            break;
        case Maker::EarlierVersion:
            // The group's lock file, as an earlier version made it.
            ASSERT_EQ(testenv::RunAsOfficeUser(1, 022, [&] {
                          const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL, 0664);
                          return QByteArray(fd >= 0 && close(fd) == 0 ? "made" : "not made");
                      }).out,
                      "made");
            EXPECT_TRUE(WriteAs(-1, list, "раньше").startsWith("refused: "));
            ASSERT_EQ(lockAs(1), QByteArray("held"));
            break;
        }
        struct stat made {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &made), 0);
        EXPECT_EQ(WriteAs(-1, list, "чужое\n"), QByteArray("written"));
        EXPECT_EQ(WriteAs(1, group, "групповое\n"), QByteArray("written"));
        EXPECT_EQ(WriteAs(0, list, "свое\n"), QByteArray("written"));
        EXPECT_EQ(WriteAs(-1, list, "снова чужое\n"), QByteArray("written"));
        EXPECT_EQ(WriteAs(2, group, "снова групповое\n"), QByteArray("written"));
        EXPECT_EQ(lockAs(-1), QByteArray("held"));
        EXPECT_EQ(lockAs(2), QByteArray("held"));
        const Kept after = KeptOf(list);
        EXPECT_EQ(after.bytes, QByteArray("снова чужое\n"));
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode;
        EXPECT_EQ(after.acl, before.acl);
        EXPECT_EQ(after.links, before.links);
        EXPECT_EQ(testenv::ReadFileBytes(group), QByteArray("снова групповое\n"));
        struct stat now {};
        ASSERT_EQ(stat(QFile::encodeName(lockPath).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, made.st_ino) << "never replaced";
        EXPECT_EQ(now.st_uid, made.st_uid);
        EXPECT_EQ(now.st_mode & made.st_mode & 07777, made.st_mode & 07777) << "never narrowed";
    }
}

// Copies an earlier version left beside a file (".NAME.tervik-copy", no
// record on the file), and copies whose file is gone, are judged, never put
// back blindly: one left by a write cut off (the file changed while the
// copy was fresh) is put back; one older than the file's last save by more
// than a write takes, an empty one, one that holds what the file holds,
// guards nothing and goes with the next write; a copy recorded on a file
// that was removed is never put back over a new file of that name.
TEST(WholeFile, CopiesOfEarlierVersionsAndOfGoneFilesAreJudged)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QByteArray whole = QByteArray("значение целиком\n").repeated(20);
    const struct Case {
        const char* name;
        QByteArray copy;
        qint64 age; // seconds before the file's last change
        bool putBack;
    } cases[] = {
        {"a fresh copy of a cut-off write", whole, 0, true},
        {"a copy older than the file's last save", whole, 3600, false},
        {"an empty copy", QByteArray(), 0, false},
        {"a copy of what the file holds", "половина", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-earlier"));
        const QString path = folder + QStringLiteral("Банки.lst");
        ASSERT_EQ(WriteAs(0, path, "половина"), QByteArray("written"));
        const QString copy = KeptCopyOf(path);
        ASSERT_TRUE(testenv::WriteFileBytes(copy, c.copy));
        ASSERT_EQ(chown(QFile::encodeName(copy).constData(), testenv::kOfficeUsers[1], testenv::kOfficeGroup), 0);
        ASSERT_EQ(chmod(QFile::encodeName(copy).constData(), 0664), 0);
        struct stat file {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &file), 0);
        const struct timespec times[2] = {{file.st_mtim.tv_sec - c.age, 0}, {file.st_mtim.tv_sec - c.age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);

        EXPECT_EQ(OpenAs(2, path), c.putBack ? whole : QByteArray("половина"));
        EXPECT_EQ(SaveAs(2, path, "новое"), QByteArray("written"));
        EXPECT_EQ(OpenAs(0, path), QByteArray("новое"));
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_EQ(KeptOf(path).owner, uid_t(testenv::kOfficeUsers[0]));
    }

    // A write cut off, then the file removed and another made under its
    // name: the new file is read and saved as it is.
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-orphan"));
    const QString path = folder + QStringLiteral("Банки.lst");
    ASSERT_EQ(WriteAs(0, path, "старое"), QByteArray("written"));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    ASSERT_EQ(CutOffWriteAs(1, path, QByteArray(256 * 1024, 'x'), 64 * 1024), SIGXFSZ);
    ASSERT_EQ(CopiesIn(folder).size(), 1);
    ASSERT_EQ(unlink(QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(SaveAs(2, path, "другой файл"), QByteArray("written"));
    EXPECT_EQ(OpenAs(0, path), QByteArray("другой файл"));
    EXPECT_EQ(OpenAs(1, path), QByteArray("другой файл"));
    EXPECT_EQ(SaveAs(1, path, "другой файл еще раз"), QByteArray("written"));
    EXPECT_EQ(testenv::ReadFileBytes(path), QByteArray("другой файл еще раз"));

    // A write cut off whose copy is gone (removed by hand): the file half
    // written is not read as if whole; a save makes it whole again.
    ASSERT_EQ(CutOffWriteAs(1, path, QByteArray(256 * 1024, 'x'), 64 * 1024), SIGXFSZ);
    for (const QString& copy : CopiesIn(folder))
        ASSERT_TRUE(QFile::remove(folder + copy));
    EXPECT_EQ(OpenAs(2, path), QByteArray("unreadable"));
    EXPECT_EQ(SaveAs(2, path, "снова целый"), QByteArray("written"));
    EXPECT_EQ(OpenAs(0, path), QByteArray("снова целый"));
    EXPECT_FALSE(HasInPlaceRecord(path));
}

// What a reader takes for a write in place cut off is only that: a writer
// stalled halfway (alive, its in-place lock held past the reader's wait)
// leaves the reader the file as its copy holds it, never half written; a
// write whose bytes all stand but whose record stayed (its writer stopped
// before removing it) is settled by the next reader, so that a later change
// by a program that keeps no record is never undone by the copy; a copy an
// earlier write left beside a name goes with the new file saved under it
// and is never read or put back in its place.
TEST(WholeFile, OnlyAWriteCutOffIsTakenBackAndNeverAHalfWrittenFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-stalled"));
    const QString first = folder + QStringLiteral("a.lst");
    const QString second = folder + QStringLiteral("b.lst");
    const QByteArray old = QByteArray("прежний список\n").repeated(10);
    const QByteArray big(256 * 1024, 'x');
    ASSERT_EQ(WriteAs(0, first, old), QByteArray("written"));
    ASSERT_EQ(chmod(QFile::encodeName(first).constData(), 0664), 0);
    ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);

    // A writer stalled halfway: the cut-off write's record and copy, and a
    // process holding the file's in-place lock until it is let go.
    ASSERT_EQ(CutOffWriteAs(1, first, big, 64 * 1024), SIGXFSZ);
    ASSERT_TRUE(HasInPlaceRecord(first));
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t stalled = fork();
    if (stalled == 0) {
        close(ready[0]);
        close(go[1]);
        const CSharedFileLock lock(first);
        const CSharedFileLock inPlace(first, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
        (void)!write(ready[1], lock.IsHeld() && inPlace.IsHeld() ? "1" : "0", 1);
        char c;
        (void)!read(go[0], &c, 1);
        _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    const QByteArray half = testenv::ReadFileBytes(first);
    EXPECT_NE(half, old);
    EXPECT_EQ(OpenAs(2, second), old) << "read half written while its writer stalled";
    EXPECT_EQ(testenv::ReadFileBytes(first), half) << "nothing is put back under a writer";
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(stalled, &status, 0), stalled);
    close(ready[0]);
    EXPECT_EQ(OpenAs(2, first), old);
    EXPECT_FALSE(HasInPlaceRecord(first));

    // A write whose bytes all stand, its record left on the file: read as
    // it is, and settled; a later change in place by a program that keeps
    // no record stays.
    ASSERT_EQ(CutOffWriteAs(1, first, big, 64 * 1024), SIGXFSZ);
    {
        const int fd = open(QFile::encodeName(first).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, big.constData(), size_t(big.size()), 0), big.size());
        ASSERT_EQ(ftruncate(fd, big.size()), 0);
        close(fd);
    }
    ASSERT_TRUE(HasInPlaceRecord(first));
    EXPECT_EQ(OpenAs(2, second), big);
    EXPECT_FALSE(HasInPlaceRecord(first)) << "a reader who may write settles an ended write";
    EXPECT_EQ(CopiesIn(folder), QStringList());
    {
        // In place, as a program that keeps no record writes (cp, an editor
        // keeping the links): the same inode, the stale record on it.
        QFile other(first);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(other.write("правка другой программой"), qint64(std::strlen("правка другой программой")));
        other.close();
    }
    EXPECT_EQ(OpenAs(0, second), QByteArray("правка другой программой"));
    EXPECT_EQ(OpenAs(1, first), QByteArray("правка другой программой"));

    // The same write whose record stayed, and the change in place by a
    // program that keeps no record made before anyone read the file: a
    // file no cut-off of that write could leave (longer than both versions,
    // shorter than the old one) is the change, never taken back.
    for (const QByteArray& change : {QByteArray(300 * 1024, 'y'), QByteArray("короче")}) {
        SCOPED_TRACE(change.size());
        ASSERT_EQ(SaveAs(0, first, old), QByteArray("written"));
        ASSERT_EQ(CutOffWriteAs(1, first, big, 64 * 1024), SIGXFSZ);
        const int fd = open(QFile::encodeName(first).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, big.constData(), size_t(big.size()), 0), big.size());
        ASSERT_EQ(ftruncate(fd, big.size()), 0);
        ASSERT_EQ(pwrite(fd, change.constData(), size_t(change.size()), 0), change.size());
        ASSERT_EQ(ftruncate(fd, change.size()), 0);
        close(fd);
        ASSERT_TRUE(HasInPlaceRecord(first));
        EXPECT_EQ(OpenAs(0, second), change);
        EXPECT_EQ(testenv::ReadFileBytes(first), change);
        EXPECT_FALSE(HasInPlaceRecord(first));
        EXPECT_EQ(CopiesIn(folder), QStringList());
    }

    // A copy an earlier write left beside a name where no file is: the new
    // file saved under that name is what everyone reads.
    const QString fresh = folder + QStringLiteral("Новый.lst");
    const QString orphan = KeptCopyOf(fresh);
    ASSERT_TRUE(testenv::WriteFileBytes(orphan, "копия давно удаленного файла"));
    ASSERT_EQ(chown(QFile::encodeName(orphan).constData(), testenv::kOfficeUsers[1], testenv::kOfficeGroup), 0);
    ASSERT_EQ(chmod(QFile::encodeName(orphan).constData(), 0664), 0);
    EXPECT_EQ(SaveAs(0, fresh, "новый файл"), QByteArray("written"));
    EXPECT_EQ(OpenAs(2, fresh), QByteArray("новый файл"));
    EXPECT_EQ(OpenAs(0, fresh), QByteArray("новый файл"));
    EXPECT_FALSE(QFileInfo::exists(orphan) && QFileInfo(orphan).size() > 0);
}

// The first thing after a write in place cut off halfway is a save (no
// opening before it), by whichever way that save writes: the owner's new
// version renamed into place, another user's write in place, a write
// through another name of the file. The save is what everyone reads
// afterwards; the cut-off write's copy is never put back over it.
TEST(WholeFile, ASaveRightAfterACutOffWriteIsNeverUndone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const struct Case {
        const char* name;
        int saver;
        bool throughLink;
    } cases[] = {
        {"the owner's new version", 0, false},
        {"another user's write in place", 2, false},
        {"the owner, through another name", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-save-after"));
        const QString path = folder + QStringLiteral("Банки.lst");
        const QString link = folder + QStringLiteral("Счета.lst");
        ASSERT_EQ(SaveAs(0, path, "старое"), QByteArray("written"));
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
        if (c.throughLink)
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        const Kept before = KeptOf(path);
        ASSERT_EQ(CutOffWriteAs(1, path, QByteArray(256 * 1024, 'x'), 64 * 1024), SIGXFSZ);
        EXPECT_EQ(SaveAs(c.saver, c.throughLink ? link : path, "сохранено"), QByteArray("written"));
        for (int reader : {0, 1, 2})
            EXPECT_EQ(OpenAs(reader, path), QByteArray("сохранено")) << reader;
        EXPECT_EQ(SaveAs(1, path, "еще раз"), QByteArray("written"));
        EXPECT_EQ(OpenAs(0, c.throughLink ? link : path), QByteArray("еще раз"));
        const Kept after = KeptOf(path);
        EXPECT_EQ(after.bytes, QByteArray("еще раз"));
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.links, before.links);
        EXPECT_FALSE(HasInPlaceRecord(path));
        EXPECT_EQ(CopiesIn(folder), QStringList());
    }
}

namespace {

// A file system that keeps no user extended attributes (the record of a
// write in place cannot be set): while set, this program's own attributes
// are refused as such a file system refuses them (the system's ACLs still
// go through).
bool g_noUserAttributes = false;

} // namespace

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    using Real = int (*)(int, const char*, const void*, size_t, int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsetxattr"));
    if (g_noUserAttributes && std::strncmp(name, "user.", 5) == 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(fd, name, value, size, flags);
}

namespace {

// Where set, a writer's files may grow no further than this once its kept
// copy is to take its name beside the file (the system then ends the
// writer): a write in place cut off after its copy and the bytes it was to
// write were kept whole, whatever their size.
rlim_t g_cutOffOnceCopied = 0;

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    using Real = int (*)(const char*, const char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "rename"));
    const int renamed = real(from, to);
    const size_t size = std::strlen(to);
    const auto endsWith = [&](const char* end) {
        return size >= std::strlen(end) && std::strcmp(to + size - std::strlen(end), end) == 0;
    };
    if (g_cutOffOnceCopied != 0 && endsWith(".tervik-copy") && !endsWith(".tervik-copy.tervik-copy")) {
        const struct rlimit limit = {g_cutOffOnceCopied, g_cutOffOnceCopied};
        (void)setrlimit(RLIMIT_FSIZE, &limit);
    }
    return renamed;
}

// Where the file system keeps no record on the file, the copy takes the
// earlier form beside the file's name: in a sticky folder a copy that the
// cut-off writer left there (his, so nobody else may remove or replace it)
// is made void by the next reader, and every later write in place by the
// others keeps its copy all the same (written into the void one) and is
// told stored; what is told stored is what everyone reads after, and a
// later write cut off is put back from that copy.
TEST(WholeFile, WithoutRecordsOnTheFileEverySaveInAStickyFolderStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    g_noUserAttributes = true;
    struct Restore {
        ~Restore()
        {
            g_noUserAttributes = false;
            g_cutOffOnceCopied = 0;
        }
    } restore;
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-noxattr"));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 03775), 0);
    const QString path = folder + QStringLiteral("Банки.lst");
    const QByteArray old = QByteArray("старое значение\n").repeated(64);
    ASSERT_EQ(SaveAs(0, path, old), QByteArray("written"));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    const Kept before = KeptOf(path);
    g_cutOffOnceCopied = 64 * 1024;
    ASSERT_EQ(CutOffWriteAs(1, path, QByteArray(256 * 1024, 'x'), 1024 * 1024), SIGXFSZ);
    g_cutOffOnceCopied = 0;
    ASSERT_FALSE(HasInPlaceRecord(path));
    ASSERT_TRUE(CopiesIn(folder).contains(QStringLiteral(".Банки.lst.tervik-copy")));
    EXPECT_EQ(OpenAs(2, path), old);
    for (const int saver : {0, 2, 0}) {
        SCOPED_TRACE(saver);
        const QByteArray saved = "сохранено пользователем " + QByteArray::number(saver);
        EXPECT_EQ(SaveAs(saver, path, saved), QByteArray("written"));
        for (const int reader : {0, 1, 2})
            EXPECT_EQ(OpenAs(reader, path), saved) << reader;
    }
    // The copy the cut-off writer left, refilled by a later write, guards
    // that write: cut off too, it is put back.
    g_cutOffOnceCopied = 64 * 1024;
    ASSERT_EQ(CutOffWriteAs(2, path, QByteArray(256 * 1024, 'y'), 1024 * 1024), SIGXFSZ);
    g_cutOffOnceCopied = 0;
    EXPECT_EQ(OpenAs(1, path), QByteArray("сохранено пользователем 0"));
    const Kept after = KeptOf(path);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.inode, before.inode);
}

// Where the file system keeps no record on the file, a write in place cut
// off through one name of a file (a hard link in the same folder or in
// another) and a later save through the other name, which finds no copy
// beside its name: the first name's copy is judged by what the file holds,
// never by its time, so the save stays; the cut-off write alone is put
// back.
TEST(WholeFile, WithoutRecordsOnTheFileASaveThroughAnotherNameStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    g_noUserAttributes = true;
    struct Restore {
        ~Restore()
        {
            g_noUserAttributes = false;
            g_cutOffOnceCopied = 0;
        }
    } restore;
    const QByteArray old = QByteArray("старое значение\n").repeated(64);
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-noxattr-names"));
        QString first = folder + QStringLiteral("a.lst");
        QString second = folder + QStringLiteral("b.lst");
        if (twoFolders) {
            for (const char* sub : {"x", "y"}) {
                ASSERT_TRUE(QDir(folder).mkdir(QLatin1String(sub)));
                const QByteArray name = QFile::encodeName(folder + QLatin1String(sub));
                ASSERT_EQ(chown(name.constData(), 0, testenv::kOfficeGroup), 0);
                ASSERT_EQ(chmod(name.constData(), 02775), 0);
            }
            first = folder + QStringLiteral("x/t.adf");
            second = folder + QStringLiteral("y/t.adf");
        }
        ASSERT_EQ(SaveAs(0, first, old), QByteArray("written"));
        ASSERT_EQ(chmod(QFile::encodeName(first).constData(), 0664), 0);
        ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        // Cut off, then put back through the same name: the copy guards it.
        g_cutOffOnceCopied = 64 * 1024;
        ASSERT_EQ(CutOffWriteAs(1, first, QByteArray(256 * 1024, 'x'), 1024 * 1024), SIGXFSZ);
        g_cutOffOnceCopied = 0;
        ASSERT_EQ(testenv::ReadFileBytes(first).size(), 64 * 1024) << "the write was cut off";
        EXPECT_EQ(OpenAs(2, first), old);
        // Cut off again, then saved through the other name, then opened
        // through the first: the save.
        g_cutOffOnceCopied = 64 * 1024;
        ASSERT_EQ(CutOffWriteAs(1, first, QByteArray(256 * 1024, 'x'), 1024 * 1024), SIGXFSZ);
        g_cutOffOnceCopied = 0;
        EXPECT_EQ(SaveAs(2, second, "сохранено"), QByteArray("written"));
        for (const int reader : {0, 1, 2})
            EXPECT_EQ(OpenAs(reader, first), QByteArray("сохранено")) << reader;
        EXPECT_EQ(SaveAs(0, first, "еще раз"), QByteArray("written"));
        EXPECT_EQ(OpenAs(2, second), QByteArray("еще раз"));
        EXPECT_EQ(KeptOf(first).links, nlink_t(2));
        EXPECT_EQ(CopiesIn(QFileInfo(first).absolutePath()), QStringList());
    }
}

// A folder shared by an ACL with a named writer whose own group may only
// read it (2755 plus u:USER:rwx: the mode's group bits then show the ACL's
// mask, rwx): what a writer makes there — a file, the lock file — gives the
// folder's group what the folder gives it, reading only; the named writer
// still locks and saves.
TEST(WholeFile, AFolderWhoseGroupMayOnlyReadGivesItsGroupNoWriteThroughItsMask)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("whole-acl-readers"));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 02755), 0);
    ASSERT_TRUE(testenv::SetAcl(folder, QStringLiteral("u:40001:rwx,u:40009:rwx")));
    const QString list = folder + QStringLiteral("Банки.lst");
    ASSERT_EQ(WriteAs(0, list, "значение\n"), QByteArray("written"));
    ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                  const CSharedFileLock held(list);
                  return QByteArray(held.IsHeld() ? "held" : "not held");
              }).out,
              "held");
    for (const QString& made : {list, CSharedFileLock::LockPathOf(list)}) {
        SCOPED_TRACE(made.toStdString());
        EXPECT_EQ(testenv::RunAsOfficeUser(1, 022, [&] {
                      const int fd = open(QFile::encodeName(made).constData(), O_WRONLY);
                      if (fd >= 0)
                          close(fd);
                      return QByteArray(fd >= 0 ? "opened for writing" : "refused");
                  }).out,
                  "refused");
    }
    ASSERT_TRUE(testenv::SetAcl(list, QStringLiteral("u:40009:rw-")));
    EXPECT_EQ(WriteAs(-1, list, "чужое\n"), QByteArray("written"));
    EXPECT_EQ(testenv::ReadFileBytes(list), QByteArray("чужое\n"));
}
