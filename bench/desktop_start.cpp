// The game's start-up under each of six X11 window managers, beside openbox's in the same run:
// from just before the program is started to its frame mapped, and to the frame in its final
// place (where the window manager framed the window only as it mapped it, the game moves it
// once then). Each window manager runs on an Xvfb of its own at 1920 × 1080; the programs are
// started in turns, and the medians are printed with their ratio to openbox's. Exits 1 when a
// median in place is above 1.2 × openbox's.
//
// Usage: grevo_desktop_start [RUNS]     (default 11)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rootwatch.h"
#include "x11_desktop.h"

namespace {

using namespace grevo::e2e;
using grevo::bench::EventPtr;
using grevo::bench::RootWatch;
using Clock = std::chrono::steady_clock;

struct Start {
    double mappedMs;
    double placedMs;
};

// The window manager moves a frame it has mapped, where it moves it, within this time.
constexpr auto kSettle = std::chrono::milliseconds(300);

Start startOnce(const X11Desktop& desktop, RootWatch& watch) {
    watch.drain();
    const auto started = Clock::now();
    const Child game({GREVO_BINARY}, desktop.environment());
    // The first window mapped on the root is the game's frame, or its own window where there is
    // no frame; the game maps nothing else of its own at the start. Some window managers (icewm,
    // fluxbox) make their frames override-redirect.
    xcb_window_t frame = 0;
    Clock::time_point mapped;
    while (frame == 0) {
        const EventPtr event = watch.next(started + std::chrono::seconds(20));
        if (!event) {
            throw std::runtime_error("no window was mapped on " + desktop.display() + ": " +
                                     game.standardError());
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            frame = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
            mapped = Clock::now();
        }
    }
    Clock::time_point placed = mapped;
    while (const EventPtr event = watch.next(mapped + kSettle)) {
        if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
            reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())->window == frame) {
            placed = Clock::now();
        }
    }
    const auto ms = [started](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - started).count();
    };
    return {ms(mapped), ms(placed)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

namespace {

int measure(int runs) {
    const std::vector<WindowManager> managers{WindowManager::Openbox, WindowManager::IceWM,
                                              WindowManager::Fluxbox, WindowManager::Xfwm4,
                                              WindowManager::KWin,    WindowManager::Mutter};
    std::vector<std::unique_ptr<X11Desktop>> desktops;
    std::vector<std::unique_ptr<RootWatch>> watches;
    for (const WindowManager manager : managers) {
        desktops.push_back(std::make_unique<X11Desktop>(ScreenSize{1920, 1080}, manager));
        watches.push_back(std::make_unique<RootWatch>(desktops.back()->display()));
    }
    std::vector<std::vector<double>> mapped(managers.size());
    std::vector<std::vector<double>> placed(managers.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < managers.size(); ++i) {
            const Start start = startOnce(*desktops[i], *watches[i]);
            mapped[i].push_back(start.mappedMs);
            placed[i].push_back(start.placedMs);
        }
    }

    std::printf(
        "start-up, medians of %d, in turns      mapped    in place   in place / openbox's\n", runs);
    const double floor = median(placed[0]);
    bool met = true;
    for (std::size_t i = 0; i < managers.size(); ++i) {
        const double ratio = median(placed[i]) / floor;
        met = met && ratio <= 1.2;
        std::printf("%-36s %7.1f ms %7.1f ms   %.2f x %s\n", nameOf(managers[i]).c_str(),
                    median(mapped[i]), median(placed[i]), ratio, ratio <= 1.2 ? "" : "(> 1.2 x)");
    }
    return met ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    // Caught, so that the desktops end with their servers and homes.
    try {
        return measure(argc > 1 ? std::atoi(argv[1]) : 11);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grevo_desktop_start: %s\n", error.what());
        return 2;
    }
}
