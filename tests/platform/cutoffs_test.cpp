// Writes in place cut off at every point, readers and writers stalled at the
// worst moment: the writer's calls (pwrite, ftruncate) and the reader's look
// at the record (fgetxattr) are wrapped in this program, which is why these
// cases have a test program of their own. Each case waits on pipes and
// processes; the only time in them is the product's own lock wait.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/wholefile.h"

namespace {

// AtBytes, BeforeTruncate and InCopy kill the writer at that point. PowerLoss reports writes as
// done without doing them, truncates for real and then dies, which leaves the new size over old
// data. StallHalf waits on a pipe in the middle of a write to the target; StallInCopyThenHalf
// first waits at the copy and then does the same.
enum class Cut { None, AtBytes, BeforeTruncate, InCopy, PowerLoss, StallHalf, StallInCopyThenHalf };
// The file is known by its inode, so the wrappers recognise it through any descriptor or hard
// link. Tests set it before they fork, and the children inherit it; 0 means no target.
ino_t g_target = 0;
// Set only in a forked writer, so the test process itself and its readers always write normally.
Cut g_cut = Cut::None;
// Used by AtBytes only: how much of the first write to the target reaches the file.
qint64 g_cutBytes = 0;
// writer side
int g_stalledFd = -1; // writer -> test: holding the in-place lock, stalled
int g_goFd = -1;      // -> writer: go on
int g_halfFd = -1;    // writer -> : half written
int g_resumeFd = -1;  // -> writer: finish
// reader side
bool g_readerHook = false;
// The reader writes a byte to g_readerGo to let the writer go on, then waits on g_readerHalf until
// the writer has got far enough.
int g_readerGo = -1;
int g_readerHalf = -1;

bool IsTarget(int fd)
{
    struct stat st {};
    return g_target != 0 && fstat(fd, &st) == 0 && st.st_ino == g_target;
}

// The copy is made during the write, so its inode cannot be noted beforehand; its name is looked
// up through /proc instead. readlink does not end the text with a zero, hence the byte kept free
// for it.
bool IsCopy(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char to[4096];
    const ssize_t n = readlink(link, to, sizeof to - 1);
    if (n < 0)
        return false;
    to[n] = 0;
    return std::strstr(to, ".tervik-copy") != nullptr;
}

using RealPwrite = ssize_t (*)(int, const void*, size_t, off_t);
// RTLD_NEXT finds the library's function behind the wrapper of the same name in this program.
// Calling pwrite by name here would recurse.
RealPwrite RealPw()
{
    static const RealPwrite real = reinterpret_cast<RealPwrite>(dlsym(RTLD_NEXT, "pwrite"));
    return real;
}

} // namespace

// Takes the place of the library's pwrite for the whole program. Writes are sorted into three
// kinds: to the copy, to the target and to anything else, and the last goes straight through.
extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    if (g_cut == Cut::None)
        return RealPw()(fd, buf, count, offset);
    if (!IsTarget(fd) && IsCopy(fd)) {
        if (g_cut == Cut::InCopy) {
            (void)RealPw()(fd, buf, count / 2, offset);
            // SIGKILL cannot be caught, so no destructor or clean-up of the writer runs, just as
            // in a real crash.
            raise(SIGKILL);
        }
        if (g_cut == Cut::StallInCopyThenHalf && g_stalledFd >= 0) {
            (void)!write(g_stalledFd, "s", 1);
            // Stalls once only; further blocks of the copy go through, so that the writer gets on
            // to the target.
            g_stalledFd = -1;
            char c;
            (void)!read(g_goFd, &c, 1);
        }
        return RealPw()(fd, buf, count, offset);
    }
    if (!IsTarget(fd))
        return RealPw()(fd, buf, count, offset);
    switch (g_cut) {
    case Cut::AtBytes:
        // With 0 the writer dies before a single byte has changed. A limit above the size of this
        // block writes the block whole and then dies.
        if (g_cutBytes > 0)
            (void)RealPw()(fd, buf, size_t(std::min<qint64>(g_cutBytes, qint64(count))), offset);
        raise(SIGKILL);
        return -1;
    case Cut::PowerLoss:
        return ssize_t(count); // never reached the disk
    case Cut::StallHalf:
    case Cut::StallInCopyThenHalf: {
        // The first half is in the file before the signal goes out, so whoever receives it finds
        // old and new bytes mixed. The wait ends on a byte or when the last write end of the pipe
        // is closed. The sum is returned, so the caller sees one complete write.
        const ssize_t half = RealPw()(fd, buf, count / 2, offset);
        (void)!write(g_halfFd, "h", 1);
        char c;
        (void)!read(g_resumeFd, &c, 1);
        const ssize_t rest = RealPw()(fd, static_cast<const char*>(buf) + half, count - size_t(half), offset + half);
        return half + rest;
    }
    default:
        return RealPw()(fd, buf, count, offset);
    }
}

