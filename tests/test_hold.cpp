// A hold stops a running line where it stands and waits for an arrow key as after a level's
// pause; in every other state it changes nothing; the next arrow key runs the line on from there.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fake_toolkit.h"
#include "route.h"

namespace grevo::testing {
namespace {

std::vector<CellColour> cellsOf(const FakeToolkit& toolkit) {
    std::vector<CellColour> cells;
    for (int cell = 0; cell < kCellCount; ++cell) {
        cells.push_back(toolkit.cellColour(cell));
    }
    return cells;
}

// Three advances up from the start cell, so that the line has a trail to turn back into.
void runUp(ScriptedSession& s) {
    s.press(kKeyUp);
    ASSERT_EQ(s.ticks(3), 3);
}

TEST(Hold, OutsideRunningChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSession&)> arrange;
        PlayState state;
    };
    const Case cases[] = {
        {"WaitingToStart", [](ScriptedSession&) {}, PlayState::WaitingToStart},
        {"Crashed",
         [](ScriptedSession& s) {
             s.press(kKeyUp);
             s.ticks(100);
         },
         PlayState::Crashed},
        {"LevelPause", [](ScriptedSession& s) { ASSERT_TRUE(playLevel(s)); },
         PlayState::LevelPause},
        {"WaitingToResume",
         [](ScriptedSession& s) {
             ASSERT_TRUE(playLevel(s));
             endPause(s);
         },
         PlayState::WaitingToResume},
        {"WaitingToResume, held already",
         [](ScriptedSession& s) {
             runUp(s);
             s.hold();
         },
         PlayState::WaitingToResume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSession s;
        c.arrange(s);
        ASSERT_EQ(s.playState(), c.state);
        const GameState state = s.state();
        const Switches switches = s.toolkit.switches();
        const std::vector<CellColour> cells = cellsOf(s.toolkit);
        const int paints = s.toolkit.paints();

        s.hold();

        EXPECT_EQ(s.state(), state);
        EXPECT_EQ(s.toolkit.switches(), switches);
        EXPECT_EQ(cellsOf(s.toolkit), cells);
        EXPECT_EQ(s.toolkit.paints(), paints);
    }
}

// Before its first tick a game shows no score yet; held there, it waits as a held game does.
TEST(Hold, RunningWaitsWithTheLineWhereItStands) {
    struct Case {
        const char* name;
        int ticks;
    };
    for (const Case& c : {Case{"before the first tick", 0}, Case{"after three advances", 3}}) {
        SCOPED_TRACE(c.name);
        ScriptedSession s;
        s.press(kKeyUp);
        ASSERT_EQ(s.ticks(c.ticks), c.ticks);
        ASSERT_EQ(s.playState(), PlayState::Running);
        GameState held = s.state();
        const std::vector<CellColour> cells = cellsOf(s.toolkit);
        const std::string score = s.toolkit.caption(Label::Lblscore2);

        s.hold();

        EXPECT_EQ(s.playState(), PlayState::WaitingToResume);
        EXPECT_EQ(s.toolkit.caption(Label::Lblohje), kResumeMessage);
        EXPECT_FALSE(s.fire(Timer::Tmr2));
        EXPECT_FALSE(s.toolkit.timerEnabled(Timer::Tmr1)) << "no idle draws while held";
        held.direction = kNone;
        EXPECT_EQ(s.state(), held) << "only direction changes";
        EXPECT_EQ(cellsOf(s.toolkit), cells);
        EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), score);

        EXPECT_TRUE(s.press(65));
        EXPECT_EQ(s.playState(), PlayState::WaitingToResume) << "only an arrow key resumes";
    }
}

TEST(Hold, EachArrowKeyResumesFromWhereTheLineStood) {
    struct Case {
        int key;
        int step;  // of the head at the next tick; 0 for the crash into the trail
    };
    for (const Case& c :
         {Case{kKeyUp, -kColumns}, Case{kKeyLeft, -1}, Case{kKeyRight, 1}, Case{kKeyDown, 0}}) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        ScriptedSession s;
        runUp(s);
        s.hold();
        const GameState held = s.state();

        ASSERT_TRUE(s.press(c.key));
        EXPECT_EQ(s.playState(), PlayState::Running);
        EXPECT_FALSE(s.toolkit.visible(Label::Lblohje));
        ASSERT_TRUE(s.fire(Timer::Tmr2));
        if (c.step == 0) {
            EXPECT_EQ(s.playState(), PlayState::Crashed) << "turning back is the player's crash";
            EXPECT_EQ(s.state().head, held.head);
            continue;
        }
        EXPECT_EQ(s.playState(), PlayState::Running);
        EXPECT_EQ(s.state().head, held.head + c.step);
        EXPECT_EQ(s.state().score, held.score + 1);
        EXPECT_EQ(s.state().steps, held.steps + 1);
        EXPECT_EQ(s.state().level, held.level);
    }
}

}  // namespace
}  // namespace grevo::testing
