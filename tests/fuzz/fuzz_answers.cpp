// The answers of `tervik-tool register add --answers` on any text: answers that
// read are set into the question variables of tests/data/archive/sample.adf
// (in program A's data folders, prepared in the temporary home as the program
// prepares them), and the template then composes with them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/testenv.h"
#include "fuzz/composeenv.h"
#include "fuzz/fuzzenv.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"
#include "tools/addanswers.h"

namespace {

QByteArray g_template;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::PrepareComposing(argc, argv);
    g_template = testenv::ReadFileBytes(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/sample.adf"));
    if (g_template.isEmpty())
        fuzzenv::Fail("cannot read the sample template");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<std::pair<QString, AddAnswer>> answers;
    QString badAnswer;
    if (!ParseAddAnswers(fuzzenv::Bytes(data, size), answers, &badAnswer)) {
        if (!answers.isEmpty())
            fuzzenv::Fail("answers that failed to read were kept");
        return 0;
    }
    CTervikDoc doc;
    CArchive ar(g_template);
    doc.Serialize(ar);
    for (const auto& [name, answer] : answers)
        SetAddAnswer(doc.body.dialogTree, name, answer);
    doc.ComposePageHtml(0);
    return 0;
}
