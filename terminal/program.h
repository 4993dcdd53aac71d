// The terminal program from its command line to its end, shared by grevo-term and the test
// programs that play it with other draws.
#pragma once

#include <functional>

#include "game.h"
#include "random.h"
#include "termtoolkit.h"

namespace grevo::terminal {

// in: the arguments as main has them; the game's draws; the front end's steady clock; what to do
// with the driven game before the loop starts (nothing, for the player). out: the status to exit
// with: 0 after play, 2 where the command line or the surroundings do not let the game start.
int runProgram(int argc, char** argv, RandomSource& random, TermToolkit::Clock clock,
               const std::function<void(TermToolkit&, Game&)>& beforeLoop = {});

}  // namespace grevo::terminal
