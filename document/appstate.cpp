/*
 * Binds each global name to a member of the one CDocumentContext part, so writing through a name
 * changes the context itself.
 */
#include "document/appstate.h"

#include "platform/appcontext.h"

namespace {
CDocumentContext& Part() { return AppContext().Part<CDocumentContext>(); }
} // namespace

CAppState& g_appState = Part().appState;
QString& g_pendingArchiveTable = Part().pendingArchiveTable;
int& g_browserIs7OrLater = Part().browserIs7OrLater;
int& g_registerOwner = Part().registerOwner;
QString& g_registerOwnerName = Part().registerOwnerName;
