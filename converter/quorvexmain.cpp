// quorvex.exe: the Word converter the template library starts. Its one
// argument is a ".docx" file; it writes the template "<same name>.adf" beside
// it, never over an existing file.
// Exit status: 0 written; 1 the template was not written (the reason on
// standard error); 2 bad usage.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "converter/docxtemplate.h"
#include "platform/appcontext.h"

namespace {

void PrintError(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("quorvex: ") + text + u'\n').toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    AppContext().Start(ProgramId::A);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1 || args.first().isEmpty()) {
        PrintError(QStringLiteral("usage: quorvex.exe FILE.docx"));
        return 2;
    }
    const QString docx = args.first();
    const QString adf = DocxTemplatePath(docx);
    if (QFileInfo::exists(adf)) {
        PrintError(QStringLiteral("\"%1\" exists already; it is left as it is").arg(adf));
        return 1;
    }
    QString why;
    if (!ConvertDocxFile(docx, adf, TemplateWrite::NewFileOnly, &why)) {
        PrintError(QStringLiteral("\"%1\": %2").arg(docx, why));
        return 1;
    }
    return 0;
}
