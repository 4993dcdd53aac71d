// Nothing the game waits for on the session bus comes before its window is mapped: with a bus
// that takes the connection and never answers, the window maps and takes the focus all the
// same, as a bare Qt window's does (Qt's accessibility bridge asks the bus once the window maps);
// once the bus goes, the game draws its start screen.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

// A socket a session bus would listen on, that takes connections into its queue and never
// answers them, until it goes.
class SilentBus {
  public:
    SilentBus() {
        std::string pattern = "/tmp/grevo-silent-bus-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no folder for the silent bus");
        }
        folder_ = pattern;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder_ + "/bus";
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0 ||
            bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket_, 16) != 0) {
            throw std::runtime_error("the silent bus cannot listen at " + path);
        }
        address_ = "unix:path=" + path;
    }
    ~SilentBus() {
        end();
        std::filesystem::remove_all(folder_);
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    const std::string& address() const { return address_; }
    // The bus goes: the connections waiting in its queue are refused.
    void end() {
        if (socket_ >= 0) {
            close(socket_);
            socket_ = -1;
        }
    }

  private:
    std::string folder_;
    std::string address_;
    int socket_ = -1;
};

TEST(SilentBus, TheWindowMapsBeforeTheGameWaitsOnTheSessionBus) {
    const X11Desktop desktop;
    SilentBus bus;
    Environment environment = desktop.environment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
    // Returns once the window is mapped and has the focus; throws where it never maps.
    const X11Game game(desktop, GREVO_BINARY, {}, environment);

    bus.end();
    EXPECT_TRUE(game.waitFor([](const Image& image) {
        return screenOf(image) == Screen::WaitingToStart;
    })) << "the start screen was not drawn once the bus had gone";
}

}  // namespace
}  // namespace grevo::e2e
