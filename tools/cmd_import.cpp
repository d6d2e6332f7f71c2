// tervik-tool import IN.docx OUT.adf: converts a Word document into a new
// template, as the converter program does, but into the named file, replacing
// it. Exit 1 when IN is no readable ".docx" or OUT cannot be written (nothing
// is written then), 2 for bad usage.
#include "converter/docxtemplate.h"
#include "tools/toolcommand.h"

namespace {

int Import(const QStringList& args)
{
    if (args.size() != 2 || args.at(0).isEmpty() || args.at(1).isEmpty() || IsToolOption(args.at(0))
        || IsToolOption(args.at(1))) {
        ToolErr(QStringLiteral("usage: tervik-tool import IN.docx OUT.adf\n"));
        return 2;
    }
    QString why;
    if (!ConvertDocxFile(args.at(0), args.at(1), TemplateWrite::Replace, &why)) {
        ToolErr(QStringLiteral("tervik-tool: cannot import \"%1\": %2\n").arg(args.at(0), why));
        return 1;
    }
    return 0;
}

ToolCommand importCommand("import", "import IN.docx OUT.adf   convert a Word document into a new template (OUT is replaced)",
                           &Import);

} // namespace
