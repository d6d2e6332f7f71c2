/*
 * Binds the global face list to a part of the application context.
 */
#include "editor/installedfonts.h"

#include "platform/appcontext.h"

namespace {
struct InstalledFonts {
    QStringList faces;
};
} // namespace

QStringList& g_installedFonts = AppContext().Part<InstalledFonts>().faces;
