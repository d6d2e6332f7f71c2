/*
 * Keeps the process's program in the application context and takes titles and settings keys from
 * the matching profile; the web site is the same for both programs.
 */
#include "platform/program.h"

#include "platform/appcontext.h"

ProgramId CurrentProgram() { return AppContext().Program(); }
void SetCurrentProgram(ProgramId program) { AppContext().SetProgram(program); }

QString ApplicationTitle(ProgramId program) { return ProfileOf(program).applicationTitle; }

QString ApplicationTitle() { return CurrentProfile().applicationTitle; }

QString ProgramSettingsKey(ProgramId program) { return ProfileOf(program).settingsKey; }

QString MakerWebSite() { return QStringLiteral("https://tervik.example/"); }
