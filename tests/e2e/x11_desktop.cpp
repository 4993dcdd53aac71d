// An X desktop of the tests' own, and the game on it.
#include "x11_desktop.h"

#include <poll.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "layout.h"
#include "xwd.h"

namespace grevo::e2e {

namespace {

// Xvfb writes the number of the display it chose to this pipe once it takes connections.
std::string readDisplayNumber(int fd, Child& server) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1) {
                break;
            }
            if (c == '\n') {
                return number;
            }
            number += c;
        }
    }
    throw std::runtime_error("Xvfb did not start: " + server.standardError());
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

X11Desktop::X11Desktop(ScreenSize screen) {
    const std::string size =
        std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                 size, "-nolisten", "tcp", "-noreset", "-ardelay",
                                 std::to_string(kRepeatDelayMs), "-arinterval",
                                 std::to_string(kRepeatIntervalMs)},
        currentEnvironment(), pipeFds[1]);
    close(pipeFds[1]);
    display_ = ":" + readDisplayNumber(pipeFds[0], *server_);
    close(pipeFds[0]);

    windowManager_ = std::make_unique<Child>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file", GREVO_OPENBOX_CONFIG},
        environment());
    waitUntil(
        [this] {
            return run({"wmctrl", "-m"}, environment()).ending.status == 0;
        },
        30s, "the window manager did not start");
}

X11Desktop::~X11Desktop() {
    windowManager_.reset();
    server_.reset();
}

Environment X11Desktop::environment() const {
    Environment environment = currentEnvironment();
    environment["DISPLAY"] = display_;
    environment.erase("WAYLAND_DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    return environment;
}

std::string X11Desktop::tool(const std::vector<std::string>& argv) const {
    const Result result = run(argv, environment());
    if (!result.ending.exited || result.ending.status != 0) {
        throw std::runtime_error(argv[0] + " " + argv[1] + " failed with " +
                                 describe(result.ending) + ": " + result.err);
    }
    return result.out;
}

std::unique_ptr<Game> X11Desktop::start(const std::string& binary) const {
    return std::make_unique<X11Game>(*this, binary);
}

X11Game::X11Game(const X11Desktop& desktop, const std::string& binary)
    : Game(std::make_unique<Child>(std::vector<std::string>{binary}, desktop.environment())),
      desktop_(desktop) {
    const std::string pid = std::to_string(process().pid());
    waitUntil(
        [&] {
            if (process().waitFor(0ms)) {
                throw std::runtime_error("the game ended at start: " + process().standardError());
            }
            const Result found =
                run({"xdotool", "search", "--onlyvisible", "--pid", pid, "--name", "^Grevo$"},
                    desktop_.environment());
            window_ = firstLine(found.out);
            return found.ending.status == 0 && !window_.empty();
        },
        60s, "the game's window did not appear");
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");
}

std::optional<Image> X11Game::capture(std::string& error) const {
    const Result shot = run({"xwd", "-silent", "-id", window_}, desktop_.environment());
    if (shot.ending.exited && shot.ending.status == 0) {
        return parseXwd(shot.out);
    }
    error = "window " + window_ + ": " + shot.err;
    return std::nullopt;
}

void X11Game::keys(const std::vector<std::string>& names, int delayMs) const {
    std::vector<std::string> argv{"xdotool", "key", "--delay", std::to_string(delayMs)};
    argv.insert(argv.end(), names.begin(), names.end());
    desktop_.tool(argv);
}

std::unique_ptr<Child> X11Game::hold(const std::string& name,
                                     std::chrono::milliseconds held) const {
    return std::make_unique<Child>(
        std::vector<std::string>{"xdotool", "keydown", name, "sleep",
                                 std::to_string(held.count() / 1000.0), "keyup", name},
        desktop_.environment());
}

void X11Game::pressContinue() const {
    click(layout::kCmd1.center().x(), layout::kCmd1.center().y());
}

void X11Game::click(int x, int y, int button) const {
    desktop_.tool({"xdotool", "mousemove", "--window", window_, std::to_string(x),
                   std::to_string(y), "click", std::to_string(button)});
}

void X11Game::requestClose() const {
    desktop_.tool({"wmctrl", "-i", "-c", window_});
}

bool X11Game::focused() const {
    const Result focus = run({"xdotool", "getwindowfocus"}, desktop_.environment());
    return firstLine(focus.out) == window_;
}

std::pair<int, int> X11Game::size() const {
    std::istringstream info(desktop_.tool({"xwininfo", "-id", window_}));
    std::pair<int, int> size{-1, -1};
    for (std::string line; std::getline(info, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "Width:") {
            words >> size.first;
        } else if (key == "Height:") {
            words >> size.second;
        }
    }
    return size;
}

}  // namespace grevo::e2e
