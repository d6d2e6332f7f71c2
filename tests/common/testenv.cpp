#include "common/testenv.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/wholefile.h"

#ifdef TERVIK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace testenv {
namespace {
QString g_home;
int g_counter = 0;
}

void RemoveHome() { QDir(g_home).removeRecursively(); }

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
    // Each test program has a home of its own; it goes when the program ends,
    // also when a sanitizer stops it (TERVIK_KEEP_TEST_HOME=1 keeps it for a
    // look at what a test left).
    if (qEnvironmentVariableIsEmpty("TERVIK_KEEP_TEST_HOME")) {
        std::atexit(RemoveHome);
#ifdef TERVIK_SANITIZED
        __sanitizer_set_death_callback(RemoveHome);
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

bool WriteFileBytes(const QString& path, const QByteArray& data) { return WriteFileWhole(path, data); }

std::optional<QByteArray> RunWithFileSizeLimit(qint64 limit, const std::function<QByteArray()>& child)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(channel[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{rlim_t(limit), rlim_t(limit)};
        int status = 1;
        if (setrlimit(RLIMIT_FSIZE, &cap) == 0) {
            const QByteArray answer = child();
            status = 0;
            for (qsizetype at = 0; at < answer.size();) {
                const ssize_t n = write(channel[1], answer.constData() + at, size_t(answer.size() - at));
                if (n <= 0) {
                    status = 1;
                    break;
                }
                at += n;
            }
        }
        close(channel[1]);
        // Past the parent's exit handlers: they would remove its home.
        _exit(status);
    }
    close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            answer.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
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

} // namespace testenv
