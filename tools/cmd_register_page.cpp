// tervik-tool register page / control: the register page, the extract and the
// control journal composed from their templates.
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int Page(const QStringList&)
{
    ToolErr(QStringLiteral("register page: not built yet"));
    return 2;
}

int Control(const QStringList&)
{
    ToolErr(QStringLiteral("register control: not built yet"));
    return 2;
}

} // namespace register_command
