// A desktop of the tests' own, and the game on it.
#include "desktop.h"

#include <poll.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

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

void retryUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error(what);
        }
        std::this_thread::sleep_for(50ms);
    }
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

Desktop::Desktop(ScreenSize screen) {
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
    retryUntil(
        [this] {
            return run({"wmctrl", "-m"}, environment()).ending.status == 0;
        },
        30s, "the window manager did not start");
}

Desktop::~Desktop() {
    windowManager_.reset();
    server_.reset();
}

Environment Desktop::environment() const {
    Environment environment = currentEnvironment();
    environment["DISPLAY"] = display_;
    environment.erase("WAYLAND_DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    return environment;
}

std::string Desktop::tool(const std::vector<std::string>& argv) const {
    const Result result = run(argv, environment());
    if (!result.ending.exited || result.ending.status != 0) {
        throw std::runtime_error(argv[0] + " " + argv[1] + " failed with " +
                                 describe(result.ending) + ": " + result.err);
    }
    return result.out;
}

Game::Game(const Desktop& desktop, const std::string& binary) : desktop_(desktop) {
    process_ = std::make_unique<Child>(std::vector<std::string>{binary}, desktop.environment());
    const std::string pid = std::to_string(process_->pid());
    retryUntil(
        [&] {
            if (process_->waitFor(0ms)) {
                throw std::runtime_error("the game ended at start: " + process_->standardError());
            }
            const Result found =
                run({"xdotool", "search", "--onlyvisible", "--pid", pid, "--name", "^Grevo$"},
                    desktop_.environment());
            window_ = firstLine(found.out);
            return found.ending.status == 0 && !window_.empty();
        },
        60s, "the game's window did not appear");
    retryUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");
}

Image Game::screenshot() const {
    const Result shot = run({"xwd", "-silent", "-id", window_}, desktop_.environment());
    if (shot.ending.exited && shot.ending.status == 0) {
        return parseXwd(shot.out);
    }
    // A window that went away is told apart from a game that went away.
    const std::optional<Ending> ending = process_->waitFor(0ms);
    throw std::runtime_error(
        "no screenshot of window " + window_ + " (" + shot.err + "); the game " +
        (ending ? "ended with " + describe(*ending) + ": " + process_->standardError()
                : std::string("still runs")));
}

std::optional<Image> Game::waitFor(const Test& test, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        Image image = screenshot();
        if (test(image)) {
            return image;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void Game::keys(const std::vector<std::string>& names, int delayMs) const {
    std::vector<std::string> argv{"xdotool", "key", "--delay", std::to_string(delayMs)};
    argv.insert(argv.end(), names.begin(), names.end());
    desktop_.tool(argv);
}

void Game::keyDown(const std::string& name) const {
    desktop_.tool({"xdotool", "keydown", name});
}

void Game::keyUp(const std::string& name) const {
    desktop_.tool({"xdotool", "keyup", name});
}

void Game::click(int x, int y, int button) const {
    desktop_.tool({"xdotool", "mousemove", "--window", window_, std::to_string(x),
                   std::to_string(y), "click", std::to_string(button)});
}

void Game::requestClose() const {
    desktop_.tool({"wmctrl", "-i", "-c", window_});
}

bool Game::focused() const {
    const Result focus = run({"xdotool", "getwindowfocus"}, desktop_.environment());
    return firstLine(focus.out) == window_;
}

std::pair<int, int> Game::size() const {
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
