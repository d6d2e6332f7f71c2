#include "questions/ui/recordeditor.h"

bool RunRecordEditor(CDaoDatabase&, const QString&, int, QWidget*) { return false; }
