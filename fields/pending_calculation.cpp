// Pending: calculation fields (lists of parts, arithmetic, dates as day
// numbers, assignments stored as calculated variables). Until they are built a
// calculation is one part: a name is evaluated as a field command and its value
// comes back between double quotes, a quoted text or a number comes back as
// written, and an assignment prints nothing.
#include "fields/parser.h"

#include "fields/fieldtext.h"

QString CParser::Calculate(const QString& text)
{
    const QString part = fieldtext::TrimBlanks(text);
    CMyCommand command(document);
    command.Parse(part);
    const QChar quote = QLatin1Char('"');
    switch (command.kind) {
    case kCmdQuotedText:
    case kCmdNumber:
        return quote + command.literal + quote;
    case kCmdAssignment:
        return QStringLiteral("&ASSIGN;");
    default:
        return quote + EvaluateCommand(command) + quote;
    }
}
