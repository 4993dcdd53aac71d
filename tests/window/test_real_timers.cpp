// The tick and the level pause on the window's real timers: Tmr2 runs the tick every 50 ms and
// Tmr3 ends the pause once, 2000 ms after the level end. The bounds are wide enough for a loaded
// machine with two cores; the benchmarks measure the exact figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window_game.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A tick that may come early cannot be caught by timing it on a busy machine: the timers that
// run the tick and the pause are held to their kind instead, the one of Qt's that never fires
// before its time.
TEST(RealTimers, TheTickAndThePauseRunOnTimersThatNeverComeEarly) {
    frmgrevo window;
    QtToolkit toolkit(window);
    for (Timer timer : {Timer::Tmr2, Timer::Tmr3}) {
        EXPECT_EQ(toolkit.timerType(timer), Qt::PreciseTimer)
            << "Tmr" << static_cast<int>(timer) + 1;
    }
}

TEST(RealTimers, TheTickAdvancesTheLineEveryFiftyMilliseconds) {
    WindowGame<ScriptedRandom> g;
    constexpr std::size_t kPeriods = 40;  // the line has 83 cells to the wall on the right
    QTest::keyClick(g.window.windowHandle(), Qt::Key_Right);
    ASSERT_EQ(g.playState(), PlayState::Running);
    ASSERT_TRUE(g.runUntil([&] { return g.stamps.scoreCaptions.size() > kPeriods; }, 20s))
        << g.stamps.scoreCaptions.size() << " advances in 20 s";

    std::vector<double> periods;
    for (std::size_t i = 1; i <= kPeriods; ++i) {
        periods.push_back(milliseconds(g.stamps.scoreCaptions[i] - g.stamps.scoreCaptions[i - 1]));
    }
    std::nth_element(periods.begin(), periods.begin() + kPeriods / 2, periods.end());
    const double median = periods[kPeriods / 2];
    RecordProperty("median_tick_ms", std::to_string(median));
    EXPECT_GE(median, 45.0);
    EXPECT_LE(median, 60.0);
}

TEST(RealTimers, TheLevelPauseLastsTwoSecondsAndEndsOnce) {
    WindowGame<ScriptedRandom> g;
    ASSERT_TRUE(g.playLevel());
    ASSERT_EQ(g.playState(), PlayState::LevelPause);
    ASSERT_TRUE(g.runUntil([&] { return g.stamps.pauseEnded.has_value(); }, 10s))
        << "the pause did not end in 10 s";

    const double pause = milliseconds(*g.stamps.pauseEnded - *g.stamps.pauseStarted);
    RecordProperty("pause_ms", std::to_string(pause));
    EXPECT_GE(pause, 1900.0);
    EXPECT_LE(pause, 2600.0);
    EXPECT_EQ(g.playState(), PlayState::WaitingToResume);
    EXPECT_EQ(g.window.label(Label::Lblohje).text(), "Push any arrow key to continue game!");

    // Tmr3 fires once: were it still running, it would end the pause again within this wait.
    g.stamps.pauseEnded.reset();
    EXPECT_FALSE(g.runUntil([&] { return g.stamps.pauseEnded.has_value(); }, 2500ms));
}

}  // namespace
}  // namespace grevo::testing
