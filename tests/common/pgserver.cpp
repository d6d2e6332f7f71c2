/*
 * Creates, on first demand, a single Server object that runs a throwaway PostgreSQL cluster, and
 * returns connection names for databases made on it. A request for a database goes through Start,
 * which finds the programs, makes the folder, launches the watcher, fills the data folder, starts
 * the server and opens an admin connection; that connection then runs CREATE DATABASE. The outcome
 * of Start is kept, so later requests reuse the running server or get the first failure's text
 * again. One mutex guards the object, and an exit handler destroys it, which stops the server and
 * deletes the folder.
 */
#include "common/pgserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QUrl>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace pgserver {
namespace {

constexpr const char* kServerUser = "tervik";
constexpr int kPort = 5432; // names the socket file only: there is no TCP

// Owns the temporary folder, the server process and the admin connection. It has no locking of its
// own: callers hold g_mutex.
class Server {
public:
    ~Server() { Stop(); }

    bool Start(QString* why);
    QString NewDatabase(QString* why);
    QString Name(const QString& database) const
    {
        QUrl url;
        url.setScheme(QStringLiteral("postgresql"));
        url.setUserName(QString::fromLatin1(kServerUser));
        url.setPath(u'/' + database);
        // The socket folder is a path of our own (letters, digits, "-", "/").
        return url.toString(QUrl::FullyEncoded) + QStringLiteral("?host=") + m_folder.chopped(1) +
               QStringLiteral("&port=") + QString::number(kPort);
    }
    void Stop();

private:
    bool FindPrograms(QString* why);
    // Runs a server program (as the "postgres" user when we are root).
    bool RunProgram(const QString& program, const QStringList& args, QString* why,
                    int timeoutMs = 300000);
    bool Prepare(QString* why);
    bool GiveToServerUser(const QString& path, QString* why);

    // True while there is a server that Stop has to shut down.
    bool m_started = false;
    // Set at the first failed Start and not cleared, so a program with many tests tries only once.
    bool m_failed = false;
    QString m_failure;
    QString m_bin;    // the folder of initdb, pg_ctl
    QString m_folder; // the temporary folder (ends with "/")
    QString m_data;
    // Open from a successful Start until Stop, which frees it; connected to the "postgres"
    // database.
    PGconn* m_admin = nullptr;
    int m_databases = 0;
    qint64 m_watcher = 0;
};

bool AsRoot() { return geteuid() == 0; }

bool Server::FindPrograms(QString* why)
{
    QStringList candidates;
    // A folder given by the environment goes first, so it wins over the installed versions if it
    // holds both programs.
    const QString fromEnv = qEnvironmentVariable("TERVIK_PG_BINDIR");
    if (!fromEnv.isEmpty())
        candidates << fromEnv;
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Newest first, compared as numbers: 16 comes before 9, where text order would put "9" first.
    // A name that is not a number counts as 0 and sorts last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions)
        candidates << lib.filePath(v + QStringLiteral("/bin"));
    for (const QString& c : candidates) {
        if (QFileInfo(c + QStringLiteral("/initdb")).isExecutable() &&
            QFileInfo(c + QStringLiteral("/pg_ctl")).isExecutable()) {
            // The "/" at the end lets callers append a program name directly.
            m_bin = c + u'/';
            return true;
        }
    }
    *why = QStringLiteral("the PostgreSQL server programs (initdb, pg_ctl) are not installed; "
                          "scripts/setup.sh installs them");
    return false;
}

// Blocks until the program ends. The two output channels are merged so that *why can carry
// whatever the program printed. Start must have made m_folder first, since it is the working
// directory.
bool Server::RunProgram(const QString& program, const QStringList& args, QString* why, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_folder);
    // The "--" ends runuser's own options, so that switches such as -D reach the server program.
    if (AsRoot()) {
        QStringList all{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), m_bin + program};
        all << args;
        p.start(QStringLiteral("runuser"), all);
    } else {
        p.start(m_bin + program, args);
    }
    // The default limit of 300 seconds is longer than the 180 that pg_ctl is given with -t, so a
    // slow server start is reported by pg_ctl itself before this limit ends it.
    if (!p.waitForStarted(60000) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        *why = program + QStringLiteral(" did not run: ") + p.errorString();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// Changes the owner of this one path, not of what is inside it. Without root there is nothing to
// do: the server then runs as the current user, who made the folder.
bool Server::GiveToServerUser(const QString& path, QString* why)
{
    if (!AsRoot())
        return true;
    const passwd* pw = getpwnam("postgres");
    if (!pw) {
        *why = QStringLiteral("running as root and there is no \"postgres\" user to run the server");
        return false;
    }
    const QByteArray p = QFile::encodeName(path);
    if (chown(p.constData(), pw->pw_uid, pw->pw_gid) != 0) {
        *why = QStringLiteral("cannot give %1 to the postgres user").arg(path);
        return false;
    }
    return true;
}

// The cluster: a copy of the build tree's template, made once by initdb.
bool Server::Prepare(QString* why)
{
    // "trust" lets the tests connect without a password, and -N skips flushing the files to disk,
    // which a throwaway cluster does not need.
    const QStringList args = {QStringLiteral("-D"), m_data, QStringLiteral("-E"), QStringLiteral("UTF8"),
                              QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-A"), QStringLiteral("trust"),
                              QStringLiteral("-U"), QString::fromLatin1(kServerUser), QStringLiteral("-N")};
    const QString buildDir = qEnvironmentVariable("TERVIK_BUILD_DIR");
    if (buildDir.isEmpty())
        return RunProgram(QStringLiteral("initdb"), args, why);

    // The version is the folder above "bin": /usr/lib/postgresql/16/bin gives "16", and so the
    // template tests/pgtemplate-16-user. Data folders of different major versions are not
    // interchangeable, so each version has its own template.
    const QString version = QDir(m_bin).absolutePath().section(u'/', -2, -2);
    const QString templ = QDir(buildDir).absoluteFilePath(QStringLiteral("tests/pgtemplate-%1-%2")
                                                              .arg(version, AsRoot() ? QStringLiteral("root") : QStringLiteral("user")));
    QDir().mkpath(QFileInfo(templ).absolutePath());
    // Test programs may run in parallel on one build tree. The lock is held until this method
    // returns, so one program makes the template while the others wait and then copy it.
    QLockFile lock(templ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000); // initdb takes far less; a dead holder frees it at once
    if (!lock.lock()) {
        *why = QStringLiteral("cannot lock %1").arg(templ);
        return false;
    }
    // The target must not exist yet: cp would otherwise put the copy inside it. -a keeps modes
    // and, as root, owners.
    auto copy = [&](const QString& from, const QString& to) {
        QProcess cp;
        cp.setProcessChannelMode(QProcess::MergedChannels);
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
        if (!cp.waitForFinished(300000) || cp.exitCode() != 0) {
            *why = QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(cp.readAll()));
            return false;
        }
        return true;
    };
    if (QFileInfo::exists(templ + QStringLiteral("/PG_VERSION")))
        return copy(templ, m_data);
    if (!RunProgram(QStringLiteral("initdb"), args, why))
        return false;
    // Reached when the template has no PG_VERSION. Leftovers of an earlier attempt go first, then
    // the copy is made under another name and renamed, so a program killed during the copy does
    // not leave a partial folder under the template's name.
    QDir(templ).removeRecursively();
    const QString fresh = templ + QStringLiteral(".new");
    QDir(fresh).removeRecursively();
    return copy(m_data, fresh) && QDir().rename(fresh, templ);
}

