// grevo-term: the game in a terminal, with the game's own draws.
#include <chrono>

#include "program.h"
#include "random.h"

int main(int argc, char** argv) {
    grevo::GameRandom random;
    return grevo::terminal::runProgram(argc, argv, random,
                                       [] { return std::chrono::steady_clock::now(); });
}
