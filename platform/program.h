#pragma once
// Which of the two programs this process is, and the names that follow from it.
#include <QString>

#include "platform/programprofile.h"

// The program of this process (A unless a program or tool says otherwise); kept
// by the application context.
ProgramId CurrentProgram();
void SetCurrentProgram(ProgramId program);

// The application title: message-box captions and the main window.
QString ApplicationTitle(ProgramId program);
QString ApplicationTitle();

// The program's key below the maker's key ("ТЕРВИК Договор", "Tervik Document Rus").
QString ProgramSettingsKey(ProgramId program);

// The maker's web site: its home page and the address given where an update is
// to be had.
QString MakerWebSite();
