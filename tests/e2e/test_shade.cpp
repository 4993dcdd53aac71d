// A window manager that rolls the window up into its title bar and keeps it mapped and focused
// (Openbox, Fluxbox) holds the line as one that hides the window does: while the field is rolled
// up the line stands, the game asks for an arrow key, rolling it down starts nothing, and the
// next arrow key runs the line on from where it stood. The window's contents are kept whole by
// the X server, so the screenshots see what the game draws under the rolled-up frame.
#include <gtest/gtest.h>

#include "keptwhole.h"
#include "playfield.h"
#include "score_reader.h"
#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

// Right from the start cell the line has 83 cells to the wall.
constexpr int kLongestRun = 83;

class Shaded : public ::testing::TestWithParam<WindowManager> {
  protected:
    X11Desktop desktop_{{1280, 1024}, GetParam()};
    X11Game game{desktop_, GREVO_BINARY};
    const KeptWhole kept{desktop_.display(), game.window()};
    const ScoreReader reader{GREVO_SCORE_CAPTIONS, kLongestRun};

    // out: the score on the first screenshot that passes `test` and shows one. Throws `what`
    // when none does in time.
    int scoreWhen(const Game::Test& test, const std::string& what) const {
        std::optional<int> score;
        const std::optional<Image> shown = game.waitFor([&](const Image& image) {
            score = test(image) ? reader.read(image) : std::nullopt;
            return score.has_value();
        });
        if (!shown) {
            throw std::runtime_error(what);
        }
        return *score;
    }

    void shade(bool shaded) const {
        desktop_.tool({"wmctrl", "-i", "-r", game.window(), "-b",
                       std::string(shaded ? "add" : "remove") + ",shaded"});
        waitUntil(
            [&] {
                const std::string state =
                    desktop_.tool({"xprop", "-id", game.window(), "_NET_WM_STATE"});
                return (state.find("_NET_WM_STATE_SHADED") != std::string::npos) == shaded;
            },
            30s, shaded ? "the window was not shaded" : "the window stayed shaded");
    }
};

TEST_P(Shaded, AShadedWindowHoldsTheLineAndAnArrowKeyAfterwardsRunsItOn) {
    ASSERT_TRUE(
        game.waitFor([](const Image& image) { return screenOf(image) == Screen::WaitingToStart; }));
    game.keys({"Right"});
    scoreWhen([](const Image& image) { return screenOf(image) == Screen::Running; },
              "the line did not start");

    shade(true);
    const int seenShaded = scoreWhen([](const Image&) { return true; }, "no score while shaded");
    const int held =
        scoreWhen([](const Image& image) { return messageShown(image); },
                  "while shaded the game never asked for an arrow key: the line ran on");
    EXPECT_LE(held, seenShaded + 1) << "the line ran on after the window was shaded";
    EXPECT_TRUE(game.focused()) << "the window manager took the focus: the focus held the line";

    shade(false);
    const Image back = game.screenshot();
    EXPECT_EQ(screenOf(back), Screen::Held) << "rolling the window down started the line";
    EXPECT_EQ(reader.read(back), held);

    game.keys({"Up"});
    const int above = kStartCell + held - kColumns;
    const int after = scoreWhen(
        [&](const Image& image) {
            return screenOf(image) == Screen::Running && lineEntered(image, above);
        },
        "the arrow key after the window was rolled down did not run the line on");
    EXPECT_GT(after, held) << "the score runs on";
}

INSTANTIATE_TEST_SUITE_P(X11, Shaded,
                         ::testing::Values(WindowManager::Openbox, WindowManager::Fluxbox),
                         [](const ::testing::TestParamInfo<WindowManager>& info) {
                             return nameOf(info.param);
                         });

}  // namespace
}  // namespace grevo::e2e
