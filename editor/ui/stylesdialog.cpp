#include "editor/ui/stylesdialog.h"

#include "platform/notifier.h"

bool RunStyleListDialog(CTervikView&)
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
    return false;
}
