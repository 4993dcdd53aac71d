// Under each window manager a player on X reaches the game from the keyboard with no click: at
// the start, and again after pressing "Continue" with Tab and Space; and closing the window
// through the window manager ends the game with status 0.
#include <gtest/gtest.h>

#include "playfield.h"
#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

Game::Test showing(Screen screen) {
    return [screen](const Image& image) { return screenOf(image) == screen; };
}

class UnderWindowManager : public ::testing::TestWithParam<WindowManager> {};

TEST_P(UnderWindowManager, TakesKeysWithNoClickAndEndsWithStatusZeroWhenClosed) {
    X11Desktop desktop({1920, 1080}, GetParam());
    X11Game game(desktop, GREVO_BINARY);
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));

    // Left runs into the wall after 14 cells.
    game.keys({"Left"});
    ASSERT_TRUE(game.waitFor(showing(Screen::Crashed))) << "Left did not start the line";
    game.keys({"Tab", "space"});
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)))
        << "Tab and Space did not press Continue";
    game.keys({"Up"});
    ASSERT_TRUE(game.waitFor([](const Image& image) {
        return lineEntered(image, kStartCell - kColumns);
    })) << "the first arrow key after Continue did not reach the game";

    game.requestClose();
    const std::optional<Ending> ending = game.process().waitFor(30s);
    ASSERT_TRUE(ending) << "the game was still running 30 s after the close request";
    EXPECT_TRUE(ending->exited && ending->status == 0) << describe(*ending) << "\n"
                                                       << game.process().standardError();
}

INSTANTIATE_TEST_SUITE_P(X11, UnderWindowManager,
                         ::testing::Values(WindowManager::Openbox, WindowManager::IceWM,
                                           WindowManager::Fluxbox, WindowManager::Xfwm4,
                                           WindowManager::KWin, WindowManager::Mutter),
                         [](const ::testing::TestParamInfo<WindowManager>& info) {
                             std::string name = nameOf(info.param);
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace grevo::e2e
