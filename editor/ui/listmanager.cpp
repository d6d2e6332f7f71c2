#include "editor/ui/listmanager.h"

#include "platform/notifier.h"

void RunFragmentListsDialog(QWidget*)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
}
