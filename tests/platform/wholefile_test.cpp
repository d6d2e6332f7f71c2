// Files written whole: a failed write keeps the old file and says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/archive.h"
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
// other users' files from this user (sticky) is said as such. Another
// user's file made at the default mask in the group's folder (made with the
// folder's rights) is written, and keeps its rights and group.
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
        {"another user's file in a sticky folder", 0, nullptr, true, "sticky"},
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
        EXPECT_EQ(Entries(folder), entries) << "nothing left beside the file";
    }
}

// What a program makes in a data folder gets the folder's group and its
// group rights whatever the user's mask, and a new version of a file gets the
// file's rights, the group's widened to what the folder gives, never
// narrowed; a file's ACL stays as it was. A folder made there is the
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
        {"0644 file rewritten, group folder", 02775, 0644, nullptr, 0664},
        {"0600 file rewritten, group folder", 02775, 0600, nullptr, 0660},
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
