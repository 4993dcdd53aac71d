// The real window joined to the game as the program does it, shown and active, for tests that
// send events through the window system.
#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include "frmgrevo.h"
#include "game.h"
#include "qttoolkit.h"
#include "random.h"

namespace grevo::testing {

struct RealGame {
    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit{window};
    Game game{toolkit, random};

    RealGame() {
        toolkit.drive(game);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
            ADD_FAILURE() << "the window did not become active";
        }
    }

    // A key pressed and released in the window, routed to whichever control has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    std::optional<PlayState> playState() const { return playStateOf(toolkit.switches()); }

    QImage screen() { return window.grab().toImage(); }
};

}  // namespace grevo::testing
