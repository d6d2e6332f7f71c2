#include "common/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <signal.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

#ifdef TERVIK_SANITIZED
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace testenv {
namespace {
QString g_home;
int g_counter = 0;
// The home's path as plain characters that nothing frees: a sanitizer's death
// callback may run after the static destructors (LeakSanitizer reports when
// the program's exit handlers are done), when g_home is gone. With it the
// process that made the home: a child forked from the test program
// (RunWithFileSizeLimit) inherits the callback but must leave the home to the
// program that still runs in it.
struct HomeToRemove {
    char path[4096];
    pid_t owner;
} g_homeToRemove;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

// Removes the home with no memory of its own: also from a death callback.
// Only in the process that made it.
void RemoveHomePath()
{
    if (g_homeToRemove.path[0] != '\0' && getpid() == g_homeToRemove.owner)
        nftw(g_homeToRemove.path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

#ifdef TERVIK_SANITIZED
// Each sanitizer runtime that g++ links (libasan, libubsan) keeps its own
// death callback: the one the program's symbol reaches is the first library's
// alone, so every loaded runtime gets the callback through its own symbol.
int SetDeathCallbackIn(struct dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name == nullptr || (std::strstr(name, "libasan") == nullptr && std::strstr(name, "libubsan") == nullptr &&
                            std::strstr(name, "liblsan") == nullptr))
        return 0;
    if (void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
        using Setter = void (*)(void (*)());
        if (auto set = reinterpret_cast<Setter>(dlsym(library, "__sanitizer_set_death_callback")))
            set(RemoveHomePath);
        dlclose(library);
    }
    return 0;
}
#endif
} // namespace

void IsolateUserFolders()
{
    // In the temporary folder (TMPDIR, else /tmp).
    QByteArray templ = QFile::encodeName(QDir::tempPath()) + "/tervik-test-XXXXXX";
    const char* dir = mkdtemp(templ.data());
    if (!dir) {
        std::perror(templ.constData());
        std::abort();
    }
    g_home = QString::fromLocal8Bit(dir) + QLatin1Char('/');
    std::snprintf(g_homeToRemove.path, sizeof g_homeToRemove.path, "%s", dir);
    g_homeToRemove.owner = getpid();
    // Each test program has a home of its own; it goes when the program ends,
    // also when a sanitizer stops it (TERVIK_KEEP_TEST_HOME=1 keeps it for a
    // look at what a test left).
    if (qEnvironmentVariableIsEmpty("TERVIK_KEEP_TEST_HOME")) {
        std::atexit(RemoveHomePath);
#ifdef TERVIK_SANITIZED
        __sanitizer_set_death_callback(RemoveHomePath);
        dl_iterate_phdr(SetDeathCallbackIn, nullptr);
#endif
    }
    const QByteArray home = g_home.toLocal8Bit();
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + ".config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + ".local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + ".cache").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "Documents").constData(), 1);
    unsetenv("XDG_CONFIG_DIRS");
    setenv("LANG", "ru_RU.UTF-8", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
}

QString HomeFolder() { return g_home; }

QString UserShown(unsigned uid)
{
    const struct passwd* user = ::getpwuid(uid_t(uid));
    return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString GroupShown(unsigned gid)
{
    const struct group* group = ::getgrgid(gid_t(gid));
    return group != nullptr ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid);
}

QString MakeTempFolder(const QString& hint)
{
    const QString path = g_home + QStringLiteral("tmp/%1-%2/").arg(hint).arg(++g_counter);
    QDir().mkpath(path);
    return path;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteFileBytes(const QString& path, const QByteArray& data)
{
    // A fixture may plant a lock file (as a hand or an earlier version left
    // one), which no writer of the programs writes.
    if (QFileInfo(path).fileName() == QLatin1String(CSharedFileLock::kLockFileName)) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size()
               && file.flush();
    }
    return WriteFileWhole(path, data);
}

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

} // namespace

