// The JSON that `tervik-tool build` reads (and `dump` writes), on any text: a
// template, a lone tree, a library or the style tables. What builds is stored,
// reads back to the same bytes, and dumps to JSON that builds the same bytes
// again; the streamed JSON of a tree or template is the JSON values' text.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzenv.h"
#include "library/libraryfile.h"
#include "library/libraryjson.h"
#include "model/body.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "model/styletablefile.h"
#include "platform/archive.h"

namespace {

// The archive's constructor sets the direction: a pointer to bytes stores, bytes by value load.
// Serialize serves both, so the tree is taken by non-const reference.
template <typename T> QByteArray Store(T& tree)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    tree.Serialize(ar);
    ar.Close();
    return bytes;
}

// JSON that does not build ends the check quietly. Once it builds, the first stored bytes are the
// reference for both the archive round trip and the JSON one.
void CheckTemplate(const QJsonObject& json)
{
    CBody body;
    if (!BodyFromJson(json, body))
        return;
    const QByteArray stored = Store(body);
    CBody again;
    CArchive ar(stored);
    // Nothing catches an archive exception here: these bytes were just stored, so failing to read
    // them ends the run as a finding.
    again.Serialize(ar);
    if (Store(again) != stored)
        fuzzenv::Fail("a built template reads back to other bytes");
    const QJsonObject dumped = BodyToJson(again);
    QByteArray streamed;
    WriteBodyJson(again, [&](const QByteArray& piece) { streamed += piece; });
    // Compared as text, so the streaming writer must match Qt's indentation and QJsonObject's
    // sorted keys as well as the values.
    if (streamed != QJsonDocument(dumped).toJson(QJsonDocument::Indented))
        fuzzenv::Fail("the streamed JSON of a template differs from its JSON values");
    CBody rebuilt;
    if (!BodyFromJson(dumped, rebuilt) || Store(rebuilt) != stored)
        fuzzenv::Fail("the dumped JSON of a template builds other bytes");
}

// The same steps as for a template, on a bare tree. Bytes can be compared after the JSON trip
// because this tree itself came from JSON, so it holds no NaN bits that JSON could not give back.
void CheckTree(const QJsonObject& json)
{
    CShell shell;
    if (!ShellFromJson(json, shell))
        return;
    const QByteArray stored = Store(shell);
    CShell again;
    CArchive ar(stored);
    again.Serialize(ar);
    if (Store(again) != stored)
        fuzzenv::Fail("a built tree reads back to other bytes");
    const QJsonObject dumped = ShellToJson(again);
    QByteArray streamed;
    WriteShellJson(again, [&](const QByteArray& piece) { streamed += piece; });
    if (streamed != QJsonDocument(dumped).toJson(QJsonDocument::Indented))
        fuzzenv::Fail("the streamed JSON of a tree differs from its JSON values");
    CShell rebuilt;
    if (!ShellFromJson(dumped, rebuilt) || Store(rebuilt) != stored)
        fuzzenv::Fail("the dumped JSON of a tree builds other bytes");
}

// The library functions report failure by their result, so a refused read and differing bytes end
// in the same message.
void CheckLibrary(const QJsonObject& json)
{
    LibraryFile library;
    QString why;
    if (!LibraryFromJson(json, library, &why))
        return;
    const QByteArray stored = LibraryFileBytes(library);
    LibraryFile again;
    if (!ReadLibraryBytes(stored, again) || LibraryFileBytes(again) != stored)
        fuzzenv::Fail("a built library reads back to other bytes");
    LibraryFile rebuilt;
    if (!LibraryFromJson(LibraryToJson(again), rebuilt, &why) || LibraryFileBytes(rebuilt) != stored)
        fuzzenv::Fail("the dumped JSON of a library builds other bytes");
}

// {"styleTables": [[paragraph…], [paragraph…]]}: each style a paragraph.
void CheckStyleTables(const QJsonObject& json)
{
    // A missing key or a value that is not an array gives an empty array, which the size test
    // turns away.
    const QJsonArray tables = json.value(QStringLiteral("styleTables")).toArray();
    if (tables.size() != 2)
        return;
    StyleTable built[2];
    for (int t = 0; t < 2; ++t) {
        // An entry that is not an array counts as an empty table: [1, 2] passes as two tables
        // without styles.
        const QJsonArray styles = tables.at(t).toArray();
        if (styles.size() > kMostStylesInTable)
            return;
        for (const QJsonValue& style : styles) {
            // Add makes the style inside the table and the paragraph is read into it. A refused
            // one leaves a part-filled table, dropped by the return.
            if (!style.isObject() || !ParFromJson(style.toObject(), *built[t].Add()))
                return;
        }
    }
    QByteArray stored;
    {
        // Both tables share one archive with nothing written between them here, so they must be
        // read back in the same order.
        CArchive ar(&stored);
        WriteStyleTable(ar, built[0]);
        WriteStyleTable(ar, built[1]);
        ar.Close();
    }
    StyleTable again[2];
    CArchive ar(stored);
    ReadStyleTable(ar, again[0]);
    ReadStyleTable(ar, again[1]);
    QByteArray restored;
    CArchive out(&restored);
    WriteStyleTable(out, again[0]);
    WriteStyleTable(out, again[1]);
    out.Close();
    if (restored != stored)
        fuzzenv::Fail("built style tables read back to other bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(fuzzenv::Bytes(data, size), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    const QJsonObject json = document.object();
    // The tool takes the kind from the file it writes; here from the keys.
    if (json.contains(QLatin1String("styleTables"))) {
        // Tested first, so an object with this key is never tried as a template, tree or library.
        CheckStyleTables(json);
    } else if (IsTemplateJson(json)) {
        CheckTemplate(json);
    } else {
        // Nothing here tells a tree from a library, so both are tried, and a builder that refuses
        // the object just ends its own check.
        CheckTree(json);
        CheckLibrary(json);
    }
    return 0;
}
