// On Wayland the game is a native client, and the compositor knows its window by the id of the
// desktop entry, so a dock or a task switcher finds the entry and its icon.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace grevo::e2e
