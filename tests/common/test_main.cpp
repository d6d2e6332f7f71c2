// Test entry point: a Qt application object, a private home, configuration and
// data folder for the whole run, and the Russian locale the programs require.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/testenv.h"

int main(int argc, char** argv)
{
    testenv::IsolateUserFolders();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
