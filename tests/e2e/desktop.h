// A desktop of the tests' own and the game on it, whatever the window system: the stories a
// player lives through are told once against these, and each window system drives them its way.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "process.h"

namespace grevo::e2e {

using namespace std::chrono_literals;

// A held key repeats after this delay at this interval, faster than the game's 50 ms tick.
inline constexpr int kRepeatDelayMs = 150;
inline constexpr int kRepeatIntervalMs = 16;

// Retries `done` until it answers true. Throws `what` when `timeout` has passed first.
void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               const std::string& what);

// The game process on a desktop and its top-level window.
class Game {
  public:
    using Test = std::function<bool(const Image&)>;

    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Child& process() const { return *process_; }

    // out: the window's client area as it is on screen now. Throws when there is none.
    Image screenshot() const;
    // out: the first screenshot that passes `test`, taken within `timeout`: by default long
    // enough for a busy machine, and ending as soon as the screen shows it.
    std::optional<Image> waitFor(const Test& test, std::chrono::milliseconds timeout = 30s) const;
    // out: the first of two screenshots in a row that are the same and pass `test`: the screen
    // at rest, not one caught half-way through the game's repaint, which a busy machine spreads
    // out. Within `timeout`, as waitFor.
    std::optional<Image> waitForSteady(const Test& test,
                                       std::chrono::milliseconds timeout = 30s) const;
    // out: every screenshot of the next `looks`, and of at least `span`, showed `image`. A busy
    // machine takes fewer screenshots in a span, so they are counted too.
    bool staysAs(const Image& image, int looks = 5, std::chrono::milliseconds span = 300ms) const;

    // Key names as xdotool takes them ("Right", "shift+a"), each pressed and released in turn.
    virtual void keys(const std::vector<std::string>& names, int delayMs = 8) const = 0;
    // Presses the key `name` and releases it `held` later, while the desktop repeats it.
    // out: the tool that holds it; it ends with status 0 once the key is up.
    virtual std::unique_ptr<Child> hold(const std::string& name,
                                        std::chrono::milliseconds held) const = 0;
    // Presses "Continue" the way a player on this desktop can.
    virtual void pressContinue() const = 0;
    // Asks the desktop to close the window, as its close button does.
    virtual void requestClose() const = 0;
    // Gives the window the keyboard focus, as the desktop's window switcher does, and returns
    // once the desktop has done it.
    virtual void focus() const = 0;
    // Moves the window's corner to (x, y) of the screen, out of another window's way.
    virtual void moveTo(int x, int y) const = 0;
    // out: the window has the keyboard focus, as the desktop has it now.
    virtual bool focused() const = 0;
    // out: the window's client size, as the desktop has it now.
    virtual std::pair<int, int> size() const = 0;

  protected:
    explicit Game(std::unique_ptr<Child> process) : process_(std::move(process)) {}

    // out: the client area's pixels, or nothing with the reason in `error`.
    virtual std::optional<Image> capture(std::string& error) const = 0;

  private:
    std::unique_ptr<Child> process_;
};

class Desktop {
  public:
    virtual ~Desktop() = default;

    // out: this process's environment pointed at the desktop, as a session on it would have it.
    virtual Environment environment() const = 0;
    // Starts the binary as a user would and waits until its window is shown and has the focus.
    virtual std::unique_ptr<Game> start(const std::string& binary) const = 0;
};

}  // namespace grevo::e2e
