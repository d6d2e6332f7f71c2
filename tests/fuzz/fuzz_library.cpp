// The library file reader (".ltr") on any bytes. A library is read whole or not
// at all: a failed read leaves nothing. A library it reads is stored again, and
// what is stored reads back to the same bytes, also through the tool's JSON form.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzenv.h"
#include "library/libraryfile.h"
#include "library/libraryjson.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LibraryFile file;
    QString why;
    if (!ReadLibraryBytes(fuzzenv::Bytes(data, size), file, &why)) {
        if (!file.items.empty() || file.selected != 0)
            fuzzenv::Fail("a library that failed to read left items behind");
        if (why.isEmpty())
            fuzzenv::Fail("a library that failed to read gave no reason");
        return 0;
    }
    const QByteArray stored = LibraryFileBytes(file);
    LibraryFile again;
    if (!ReadLibraryBytes(stored, again))
        fuzzenv::Fail("a stored library does not read back");
    if (LibraryFileBytes(again) != stored)
        fuzzenv::Fail("a stored library reads back to other bytes");

    LibraryFile fromJson;
    if (!LibraryFromJson(LibraryToJson(file), fromJson, &why))
        fuzzenv::Fail("the JSON of a library does not build");
    if (LibraryFileBytes(fromJson) != stored)
        fuzzenv::Fail("the JSON of a library builds other bytes");
    return 0;
}
