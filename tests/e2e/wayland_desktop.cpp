// A Wayland desktop of the tests' own, and the game on it.
#include "wayland_desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ppm.h"

namespace grevo::e2e {

namespace {

// sway refuses to run as root. Run as root, the tests start it alone as the unprivileged user
// every Debian system has; the game and the tools stay the caller's and reach it through its
// sockets.
constexpr uid_t kCompositorUser = 65534;

// Longer than any test runs; the desktop ends the keyboard before that.
constexpr int kKeyboardLifeMs = 600'000;

// No X server and no decorations, so that the window's rectangle on the output is its client
// area, and the X desktop's key repeat.
std::string swayConfig() {
    return "xwayland disable\n"
           "default_border none\n"
           "default_floating_border none\n"
           "output HEADLESS-1 resolution 1280x1024\n"
           "input type:keyboard {\n"
           "    repeat_delay " +
           std::to_string(kRepeatDelayMs) +
           "\n"
           "    repeat_rate " +
           std::to_string(1000 / kRepeatIntervalMs) +
           "\n"
           "}\n";
}

std::string makeRuntimeDirectory() {
    std::string path = "/tmp/grevo-wayland-XXXXXX";
    if (mkdtemp(path.data()) == nullptr) {
        throw std::runtime_error("cannot make a runtime directory");
    }
    if (geteuid() == 0 && chown(path.c_str(), kCompositorUser, kCompositorUser) != 0) {
        throw std::runtime_error("cannot hand " + path + " to the compositor's user");
    }
    return path;
}

// out: the name of a socket in `directory` whose name starts with `prefix`.
std::optional<std::string> socketIn(const std::string& directory, std::string_view prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(prefix) && entry.is_socket()) {
            return name;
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
    if (node.value("pid").toInteger(-1) == pid) {
        return node;
    }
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
    const std::string config = runtimeDirectory_ + "/sway.conf";
    std::ofstream(config) << swayConfig();
    chmod(config.c_str(), 0644);

    std::vector<std::string> argv{"sway", "-c", config};
    if (geteuid() == 0) {
        // Changing the user clears the parent-death signal; setpriv sets it again.
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(kCompositorUser),
                                   "--regid=" + std::to_string(kCompositorUser), "--clear-groups",
                                   "--pdeathsig", "KILL"});
    }
    const Environment compositorEnvironment = {
        {"PATH", currentEnvironment()["PATH"]},
        {"HOME", runtimeDirectory_},
        {"XDG_RUNTIME_DIR", runtimeDirectory_},
        {"WLR_BACKENDS", "headless"},
        {"WLR_LIBINPUT_NO_DEVICES", "1"},
        {"WLR_RENDERER", "pixman"}};
    compositor_ = std::make_unique<Child>(argv, compositorEnvironment);
    waitUntil(
        [this] {
            if (compositor_->waitFor(0ms)) {
                throw std::runtime_error("sway ended at start: " + compositor_->standardError());
            }
            const std::optional<std::string> ipc = socketIn(runtimeDirectory_, "sway-ipc.");
            if (!ipc || !socketIn(runtimeDirectory_, "wayland-")) {
                return false;
            }
            ipcSocket_ = runtimeDirectory_ + "/" + *ipc;
            return run({"swaymsg", "-t", "get_version"}, environment()).ending.status == 0;
        },
        30s, "sway did not start");

    // A keyboard that appears while the game runs reaches it only once the game has bound it in
    // answer to the seat's new capabilities: a key sent as it appears was lost. With this one on
    // the seat from before the game starts, the game binds a keyboard at once; a wtype run later
    // only switches the seat's keymap, and that comes to the game in order with its keys.
    keyboard_ = std::make_unique<Child>(
        std::vector<std::string>{"wtype", "-s", std::to_string(kKeyboardLifeMs)}, environment());
    waitUntil(
        [this] {
            for (const QJsonValue seat : json(tool({"swaymsg", "-t", "get_seats"})).array()) {
                if ((seat.toObject().value("capabilities").toInt() & 2) != 0) {
                    return true;
                }
            }
            return false;
        },
        30s, "the seat got no keyboard");
}

