#include "shell/document/appstate.h"

CAppState g_appState;

int g_pendingArchiveRecordId = 0;
int g_newRegisterPage = 0;
int g_newControlPage = 0;
int g_browserIs7OrLater = 0;
QString g_registerOwnerName;
