// The real window joined to the game as the program joins them, shown centred and active, with a
// stamping toolkit between the game and the window's own: the one fixture of the tests and
// programs that play the real window offscreen. Tests send events through the window system where
// the way a key or click arrives matters, hand the timers' events in by hand where their rhythm
// does not, through the toolkit's own door as its QTimers would, and run the real event loop
// where it does.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "fake_toolkit.h"
#include "frmgrevo.h"
#include "game.h"
#include "idletimer.h"
#include "placement.h"
#include "playstate.h"
#include "qt_keys.h"
#include "qttoolkit.h"
#include "random.h"
#include "route.h"
#include "stamping_toolkit.h"

namespace grevo::testing {

// What the window's Tmr1 counts its firings by: the steady clock, or `now` as the test sets it.
enum class WindowClock { Steady, Manual };

// `Draws` is the game's random source: GameRandom as the program has it, or ScriptedRandom, which
// draws only ring cells and so puts no obstacle in the way.
template <typename Draws = GameRandom>
class WindowGame {
    // First of the members: the toolkit reads its clock as it is made.
    bool manual_;

  public:
    // out: the game loaded and the window shown centred and active; throws where the window does
    // not become active.
    explicit WindowGame(WindowClock clock = WindowClock::Steady)
        : manual_(clock == WindowClock::Manual) {
        toolkit.drive(game);
        showCentred(window);
        if (!QTest::qWaitForWindowExposed(&window) || !activate()) {
            throw std::runtime_error("the window did not become active");
        }
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    frmgrevo window;
    Draws random;
    // The instant a manual clock reads; the test moves it on.
    IdleTimer::Instant now{};
    QtToolkit toolkit{window, [this] { return clock(); }};
    StampingToolkit stamps{toolkit};
    Game game{stamps, random};

    // out: whether the window is active again (it may take a moment on the window system).
    bool activate() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // A key pressed and released in the window, routed to whichever control has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    // A left click at `where` in the window, delivered to whatever lies there.
    void click(QPoint where) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
    }

    std::optional<PlayState> playState() const { return playStateOf(toolkit.switches()); }
    std::string caption(Label label) const { return window.label(label).text().toStdString(); }
    // The whole window, repainted for the purpose.
    QImage screen() { return window.grab().toImage(); }

    // What the window's clock reads: the steady clock, or `now`.
    IdleTimer::Instant clock() const { return manual_ ? now : std::chrono::steady_clock::now(); }
    // The door the window's events go through, at the instant clock() reads.
    Dispatcher& events() { return toolkit.events(); }

    // The timers' events handed in by hand, each only while its timer is enabled. out: whether
    // it fired.
    bool fireTick() {
        if (!toolkit.timerEnabled(Timer::Tmr2)) {
            return false;
        }
        events().tick(clock());
        return true;
    }
    bool firePause() {
        if (!toolkit.timerEnabled(Timer::Tmr3)) {
            return false;
        }
        events().pauseTimer(clock());
        return true;
    }

    // in: an arrow key code. An arrow key's press sent to Pic1 itself, as Qt delivers it to the
    // widget with the focus, without the window system's way there. out: whether Pic1 took it.
    bool pressArrow(int keyCode) {
        KeySurface& pic1 = window.Pic1();
        if (!pic1.isEnabled()) {
            return false;
        }
        QKeyEvent press(QEvent::KeyPress, qtArrowKey(keyCode), Qt::NoModifier);
        QApplication::sendEvent(&pic1, &press);
        return true;
    }

    // Plays the 1000 advances of a level along the route, each key pressed on Pic1 while it
    // takes keys and each tick handed in by hand at once after its key. Needs draws that put no
    // obstacle in the route. out: whether the level ended, and not before its last advance.
    bool playLevel() {
        for (int key : levelRoute()) {
            if (!pressArrow(key) || !fireTick()) {
                return false;
            }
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
