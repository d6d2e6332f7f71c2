/*
 * Binds the global name of the active document to its slot in the application context.
 */
#include "htmlview/viewglobals.h"

#include "platform/appcontext.h"

namespace {
struct ActiveDocument {
    CTervikDoc* document = nullptr;
};
} // namespace

CTervikDoc*& g_pActiveDoc = AppContext().Part<ActiveDocument>().document;
