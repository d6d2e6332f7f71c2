#include "editor/installedfonts.h"

QStringList g_installedFonts;
