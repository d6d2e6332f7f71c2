#include "library/ui/treescenaries.h"

bool RunLibraryWindowDialog(LibraryWindowMode, bool, QWidget*, LibraryWindowResult*) { return false; }
