// tervik-tool dump and build, run as a developer would run them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/cutoffwrite.h"
#include "common/testenv.h"
#include "model/body.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

using Result = toolrun::ToolResult;

// The input reaches the tool's standard input, which build reads when its source is given as "-".
// Without it the tool gets empty input.
Result Tool(const QStringList& args, const QByteArray& input = QByteArray())
{
    return toolrun::RunTool(args, input);
}

// The macro and the "/" are string literals joined at compile time, so the name is a path inside
// the test data folder, such as "archive/sample.adf".
QString Fixture(const char* name) { return QStringLiteral(TERVIK_TEST_DATA_DIR "/") + QString::fromUtf8(name); }

// Bad JSON is reported with EXPECT, since gtest's ASSERT macros only work in functions that return
// void. The caller then gets an empty object and its own comparison fails as well. A document
// whose top level is an array gives an empty object too, without an error here.
QJsonObject ParseJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// Failure text for the assertions. It leaves out standard output, which for dump would be the
// whole JSON.
std::string Show(const Result& r)
{
    return "exit " + std::to_string(r.code) + ", stderr: " + r.err.toStdString();
}

// The name is appended with no separator, so this relies on MakeTempFolder returning a path that
// ends in a slash. Each call asks for a folder again: keep the returned path when a file is needed
// twice, rather than calling with the same name.
QString Temp(const QString& name) { return testenv::MakeTempFolder(QStringLiteral("tool")) + name; }

} // namespace

// Each binary fixture dumps to its JSON fixture, and that JSON builds the same bytes.
TEST(DumpBuild, FixturesRoundTripByteExactly)
{
    struct Case {
        const char* binary;
        const char* json;
        const char* rebuilt; // the file the JSON builds: the binary itself unless named
    };
    // Two binaries share one JSON: sample45.adf differs from sample.adf in the tag its dump shows,
    // and build writes the current tag whatever it was given. So the JSON of sample45.adf is
    // expected to build sample.adf, not the file it was dumped from.
    const Case cases[] = {
        {"archive/sample.adf", "json/sample.json", nullptr},
        {"archive/sample45.adf", "json/sample.json", "archive/sample.adf"},
        {"archive/names.lst", "json/names.json", nullptr},
    };
    for (const Case& c : cases) {
        const Result dump = Tool({QStringLiteral("dump"), Fixture(c.binary)});
        ASSERT_EQ(dump.code, 0) << c.binary << ": " << Show(dump);
        QJsonObject dumped = ParseJson(dump.out);
        const QJsonObject expected = ParseJson(testenv::ReadFileBytes(Fixture(c.json)));
        // The 4.5 file dumps with its own tag, which is checked first. The tag is then replaced by
        // ADF4.0 in the parsed copy so that all the other keys can be compared with sample.json in
        // one step.
        if (QByteArray(c.binary).contains("45")) {
            EXPECT_EQ(dumped.value(QStringLiteral("tag")).toString(), QStringLiteral("ADF4.5"));
            dumped.insert(QStringLiteral("tag"), QStringLiteral("ADF4.0"));
        }
        EXPECT_EQ(dumped, expected) << c.binary;

        // Build picks the format from the target's extension, so the rebuilt file takes that of
        // the binary: "archive/names.lst" gives "lst" and the target "rebuilt.lst".
        const QString suffix = QString::fromUtf8(c.binary).section(QLatin1Char('.'), -1);
        const QString out = Temp(QStringLiteral("rebuilt.") + suffix);
        const Result build = Tool({QStringLiteral("build"), Fixture(c.json), out});
        ASSERT_EQ(build.code, 0) << c.json << ": " << Show(build);
        EXPECT_EQ(testenv::ReadFileBytes(out), testenv::ReadFileBytes(Fixture(c.rebuilt ? c.rebuilt : c.binary)))
            << c.json;
    }
}