extern "C" int ftruncate(int fd, off_t length)
{
    using Real = int (*)(int, off_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "ftruncate"));
    // All new bytes are written by now, but a file that was longer still has its old tail.
    if (IsTarget(fd) && g_cut == Cut::BeforeTruncate)
        raise(SIGKILL);
    const int done = real(fd, length);
    // Dies after the real truncation: the size is the new one, while the skipped writes left the
    // old bytes.
    if (IsTarget(fd) && g_cut == Cut::PowerLoss)
        raise(SIGKILL);
    return done;
}

// Lets the writer move exactly between the reader's look at the record and what it does next. The
// real call comes first, so the reader goes on with an answer that may already be out of date.
extern "C" ssize_t fgetxattr(int fd, const char* name, void* value, size_t size)
{
    using Real = ssize_t (*)(int, const char*, void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fgetxattr"));
    const ssize_t r = real(fd, name, value, size);
    const int e = errno;
    if (g_readerHook && std::strcmp(name, "user.tervik.inplace") == 0 && IsTarget(fd)) {
        // Cleared before waiting: a second look by the same reader must not wait for a signal that
        // has already been used up.
        g_readerHook = false;
        (void)!write(g_readerGo, "g", 1);
        char c;
        (void)!read(g_readerHalf, &c, 1);
    }
    // The pipe calls may change errno, and the caller needs the one that belongs to the attribute
    // call.
    errno = e;
    return r;
}

namespace {

// A missing file gives 0, which IsTarget takes as no target.
ino_t InodeOf(const QString& path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A size of 0 asks only for the length of the value, so an empty record counts as present too. On
// a mount without extended attributes this is false.
bool HasRecord(const QString& path)
{
    return getxattr(QFile::encodeName(path).constData(), "user.tervik.inplace", nullptr, 0) >= 0;
}

// Hidden files are listed too, so a copy whose name begins with a dot would be counted.
QStringList Copies(const QString& folder)
{
    QStringList out;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (n.endsWith(QLatin1String(".tervik-copy")))
            out << n;
    return out;
}

// The outcome comes back as text, a refusal or a failed child included, so that a failed
// comparison shows what happened.
QByteArray Save(int which, const QString& path, const QByteArray& bytes)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, 022, [&] {
        QString error;
        return WriteFileWhole(path, bytes, &error) ? QByteArray("written") : "refused: " + error.toUtf8();
    });
    return run.code == 0 ? run.out : "child ended " + QByteArray::number(run.code);
}

// Reading is not passive: where a cut-off write is found, this call may put the old content back
// into the file. Tests that need the raw state use testenv::ReadFileBytes first.
QByteArray Open(int which, const QString& path)
{
    const testenv::ChildRun run = testenv::RunAsOfficeUser(which, 022, [&] {
        const FileRead read = ReadFileWhole(path);
        return read.IsRead() ? read.bytes
                             : read.status == FileRead::Status::Unreadable ? QByteArray("unreadable")
                                                                          : QByteArray("missing");
    });
    return run.code == 0 ? run.out : "child ended " + QByteArray::number(run.code);
}

// User `which` writes with cut `cut`; the signal that ended him.
int CutWrite(int which, const QString& path, const QByteArray& bytes, Cut cut, qint64 at)
{
    // Noted before the fork and on each call, because a save by the owner may have put a new file
    // under the same name.
    g_target = InodeOf(path);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!testenv::BecomeOfficeUser(which, 022))
            _exit(3);
        // Set after the change of user, in the child alone. A writer that exits by itself, also
        // because it could not change user, makes the function return -1, and the callers'
        // comparison with SIGKILL fails.
        g_cut = cut;
        g_cutBytes = at;
        (void)WriteFileWhole(path, bytes);
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// Where set, folders are made there (a mount that keeps no extended
// attributes: bindfs --xattr-none).
QString g_base;

QString MakeFolder(const QString& hint)
{
    if (g_base.isEmpty())
        return testenv::MakeOfficeFolder(hint);
    // The counter gives each call its own folder, such as shape-1 and then shape-2, so no copies
    // from an earlier case are found. The folder gets the office group and the setgid bit, so
    // files made in it belong to that group.
    static int n = 0;
    const QString folder = g_base + QStringLiteral("/%1-%2/").arg(hint).arg(++n);
    QDir().mkpath(folder);
    (void)!chown(QFile::encodeName(folder).constData(), 0, testenv::kOfficeGroup);
    (void)!chmod(QFile::encodeName(folder).constData(), 02775);
    return folder;
}

// User 0 makes the file and so owns it. Mode 0664 then lets the other office users write into it,
// which is what the cut and stalled writers do.
QString MakeFile(const QString& hint, const QByteArray& old)
{
    const QString folder = MakeFolder(hint);
    const QString path = folder + QStringLiteral("Список.lst");
    EXPECT_EQ(Save(0, path, old), QByteArray("written"));
    EXPECT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    return path;
}

} // namespace

