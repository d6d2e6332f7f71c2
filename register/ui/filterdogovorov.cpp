// The register filter of the register extract.
#include "register/ui/registerui.h"

#include "platform/notifier.h"

bool RunRegisterFilterDialog(CTervikDoc&, QWidget*)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
    return false;
}
