#!/usr/bin/env python3
"""Tests of scripts/check_writers.py on small trees made here: the writers
that run SQL or write a stream, a descriptor or a device, planted in a unit
of the product that the table does not name, and what must stay no writer."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_writers  # noqa: E402

TABLE = """
struct WrittenFileKind { const char* kind; const char* files; bool shared; const char* writer; };
inline constexpr WrittenFileKind kWrittenFiles[] = {
    {"databases", "x.db", false, "platform/db.cpp: CDb"},
};
"""

# The database layer: a class the table names whole, which runs SQL.
DATABASE = r"""
#include <QIODevice>
#include <QString>
#include <sqlite3.h>
struct CDb {
    sqlite3* m_db = nullptr;
    bool Execute(const QString& sql);
};
bool CDb::Execute(const QString& sql)
{
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
"""

PROLOGUE = r"""
#include <QBuffer>
#include <QIODevice>
#include <QLocalServer>
#include <QString>
#include <QWebEnginePage>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>
struct CDb {
    sqlite3* m_db = nullptr;
    bool Execute(const QString& sql);
};
"""

# (function, body): each a writer in a unit the table does not name.
PLANTED = [
    ("CopiesTheDatabase", 'CDb base; return base.Execute(QStringLiteral("VACUUM INTO \'/tmp/copy.db\'"));'),
    ("AttachesADatabase", 'CDb base; return base.Execute(QStringLiteral("ATTACH DATABASE \'/tmp/o.db\' AS o"));'),
    ("RunsSqlByTable", "char** rows = nullptr; int r = 0, c = 0;\n"
                       "    return sqlite3_get_table(db, \"DELETE FROM t\", &rows, &r, &c, nullptr) == SQLITE_OK;"),
    ("FindsUnlinkByName", "auto f = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_DEFAULT, \"unlink\"));\n"
                          "    return f(n) == 0;"),
    ("WritesTheCallersDevice", "return device->open(mode) && device->write(n, 1) == 1;"),
    ("PrintsToADescriptor", "return dprintf(fd, \"%s\", n) > 0;"),
    ("WritesAStream", "return fwrite(n, 1, 1, file) == 1;"),
    ("PrintsToAStream", "return fprintf(file, \"%s\", n) > 0;"),
    # A page printed to a PDF file, or saved to a file.
    ("PrintsAPageToAFile", "QWebEnginePage* page = reinterpret_cast<QWebEnginePage*>(device);\n"
                           "    page->printToPdf(QString::fromUtf8(n));\n    return true;"),
    ("SavesAPage", "QWebEnginePage* page = reinterpret_cast<QWebEnginePage*>(device);\n"
                   "    page->save(QString::fromUtf8(n));\n    return true;"),
    # SQL that writes a file, built from two literals.
    ("CopiesTheDatabaseInPieces", "CDb base;\n    return base.Execute(QString(\"VACUUM \") + \"INTO '\" + "
                                  "QString::fromUtf8(n) + \"'\");"),
    # A local server's socket file removed, and made by listening.
    ("RemovesAServersSocket", "return QLocalServer::removeServer(QString::fromUtf8(n));"),
    ("ListensOnAName", "QLocalServer server;\n    return server.listen(QString::fromUtf8(n));"),
]

# Things of the same names that change no file.
LOOKALIKES = r"""
bool Says(const char* n)
{
    fwrite(n, 1, 1, stderr);
    fprintf(stderr, "%s\n", n);
    dprintf(STDERR_FILENO, "%s", n);
    return fputs(n, stdout) >= 0;
}
bool FillsABuffer(QByteArray& bytes, const char* n)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return buffer.write(n, 1) == 1;
}
bool QueriesTheDatabase(CDb& db)
{
    return db.Execute(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
}
bool InsertsInPieces(CDb& db)
{
    const bool vacuumed = db.Execute(QStringLiteral("VACUUM"));
    return db.Execute(QString("INSERT ") + "INTO t VALUES (?)") && vacuumed;
}
void PrintsIntoMemory(QWebEnginePage* page, QByteArray& pdf)
{
    page->printToPdf([&pdf](const QByteArray& made) { pdf = made; });
}
"""

SIGNATURE = ("bool {name}(sqlite3* db, const char* n, int fd, FILE* file, QIODevice* device, "
             "QIODevice::OpenMode mode)\n{{\n    {body}\n}}\n")


def compile_unit(root, build, rel, source):
    """Compiles the unit as the product's build does (line tables on) and
    lists it in the build's own list; None, or the compiler's complaint."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    obj = rel.split("/")[0] + "/CMakeFiles/unit.dir/" + os.path.basename(rel) + ".o"
    os.makedirs(os.path.dirname(os.path.join(build, obj)), exist_ok=True)
    compiler = os.environ.get("CXX") or "c++"
    done = subprocess.run([compiler, "-std=c++20", "-O2", "-g1", "-fPIC", "-c", path, "-o", os.path.join(build, obj)]
                          + check_writers.compile_flags(), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          encoding="utf-8", errors="replace", check=False)
    if done.returncode != 0:
        return done.stdout[-3000:]
    with open(os.path.join(build, "build.ninja"), "a", encoding="utf-8") as f:
        f.write(f"build {obj}: CXX_COMPILER__unit_RelWithDebInfo {path}\n")
    return None


class CheckWritersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = cls.tmp.name
        cls.build = os.path.join(cls.root, "build")
        os.makedirs(cls.build)
        check_writers.write_tree(cls.root, {check_writers.TABLE: TABLE})
        for rel, source in (("platform/db.cpp", DATABASE),
                            ("register/stray.cpp", PROLOGUE + LOOKALIKES + "".join(
                                SIGNATURE.format(name=name, body=body) for name, body in PLANTED))):
            complaint = compile_unit(cls.root, cls.build, rel, source)
            if complaint:
                raise RuntimeError("the test's units do not compile:\n" + complaint)
        check_writers._SOURCES.clear()
        cls.found = check_writers.check(cls.root) + check_writers.check_objects(cls.root, cls.build)

    @classmethod
    def tearDownClass(cls):
        check_writers._SOURCES.clear()
        cls.tmp.cleanup()

    def test_every_planted_writer_is_found(self):
        for name, _ in PLANTED:
            with self.subTest(name):
                self.assertTrue(any(f": {name} " in p for p in self.found),
                                f"{name} was not found: " + "; ".join(self.found))

    def test_what_changes_no_file_is_no_writer(self):
        for name in ("Says", "FillsABuffer", "QueriesTheDatabase", "CDb::Execute", "InsertsInPieces",
                     "PrintsIntoMemory"):
            with self.subTest(name):
                self.assertFalse([p for p in self.found if f": {name} " in p])

    def test_sql_that_writes_a_file_needs_its_function_named_not_its_class(self):
        with tempfile.TemporaryDirectory() as root:
            files = {check_writers.TABLE: TABLE,
                     "platform/db.cpp": DATABASE + "bool Compact(CDb& db) { return false; }\n"
                     "bool CDb::Copy() { return Execute(QStringLiteral(\"VACUUM INTO ?\")); }\n"}
            check_writers.write_tree(root, files)
            found = check_writers.check(root)
            self.assertTrue(any(": CDb::Copy writes" in p and "SQL" in p for p in found), found)
            check_writers.write_tree(root, {check_writers.TABLE: TABLE.replace("CDb\"", "CDb, CDb::Copy\"")})
            self.assertEqual(check_writers.check(root), [])


if __name__ == "__main__":
    unittest.main()
