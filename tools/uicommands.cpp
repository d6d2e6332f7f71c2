// The commands of tervik-tool-ui that every build has: program B's speller (the
// print command is listed only where the page engine is built,
// uicommand_print.cpp).
#include "tools/toolcommand.h"
#include "tools/uicommands.h"

namespace {

const ToolCommandOfUiTool kSpellCommand(ui_commands::kSpell, ui_commands::kSpellUsage);
const ToolTextOptions kSpellTextOptions(ui_commands::kSpell, {{ui_commands::kSpellLanguageOption, ToolValue::Text}});

} // namespace
