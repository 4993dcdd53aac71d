// Pointed at a Wayland socket that no compositor serves, the game says so in one line that names
// the socket and exits with status 1, whether Qt chooses the platform or is told to use Wayland.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "process.h"

namespace grevo::e2e {
namespace {

enum class Socket {
    // A name with no socket under the runtime directory.
    Missing,
    // A socket file that a compositor left behind: nothing listens on it.
    LeftBehind,
    // A full path with no socket there, and no runtime directory set at all.
    MissingPathWithoutRuntimeDirectory
};

struct PlatformChoice {
    const char* name;
    // QT_QPA_PLATFORM, or nothing for Qt's own choice.
    const char* qpa;
};

// A runtime directory of the test's own, removed with everything in it.
class RuntimeDirectory {
  public:
    RuntimeDirectory() {
        if (mkdtemp(path_.data()) == nullptr) {
            throw std::runtime_error("cannot make a runtime directory");
        }
    }
    ~RuntimeDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_ = "/tmp/grevo-dead-socket-XXXXXX";
};

// Binds a socket at `path` and closes it unheard: the file stays and refuses connections.
void leaveSocketBehind(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

const char* nameOf(Socket socket) {
    switch (socket) {
        case Socket::Missing:
            return "Missing";
        case Socket::LeftBehind:
            return "LeftBehind";
        case Socket::MissingPathWithoutRuntimeDirectory:
            return "MissingPathWithoutRuntimeDirectory";
    }
    return "";
}

// Test names and failures show the cases by their names.
void PrintTo(Socket socket, std::ostream* out) {
    *out << nameOf(socket);
}
void PrintTo(const PlatformChoice& choice, std::ostream* out) {
    *out << choice.name;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Socket, PlatformChoice>>& info) {
    return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

class DeadSocket : public ::testing::TestWithParam<std::tuple<Socket, PlatformChoice>> {};

TEST_P(DeadSocket, EndsWithOneLineNamingItAndStatusOne) {
    // One line on standard error that names the socket, nothing on standard output, status 1.
    const auto [socket, platform] = GetParam();
    RuntimeDirectory runtime;
    Environment environment = currentEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.erase(name);
    }
    if (platform.qpa != nullptr) {
        environment["QT_QPA_PLATFORM"] = platform.qpa;
    }
    const std::string name = "wayland-grevo";
    if (socket == Socket::MissingPathWithoutRuntimeDirectory) {
        environment["WAYLAND_DISPLAY"] = runtime.path() + "/" + name;
    } else {
        environment["XDG_RUNTIME_DIR"] = runtime.path();
        environment["WAYLAND_DISPLAY"] = name;
    }
    if (socket == Socket::LeftBehind) {
        leaveSocketBehind(runtime.path() + "/" + name);
        ASSERT_TRUE(std::filesystem::is_socket(runtime.path() + "/" + name));
    }

    const Result result = run({GREVO_BINARY}, environment);

    EXPECT_TRUE(result.ending.exited) << describe(result.ending);
    EXPECT_EQ(result.ending.status, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n")) << result.err;
    EXPECT_NE(result.err.find(environment["WAYLAND_DISPLAY"]), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Wayland, DeadSocket,
    ::testing::Combine(::testing::Values(Socket::Missing, Socket::LeftBehind,
                                         Socket::MissingPathWithoutRuntimeDirectory),
                       ::testing::Values(PlatformChoice{"QtsChoice", nullptr},
                                         PlatformChoice{"WaylandAsked", "wayland"})),
    caseName);

}  // namespace
}  // namespace grevo::e2e
