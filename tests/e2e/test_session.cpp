// A player's session with the real game on a real X server: the first screen, starting, steering,
// a crash, "Continue" and the next game, and a key held down.
#include <gtest/gtest.h>

#include <thread>

#include "desktop.h"
#include "layout.h"
#include "playfield.h"
#include "screen.h"

namespace grevo::e2e {
namespace {

class Session : public ::testing::Test {
  protected:
    Desktop desktop;
    Game game{desktop, GREVO_BINARY};
};

Game::Test showing(Screen screen) {
    return [screen](const Image& image) { return screenOf(image) == screen; };
}

constexpr int cellOf(int row, int column) {
    return row * kColumns + column;
}

bool allRed(const Image& image, int from, int to, int step) {
    for (int cell = from; cell <= to; cell += step) {
        if (cellAt(image, cell) != Seen::Red) {
            return false;
        }
    }
    return true;
}

// out: the wreck shows a line from the start cell right to some column, down that column for a
// few rows, then right into the wall.
bool tookTurns(const Image& image) {
    for (int column = 16; column < kColumns - 2; ++column) {
        for (int row = 26; row < kRows - 1; ++row) {
            if (allRed(image, kStartCell + 1, cellOf(24, column), 1) &&
                allRed(image, cellOf(24, column), cellOf(row, column), kColumns) &&
                allRed(image, cellOf(row, column), cellOf(row, kColumns - 2), 1)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(Session, PlaysFromTheFirstScreenThroughACrashIntoTheNextGame) {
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

    // The turns are checked on the wreck, where the whole way the line took lies red.
    game.keys({"Down"});
    std::this_thread::sleep_for(250ms);
    game.keys({"Right"});
    const std::optional<Image> crashed = game.waitFor(showing(Screen::Crashed), 20s);
    ASSERT_TRUE(crashed) << "the line did not crash into the right wall";
    EXPECT_TRUE(tookTurns(*crashed)) << "the wreck does not show Right, Down, Right";

    game.keys({"Left", "Up", "Right", "Down", "a", "shift+Down"});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(game.screenshot() == *crashed) << "a key changed the screen after the crash";

    game.click(layout::kCmd1.center().x(), layout::kCmd1.center().y());
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart))) << "Continue did not start over";

    game.keys({"Up"});
    EXPECT_TRUE(game.waitFor([](const Image& image) {
        return lineEntered(image, kStartCell - kColumns);
    })) << "the first arrow key after Continue did not reach the game";
}

TEST_F(Session, HeldKeyKeepsTheLineAdvancingOneCellPerTick) {
    // The server's auto-repeat, faster than the tick, neither holds the line back nor speeds it
    // up: about 20 cells a second while Right is held. The bounds are wide for a loaded machine;
    // a tick held back by the repeats makes about none, an advance per press above 60.
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));
    using Clock = std::chrono::steady_clock;
    auto timedShot = [this] {
        const auto before = Clock::now();
        Image image = game.screenshot();
        return std::pair{before + (Clock::now() - before) / 2, std::move(image)};
    };

    const auto pressed = Clock::now();
    game.keyDown("Right");
    std::this_thread::sleep_until(pressed + 350ms);
    const auto [early, first] = timedShot();
    std::this_thread::sleep_until(pressed + 1500ms);
    const auto [late, second] = timedShot();
    game.keyUp("Right");

    const int advanced = greenRun(second, kStartCell + 1) - greenRun(first, kStartCell + 1);
    const double seconds = std::chrono::duration<double>(late - early).count();
    const double perSecond = advanced / seconds;
    RecordProperty("cells_per_second", std::to_string(perSecond));
    EXPECT_GE(perSecond, 5.0) << advanced << " cells in " << seconds << " s";
    EXPECT_LE(perSecond, 32.0) << advanced << " cells in " << seconds << " s";
    EXPECT_EQ(screenOf(second), Screen::Running);
}

}  // namespace
}  // namespace grevo::e2e
