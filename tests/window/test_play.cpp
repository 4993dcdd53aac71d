// Played through the window system with the real timers: keys reach the game at load, after
// "Continue" and after the level pause without a click, and a held key never holds the tick back.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "window_game.h"

namespace grevo::testing {
namespace {

TEST(Play, TimersAtLoad) {
    WindowGame<> g;
    EXPECT_TRUE(g.toolkit.timerEnabled(Timer::Tmr1));
    EXPECT_FALSE(g.toolkit.timerEnabled(Timer::Tmr2));
    EXPECT_FALSE(g.toolkit.timerEnabled(Timer::Tmr3));
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart);
}

TEST(Play, TheFirstArrowKeyStartsTheTickAndOtherKeysDoNot) {
    WindowGame<> g;
    g.press(Qt::Key_A);
    g.press(Qt::Key_Space);
    g.press(Qt::Key_Percent);  // Qt's code for '%' is the number of the Left arrow key
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart);
    g.press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(g.playState(), PlayState::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.game.state().score >= 3; }, 2000));
    EXPECT_EQ(g.toolkit.cellColour(kStartCell + 1), kGreen);
    EXPECT_TRUE(g.window.label(Label::Lblscore2).isVisible());
}

// A key is pressed every 10 ms, far faster than the 50 ms tick; if enabling the running tick
// restarted its interval, the line would not move at all.
TEST(Play, AKeyHeldWithFastAutoRepeatDoesNotHoldBackTheTick) {
    WindowGame<> g;
    g.press(Qt::Key_Down);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 400) {
        QTest::sendKeyEvent(QTest::Press, g.window.windowHandle(), Qt::Key_Down, QString(),
                            Qt::NoModifier);
        QTest::qWait(10);
    }
    EXPECT_GE(g.game.state().score, 3);
    EXPECT_EQ(g.playState(), PlayState::Running);
}

TEST(Play, KeysReachTheGameAfterContinueWithoutAClick) {
    WindowGame<> g;
    g.press(Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::Crashed; }, 5000));
    g.press(Qt::Key_Right);
    EXPECT_EQ(g.game.state().direction, kUp) << "keys are lost after a crash";

    // The button takes the focus when it is clicked, and hides itself at once.
    QTest::mouseClick(&g.window.Cmd1(), Qt::LeftButton);
    ASSERT_EQ(g.playState(), PlayState::WaitingToStart);
    EXPECT_EQ(QApplication::focusWidget(), &g.window.Pic1());
    g.press(Qt::Key_Left);
    EXPECT_EQ(g.playState(), PlayState::Running);
    EXPECT_EQ(g.game.state().direction, kLeft);
}

// On the real labels: a crash in level 2, "Continue", and the captions and the count of a level
// are those of a new game. The timers' events are handed in by hand and the keys pressed on Pic1;
// only the click goes through the window.
TEST(Play, ContinueAfterACrashInLevelTwoShowsANewGame) {
    WindowGame<ScriptedRandom> g;
    ASSERT_TRUE(g.playLevel());
    ASSERT_TRUE(g.firePause());
    ASSERT_TRUE(g.pressArrow(kKeyUp));
    while (g.fireTick()) {
    }
    ASSERT_EQ(g.playState(), PlayState::Crashed);
    ASSERT_EQ(g.caption(Label::Lbllevel2), " 2");

    QTest::mouseClick(&g.window.Cmd1(), Qt::LeftButton);
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart);
    EXPECT_EQ(g.caption(Label::Lbllevel2), " 1");
    EXPECT_EQ(g.caption(Label::Lblscore2), " 0");
    ASSERT_TRUE(g.playLevel()) << "the level after Continue did not last 1000 advances";
    EXPECT_EQ(g.caption(Label::Lbllevel2), " 2");
    EXPECT_EQ(g.caption(Label::Lblscore2), " 1000");
}

TEST(Play, KeysReachTheGameAfterTheLevelPause) {
    WindowGame<> g;
    // The end of a level, as the tick leaves it: Pic1 off and the 2 s pause running.
    g.toolkit.setKeySurfaceEnabled(false);
    g.toolkit.setTimerEnabled(Timer::Tmr1, false);
    g.toolkit.setTimerEnabled(Timer::Tmr3, true);
    g.press(Qt::Key_Right);
    EXPECT_EQ(g.game.state().direction, kNone) << "keys are lost during the pause";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.toolkit.timerEnabled(Timer::Tmr3); }, 5000));
    EXPECT_EQ(g.window.label(Label::Lblohje).text(), "Push any arrow key to continue game!");
    g.press(Qt::Key_Right);
    EXPECT_EQ(g.game.state().direction, kRight);
    EXPECT_TRUE(g.toolkit.timerEnabled(Timer::Tmr2));
}

TEST(Play, ATimerDisabledInItsOwnHandlerStaysQuiet) {
    WindowGame<> g;
    g.press(Qt::Key_Left);  // 14 advances to the wall, then the crash stops the tick
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::Crashed; }, 5000));
    const auto score = g.game.state().score;
    QTest::qWait(200);
    EXPECT_EQ(g.game.state().score, score);
    EXPECT_EQ(score, 14);
}

}  // namespace
}  // namespace grevo::testing
