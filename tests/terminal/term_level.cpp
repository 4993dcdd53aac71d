// grevo-term with draws that put no obstacle in the way and the first level played along the
// route by hand before the loop starts, as the window's tests reach a level's end: its clock
// runs ahead by the ticks played, so the level ends at once and the pause then runs on the
// terminal in real time.
#include <chrono>

#include "fake_toolkit.h"
#include "program.h"
#include "route.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    grevo::testing::ScriptedRandom random;
    std::chrono::steady_clock::duration ahead{};
    return grevo::terminal::runProgram(
        argc, argv, random, [&ahead] { return std::chrono::steady_clock::now() + ahead; },
        [&ahead](grevo::terminal::TermToolkit& toolkit, grevo::Game&) {
            for (int key : grevo::testing::levelRoute()) {
                toolkit.key(static_cast<std::int16_t>(key));
                ahead += 50ms;
                toolkit.fireDue();
            }
        });
}
