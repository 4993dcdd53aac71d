// A desktop of the tests' own: an Xvfb server on a free display with a window manager on it, and
// the game started there as a user would start it, driven through the X server.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "xwd.h"

namespace grevo::e2e {

using namespace std::chrono_literals;

// The server's key auto-repeat: a held key repeats after this delay at this interval, faster
// than the game's 50 ms tick.
inline constexpr int kRepeatDelayMs = 150;
inline constexpr int kRepeatIntervalMs = 16;

struct ScreenSize {
    int width = 1280;
    int height = 1024;
};

class Desktop {
  public:
    // Starts Xvfb with one screen of `screen` size at 24 bits, and Openbox on it, and waits until
    // both serve.
    explicit Desktop(ScreenSize screen = {});
    ~Desktop();

    const std::string& display() const { return display_; }
    // This process's environment pointed at the desktop: DISPLAY set, no Wayland, Qt's own
    // choice of platform.
    Environment environment() const;
    // Runs an X client to its end. out: its standard output. Throws when it fails.
    std::string tool(const std::vector<std::string>& argv) const;

  private:
    std::string display_;
    std::unique_ptr<Child> server_;
    std::unique_ptr<Child> windowManager_;
};

// The game process on a desktop and its top-level window.
class Game {
  public:
    using Test = std::function<bool(const Image&)>;

    // Starts the binary and waits until its window is shown and has the input focus.
    Game(const Desktop& desktop, const std::string& binary);

    const std::string& window() const { return window_; }
    Child& process() { return *process_; }

    Image screenshot() const;
    // out: the first screenshot that passes `test`, taken within `timeout`.
    std::optional<Image> waitFor(const Test& test, std::chrono::milliseconds timeout = 10s) const;

    // Key names as xdotool takes them ("Right", "shift+a"), each pressed and released in turn.
    void keys(const std::vector<std::string>& names, int delayMs = 8) const;
    void keyDown(const std::string& name) const;
    void keyUp(const std::string& name) const;
    // A click with `button` at (x, y) of the client area.
    void click(int x, int y, int button = 1) const;
    // Asks the window manager to close the window, as its close button does.
    void requestClose() const;
    // out: the window's input focus, as the X server has it now.
    bool focused() const;
    // out: the window's client size, as the X server has it now.
    std::pair<int, int> size() const;

  private:
    const Desktop& desktop_;
    std::unique_ptr<Child> process_;
    std::string window_;
};

}  // namespace grevo::e2e
