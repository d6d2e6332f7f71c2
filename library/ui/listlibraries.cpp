#include "library/ui/listlibraries.h"

bool RunListLibrariesDialog(const QString&, QWidget*) { return false; }
