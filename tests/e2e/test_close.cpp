// Closing the game's window through the window manager or the compositor, as its close button
// does, ends the game at once with exit status 0 in every state a real run reaches in a few
// seconds, on X and on Wayland.
#include <gtest/gtest.h>

#include <tuple>

#include "platforms.h"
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

class Close : public ::testing::TestWithParam<std::tuple<Platform, Reach>> {
  protected:
    const Reach& reach() const { return std::get<1>(GetParam()); }

    std::unique_ptr<Desktop> desktop_ = std::get<0>(GetParam()).start();
    std::unique_ptr<Game> game_ = desktop_->start(GREVO_BINARY);
    Game& game = *game_;
};

TEST_P(Close, EndsTheProgramWithStatusZero) {
    // A close request in any state ends the program within seconds, with status 0.
    ASSERT_TRUE(
        game.waitFor([](const Image& image) { return screenOf(image) == Screen::WaitingToStart; }));
    if (!reach().keys.empty()) {
        game.keys(reach().keys);
    }
    const Screen wanted = reach().screen;
    ASSERT_TRUE(game.waitFor([wanted](const Image& image) { return screenOf(image) == wanted; }))
        << "the game did not reach " << nameOf(wanted);

    const auto asked = std::chrono::steady_clock::now();
    game.requestClose();
    // A deadline for a hang, generous for a busy machine.
    const std::optional<Ending> ending = game.process().waitFor(30s);
    ASSERT_TRUE(ending) << "the game was still running 30 s after the close request";
    EXPECT_TRUE(ending->exited && ending->status == 0) << describe(*ending) << "\n"
                                                       << game.process().standardError();
    RecordProperty("close_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - asked)
                                        .count()));
}

// Right has 84 cells to go before the wall, over four seconds; Left crashes after 14.
const auto kReaches = ::testing::Values(Reach{"WaitingToStart", {}, Screen::WaitingToStart},
                                        Reach{"Running", {"Right"}, Screen::Running},
                                        Reach{"Crashed", {"Left"}, Screen::Crashed});

std::string reachName(const ::testing::TestParamInfo<std::tuple<Platform, Reach>>& info) {
    return std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(X11, Close, ::testing::Combine(::testing::Values(kX11), kReaches),
                         reachName);
INSTANTIATE_TEST_SUITE_P(Wayland, Close, ::testing::Combine(::testing::Values(kWayland), kReaches),
                         reachName);

}  // namespace
}  // namespace grevo::e2e
