// tervik-tool expand: the HTML that the field expander makes of a text, for a
// document opened from a template file (its question answers are the values of
// its variables) or, without one, for an empty new template.
#include "fields/parser.h"
#include "document/tervikdoc.h"
#include "model/usersettings.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace {

int ExpandUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool expand [--template FILE] [--highlight] TEXT\n"));
    return 2;
}

int Expand(const QStringList& args)
{
    QString templatePath;
    bool highlight = false;
    QStringList words;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (words.isEmpty() && arg == QLatin1String("--template")) {
            // The file's place: a word beginning with "-" is no file.
            if (i + 1 >= args.size()) {
                ToolErr(QStringLiteral("tervik-tool expand: --template lacks its file\n"));
                return ExpandUsage();
            }
            if (IsToolOption(args.at(i + 1)) || args.at(i + 1).isEmpty()) {
                ToolErr(QStringLiteral("tervik-tool expand: --template takes a file, not \"%1\" (a file whose name "
                                       "begins with \"-\" is given as \"./%1\")\n")
                            .arg(args.at(i + 1)));
                return ExpandUsage();
            }
            templatePath = args.at(++i);
        } else if (words.isEmpty() && arg == QLatin1String("--highlight")) {
            highlight = true;
        } else if (words.isEmpty() && arg == QLatin1String("--")) {
            words = args.mid(i + 1);
            if (words.isEmpty())
                return ExpandUsage();
            break;
        } else {
            words.append(arg);
        }
    }
    if (words.isEmpty())
        return ExpandUsage();

    // The data folders and settings as program A prepares them at start-up:
    // company names, currencies and the other service data read as there.
    PrepareProgramData();
    CTervikDoc document;
    if (templatePath.isEmpty()) {
        document.body.InitNewTemplate(DocKindTemplate);
        document.documentKind = DocKindTemplate;
    } else if (!LoadToolTemplate(document, templatePath)) {
        // The document has reported why on standard error.
        return 1;
    }
    document.highlightFields = highlight ? 1 : 0;

    CParser parser(&document);
    ToolOut(parser.Parse(words.join(QLatin1Char(' '))) + QLatin1Char('\n'));
    return 0;
}

const ToolCommand kExpandCommand("expand", "expand [--template FILE] [--highlight] TEXT   the HTML of a text's fields", &Expand);

} // namespace
