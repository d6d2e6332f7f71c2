// tervik-tool register contracts: the lines of the contract list.
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int Contracts(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register contracts is not built yet\n"));
    return 2;
}

} // namespace register_command
