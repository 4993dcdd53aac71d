// The game's window reaches the X server as plain images: it maps no memory shared with the
// server, through which every tick would cost a round trip to the server before the next paint.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "playfield.h"
#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

// out: the process's mappings that others may write to as well, one line each.
std::string writableSharedMappings(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string shared;
    for (std::string line; std::getline(maps, line);) {
        // The second field holds the permissions; "rw-s" is memory written and shared.
        if (line.find(" rw-s ") != std::string::npos) {
            shared += line + "\n";
        }
    }
    return shared;
}

TEST(FlushPath, PlayingMapsNoImageSharedWithTheServer) {
    X11Desktop desktop;
    X11Game game(desktop, GREVO_BINARY);
    game.keys({"Right"});
    ASSERT_TRUE(game.waitFor([](const Image& image) {
        return screenOf(image) == Screen::Running && greenRun(image, kStartCell + 1) >= 3;
    })) << "Right did not start the line";
    EXPECT_EQ(writableSharedMappings(game.process().pid()), "");
}

}  // namespace
}  // namespace grevo::e2e
