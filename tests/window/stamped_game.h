// The real window joined to the game through a StampingToolkit, with a random source that puts
// no obstacle in the way. Tests fire the handlers by hand where the timers' rhythm does not
// matter, and run the real event loop where it does.
#pragma once

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

#include "fake_toolkit.h"
#include "frmgrevo.h"
#include "game.h"
#include "qttoolkit.h"
#include "route.h"
#include "stamping_toolkit.h"

namespace grevo::testing {

struct StampedGame {
    frmgrevo window;
    ScriptedRandom random;  // draws only ring cells
    QtToolkit toolkit{window};
    StampingToolkit stamps{toolkit};
    Game game{stamps, random};

    StampedGame() {
        toolkit.drive(game);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            ADD_FAILURE() << "the window was not shown";
        }
    }

    std::optional<PlayState> playState() const { return playStateOf(toolkit.switches()); }
    std::string caption(Label label) const { return window.label(label).text().toStdString(); }

    // Plays the 1000 advances of a level along the route, each key handed to the game only
    // while Pic1 takes keys and each tick fired by hand at once after its key. out: whether the
    // level ended, and not before its last advance.
    bool playLevel() {
        for (int key : levelRoute()) {
            if (!window.Pic1().isEnabled()) {
                return false;
            }
            game.keyDown(static_cast<std::int16_t>(key), 0);
            game.tick();
        }
        return toolkit.timerEnabled(Timer::Tmr3);
    }

    // Runs the real event loop until `done` holds after one of the stamped calls, or until
    // `timeout` has passed. out: whether `done` holds.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        QEventLoop loop;
        stamps.stamped = [&] {
            if (done()) {
                loop.quit();
            }
        };
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        if (!done()) {
            loop.exec();
        }
        stamps.stamped = nullptr;
        return done();
    }
};

}  // namespace grevo::testing
