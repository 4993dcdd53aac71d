// Closing the game's window through the window manager, as its close button does, ends the game
// at once with exit status 0 in every state a real run reaches in a few seconds.
#include <gtest/gtest.h>

#include <functional>

#include "desktop.h"
#include "screen.h"

namespace grevo::e2e {
namespace {

struct Reach {
    const char* name;
    // The keys that take a fresh game into the state.
    std::vector<std::string> keys;
    Screen screen;
};

// Test names and failures show the state by its name.
void PrintTo(const Reach& reach, std::ostream* out) {
    *out << reach.name;
}

class Close : public ::testing::TestWithParam<Reach> {
  protected:
    Desktop desktop;
    Game game{desktop, GREVO_BINARY};
};

TEST_P(Close, EndsTheProgramWithStatusZero) {
    // A close request in any state ends the program within seconds, with status 0.
    ASSERT_TRUE(
        game.waitFor([](const Image& image) { return screenOf(image) == Screen::WaitingToStart; }));
    if (!GetParam().keys.empty()) {
        game.keys(GetParam().keys);
    }
    const Screen wanted = GetParam().screen;
    ASSERT_TRUE(game.waitFor([wanted](const Image& image) { return screenOf(image) == wanted; }))
        << "the game did not reach " << nameOf(wanted);

    const auto asked = std::chrono::steady_clock::now();
    game.requestClose();
    const std::optional<Ending> ending = game.process().waitFor(10s);
    ASSERT_TRUE(ending) << "the game was still running 10 s after the close request";
    EXPECT_TRUE(ending->exited && ending->status == 0) << describe(*ending) << "\n"
                                                       << game.process().standardError();
    RecordProperty("close_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - asked)
                                        .count()));
}

// Right has 84 cells to go before the wall, over four seconds; Left crashes after 14.
INSTANTIATE_TEST_SUITE_P(States, Close,
                         ::testing::Values(Reach{"WaitingToStart", {}, Screen::WaitingToStart},
                                           Reach{"Running", {"Right"}, Screen::Running},
                                           Reach{"Crashed", {"Left"}, Screen::Crashed}),
                         [](const ::testing::TestParamInfo<Reach>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace grevo::e2e
