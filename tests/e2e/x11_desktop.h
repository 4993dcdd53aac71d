// An X desktop of the tests' own: an Xvfb server on a free display with a window manager on it,
// and the game started there as a user would start it, driven through the X server.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop.h"

namespace grevo::e2e {

struct ScreenSize {
    int width = 1280;
    int height = 1024;
};

// A monitor of RandR's on the desktop's one screen, in the screen's pixels.
struct Monitor {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

// The window managers the game is played under, as Debian packages them.
enum class WindowManager { Openbox, IceWM, Fluxbox, Xfwm4, KWin, Mutter };
std::string nameOf(WindowManager windowManager);
void PrintTo(WindowManager windowManager, std::ostream* out);

class X11Desktop : public Desktop {
  public:
    // Starts Xvfb with one screen of `screen` size at `depth` bits, and `windowManager` on it
    // with a home and a session bus of its own, and waits until both serve.
    explicit X11Desktop(ScreenSize screen = {},
                        WindowManager windowManager = WindowManager::Openbox, int depth = 24);
    ~X11Desktop() override;

    const std::string& display() const { return display_; }
    // DISPLAY set, no Wayland, Qt's own choice of platform.
    Environment environment() const override;
    std::unique_ptr<Game> start(const std::string& binary) const override;
    // Splits the screen into `monitors`, as RandR has them, for as long as this desktop lives:
    // the monitors a client makes go with its connection to the server.
    void setMonitors(const std::vector<Monitor>& monitors);
    // Runs an X client to its end. out: its standard output. Throws when it fails.
    std::string tool(const std::vector<std::string>& argv) const;

  private:
    // out: the environment of the window manager and of its session bus.
    Environment sessionEnvironment() const;

    struct MonitorKeeper;

    std::string display_;
    std::string home_;
    std::string busAddress_;
    std::unique_ptr<Child> server_;
    std::unique_ptr<Child> bus_;
    std::unique_ptr<Child> windowManager_;
    std::unique_ptr<MonitorKeeper> monitors_;
};

class X11Game : public Game {
  public:
    // Starts `binary` with `arguments` in the desktop's environment, or in `environment` where
    // one is given, and waits until its window is shown and has the focus.
    X11Game(const X11Desktop& desktop, const std::string& binary,
            const std::vector<std::string>& arguments = {},
            const std::optional<Environment>& environment = std::nullopt);

    // The window's X id, as xdotool names it.
    const std::string& window() const { return window_; }

    void keys(const std::vector<std::string>& names, int delayMs = 8) const override;
    std::unique_ptr<Child> hold(const std::string& name,
                                std::chrono::milliseconds held) const override;
    // Clicks the button with the mouse.
    void pressContinue() const override;
    void requestClose() const override;
    void focus() const override;
    void moveTo(int x, int y) const override;
    bool focused() const override;
    std::pair<int, int> size() const override;
    // A click with `button` at (x, y) of the client area.
    void click(int x, int y, int button = 1) const;

  private:
    std::optional<Image> capture(std::string& error) const override;

    const X11Desktop& desktop_;
    std::string window_;
};

}  // namespace grevo::e2e
