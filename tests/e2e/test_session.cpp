// A player's session with the real game on a real desktop, X and Wayland: the first screen,
// starting, steering, a crash, "Continue" and the next game, and a key held down.
#include <gtest/gtest.h>

#include "layout.h"
#include "platforms.h"
#include "playfield.h"
#include "screen.h"
#include "toolkit.h"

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
    // Each screen that must not change is taken at rest: a busy machine may show one caught
    // half-way through its repaint.
    const std::optional<Image> start = game.waitForSteady(showing(Screen::WaitingToStart));
    ASSERT_TRUE(start) << nameOf(screenOf(game.screenshot()));
    EXPECT_EQ(cellAt(*start, kStartCell), Seen::Black);

    game.keys({"a", "z", "space", "shift+a", "5"});
    EXPECT_TRUE(game.staysAs(*start)) << "a key that does not steer changed the screen";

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
    const std::optional<Image> crashed = game.waitForSteady(showing(Screen::Crashed));
    ASSERT_TRUE(crashed) << "the line did not crash";

    game.keys({"Left", "Up", "Right", "Down", "a", "shift+Down"});
    EXPECT_TRUE(game.staysAs(*crashed)) << "a key changed the screen after the crash";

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
    // up: while Right is held the line runs on, and between two screenshots it never gains more
    // cells than ticks could fit between them. A busy machine only slows the line, so nothing
    // here is a lower bound on its pace; the pace itself is the tick probe's (bench/measure).
    ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));
    using Clock = std::chrono::steady_clock;

    // Held far longer than the line takes to gain the cells counted below, however late a busy
    // machine brings the tool's key press.
    const std::unique_ptr<Child> holding = game.hold("Right", 10s);
    const auto runOf = [](const Image& image) { return greenRun(image, kStartCell + 1); };
    // out: the first screenshot that passes `test`, with the moments just before it was asked
    // for and just after it came, between which it was taken.
    struct Timed {
        Clock::time_point asked;
        Clock::time_point came;
        Image image;
    };
    const auto timedWait = [this](const Game::Test& test) -> std::optional<Timed> {
        for (const auto deadline = Clock::now() + 30s; Clock::now() < deadline;) {
            const auto asked = Clock::now();
            Image image = game.screenshot();
            if (test(image)) {
                return Timed{asked, Clock::now(), std::move(image)};
            }
        }
        return std::nullopt;
    };
    const std::optional<Timed> first = timedWait(
        [&](const Image& image) { return screenOf(image) == Screen::Running && runOf(image) > 0; });
    ASSERT_TRUE(first) << "holding Right did not start the line";
    const int counted = 10;
    const std::optional<Timed> second = timedWait([&](const Image& image) {
        return screenOf(image) != Screen::Running || runOf(image) >= runOf(first->image) + counted;
    });
    ASSERT_TRUE(second) << "the line stopped while Right was held";
    EXPECT_FALSE(holding->waitFor(0ms)) << "Right was let go before the second screenshot";
    EXPECT_EQ(screenOf(second->image), Screen::Running)
        << "the line did not run on while Right was held";

    // Between the two screenshots the line gains a cell a tick at most; a tick may come at once
    // after a stall, and then one per interval.
    const int advanced = runOf(second->image) - runOf(first->image);
    const auto between = second->came - first->asked;
    const long most = between / intervalOf(Timer::Tmr2) + 2;
    RecordProperty("cells", advanced);
    EXPECT_LE(advanced, most) << "the held key sped the line up: " << advanced << " cells in "
                              << std::chrono::duration<double>(between).count() << " s";

    const std::optional<Ending> released = holding->waitFor(30s);
    ASSERT_TRUE(released && released->exited && released->status == 0)
        << (released ? describe(*released) : "still holding") << ": " << holding->standardError();
}

INSTANTIATE_TEST_SUITE_P(X11, Session, ::testing::Values(kX11), platformName);
INSTANTIATE_TEST_SUITE_P(Wayland, Session, ::testing::Values(kWayland), platformName);

}  // namespace
}  // namespace grevo::e2e