// A template and a list that another program's write in place left cut
// off halfway are read as they were held whole: dumped as the whole file,
// and a template's variables read from it (never "is no template").
TEST(DumpBuild, AWriteInPlaceCutOffIsReadAsTheFileHeldIt)
{
    struct Case {
        const char* binary;
        const char* command;
    };
    const Case cases[] = {
        {"archive/sample.adf", "dump"},
        {"archive/names.lst", "dump"},
        {"archive/sample.adf", "variables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.binary);
        // The part after the last slash keeps the extension, by which the tool tells a template
        // from a list: "archive/names.lst" becomes "names.lst". The test works on a copy because
        // it damages the file.
        const QString path = Temp(QString::fromUtf8(c.binary).section(QLatin1Char('/'), -1));
        ASSERT_TRUE(testenv::WriteFileBytes(path, testenv::ReadFileBytes(Fixture(c.binary))));
        // The reference output comes from the same path before the damage, so any difference after
        // it is due to the cut-off write alone.
        const Result whole = Tool({QString::fromLatin1(c.command), path});
        ASSERT_EQ(whole.code, 0) << Show(whole);
        const QByteArray bytes = testenv::ReadFileBytes(path);
        ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(path, QByteArray("половина")));
        const Result cutOff = Tool({QString::fromLatin1(c.command), path});
        EXPECT_EQ(cutOff.code, 0) << Show(cutOff);
        EXPECT_EQ(cutOff.out, whole.out);
        // Equal output is not enough: once the command has run, the path itself must give the
        // original bytes again, not the half-written ones.
        EXPECT_EQ(testenv::ReadFileBytes(path), bytes);
    }
}

TEST(DumpBuild, EightBitTextsDumpDecodedAndRebuildWide)
{
    const Result dump = Tool({QStringLiteral("dump"), Fixture("archive/ansi.lst")});
    ASSERT_EQ(dump.code, 0) << Show(dump);
    const QJsonObject json = ParseJson(dump.out);
    EXPECT_EQ(json, ParseJson(testenv::ReadFileBytes(Fixture("json/ansi.json"))));

    const QString out = Temp(QStringLiteral("ansi.lst"));
    ASSERT_EQ(Tool({QStringLiteral("build"), Fixture("json/ansi.json"), out}).code, 0);
    const QByteArray rebuilt = testenv::ReadFileBytes(out);
    // The bytes must differ here, unlike in the round trip of the other fixtures: the source holds
    // eight-bit texts and build writes wide ones. Only the JSON of the second dump has to match
    // the first.
    EXPECT_NE(rebuilt, testenv::ReadFileBytes(Fixture("archive/ansi.lst")));
    // The length 9 is passed because the literal contains zero bytes. Without it QByteArray would
    // stop at the first zero and compare a single byte.
    EXPECT_TRUE(rebuilt.startsWith(QByteArray("\x02\x00\x00\x00\x00\x00\xFF\xFE\xFF", 9))) << "texts are stored wide";
    const Result again = Tool({QStringLiteral("dump"), out});
    EXPECT_EQ(ParseJson(again.out), json);
}

