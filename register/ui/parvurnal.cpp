// The parameters of the register page, the register extract and the control
// journal.
#include "register/ui/registerui.h"

#include "platform/notifier.h"

bool RunRegisterPageParameters(CTervikView&, int)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
    return false;
}

bool RunExtractParametersDialog(CTervikDoc&, QWidget*)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
    return false;
}
