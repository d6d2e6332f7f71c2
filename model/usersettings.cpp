#include "model/usersettings.h"

CUserSettings g_userSettings;

// Loading and saving come with the data folders (the currency rows live in the
// service database).
void CUserSettings::Load() {}
void CUserSettings::Save() const {}
