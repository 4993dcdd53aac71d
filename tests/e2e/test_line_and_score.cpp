// What the screen shows of a tick comes with that tick: on a straight run, every screenshot
// shows the line where the score caption says it is, give or take the tick or two a screenshot
// can fall between. A field drawn only every few ticks, or a caption left behind, shows as a
// line and a score far apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platforms.h"
#include "playfield.h"
#include "score_reader.h"
#include "screen.h"

namespace grevo::e2e {
namespace {

// Right from the start cell the line has 83 cells to the wall.
constexpr int kLongestRun = 83;
// A screenshot may come between the field's and the caption's part of a frame, or while a frame
// is under way: more apart than this is a frame that left something out.
constexpr int kMostApart = 2;
// Screenshots in play enough to catch a frame that leaves something out.
constexpr int kReadings = 10;

class LineAndScore : public ::testing::TestWithParam<Platform> {
  protected:
    std::unique_ptr<Desktop> desktop_ = GetParam().start();
    std::unique_ptr<Game> game_ = desktop_->start(GREVO_BINARY);
    Game& game = *game_;
};

TEST_P(LineAndScore, EveryScreenshotShowsTheLineWhereTheScoreSaysItIs) {
    const ScoreReader reader(GREVO_SCORE_CAPTIONS, kLongestRun);
    const auto showing = [](Screen screen) {
        return [screen](const Image& image) { return screenOf(image) == screen; };
    };
    std::ostringstream seen;  // score:line of every screenshot in play, for the failure message
    int readings = 0;
    int farthestApart = 0;
    int longestRun = 0;
    // A busy machine takes fewer screenshots a run: as many runs are played as it takes to read
    // the score often enough.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (readings < kReadings && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)))
            << nameOf(screenOf(game.screenshot()));
        game.keys({"Right"});
        int lastScore = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            const Image image = game.screenshot();
            const Screen screen = screenOf(image);
            if (screen == Screen::Crashed) {
                break;
            }
            if (screen != Screen::Running || !scoreShown(image)) {
                continue;
            }
            const std::optional<int> score = reader.read(image);
            ASSERT_TRUE(score) << "the score caption could not be read";
            const int line = greenRun(image, kStartCell + 1);
            seen << ' ' << *score << ':' << line;
            farthestApart = std::max(farthestApart, std::abs(line - *score));
            lastScore = *score;
            ++readings;
        }
        seen << " |";
        longestRun = std::max(longestRun, lastScore);
        ASSERT_TRUE(game.waitFor(showing(Screen::Crashed)));
        game.pressContinue();
    }
    RecordProperty("farthest_apart", std::to_string(farthestApart));
    EXPECT_LE(farthestApart, kMostApart) << "score:line in each screenshot:" << seen.str();
    // An obstacle may end a run early, but not every run before it has been seen for a while.
    EXPECT_GE(longestRun, 10) << seen.str();
    EXPECT_GE(readings, kReadings) << seen.str();
}

INSTANTIATE_TEST_SUITE_P(X11, LineAndScore, ::testing::Values(kX11), platformName);
INSTANTIATE_TEST_SUITE_P(Wayland, LineAndScore, ::testing::Values(kWayland), platformName);

}  // namespace
}  // namespace grevo::e2e
