// The tick advances the line one cell in the current direction and scores it, crashes on a green
// cell without advancing, and ends the level at the 1000th advance.
#include <gtest/gtest.h>

#include "fake_toolkit.h"
#include "numbertext.h"
#include "route.h"

namespace grevo::testing {
namespace {

TEST(Tick, FirstTickShowsTheLabelsAndScoresTheFirstAdvance) {
    ScriptedSession s;
    s.press(kKeyRight);
    for (Label label : kScoreLabels) {
        EXPECT_FALSE(s.toolkit.visible(label));
    }
    s.fire(Timer::Tmr2);
    for (Label label : kScoreLabels) {
        EXPECT_TRUE(s.toolkit.visible(label));
    }
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 1");
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 1");
    EXPECT_EQ(s.toolkit.cellColour(2416), kGreen);
    EXPECT_EQ(s.toolkit.cellColour(kStartCell), kBlack) << "the cell left behind is not painted";
}

struct StraightRun {
    int key;
    int advances;
    int lastCell;
    int crashCell;
};

class StraightRunTest : public ::testing::TestWithParam<StraightRun> {};

// From the start cell straight into the wall: the crash tick makes no advance.
TEST_P(StraightRunTest, EndsInTheWallWithOnePointPerAdvance) {
    const StraightRun run = GetParam();
    ScriptedSession s;
    s.press(run.key);
    const int ticks = s.ticks(1000);
    EXPECT_EQ(ticks, run.advances + 1);
    EXPECT_EQ(s.state().score, run.advances);
    EXPECT_EQ(s.state().steps, run.advances);
    EXPECT_EQ(s.state().head, run.lastCell);
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), numberText(run.advances));
    EXPECT_EQ(s.toolkit.cellColour(run.crashCell), kRed);
    EXPECT_EQ(s.playState(), PlayState::Crashed);
}

INSTANTIATE_TEST_SUITE_P(IntoEachWall, StraightRunTest,
                         ::testing::Values(StraightRun{kKeyRight, 83, 2498, 2499},
                                           StraightRun{kKeyLeft, 14, 2401, 2400},
                                           StraightRun{kKeyUp, 23, 115, 15},
                                           StraightRun{kKeyDown, 24, 4815, 4915}));

TEST(Tick, CrashTurnsEveryGreenCellRedAndStopsPlay) {
    ScriptedSession s;
    s.random.pushCell(3050);  // the first spawn attempt comes in the 10th tick
    s.press(kKeyRight);
    s.ticks(9);
    s.press(kKeyLeft);  // back into the trail: the 10th tick crashes
    const GameState before = s.state();
    EXPECT_EQ(s.ticks(5), 1);

    EXPECT_EQ(s.state().head, before.head);
    EXPECT_EQ(s.state().score, before.score);
    EXPECT_EQ(s.state().steps, before.steps);
    EXPECT_EQ(s.state().alive, 0);
    EXPECT_EQ(s.toolkit.count(kGreen), 0);
    EXPECT_EQ(s.toolkit.cellColour(3050), kRed) << "the obstacle of the crash tick";
    EXPECT_EQ(s.toolkit.cellColour(2424), kRed) << "the head cell";
    EXPECT_EQ(s.toolkit.count(kRed), 296 + 9 + 1);
    EXPECT_EQ(s.toolkit.cellColour(kStartCell), kBlack);
    EXPECT_EQ(s.toolkit.count(kBlack), 4704 - 9 - 1);

    EXPECT_TRUE(s.toolkit.buttonVisible());
    EXPECT_FALSE(s.toolkit.keySurfaceEnabled());
    EXPECT_FALSE(s.toolkit.timerEnabled(Timer::Tmr2));
    EXPECT_TRUE(s.toolkit.timerEnabled(Timer::Tmr1));
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 9");
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 1");
    EXPECT_EQ(s.playState(), PlayState::Crashed);

    EXPECT_FALSE(s.press(kKeyUp)) << "keys are lost while Pic1 is disabled";
    EXPECT_EQ(s.state().direction, kLeft);
}

// The start cell stays black when the line leaves it, so turning back after one advance goes on;
// after two advances the cell behind is trail.
TEST(Tick, TurningBackCrashesExceptIntoTheStartCell) {
    ScriptedSession once;
    once.press(kKeyRight);
    once.ticks(1);
    once.press(kKeyLeft);
    EXPECT_EQ(once.ticks(2), 2);
    EXPECT_EQ(once.state().head, kStartCell - 1);
    EXPECT_EQ(once.toolkit.cellColour(kStartCell), kGreen);
    EXPECT_EQ(once.playState(), PlayState::Running);

    ScriptedSession twice;
    twice.press(kKeyRight);
    twice.ticks(2);
    twice.press(kKeyLeft);
    EXPECT_EQ(twice.ticks(2), 1);
    EXPECT_EQ(twice.playState(), PlayState::Crashed);
    EXPECT_EQ(twice.state().score, 2);
}

TEST(Tick, TheThousandthAdvanceIsScoredBeforeTheLevelEnds) {
    ScriptedSession s;
    ASSERT_TRUE(playLevel(s));
    EXPECT_EQ(s.state().score, 1000);
    EXPECT_EQ(s.state().level, 2);
    EXPECT_EQ(s.state().steps, 0);
    EXPECT_EQ(s.state().head, kStartCell);
    EXPECT_EQ(s.state().direction, kNone);
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 1000");
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 2");
    EXPECT_EQ(s.toolkit.caption(Label::Lblohje), kPauseMessage);
    EXPECT_EQ(s.toolkit.count(kGreen), 296);
    EXPECT_EQ(s.toolkit.count(kBlack), 4704);
    EXPECT_EQ(s.playState(), PlayState::LevelPause);
    EXPECT_FALSE(s.press(kKeyRight)) << "keys do nothing during the pause";
}

// Each level is exactly 1000 advances, and the score runs on over levels past 16 bits.
TEST(Tick, ScoreIsAThousandPerLevelAndNeverWraps) {
    ScriptedSession s;
    for (int level = 1; level <= 33; ++level) {
        ASSERT_TRUE(playLevel(s)) << "level " << level;
        EXPECT_EQ(s.state().score, 1000 * level);
        endPause(s);
    }
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 33000");
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 34");
    EXPECT_TRUE(s.toolkit.badIndices().empty());
}

}  // namespace
}  // namespace grevo::testing
