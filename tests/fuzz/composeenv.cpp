/*
 * Makes the process ready to compose: the program is chosen before its data folders are prepared,
 * the composer is installed after them, and a local document then composes one page whose result
 * is dropped.
 */
#include "fuzz/composeenv.h"

#include <QString>

#include "common/testenv.h"
#include "fuzz/fuzzenv.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace fuzzenv {

void PrepareComposing(int* argc, char*** argv)
{
    Prepare(argc, argv);
    SetCurrentProgram(ProgramId::A);
    PrepareProgramData();
    InstallComposer();
    CTervikDoc doc;
    CArchive ar(testenv::ReadFileBytes(QStringLiteral(TERVIK_TEST_DATA_DIR "/archive/sample.adf")));
    doc.Serialize(ar);
    doc.ComposePageHtml(0);
}

} // namespace fuzzenv