// A genuine cut-off in every shape is taken back.
void EveryShape()
{
    // One line is 34 bytes in UTF-8, so mid is 1360 bytes. The new contents are longer (2720),
    // shorter, equally long or empty, as the mix of old and new bytes left by a cut differs for
    // each.
    const QByteArray mid = QByteArray("старое содержимое\n").repeated(40);
    struct Case {
        const char* name;
        QByteArray old;
        QByteArray now;
        Cut cut;
        qint64 at;
    } cases[] = {
        {"longer, 0 bytes", mid, mid + mid, Cut::AtBytes, 0},
        {"longer, middle", mid, mid + mid, Cut::AtBytes, mid.size() + 7},
        {"longer, inside old", mid, QByteArray(mid.size() * 2, 'n'), Cut::AtBytes, 11},
        {"longer, before truncate", mid, mid + mid, Cut::BeforeTruncate, 0},
        {"shorter, 0 bytes", mid, "коротко", Cut::AtBytes, 0},
        {"shorter, middle", mid, QByteArray(100, 'n'), Cut::AtBytes, 50},
        {"shorter, before truncate", mid, QByteArray(100, 'n'), Cut::BeforeTruncate, 0},
        {"same, middle", mid, QByteArray(mid.size(), 'n'), Cut::AtBytes, 99},
        {"same, before truncate", mid, QByteArray(mid.size(), 'n'), Cut::BeforeTruncate, 0},
        {"empty new, before truncate", mid, QByteArray(), Cut::BeforeTruncate, 0},
        {"cut while making the copy", mid, QByteArray(100, 'n'), Cut::InCopy, 0},
        {"shorter, power loss (truncated, data lost)", mid, QByteArray(100, 'n'), Cut::PowerLoss, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile(QStringLiteral("shape"), c.old);
        ASSERT_EQ(CutWrite(1, path, c.now, c.cut, c.at), SIGKILL);
        // Read raw, before a reader can repair it. A longer text cut before the truncation already
        // stands complete, so the new one is wanted; 100 new bytes over 1360 old ones still have
        // the old tail, so the old one is wanted.
        const QByteArray left = testenv::ReadFileBytes(path);
        // Where every new byte stands, the write ended: it is what is read.
        const QByteArray want = left == c.now ? c.now : c.old;
        const QByteArray got = Open(2, path);
        EXPECT_TRUE(got == want) << "left " << left.size() << " bytes, read " << got.size() << " bytes, want "
                                 << want.size() << (want == c.old ? " (old)" : " (new)");
        // Returning the right bytes is not enough: the reader must also have put the file itself
        // right and removed the record.
        EXPECT_TRUE(testenv::ReadFileBytes(path) == want);
        EXPECT_FALSE(HasRecord(path));
    }
}

TEST(CutOffWrites, EveryShapeOfAGenuineCutOffIsTakenBack)
{
    if (geteuid() != 0)
        GTEST_SKIP();
    EveryShape();
}

TEST(CutOffWrites, WithoutAttributesEveryShapeAndTheOwnersSaveAfter)
{
    // Needs root and a folder, named by the environment, on a mount without extended attributes.
    // There the copy beside the file must serve without a record.
    if (geteuid() != 0 || qgetenv("TERVIK_NOXATTR_DIR").isEmpty())
        GTEST_SKIP();
    g_base = QString::fromLocal8Bit(qgetenv("TERVIK_NOXATTR_DIR"));
    EveryShape();
    // Cut off, then the owner saves by a new version; then cut off again by
    // another and read.
    const QByteArray old = QByteArray("старое\n").repeated(300);
    const QString path = MakeFile(QStringLiteral("owner"), old);
    ASSERT_EQ(CutWrite(1, path, QByteArray(100, 'n'), Cut::AtBytes, 50), SIGKILL);
    // Makes sure a copy is really there when the owner saves; otherwise the checks below would not
    // show that a leftover copy cannot undo a later save.
    ASSERT_FALSE(Copies(QFileInfo(path).absolutePath()).isEmpty());
    EXPECT_EQ(Save(0, path, "владелец"), QByteArray("written"));
    EXPECT_EQ(Open(2, path), QByteArray("владелец"));
    EXPECT_EQ(Open(0, path), QByteArray("владелец"));
    // The owner's save may have made a new file with other rights, so group writing is granted
    // again before user 1 cuts into it.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    ASSERT_EQ(CutWrite(1, path, QByteArray(100, 'm'), Cut::AtBytes, 50), SIGKILL);
    EXPECT_EQ(Open(2, path), QByteArray("владелец"));
    EXPECT_EQ(Copies(QFileInfo(path).absolutePath()), QStringList());
    // Later tests get folders that keep attributes again.
    g_base.clear();
}

// The put-back itself cut off (a reader with a file size limit,
// over a file a power loss left at the new size): the copy must stay.
TEST(CutOffWrites, APutBackCutOffIsNotTakenForAChangeSince)
{
    if (geteuid() != 0)
        GTEST_SKIP();
    const QByteArray old = QByteArray("старое содержимое\n").repeated(400); // ~12 KB
    const QString path = MakeFile(QStringLiteral("putback"), old);
    ASSERT_EQ(CutWrite(1, path, QByteArray(100, 'n'), Cut::PowerLoss, 0), SIGKILL);
    ASSERT_TRUE(HasRecord(path));
    ASSERT_EQ(QFileInfo(path).size(), 100);
    // A reader who may write puts it back and is stopped by the size limit.
    const pid_t pid = fork();
    if (pid == 0) {
        if (!testenv::BecomeOfficeUser(2, 022))
            _exit(3);
        // Ignored, so that a write at the size limit fails with an error instead of killing the
        // reader.
        signal(SIGXFSZ, SIG_IGN);
        // The old text is 400 lines of 34 bytes, 13600 in all, so the put-back stops after 4096
        // bytes.
        const struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        const FileRead read = ReadFileWhole(path);
        // The reader must still return the whole old text although it could not finish repairing
        // the file.
        _exit(read.IsRead() && read.bytes == old ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the limited reader got the copy";
    ASSERT_EQ(QFileInfo(path).size(), 4096) << "the put-back stopped at the limit";
    EXPECT_TRUE(HasRecord(path));
    // At 4096 bytes the file has neither the old size nor the 100 bytes of the cut write. It must
    // not pass for a file that some other program changed later, or the only whole copy would be
    // given up.
    const QByteArray got = Open(0, path);
    EXPECT_TRUE(got == old) << "a half put-back file was read: " << got.size() << " bytes of " << old.size()
                            << ", record left: " << HasRecord(path);
    EXPECT_TRUE(testenv::ReadFileBytes(path) == old);
    EXPECT_EQ(Copies(QFileInfo(path).absolutePath()), QStringList()) << "copy left";
}

// A writer stalled mid-write; readers who may and may not write,
// through another name; then the writer finishes.
TEST(CutOffWrites, AStalledWriterThatResumesKeepsItsWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP();
    const QByteArray old = QByteArray("старое\n").repeated(300);
    const QByteArray now = QByteArray("новое!\n").repeated(500);
    const QString path = MakeFile(QStringLiteral("stall"), old);
    const QString other = QFileInfo(path).absolutePath() + QStringLiteral("/другое имя.lst");
    // The lock, the record and the copy must work through either hard link, as both lead to the
    // same inode.
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // user 2 may read only
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);
    // The ACL comes after chmod on purpose: with an ACL in place, the group bits given to chmod
    // set its mask, and 0644 would cut the entry down to reading.
    ASSERT_TRUE(testenv::SetAcl(path, QStringLiteral("u:40002:rw-")));
    g_target = InodeOf(path);
    int half[2], resume[2];
    ASSERT_EQ(pipe(half), 0);
    ASSERT_EQ(pipe(resume), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        if (!testenv::BecomeOfficeUser(1, 022))
            _exit(3);
        g_cut = Cut::StallHalf;
        g_halfFd = half[1];
        g_resumeFd = resume[0];
        // The child's own write end must be closed, or the parent's close would never end the wait
        // on this pipe.
        close(resume[1]);
        _exit(WriteFileWhole(path, now) ? 0 : 1);
    }
    // With this end closed, a writer that dies early gives end of file below, and the test fails
    // instead of hanging.
    close(half[1]);
    close(resume[0]);
    char c = 0;
    ASSERT_EQ(read(half[0], &c, 1), 1);
    const QByteArray halfWritten = testenv::ReadFileBytes(path);
    EXPECT_NE(halfWritten, old);
    EXPECT_EQ(Open(2, path), old) << "reader who may not write";
    EXPECT_EQ(Open(0, other), old) << "owner through the other name";
    // The owner could write to the file, but the stalled writer is alive and holds the lock.
    // Putting the old text back now would mix with the rest of its write.
    EXPECT_EQ(testenv::ReadFileBytes(path), halfWritten) << "something was put back under the writer";
    // The end of the pipe wakes the writer; no byte is needed.
    close(resume[1]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Open(0, path), now);
    EXPECT_EQ(Open(2, other), now);
    EXPECT_FALSE(HasRecord(path));
    EXPECT_EQ(Copies(QFileInfo(path).absolutePath()), QStringList());
}

// The reader whose wait ran out looks at the record, then reads:
// the writer going on between the two (stalled while making its copy, then
// writing; stalled mid-write, then ending and dropping its copy).
TEST(CutOffWrites, AReaderAfterTheWaitNeverReadsHalfWrittenNorCallsItUnreadable)
{
    if (geteuid() != 0)
        GTEST_SKIP();
    const QByteArray old = QByteArray("старое\n").repeated(300);
    const QByteArray now = QByteArray("новое!\n").repeated(500);
    // In the first case the reader sees no record and the target then becomes half written. In the
    // second it sees the record, and the write ends and its copy goes before the reader can use
    // it.
    struct Case {
        const char* name;
        Cut stall;
    } cases[] = {
        {"stalled making its copy, writes half once the reader saw no record", Cut::StallInCopyThenHalf},
        {"stalled mid-write, ends once the reader saw its record", Cut::StallHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile(QStringLiteral("race"), old);
        g_target = InodeOf(path);
        int stalled[2], go[2], half[2], resume[2], done[2];
        ASSERT_EQ(pipe(stalled), 0);
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(half), 0);
        ASSERT_EQ(pipe(resume), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            if (!testenv::BecomeOfficeUser(1, 022))
                _exit(3);
            close(go[1]);
            g_cut = c.stall;
            g_stalledFd = stalled[1];
            g_goFd = go[0];
            // The parent waits for the first stall on one pipe in both cases. With StallHalf the
            // half-written state is that first stall, so its signal goes there; otherwise it goes
            // to the pipe the reader waits on.
            g_halfFd = c.stall == Cut::StallHalf ? stalled[1] : half[1];
            g_resumeFd = resume[0];
            close(resume[1]);
            const bool ok = WriteFileWhole(path, now);
            (void)!write(done[1], "d", 1);
            _exit(ok ? 0 : 1);
        }
        close(stalled[1]);
        close(resume[0]);
        close(done[1]);
        char ch = 0;
        ASSERT_EQ(read(stalled[0], &ch, 1), 1);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(2, 022, [&] {
            // Armed in the reader's process only. With StallHalf it resumes the writer and waits
            // until the whole write has returned; otherwise it releases the copy and waits until
            // the target is half written.
            g_readerHook = true;
            g_readerGo = c.stall == Cut::StallHalf ? resume[1] : go[1];
            g_readerHalf = c.stall == Cut::StallHalf ? done[0] : half[0];
            const FileRead read = ReadFileWhole(path);
            return read.IsRead() ? read.bytes : QByteArray("unreadable");
        });
        const QByteArray got = run.out;
        // Either whole version is right, as the read overlaps the write. A mixture or a report
        // that the file cannot be read is not.
        EXPECT_TRUE(got == old || got == now)
            << "read " << (got == "unreadable" ? QByteArray("'unreadable'") : QByteArray::number(got.size()) + " bytes").toStdString()
            << (got.size() > 100 && got.startsWith(now.left(got.size() / 2)) ? " (new bytes, then old: half written)" : "");
        // Releases a writer that is still waiting: in the first case for its second half, or in
        // either case if the reader never reached the record.
        close(resume[1]);
        close(go[1]);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(Open(0, path) == now);
        for (int fd : {stalled[0], go[0], half[0], half[1], done[0]})
            close(fd);
    }
}

#include "platform/sharedfilelock.h"

// A record whose write ended (or a file changed since by a program
// that keeps no record) stays on the file; something holds the in-place
// lock past the reader's wait (a settling reader or a writer still judging
// that record): the reader must not be given the version before that write.
TEST(CutOffWrites, AStaleRecordIsNotTrustedWhileTheLockIsHeld)
{
    if (geteuid() != 0)
        GTEST_SKIP();
    const QByteArray old = QByteArray("версия 0\n").repeated(300);
    const QByteArray saved = QByteArray("версия 1\n").repeated(600);
    const QByteArray later(64 * 1024 + 5, 'z'); // longer than both: never a cut-off
    // First the file holds just what the cut write was to store, as if that write had ended and
    // only its record stayed. Then it holds 65541 bytes that match neither version, as after a
    // save by another program.
    for (const QByteArray& holds : {saved, later}) {
        SCOPED_TRACE(holds.size());
        const QString path = MakeFile(QStringLiteral("stale"), old);
        ASSERT_EQ(CutWrite(1, path, saved, Cut::AtBytes, 100), SIGKILL);
        {
            // Opened without making a new file, so the inode and with it the record stay. The
            // wrappers let these calls through, as g_cut is None in this process.
            const int fd = open(QFile::encodeName(path).constData(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(pwrite(fd, holds.constData(), size_t(holds.size()), 0), holds.size());
            ASSERT_EQ(ftruncate(fd, holds.size()), 0);
            close(fd);
        }
        ASSERT_TRUE(HasRecord(path));
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            close(go[1]);
            const CSharedFileLock lock(path);
            // Held in a process of its own until the parent closes its end of go. The byte sent
            // says whether the lock was really obtained; without it the read below would prove
            // nothing.
            const CSharedFileLock inPlace(path, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
            (void)!write(ready[1], inPlace.IsHeld() ? "1" : "0", 1);
            char c;
            (void)!read(go[0], &c, 1);
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        ASSERT_EQ(c, '1');
        // The lock stays held during this whole read, so the reader's wait runs out and it must
        // judge the record by the file's contents.
        const QByteArray got = Open(2, path);
        EXPECT_TRUE(got == holds) << "read " << got.size() << " bytes" << (got == old ? " (the version before)" : "");
        close(go[1]);
        int status = 0;
        waitpid(holder, &status, 0);
        close(ready[0]);
    }
}
