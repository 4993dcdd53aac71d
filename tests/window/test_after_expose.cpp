// A step put off until the window is on the screen runs once, from the event loop, after the
// window's first expose, never during the call that puts it off and never again on a later expose.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "afterexpose.h"

namespace grevo::testing {
namespace {

TEST(AfterFirstExpose, TheStepWaitsForTheFirstExposeAndRunsOnce) {
    for (const bool exposedBefore : {false, true}) {
        QWidget window;
        window.resize(200, 100);
        window.show();
        if (exposedBefore) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        int runs = 0;
        afterFirstExpose(*window.windowHandle(), [&runs] { ++runs; });
        EXPECT_EQ(runs, 0) << "not during the call; exposed before: " << exposedBefore;
        EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }, 5000)) << exposedBefore;

        window.hide();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(0);
        EXPECT_EQ(runs, 1) << "a later expose runs nothing; exposed before: " << exposedBefore;
    }
}

}  // namespace
}  // namespace grevo::testing
