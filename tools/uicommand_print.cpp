// The print command of tervik-tool-ui, listed where the page engine is built.
#include "tools/toolcommand.h"
#include "tools/uicommands.h"

namespace {

const ToolCommandOfUiTool kPrintCommand(ui_commands::kPrint, ui_commands::kPrintUsage);

} // namespace
