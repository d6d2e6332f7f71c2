// The command registry of tervik-tool and tervik-tool-ui, their output helpers
// and the run of one command; tervik-tool hands the commands of tervik-tool-ui
// over to that program, which lies beside it.
#include "tools/toolcommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "declension/wordforms.h"
#include "platform/wholefile.h"

namespace {

bool IsHelpOption(const char* arg)
{
    return arg != nullptr && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0);
}

struct Entry {
    QString usage;
    QString help; // the command's whole help, when it has more than its usage line
    ToolHandler handler = nullptr;
    ToolMain main = nullptr;
    bool ofUiTool = false;
};

std::map<QString, Entry>& Registry()
{
    static std::map<QString, Entry> registry;
    return registry;
}

// The options of each command that take a text (ToolTextOptions).
std::map<QString, QStringList>& TextOptions()
{
    static std::map<QString, QStringList> options;
    return options;
}

// Whether the command line asks for the command's help: "--help" or "-h"
// where an option stands, never as the text of an option that takes one
// nor after "--".
bool AsksForHelp(const QString& command, int argc, char** argv)
{
    const QStringList& texts = TextOptions()[command];
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (IsHelpOption(argv[i]))
            return true;
        if (texts.contains(QString::fromLocal8Bit(argv[i])))
            ++i;
    }
    return false;
}

// The usage of every command: on standard output when help was asked for,
// else (a command line that names no command) on standard error.
void PrintUsage(bool asked)
{
    QString text = QStringLiteral("usage: tervik-tool COMMAND [ARGS]   (COMMAND --help: the command's usage)\n\n"
                                  "commands:\n");
    for (const auto& [name, entry] : Registry())
        text += QStringLiteral("  ") + entry.usage + QLatin1Char('\n');
    if (asked)
        ToolOut(text);
    else
        ToolErr(text);
}

// Replaces this process with tervik-tool-ui and the same command line; returns
// only when that program cannot be started.
int RunInUiTool(char** argv)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString uiTool = QFileInfo(self).absolutePath() + QStringLiteral("/tervik-tool-ui");
    const QByteArray path = QFile::encodeName(uiTool);
    ::execv(path.constData(), argv);
    ToolErr(QStringLiteral("tervik-tool: cannot run %1: %2\n").arg(uiTool, QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace

ToolCommand::ToolCommand(const char* name, const char* usage, ToolHandler handler, const char* help)
{
    Registry()[QString::fromUtf8(name)] =
        Entry{QString::fromUtf8(usage), QString::fromUtf8(help ? help : ""), handler, nullptr, false};
}

ToolCommand::ToolCommand(const char* name, const char* usage, ToolMain main)
{
    Registry()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usage), QString(), nullptr, main, false};
}

ToolTextOptions::ToolTextOptions(const char* command, std::initializer_list<ToolOptionSpec> options)
{
    QStringList& texts = TextOptions()[QString::fromUtf8(command)];
    for (const ToolOptionSpec& option : options) {
        if (option.value == ToolValue::Text)
            texts << QString::fromUtf8(option.name);
    }
}

ToolCommandOfUiTool::ToolCommandOfUiTool(const char* name, const char* usage)
{
    Registry()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usage), QString(), nullptr, nullptr, true};
}

