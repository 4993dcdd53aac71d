// The terminal program from its command line to its end.
#include "program.h"

#include <cstdio>
#include <utility>

#include "commandline.h"
#include "session.h"
#include "termwords.h"
#include "tty.h"

namespace grevo::terminal {

// The status of surroundings the game cannot start in, as for a command line it cannot use.
constexpr int kCannotStart = 2;

int runProgram(int argc, char** argv, RandomSource& random, TermToolkit::Clock clock,
               const std::function<void(TermToolkit&, Game&)>& beforeLoop) {
    if (const auto answer = answerTo(kTerminalWords, readCommandLine(kTerminalWords, argc, argv))) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    if (const auto problem = surroundingsProblem()) {
        std::fprintf(stderr, "%s: %s\n", std::string(kTerminalWords.program).c_str(),
                     problem->c_str());
        return kCannotStart;
    }
    const Depth depth = depthOf(colourFacts());
    Tty tty;
    TermToolkit toolkit(std::move(clock));
    Game game(toolkit, random);
    toolkit.drive(game);
    if (beforeLoop) {
        beforeLoop(toolkit, game);
    }
    return Session(tty, toolkit, depth).run();
}

}  // namespace grevo::terminal
