#pragma once
// The system's date pictures as the field language asks for them.
#include <QString>

// The date picture for kind 1 (long), -1 (the user's preferred form) or any
// other value (short). For now the system's first picture of the kind (the
// stored choices and the preferred form are read once the regional formats
// are built): "d MMMM yyyy 'г.'" long, "dd.MM.yyyy" short.
QString GetSystemDateFormat(int kind);
