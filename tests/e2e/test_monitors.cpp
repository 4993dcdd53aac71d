// On a desktop of two monitors the game's frame opens centred on the primary one, wherever the
// pointer is; where neither is marked primary, on the one holding the pointer. A 1280 × 1024
// monitor lies at the desktop's top-left, beside a 1920 × 1080 one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "windowfacts.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

struct TwoMonitors {
    const char* name;
    bool leftPrimary;
    bool rightPrimary;
    // Where the pointer rests when the game starts.
    int pointerX;
    int pointerY;
    // 0 for the left monitor, 1 for the right one.
    int opensOn;
};

void PrintTo(const TwoMonitors& monitors, std::ostream* out) {
    *out << monitors.name;
}

class Monitors : public ::testing::TestWithParam<TwoMonitors> {};

TEST_P(Monitors, FrameOpensCentredOnThePrimaryOrElseThePointersMonitor) {
    const TwoMonitors& setting = GetParam();
    X11Desktop desktop({3200, 1080});
    const std::vector<Monitor> monitors{{0, 0, 1280, 1024, setting.leftPrimary},
                                        {1280, 0, 1920, 1080, setting.rightPrimary}};
    desktop.setMonitors(monitors);
    desktop.tool({"xdotool", "mousemove", std::to_string(setting.pointerX),
                  std::to_string(setting.pointerY)});

    X11Game game(desktop, GREVO_BINARY);
    const Monitor& wanted = monitors[static_cast<std::size_t>(setting.opensOn)];
    // The game moves its frame once the window manager has said how wide the frame is, which a
    // busy machine may bring after the window shows: the frame is waited for until it is centred.
    std::string margins;
    const auto centred = [&] {
        const Box frame = frameOf(desktop, game.window());
        const int left = frame.x - wanted.x;
        const int right = wanted.x + wanted.width - (frame.x + frame.width);
        const int above = frame.y - wanted.y;
        const int below = wanted.y + wanted.height - (frame.y + frame.height);
        margins = std::to_string(left) + " | " + std::to_string(right) + ", " +
                  std::to_string(above) + " | " + std::to_string(below);
        return std::abs(right - left) <= 1 && std::abs(below - above) <= 1;
    };
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !centred() && std::chrono::steady_clock::now() < deadline;) {
    }
    EXPECT_TRUE(centred()) << "margins left | right, above | below: " << margins;
}

INSTANTIATE_TEST_SUITE_P(
    X11, Monitors,
    ::testing::Values(TwoMonitors{"PrimaryRightPointerLeft", false, true, 100, 100, 1},
                      TwoMonitors{"PrimaryLeftPointerRight", true, false, 2000, 500, 0},
                      TwoMonitors{"NoPrimaryPointerRight", false, false, 2000, 500, 1}),
    [](const ::testing::TestParamInfo<TwoMonitors>& info) { return info.param.name; });

}  // namespace
}  // namespace grevo::e2e
