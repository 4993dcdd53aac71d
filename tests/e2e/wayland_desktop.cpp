// A Wayland desktop of the tests' own, and the game on it.
#include "wayland_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ppm.h"

namespace grevo::e2e {

namespace {

// The desktop's key repeat, as on X, on top of headless-sway's own configuration.
std::string keyRepeatConfig() {
    // The compositor takes the rate in repeats per second, so the interval is turned into one: 40
    // ms would give 1000 / 40 = 25. The division is in whole numbers, so 30 ms would give 33.
    return "input type:keyboard {\n"
           "    repeat_delay " +
           std::to_string(kRepeatDelayMs) +
           "\n"
           "    repeat_rate " +
           std::to_string(1000 / kRepeatIntervalMs) +
           "\n"
           "}\n";
}

std::string makeRuntimeDirectory() {
    // mkdtemp writes the name it chose over the six X's in place, so the string returned below is
    // the directory's real path. It needs a writable buffer, hence data() on a variable that is
    // not const.
    std::string path = "/tmp/grevo-wayland-XXXXXX";
    if (mkdtemp(path.data()) == nullptr) {
        throw std::runtime_error("cannot make a runtime directory");
    }
    return path;
}

// out: the value of `name` in headless-sway's "NAME=value" lines; nothing before it printed it.
std::optional<std::string> announced(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The equals sign is part of the match, so a longer name that merely begins with this one
        // does not count. For "SWAYSOCK=/a/b" the value starts at 8 + 1 = 9, and the first
        // matching line wins.
        if (line.starts_with(name + "=")) {
            return line.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

QJsonDocument json(const std::string& text) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (document.isNull()) {
        throw std::runtime_error("swaymsg gave no JSON: " + text);
    }
    return document;
}

std::optional<QJsonObject> nodeOf(const QJsonObject& node, pid_t pid) {
    // A node with no pid reads as -1, which no running process has, so the search goes on into its
    // children.
    if (node.value("pid").toInteger(-1) == pid) {
        return node;
    }
    // Sway lists floating windows apart from tiled ones, so both lists are searched, depth first.
    // A missing list reads as an empty array, which ends the recursion at the leaves.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            if (std::optional<QJsonObject> found = nodeOf(child.toObject(), pid)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// wtype's names for xdotool's modifiers.
std::string modifierName(const std::string& xdotoolName) {
    return xdotoolName == "super" ? "logo" : xdotoolName;
}

}  // namespace

WaylandDesktop::WaylandDesktop() : runtimeDirectory_(makeRuntimeDirectory()) {
    // Outside the runtime directory, which the script hands to the compositor's user.
    const std::string config = runtimeDirectory_ + ".conf";
    std::ofstream(config) << keyRepeatConfig();
    // This takes the plain current environment, as environment() has nothing to point at until
    // both sockets are announced below.
    compositor_ = std::make_unique<Child>(
        std::vector<std::string>{GREVO_HEADLESS_SWAY, runtimeDirectory_, config},
        currentEnvironment());
    waitUntil(
        [this] {
            // Waiting for 0 ms only asks whether the script has ended. If it has, this throws at
            // once with its error output instead of using up the 90 s.
            if (compositor_->waitFor(0ms)) {
                throw std::runtime_error("sway did not start: " + compositor_->standardError());
            }
            const std::string output = compositor_->standardOutput();
            const std::optional<std::string> socket = announced(output, "WAYLAND_DISPLAY");
            const std::optional<std::string> ipc = announced(output, "SWAYSOCK");
            // Both names are stored together or not at all. Until both lines are out, the next
            // round reads the whole output again.
            if (!socket || !ipc) {
                return false;
            }
            waylandDisplay_ = *socket;
            ipcSocket_ = *ipc;
            return true;
        },
        90s, "sway did not start");
    // The file lies beside the runtime directory, not in it, so the destructor's remove_all would
    // leave it behind.
    std::filesystem::remove(config);
}

WaylandDesktop::~WaylandDesktop() {
    // The compositor goes first, since its sockets and files live in the directory removed below.
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    compositor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory_, ignored);
}

Environment WaylandDesktop::environment() const {
    Environment environment = currentEnvironment();
    // With DISPLAY gone a client cannot fall back to an X server of the session the tests run in.
    // SWAYSOCK, set below, is how swaymsg finds this compositor and not another.
    environment.erase("DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    environment["XDG_RUNTIME_DIR"] = runtimeDirectory_;
    environment["WAYLAND_DISPLAY"] = waylandDisplay_;
    environment["SWAYSOCK"] = ipcSocket_;
    return environment;
}

std::unique_ptr<Game> WaylandDesktop::start(const std::string& binary) const {
    // The game keeps a reference to this desktop and uses it for every key and screenshot, so the
    // desktop must outlive it.
    return std::make_unique<WaylandGame>(*this, binary);
}

std::string WaylandDesktop::tool(const std::vector<std::string>& argv) const {
    const Result result = run(argv, environment());
    // The message names argv[0] and argv[1], so callers pass at least two words.
    if (!result.ending.exited || result.ending.status != 0) {
        throw std::runtime_error(argv[0] + " " + argv[1] + " failed with " +
                                 describe(result.ending) + ": " + result.err + result.out);
    }
    return result.out;
}

std::optional<QJsonObject> WaylandDesktop::windowOf(pid_t pid) const {
    // The tree is fetched anew on each call, so the answer holds for that moment only and callers
    // that wait must ask again.
    return nodeOf(json(tool({"swaymsg", "-t", "get_tree"})).object(), pid);
}

namespace {

std::vector<std::string> launched(std::vector<std::string> launcher, const std::string& binary) {
    // The binary comes last, after the launcher's own words: {"taskset", "-c", "0"} gives taskset
    // -c 0 and then the binary. An empty launcher leaves the binary alone.
    launcher.push_back(binary);
    return launcher;
}

}  // namespace

WaylandGame::WaylandGame(const WaylandDesktop& desktop, const std::string& binary,
                         const std::vector<std::string>& launcher)
    : Game(std::make_unique<Child>(launched(launcher, binary), desktop.environment())),
      desktop_(desktop) {
    waitUntil(
        [this] {
            // The window is looked up by this process's pid, so a launcher must become the game
            // rather than start it as a child.
            if (process().waitFor(0ms)) {
                throw std::runtime_error("the game ended at start: " + process().standardError());
            }
            const std::optional<QJsonObject> window = desktop_.windowOf(process().pid());
            return window && window->value("visible").toBool();
        },
        60s, "the game's window did not appear");
    // wtype's keys go to whichever window has the focus, so the constructor returns only once that
    // is the game's.
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");

    const QJsonObject shown = window();
    const QJsonObject outer = shown.value("rect").toObject();
    const QJsonObject inner = shown.value("window_rect").toObject();
    // window_rect is relative to rect, so the two are added. An outer corner at 100,50 and an
    // inner one at 2,2 with 640 by 480 give "102,52 640x480", the form grim takes.
    area_ = std::to_string(outer.value("x").toInt() + inner.value("x").toInt()) + "," +
            std::to_string(outer.value("y").toInt() + inner.value("y").toInt()) + " " +
            std::to_string(inner.value("width").toInt()) + "x" +
            std::to_string(inner.value("height").toInt());
}

QJsonObject WaylandGame::window() const {
    const std::optional<QJsonObject> window = desktop_.windowOf(process().pid());
    // focused() and size() read through here, so they throw as well once the window is gone.
    if (!window) {
        throw std::runtime_error("the compositor has no window of the game");
    }
    return *window;
}

std::optional<Image> WaylandGame::capture(std::string& error) const {
    // grim copies an area of the output, not a window, so anything lying over the game is in the
    // picture too.
    const Result shot = run({"grim", "-g", area_, "-t", "ppm", "-"}, desktop_.environment());
    if (shot.ending.exited && shot.ending.status == 0) {
        return parsePpm(shot.out);
    }
    error = "area " + area_ + ": " + shot.err;
    return std::nullopt;
}

void WaylandGame::keys(const std::vector<std::string>& names, int delayMs) const {
    std::vector<std::string> argv{"wtype"};
    for (const std::string& chord : names) {
        // The pause goes between chords, not before the first. With 8 ms, {"ctrl+q", "Up"} becomes
        // wtype -M ctrl -k q -m ctrl -s 8 -k Up.
        if (argv.size() > 1) {
            argv.insert(argv.end(), {"-s", std::to_string(delayMs)});
        }
        std::vector<std::string> modifiers;
        std::string rest = chord;
        // "ctrl+shift+Tab" gives ctrl, shift and the key Tab. A plus that ends the text is not
        // split on, so no split leaves an empty key.
        for (auto plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size();
             plus = rest.find('+')) {
            modifiers.push_back(modifierName(rest.substr(0, plus)));
            rest.erase(0, plus + 1);
        }
        for (const std::string& modifier : modifiers) {
            argv.insert(argv.end(), {"-M", modifier});
        }
        argv.insert(argv.end(), {"-k", rest});
        // Modifiers are let go in the reverse order of pressing, before the next chord, which
        // would otherwise be typed with them still down.
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
            argv.insert(argv.end(), {"-m", *modifier});
        }
    }
    desktop_.tool(argv);
}

std::unique_ptr<Child> WaylandGame::hold(const std::string& name,
                                         std::chrono::milliseconds held) const {
    // This returns while the key is still down, so a test can watch the game meanwhile. One wtype
    // call presses, sleeps and releases.
    return std::make_unique<Child>(
        std::vector<std::string>{"wtype", "-P", name, "-s", std::to_string(held.count()), "-p",
                                 name},
        desktop_.environment());
}

void WaylandGame::pressContinue() const {
    keys({"Tab", "space"});
}

void WaylandGame::requestClose() const {
    // Sway's kill asks the window to close and sends the process no signal, so the game ends by
    // its own path.
    desktop_.tool({"swaymsg", "[app_id=\"" GREVO_APP_ID "\"] kill"});
}

void WaylandGame::focus() const {
    desktop_.tool({"swaymsg", "[pid=" + std::to_string(process().pid()) + "] focus"});
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");
}

// The client area's place, which screenshots are taken from, is the one the window was shown at.
void WaylandGame::moveTo(int x, int y) const {
    desktop_.tool({"swaymsg", "[pid=" + std::to_string(process().pid()) + "] move position " +
                                  std::to_string(x) + " " + std::to_string(y)});
}

bool WaylandGame::focused() const {
    return window().value("focused").toBool();
}

std::pair<int, int> WaylandGame::size() const {
    // Borders and title bar are left out, as in area_, but this is read afresh on each call.
    const QJsonObject inner = window().value("window_rect").toObject();
    return {inner.value("width").toInt(), inner.value("height").toInt()};
}

}  // namespace grevo::e2e
