#pragma once
// The shell's commands to a running program B. On this platform they arrive
// over a per-user local socket (programb/ui/ddeserver.h) in place of the
// window messages of the desktop's DDE: one command text per connection,
// answered when it is shorter than 520 characters and ignored otherwise.
//
// Only the commands of the ".adf" association are carried out, and only for
// a file that exists and ends with ".adf": "[open("FILE")]", "[print("FILE")]"
// and "[printto("FILE","PRINTER","DRIVER","PORT")]". Anything else is
// answered (when short enough) and then refused.
#include <QString>

namespace progb {

// Commands of this many characters or more are ignored without an answer.
constexpr int kDdeCommandLimit = 520;

enum class DdeVerb { None, Open, Print, PrintTo };

struct DdeCommand {
    bool acknowledged = false; // shorter than the limit: answered
    DdeVerb verb = DdeVerb::None; // None: refused (or ignored)
    QString file;    // the named ".adf" file
    QString printer; // printto: the printer's name
};

// Reads one command text.
DdeCommand ReadDdeCommand(const QString& text);

// The command that hands a file to the running program.
QString MakeOpenCommand(const QString& path);

// The local socket of the current user's program B: a file in the user's
// runtime folder whose name carries the user id.
QString DdeServerName();

} // namespace progb
