#pragma once
// The shell's commands to a running program B. On this platform they arrive
// over a local socket of the user's session (programb/ui/ddeserver.h) in place
// of the window messages of the desktop's DDE: one command text per
// connection, of any length a file's path can need.
//
// Only the commands of the ".adf" association are carried out, and only for
// a file that exists and ends with ".adf": "[open("FILE")]", "[print("FILE")]"
// and "[printto("FILE","PRINTER","DRIVER","PORT")]". A command is answered
// only when it was read and is carried out; anything else gets no answer, so
// that the sender knows it was not taken.
//
// Arguments stand in double quotes. Inside them a backslash escapes the next
// character: \" is a quote, \\ a backslash, \n a line feed and \r a carriage
// return (any other escape makes the command unreadable). Every other
// character stands for itself, so that every file name can be sent.
#include <QString>

namespace progb {

enum class DdeVerb { None, Open, Print, PrintTo };

struct DdeCommand {
    bool acknowledged = false;    // read and carried out: answered
    DdeVerb verb = DdeVerb::None; // None: refused (or ignored), no answer
    QString file;                 // the named ".adf" file
    QString printer;              // printto: the printer's name
};

// Reads one command text.
DdeCommand ReadDdeCommand(const QString& text);

// One argument of a command: the text in double quotes, escaped as above.
QString QuoteDdeArgument(const QString& text);

// The command that hands a file to the running program.
QString MakeOpenCommand(const QString& path);

// What names the socket of the user's session.
struct DdeSessionEnvironment {
    unsigned uid = 0;
    QString runtimeFolder;  // XDG_RUNTIME_DIR
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString display;        // DISPLAY
    QString sessionId;      // XDG_SESSION_ID
    QString tempFolder;     // the system's temporary folder
};

// The current process's user and environment.
DdeSessionEnvironment CurrentDdeSessionEnvironment();

// The part of the socket's name that tells the sessions of one user apart:
// the display (the Wayland display, else the X display without its screen
// number), else the login session's id, else "nodisplay"; written with
// letters, digits, "." and "-" only (any other byte as "_" and two hex
// digits), a long one as a hash.
QString DdeSessionKey(const DdeSessionEnvironment& environment);

// Whether a folder is the user's alone: a real folder (not a link) that the
// user owns and opens, which nobody else may read, write or enter.
bool IsPrivateFolder(const QString& folder, unsigned uid);

// The folder that holds the user's sockets: the runtime folder when it is
// private; otherwise "tervikdoc-UID" in the temporary folder, made with mode
// 0700 when missing. Empty when neither is private (one that someone else
// owns or others can open is never used).
QString DdeSocketFolder(const DdeSessionEnvironment& environment);

// The local socket of program B in the user's session:
// "FOLDER/tervikdoc-dde-UID-KEY"; empty when there is no private folder.
QString DdeServerName(const DdeSessionEnvironment& environment);
QString DdeServerName();

} // namespace progb
