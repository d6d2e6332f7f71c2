// Program A, tervik.
#include <QApplication>

#include "platform/appcontext.h"
#include "appshell/ui/startup.h"
#include "programa/ui/tervikapp.h"

int main(int argc, char** argv)
{
    // Program A's application context, built once before anything reads it.
    AppContext().Start(ProgramId::A);
    // The page engine shares its graphics contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PrepareDisplayForSanitizers();
    PrepareWebEngineSandbox();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tervik"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    QApplication::setOrganizationName(QStringLiteral("Halvorn"));
    InstallMessageBoxes();
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        // A command-line print that printed ends with 0; a refusal, a file
        // that does not open or a print that failed with 1.
        const int status = theApp.m_initExitStatus;
        theApp.ExitInstance();
        return status;
    }
    const int code = QApplication::exec();
    theApp.ExitInstance();
    return code;
}
