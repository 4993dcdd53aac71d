// The running window tells a dock or taskbar which desktop entry it belongs to: its class on X11
// is the entry's StartupWMClass and the entry's own name, and its instance the program's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "windowfacts.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

// out: the value of `key` in the [Desktop Entry] group of the entry at `path`; empty without it.
std::string entryValue(const std::string& path, const std::string& key) {
    std::ifstream entry(path);
    bool inMainGroup = false;
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

TEST(DesktopEntry, WindowClassIsTheEntrysStartupWMClassAndName) {
    // A dock matches the window to the entry by StartupWMClass or by the entry's file name.
    const std::filesystem::path entry = GREVO_DESKTOP_ENTRY;
    ASSERT_TRUE(std::filesystem::exists(entry)) << entry;
    X11Desktop desktop;
    X11Game game(desktop, GREVO_BINARY);

    const std::vector<std::string> names = classOf(desktop, game.window());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], std::filesystem::path(GREVO_BINARY).filename().string());
    EXPECT_EQ(names[1], entryValue(entry, "StartupWMClass"));
    EXPECT_EQ(names[1] + ".desktop", entry.filename().string());
}

}  // namespace
}  // namespace grevo::e2e
