#include "library/ui/absentdata.h"

bool RunAbsentDataDialog(const QString&, const QString&, QWidget*, bool*) { return false; }