TEST(DumpBuild, BuildFromStandardInputWithMissingKeys)
{
    const QString out = Temp(QStringLiteral("clauses.lst"));
    const Result build = Tool({QStringLiteral("build"), QStringLiteral("-"), out},
                              testenv::ReadFileBytes(Fixture("json/minimal_list.json")));
    ASSERT_EQ(build.code, 0) << Show(build);

    // The expected list is built by hand through the model, setting only what differs from a new
    // object. A key absent from the JSON must therefore leave the model's default, or the bytes
    // will differ.
    CShell expected;
    expected.header.text1 = QStringLiteral("Список");
    expected.header.real2 = -0.0;
    CPar& par = *expected.sections.Add()->paragraphs.Add();
    // The first item stays at its defaults and the second gets the values. GetPun counts from
    // zero, so GetPun(1) is that second item, the same one the dump shows below as items[1].
    par.items.Add();
    par.items.Add()->val5 = 65535;
    par.GetPun(1)->real1 = HUGE_VAL;
    expected.sections.Add();
    QByteArray bytes;
    {
        // The archive is closed before the bytes are compared, so that nothing it may still hold
        // is left out of them.
        CArchive ar(&bytes);
        expected.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(testenv::ReadFileBytes(out), bytes);

    // Dump writes every key, and the values JSON numbers cannot carry as texts.
    const Result dump = Tool({QStringLiteral("dump"), out});
    ASSERT_EQ(dump.code, 0) << Show(dump);
    const QJsonObject json = ParseJson(dump.out);
    EXPECT_EQ(json[QStringLiteral("header")].toObject().size(), 16);
    // Negative zero is dumped as the text "-0" to keep its sign, and infinity as "Infinity"
    // because JSON has no number for it. The second build below must read both texts back into the
    // same bytes.
    EXPECT_EQ(json[QStringLiteral("header")].toObject()[QStringLiteral("real2")].toString(), QStringLiteral("-0"));
    // The object is const, so the brackets only look keys up. A missing key or index gives an
    // undefined value and in the end an empty object, which fails the next check instead of
    // crashing the test.
    const QJsonObject item = json[QStringLiteral("sections")][0][QStringLiteral("paragraphs")][0][QStringLiteral("items")][1]
                                 .toObject();
    EXPECT_EQ(item[QStringLiteral("real1")].toString(), QStringLiteral("Infinity"));
    const QString again = Temp(QStringLiteral("again.lst"));
    ASSERT_EQ(Tool({QStringLiteral("build"), QStringLiteral("-"), again}, dump.out).code, 0);
    EXPECT_EQ(testenv::ReadFileBytes(again), bytes);
}

TEST(DumpBuild, TemplateJsonAlwaysBuildsTheCurrentTag)
{
    QJsonObject json = ParseJson(testenv::ReadFileBytes(Fixture("json/sample.json")));
    // An outdated tag in the JSON is not an error for build, though dump refuses a binary that
    // carries the same tag. The result must equal sample.adf byte for byte, so the given tag has
    // no influence.
    json.insert(QStringLiteral("tag"), QStringLiteral("ADF3.0"));
    const QString out = Temp(QStringLiteral("Шаблон.ADF"));
    ASSERT_EQ(Tool({QStringLiteral("build"), QStringLiteral("-"), out}, QJsonDocument(json).toJson()).code, 0);
    EXPECT_EQ(testenv::ReadFileBytes(out), testenv::ReadFileBytes(Fixture("archive/sample.adf")));
    // The extension is matched without regard to case.
    const Result dump = Tool({QStringLiteral("dump"), out});
    ASSERT_EQ(dump.code, 0) << Show(dump);
    EXPECT_EQ(ParseJson(dump.out)[QStringLiteral("tag")].toString(), QStringLiteral("ADF4.0"));
}

TEST(DumpBuild, UnreadableFilesFail)
{
    const QByteArray sample = testenv::ReadFileBytes(Fixture("archive/sample.adf"));
    const QByteArray names = testenv::ReadFileBytes(Fixture("archive/names.lst"));
    // Makes a template that differs from the sample only in its tag: the new tag is serialized
    // alone and put in front of the sample without its first 16 bytes. The archive is closed
    // before its bytes are used.
    auto withTag = [&](const QString& tag) {
        QByteArray bytes;
        CArchive ar(&bytes);
        ar << tag;
        ar.Close();
        return bytes + sample.mid(16);
    };
    QByteArray hugeCount; // an empty header and a count of two billion sections
    {
        CArchive ar(&hugeCount);
        CPun().Serialize(ar);
        // The count promises 2147483647 sections and no data follows. The reader must give up with
        // an error rather than reserve room for them or loop through them all.
        ar << qint32(0x7FFFFFFF);
        ar.Close();
    }
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        // False for the missing files: the path is then passed to the tool without anything being
        // written there, which keeps a missing file apart from an empty one.
        bool create;
    };
    // The tag is matched exactly, so "adf4.0" is refused, although the file extension is matched
    // without regard to case. A file of zero bytes is damaged too: it is not read as a list with
    // no sections.
    const Case cases[] = {
        {"outdated tag", "old.adf", withTag(QStringLiteral("ADF3.0")), true},
        {"newer tag", "new.adf", withTag(QStringLiteral("ADF5.0")), true},
        {"unknown tag", "odd.adf", withTag(QStringLiteral("adf4.0")), true},
        {"truncated template", "cut.adf", sample.left(sample.size() - 1), true},
        {"template cut in the tag", "tag.adf", sample.left(7), true},
        {"truncated list", "cut.lst", names.left(names.size() / 2), true},
        {"empty list", "empty.dsc", QByteArray(), true},
        {"damaged count", "bad.lst", hugeCount, true},
        {"missing template", "none.adf", QByteArray(), false},
        {"missing list", "none.lst", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = Temp(QString::fromUtf8(c.file));
        if (c.create) {
            ASSERT_TRUE(testenv::WriteFileBytes(path, c.bytes));
        }
        const Result dump = Tool({QStringLiteral("dump"), path});
        EXPECT_EQ(dump.code, 1) << c.name << ": " << Show(dump);
        // A template that lacks just its last byte must print nothing either. Dump therefore has
        // to read the whole file before it writes the first character of JSON, and must not mix
        // the two while streaming.
        EXPECT_TRUE(dump.out.isEmpty()) << c.name;
        EXPECT_FALSE(dump.err.isEmpty()) << c.name;
    }
}

TEST(DumpBuild, BadJsonIsRefused)
{
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", "{\"header\":"},
        {"not an object", "[1, 2]"},
        {"number out of range", R"({"header": {"val0": 65536}})"},
        {"negative number", R"({"header": {"kind": -1}})"},
        {"fraction", R"({"header": {"flag": 1.5}})"},
        {"text as number", R"({"header": {"text1": 5}})"},
        {"bad real", R"({"header": {"real1": "много"}})"},
        {"sections not an array", R"({"sections": {}})"},
        {"two trees", R"({"tag": "ADF4.0", "trees": [{}, {}]})"},
        {"tree not an object", R"({"tag": "ADF4.0", "trees": [{}, 1, {}]})"},
    };
    for (const Case& c : cases) {
        const QString out = Temp(QStringLiteral("bad.lst"));
        const Result build = Tool({QStringLiteral("build"), QStringLiteral("-"), out}, QByteArray(c.json));
        EXPECT_EQ(build.code, 1) << c.name << ": " << Show(build);
        EXPECT_FALSE(build.err.isEmpty()) << c.name;
        // The target did not exist before the run, so its absence shows that the JSON is judged
        // before the target is created.
        EXPECT_FALSE(QFile::exists(out)) << c.name << ": nothing is written";
    }
    const Result missing = Tool({QStringLiteral("build"), Temp(QStringLiteral("none.json")), Temp(QStringLiteral("x.lst"))});
    EXPECT_EQ(missing.code, 1) << Show(missing);
}

