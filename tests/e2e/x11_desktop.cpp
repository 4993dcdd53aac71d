// An X desktop of the tests' own, and the game on it.
#include "x11_desktop.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "layout.h"
#include "xwd.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace grevo::e2e {

namespace {

// Starts `argv` with a pipe kept open in it under the number that `argv` names as "{fd}", and
// reads the first line it writes there: the server writes the number of the display it was given
// once it takes connections, a bus daemon its address.
std::unique_ptr<Child> startAndRead(std::vector<std::string> argv, const Environment& environment,
                                    std::string& line) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The number is known only once the pipe exists. If it is 5, "{fd}" becomes "5" and
    // "--print-address={fd}" becomes "--print-address=5".
    for (std::string& word : argv) {
        if (const auto at = word.find("{fd}"); at != std::string::npos) {
            word.replace(at, 4, std::to_string(pipeFds[1]));
        }
    }
    auto child = std::make_unique<Child>(argv, environment, pipeFds[1]);
    // The child has its own copy of the write end. While this one stayed open, a child that died
    // would never show as end of file, and the loop would run to its deadline.
    close(pipeFds[1]);
    // The 30 s are for the whole line, not for each byte.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    line.clear();
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        // Polling in steps of 100 ms lets the loop look at the deadline even when nothing comes. A
        // closed pipe also wakes it; read then returns 0 and the loop is left.
        if (poll(&ready, 1, 100) > 0) {
            char c = 0;
            if (read(pipeFds[0], &c, 1) != 1) {
                break;
            }
            // Only the newline completes the line. Text cut off by end of file or by the deadline
            // ends in the exception below.
            if (c == '\n') {
                close(pipeFds[0]);
                return child;
            }
            line += c;
        }
    }
    close(pipeFds[0]);
    // The error output is read here, before unwinding destroys the child.
    throw std::runtime_error(argv[0] + " did not start: " + child->standardError());
}

// out: the window manager's command line: as a user's session starts it, and mutter as an X11
// window manager rather than a Wayland compositor.
std::vector<std::string> commandOf(WindowManager windowManager) {
    // There is no default case, so a compiler can warn about an enumerator left out. The throw
    // below catches values outside the enumeration. The first word of each command also serves as
    // the name in nameOf.
    switch (windowManager) {
        case WindowManager::Openbox:
            return {"openbox", "--sm-disable", "--config-file", GREVO_OPENBOX_CONFIG};
        case WindowManager::IceWM:
            return {"icewm"};
        case WindowManager::Fluxbox:
            return {"fluxbox"};
        case WindowManager::Xfwm4:
            return {"xfwm4"};
        case WindowManager::KWin:
            return {"kwin_x11", "--replace"};
        case WindowManager::Mutter:
            return {"mutter", "--x11", "--replace"};
    }
    throw std::logic_error("no such window manager");
}

