// Closing the window ends the program at once with status 0, whatever the state of play: this
// program joins the window and the game as the game's own main() does, brings play into the state
// named on its command line through the window's door, closes the window and returns what the
// event loop returns.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <map>
#include <string>

#include "window_game.h"

namespace {

using grevo::PlayState;

const std::map<std::string, PlayState> kStates{{"WaitingToStart", PlayState::WaitingToStart},
                                               {"Running", PlayState::Running},
                                               {"Crashed", PlayState::Crashed},
                                               {"LevelPause", PlayState::LevelPause},
                                               {"WaitingToResume", PlayState::WaitingToResume}};

// The keys are pressed on Pic1 and the timers' events handed in through the window's door.
template <typename Draws>
void playTowards(PlayState target, grevo::testing::WindowGame<Draws>& g) {
    using namespace grevo;
    switch (target) {
        case PlayState::WaitingToStart:
            return;
        case PlayState::Running:
            g.pressArrow(kKeyRight);
            g.fireTick();
            return;
        case PlayState::Crashed:
            g.pressArrow(kKeyLeft);
            for (int i = 0; i < 15; ++i) {
                g.fireTick();
            }
            return;
        case PlayState::LevelPause:
        case PlayState::WaitingToResume:
            g.playLevel();
            if (target == PlayState::WaitingToResume) {
                g.firePause();
            }
            return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto state = argc == 2 ? kStates.find(argv[1]) : kStates.end();
    if (state == kStates.end()) {
        std::fputs(
            "usage: close_in_state WaitingToStart|Running|Crashed|LevelPause|"
            "WaitingToResume\n",
            stderr);
        return 2;
    }
    // Draws only ring cells: no obstacle in the way.
    grevo::testing::WindowGame<grevo::testing::ScriptedRandom> g;
    playTowards(state->second, g);
    if (g.playState() != state->second) {
        std::fprintf(stderr, "close_in_state: could not reach %s\n", argv[1]);
        return 3;
    }
    QTimer::singleShot(0, &g.window, [&g] { g.window.close(); });
    return app.exec();
}