// A JSON that describes no file of the kind the target's name asks for is
// refused with what is missing, and an existing target keeps its bytes: every
// reader of that kind would refuse what was written.
TEST(DumpBuild, BuildWritesOnlyWhatReadsBack)
{
    const QByteArray sample = testenv::ReadFileBytes(Fixture("json/sample.json"));
    const QByteArray list = testenv::ReadFileBytes(Fixture("json/minimal_list.json"));
    // The smallest JSON that counts as style tables. It serves as a wrong kind for the other
    // targets.
    const QByteArray styles = R"({"styleTables": [[], []]})";
    const QByteArray library = R"({"items": [{"id": 1, "label": "Договоры"}], "selected": 1})";
    const struct {
        const char* name;
        QByteArray json;
        const char* target;
        // Text that standard error must contain: either the quoted key the target's kind needs, or
        // the pattern of the kind the JSON really describes. An empty object for out.adf names
        // "trees", while the template sample for out.lst names "*.adf".
        const char* missing;
    } cases[] = {
        {"an empty object as a template", "{}", "out.adf", "\"trees\""},
        {"no template's keys", R"({"kind": "adf", "bogus": 1})", "out.adf", "\"trees\""},
        {"a ShellFile as a template", list, "out.adf", "\"trees\""},
        {"style tables as a template", styles, "out.adf", "\"trees\""},
        {"a template as a ShellFile", sample, "out.lst", "*.adf"},
        {"style tables as a ShellFile", styles, "clauses.lst", "*.dat"},
        {"a template as a style table", sample, "stl.dat", "\"styleTables\""},
        {"an empty object as a ShellFile", "{}", "оргформа.lst", "\"sections\""},
        {"no ShellFile's keys", R"({"kind": "adf", "bogus": 1})", "оргформа.lst", "\"sections\""},
        {"sections that are no array", R"({"sections": null})", "out.dsc", "\"sections\""},
        {"a library as a ShellFile", library, "clauses.lst", "*.ltr"},
        {"an empty object as a library", "{}", "lib.ltr", "\"items\""},
        {"no library's keys", R"({"kind": "ltr", "selected": 0})", "lib.ltr", "\"items\""},
        {"a template as a library", sample, "lib.ltr", "*.adf"},
        {"a ShellFile as a library", list, "lib.ltr", "*.lst"},
        {"style tables as a library", styles, "lib.ltr", "*.dat"},
        {"a library as a template", library, "out.adf", "*.ltr"},
        {"a library as a style table", library, "stl.dat", "*.ltr"},
    };
    const QByteArray kept("the file as it was");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = Temp(QString::fromUtf8(c.target));
        // The target exists beforehand with bytes that are no valid file of any kind, so a refused
        // build that had truncated or replaced it would show.
        ASSERT_TRUE(testenv::WriteFileBytes(out, kept));
        const Result build = Tool({QStringLiteral("build"), QStringLiteral("-"), out}, c.json);
        EXPECT_EQ(build.code, 1) << Show(build);
        EXPECT_TRUE(QString::fromUtf8(build.err).contains(QString::fromUtf8(c.missing))) << Show(build);
        EXPECT_EQ(testenv::ReadFileBytes(out), kept);
    }
    // What does describe the target's kind is written, and reads back; an
    // empty ShellFile or library written as such is one.
    const struct {
        QByteArray json;
        const char* target;
    } written[] = {
        {sample, "kept.adf"},
        {R"({"sections": []})", "пусто.lst"},
        {R"({"kind": "ltr", "items": []})", "пусто.ltr"},
    };
    for (const auto& w : written) {
        SCOPED_TRACE(w.target);
        const QString out = Temp(QString::fromUtf8(w.target));
        ASSERT_TRUE(testenv::WriteFileBytes(out, kept));
        const Result build = Tool({QStringLiteral("build"), QStringLiteral("-"), out}, w.json);
        ASSERT_EQ(build.code, 0) << Show(build);
        const Result dump = Tool({QStringLiteral("dump"), out});
        ASSERT_EQ(dump.code, 0) << Show(dump);
        // The dump of what was written builds the same bytes again.
        const QByteArray bytes = testenv::ReadFileBytes(out);
        // The dump is built over the file it came from. The bytes of the first build are read
        // before that, or the comparison would set the second result against itself.
        EXPECT_EQ(Tool({QStringLiteral("build"), QStringLiteral("-"), out}, dump.out).code, 0);
        EXPECT_EQ(testenv::ReadFileBytes(out), bytes);
    }
}

