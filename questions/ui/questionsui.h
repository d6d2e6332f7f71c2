#pragma once
// Installs the Qt dialogs of the question dialogs: the renderer of the
// run-time dialogs and the date, number and list pickers and the picture file
// dialog. Call once at start-up, after the QApplication exists.
void InstallQuestionDialogs();
