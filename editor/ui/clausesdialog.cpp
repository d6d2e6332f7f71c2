#include "editor/ui/clausesdialog.h"

#include "platform/notifier.h"

void RunClauseCollectionDialog(QWidget*)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
}
