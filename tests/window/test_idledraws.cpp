// The window makes the idle draws that fell due while the game waited, in order, before it hands
// the game the next event: a key, a click or a tick finds the random sequence where a 5 ms timer
// would have left it.
#include <gtest/gtest.h>

#include "window_game.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;

TEST(IdleDraws, AreMadeBeforeTheFirstKeyAndAfterACrashBeforeTheClick) {
    WindowGame<ScriptedRandom> g(WindowClock::Manual);
    g.now += 1234ms;
    EXPECT_EQ(g.random.draws(), 0) << "nothing wakes the game while it waits";
    QTest::keyClick(g.window.windowHandle(), Qt::Key_A);  // any event brings the draws
    EXPECT_EQ(g.random.draws(), 246);
    g.now += 10ms;
    QTest::keyClick(g.window.windowHandle(), Qt::Key_Up);
    EXPECT_EQ(g.random.draws(), 248);

    g.now += 1h;  // no draws while the game runs: Tmr1 is off
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.window.Cmd1().isHidden(); }, 5000));
    const int atCrash = g.random.draws();  // the spawn attempts of the game
    g.now += 52ms;
    QTest::mouseClick(&g.window.Cmd1(), Qt::LeftButton);
    EXPECT_EQ(g.random.draws(), atCrash + 10);
}

}  // namespace
}  // namespace grevo::testing
