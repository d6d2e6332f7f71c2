// Test entry point of the interface tests: the same private folders and locale
// as the headless tests, and a widget application object. Without a display
// the offscreen platform is used; the page engine runs without its sandbox
// (the tests may run as root). Qt's own texts are Russian.
#include <QApplication>
#include <gtest/gtest.h>

#include "common/freshcontext.h"
#include "common/testenv.h"
#include "platform/qttranslations.h"

int main(int argc, char** argv)
{
    testenv::IsolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Qt's standard dialogs and buttons in Russian, as in the programs.
    InstallQtTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    testenv::StartEveryTestWithFreshContext();
    return RUN_ALL_TESTS();
}
