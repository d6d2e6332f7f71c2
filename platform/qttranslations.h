#pragma once
// Qt's own texts in Russian: the standard dialogs (file and folder pickers),
// standard buttons and context menus of both programs speak the language of
// the rest of the interface.

// Installs Qt's Russian translations into the running application once (later
// calls change nothing). False when they are not installed on this system
// (Debian: qt6-translations-l10n) or there is no application yet; Qt then
// speaks English. The texts that Debian's Qt 6 catalogue lacks (the file
// system's type names, which Qt 6 asks under a context of its own) come from
// our own supplement, installed with it.
bool InstallQtTranslations();
