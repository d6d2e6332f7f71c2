// tervik-tool compose: the page that the composer makes of a template file, as
// UTF-8 HTML on standard output. The file is read as the document reads it
// (its autosave copy is not put back and nothing is written).
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "fields/parser.h"
#include "tools/addanswers.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace {

int ComposeUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool compose FILE [--print-form] [--mode compose|change|text]\n"));
    return 2;
}

constexpr std::initializer_list<ToolOptionSpec> kComposeOptions = {{"--print-form", ToolValue::None},
                                                                  {"--mode", ToolValue::Text}};
const ToolTextOptions kComposeTextOptions("compose", kComposeOptions);

int Compose(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, kComposeOptions, &read) || read.files.size() != 1 || read.files.first().isEmpty())
        return ComposeUsage();
    const QString path = read.files.first();
    const bool printForm = read.Has("--print-form");
    int mode = -1; // the mode stored in the template
    if (read.Has("--mode")) {
        const QString name = read.Value("--mode");
        if (name == QLatin1String("compose"))
            mode = ViewModeCompose;
        else if (name == QLatin1String("change"))
            mode = ViewModeChangeTemplate;
        else if (name == QLatin1String("text"))
            mode = ViewModeEditText;
        else {
            ToolErr(QStringLiteral("tervik-tool compose: --mode is compose, change or text, not \"%1\"\n").arg(name));
            return ComposeUsage();
        }
    }

    // The data folders and settings as program A reads them at start-up:
    // company names, currencies and the other service data read as there;
    // the command only reads, so nothing is made in them.
    PrepareProgramDataToRead();
    InstallComposer();
    g_appState.openMode = 0;
    CTervikDoc document;
    if (!LoadToolTemplate(document, path)) {
        // The document has reported why on standard error.
        return 1;
    }
    document.SetPathName(path, false);
    if (mode >= 0)
        SetStoredViewMode(document.body, mode);
    // The view shows the change-template mode with the developer switches on.
    const bool change = StoredViewMode(document.body) == ViewModeChangeTemplate;
    g_appState.developMode = change ? 1 : 0;
    g_appState.highlightText = change ? 1 : 0;

    // A stored answer is a sum as its page takes it, or the page is not
    // composed: a sum below zero or past the largest is refused with what
    // the page and `register add` say.
    {
        CParser parser(&document);
        const auto statesAsMoney = [&parser](const QString& name) { return parser.StatesAsMoney(name); };
        QString refused, why;
        if (!StoredMoneyAnswersTaken(document.body.dialogTree, statesAsMoney, &refused, &why)) {
            ToolErr(QStringLiteral("tervik-tool compose: the answer \"%1\" is refused: %2\n").arg(refused, why));
            return 1;
        }
    }
    ToolOut(document.ComposePageHtml(printForm ? 1 : 0));
    return 0;
}

const ToolCommand kComposeCommand("compose", "compose FILE [--print-form] [--mode compose|change|text]   the composed page as HTML",
                      &Compose);

} // namespace