std::vector<int> RunTogether(int count, const std::function<int(int)>& work)
{
    int gate[2];
    if (pipe(gate) != 0)
        return std::vector<int>(size_t(count), -1);
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char c = 0;
            while (read(gate[0], &c, 1) < 0) { // end of file: the gate opens for all
            }
            EndChild(std::min(work(i), 100));
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        pid_t ended = -1;
        while (child > 0 && (ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        codes.push_back(child > 0 && ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

namespace {
// What a child ends with after its answer instead of 0 (0: as it is).
int g_endAfterAnswer = 0;
} // namespace

void EndChildAfterItsAnswerWith(int status) { g_endAfterAnswer = status; }

void EndChild(int status)
{
    if (status == 0 && g_endAfterAnswer != 0)
        status = g_endAfterAnswer;
#ifdef TERVIK_SANITIZED
    if (__lsan_do_recoverable_leak_check() != 0)
        status = kAsanExitCode;
#endif
    _exit(status);
}

namespace {

// Runs `work` in a forked copy of this process: it writes its answer to the
// descriptor it is given and returns the child's exit status. The child ends
// with _exit, past the parent's exit handlers (they would remove its home),
// and so past the exit handlers where LeakSanitizer checks: under the
// sanitizers the child checks for leaks itself before it ends, and a leak
// (reported on standard error) ends it with the sanitizers' exit code.
ChildRun ForkAndCollect(const std::function<int(int)>& work)
{
    ChildRun run;
    int channel[2];
    if (pipe(channel) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(channel[0]);
        close(channel[1]);
        return run;
    }
    if (pid == 0) {
        close(channel[0]);
        const int status = work(channel[1]);
        close(channel[1]);
        EndChild(status);
    }
    close(channel[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            run.out.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

std::optional<QByteArray> RunWithFileSizeLimit(qint64 limit, const std::function<QByteArray()>& child)
{
    const ChildRun run = ForkAndCollect([&](int out) {
        signal(SIGXFSZ, SIG_IGN);
        // The limit is the soft one: it goes again before the child's leak
        // check (ForkAndCollect), whose report may go to a file.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit cap{rlim_t(limit), before.rlim_max};
        int status = 1;
        if (setrlimit(RLIMIT_FSIZE, &cap) == 0) {
            status = WriteAll(out, child()) ? 0 : 1;
            setrlimit(RLIMIT_FSIZE, &before);
        }
        return status;
    });
    if (run.code != 0)
        return std::nullopt;
    return run.out;
}

namespace {

// A child that ended otherwise than expected fails the test that ran it.
ChildRun Judged(const char* helper, ChildRun run, int expectedExit)
{
    if (run.code != expectedExit && run.code != kCouldNotChangeUser)
        ADD_FAILURE() << "the child process of " << helper << " ended with exit code " << run.code << " (expected "
                      << expectedExit << ") after answering \"" << run.out.left(200).toStdString()
                      << "\": it failed (under the sanitizers a leak ends it with " << kAsanExitCode
                      << "; its report is on standard error)";
    return run;
}

} // namespace

ChildRun RunWithoutReadingRights(const std::function<QByteArray()>& child, int expectedExit)
{
    return Judged("RunWithoutReadingRights", ForkAndCollect([&](int out) {
        if (geteuid() == 0) {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(uid_t(nobody)) != 0 || geteuid() == 0)
                return kCouldNotChangeUser;
            // A change of user makes the process one that no other may
            // trace, its own threads included; LeakSanitizer's check stops
            // the process's threads by tracing them.
            prctl(PR_SET_DUMPABLE, 1);
        }
        return WriteAll(out, child()) ? 0 : 1;
    }), expectedExit);
}

QString MakeSharedFolder(const QString& hint)
{
    const QString folder = MakeTempFolder(hint);
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    // The folders above it, up to the temporary home, may be entered.
    QString above = QFileInfo(QDir::cleanPath(folder)).path();
    for (;;) {
        struct stat info {};
        const QByteArray name = QFile::encodeName(above);
        if (::stat(name.constData(), &info) == 0)
            ::chmod(name.constData(), (info.st_mode & 07777) | 0111);
        if (QDir::cleanPath(above) == QDir::cleanPath(g_home) || above == QStringLiteral("/"))
            break;
        above = QFileInfo(above).path();
    }
    return folder;
}

QString MakeOfficeFolder(const QString& hint)
{
    const QString folder = MakeSharedFolder(hint);
    const QByteArray name = QFile::encodeName(folder);
    if (::chown(name.constData(), uid_t(-1), gid_t(kOfficeGroup)) != 0)
        return folder;
    ::chmod(name.constData(), 02775);
    return folder;
}

bool BecomeOfficeUser(int which, unsigned mask)
{
    const gid_t group = kOfficeGroup;
    if (geteuid() != 0 || setgroups(1, &group) != 0 || setgid(group) != 0
        || setuid(uid_t(kOfficeUsers[which])) != 0 || geteuid() == 0)
        return false;
    prctl(PR_SET_DUMPABLE, 1); // see RunWithoutReadingRights
    ::umask(mode_t(mask));
    return true;
}

bool SetAcl(const QString& path, const QString& entries)
{
    QProcess process;
    process.start(QStringLiteral("setfacl"), {QStringLiteral("-m"), entries, path});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray AclOf(const QString& path)
{
    QByteArray acl(4096, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.data(),
                                    acl.size());
    return size > 0 ? acl.left(size) : QByteArray();
}

ChildRun RunAsOfficeUser(int which, unsigned mask, const std::function<QByteArray()>& child, int expectedExit)
{
    return Judged("RunAsOfficeUser", ForkAndCollect([&](int out) {
                      if (!BecomeOfficeUser(which, mask))
                          return kCouldNotChangeUser;
                      return WriteAll(out, child()) ? 0 : 1;
                  }),
                  expectedExit);
}

ChildRun RunTestInChild(const char* test, const QString& tempFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempFolder);
    env.remove(QStringLiteral("TERVIK_KEEP_TEST_HOME"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    ChildRun run;
    if (!process.waitForStarted(60000) || !process.waitForFinished(600000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray Hex(const char* text)
{
    QByteArray compact;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != '\n')
            compact.append(*p);
    return QByteArray::fromHex(compact);
}

SavedHomeEnvironment::SavedHomeEnvironment()
{
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "TERVIK_DATA_DIR"})
        m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
}

SavedHomeEnvironment::~SavedHomeEnvironment()
{
    for (const Saved& saved : m_saved) {
        if (saved.set)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}

QString UseNewHome(const QString& hint)
{
    const QString home = MakeTempFolder(hint);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("Documents")).toUtf8());
    return home;
}

bool ExpectNoSanitizerReport(const QString& what, int code, const QByteArray& err)
{
    if (!kSanitized)
        return true;
    static const char* const kReports[] = {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"};
    bool reported = code == kAsanExitCode || code == kUbsanExitCode;
    for (const char* report : kReports)
        reported = reported || err.contains(report);
    if (reported)
        ADD_FAILURE() << what.toStdString() << " ended with exit code " << code
                      << " and a sanitizer's report:\n" << err.toStdString();
    return !reported;
}

} // namespace testenv
