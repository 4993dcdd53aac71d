// The window that loses the player while the line runs holds it where it stands: taken back, it
// waits for an arrow key, which reaches the game without a click; a window that was never active
// is not held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "window_game.h"

namespace grevo::testing {
namespace {

constexpr int kDeadlineMs = 5000;

TEST(WindowHold, LosingThePlayerHoldsTheLineUntilAnArrowKeyAfterTheReturn) {
    struct Case {
        const char* name;
        std::function<void(WindowGame<>&, QWidget& other)> away;
        std::function<void(WindowGame<>&)> back;
    };
    const Case cases[] = {
        {"another window takes the focus",
         [](WindowGame<>&, QWidget& other) {
             other.show();
             other.activateWindow();
         },
         [](WindowGame<>& g) { g.window.activateWindow(); }},
        // The window system's word of the minimise comes after the window asked for it; it is
        // taken before the return, or, come late, it would minimise the window again.
        {"minimised",
         [](WindowGame<>& g, QWidget&) {
             g.window.showMinimized();
             QCoreApplication::processEvents();
         },
         [](WindowGame<>& g) {
             g.window.showNormal();
             g.window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.window));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowGame<> g;
        QWidget other;
        g.press(Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.game.state().score >= 2; }, kDeadlineMs));

        c.away(g, other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::WaitingToResume; },
                                    kDeadlineMs));
        const GameState held = g.game.state();
        EXPECT_EQ(g.window.label(Label::Lblohje).text(), "Push any arrow key to continue game!");

        c.back(g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g.window));
        EXPECT_EQ(g.playState(), PlayState::WaitingToResume) << "the return alone resumes";
        EXPECT_FALSE(g.toolkit.timerEnabled(Timer::Tmr2));
        EXPECT_EQ(QApplication::focusWidget(), &g.window.Pic1());

        g.press(Qt::Key_Down);
        EXPECT_EQ(g.playState(), PlayState::Running);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return g.game.state().score > held.score; }, kDeadlineMs));
        EXPECT_EQ(g.game.state().head, held.head + kColumns)
            << "the line runs on from where it stood";
    }
}

// Qt's offscreen platform makes every window it shows active, so the window here is never shown:
// as on an X server with no window manager, it is never active and never deactivated.
TEST(WindowHold, AWindowNeverActiveIsNotHeld) {
    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit{window};
    Game game{toolkit, random};
    toolkit.drive(game);
    ASSERT_FALSE(window.isActiveWindow());

    QTest::keyClick(&window.Pic1(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.state().score >= 3; }, kDeadlineMs));
    EXPECT_EQ(playStateOf(toolkit.switches()), PlayState::Running);
}

}  // namespace
}  // namespace grevo::testing
