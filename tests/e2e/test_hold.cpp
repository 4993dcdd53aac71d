// A player who turns to another window holds the line: it stops once the focus has gone and
// stays there, the screen asks for an arrow key, the focus coming back starts nothing, and the next
// arrow key runs the line on from where it stood.
#include <gtest/gtest.h>

#include "platforms.h"
#include "playfield.h"
#include "score_reader.h"
#include "screen.h"

namespace grevo::e2e {
namespace {

// Right from the start cell the line has 83 cells to the wall.
constexpr int kLongestRun = 83;
// Where the other window goes: below and right of the game's window, which is centred on the
// screen of 1280 x 1024, so that screenshots of the game show the game alone.
constexpr int kOutOfTheWay[] = {1060, 800};

class Hold : public ::testing::TestWithParam<Platform> {
  protected:
    std::unique_ptr<Desktop> desktop_ = GetParam().start();
    std::unique_ptr<Game> game_ = desktop_->start(GREVO_BINARY);
    // Another window: a second game, which takes the focus as it opens.
    std::unique_ptr<Game> other_ = desktop_->start(GREVO_BINARY);
    Game& game = *game_;
    Game& other = *other_;
    const ScoreReader reader{GREVO_SCORE_CAPTIONS, kLongestRun};

    // out: the score on the first screenshot that passes `test` and shows one.
    int scoreWhen(const Game::Test& test) const {
        std::optional<int> score;
        const std::optional<Image> shown = game.waitFor([&](const Image& image) {
            score = test(image) ? reader.read(image) : std::nullopt;
            return score.has_value();
        });
        if (!shown) {
            throw std::runtime_error("no screenshot of the game showed its score in time");
        }
        return *score;
    }
};

TEST_P(Hold, AnotherWindowHoldsTheLineAndAnArrowKeyAfterTheReturnRunsItOn) {
    other.moveTo(kOutOfTheWay[0], kOutOfTheWay[1]);
    game.focus();
    ASSERT_TRUE(
        game.waitFor([](const Image& image) { return screenOf(image) == Screen::WaitingToStart; }));
    game.keys({"Right"});
    scoreWhen([](const Image& image) { return screenOf(image) == Screen::Running; });

    other.focus();
    // How soon the line stops after the focus goes is a matter of how soon a busy machine brings
    // the word of it to the game (the core's tests stop it at that very event, with no clock):
    // here the line stops, and stays where it stopped.
    const int held = scoreWhen([](const Image& image) { return messageShown(image); });
    const std::optional<Image> holding =
        game.waitForSteady([](const Image& image) { return screenOf(image) == Screen::Held; });
    ASSERT_TRUE(holding) << "the line was not held: " << nameOf(screenOf(game.screenshot()));
    EXPECT_EQ(reader.read(*holding), held) << "the line ran on after the hold was shown";
    EXPECT_TRUE(game.staysAs(*holding)) << "the held line ran on";

    game.focus();
    const Image back = game.screenshot();
    EXPECT_TRUE(messageShown(back)) << "the focus coming back started the line";
    EXPECT_EQ(reader.read(back), held);

    game.keys({"Up"});
    const int above = kStartCell + held - kColumns;
    const int after = scoreWhen([&](const Image& image) {
        return screenOf(image) == Screen::Running && lineEntered(image, above);
    });
    EXPECT_GT(after, held) << "the score runs on";
}

INSTANTIATE_TEST_SUITE_P(X11, Hold, ::testing::Values(kX11), platformName);
INSTANTIATE_TEST_SUITE_P(Wayland, Hold, ::testing::Values(kWayland), platformName);

}  // namespace
}  // namespace grevo::e2e
