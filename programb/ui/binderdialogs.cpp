#include "programb/ui/binderdialogs.h"

#include "platform/notifier.h"

namespace {
bool BinderDialogNotYetAvailable()
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
    return false;
}
} // namespace

bool RunDateAndNumberDialog(CTervikDoc&, QWidget*) { return BinderDialogNotYetAvailable(); }
bool RunBinderPeriodDialog(CTervikDoc&, QWidget*) { return BinderDialogNotYetAvailable(); }
bool RunBinderFieldsEditor(CTervikDoc&, QWidget*) { return BinderDialogNotYetAvailable(); }
