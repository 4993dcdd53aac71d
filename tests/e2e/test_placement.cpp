// Under every window manager the game's frame opens in the middle of the screen's free area, to
// the pixel; where the screen is too small for it, its top-left corner, and so the title bar,
// stays on the screen. Once placed it does not move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// out: why the frame is not where it belongs on the free area, or nothing when it is. A frame
// that fits has margins that differ by at most the odd pixel, which is `oddPixel` of the
// screen's; one that does not fit lies against the free area's top or left edge.
std::optional<std::string> misplaced(const Box& frame, const Box& area, int oddPixel) {
    const auto [left, right] = margins(area.x, area.width, frame.x, frame.width);
    const auto [above, below] = margins(area.y, area.height, frame.y, frame.height);
    const bool acrossFits = frame.width <= area.width;
    const bool downFits = frame.height <= area.height;
    if ((acrossFits && std::abs(right - left) > oddPixel) || (!acrossFits && left != 0) ||
        (downFits && std::abs(below - above) > oddPixel) || (!downFits && above != 0)) {
        return "margins left | right " + std::to_string(left) + " | " + std::to_string(right) +
               ", above | below " + std::to_string(above) + " | " + std::to_string(below);
    }
    return std::nullopt;
}

class Placement : public ::testing::TestWithParam<Screen> {};

TEST_P(Placement, FrameIsCentredOnTheFreeAreaOrKeepsItsTitleBarOnIt) {
    // The frame, once the game is drawn in it, lies centred on the free area or against its
    // top-left corner, and stays there.
    X11Desktop desktop(GetParam().size, GetParam().windowManager);
    Environment environment = desktop.environment();
    environment["QT_SCALE_FACTOR"] = std::to_string(GetParam().scale);
    X11Game game(desktop, GREVO_BINARY, {}, environment);
    const Box area = workArea(desktop);
    const auto titleShown = [&] {
        return titleDrawn(parseXwd(desktop.tool({"xwd", "-silent", "-root"})),
                          clientOf(desktop, game.window()), GetParam().scale);
    };
    waitUntil(titleShown, 60s, "the game's title was never drawn");

    // The window moves by its own pixels: at twice the size, by two of the screen's, so that a
    // frame one screen pixel wide on each side is centred to within two. Where the window
    // manager framed the window before the game could know the frame's size, the game moves it
    // once it does, by the pixel the window manager rounds the centre by; a busy machine may
    // bring that move after the first picture, so the frame is waited for, and every place it
    // was seen at once the game was drawn is held to within that pixel of where it settles.
    const int oddPixel = GetParam().scale;
    std::vector<Box> seen;
    std::optional<std::string> wrong;
    const auto settled = [&] {
        seen.push_back(frameOf(desktop, game.window()));
        wrong = misplaced(seen.back(), area, oddPixel);
        return !wrong;
    };
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         !settled() && std::chrono::steady_clock::now() < deadline;) {
    }
    ASSERT_FALSE(wrong) << *wrong;
    const Box placed = seen.back();
    for (const Box& before : seen) {
        EXPECT_LE(std::abs(before.x - placed.x), oddPixel) << "the drawn frame jumped";
        EXPECT_LE(std::abs(before.y - placed.y), oddPixel) << "the drawn frame jumped";
    }
    EXPECT_GT(placed.height, toQSize(windowlayout::kClientSize).height() * GetParam().scale)
        << "no title bar in the frame";

    // Placed, it stays while the game goes on drawing: no jump a player could see.
    ASSERT_TRUE(titleShown()) << "the game's title went away";
    const Box later = frameOf(desktop, game.window());
    EXPECT_EQ(later.x, placed.x);
    EXPECT_EQ(later.y, placed.y);
}

TEST(LateFrame, AFrameThatGrowsAfterThePlacementIsCentredAgain) {
    // A window manager may frame the window provisionally and give its real frame later: the
    // frame the game was centred by grows by four pixels at the top once the game is drawn, and
    // the game moves its window until the frame it now has is centred again.
    X11Desktop desktop({1280, 1024}, WindowManager::Openbox);
    X11Game game(desktop, GREVO_BINARY);
    const Box area = workArea(desktop);
    waitUntil(
        [&] {
            return titleDrawn(parseXwd(desktop.tool({"xwd", "-silent", "-root"})),
                              clientOf(desktop, game.window()), 1);
        },
        60s, "the game's title was never drawn");
    waitUntil([&] { return !misplaced(frameOf(desktop, game.window()), area, 1); }, 60s,
              "the frame was never centred");

    const Box client = clientOf(desktop, game.window());
    const Box frame = frameOf(desktop, game.window());
    const int left = client.x - frame.x;
    const int right = frame.x + frame.width - (client.x + client.width);
    const int top = client.y - frame.y + 4;
    const int bottom = frame.y + frame.height - (client.y + client.height);
    desktop.tool({"xprop", "-id", game.window(), "-f", "_NET_FRAME_EXTENTS", "32c", "-set",
                  "_NET_FRAME_EXTENTS",
                  std::to_string(left) + "," + std::to_string(right) + "," + std::to_string(top) +
                      "," + std::to_string(bottom)});
    waitUntil(
        [&] {
            return !misplaced(frameOf(desktop, game.window()), area, 1) &&
                   clientOf(desktop, game.window()).y != client.y;
        },
        60s, "the grown frame was never centred again");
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
