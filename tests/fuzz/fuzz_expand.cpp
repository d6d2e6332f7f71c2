// The field expander on any text (UTF-8), over a fresh copy of a small template
// with question variables (tests/data/archive/sample.adf) in program A's data
// folders, prepared in the temporary home as the program prepares them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fields/parser.h"
#include "fuzz/fuzzenv.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace {

QByteArray g_template;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    SetCurrentProgram(ProgramId::A);
    PrepareProgramData();
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/sample.adf"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    g_template = file.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTervikDoc doc;
    CArchive ar(g_template);
    doc.Serialize(ar);
    CParser parser(&doc);
    parser.Parse(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