std::string firstLine(const std::string& text) {
    // Without a newline find gives npos and the whole text is returned; empty text stays empty.
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::string nameOf(WindowManager windowManager) {
    // This is the program's name, such as "kwin_x11". Test names are made from it with the
    // underscore removed.
    return commandOf(windowManager).front();
}

// GoogleTest finds this by argument-dependent lookup and prints a test's parameter with it, so it
// must stay in the enumeration's namespace.
void PrintTo(WindowManager windowManager, std::ostream* out) {
    *out << nameOf(windowManager);
}

X11Desktop::X11Desktop(ScreenSize screen, WindowManager windowManager, int depth) {
    // The server takes the screen as width, height and depth, such as "1920x1080x24". The steps
    // below build on each other: the bus needs the display and the home, and the window manager
    // needs all three.
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             "x" + std::to_string(depth);
    // On a display number claimed for it alone: parallel tests start servers at the same moment.
    server_ = startAndRead({GREVO_CLAIMED_XVFB, "{fd}", "-screen", "0", size, "-nolisten", "tcp",
                            "-noreset", "-ardelay", std::to_string(kRepeatDelayMs), "-arinterval",
                            std::to_string(kRepeatIntervalMs)},
                           currentEnvironment(), display_);
    // The server writes a bare number, and DISPLAY wants a colon before it: "99" becomes ":99".
    // environment() is of use only from here on.
    display_.insert(0, ":");

    // What the window managers write to a user's home and runtime directory stays in this one.
    home_ = std::filesystem::temp_directory_path() / "grevo-desktop-XXXXXX";
    // mkdtemp fills in the real name in place, and only then is the subdirectory made under it.
    // Mode 0700 is what a runtime directory is required to have: open to its owner alone.
    if (mkdtemp(home_.data()) == nullptr || mkdir((home_ + "/runtime").c_str(), 0700) != 0) {
        throw std::runtime_error("cannot make a home for the desktop");
    }
    // busAddress_ is still empty here, so the daemon starts with no bus address, not even one
    // inherited from the tests' own session. With --nofork it stays the child held in bus_, which
    // the destructor can end.
    bus_ = startAndRead({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
                        sessionEnvironment(), busAddress_);

    // The environment is built again because it now carries the bus address read above.
    windowManager_ = std::make_unique<Child>(commandOf(windowManager), sessionEnvironment());
    waitUntil(
        [this] {
            // A window manager that has ended is reported at once with its error output instead of
            // after 30 s.
            if (windowManager_->waitFor(0ms)) {
                throw std::runtime_error("the window manager ended: " +
                                         windowManager_->standardError());
            }
            // wmctrl -m fails until a window manager has announced itself on the display. That is
            // expected while it starts, so this uses run() and not tool(), which would throw.
            return run({"wmctrl", "-m"}, environment()).ending.status == 0;
        },
        30s, "the window manager did not start");
}

// The connection that made the desktop's monitors, open for as long as they are to last.
struct X11Desktop::MonitorKeeper {
    explicit MonitorKeeper(const std::string& display) : connection(XOpenDisplay(display.c_str())) {
        if (connection == nullptr) {
            throw std::runtime_error("cannot open " + display + " to make monitors");
        }
    }
    ~MonitorKeeper() { XCloseDisplay(connection); }
    // A copy would close the same connection a second time.
    MonitorKeeper(const MonitorKeeper&) = delete;
    MonitorKeeper& operator=(const MonitorKeeper&) = delete;

    Display* connection;
};

void X11Desktop::setMonitors(const std::vector<Monitor>& monitors) {
    // On a second call the new connection is opened before the assignment closes the old one.
    monitors_ = std::make_unique<MonitorKeeper>(display_);
    Display* connection = monitors_->connection;
    const Window root = DefaultRootWindow(connection);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(connection, root);
    // The first monitor below uses outputs[0], so there must be at least one output.
    if (resources == nullptr || resources->noutput < 1) {
        throw std::runtime_error("the server has no RandR output to make monitors of");
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // The first monitor takes the server's one output, which then shows no monitor of its
        // own across the whole screen.
        XRRMonitorInfo* info = XRRAllocateMonitor(connection, i == 0 ? 1 : 0);
        // The server tells monitors apart by the atom of their name, so the index keeps them
        // distinct: GREVO-0, GREVO-1.
        const std::string name = "GREVO-" + std::to_string(i);
        info->name = XInternAtom(connection, name.c_str(), False);
        info->primary = monitors[i].primary ? True : False;
        info->automatic = False;
        info->x = monitors[i].x;
        info->y = monitors[i].y;
        info->width = monitors[i].width;
        info->height = monitors[i].height;
        // 96 dots per inch.
        info->mwidth = monitors[i].width * 254 / 960;
        // An inch is 25.4 mm, so a dot is 25.4 / 96 = 254 / 960 mm. A height of 1080 gives 274320
        // / 960 = 285 mm, rounded down. The multiplication must come first, as 254 / 960 in whole
        // numbers is 0.
        info->mheight = monitors[i].height * 254 / 960;
        // Only the first structure was allocated with room for an output; writing one into the
        // others would run past their end.
        if (i == 0) {
            info->outputs[0] = resources->outputs[0];
        }
        XRRSetMonitor(connection, root, info);
        XFree(info);
    }
    XRRFreeScreenResources(resources);
    // Xlib buffers requests. This sends them and waits until the server has handled them, so a
    // game started afterwards finds all the monitors.
    XSync(connection, False);
}

X11Desktop::~X11Desktop() {
    // This must come while the server still runs: closing an Xlib connection whose server has gone
    // calls Xlib's I/O error handler, which exits the whole test program.
    monitors_.reset();
    // The server first: every window manager ends with its connection, also one that takes its
    // time over a signal.
    server_.reset();
    windowManager_.reset();
    bus_.reset();
    std::error_code ignored;
    // The directory goes last, after the programs that write to it. The error code keeps a failed
    // removal from throwing out of the destructor.
    std::filesystem::remove_all(home_, ignored);
}

Environment X11Desktop::sessionEnvironment() const {
    // The local variable hides the method of the same name, hence this->. The additions below are
    // for the bus and the window manager; tool() runs with the plain environment().
    Environment environment = this->environment();
    environment["HOME"] = home_;
    environment["XDG_CONFIG_HOME"] = home_ + "/.config";
    environment["XDG_CACHE_HOME"] = home_ + "/.cache";
    environment["XDG_DATA_HOME"] = home_ + "/.local/share";
    environment["XDG_RUNTIME_DIR"] = home_ + "/runtime";
    // No accessibility bus: nothing here reads the screen aloud, and its daemons would outlive
    // the session.
    environment["NO_AT_BRIDGE"] = "1";
    // Without this the window manager could register with the session manager of the session the
    // tests run in.
    environment.erase("SESSION_MANAGER");
    // An empty address means the bus is still to be started. The variable is then removed, so that
    // no inherited bus is used in its place.
    if (busAddress_.empty()) {
        environment.erase("DBUS_SESSION_BUS_ADDRESS");
    } else {
        environment["DBUS_SESSION_BUS_ADDRESS"] = busAddress_;
    }
    return environment;
}

Environment X11Desktop::environment() const {
    Environment environment = currentEnvironment();
    environment["DISPLAY"] = display_;
    // With no Wayland display and no platform forced, Qt programs and window managers settle on
    // the X display set above.
    environment.erase("WAYLAND_DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    return environment;
}

std::string X11Desktop::tool(const std::vector<std::string>& argv) const {
    const Result result = run(argv, environment());
    // The message names argv[0] and argv[1], so callers pass at least two words.
    if (!result.ending.exited || result.ending.status != 0) {
        throw std::runtime_error(argv[0] + " " + argv[1] + " failed with " +
                                 describe(result.ending) + ": " + result.err);
    }
    return result.out;
}

std::unique_ptr<Game> X11Desktop::start(const std::string& binary) const {
    // The game keeps a reference to this desktop, which must therefore outlive it.
    return std::make_unique<X11Game>(*this, binary);
}

namespace {

std::vector<std::string> commandLine(const std::string& binary,
                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

}  // namespace

// An environment passed in replaces the desktop's and is not merged with it, so it has to carry
// this desktop's DISPLAY itself.
X11Game::X11Game(const X11Desktop& desktop, const std::string& binary,
                 const std::vector<std::string>& arguments,
                 const std::optional<Environment>& environment)
    : Game(std::make_unique<Child>(commandLine(binary, arguments),
                                   environment.value_or(desktop.environment()))),
      desktop_(desktop) {
    const std::string pid = std::to_string(process().pid());
    waitUntil(
        [&] {
            if (process().waitFor(0ms)) {
                throw std::runtime_error("the game ended at start: " + process().standardError());
            }
            // With --all a window must match both the pid and the exact title. The search exits
            // with an error while there is no match, so run() is used and the wait goes on.
            const Result found = run(
                {"xdotool", "search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Grevo$"},
                desktop_.environment());
            window_ = firstLine(found.out);
            return found.ending.status == 0 && !window_.empty();
        },
        60s, "the game's window did not appear");
    // Keys go to the focused window, so the constructor returns only once that is the game's.
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");
}

std::optional<Image> X11Game::capture(std::string& error) const {
    // The picture is of this window by its id, so it needs no position and still holds after
    // moveTo().
    const Result shot = run({"xwd", "-silent", "-id", window_}, desktop_.environment());
    if (shot.ending.exited && shot.ending.status == 0) {
        return parseXwd(shot.out);
    }
    error = "window " + window_ + ": " + shot.err;
    return std::nullopt;
}

void X11Game::keys(const std::vector<std::string>& names, int delayMs) const {
    // xdotool splits chords such as "ctrl+q" itself, so the names go in as they are.
    std::vector<std::string> argv{"xdotool", "key", "--delay", std::to_string(delayMs)};
    argv.insert(argv.end(), names.begin(), names.end());
    desktop_.tool(argv);
}

std::unique_ptr<Child> X11Game::hold(const std::string& name,
                                     std::chrono::milliseconds held) const {
    // One xdotool call presses, sleeps and releases, while this returns at once. Its sleep is in
    // seconds: 250 ms becomes "0.250000", and dividing by 1000.0 keeps the fraction.
    return std::make_unique<Child>(
        std::vector<std::string>{"xdotool", "keydown", name, "sleep",
                                 std::to_string(held.count() / 1000.0), "keyup", name},
        desktop_.environment());
}

void X11Game::pressContinue() const {
    click(toQRect(windowlayout::kCmd1).center().x(), toQRect(windowlayout::kCmd1).center().y());
}

void X11Game::click(int x, int y, int button) const {
    // The position is relative to the window, so a click lands on the same spot of the game
    // wherever the window lies.
    desktop_.tool({"xdotool", "mousemove", "--window", window_, std::to_string(x),
                   std::to_string(y), "click", std::to_string(button)});
}

void X11Game::requestClose() const {
    // -i makes wmctrl take window_ as an id and not a title, and -c asks the window manager to
    // close it. The request thus takes the path of a user's click on the close button.
    desktop_.tool({"wmctrl", "-i", "-c", window_});
}

void X11Game::focus() const {
    desktop_.tool({"xdotool", "windowactivate", "--sync", window_});
    // Activation is the window manager's notion and input focus the server's, so the focus is
    // checked on its own.
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");
}

void X11Game::moveTo(int x, int y) const {
    desktop_.tool(
        {"xdotool", "windowmove", "--sync", window_, std::to_string(x), std::to_string(y)});
}

bool X11Game::focused() const {
    const Result focus = run({"xdotool", "getwindowfocus"}, desktop_.environment());
    // Both ids are text printed by xdotool, so they compare as strings.
    return firstLine(focus.out) == window_;
}

std::pair<int, int> X11Game::size() const {
    std::istringstream info(desktop_.tool({"xwininfo", "-id", window_}));
    std::pair<int, int> size{-1, -1};
    for (std::string line; std::getline(info, line);) {
        std::istringstream words(line);
        std::string key;
        // Reading a word skips the indentation, and only the first word counts, so "Border width:"
        // is not taken for the width. A value that is not found stays -1.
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
