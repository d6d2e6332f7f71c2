#include "programb/ddecommand.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <unistd.h>

namespace progb {

namespace {

// The quoted arguments of a command: "[verb("a","b",…)]" with blanks allowed
// around the parts; a quote inside an argument is not allowed.
bool ParseDdeCall(const QString& text, QString* verb, QStringList* arguments)
{
    static const QRegularExpression call(
        QStringLiteral("^\\s*\\[\\s*([A-Za-z]+)\\s*\\((.*)\\)\\s*\\]\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = call.match(text);
    if (!match.hasMatch())
        return false;
    *verb = match.captured(1).toLower();
    static const QRegularExpression argument(QStringLiteral("^\\s*\"([^\"]*)\"\\s*(,|$)"));
    QString rest = match.captured(2);
    arguments->clear();
    while (!rest.trimmed().isEmpty()) {
        const QRegularExpressionMatch next = argument.match(rest);
        if (!next.hasMatch())
            return false;
        arguments->append(next.captured(1));
        rest = rest.mid(next.capturedEnd());
        if (next.captured(2).isEmpty() && !rest.trimmed().isEmpty())
            return false;
    }
    return true;
}

bool IsExistingAdf(const QString& path)
{
    if (path.isEmpty() || !path.endsWith(QLatin1String(".adf"), Qt::CaseInsensitive))
        return false;
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile();
}

} // namespace

DdeCommand ReadDdeCommand(const QString& text)
{
    DdeCommand command;
    if (text.size() >= kDdeCommandLimit)
        return command;
    command.acknowledged = true;
    QString verb;
    QStringList arguments;
    if (!ParseDdeCall(text, &verb, &arguments) || arguments.isEmpty() || !IsExistingAdf(arguments.at(0)))
        return command;
    if (verb == QLatin1String("open") && arguments.size() == 1)
        command.verb = DdeVerb::Open;
    else if (verb == QLatin1String("print") && arguments.size() == 1)
        command.verb = DdeVerb::Print;
    else if (verb == QLatin1String("printto") && arguments.size() >= 2 && arguments.size() <= 4)
        command.verb = DdeVerb::PrintTo;
    else
        return command;
    command.file = QFileInfo(arguments.at(0)).absoluteFilePath();
    if (command.verb == DdeVerb::PrintTo)
        command.printer = arguments.at(1);
    return command;
}

QString MakeOpenCommand(const QString& path)
{
    return QStringLiteral("[open(\"%1\")]").arg(QFileInfo(path).absoluteFilePath());
}

QString DdeServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/tervikdoc-dde-%1").arg(uint(getuid()));
}

} // namespace progb