namespace {

// The system's reason for the first write to standard output that failed (a
// full disk under "> FILE", a file size limit, /dev/full), 0 while every
// write went through. Once one failed, nothing more is written: the output
// is lost anyway, and the command ends with the reason (FinishOutput).
int g_outputErrno = 0;

void NoteOutputFailure()
{
    if (g_outputErrno == 0)
        g_outputErrno = errno != 0 ? errno : EIO;
}

void WriteOut(const char* data, size_t size)
{
    if (g_outputErrno != 0 || size == 0)
        return;
    errno = 0;
    if (fwrite(data, 1, size, stdout) != size)
        NoteOutputFailure();
}

// Writes the text as UTF-8 a part at a time: a page of a hundred thousand
// register records is hundreds of megabytes, and converting it whole would
// hold a second copy of it (and room for three bytes a character) at once.
void WriteUtf8(const QString& text)
{
    constexpr qsizetype kPartChars = 256 * 1024;
    QByteArray bytes;
    for (qsizetype start = 0; start < text.size() && g_outputErrno == 0;) {
        qsizetype end = std::min(text.size(), start + kPartChars);
        // A surrogate pair stays in one part.
        if (end < text.size() && text.at(end - 1).isHighSurrogate())
            --end;
        bytes = QStringView(text).mid(start, end - start).toUtf8();
        WriteOut(bytes.constData(), size_t(bytes.size()));
        start = end;
    }
    ToolOutFlush();
}

// The command's exit status once its output is all written: a write that
// failed, at any point or in the last flush, ends the command with status 1
// (or the command's own failure status) and the system's reason.
int FinishOutput(int status)
{
    ToolOutFlush();
    // A command that found the dictionary of word forms damaged declined
    // without it (the dictionary said so once, on standard error): it fails.
    if (status == 0 && !WordFormsDamage().isEmpty())
        status = 1;
    if (g_outputErrno == 0 && ferror(stdout))
        g_outputErrno = EIO;
    if (g_outputErrno == 0)
        return status;
    ToolErr(QStringLiteral("tervik-tool: cannot write the output: %1\n")
                .arg(QString::fromLocal8Bit(std::strerror(g_outputErrno))));
    return status != 0 ? status : 1;
}

} // namespace

void ToolOut(const QString& text) { WriteUtf8(text); }

void ToolOutBytes(const QByteArray& bytes) { WriteOut(bytes.constData(), size_t(bytes.size())); }

void ToolOutFlush()
{
    if (g_outputErrno != 0)
        return;
    errno = 0;
    if (fflush(stdout) != 0)
        NoteOutputFailure();
}

bool ToolOutWritten() { return g_outputErrno == 0; }

bool IsToolOption(const QString& arg) { return arg.startsWith(QLatin1Char('-')); }

bool ReadToolArgs(const QStringList& args, std::initializer_list<ToolOptionSpec> options, ToolArgs* out, QString* why,
                  bool standardInput)
{
    *out = ToolArgs();
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        else
            ToolErr(QStringLiteral("tervik-tool: %1\n").arg(text));
        return false;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded || !IsToolOption(arg) || (standardInput && arg == QLatin1String("-"))) {
            out->files << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const ToolOptionSpec* spec = nullptr;
        for (const ToolOptionSpec& option : options) {
            if (arg == QLatin1String(option.name))
                spec = &option;
        }
        if (!spec)
            return fail(QStringLiteral("unknown option \"%1\"").arg(arg));
        if (out->given.contains(arg))
            return fail(QStringLiteral("the option %1 is given twice").arg(arg));
        QString value;
        if (spec->value != ToolValue::None) {
            if (i + 1 >= args.size() || (spec->value == ToolValue::File && IsToolOption(args.at(i + 1))))
                return fail(QStringLiteral("the option %1 lacks its %2").arg(arg, spec->value == ToolValue::File
                                                                                        ? QStringLiteral("file")
                                                                                        : QStringLiteral("value")));
            value = args.at(++i);
        }
        out->given << arg;
        out->values << value;
    }
    return true;
}

namespace {

QString TooLargeText(const QString& name, qint64 size, qint64 most)
{
    return QStringLiteral("\"%1\" is too large to read: %2 bytes, and a command reads at most %3 bytes (%4 MiB) of "
                          "one input, which it holds in memory whole")
        .arg(name, size < 0 ? QStringLiteral("more than %1").arg(most) : QString::number(size), QString::number(most),
             QString::number(most / (1024 * 1024)));
}

} // namespace

