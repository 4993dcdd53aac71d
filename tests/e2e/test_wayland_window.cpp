// On Wayland the game is a native client, and the compositor knows its window by the id of the
// desktop entry, so a dock or a task switcher finds the entry and its icon; and closing it ends
// the game every time.
#include <gtest/gtest.h>
#include <sched.h>

#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "wayland_desktop.h"

namespace grevo::e2e {
namespace {

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WaylandWindow, CarriesTheDesktopEntrysIdItsTitleAndItsClientSize) {
    // The app id names the desktop entry, whose icon has that same name; the window is an
    // xdg-shell toplevel titled "Grevo" with its 801 x 537 client area.
    WaylandDesktop desktop;
    WaylandGame game(desktop, GREVO_BINARY);
    const QJsonObject window = game.window();
    const std::string appId = window.value("app_id").toString().toStdString();

    const std::filesystem::path entry = GREVO_DESKTOP_ENTRY;
    EXPECT_EQ(appId + ".desktop", entry.filename().string());
    EXPECT_NE(contentsOf(entry).find("\nIcon=" + appId + "\n"), std::string::npos)
        << contentsOf(entry);
    EXPECT_EQ(window.value("shell").toString().toStdString(), "xdg_shell");
    EXPECT_EQ(window.value("name").toString().toStdString(), "Grevo");
    EXPECT_EQ(game.size(), std::pair(801, 537));
}

// out: one of the processors this test may run on, as taskset names it.
std::string oneProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                return std::to_string(cpu);
            }
        }
    }
    return "0";
}

TEST(WaylandWindow, TwentyClosesInARowEachEndTheProgramWithStatusZero) {
    // Qt's Wayland plugin was seen to hang in about one close in five while it tore its
    // connection down, so a few closes prove little. The hang needs the plugin's threads to take
    // turns as they do on one core or on a busy machine, and came most often while the
    // connection was at its busiest: so the game runs on one processor, and each close comes as
    // soon as the window is shown and an arrow key has set the line off. Each must end the
    // program within 5 s, a deadline for a hang and not a measure of speed.
    constexpr int kCloses = 20;
    const std::vector<std::string> onOneProcessor{"taskset", "-c", oneProcessor()};
    WaylandDesktop desktop;
    for (int close = 1; close <= kCloses; ++close) {
        WaylandGame game(desktop, GREVO_BINARY, onOneProcessor);
        game.keys({"Right"});
        game.requestClose();
        const std::optional<Ending> ending = game.process().waitFor(5s);
        ASSERT_TRUE(ending) << "close " << close << " of " << kCloses
                            << ": the game still ran 5 s after the request";
        ASSERT_TRUE(ending->exited && ending->status == 0)
            << "close " << close << " of " << kCloses << ": " << describe(*ending) << "\n"
            << game.process().standardError();
    }
}

}  // namespace
}  // namespace grevo::e2e
