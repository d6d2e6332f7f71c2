// The style table files ("stl.dat", "stylesgallery.dat") on any bytes. A file
// that loads gives every style its format record, whose values the template
// of tests/data/archive/sample.adf takes in both programs and then composes;
// the tables store and load back to the same bytes. A damaged file loads
// nothing and is never written over.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "common/testenv.h"
#include "editor/styletable.h"
#include "fuzz/composeenv.h"
#include "fuzz/fuzzenv.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace {

QByteArray g_template;
QString g_folder;

// The styles taken and composed per input: enough to reach every kind of
// value, few enough to keep an input well under a second.
constexpr int kStylesApplied = 3;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::PrepareComposing(argc, argv);
    g_template = testenv::ReadFileBytes(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/sample.adf"));
    if (g_template.isEmpty())
        fuzzenv::Fail("cannot read the sample template");
    g_folder = testenv::MakeTempFolder(QStringLiteral("styles"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzenv::Bytes(data, size);
    const QString path = g_folder + QStringLiteral("stl.dat");
    if (!testenv::WriteFileBytes(path, input))
        fuzzenv::Fail("cannot write the style file");
    StyleTableSet set;
    const StyleFileState state = set.Load(path, false);
    if (state != StyleFileState::Loaded) {
        if (set.Count(0) != 0 || set.Count(1) != 0)
            fuzzenv::Fail("a damaged style file left styles behind");
        if (set.Store(path) || testenv::ReadFileBytes(path) != input)
            fuzzenv::Fail("a damaged style file was written over");
        return 0;
    }

    int applied = 0;
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < set.Count(table) && applied < kStylesApplied; ++i, ++applied) {
            const CPun* format = set.GetStyle(table, i).items.GetAt(kStyleFormatItem);
            if (format == nullptr)
                fuzzenv::Fail("a loaded style has no format record");
            for (const bool programB : {false, true}) {
                CTervikDoc doc;
                CArchive ar(g_template);
                doc.Serialize(ar);
                ApplyStyleToBody(doc.body, *format, table, programB);
                doc.ComposePageHtml(0);
            }
        }
    }

    const QString copy = g_folder + QStringLiteral("copy.dat");
    QFile::remove(copy);
    if (!set.Store(copy))
        fuzzenv::Fail("loaded styles cannot be stored");
    StyleTableSet again;
    if (again.Load(copy, false) != StyleFileState::Loaded)
        fuzzenv::Fail("stored styles do not load");
    const QByteArray stored = testenv::ReadFileBytes(copy);
    if (!again.Store(copy) || testenv::ReadFileBytes(copy) != stored)
        fuzzenv::Fail("stored styles load back to other bytes");
    return 0;
}