bool Server::Start(QString* why)
{
    if (m_started)
        return true;
    if (m_failed) {
        *why = m_failure;
        return false;
    }
    // Records the reason for later calls, then cleans up. Stop deletes the folder, so anything
    // needed from it must be read before this is called.
    auto fail = [&](const QString& text) {
        m_failed = true;
        m_failure = text;
        *why = text;
        Stop();
        return false;
    };
    QString error;
    if (!FindPrograms(&error))
        return fail(error);
    // In the temporary folder (TMPDIR), unless the server's socket path there
    // would be longer than a socket path may be (107 bytes), or, run as root,
    // the server's user could not reach it: then in /tmp.
    const QString temp = QDir::tempPath();
    bool reachable = true;
    if (AsRoot()) {
        // Walks from the temporary folder up to the root: for /home/u/tmp it checks /home/u/tmp,
        // /home/u and /home. Each needs the execute bit for others, or the "postgres" user cannot
        // pass through.
        for (QFileInfo step(temp); reachable && !step.isRoot(); step = QFileInfo(step.absolutePath()))
            reachable = step.permissions().testFlag(QFileDevice::ExeOther);
    }
    QByteArray templ = QFile::encodeName(temp) + "/tervik-pg-XXXXXX";
    // The sizeof counts 16 bytes: 15 characters for the longest socket name and the closing zero.
    // With 17 for the folder's own name, a temporary path of 74 bytes just fits (74 + 17 + 16 =
    // 107), and one of 75 goes to /tmp.
    if (!reachable || templ.size() + int(sizeof "/.s.PGSQL.65535") > 107)
        templ = QByteArrayLiteral("/tmp/tervik-pg-XXXXXX");
    // Replaces the X's in templ's own buffer and creates the folder with access for its owner
    // only, which is why the server's user must be made its owner next.
    const char* dir = mkdtemp(templ.data());
    if (!dir)
        return fail(QStringLiteral("cannot make a temporary folder"));
    m_folder = QString::fromLocal8Bit(dir) + u'/';
    m_data = m_folder + QStringLiteral("data");
    if (!GiveToServerUser(m_folder, &error))
        return fail(error);

    // When the program dies without ending (a crash, a time-out's kill), a
    // watcher stops the server and removes the folder.
    const QString runAs = AsRoot() ? QStringLiteral("runuser -u postgres -- ") : QString();
    // kill -0 sends no signal; it only tests, once a second, whether this process still exists.
    // The first arg() fills %1 and the second fills %2 to %5 in order.
    const QString script = QStringLiteral(
        "while kill -0 %1 2>/dev/null; do sleep 1; done; "
        "%2\"%3pg_ctl\" stop -D \"%4\" -m immediate -s >/dev/null 2>&1; rm -rf \"%5\"")
                               .arg(QCoreApplication::applicationPid())
                               .arg(runAs, m_bin, m_data, m_folder);
    // Launched before Prepare, so that a crash during initdb or the copy also gets the folder
    // removed.
    QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script}, QString(), &m_watcher);

    if (!Prepare(&error))
        return fail(error);
    // The copy in Prepare is run by root, not through RunProgram, and PostgreSQL refuses a data
    // folder that its own user does not own.
    if (AsRoot()) {
        QProcess chownData;
        chownData.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), m_data});
        chownData.waitForFinished(60000);
    }
    // An empty listen_addresses turns TCP off and -k puts the socket in the private folder. -F and
    // full_page_writes=off give up crash recovery for speed, as the data is thrown away.
    const QString options = QStringLiteral("-k %1 -c listen_addresses= -p %2 -F -c max_connections=60 "
                                           "-c shared_buffers=16MB -c full_page_writes=off")
                                .arg(m_folder.chopped(1))
                                .arg(kPort);
    // -w: pg_ctl returns once the server accepts connections (its own bounded wait).
    if (!RunProgram(QStringLiteral("pg_ctl"),
                    {QStringLiteral("start"), QStringLiteral("-D"), m_data, QStringLiteral("-w"),
                     QStringLiteral("-t"), QStringLiteral("180"), QStringLiteral("-s"), QStringLiteral("-o"), options,
                     QStringLiteral("-l"), m_folder + QStringLiteral("server.log")},
                    &error)) {
        // The log holds the server's own reason for not starting. It is read here because fail
        // removes the folder it lies in.
        const QByteArray log = [&] {
            QFile f(m_folder + QStringLiteral("server.log"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        return fail(error + QString::fromLocal8Bit(log));
    }
    m_started = true;
    const QByteArray admin = Name(QStringLiteral("postgres")).toUtf8();
    m_admin = PQconnectdb(admin.constData());
    if (PQstatus(m_admin) != CONNECTION_OK) {
        m_started = false;
        return fail(QStringLiteral("cannot connect to the test server: ") + QString::fromUtf8(PQerrorMessage(m_admin)));
    }
    return true;
}

QString Server::NewDatabase(QString* why)
{
    if (!Start(why))
        return QString();
    // The process id and a counter make the name: process 4321 gets t4321_1, then t4321_2. The
    // counter rises even if the command fails, so a name is not tried twice. Only lower-case
    // letters, digits and "_" occur, so the SQL needs no quoting.
    const QString name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_databases);
    // template0 is the template that allows an encoding and locale other than the cluster's, and
    // it holds no objects added locally.
    const QByteArray sql = QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                          "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                               .arg(name)
                               .toUtf8();
    // PQexec may return null, for instance when out of memory; PQresultStatus reports that as a
    // fatal error and PQclear accepts it.
    PGresult* r = PQexec(m_admin, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        *why = QStringLiteral("cannot make a database: ") + QString::fromUtf8(PQerrorMessage(m_admin));
    PQclear(r);
    return ok ? Name(name) : QString();
}

// Can be called again at no cost: each part is reset once released, so the destructor finds
// nothing left after a failed Start has cleaned up. The order matters: connection, server, folder.
void Server::Stop()
{
    if (m_admin)
        PQfinish(m_admin);
    m_admin = nullptr;
    // This runs at the program's exit, after the Qt application has gone: a
    // plain shell command of our own paths, no QProcess.
    if (m_started) {
        const QString runAs = AsRoot() ? QStringLiteral("runuser -u postgres -- ") : QString();
        // "immediate" ends the server without a clean shutdown, which is enough for data about to
        // be deleted. -w waits for it to end, so that it is not still writing while the folder is
        // removed.
        const QByteArray command = QStringLiteral("%1\"%2pg_ctl\" stop -D \"%3\" -m immediate -w -s >/dev/null 2>&1")
                                       .arg(runAs, m_bin, m_data)
                                       .toLocal8Bit();
        [[maybe_unused]] const int rc = std::system(command.constData());
        m_started = false;
    }
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

std::mutex g_mutex;
Server* g_server = nullptr;

// Call with g_mutex held. The exit handler is registered together with the object, so a program
// that never asks for a server has nothing to undo.
Server& TheServer()
{
    if (!g_server) {
        g_server = new Server;
        std::atexit([] {
            std::lock_guard<std::mutex> lock(g_mutex);
            delete g_server;
            g_server = nullptr;
        });
    }
    return *g_server;
}

} // namespace

QString NewDatabase(QString* why)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Stands in for a null why, so the methods of Server can write to *why without checking.
    QString ignored;
    return TheServer().NewDatabase(why ? why : &ignored);
}

// Does not start the server: the name contains its socket folder, so a NewDatabase call must have
// succeeded first.
QString DatabaseName(const QString& database)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return TheServer().Name(database);
}

// Only the exact text "true" counts; "1" or "TRUE" leaves the tests to be skipped.
bool MustRun() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

} // namespace pgserver
