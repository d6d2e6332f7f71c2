#include "htmlview/viewglobals.h"

CTervikDoc* g_pActiveDoc = nullptr;