namespace {

// The largest resident size in KB of one run of the tool (standard output
// thrown away); -1 when it did not end with exit code 0.
long PeakResidentKb(const QStringList& args)
{
    const QByteArray program = QByteArrayLiteral(TERVIK_TOOL_PATH);
    std::vector<QByteArray> words{program};
    for (const QString& arg : args)
        words.push_back(arg.toLocal8Bit());
    // The pointers are taken only once the list of words is complete, and they point into it, so
    // words must stay unchanged and alive until execv. The non-const data() gives each its own
    // writable buffer, as the char* array requires.
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Everything that allocates memory is done before the fork, so the child only opens, redirects
    // and executes.
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execv(program.constData(), argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers or
        // flushing the buffers copied from the test process, and the code 127 makes the parent
        // return -1.
        _exit(127);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child. getrusage for all children would give the largest
    // of every run so far, and an earlier, bigger run would hide the one being measured.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // Linux gives this value in kilobytes, the unit the caller compares with the file's size.
    return usage.ru_maxrss;
}

} // namespace

// dump writes its JSON as it walks the tree: a large template needs memory in
// proportion to the file, not to the file as JSON values (many times its size).
TEST(DumpBuild, DumpOfALargeTemplateNeedsMemoryInProportionToTheFile)
{
    // Sanitizers add memory of their own, so the limit below would say nothing about the dump.
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    CBody body;
    body.versionTag = QStringLiteral("ADF4.0");
    CRaz& section = *body.bodyTree.sections.Add();
    auto fill = [](CPun& p, int i) {
        p.kind = 1;
        p.number = uint16_t(i);
        p.text1 = QStringLiteral("Пункт %1").arg(i);
        p.text2 = QStringLiteral("{сумма} руб. ") + QStringLiteral("текст договора ").repeated(6);
        p.text3 = QStringLiteral("Arial");
        p.real1 = 1.5;
    };
    // 5000 paragraphs with a header and five items each make 30000 filled records. Their text2 has
    // 103 characters, or 206 bytes when stored wide, which alone gives about 6 MB. The largest
    // number is 4999 * 10 + 4 = 49994 and still fits in 16 bits.
    for (int i = 0; i < 5000; ++i) {
        CPar& paragraph = *section.paragraphs.Add();
        fill(paragraph.header, i);
        for (int k = 0; k < 5; ++k)
            fill(*paragraph.items.Add(), i * 10 + k);
    }
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString large = Temp(QStringLiteral("большой.adf"));
    ASSERT_TRUE(testenv::WriteFileBytes(large, bytes));
    const long fileKb = long(bytes.size() / 1024);
    // The file must be large enough to outweigh the ordinary variation between two runs. If the
    // records are made smaller, raise their count.
    ASSERT_GT(fileKb, 8 * 1024);

    // The run on the small sample measures what the program and its libraries need anyway;
    // subtracting it leaves the cost of the large file. Both results are checked first, because a
    // failed run gives -1 and a peak of -1 would pass the limit.
    const long small = PeakResidentKb({QStringLiteral("dump"), Fixture("archive/sample.adf")});
    const long peak = PeakResidentKb({QStringLiteral("dump"), large});
    ASSERT_GT(small, 0);
    ASSERT_GT(peak, 0);
    // The tree read from the file takes about twice its size; the JSON values
    // of the whole tree took many times more.
    EXPECT_LT(peak - small, 6 * fileKb) << "peak " << peak << " KB, without the file " << small << " KB, file "
                                        << fileKb << " KB";
}

// A write that fails part way (a full disk) is a failure: exit 1 with the
// reason, and the file that was there stays as it was.
TEST(DumpBuild, BuildThatTheDiskRefusesKeepsTheOldFile)
{
    const QString out = Temp(QStringLiteral("Договор.adf"));
    ASSERT_TRUE(testenv::WriteFileBytes(out, "old content"));
    // A limit on the size of files the tool may write stands in for a full disk, so the write
    // breaks off without filling one.
    const Result run = toolrun::RunToolWithSmallFileLimit({QStringLiteral("build"), Fixture("json/sample.json"), out});
    EXPECT_EQ(run.code, 1) << Show(run);
    EXPECT_TRUE(run.Err().contains(QStringLiteral("cannot write"))) << Show(run);
    EXPECT_EQ(testenv::ReadFileBytes(out), QByteArray("old content"));
    // Hidden files are counted as well, so a partly written copy left beside the target under any
    // name would make this more than one.
    EXPECT_EQ(QDir(QFileInfo(out).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// `build` of a library into what is not a plain file: a link is written
// through (its target gets the library, the link stays), a device through a
// link is written and stays a device, a pipe nobody reads is refused with the
// reason and stays a pipe. Nothing is replaced by a plain file.
TEST(DumpBuild, BuildThroughALinkOrIntoADeviceNeverReplacesIt)
{
    const QByteArray json = R"({"items":[{"image":6,"label":"раз"}],"selected":0})";
    const QString folder = testenv::MakeTempFolder(QStringLiteral("special"));
    const QString plain = folder + QStringLiteral("обычная.ltr");
    ASSERT_EQ(Tool({QStringLiteral("build"), QStringLiteral("-"), plain}, json).code, 0);
    // An ordinary build of the same JSON gives the bytes that the build through the link must
    // produce.
    const QByteArray library = testenv::ReadFileBytes(plain);
    ASSERT_FALSE(library.isEmpty());

    const QString target = folder + QStringLiteral("цель.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(target, "old"));
    const QString link = folder + QStringLiteral("ссылка.ltr");
    ASSERT_TRUE(QFile::link(target, link));
    // The link's name supplies the .ltr extension that selects the format, as /dev/null has none.
    const QString nullLink = folder + QStringLiteral("null.ltr");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), nullLink));
    const QString fifo = folder + QStringLiteral("канал.ltr");
    // Nobody opens the pipe for reading. A plain blocking open for writing would wait for a reader
    // forever, so a tool that did not refuse it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    Result run = Tool({QStringLiteral("build"), QStringLiteral("-"), link}, json);
    EXPECT_EQ(run.code, 0) << Show(run);
    // Both halves matter: replacing the link by a plain file would leave the right bytes under its
    // name, but the link would be gone and the target would still hold "old".
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testenv::ReadFileBytes(target), library);

    run = Tool({QStringLiteral("build"), QStringLiteral("-"), nullLink}, json);
    EXPECT_EQ(run.code, 0) << Show(run);
    EXPECT_TRUE(QFileInfo(nullLink).isSymLink());
    struct stat st {};
    // stat is asked about the device itself, not the link, since a replacement of the file behind
    // the link would leave the link looking intact.
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    run = Tool({QStringLiteral("build"), QStringLiteral("-"), fifo}, json);
    EXPECT_EQ(run.code, 1) << Show(run);
    EXPECT_TRUE(run.Err().contains(QStringLiteral("pipe"))) << Show(run);
    // lstat looks at the name itself, so a plain file or a link put in the pipe's place would be
    // noticed.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // No new version is left behind; the folder's one lock file stays (the
    // link's lock and the device's lie in it too).
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral(".tervik.lock"),
                           QStringLiteral("null.ltr"), QStringLiteral("канал.ltr"), QStringLiteral("обычная.ltr"),
                           QStringLiteral("ссылка.ltr"), QStringLiteral("цель.ltr")}));
}
