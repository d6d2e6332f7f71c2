#pragma once
// A PostgreSQL server for the tests of one test program: started at first use
// on a private unix-socket folder (no TCP at all) in a fresh temporary folder,
// stopped and removed when the program ends (a watcher process removes it when
// the program dies without ending).
//
// The cluster is made by initdb once per build tree (kept under
// TERVIK_BUILD_DIR as a template that each program copies), UTF-8 with the
// C.UTF-8 locale, which folds the case of every letter. PostgreSQL refuses to
// run as root: then the server runs as Debian's "postgres" user (runuser),
// with the folder owned by it; the tests connect as the server user "tervik".
//
// Use TERVIK_PG_DATABASE(name) in a test or a fixture's SetUp: it gives a new
// empty database's name for CDaoDatabase::Open, or skips the test with the
// reason when the server programs are not installed; under CI=true that is a
// failure instead (CI must run the server tests).
#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace pgserver {

// The two kinds of database a test of the database layer runs on: a local
// file, or a database on the test server. BackendName names the instances
// of a parameterised test ("File", "Server").
enum class Backend { File, Server };
struct BackendName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return info.param == Backend::File ? "File" : "Server";
    }
};
// Both kinds, for INSTANTIATE_TEST_SUITE_P(Backends, Suite, pgserver::BothBackends(),
// pgserver::BackendName()).
inline auto BothBackends() { return ::testing::Values(Backend::File, Backend::Server); }

// A new empty database on the test server (started at first use), as a name
// for CDaoDatabase::Open; empty with *why set when there is no server.
QString NewDatabase(QString* why = nullptr);

// The connection name of an existing database of the test server.
QString DatabaseName(const QString& database);

// Whether a missing server fails the test instead of skipping it (CI=true).
bool MustRun();

} // namespace pgserver

#define TERVIK_PG_DATABASE(var)                                      \
    do {                                                             \
        QString why_;                                                \
        var = pgserver::NewDatabase(&why_);                          \
        if (var.isEmpty()) {                                         \
            if (pgserver::MustRun())                                 \
                FAIL() << "PostgreSQL test server: " << why_.toStdString(); \
            else                                                     \
                GTEST_SKIP() << "PostgreSQL test server: " << why_.toStdString(); \
        }                                                            \
    } while (false)
