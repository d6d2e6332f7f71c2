// tervik-tool register add: registers a template as the registration card
// would, without the card's window.
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

int Add(const QStringList&)
{
    ToolErr(QStringLiteral("tervik-tool: register add is not built yet\n"));
    return 2;
}

} // namespace register_command
