// Program A, tervik.
#include <QApplication>

#include "shell/ui/tervikapp.h"

int main(int argc, char** argv)
{
    // The page engine shares its graphics contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tervik"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    QApplication::setOrganizationName(QStringLiteral("Halvorn"));
    InstallMessageBoxes();
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        theApp.ExitInstance();
        return 1;
    }
    const int code = QApplication::exec();
    theApp.ExitInstance();
    return code;
}
