// Program B, tervikdoc.
#include <QApplication>

#include "platform/appcontext.h"
#include "programb/ui/holderapp.h"
#include "appshell/ui/startup.h"

int main(int argc, char** argv)
{
    // Program B's application context, built once before anything reads it.
    AppContext().Start(ProgramId::B);
    // The page engine shares its graphics contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PrepareDisplayForSanitizers();
    PrepareWebEngineSandbox();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tervikdoc"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    QApplication::setOrganizationName(QStringLiteral("Halvorn"));
    InstallMessageBoxes();
    if (!progb::theApp.InitInstance(QApplication::arguments().mid(1))) {
        const bool handedOver = progb::theApp.m_bHandedOver;
        progb::theApp.ExitInstance();
        return handedOver ? 0 : 1;
    }
    const int code = QApplication::exec();
    progb::theApp.ExitInstance();
    return code;
}
