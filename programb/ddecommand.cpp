/*
 * Reads one command text into a DdeCommand, writes such texts, and works out the name of the
 * socket they travel over. ReadDdeCommand has DdeCallReader check the whole grammar first, then
 * checks the file, and last matches the verb with its argument count; a failure at any of these
 * returns a command that is not acknowledged. The socket name joins a private folder and a session
 * key, both taken from a DdeSessionEnvironment, so two processes meet only if their environments
 * lead to the same name.
 */
#include "programb/ddecommand.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace progb {

namespace {

// Reads "[verb("a","b",…)]" with blanks allowed around the parts; false for
// anything else.
class DdeCallReader {
public:
    explicit DdeCallReader(const QString& text) : m_text(text) {}

    // One pass from m_at, which is never set back, so a reader serves a single call. On false the
    // outputs may already be partly filled and must not be used.
    bool Read(QString* verb, QStringList* arguments)
    {
        arguments->clear();
        SkipBlanks();
        if (!Take(u'['))
            return false;
        SkipBlanks();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && IsLetter(m_text.at(m_at)))
            ++m_at;
        if (m_at == start)
            return false;
        *verb = m_text.mid(start, m_at - start).toLower();
        SkipBlanks();
        if (!Take(u'('))
            return false;
        SkipBlanks();
        // A ")" straight away gives an empty list, so "[open()]" passes here and is refused by
        // ReadDdeCommand. After a comma another quoted argument must follow: a ")" there makes
        // ReadQuoted fail.
        if (!Take(u')')) {
            for (;;) {
                QString argument;
                if (!ReadQuoted(&argument))
                    return false;
                arguments->append(argument);
                SkipBlanks();
                if (Take(u')'))
                    break;
                if (!Take(u','))
                    return false;
                SkipBlanks();
            }
        }
        SkipBlanks();
        if (!Take(u']'))
            return false;
        SkipBlanks();
        // Anything left after "]" makes the whole text unreadable, so two commands sent in one
        // text are both refused.
        return m_at == m_text.size();
    }

private:
    // Latin letters only: a digit or a Cyrillic letter ends the verb, and the missing "(" then
    // fails the reading.
    static bool IsLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    void SkipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }
    // The position moves only on a match, so after a failed Take the caller can try another
    // character at the same place, as Read does with ")" and then ",".
    bool Take(char16_t c)
    {
        if (m_at >= m_text.size() || m_text.at(m_at) != QChar(c))
            return false;
        ++m_at;
        return true;
    }
    // Appends to *argument without clearing it, so the caller passes an empty string. Escapes are
    // undone here; the list must stay the inverse of the one in QuoteDdeArgument.
    bool ReadQuoted(QString* argument)
    {
        if (!Take(u'"'))
            return false;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('"'))
                return true;
            if (c != QLatin1Char('\\')) {
                argument->append(c);
                continue;
            }
            // A backslash as the last character of the text has nothing to escape.
            if (m_at >= m_text.size())
                return false;
            const QChar escaped = m_text.at(m_at++);
            if (escaped == QLatin1Char('"') || escaped == QLatin1Char('\\'))
                argument->append(escaped);
            else if (escaped == QLatin1Char('n'))
                argument->append(QLatin1Char('\n'));
            else if (escaped == QLatin1Char('r'))
                argument->append(QLatin1Char('\r'));
            else
                return false;
        }
        return false; // no closing quote
    }

    // A reference, not a copy: the text must outlive the reader.
    const QString& m_text;
    qsizetype m_at = 0;
};

// The ending is compared in any letter case, so "A.ADF" passes. A relative path is refused because
// the sender's current folder need not be this process's.
bool IsExistingAdf(const QString& path)
{
    if (path.isEmpty() || !path.endsWith(QLatin1String(".adf"), Qt::CaseInsensitive))
        return false;
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile();
}

// An X display without its screen number (":0.0" and ":0" are one display).
QString WithoutScreen(const QString& display)
{
    // For ":0.0" the colon is at 0 and the dot at 2, and the rest is digits, so ":0" is returned.
    // In "host.example:0" the last dot stands before the colon and the text stays whole.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
    if (colon < 0 || dot <= colon + 1 || dot == display.size() - 1)
        return display;
    for (qsizetype i = dot + 1; i < display.size(); ++i) {
        if (!display.at(i).isDigit())
            return display;
    }
    return display.left(dot);
}

// Letters, digits, "." and "-" stay; every other byte of the UTF-8 text is
// "_" and two hex digits, so that two different texts never give one name.
QString SafeForFileName(const QString& text)
{
    QString safe;
    // "_" is itself written as "_5f"; left as it is, a text holding "_2f" would give the same name
    // as one holding "/".
    for (const char byte : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' || b == '-')
            safe += QLatin1Char(char(b));
        else
            safe += QString::asprintf("_%02x", unsigned(b));
    }
    return safe;
}

