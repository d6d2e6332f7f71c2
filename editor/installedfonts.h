#pragma once
// g_installedFonts: the face names of the installed fonts, one entry per face,
// in the order the system lists them; filled once by the program at start-up
// (editor/ui/fontfacecombo.h), read by the header and footer dialog's lists.
// A reference into the application context.
#include <QStringList>

extern QStringList& g_installedFonts;
