// A Wayland desktop of the tests' own: a headless sway with a runtime directory of its own and a
// keyboard on its seat, and the game started there as a user would start it, driven through the
// compositor.
#pragma once

#include <QJsonObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop.h"

namespace grevo::e2e {

class WaylandDesktop : public Desktop {
  public:
    // Starts sway through headless-sway, with one 1280 x 1024 output, a keyboard on its seat and
    // the X desktop's key repeat, and waits until it serves.
    WaylandDesktop();
    ~WaylandDesktop() override;

    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR pointed at the compositor, no X, Qt's own choice of
    // platform.
    Environment environment() const override;
    std::unique_ptr<Game> start(const std::string& binary) const override;
    // Runs a Wayland client, or swaymsg on the compositor's IPC socket, to its end. out: its
    // standard output. Throws when it fails.
    std::string tool(const std::vector<std::string>& argv) const;
    // out: the compositor's description of the window of the process `pid`, as `swaymsg -t
    // get_tree` gives it; nothing while it has none.
    std::optional<QJsonObject> windowOf(pid_t pid) const;

  private:
    std::string runtimeDirectory_;
    std::string waylandDisplay_;
    std::string ipcSocket_;
    std::unique_ptr<Child> compositor_;
};

class WaylandGame : public Game {
  public:
    // `launcher`, when given, starts the binary: a command such as taskset's that runs the
    // program it is given in the same process.
    WaylandGame(const WaylandDesktop& desktop, const std::string& binary,
                const std::vector<std::string>& launcher = {});

    // out: what the compositor knows of the window now: app_id, name (the title), rect...
    QJsonObject window() const;

    void keys(const std::vector<std::string>& names, int delayMs = 8) const override;
    std::unique_ptr<Child> hold(const std::string& name,
                                std::chrono::milliseconds held) const override;
    // A headless seat has no pointer: Tab takes the focus to the button and Space presses it.
    void pressContinue() const override;
    void requestClose() const override;
    void focus() const override;
    void moveTo(int x, int y) const override;
    bool focused() const override;
    std::pair<int, int> size() const override;

  private:
    std::optional<Image> capture(std::string& error) const override;

    const WaylandDesktop& desktop_;
    // The client area's place on the output, fixed once the compositor has placed the window.
    std::string area_;
};

}  // namespace grevo::e2e
