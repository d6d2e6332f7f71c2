// Test entry point: a Qt application object, a private home, configuration and
// data folder for the whole run, the Russian locale the programs require, and a
// fresh application context for every test.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/freshcontext.h"
#include "common/testenv.h"

int main(int argc, char** argv)
{
    testenv::IsolateUserFolders();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testenv::StartEveryTestWithFreshContext();
    return RUN_ALL_TESTS();
}
