#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace testenv {

// True in a build with AddressSanitizer and UndefinedBehaviorSanitizer
// (-DTERVIK_SANITIZE=ON): the instrumented code runs several times slower and
// the shadow memory swells the resident size, so a test that measures wall time
// or memory checks everything else and then skips that measure.
#ifdef TERVIK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr const char* kSanitizedSkip = "wall time and memory are not measured under the sanitizers";

// Points HOME and the XDG folders at a fresh folder in the temporary folder
// (TMPDIR, else /tmp), removed when the program ends, so that no test
// reads or writes the real user's settings or documents. Call before any Qt object.
void IsolateUserFolders();

// The temporary home made by IsolateUserFolders (ends with "/").
QString HomeFolder();

// A new empty folder below the temporary home (ends with "/").
QString MakeTempFolder(const QString& hint = QStringLiteral("t"));

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& data);

// Runs `child` in a process of its own (a copy of this one) in which no file
// may grow beyond `limit` bytes: a write past it fails (EFBIG) as on a full
// disk, with SIGXFSZ ignored. The test program itself keeps no limit. Returns
// what `child` returned, or nothing when the process could not run or did not
// end normally. The child runs no exit handlers.
std::optional<QByteArray> RunWithFileSizeLimit(qint64 limit, const std::function<QByteArray()>& child);

// What a child process of a test gave back.
struct ChildRun {
    int code = -1; // -1: it did not start, did not end, or crashed
    QByteArray out;
    QByteArray err;
};

// A file of mode 000 cannot be read by an ordinary user, but root reads
// every file. RunWithoutReadingRights runs `child` in a process of its own
// (a copy of this one) that such a file stops: this process's user when it
// is not root; for root, the user "nobody" (uid and gid 65534, no other
// groups). What that process changes must lie in a folder every user may
// write (MakeSharedFolder). `code` 0: `out` is what `child` returned; 3: the
// process could not change its user (the test cannot be made here); -1 or
// another code: it did not run or did not end normally.
ChildRun RunWithoutReadingRights(const std::function<QByteArray()>& child);
// A new empty folder below the temporary home that every user may enter,
// read and write (the folders above it may be entered, not listed).
QString MakeSharedFolder(const QString& hint);

// One test of this test program run in a process of its own (disabled tests
// too), with TMPDIR pointed at `tempFolder` (where its home goes): for tests
// that check what a process reports as it ends (the sanitizers' reports).
ChildRun RunTestInChild(const char* test, const QString& tempFolder);

// Bytes from a hex text ("FF FE FF 00"); blanks are ignored.
QByteArray Hex(const char* text);

// Keeps HOME, the XDG folders and TERVIK_DATA_DIR as they were when made and
// puts them back (unset ones unset) when it goes, for tests that start the
// program in a fresh home.
class SavedHomeEnvironment {
public:
    SavedHomeEnvironment();
    ~SavedHomeEnvironment();
    SavedHomeEnvironment(const SavedHomeEnvironment&) = delete;
    SavedHomeEnvironment& operator=(const SavedHomeEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> m_saved;
};

// A new empty folder (MakeTempFolder) made the home: HOME and the XDG
// configuration, data and documents folders point into it. Returns it.
QString UseNewHome(const QString& hint);

} // namespace testenv
