// The real window joined to a game, driven through the window system.
#include "live_window.h"

#include <gtest/gtest.h>

#include "placement.h"
#include "qt_keys.h"

namespace grevo::robustness {

LiveWindow::LiveWindow() {
    toolkit.drive(game);
    showCentred(window);
    // The failure is non-fatal because a constructor cannot return through a fatal assertion; the
    // test goes on with it recorded.
    if (!QTest::qWaitForWindowExposed(&window) || !activate()) {
        ADD_FAILURE() << "the window did not become active";
    }
}

bool LiveWindow::activate() {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void LiveWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Sent to the native window, not to a widget, so Qt itself picks the focused control. The
    // handle exists only once the window has been shown.
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

void LiveWindow::click(QPoint where) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

bool LiveWindow::fireTick() {
    if (!toolkit.timerEnabled(Timer::Tmr2)) {
        return false;
    }
    game.tick();
    return true;
}

bool LiveWindow::firePause() {
    if (!toolkit.timerEnabled(Timer::Tmr3)) {
        return false;
    }
    game.pauseTimer();
    return true;
}

bool LiveWindow::steer(CarefulPlayer& player) {
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto state = playState();
        if (state != PlayState::Running && state != PlayState::WaitingToStart &&
            state != PlayState::WaitingToResume) {
            return false;
        }
        // A copy, to compare with the live state after the key.
        const GameState before = game.state();
        const std::int16_t direction = player.next(toolkit, before, random);
        if (direction == kNone) {
            return false;
        }
        press(testing::qtArrowKey(arrowKeyOf(direction)));
        // Unchanged steps and level mean no tick overtook the key, so the direction tells whether
        // the game took it. If steps went from 12 to 13, the move was chosen for an old position
        // and the loop chooses again.
        if (game.state().steps == before.steps && game.state().level == before.level) {
            return game.state().direction == direction;
        }
    }
    // Ticks overtook all eight attempts.
    return false;
}

}  // namespace grevo::robustness
