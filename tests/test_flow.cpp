// Play moves between its five states only as the keys, "Continue" and the timers say, and the
// state shows in the switches alone.
#include <gtest/gtest.h>

#include <string>

#include "fake_toolkit.h"
#include "numbertext.h"
#include "route.h"

namespace grevo::testing {
namespace {

TEST(Flow, LoadWaitsForTheFirstArrowKey) {
    ScriptedSession s;
    EXPECT_EQ(s.playState(), PlayState::WaitingToStart);
    EXPECT_EQ(s.state().level, 1);
    EXPECT_EQ(s.state().head, kStartCell);
    EXPECT_EQ(s.state().direction, kNone);
    EXPECT_EQ(s.toolkit.count(kGreen), 296) << "the Load event paints nothing";
    EXPECT_EQ(s.toolkit.paints(), 0);
    EXPECT_EQ(s.state().cell, kCellCount) << "the Load loop counts with cell";
}

TEST(Flow, OnlyArrowKeysStartPlayAndModifiersAreIgnored) {
    ScriptedSession s;
    for (int key : {65, 32, 13, 16, 27, 36, 41}) {
        s.press(key);
        EXPECT_EQ(s.playState(), PlayState::WaitingToStart) << "key " << key;
    }
    s.toolkit.keyDown(kKeyRight, 1);  // Shift held
    EXPECT_EQ(s.state().direction, kRight);
    EXPECT_EQ(s.playState(), PlayState::Running);
    EXPECT_FALSE(s.toolkit.visible(Label::Lblohje));
    EXPECT_FALSE(s.toolkit.timerEnabled(Timer::Tmr1));
}

TEST(Flow, EachArrowKeySetsItsDirection) {
    struct Case {
        int key;
        std::int16_t direction;
    };
    for (const Case& c : {Case{kKeyDown, kDown}, Case{kKeyUp, kUp}, Case{kKeyLeft, kLeft},
                          Case{kKeyRight, kRight}}) {
        ScriptedSession s;
        s.press(c.key);
        EXPECT_EQ(s.state().direction, c.direction) << "key " << c.key;
    }
}

TEST(Flow, TheLastArrowKeyBeforeATickCountsAndOtherKeysChangeNothing) {
    ScriptedSession s;
    s.press(kKeyDown);
    s.ticks(1);
    s.press(kKeyLeft);
    s.press(kKeyRight);
    s.press(kKeyRight);
    s.press(65);
    s.ticks(1);
    EXPECT_EQ(s.state().head, kStartCell + 100 + 1);
    EXPECT_EQ(s.playState(), PlayState::Running);
}

TEST(Flow, ContinueStartsANewGameAtLevelOne) {
    ScriptedSession s;
    s.press(kKeyUp);
    s.ticks(100);
    ASSERT_EQ(s.playState(), PlayState::Crashed);
    ASSERT_TRUE(s.click());

    EXPECT_FALSE(s.toolkit.buttonVisible());
    EXPECT_EQ(s.playState(), PlayState::WaitingToStart);
    EXPECT_EQ(s.toolkit.count(kGreen), 296);
    EXPECT_EQ(s.toolkit.count(kRed), 0);
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 0");
    EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 1");
    EXPECT_EQ(s.state().direction, kNone);
    EXPECT_EQ(s.state().score, 0);
    EXPECT_EQ(s.state().head, kStartCell);
    EXPECT_TRUE(s.toolkit.timerEnabled(Timer::Tmr1)) << "Tmr1 runs on from the crash";

    s.press(kKeyRight);
    s.ticks(1);
    EXPECT_EQ(s.state().head, kStartCell + 1);
    EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 1");
}

// A crash in level 1 leaves the captions at what a new game shows anyway, so only a game that got
// further shows whether "Continue" rewrites them and starts the level's count afresh.
TEST(Flow, ContinueAfterACrashInALaterLevelStartsOverAtLevelOne) {
    for (int crashLevel : {2, 3}) {
        SCOPED_TRACE("a crash in level " + std::to_string(crashLevel));
        ScriptedSession s;
        for (int level = 1; level < crashLevel; ++level) {
            ASSERT_TRUE(playLevel(s));
            endPause(s);
        }
        s.press(kKeyRight);
        s.ticks(10);  // some advances into the level, so that its count is not 0 at the crash
        s.press(kKeyUp);
        s.ticks(100);
        ASSERT_EQ(s.playState(), PlayState::Crashed);
        ASSERT_EQ(s.toolkit.caption(Label::Lbllevel2), numberText(crashLevel));
        ASSERT_TRUE(s.click());

        EXPECT_EQ(s.playState(), PlayState::WaitingToStart);
        EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 1");
        EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 0");
        EXPECT_EQ(s.state().level, 1);
        EXPECT_EQ(s.state().steps, 0);

        // The new game's level lasts its whole 1000 advances, and the captions count on from there.
        ASSERT_TRUE(playLevel(s)) << "the level after Continue ended early";
        EXPECT_EQ(s.toolkit.caption(Label::Lblscore2), " 1000");
        EXPECT_EQ(s.toolkit.caption(Label::Lbllevel2), " 2");
    }
}

TEST(Flow, LevelPauseEndsOnceAndPlayResumesOnAnArrowKey) {
    ScriptedSession s;
    ASSERT_TRUE(playLevel(s));
    ASSERT_EQ(s.playState(), PlayState::LevelPause);
    EXPECT_TRUE(s.fire(Timer::Tmr3));
    EXPECT_FALSE(s.fire(Timer::Tmr3)) << "Tmr3 fires once per level end";
    EXPECT_EQ(s.playState(), PlayState::WaitingToResume);
    EXPECT_EQ(s.toolkit.caption(Label::Lblohje), kResumeMessage);

    s.press(65);
    EXPECT_EQ(s.playState(), PlayState::WaitingToResume);
    s.press(kKeyDown);
    EXPECT_EQ(s.playState(), PlayState::Running);
    s.ticks(1);
    EXPECT_EQ(s.state().score, 1001);
    EXPECT_EQ(s.state().head, kStartCell + 100);
    EXPECT_FALSE(s.toolkit.timerEnabled(Timer::Tmr1)) << "no idle draws between levels";
}

}  // namespace
}  // namespace grevo::testing
