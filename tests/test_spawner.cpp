// Obstacles come at the rate of the level and never land on the cell the next collision test
// reads; which obstacles come is decided by the draws made before them.
#include <gtest/gtest.h>

#include <vector>

#include "fake_toolkit.h"
#include "route.h"
#include "spawner.h"

namespace grevo::testing {
namespace {

// Ticks of each level at which a spawn attempt draws a number.
std::vector<int> attemptGaps(ScriptedSession& s) {
    std::vector<int> gaps;
    int last = 0;
    int tick = 0;
    for (int key : levelRoute()) {
        const int before = s.random.draws();
        s.press(key);
        s.fire(Timer::Tmr2);
        ++tick;
        if (s.random.draws() != before) {
            gaps.push_back(tick - last);
            last = tick;
        }
    }
    return gaps;
}

TEST(Spawner, AttemptsComeSoonerEachLevelUntilEveryTickFromLevelTen) {
    ScriptedSession s;  // every draw is cell 0, a ring cell: no obstacle, clock reset
    const std::vector<int> expectedGap{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1};
    for (std::size_t i = 0; i < expectedGap.size(); ++i) {
        const std::vector<int> gaps = attemptGaps(s);
        ASSERT_FALSE(gaps.empty());
        for (std::size_t g = 1; g < gaps.size(); ++g) {
            ASSERT_EQ(gaps[g], expectedGap[i]) << "level " << i + 1;
        }
        ASSERT_TRUE(s.toolkit.timerEnabled(Timer::Tmr3));
        endPause(s);
    }
    EXPECT_EQ(s.state().spawnperiod, 100);
    EXPECT_EQ(s.state().spawncut, 900);
}

TEST(Spawner, FirstAttemptOfAGameComesInTheTenthTick) {
    ScriptedSession s;
    s.press(kKeyDown);
    s.ticks(9);
    EXPECT_EQ(s.random.draws(), 0);
    s.ticks(1);
    EXPECT_EQ(s.random.draws(), 1);
}

TEST(Spawner, AnAttemptOnAGreenCellAddsNothingAndResetsTheClock) {
    ScriptedSession s;
    s.random.pushCell(2417);  // trail by the 10th tick
    s.press(kKeyRight);
    s.ticks(10);
    EXPECT_EQ(s.state().spawnclock, 0);
    EXPECT_EQ(s.toolkit.count(kGreen), 296 + 10);
    s.ticks(9);
    EXPECT_EQ(s.random.draws(), 1);
    s.ticks(1);
    EXPECT_EQ(s.random.draws(), 2);
}

TEST(Spawner, AProtectedDrawIsRepeatedInTheNextTick) {
    ScriptedSession s;
    s.random.pushCell(2424 + 3);  // head is 2424 in the 10th tick: protected
    s.random.pushCell(3000);
    s.press(kKeyRight);
    s.ticks(10);
    EXPECT_EQ(s.random.draws(), 1);
    EXPECT_EQ(s.state().spawnclock, 1000) << "nothing painted, the clock stays full";
    s.ticks(1);
    EXPECT_EQ(s.random.draws(), 2);
    EXPECT_EQ(s.toolkit.cellColour(3000), kGreen);
    EXPECT_EQ(s.state().spawnclock, 0);
}

struct Guard {
    std::int16_t direction;
    int head;
    int cell;
    bool painted;
};

class GuardTest : public ::testing::TestWithParam<Guard> {};

// At level 10 every tick makes an attempt, so one step shows whether the drawn cell is painted.
TEST_P(GuardTest, ProtectsTheCellsAheadOfTheHead) {
    const Guard g = GetParam();
    FakeToolkit toolkit;
    ScriptedRandom random;
    random.pushCell(g.cell);
    GameState state;
    state.level = 10;
    state.head = static_cast<std::int16_t>(g.head);
    state.direction = g.direction;
    const int paintsBefore = toolkit.paints();
    spawnerStep(state, toolkit, random);
    EXPECT_EQ(state.cell, g.cell);
    EXPECT_EQ(toolkit.paints() > paintsBefore, g.painted);
    EXPECT_EQ(state.spawnclock, g.painted ? 0 : 100);
    if (g.painted) {
        EXPECT_EQ(toolkit.cellColour(g.cell), kGreen);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDirection, GuardTest,
                         ::testing::Values(
                             // Right: five cells ahead, also across the row end.
                             Guard{kRight, 2450, 2451, false}, Guard{kRight, 2450, 2455, false},
                             Guard{kRight, 2450, 2456, true}, Guard{kRight, 2450, 2450, true},
                             Guard{kRight, 2450, 2449, true}, Guard{kRight, 2498, 2503, false},
                             Guard{kRight, 2498, 2504, true},
                             // Left: five cells ahead, also across the row start.
                             Guard{kLeft, 2401, 2396, false}, Guard{kLeft, 2401, 2395, true},
                             Guard{kLeft, 2401, 2402, true},
                             // Down and up: only the cell directly ahead, in every row.
                             Guard{kDown, 2415, 2515, false}, Guard{kDown, 2415, 2615, true},
                             Guard{kDown, 4615, 4715, false}, Guard{kDown, 4615, 4815, true},
                             Guard{kDown, 4815, 4915, false}, Guard{kDown, 4815, 4816, true},
                             Guard{kUp, 2415, 2315, false}, Guard{kUp, 2415, 2215, true},
                             Guard{kUp, 315, 215, false}, Guard{kUp, 315, 115, true},
                             Guard{kUp, 115, 15, false}, Guard{kUp, 115, 0, true},
                             // No direction: no test holds.
                             Guard{kNone, 2415, 3000, false}));

// An attempt in the very first tick of a game paints the head, which still stands on the black
// start cell; turning back into it after the first advance then crashes.
TEST(Spawner, TheClockRunsOnIntoTheNextGame) {
    ScriptedSession s;
    s.press(kKeyRight);
    s.ticks(18);
    s.press(kKeyLeft);
    s.ticks(1);
    ASSERT_EQ(s.playState(), PlayState::Crashed);
    ASSERT_EQ(s.state().spawnclock, 900);
    s.click();
    EXPECT_EQ(s.state().spawnclock, 900);

    s.random.pushCell(kStartCell);
    const int drawsBefore = s.random.draws();
    s.press(kKeyRight);
    s.ticks(1);
    EXPECT_EQ(s.random.draws(), drawsBefore + 1) << "an attempt in the first tick";
    EXPECT_EQ(s.toolkit.cellColour(kStartCell), kGreen);
    s.press(kKeyLeft);
    s.ticks(1);
    EXPECT_EQ(s.playState(), PlayState::Crashed);
}

// The idle draws only move the sequence on: after n of them the first obstacle of the game is
// the (n+1)th number of the sequence.
TEST(Spawner, IdleDrawsDecideWhichNumbersTheGameGets) {
    for (int idle : {0, 1, 7, 400}) {
        GameRandom reference;
        for (int i = 0; i < idle; ++i) {
            reference.next();
        }
        const int expected = drawnCell(reference.next());

        Session<GameRandom> s;
        for (int i = 0; i < idle; ++i) {
            s.fire(Timer::Tmr1);
        }
        const GameState before = s.state();
        s.press(kKeyDown);
        s.ticks(10);
        EXPECT_EQ(s.state().cell, expected) << idle << " idle draws";
        EXPECT_EQ(s.state().score, before.score + 10);
    }
}

}  // namespace
}  // namespace grevo::testing
