#pragma once
// The subcommands of tervik-tool. Each lives in its own cmd_*.cpp and registers
// itself with a static ToolCommand object, so that adding one touches no other file.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

using ToolHandler = int (*)(const QStringList& args);

// A command that makes its own application object (a widget application)
// gets the whole command line instead, before any application object exists.
using ToolMain = int (*)(int argc, char** argv);

// `usage` is the command's line in the tool's usage ("NAME ARGS   what it
// does"); `help`, when given, the whole text that "tervik-tool NAME --help"
// prints instead of "usage: tervik-tool " and that line.
struct ToolCommand {
    ToolCommand(const char* name, const char* usage, ToolHandler handler, const char* help = nullptr);
    ToolCommand(const char* name, const char* usage, ToolMain main);
};

// A command of tervik-tool-ui (tools/ui/), the program beside tervik-tool that
// links the programs' own parts (the print maker on the page engine, program
// B's speller), so that tervik-tool itself loads none of them.
// tervik-tool lists it and hands the whole command line over to that program,
// which then answers as the command does.
struct ToolCommandOfUiTool {
    ToolCommandOfUiTool(const char* name, const char* usage);
};

// Output helpers: UTF-8 on standard output and standard error. Standard
// output is checked as a file is: the first write that fails is kept, and the
// command then ends with status 1 and the system's reason on standard error
// (RunToolCommand), whatever the command returned.
void ToolOut(const QString& text);
void ToolErr(const QString& text);
// Bytes as they are on standard output (checked as ToolOut is), and the flush
// of what is buffered.
void ToolOutBytes(const QByteArray& bytes);
void ToolOutFlush();
// False once a write to standard output has failed (what was written last may
// not have arrived).
bool ToolOutWritten();

// Whether an argument is an option ("-x", "--name", "-"), never a file's
// name: a file whose name begins with "-" is given after "--" or as
// "./-name".
bool IsToolOption(const QString& arg);

// How every command reads its command line (ReadToolArgs):
//  - a word that begins with "-" where a file stands is an option (a lone "-"
//    too, unless the command reads standard input there); an option the
//    command does not know is refused, and so is one given twice;
//  - "--" ends the options: every word after it stands where a file stands
//    ("dump -- -dash.adf");
//  - the word after an option that takes a text is that text, whatever it is
//    ("--search -h" searches for "-h"); an option whose value is a file
//    takes no word that begins with "-" ("--pdf --foo" lacks its file, and
//    "--foo" is an option).
enum class ToolValue { None, Text, File };
struct ToolOptionSpec {
    const char* name; // "--search"
    ToolValue value;
};
struct ToolArgs {
    QStringList files; // the words where files stand, in order
    QStringList given; // the options given, in order
    QStringList values; // the value of each option given (empty for a flag)
    bool Has(const char* name) const { return given.contains(QLatin1String(name)); }
    QString Value(const char* name) const
    {
        const qsizetype at = given.indexOf(QLatin1String(name));
        return at < 0 ? QString() : values.at(at);
    }
};
// False, with what is wrong in *why, when the command line does not read;
// without `why` it is said on standard error ("tervik-tool: unknown option
// \"--x\""), before the command's usage.
// `standardInput`: a lone "-" where a file stands is a file (standard input).
bool ReadToolArgs(const QStringList& args, std::initializer_list<ToolOptionSpec> options, ToolArgs* out,
                  QString* why = nullptr, bool standardInput = false);

// The most that the commands read as one input (a template's answers, a
// database's SQL text, a template's JSON): the whole text is held in memory
// twice (its bytes and its characters), so what is larger is refused.
constexpr qint64 kMostToolInput = qint64(256) * 1024 * 1024;
// Reads a file that a command takes as its input, whole: only a plain file
// (a link to one followed) is read; a device, a pipe, a socket or a folder is
// refused (a device such as /dev/zero would never end). False with the
// reason, which names the file, in *why.
// An input larger than `most` bytes is refused with the reason before it is
// read (its size as the system gives it: a sparse file of gigabytes is not
// read into memory), and a file that grows while it is read is read no
// further than that.
// What a command reads: any bytes, or text (JSON, SQL, words). A NUL byte,
// which no text holds, refuses a text at the piece that brings it, so that a
// device or a binary file given for a text is refused at once, not after the
// whole cap is read.
enum class ToolInputKind { Bytes, Text };
bool ReadToolInput(const QString& path, QByteArray* bytes, QString* why, qint64 most = kMostToolInput,
                   ToolInputKind kind = ToolInputKind::Bytes);
// What ReadToolInput checks before it reads, for a reader that reads the
// file itself (a template read as the program reads it): only a plain file
// (a link to one followed), no larger than `most`. False with the reason,
// naming the file, in *why.
bool CheckToolInput(const QString& path, QString* why, qint64 most = kMostToolInput);
// Reads an open stream (standard input, a pipe) to its end, refusing with the
// reason (naming it as `name`) once it gives more than `most` bytes.
// The memory taken is that of the bytes read, never more than `most` and a
// piece.
bool ReadToolStream(QIODevice& in, const QString& name, QByteArray* bytes, QString* why, qint64 most,
                    ToolInputKind kind = ToolInputKind::Bytes);

// Reads a stream of UTF-8 text (standard input) a line at a time, so that the
// memory taken is that of one line whatever the input's size: a NUL byte,
// bytes that are no UTF-8, a line longer than `longestLine` bytes or more
// than `most` bytes in all end the reading with the reason, which names the
// stream and the line.
class ToolTextLines {
public:
    ToolTextLines(QIODevice& in, const QString& name, qint64 longestLine, qint64 most = kMostToolInput);
    // The next line without its end ("\n", "\r\n"); false at the end of the
    // stream and when the reading is refused (then Why() is not empty).
    bool Next(QString* line);
    const QString& Why() const { return m_why; }

private:
    QIODevice& m_in;
    QString m_name;
    qint64 m_longestLine;
    qint64 m_most;
    qint64 m_read = 0;
    qint64 m_lines = 0;
    QByteArray m_pending; // bytes read and not yet given as lines, from m_at
    qsizetype m_at = 0;
    QString m_why;
};
// The longest line `words` and `spell` take: a word or a phrase, with room to
// spare (a longer line is no word, and its forms would take the engine's
// time and memory many times over).
constexpr qint64 kLongestToolWordLine = 4096;

// Names the options of a command (or of one of its subcommands) that take a
// text, so that "-h" or "--help" given as such a text is taken for the text,
// not for a request for the command's help. A static object in the command's
// file, beside the option table it reads the command line with.
struct ToolTextOptions {
    ToolTextOptions(const char* command, std::initializer_list<ToolOptionSpec> options);
};

// Runs the command the command line names, among those registered in this
// program, after the program has built its context: its exit status.
int RunToolCommand(int argc, char** argv);
