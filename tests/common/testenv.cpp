#include "common/testenv.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdlib>
#include <unistd.h>

namespace testenv {
namespace {
QString g_home;
int g_counter = 0;
}

void IsolateUserFolders()
{
    char templ[] = "/tmp/tervik-test-XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir)
        std::abort();
    g_home = QString::fromLocal8Bit(dir) + QLatin1Char('/');
    // Each test program has a home of its own; it goes when the program ends
    // (TERVIK_KEEP_TEST_HOME=1 keeps it for a look at what a test left).
    if (qEnvironmentVariableIsEmpty("TERVIK_KEEP_TEST_HOME"))
        std::atexit([] { QDir(g_home).removeRecursively(); });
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

bool WriteFileBytes(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    return f.commit();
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
