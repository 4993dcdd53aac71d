// A front end's timers keep to the clock: events fall due a whole number of intervals after the
// timer was enabled however late each wake-up comes, and after a stall longer than an interval
// (a tab held back in the background, a stopped process) exactly one event comes and the rhythm
// starts again.
#include <gtest/gtest.h>

#include <vector>

#include "rhythm.h"

namespace grevo {
namespace {

struct WakeUps {
    const char* what;
    std::vector<double> times;  // the wake-ups after the timer was enabled at 0
    std::vector<bool> events;   // whether each one delivers an event
    double dueAfterwards;       // when the next event falls due after the last wake-up
};

TEST(Rhythm, EventsKeepToTheClockAndAStallIsNeverMadeUp) {
    const std::vector<WakeUps> cases{
        {"on time", {50, 100, 150}, {true, true, true}, 200},
        {"each a little late, no drift", {51, 101.5, 150.9}, {true, true, true}, 200},
        {"woken early: no event, due time kept", {48.5, 50}, {false, true}, 100},
        {"woken a fraction of a millisecond early, as a coarsened clock reads: the event",
         {49.9, 99.95, 149.2},
         {true, true, true},
         200},
        {"late by most of an interval: the next keeps its time", {99, 100}, {true, true}, 150},
        {"late by exactly an interval: one event, then from now", {100, 150}, {true, true}, 200},
        {"a stall of ten intervals: one event, none made up",
         {550, 560, 600},
         {true, false, true},
         650},
        {"a second stall", {50, 1000, 1049, 1050}, {true, true, false, true}, 1100},
    };
    for (const WakeUps& c : cases) {
        Rhythm rhythm(50, Rhythm::kCoarseClockSlackMs);
        rhythm.start(0);
        EXPECT_EQ(rhythm.dueMs(), 50) << c.what;
        std::vector<bool> events;
        for (double time : c.times) {
            events.push_back(rhythm.take(time));
        }
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(rhythm.dueMs(), c.dueAfterwards) << c.what;
    }
}

TEST(Rhythm, EnablingAgainStartsFromThatMoment) {
    // The invariant: a restart sets the first event one interval after it, whatever came before.
    Rhythm rhythm(2000, Rhythm::kCoarseClockSlackMs);
    rhythm.start(10);
    EXPECT_FALSE(rhythm.take(2009));
    rhythm.start(3000);
    EXPECT_FALSE(rhythm.take(4999));
    EXPECT_TRUE(rhythm.take(5000));
}

TEST(Rhythm, AThrottledTabRunsSlowInsteadOfBursting) {
    // A browser that wakes the page once a second for a minute gets one event per wake-up: 60,
    // never the 1200 a 50 ms timer would owe.
    Rhythm rhythm(50, Rhythm::kCoarseClockSlackMs);
    rhythm.start(0);
    int events = 0;
    for (int second = 1; second <= 60; ++second) {
        events += rhythm.take(second * 1000.0) ? 1 : 0;
        EXPECT_FALSE(rhythm.take(second * 1000.0 + 1))
            << "a second event in the wake-up at " << second << " s";
    }
    EXPECT_EQ(events, 60);
}

TEST(Rhythm, WithNoSlackAnEventIsNeverTakenBeforeItsTime) {
    // The invariant: on an exact clock an event comes at its due time or after it, never a
    // nanosecond before.
    Rhythm rhythm(50, 0);
    rhythm.start(0);
    EXPECT_FALSE(rhythm.take(50 - 1e-6));
    EXPECT_TRUE(rhythm.take(50));
    EXPECT_FALSE(rhythm.take(99.5));
    EXPECT_TRUE(rhythm.take(100.25));
    EXPECT_EQ(rhythm.dueMs(), 150);
}

}  // namespace
}  // namespace grevo
