// A player's session with the real game on a real desktop, X and Wayland: the first screen,
// starting, steering, a crash, "Continue" and the next game, and a key held down.
#include <gtest/gtest.h>

#include <thread>
#include <tuple>

#include "layout.h"
#include "platforms.h"
#include "playfield.h"
#include "screen.h"

namespace grevo::e2e {
namespace {

class Session : public ::testing::TestWithParam<Platform> {
  protected:
    std::unique_ptr<Desktop> desktop_ = GetParam().start();
    std::unique_ptr<Game> game_ = desktop_->start(GREVO_BINARY);
    Game& game = *game_;
};

Game::Test showing(Screen screen) {
    return [screen](const Image& image) { return screenOf(image) == screen; };
}

// out: the last cell of the line's straight run from `cell` on, in steps of `step`, staying in
// the interior; `cell` itself when the line has not entered the next one.
int endOfRun(const Image& image, int cell, int step) {
    while (!isRingCell(cell + step) && lineEntered(image, cell + step)) {
        cell += step;
    }
    return cell;
}

TEST_P(Session, PlaysFromTheFirstScreenThroughACrashIntoTheNextGame) {
    // Only arrow keys start and steer, a crash takes no keys, and after "Continue" the next arrow
    // key starts a game with no other click.
    const std::optional<Image> start = game.waitFor(showing(Screen::WaitingToStart));
    ASSERT_TRUE(start) << nameOf(screenOf(game.screenshot()));
    EXPECT_EQ(cellAt(*start, kStartCell), Seen::Black);

    game.keys({"a", "z", "space", "shift+a", "5"});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(game.screenshot() == *start) << "a key that does not steer changed the screen";

    game.keys({"Right"});
    const std::optional<Image> moving = game.waitFor([](const Image& image) {
        return screenOf(image) == Screen::Running && scoreShown(image) &&
               greenRun(image, kStartCell + 1) >= 5;
    });
    ASSERT_TRUE(moving) << "Right did not start the line";
    EXPECT_EQ(cellAt(*moving, kStartCell), Seen::Black);

    // Each turn is seen while the line runs: it leaves row 24 downwards, then its column to the
    // right. Polling for each keeps a slow machine from mattering.
    game.keys({"Down"});
    int corner = 0;
    ASSERT_TRUE(game.waitFor([&](const Image& image) {
        corner = endOfRun(image, kStartCell, 1);
        return lineEntered(image, corner + kColumns);
    })) << "Down did not turn the line";
    game.keys({"Right"});
    ASSERT_TRUE(game.waitFor([&](const Image& image) {
        return lineEntered(image, endOfRun(image, corner, kColumns) + 1);
    })) << "Right did not turn the line again";
    const std::optional<Image> crashed = game.waitFor(showing(Screen::Crashed));
    ASSERT_TRUE(crashed) << "the line did not crash";

    game.keys({"Left", "Up", "Right", "Down", "a", "shift+Down"});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(game.screenshot() == *crashed) << "a key changed the screen after the crash";

    // On X with the mouse; a headless Wayland seat has no pointer, so there with Tab and Space.
    game.pressContinue();
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart))) << "Continue did not start over";

    game.keys({"Up"});
    EXPECT_TRUE(game.waitFor([](const Image& image) {
        return lineEntered(image, kStartCell - kColumns);
    })) << "the first arrow key after Continue did not reach the game";
}

TEST_P(Session, HeldKeyKeepsTheLineAdvancingOneCellPerTick) {
    // The desktop's auto-repeat, faster than the tick, neither holds the line back nor speeds it
    // up: about 20 cells a second while Right is held. The bounds are wide for a loaded machine;
    // a tick held back by the repeats makes about none, an advance per press above 60.
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));
    using Clock = std::chrono::steady_clock;
    auto timedShot = [this] {
        const auto before = Clock::now();
        Image image = game.screenshot();
        return std::pair{before + (Clock::now() - before) / 2, std::move(image)};
    };

    // The count starts at the first screenshot that shows the line under way, however late a
    // busy machine brings the tool's key press, and runs over two seconds: the key is held well
    // past them, and the line reaches the wall about four seconds after it starts.
    const std::unique_ptr<Child> holding = game.hold("Right", 3500ms);
    auto [early, first] = timedShot();
    for (const auto deadline = Clock::now() + 30s;
         greenRun(first, kStartCell + 1) == 0 && Clock::now() < deadline;) {
        std::tie(early, first) = timedShot();
    }
    ASSERT_GT(greenRun(first, kStartCell + 1), 0) << "holding Right did not start the line";
    std::this_thread::sleep_until(early + 2s);
    const auto [late, second] = timedShot();
    EXPECT_FALSE(holding->waitFor(0ms)) << "Right was let go before the second screenshot";
    const std::optional<Ending> released = holding->waitFor(10s);
    ASSERT_TRUE(released && released->exited && released->status == 0)
        << (released ? describe(*released) : "still holding") << ": " << holding->standardError();

    const int advanced = greenRun(second, kStartCell + 1) - greenRun(first, kStartCell + 1);
    const double seconds = std::chrono::duration<double>(late - early).count();
    const double perSecond = advanced / seconds;
    RecordProperty("cells_per_second", std::to_string(perSecond));
    EXPECT_GE(perSecond, 5.0) << advanced << " cells in " << seconds << " s";
    EXPECT_LE(perSecond, 32.0) << advanced << " cells in " << seconds << " s";
    EXPECT_EQ(screenOf(second), Screen::Running);
}

INSTANTIATE_TEST_SUITE_P(X11, Session, ::testing::Values(kX11), platformName);
INSTANTIATE_TEST_SUITE_P(Wayland, Session, ::testing::Values(kWayland), platformName);

}  // namespace
}  // namespace grevo::e2e