bool ReadToolStream(QIODevice& in, const QString& name, QByteArray* bytes, QString* why, qint64 most,
                    ToolInputKind kind)
{
    QByteArray read;
    // Read in pieces up to one byte more than allowed: what gives more is
    // refused without holding it. The room grows by doubling up to the cap
    // and never past it, so that the memory is that of the input (a growth of
    // the container's own would double the cap's).
    while (true) {
        const QByteArray piece = in.read(std::min<qint64>(qint64(1) << 20, most + 1 - read.size()));
        if (piece.isEmpty())
            break;
        if (kind == ToolInputKind::Text) {
            if (const qsizetype nul = piece.indexOf('\0'); nul >= 0) {
                *why = QStringLiteral("\"%1\" is no text: it holds a NUL byte (at byte %2)")
                           .arg(name, QString::number(read.size() + nul + 1));
                return false;
            }
        }
        const qint64 needed = read.size() + piece.size();
        if (needed > read.capacity())
            read.reserve(qsizetype(std::min<qint64>(most + 1, std::max<qint64>(needed, 2 * read.capacity()))));
        read += piece;
        if (read.size() > most) {
            *why = TooLargeText(name, -1, most);
            return false;
        }
    }
    if (const auto* file = qobject_cast<QFileDevice*>(&in); file != nullptr && file->error() != QFileDevice::NoError) {
        *why = QStringLiteral("cannot read \"%1\": %2").arg(name, in.errorString());
        return false;
    }
    *bytes = std::move(read);
    return true;
}

ToolTextLines::ToolTextLines(QIODevice& in, const QString& name, qint64 longestLine, qint64 most)
    : m_in(in), m_name(name), m_longestLine(longestLine), m_most(most)
{
}

bool ToolTextLines::Next(QString* line)
{
    if (!m_why.isEmpty())
        return false;
    const auto refuse = [&](const QString& why) {
        m_why = why;
        m_pending.clear();
        return false;
    };
    // The stream's bytes are read in pieces (never line by line through the
    // stream's own reader, which stops at a NUL byte) and split here.
    qsizetype end = m_pending.indexOf('\n', m_at);
    while (end < 0) {
        const qsizetype held = m_pending.size() - m_at;
        if (held > m_longestLine + 1) {
            // No end of line within what a line may hold.
            ++m_lines;
            const QByteArrayView start = QByteArrayView(m_pending).sliced(m_at, m_longestLine + 2);
            if (start.contains('\0'))
                return refuse(QStringLiteral("\"%1\" is no text: line %2 holds a NUL byte")
                                  .arg(m_name, QString::number(m_lines)));
            return refuse(QStringLiteral("line %1 of \"%2\" is longer than %3 bytes: a line holds one word or phrase")
                              .arg(QString::number(m_lines), m_name, QString::number(m_longestLine)));
        }
        m_pending.remove(0, m_at);
        m_at = 0;
        const QByteArray piece = m_in.read(qint64(64) * 1024);
        if (piece.isEmpty()) {
            if (const auto* file = qobject_cast<QFileDevice*>(&m_in); file != nullptr && file->error() != QFileDevice::NoError)
                return refuse(QStringLiteral("cannot read \"%1\": %2").arg(m_name, m_in.errorString()));
            if (m_pending.isEmpty())
                return false;
            end = m_pending.size(); // the last line, without its end
            break;
        }
        m_read += piece.size();
        if (m_read > m_most)
            return refuse(TooLargeText(m_name, -1, m_most));
        const qsizetype from = m_pending.size();
        m_pending += piece;
        end = m_pending.indexOf('\n', from);
    }
    ++m_lines;
    QByteArrayView bytes = QByteArrayView(m_pending).sliced(m_at, end - m_at);
    m_at = qMin(end + 1, m_pending.size());
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.contains('\0'))
        return refuse(QStringLiteral("\"%1\" is no text: line %2 holds a NUL byte").arg(m_name, QString::number(m_lines)));
    if (bytes.size() > m_longestLine)
        return refuse(QStringLiteral("line %1 of \"%2\" is longer than %3 bytes: a line holds one word or phrase")
                          .arg(QString::number(m_lines), m_name, QString::number(m_longestLine)));
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *line = decode(bytes);
    if (decode.hasError())
        return refuse(QStringLiteral("\"%1\" is no UTF-8 text: line %2 holds bytes that are no UTF-8")
                          .arg(m_name, QString::number(m_lines)));
    return true;
}

