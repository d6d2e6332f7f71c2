#pragma once
// The process-wide sizes of the run-time question dialogs. The main window
// fills them at start and whenever the "LargeDialog" setting changes; every
// engine reads them. All values are single precision; every use cuts the
// computed value to an integer toward zero.
#include "platform/program.h"

struct DialogMetricsRecord {
    float RowHeight = 24;           // height of a one-line row
    float LineHeight = 17;          // height per text line
    float OptionHeight = 20;        // height per option
    float SideButtonWidth = 22;     // picker and clear buttons
    float EdgeMargin = 23;
    float CommandButtonHeight = 29;
    float FontSize = 8;             // points
    float ScreenScale = 1;          // (screen dots per inch + 4) / 100
    int LargeDialog = 0;            // the "LargeDialog" setting the sizes were chosen by
};

// A reference into the application context.
extern DialogMetricsRecord& DialogMetrics;

// Fills DialogMetrics: the scaled column when the screen scale is above 1, else
// the large column when largeDialog is 1 or more, else the normal one. Program
// B's large command buttons are 33.48 high.
void SetDialogMetrics(int largeDialog, float screenScale, ProgramId program = CurrentProgram());

// The large-mode rules of the wizard's layout apply: the "LargeDialog" setting is on.
bool IsLargeDialogMode();
