// The idle draws made on demand are the draws a 5 ms timer would have made: as many over a wait,
// each before the event that follows, so the next game gets the same obstacles.
#include <gtest/gtest.h>

#include "fake_toolkit.h"
#include "idletimer.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    IdleTimer::Clock clock() {
        return [this] { return now; };
    }
};

TEST(IdleTimer, CountsOneFiringPerIntervalFromEnable) {
    FakeClock c;
    IdleTimer timer(5ms, c.clock());
    EXPECT_EQ(timer.takeDue(), 0) << "disabled";
    c.now += 3ms;
    timer.setEnabled(true);
    c.now += 4ms;
    EXPECT_EQ(timer.takeDue(), 0);
    c.now += 1ms;
    EXPECT_EQ(timer.takeDue(), 1);
    c.now += 1000ms;
    EXPECT_EQ(timer.takeDue(), 200);
    EXPECT_EQ(timer.takeDue(), 0);
    timer.setEnabled(true);  // already running: keeps its rhythm, next firing at 1013 ms
    c.now += 4ms;
    EXPECT_EQ(timer.takeDue(), 0);
    c.now += 1ms;
    EXPECT_EQ(timer.takeDue(), 1);
    timer.setEnabled(false);
    c.now += 100ms;
    EXPECT_EQ(timer.takeDue(), 0);
}

// A session whose Tmr1 fires every 5 ms, against one whose draws are made on demand before the
// first key: after the same wait both games draw the same obstacles.
TEST(IdleTimer, AWaitGivesTheSameDrawsAndObstaclesAsAFiveMillisecondTimer) {
    for (auto wait : {0ms, 4ms, 5ms, 1234ms, 60000ms}) {
        Session<GameRandom> ticking;
        for (auto t = 5ms; t <= wait; t += 5ms) {
            ticking.fire(Timer::Tmr1);
        }

        Session<GameRandom> lazy;
        FakeClock c;
        IdleTimer tmr1(5ms, c.clock());
        tmr1.setEnabled(true);
        c.now += wait;
        for (auto due = tmr1.takeDue(); due > 0; --due) {
            lazy.fire(Timer::Tmr1);
        }

        for (Session<GameRandom>* s : {&ticking, &lazy}) {
            s->press(kKeyDown);
            s->ticks(24);
        }
        EXPECT_EQ(lazy.state().cell, ticking.state().cell) << wait.count() << " ms";
        for (int cell = 0; cell < kCellCount; ++cell) {
            ASSERT_EQ(lazy.toolkit.cellColour(cell), ticking.toolkit.cellColour(cell))
                << "cell " << cell << " after " << wait.count() << " ms";
        }
    }
}

}  // namespace
}  // namespace grevo::testing
