// grevo-term with draws that put no obstacle on the field, for the benchmark's steady play: each
// tick then changes one cell and the score, and nothing else.
#include <chrono>

#include "fake_toolkit.h"
#include "program.h"

int main(int argc, char** argv) {
    grevo::testing::ScriptedRandom random;
    return grevo::terminal::runProgram(argc, argv, random,
                                       [] { return std::chrono::steady_clock::now(); });
}
