// The sanitizer run's own check of its leak suppressions: the leaks that the
// page engine keeps for the life of the process are suppressed where the
// engine made them, and a leak of our own code in one of the engine's
// callbacks (a slot called while the engine delivers a page) is reported.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWebEnginePage>

#include "common/testenv.h"

namespace {

// Not a test by itself: the planted leak that the test below runs in a process
// of its own (the leak report comes when that process ends).
TEST(PageEngineLeaks, DISABLED_PlantedLeakInALoadFinishedSlot)
{
    QWebEnginePage page;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [](bool) {
        char* volatile lost = new char[4321];
        lost[0] = 1;
        lost = nullptr;
    });
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(QStringLiteral("<p>страница</p>"));
    ASSERT_TRUE(loaded.wait(120000));
}

TEST(PageEngineLeaks, OurLeakInAPageCallbackIsReported)
{
    if (!testenv::kSanitized)
        GTEST_SKIP() << "LeakSanitizer reports leaks in the sanitizer build alone";
    const testenv::ChildRun run =
        testenv::RunTestInChild("PageEngineLeaks.DISABLED_PlantedLeakInALoadFinishedSlot",
                                testenv::MakeTempFolder(QStringLiteral("leakcheck")));
    const QString errors = QString::fromLocal8Bit(run.err);
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("4321 byte(s)"))) << errors.toStdString();
    // Only the planted leak: what the engine keeps is suppressed.
    EXPECT_TRUE(errors.contains(QStringLiteral("SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s)")))
        << errors.toStdString();
}

} // namespace
