// Times the real window's tick and level pause: the window, toolkit and game joined as in
// app/main.cpp, with a timing decorator between the game and the toolkit and a driver that
// steers one level along a route that never crashes. Prints its figures as key=value lines.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "fake_toolkit.h"
#include "frmgrevo.h"
#include "game.h"
#include "placement.h"
#include "qt_keys.h"
#include "qttoolkit.h"
#include "route.h"
#include "tickstats.h"
#include "timingtoolkit.h"

namespace {

using namespace grevo;

// Posted, not sent: the key arrives through the event loop like the player's, between ticks.
void press(QWidget& pic1, int keyCode) {
    QCoreApplication::postEvent(
        &pic1, new QKeyEvent(QEvent::KeyPress, testing::qtArrowKey(keyCode), Qt::NoModifier));
}

double msBetween(bench::TimingToolkit::Clock::time_point from,
                 bench::TimingToolkit::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Lets the window settle on screen before the first key, as a player would.
constexpr int kFirstKeyDelayMs = 500;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    frmgrevo window;
    testing::ScriptedRandom random;  // every draw is cell 0, a ring cell
    QtToolkit toolkit(window);
    bench::TimingToolkit timing(toolkit);
    Game game(timing, random);

    const std::vector<int> route = testing::levelRoute();
    bool crashed = false;
    timing.onAdvance = [&](int advances) {
        if (advances < static_cast<int>(route.size())) {
            press(window.Pic1(), route[advances]);
        }
    };
    timing.onPauseEnd = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
    timing.onCrash = [&] {
        crashed = true;
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };

    toolkit.drive(game);
    showCentred(window);
    QTimer::singleShot(kFirstKeyDelayMs, &window, [&] { press(window.Pic1(), route.front()); });
    app.exec();

    const auto& ticks = timing.tickStarts();
    if (crashed || static_cast<int>(ticks.size()) != kLevelLength) {
        std::fprintf(stderr, "tickprobe: the level did not run to its end (%zu ticks)\n",
                     ticks.size());
        return 1;
    }
    std::printf("tick_first_ms=%.3f\n", msBetween(timing.tickEnabled(), ticks.front()));
    bench::printTickStats("tick",
                          bench::tickStats(timing.tickEnabled(), ticks, intervalOf(Timer::Tmr2)));
    std::printf("pause_ms=%.3f\n", msBetween(timing.pauseStart(), timing.pauseEnd()));
    return 0;
}
