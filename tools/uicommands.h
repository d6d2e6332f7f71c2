#pragma once
// The names and usage lines of the commands that tervik-tool-ui runs (tools/ui/):
// tervik-tool lists them and hands them over, tervik-tool-ui registers them.
namespace ui_commands {

inline constexpr char kPrint[] = "print";
inline constexpr char kPrintUsage[] =
    "print FILE --pdf OUT.pdf [--preview-html OUT.html]   the printed pages as PDF";

inline constexpr char kSpell[] = "spell";
// The speller's option that takes a text (its --dict takes a file).
inline constexpr char kSpellLanguageOption[] = "--lang";
inline constexpr char kSpellUsage[] =
    "spell [--lang ru|en] [--dict USERDIC] < WORDS   the misspelt words with their suggestions (WORD<TAB>s1,s2,…)";

} // namespace ui_commands
