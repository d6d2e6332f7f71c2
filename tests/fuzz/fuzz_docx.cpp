// The Word converter on any input. Input that starts as a zip package ("PK")
// is a whole ".docx" file; any other input is the package's three parts,
// word/document.xml, word/styles.xml and word/numbering.xml, one after the
// other, split at the line "--8<--". What the converter makes of it is a
// template that stores and reads back to the same bytes and that composes; its
// texts hold no field of their own (braces of the Word text are escaped).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "common/testenv.h"
#include "converter/docxreader.h"
#include "converter/docxtemplate.h"
#include "fuzz/composeenv.h"
#include "fuzz/fuzzenv.h"
#include "model/body.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace {

QString g_folder;

QByteArray Store(CBody& body)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    return bytes;
}

bool Read(const QByteArray& input, DocxDocument& document)
{
    QString why;
    if (input.startsWith("PK")) {
        const QString path = g_folder + QStringLiteral("документ.docx");
        if (!testenv::WriteFileBytes(path, input))
            fuzzenv::Fail("cannot write the Word file");
        return ReadDocx(path, document, &why);
    }
    const QList<QByteArray> parts = input.split('\n');
    QByteArray pieces[3];
    int piece = 0;
    for (const QByteArray& line : parts) {
        if (line == "--8<--" && piece < 2) {
            ++piece;
            continue;
        }
        if (!pieces[piece].isEmpty())
            pieces[piece] += '\n';
        pieces[piece] += line;
    }
    return ParseDocxParts(pieces[0], pieces[1], pieces[2], document, &why);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::PrepareComposing(argc, argv);
    g_folder = testenv::MakeTempFolder(QStringLiteral("docx"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DocxDocument document;
    if (!Read(fuzzenv::Bytes(data, size), document))
        return 0;
    for (const DocxBlock& block : document.blocks) {
        if (block.html.contains(QLatin1Char('{')) || block.html.contains(QLatin1Char('}')))
            fuzzenv::Fail("a converted text holds a brace the template would read as a field");
    }
    CTervikDoc doc;
    BuildDocxTemplate(document, QStringLiteral("Документ"), doc.body);
    const QByteArray stored = Store(doc.body);
    CBody again;
    CArchive ar(stored);
    again.Serialize(ar);
    if (Store(again) != stored)
        fuzzenv::Fail("a converted template reads back to other bytes");
    doc.ComposePageHtml(0);
    return 0;
}