namespace {
// Why a path the tool is to read is no plain file (missing, a broken link, a
// folder, a device), or false where it is one.
bool NoPlainFile(const QFileInfo& info, const QString& path, QString* why)
{
    if (!info.exists()) {
        *why = QStringLiteral("cannot read \"%1\": %2").arg(path, info.isSymLink() ? QStringLiteral("the link leads nowhere")
                                                                                    : QStringLiteral("no such file"));
        return true;
    }
    if (!info.isFile()) {
        *why = QStringLiteral("cannot read \"%1\": it is %2, not a file")
                   .arg(path, info.isDir() ? QStringLiteral("a folder") : QStringLiteral("a device, a pipe or a socket"));
        return true;
    }
    return false;
}
} // namespace

bool CheckToolInput(const QString& path, QString* why, qint64 most)
{
    const QFileInfo info(path);
    if (NoPlainFile(info, path, why))
        return false;
    if (info.size() > most) {
        *why = TooLargeText(path, info.size(), most);
        return false;
    }
    return true;
}

bool ReadToolInput(const QString& path, QByteArray* bytes, QString* why, qint64 most, ToolInputKind kind)
{
    const QFileInfo info(path);
    if (NoPlainFile(info, path, why))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // The file opened may still be another kind than the name showed a
    // moment ago (replaced in between): what is read is checked again.
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = QStringLiteral("cannot read \"%1\": it is not a file").arg(path);
        return false;
    }
    // Its size before anything is read.
    if (qint64(st.st_size) > most) {
        *why = TooLargeText(path, qint64(st.st_size), most);
        return false;
    }
    file.close();
    // Read whole, as the programs read a shared file: a write in place of
    // another user's program is waited for, and one a crash cut off is read
    // as its kept copy holds it; then judged as any input of its kind.
    FileRead read = ReadFileWhole(path);
    if (!read.IsRead()) {
        *why = QStringLiteral("cannot read \"%1\"").arg(path);
        return false;
    }
    QBuffer whole(&read.bytes);
    whole.open(QIODevice::ReadOnly);
    return ReadToolStream(whole, path, bytes, why, most, kind);
}

void ToolErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

int RunToolCommand(int argc, char** argv)
{
    if (argc > 1) {
        const auto own = Registry().find(QString::fromLocal8Bit(argv[1]));
        // "COMMAND ... --help": the command's usage, on standard output, for
        // any command (one of tervik-tool-ui's too), wherever the option
        // stands among its arguments ("register --db F add --help", "db copy
        // X --help"): an option is never taken for a file, and nothing is
        // done besides.
        if (own != Registry().end() && AsksForHelp(own->first, argc, argv)) {
            const Entry& entry = own->second;
            ToolOut(!entry.help.isEmpty() ? entry.help : QStringLiteral("usage: tervik-tool ") + entry.usage + QLatin1Char('\n'));
            return FinishOutput(0);
        }
        if (own != Registry().end() && own->second.ofUiTool)
            return RunInUiTool(argv);
        if (own != Registry().end() && own->second.main)
            return FinishOutput(own->second.main(argc, argv));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervik-tool"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        // Help asked for is the command's output; a command line without a
        // command is a mistake.
        PrintUsage(!args.isEmpty());
        return args.isEmpty() ? 2 : FinishOutput(0);
    }
    const QString name = args.takeFirst();
    const auto it = Registry().find(name);
    if (it == Registry().end()) {
        ToolErr(QStringLiteral("tervik-tool: unknown command \"%1\"\n").arg(name));
        PrintUsage(false);
        return 2;
    }
    // A command that runs out of memory (an input within the cap that this
    // machine, or the process's memory limit, cannot hold as the command
    // needs it) ends with that said, never with an abort.
    try {
        return FinishOutput(it->second.handler(args));
    } catch (const std::bad_alloc&) {
        ToolOutFlush();
        ToolErr(QStringLiteral("tervik-tool %1: out of memory: the input is larger than this process can hold "
                               "while the command works on it\n")
                    .arg(name));
        return 1;
    }
}