WaylandDesktop::~WaylandDesktop() {
    keyboard_.reset();
    compositor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory_, ignored);
}

Environment WaylandDesktop::environment() const {
    Environment environment = currentEnvironment();
    environment.erase("DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    environment["XDG_RUNTIME_DIR"] = runtimeDirectory_;
    if (const std::optional<std::string> socket = socketIn(runtimeDirectory_, "wayland-")) {
        environment["WAYLAND_DISPLAY"] = *socket;
    }
    environment["SWAYSOCK"] = ipcSocket_;
    return environment;
}

std::unique_ptr<Game> WaylandDesktop::start(const std::string& binary) const {
    return std::make_unique<WaylandGame>(*this, binary);
}

std::string WaylandDesktop::tool(const std::vector<std::string>& argv) const {
    const Result result = run(argv, environment());
    if (!result.ending.exited || result.ending.status != 0) {
        throw std::runtime_error(argv[0] + " " + argv[1] + " failed with " +
                                 describe(result.ending) + ": " + result.err + result.out);
    }
    return result.out;
}

std::optional<QJsonObject> WaylandDesktop::windowOf(pid_t pid) const {
    return nodeOf(json(tool({"swaymsg", "-t", "get_tree"})).object(), pid);
}

WaylandGame::WaylandGame(const WaylandDesktop& desktop, const std::string& binary)
    : Game(std::make_unique<Child>(std::vector<std::string>{binary}, desktop.environment())),
      desktop_(desktop) {
    waitUntil(
        [this] {
            if (process().waitFor(0ms)) {
                throw std::runtime_error("the game ended at start: " + process().standardError());
            }
            const std::optional<QJsonObject> window = desktop_.windowOf(process().pid());
            return window && window->value("visible").toBool();
        },
        60s, "the game's window did not appear");
    waitUntil([this] { return focused(); }, 30s, "the game's window did not get the focus");

    const QJsonObject shown = window();
    const QJsonObject outer = shown.value("rect").toObject();
    const QJsonObject inner = shown.value("window_rect").toObject();
    area_ = std::to_string(outer.value("x").toInt() + inner.value("x").toInt()) + "," +
            std::to_string(outer.value("y").toInt() + inner.value("y").toInt()) + " " +
            std::to_string(inner.value("width").toInt()) + "x" +
            std::to_string(inner.value("height").toInt());
}

QJsonObject WaylandGame::window() const {
    const std::optional<QJsonObject> window = desktop_.windowOf(process().pid());
    if (!window) {
        throw std::runtime_error("the compositor has no window of the game");
    }
    return *window;
}

std::optional<Image> WaylandGame::capture(std::string& error) const {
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
        if (argv.size() > 1) {
            argv.insert(argv.end(), {"-s", std::to_string(delayMs)});
        }
        std::vector<std::string> modifiers;
        std::string rest = chord;
        for (auto plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size();
             plus = rest.find('+')) {
            modifiers.push_back(modifierName(rest.substr(0, plus)));
            rest.erase(0, plus + 1);
        }
        for (const std::string& modifier : modifiers) {
            argv.insert(argv.end(), {"-M", modifier});
        }
        argv.insert(argv.end(), {"-k", rest});
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
            argv.insert(argv.end(), {"-m", *modifier});
        }
    }
    desktop_.tool(argv);
}

std::unique_ptr<Child> WaylandGame::hold(const std::string& name,
                                         std::chrono::milliseconds held) const {
    return std::make_unique<Child>(
        std::vector<std::string>{"wtype", "-P", name, "-s", std::to_string(held.count()), "-p",
                                 name},
        desktop_.environment());
}

void WaylandGame::pressContinue() const {
    keys({"Tab", "space"});
}

void WaylandGame::requestClose() const {
    desktop_.tool({"swaymsg", "[app_id=\"" GREVO_APP_ID "\"] kill"});
}

bool WaylandGame::focused() const {
    return window().value("focused").toBool();
}

std::pair<int, int> WaylandGame::size() const {
    const QJsonObject inner = window().value("window_rect").toObject();
    return {inner.value("width").toInt(), inner.value("height").toInt()};
}

}  // namespace grevo::e2e
