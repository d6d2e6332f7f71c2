#pragma once
// Which of the two programs this process is, and the names that follow from it.
#include <QString>

enum class ProgramId { A, B };

// The program of this process (A unless a program or tool says otherwise).
ProgramId CurrentProgram();
void SetCurrentProgram(ProgramId program);

// The application title: message-box captions and the main window.
QString ApplicationTitle(ProgramId program);
QString ApplicationTitle();

// The program's key below the maker's key ("ТЕРВИК Договор", "Tervik Document Rus").
QString ProgramSettingsKey(ProgramId program);
