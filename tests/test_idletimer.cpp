// The idle draws made on demand are the draws a 5 ms timer would have made: as many over a wait,
// each before the event that follows, so the next game gets the same obstacles, however long the
// wait and however the firings are delivered.
#include <gtest/gtest.h>

#include <cstdint>

#include "draw_by_draw.h"
#include "fake_toolkit.h"
#include "idletimer.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;

TEST(IdleTimer, CountsOneFiringPerIntervalFromEnable) {
    IdleTimer::Instant now{};
    IdleTimer timer(5ms);
    EXPECT_EQ(timer.takeDue(now), 0) << "disabled";
    now += 3ms;
    timer.setEnabled(true, now);
    now += 4ms;
    EXPECT_EQ(timer.takeDue(now), 0);
    now += 1ms;
    EXPECT_EQ(timer.takeDue(now), 1);
    now += 1000ms;
    EXPECT_EQ(timer.takeDue(now), 200);
    EXPECT_EQ(timer.takeDue(now), 0);
    timer.setEnabled(true, now);  // already running: keeps its rhythm, next firing at 1013 ms
    now += 4ms;
    EXPECT_EQ(timer.takeDue(now), 0);
    now += 1ms;
    EXPECT_EQ(timer.takeDue(now), 1);
    // Between two firings, where a restart of the rhythm would show: due again at 1018 ms, not at
    // 1020 ms.
    now += 2ms;
    timer.setEnabled(true, now);
    now += 3ms;
    EXPECT_EQ(timer.takeDue(now), 1);
    timer.setEnabled(false, now);
    now += 100ms;
    EXPECT_EQ(timer.takeDue(now), 0);
}

// A session whose Tmr1 handler runs every 5 ms, against one whose firings are delivered at once
// before the first key, and one that only waits on the null front end's clock and lets the door
// bring the firings: after the same wait the games draw the same obstacles and leave the same
// cell.
template <typename Random>
void expectSameGameAfter(std::chrono::milliseconds wait) {
    Session<Random> ticking;
    for (auto t = 5ms; t <= wait; t += 5ms) {
        ticking.game.idleTimer();
    }

    Session<Random> lazy;
    IdleTimer::Instant now{};
    IdleTimer tmr1(5ms);
    tmr1.setEnabled(true, now);
    now += wait;
    lazy.game.idleTimers(tmr1.takeDue(now));

    Session<Random> door;
    door.wait(wait);

    EXPECT_EQ(lazy.state().cell, ticking.state().cell) << wait.count() << " ms";
    for (Session<Random>* s : {&ticking, &lazy, &door}) {
        s->press(kKeyDown);
    }
    EXPECT_EQ(door.state().cell, ticking.state().cell)
        << "through the door, " << wait.count() << " ms";
    for (Session<Random>* s : {&ticking, &lazy, &door}) {
        s->ticks(24);
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        ASSERT_EQ(lazy.toolkit.cellColour(cell), ticking.toolkit.cellColour(cell))
            << "cell " << cell << " after " << wait.count() << " ms";
        ASSERT_EQ(door.toolkit.cellColour(cell), ticking.toolkit.cellColour(cell))
            << "through the door, cell " << cell << " after " << wait.count() << " ms";
    }
}

TEST(IdleTimer, AWaitGivesTheSameDrawsAndObstaclesAsAFiveMillisecondTimer) {
    for (auto wait : {0ms, 4ms, 5ms, 10ms, 1234ms, 60000ms}) {
        expectSameGameAfter<GameRandom>(wait);
        expectSameGameAfter<DrawByDraw>(wait);
    }
}

TEST(IdleTimer, AWeeksWaitLeavesTheSequenceWhereAWeekOfSingleDrawsDoes) {
    Session<GameRandom> jumped;
    Session<DrawByDraw> drawn;
    jumped.game.idleTimers(static_cast<std::int64_t>(kFiringsInAWeek));
    drawn.game.idleTimers(static_cast<std::int64_t>(kFiringsInAWeek));
    EXPECT_EQ(jumped.state().cell, drawn.state().cell);
    EXPECT_EQ(jumped.random.next(), drawn.random.next());
}

TEST(IdleTimer, NoFiringsDrawNothing) {
    ScriptedSession session;
    for (std::int64_t firings : {0, -1}) {
        session.game.idleTimers(firings);
        EXPECT_EQ(session.random.draws(), 0) << firings;
    }
    session.game.idleTimers(3);
    EXPECT_EQ(session.random.draws(), 3);
}

}  // namespace
}  // namespace grevo::testing