// Longer keys would crowd the socket path's limit of 107 bytes.
constexpr int kLongestKey = 40;

} // namespace

DdeCommand ReadDdeCommand(const QString& text)
{
    DdeCommand command;
    QString verb;
    QStringList arguments;
    // The empty list is tested before at(0) is read. The command returned here still has its
    // defaults: not acknowledged, verb None.
    if (!DdeCallReader(text).Read(&verb, &arguments) || arguments.isEmpty() || !IsExistingAdf(arguments.at(0)))
        return command;
    // The verb is already in lower case. For printto the third and fourth arguments are accepted
    // but not kept.
    if (verb == QLatin1String("open") && arguments.size() == 1)
        command.verb = DdeVerb::Open;
    else if (verb == QLatin1String("print") && arguments.size() == 1)
        command.verb = DdeVerb::Print;
    else if (verb == QLatin1String("printto") && arguments.size() >= 2 && arguments.size() <= 4)
        command.verb = DdeVerb::PrintTo;
    else
        return command;
    command.acknowledged = true;
    command.file = QFileInfo(arguments.at(0)).absoluteFilePath();
    if (command.verb == DdeVerb::PrintTo)
        command.printer = arguments.at(1);
    return command;
}

QString QuoteDdeArgument(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The path is made absolute against the sender's current folder, since IsExistingAdf on the
// receiving side refuses a relative one.
QString MakeOpenCommand(const QString& path)
{
    return QStringLiteral("[open(") + QuoteDdeArgument(QFileInfo(path).absoluteFilePath()) + QStringLiteral(")]");
}

DdeSessionEnvironment CurrentDdeSessionEnvironment()
{
    DdeSessionEnvironment environment;
    environment.uid = unsigned(getuid());
    environment.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.display = qEnvironmentVariable("DISPLAY");
    environment.sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    environment.tempFolder = QDir::tempPath();
    return environment;
}

// The first letter tells the source of the key, so a Wayland display and a session id with the
// same text still give different keys.
QString DdeSessionKey(const DdeSessionEnvironment& environment)
{
    QString key;
    if (!environment.waylandDisplay.isEmpty())
        key = QStringLiteral("w") + SafeForFileName(environment.waylandDisplay);
    else if (!environment.display.isEmpty())
        key = QStringLiteral("x") + SafeForFileName(WithoutScreen(environment.display));
    else if (!environment.sessionId.isEmpty())
        key = QStringLiteral("s") + SafeForFileName(environment.sessionId);
    else
        return QStringLiteral("nodisplay");
    // The hash covers the first letter too, so the sources stay apart. The result is "h" and 32
    // hex digits, 33 characters; a key of exactly 40 is kept as it is.
    if (key.size() > kLongestKey) {
        const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
        key = QStringLiteral("h") + QString::fromLatin1(hash.left(32));
    }
    return key;
}

bool IsPrivateFolder(const QString& folder, unsigned uid)
{
    if (folder.isEmpty())
        return false;
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder fails S_ISDIR. Mode 0700 passes, 0750
    // fails on the group's rights and 0500 on the owner's missing write right.
    if (lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && unsigned(info.st_uid) == uid && (info.st_mode & S_IRWXU) == S_IRWXU
           && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString DdeSocketFolder(const DdeSessionEnvironment& environment)
{
    QString runtime = environment.runtimeFolder;
    // With a slash at the end, lstat would follow a link and report its target. The size test
    // keeps "/" itself from becoming empty.
    while (runtime.size() > 1 && runtime.endsWith(QLatin1Char('/')))
        runtime.chop(1);
    // An unset runtime folder is not an absolute path, so it leads to the temporary folder below.
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime, environment.uid))
        return runtime;
    QString temp = environment.tempFolder.isEmpty() ? QStringLiteral("/tmp") : environment.tempFolder;
    while (temp.size() > 1 && temp.endsWith(QLatin1Char('/')))
        temp.chop(1);
    const QString own = temp + QStringLiteral("/tervikdoc-%1").arg(environment.uid);
    // Made here with no rights for others; one that was there already is
    // used only when it passes the same check.
    if (mkdir(QFile::encodeName(own).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString();
    return IsPrivateFolder(own, environment.uid) ? own : QString();
}

QString DdeServerName(const DdeSessionEnvironment& environment)
{
    const QString folder = DdeSocketFolder(environment);
    if (folder.isEmpty())
        return QString();
    // For user 1000 with the Wayland display "wayland-0" this may be
    // "/run/user/1000/tervikdoc-dde-1000-wwayland-0".
    return folder + QStringLiteral("/tervikdoc-dde-%1-").arg(environment.uid) + DdeSessionKey(environment);
}

QString DdeServerName() { return DdeServerName(CurrentDdeSessionEnvironment()); }

} // namespace progb
