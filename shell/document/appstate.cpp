/*
 * Binds the global names to fields of the one CDocumentContext in the application context, so
 * writing through a name changes the shared state itself.
 */
#include "shell/document/appstate.h"

#include "platform/appcontext.h"

namespace {
CDocumentContext& Part() { return AppContext().Part<CDocumentContext>(); }
} // namespace

CAppState& g_appState = Part().appState;
int& g_pendingArchiveRecordId = Part().pendingArchiveRecordId;
int& g_newRegisterPage = Part().newRegisterPage;
int& g_newControlPage = Part().newControlPage;
int& g_browserIs7OrLater = Part().browserIs7OrLater;
QString& g_registerOwnerName = Part().registerOwnerName;
