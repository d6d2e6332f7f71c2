#pragma once
// Tests that start program A itself (theApp.InitInstance): settings in a folder
// of their own, no questions on opening, a fresh application state, messages
// recorded; the program is ended after each test.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "shell/document/appstate.h"
#include "shell/ui/tervikapp.h"

class ProgramATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        CSettingsStore().SetNumber(QStringLiteral("runDialog"), 0);
        g_appState = CAppState();
    }
    void TearDown() override
    {
        theApp.ExitInstance();
        CSettingsStore::SetSettingsFolder(QString());
    }
    MessageRecorder messages;
};
