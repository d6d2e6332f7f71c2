// The ".adf" reader on any bytes: a file it cannot read raises an archive
// exception (a refused version tag included) and nothing else happens. A file
// it reads is stored again, and what is stored reads back and stores to the
// same bytes: nothing read is lost or changed by a save.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzzenv.h"
#include "platform/archive.h"
#include "document/tervikdoc.h"

namespace {

QByteArray Store(CTervikDoc& doc)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    doc.Serialize(ar);
    ar.Close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CTervikDoc doc;
    try {
        CArchive ar(input);
        doc.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }

    const QByteArray stored = Store(doc);
    CTervikDoc again;
    CArchive ar(stored);
    again.Serialize(ar);
    if (Store(again) != stored)
        std::abort();
    return 0;
}
