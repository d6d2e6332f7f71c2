// tervik-tool register set-control: a record's deadline control stored as the
// control dialog's OK stores it.
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int SetControl(const QStringList&)
{
    ToolErr(QStringLiteral("register set-control: not built yet"));
    return 2;
}

} // namespace register_command
