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
    // As in every command: a word that begins with "-" is an option, one this
    // command does not know is refused by name, and "--" ends the options
    // (the words after it are the text, whatever they are).
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--template", ToolValue::File}, {"--highlight", ToolValue::None}}, &read))
        return ExpandUsage();
    const QString templatePath = read.Value("--template");
    if (read.Has("--template") && templatePath.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool expand: --template takes a file, not an empty name\n"));
        return ExpandUsage();
    }
    const bool highlight = read.Has("--highlight");
    const QStringList& words = read.files;
    if (words.isEmpty())
        return ExpandUsage();

    // The data folders and settings as program A prepares them at start-up:
    // company names, currencies and the other service data read as there.
    PrepareProgramDataToRead();
    CTervikDoc document;
    if (templatePath.isEmpty()) {
        document.body.InitNewTemplate(DocKindTemplate);
        document.documentKind = DocKindTemplate;
    } else if (!LoadToolTemplate(document, templatePath)) {
        // The document has reported why on standard error.
        return 1;
    }
    document.highlightFields = highlight ? 1 : 0;

    // The text is expanded as a clause of the document: what it states (a
    // variable written as a sum of money, held in kopecks) is the document's.
    const QString text = words.join(QLatin1Char(' '));
    document.body.bodyTree.sections.Add()->paragraphs.Add()->header.text2 = text;
    CParser parser(&document);
    ToolOut(parser.Parse(text) + QLatin1Char('\n'));
    return 0;
}

const ToolCommand kExpandCommand("expand", "expand [--template FILE] [--highlight] TEXT   the HTML of a text's fields", &Expand);

} // namespace
