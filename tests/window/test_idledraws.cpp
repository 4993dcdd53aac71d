// The window makes the idle draws that fell due while the game waited, in order, before it hands
// the game the next event: a key, a click or a tick finds the random sequence where a 5 ms timer
// would have left it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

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

// The window's Tmr1 is switched through its front end: while the line runs or is held the clock
// may run on for hours and no idle draw is made at the tick, the hold or the key that resumes.
TEST(IdleDraws, NoneAreMadeWhileTheLineRunsOrIsHeld) {
    WindowGame<ScriptedRandom> g(WindowClock::Manual);
    g.now += 100ms;
    ASSERT_TRUE(g.pressArrow(kKeyUp));
    ASSERT_EQ(g.random.draws(), 20) << "the wait's draws, made before the key";
    g.toolkit.setTimerEnabled(Timer::Tmr2, false);  // its QTimer stays still: ticks come by hand

    g.now += 1h;
    g.events().tick(g.clock());
    EXPECT_EQ(g.random.draws(), 20) << "a tick after an hour of play";

    g.now += 1h;
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(&g.window, &away);
    ASSERT_EQ(g.playState(), PlayState::WaitingToResume);
    EXPECT_EQ(g.random.draws(), 20) << "the hold";

    g.now += 1h;
    ASSERT_TRUE(g.pressArrow(kKeyRight));
    EXPECT_EQ(g.playState(), PlayState::Running);
    EXPECT_EQ(g.random.draws(), 20) << "the key that resumes";
}

}  // namespace
}  // namespace grevo::testing
