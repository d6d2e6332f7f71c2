// Composing any template: bytes that read as an ".adf" compose their page in
// each view mode on screen, and in print form, in program A's data folders
// (prepared in the temporary home as the program prepares them).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "common/testenv.h"
#include "fuzz/composeenv.h"
#include "fuzz/fuzzenv.h"
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::PrepareComposing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTervikDoc doc;
    try {
        CArchive ar(fuzzenv::Bytes(data, size));
        doc.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    for (const int mode : {ViewModeCompose, ViewModeChangeTemplate, ViewModeEditText}) {
        SetStoredViewMode(doc.body, mode);
        // The change-template mode is shown with the developer switches on.
        g_appState.developMode = mode == ViewModeChangeTemplate ? 1 : 0;
        g_appState.highlightText = g_appState.developMode;
        doc.ComposePageHtml(0);
    }
    doc.ComposePageHtml(1);
    return 0;
}
