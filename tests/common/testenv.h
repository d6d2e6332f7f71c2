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

// The exit codes that end a program at a sanitizer's report (the test
// environment sets them: cmake/TervikLibrary.cmake): AddressSanitizer's and
// LeakSanitizer's, and UndefinedBehaviorSanitizer's; none that a program of
// ours gives. -1 without the sanitizers.
#ifdef TERVIK_SANITIZED
constexpr int kAsanExitCode = TERVIK_ASAN_EXITCODE;
constexpr int kUbsanExitCode = TERVIK_UBSAN_EXITCODE;
#else
constexpr int kAsanExitCode = -1;
constexpr int kUbsanExitCode = -1;
#endif

// For a run of one of our programs whose standard error a test keeps to
// itself: under the sanitizers, a sanitizer's exit code or report (a child's
// UBSan report would otherwise go unseen when the test looks only at the
// exit code) fails the running test with what the program said. `what` names
// the run. True when there was none.
bool ExpectNoSanitizerReport(const QString& what, int code, const QByteArray& err);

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
// end normally. The child runs no exit handlers; under the sanitizers it
// checks for leaks before it ends, and a leak fails it (the report on
// standard error).
std::optional<QByteArray> RunWithFileSizeLimit(qint64 limit, const std::function<QByteArray()>& child);

// Ends a forked child of a test with the status, past the exit handlers it
// shares with the test program (they would remove the home), as every child
// of the tests ends: under the sanitizers it checks for leaks first, and a
// leak (reported on standard error) ends it with kAsanExitCode.
[[noreturn]] void EndChild(int status);

// A child of RunWithoutReadingRights or RunAsOfficeUser that could not
// change its user: the test cannot be made here (the caller's to judge).
inline constexpr int kCouldNotChangeUser = 3;

// In a forked child of a test: once its answer is given, it ends with
// `status` instead of 0, as a failed check after the answer (a leak under
// the sanitizers) ends it. For the tests of the helpers below.
void EndChildAfterItsAnswerWith(int status);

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
// another code: it did not run or did not end normally (under the
// sanitizers the child checks for leaks before it ends, and a leak ends it
// with kAsanExitCode, the report on standard error).
// A child that ends otherwise than with `expectedExit` (0: it answered and
// ended well) fails the test that runs it, whatever its answer, unless it
// could not change its user (kCouldNotChangeUser: the caller's to judge):
// a failure of the child after its answer (a leak) fails its test.
ChildRun RunWithoutReadingRights(const std::function<QByteArray()>& child, int expectedExit = 0);
// A new empty folder below the temporary home that every user may enter,
// read and write (the folders above it may be entered, not listed).
QString MakeSharedFolder(const QString& hint);

// Ordinary users of one group, as an office shares a folder: tests of files
// that two or three users write run their writers as these (root only).
inline constexpr unsigned kOfficeGroup = 40000;
// A user or group as the programs name it in a message: its name where the
// machine has one for it, else its number.
QString UserShown(unsigned uid);
QString GroupShown(unsigned gid);
inline constexpr unsigned kOfficeUsers[3] = {40001, 40002, 40003};
// A new empty folder below the temporary home that the office group may
// write (group kOfficeGroup, mode 2775: what is made in it is the group's);
// the folders above it may be entered.
QString MakeOfficeFolder(const QString& hint);
// In a child process: becomes office user `which` (0, 1 or 2) of kOfficeGroup,
// with the file mode mask `mask`. False when it cannot (not root).
bool BecomeOfficeUser(int which, unsigned mask);
// Adds ACL entries (as `setfacl -m entries` reads them, "u:40002:r--") to
// `path`; false when they could not be set (no setfacl: scripts/setup.sh
// installs the package "acl").
bool SetAcl(const QString& path, const QString& entries);
// The file's ACL as the system keeps it; empty when it has none.
QByteArray AclOf(const QString& path);
// Runs `child` as office user `which` with the mask `mask` in a process of
// its own (a copy of this one); `code` 0: `out` is what `child` returned; 3:
// the process could not change its user; otherwise it did not end normally.
// As RunWithoutReadingRights, a child that ends otherwise than with
// `expectedExit` fails the test that runs it.
ChildRun RunAsOfficeUser(int which, unsigned mask, const std::function<QByteArray()>& child,
                         int expectedExit = 0);

// Runs `work(i)` for i = 0 … count−1, each in a process of its own (a copy
// of this one), all let go at the same moment; the exit code of each (−1
// when it did not end normally; a code above 100 is given as 100). Each
// child ends through EndChild, so a leak under the sanitizers fails it.
std::vector<int> RunTogether(int count, const std::function<int(int)>& work);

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
