// tervik-tool variables: the insert-variable tree of a template, one line per
// item in tree order, indented by two blanks per level. A group line is its
// text; a variable line is NAME, FIELD, VALUE and PROMPT separated by tabs.
// The template is composed once first, so that its temporary variables exist.
#include "model/usersettings.h"
#include "questions/variabletree.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace {

int VariablesUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool variables FILE.adf\n"));
    return 2;
}

// A column never breaks its line or its neighbours.
QString VariablesColumn(const QString& text)
{
    QString column = text;
    for (QChar& c : column)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return column;
}

void PrintVariablesItems(CTervikDoc& document, const std::vector<vartree::Item>& items, int level)
{
    const QString indent(level * 2, QLatin1Char(' '));
    for (const vartree::Item& item : items) {
        if (!item.IsVariable()) {
            ToolOut(indent + VariablesColumn(item.text) + QLatin1Char('\n'));
        } else {
            const QString field = QLatin1Char('{') + item.path + QLatin1Char('}');
            const QString value = vartree::ShownValue(vartree::PreviewField(document, field), false);
            const QString prompt = vartree::FindPrompt(document.body.dialogTree, item.path);
            ToolOut(indent + VariablesColumn(item.text) + QLatin1Char('\t') + VariablesColumn(field)
                    + QLatin1Char('\t') + VariablesColumn(value) + QLatin1Char('\t') + VariablesColumn(prompt)
                    + QLatin1Char('\n'));
        }
        PrintVariablesItems(document, item.children, level + 1);
    }
}

int Variables(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 1 || read.files.first().isEmpty())
        return VariablesUsage();
    const QString path = read.files.first();

    PrepareProgramDataToRead();
    InstallComposer();
    g_appState.openMode = 0;
    CTervikDoc document;
    if (!LoadToolTemplate(document, path)) {
        // The document has reported why on standard error.
        return 1;
    }
    document.SetPathName(path, false);
    document.ComposePageHtml(0);

    PrintVariablesItems(document, vartree::BuildTree(document), 0);
    return 0;
}

const ToolCommand kVariablesCommand("variables", "variables FILE.adf   the insert-variable tree with values and prompts",
                                    &Variables);

} // namespace
