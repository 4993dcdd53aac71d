// Under every window manager the game's frame opens in the middle of the screen's free area, to
// the pixel; where the screen is too small for it, its top-left corner, and so the title bar,
// stays on the screen. It opens there at once, and does not move once it is drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "layout.h"
#include "windowfacts.h"
#include "x11_desktop.h"
#include "xwd.h"

namespace grevo::e2e {
namespace {

struct Screen {
    const char* name;
    ScreenSize size;
    WindowManager windowManager = WindowManager::Openbox;
    // Qt's scale: the window's pixels to the screen's.
    int scale = 1;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Whether the game's title is drawn at its place in the window's client area, in a picture of
// the whole screen, at the window's scale.
bool titleDrawn(const Image& desktop, const Box& client, int scale) {
    int yellow = 0;
    const QRect unscaled = toQRect(windowlayout::kLblotsikko.rect);
    const QRect title(client.x + unscaled.x() * scale, client.y + unscaled.y() * scale,
                      unscaled.width() * scale, unscaled.height() * scale);
    for (int y = std::max(title.top(), 0); y <= std::min(title.bottom(), desktop.height() - 1);
         ++y) {
        for (int x = std::max(title.left(), 0); x <= std::min(title.right(), desktop.width() - 1);
             ++x) {
            yellow += desktop.at(x, y) == windowlayout::kYellow ? 1 : 0;
        }
    }
    return yellow >= 20;
}

// out: the margins left and right (or above and below) of a frame across an area.
std::pair<int, int> margins(int areaStart, int areaLength, int frameStart, int frameLength) {
    return {frameStart - areaStart, areaStart + areaLength - (frameStart + frameLength)};
}

class Placement : public ::testing::TestWithParam<Screen> {};

TEST_P(Placement, FrameIsCentredOnTheFreeAreaOrKeepsItsTitleBarOnIt) {
    // A frame that fits has margins that differ by at most the odd pixel; one that does not fit
    // lies against the free area's top or left edge.
    X11Desktop desktop(GetParam().size, GetParam().windowManager);
    Environment environment = desktop.environment();
    environment["QT_SCALE_FACTOR"] = std::to_string(GetParam().scale);
    X11Game game(desktop, GREVO_BINARY, {}, environment);
    const Box opened = frameOf(desktop, game.window());
    const Box area = workArea(desktop);

    // The window moves by its own pixels: at twice the size, by two of the screen's, so that a
    // frame one screen pixel wide on each side is centred to within two.
    const int oddPixel = GetParam().scale;
    const auto [left, right] = margins(area.x, area.width, opened.x, opened.width);
    const auto [above, below] = margins(area.y, area.height, opened.y, opened.height);
    EXPECT_GT(opened.height, toQSize(windowlayout::kClientSize).height() * GetParam().scale)
        << "no title bar in the frame";
    if (opened.width <= area.width) {
        EXPECT_LE(std::abs(right - left), oddPixel) << left << " | " << right;
    } else {
        EXPECT_EQ(left, 0);
    }
    if (opened.height <= area.height) {
        EXPECT_LE(std::abs(below - above), oddPixel) << above << " | " << below;
    } else {
        EXPECT_EQ(above, 0);
    }

    // Once the game is drawn the frame is still where it opened: no jump a player could see.
    bool drawn = false;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         !drawn && std::chrono::steady_clock::now() < deadline;) {
        const Box client = clientOf(desktop, game.window());
        drawn = titleDrawn(parseXwd(desktop.tool({"xwd", "-silent", "-root"})), client,
                           GetParam().scale);
    }
    ASSERT_TRUE(drawn) << "the game's title was never drawn";
    const Box settled = frameOf(desktop, game.window());
    EXPECT_EQ(settled.x, opened.x);
    EXPECT_EQ(settled.y, opened.y);
}

std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

// Widths and heights that leave even and odd margins, a screen too short for the frame, and one
// too small for it either way; and the window at twice the size, where every width the window
// manager gives is in the screen's pixels and the window's geometry in its own.
INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(Screen{"Large", {1280, 1024}}, Screen{"OddMargins", {1024, 767}},
                      Screen{"TooShort", {1000, 540}}, Screen{"TooSmall", {640, 480}},
                      Screen{"Scale2", {2560, 1600}, WindowManager::Openbox, 2}),
    screenName);

// Window managers that answer when asked for the frame before mapping (icewm, with a task bar
// that takes from the free area, xfwm4, mutter), one that says it answers and does not
// (fluxbox), and one that does not say so (KWin).
constexpr ScreenSize kFullHd{1920, 1080};
INSTANTIATE_TEST_SUITE_P(WindowManagers, Placement,
                         ::testing::Values(Screen{"IceWM", kFullHd, WindowManager::IceWM},
                                           Screen{"Fluxbox", kFullHd, WindowManager::Fluxbox},
                                           Screen{"Xfwm4", kFullHd, WindowManager::Xfwm4},
                                           Screen{"KWin", kFullHd, WindowManager::KWin},
                                           Screen{"Mutter", kFullHd, WindowManager::Mutter}),
                         screenName);

}  // namespace
}  // namespace grevo::e2e
