/*
 * Keeps one DialogMetricsRecord in the application context. SetDialogMetrics starts from the
 * record's normal sizes, overwrites them in one of two branches and copies the whole record at the
 * end. IsLargeDialogMode then tests the stored setting, not the sizes.
 */
#include "questions/dialogmetrics.h"

#include "platform/appcontext.h"

DialogMetricsRecord& DialogMetrics = AppContext().Part<DialogMetricsRecord>();

void SetDialogMetrics(int largeDialog, float screenScale, ProgramId program)
{
    DialogMetricsRecord m;
    m.ScreenScale = screenScale;
    m.LargeDialog = largeDialog;
    // At scale 1.25 RowHeight is 24 * 1.25 = 30, even when largeDialog is 1.
    if (screenScale > 1.0f) {
        m.RowHeight = 24.0f * screenScale;
        m.LineHeight = 17.0f * screenScale;
        m.OptionHeight = 20.0f * screenScale;
        m.SideButtonWidth = 22.0f * screenScale;
        m.EdgeMargin = 23.0f;
        m.CommandButtonHeight = 27.0f * screenScale;
        m.FontSize = 8.0f;
    } else if (largeDialog >= 1) {
        m.RowHeight = 29.76f;
        m.LineHeight = 21.08f;
        m.OptionHeight = 24.8f;
        m.SideButtonWidth = 27.28f;
        m.EdgeMargin = 23.0f;
        // By the profile's resource set.
        static const float commandButtonHeights[2] = {32.24f, 33.48f};
        m.CommandButtonHeight = commandButtonHeights[ProfileOf(program).resourceSet];
        m.FontSize = 10.0f;
    }
    DialogMetrics = m;
}

bool IsLargeDialogMode()
{
    return DialogMetrics.LargeDialog >= 1;
}
