// One game carried through a hundred levels with the obstacles on, by a player who never
// crashes: the score, the level, the captions and the field keep their rules all the way.
#include <gtest/gtest.h>

#include "fake_toolkit.h"
#include "field.h"
#include "numbertext.h"
#include "steering.h"

namespace grevo::robustness {
namespace {

using testing::Session;

constexpr int kLevels = 100;
constexpr int kStepsIntoLastLevel = 500;

// The field while the line runs: the ring green, nothing red, the head on a green interior cell.
void expectRunningField(const testing::FakeToolkit& toolkit, const GameState& state) {
    int wrongRing = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        wrongRing += isRingCell(cell) && toolkit.cellColour(cell) != kGreen ? 1 : 0;
    }
    EXPECT_EQ(wrongRing, 0);
    EXPECT_EQ(toolkit.count(kRed), 0);
    EXPECT_FALSE(isRingCell(state.head));
    EXPECT_EQ(toolkit.cellColour(state.head), kGreen);
}

// One tick as the player plays it: the planned key, then the tick. out: whether the tick fired.
bool steerAndTick(Session<GameRandom>& s, CarefulPlayer& player) {
    const std::int16_t direction = player.next(s.toolkit, s.state(), s.random);
    if (direction == kNone) {
        return false;
    }
    return s.press(arrowKeyOf(direction)) && s.fire(Timer::Tmr2);
}

// Invariant: in a game that never crashes, each level ends after exactly 1000 advances, the
// score is 1000 points per completed level plus the advances of the current one, the captions
// show score and level, and the field holds its ring and no wreck.
TEST(LongPlay, AHundredLevelsWithObstaclesKeepEveryRule) {
    Session<GameRandom> s;
    CarefulPlayer player;
    int completed = 0;
    long ticks = 0;
    while (completed < kLevels || s.state().steps < kStepsIntoLastLevel) {
        ASSERT_TRUE(steerAndTick(s, player))
            << "walled in at level " << s.state().level << ", step " << s.state().steps;
        ++ticks;
        ASSERT_NE(s.playState(), PlayState::Crashed)
            << "crashed at level " << s.state().level << ", step " << s.state().steps;
        if (s.playState() != PlayState::LevelPause) {
            continue;
        }
        ++completed;
        ASSERT_EQ(s.state().score, 1000L * completed);
        ASSERT_EQ(s.state().level, completed + 1);
        ASSERT_EQ(s.toolkit.caption(Label::Lbllevel2), numberText(completed + 1));
        ASSERT_EQ(s.toolkit.caption(Label::Lblscore2), numberText(1000L * completed));
        // The new-level repaint leaves only the ring: nothing of the old level comes along.
        ASSERT_EQ(s.toolkit.count(kGreen), kCellCount - (kColumns - 2) * (kRows - 2));
        ASSERT_TRUE(s.fire(Timer::Tmr3));
        ASSERT_EQ(s.playState(), PlayState::WaitingToResume);
    }
    EXPECT_EQ(s.playState(), PlayState::Running);
    EXPECT_EQ(ticks, 1000L * kLevels + kStepsIntoLastLevel);
    EXPECT_EQ(s.state().score, 1000L * kLevels + kStepsIntoLastLevel);
    EXPECT_GT(s.state().score, 100000);
    EXPECT_EQ(s.state().level, kLevels + 1);
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), numberText(s.state().score));
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), numberText(kLevels + 1));
    EXPECT_TRUE(s.toolkit.badIndices().empty());
    expectRunningField(s.toolkit, s.state());
    // From level 10 on an obstacle falls nearly every tick: the line got through them, not
    // round an empty field.
    const int obstacles =
        s.toolkit.count(kGreen) - (kCellCount - (kColumns - 2) * (kRows - 2)) - kStepsIntoLastLevel;
    EXPECT_GT(obstacles, kStepsIntoLastLevel / 2);
    RecordProperty("obstacles_in_last_level", obstacles);
}

}  // namespace
}  // namespace grevo::robustness
