// tervik-tool import IN.docx OUT.adf: converts a Word document into a new
// template, as the converter program does, but into the named file, replacing
// it. Exit 1 when IN is no readable ".docx" or OUT cannot be written (nothing
// is written then), 2 for bad usage.
#include "converter/docxtemplate.h"
#include "tools/toolcommand.h"

namespace {

int Import(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 2 || read.files.at(0).isEmpty()
        || read.files.at(1).isEmpty()) {
        ToolErr(QStringLiteral("usage: tervik-tool import IN.docx OUT.adf\n"));
        return 2;
    }
    QString why;
    if (!ConvertDocxFile(read.files.at(0), read.files.at(1), TemplateWrite::Replace, &why)) {
        ToolErr(QStringLiteral("tervik-tool: cannot import \"%1\": %2\n").arg(read.files.at(0), why));
        return 1;
    }
    return 0;
}

ToolCommand importCommand("import", "import IN.docx OUT.adf   convert a Word document into a new template (OUT is replaced)",
                           &Import);

} // namespace
