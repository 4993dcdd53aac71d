// grevo-term: the game in a terminal. Checks the surroundings, takes the terminal over, makes the
// toolkit and the game, joins them and runs the loop.
#include <chrono>
#include <cstdio>

#include "commandline.h"
#include "game.h"
#include "random.h"
#include "session.h"
#include "termtoolkit.h"
#include "termwords.h"
#include "tty.h"

int main(int argc, char** argv) {
    using namespace grevo::terminal;
    if (const auto answer =
            grevo::answerTo(kTerminalWords, grevo::readCommandLine(kTerminalWords, argc, argv))) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    if (const auto problem = surroundingsProblem()) {
        std::fprintf(stderr, "grevo-term: %s\n", problem->c_str());
        return 2;
    }
    const Depth depth = depthOf(colourFacts());
    Tty tty;
    TermToolkit toolkit([] { return std::chrono::steady_clock::now(); });
    grevo::GameRandom random;
    grevo::Game game(toolkit, random);
    toolkit.drive(game);
    return Session(tty, toolkit, depth).run();
}
