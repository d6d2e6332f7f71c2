// tervik-tool print: the PDF that the program prints of a template file (its
// print form in the stored view mode, on the page set-up's paper, with every
// page's header and footer), made by the program's own print maker; and, on
// request, the print-preview template text the program writes for it.
//
// It needs the page engine, so it makes a widget application of its own:
// offscreen unless QT_QPA_PLATFORM says otherwise, the engine's sandbox off
// when run as root (the engine refuses to start sandboxed as root).
#include <QApplication>
#include <QTimer>
#include <unistd.h>

#include "editor/printtemplate.h"
#include "htmlview/ui/printmaker.h"
#include "htmlview/ui/webengine.h"
#include "model/usersettings.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"
#include "tools/uicommands.h"
#include "platform/wholefile.h"

namespace {

constexpr int kTimeoutMs = 60000;

int PrintCommandUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool print FILE --pdf OUT.pdf [--preview-html OUT.html]\n"));
    return 2;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileWhole(path, bytes, error);
}

int Print(int argc, char** argv)
{
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--pdf", ToolValue::File}, {"--preview-html", ToolValue::File}}, &read)
        || read.files.size() != 1 || read.files.first().isEmpty() || read.Value("--pdf").isEmpty())
        return PrintCommandUsage();
    const QString path = read.files.first();
    const QString pdfPath = read.Value("--pdf");
    const QString htmlPath = read.Value("--preview-html");

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    RegisterTervikScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervik-tool"));
    // Whatever happens in the engine, the tool ends.
    QTimer::singleShot(kTimeoutMs + 5000, [] {
        ToolErr(QStringLiteral("tervik-tool print: gave up after 60 s\n"));
        ::_exit(1);
    });

    PrepareProgramData();
    InstallComposer();
    g_appState.openMode = 0;
    CTervikDoc document;
    if (!LoadToolTemplate(document, path))
        return 1; // the document has said why on standard error
    document.SetPathName(path, false);
    g_appState.developMode = 0;
    g_appState.highlightText = 0;

    if (!htmlPath.isEmpty()) {
        QString error;
        try {
            CPrintTemplate printTemplate(&document);
            if (!printTemplate.WriteTo(htmlPath, &error)) {
                ToolErr(QStringLiteral("tervik-tool print: %1: %2\n").arg(htmlPath, error));
                return 1;
            }
        } catch (const std::exception& e) {
            ToolErr(QStringLiteral("tervik-tool print: %1\n").arg(QString::fromLocal8Bit(e.what())));
            return 1;
        }
    }

    const CPrintMaker::Result result = CPrintMaker::MakePdf(document, QString(), kTimeoutMs);
    if (!result.ok) {
        ToolErr(QStringLiteral("tervik-tool print: no PDF: %1\n").arg(result.error));
        return 1;
    }
    QString error;
    if (!WriteWhole(pdfPath, result.pdf, &error)) {
        ToolErr(QStringLiteral("tervik-tool print: %1: %2\n").arg(pdfPath, error));
        return 1;
    }
    ToolOut(QStringLiteral("pages\t%1\n").arg(result.pages));
    return 0;
}

const ToolCommand kPrintCommand(ui_commands::kPrint, ui_commands::kPrintUsage, &Print);

} // namespace
