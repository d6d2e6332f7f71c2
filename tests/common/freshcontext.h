#pragma once
// Every test starts from a fresh application context: the program, the settings
// folder, the data folders, the user settings, the switches and the installed
// services of the previous test do not reach the next one, in any test order.
#include <gtest/gtest.h>

#include "platform/appcontext.h"

namespace testenv {

class FreshContextListener : public ::testing::EmptyTestEventListener {
public:
    // Runs before the test's fixture is made, so the fixture sees the fresh context.
    void OnTestStart(const ::testing::TestInfo&) override { AppContext().Reset(); }
};

// Adds the listener; call after InitGoogleTest.
inline void StartEveryTestWithFreshContext()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextListener);
}

} // namespace testenv
