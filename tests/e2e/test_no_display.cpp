// Started where its platform cannot be had, the game says in one line what failed, where and
// why, and exits with status 1: never Qt's abort, whatever the platform, display or socket, and
// whether or not XDG_RUNTIME_DIR is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "process.h"

namespace grevo::e2e {
namespace {

struct Surroundings {
    const char* name;
    // Variables set on top of this process's environment with DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM and XDG_RUNTIME_DIR taken out.
    Environment set;
    std::vector<std::string> arguments;
    // The line on standard error without XDG_RUNTIME_DIR, and with it where that differs, its
    // directory written as <dir>.
    std::string line;
    std::string lineWithRuntimeDir;
};

void PrintTo(const Surroundings& surroundings, std::ostream* out) {
    *out << surroundings.name;
}

// A runtime directory of the test's own, as a desktop session has one.
class RuntimeDir {
  public:
    RuntimeDir() {
        std::string pattern = "/tmp/grevo-e2e-runtime-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~RuntimeDir() { std::filesystem::remove_all(path_); }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// in: the variables to set, and XDG_RUNTIME_DIR's value or none when empty. out: the game's run.
Result start(const Environment& set, const std::vector<std::string>& arguments,
             const std::string& runtimeDir) {
    Environment environment = currentEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.erase(name);
    }
    if (!runtimeDir.empty()) {
        environment["XDG_RUNTIME_DIR"] = runtimeDir;
    }
    for (const auto& [name, value] : set) {
        environment[name] = value;
    }
    std::vector<std::string> argv{GREVO_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, environment);
}

class NoDisplay : public ::testing::TestWithParam<Surroundings> {};

TEST_P(NoDisplay, EndsWithOneClearLineAndStatusOne) {
    // One line on standard error that names what was tried and why it failed, exit status 1, and
    // no abort; libwayland's own complaint about a missing runtime directory is not let through.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X987"));
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X999"));
    const RuntimeDir runtimeDir;
    ASSERT_FALSE(runtimeDir.path().empty());
    for (const std::string& dir : {std::string(), runtimeDir.path()}) {
        SCOPED_TRACE(dir.empty() ? "without XDG_RUNTIME_DIR" : "XDG_RUNTIME_DIR=" + dir);
        const Result result = start(GetParam().set, GetParam().arguments, dir);
        std::string line = GetParam().line;
        if (!dir.empty() && !GetParam().lineWithRuntimeDir.empty()) {
            line = GetParam().lineWithRuntimeDir;
            line.replace(line.find("<dir>"), 5, dir);
        }

        EXPECT_TRUE(result.ending.exited) << describe(result.ending);
        EXPECT_EQ(result.ending.status, 1);
        EXPECT_EQ(result.err, line);
        EXPECT_EQ(result.out, "");
    }
}

const std::string kNoWlDisplay = "Failed to create wl_display (No such file or directory)";
const std::string kNoX =
    "cannot open an X display, DISPLAY is not set (xcb: could not connect to "
    "display)";

// The framebuffer and the Wayland socket are paths nothing has, so the cases fail the same way
// on a machine that has a framebuffer or a compositor.
INSTANTIATE_TEST_SUITE_P(
    Surroundings, NoDisplay,
    ::testing::Values(
        Surroundings{"NothingSet",
                     {},
                     {},
                     "grevo: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                     ""},
        Surroundings{"EmptyDisplay",
                     {{"DISPLAY", ""}},
                     {},
                     "grevo: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                     ""},
        Surroundings{"DisplayWithoutServer",
                     {{"DISPLAY", ":987"}},
                     {},
                     "grevo: cannot open the X display :987 (xcb: could not connect to display "
                     ":987)\n",
                     ""},
        // The display asked for on the command line counts over the one in DISPLAY.
        Surroundings{"DisplayOptionWithoutServer",
                     {{"DISPLAY", ":987"}},
                     {"-display", ":999"},
                     "grevo: cannot open the X display :999 (xcb: could not connect to display "
                     ":999)\n",
                     ""},
        // A socket name is looked for in XDG_RUNTIME_DIR; without one, the line says that is why.
        Surroundings{"WaylandWithoutCompositor",
                     {{"WAYLAND_DISPLAY", "grevo-none"}},
                     {},
                     "grevo: cannot reach a Wayland compositor at grevo-none, XDG_RUNTIME_DIR is "
                     "not set (wayland: " +
                         kNoWlDisplay + "); " + kNoX + "\n",
                     "grevo: cannot reach a Wayland compositor at <dir>/grevo-none (wayland: " +
                         kNoWlDisplay + "); " + kNoX + "\n"},
        Surroundings{"WaylandOnlyWithoutCompositor",
                     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "grevo-none"}},
                     {},
                     "grevo: cannot reach a Wayland compositor at grevo-none, XDG_RUNTIME_DIR is "
                     "not set (wayland: " +
                         kNoWlDisplay + ")\n",
                     "grevo: cannot reach a Wayland compositor at <dir>/grevo-none (wayland: " +
                         kNoWlDisplay + ")\n"},
        // libwayland's own socket name where WAYLAND_DISPLAY names none.
        Surroundings{"WaylandDisplayUnset",
                     {{"QT_QPA_PLATFORM", "wayland"}},
                     {},
                     "grevo: cannot reach a Wayland compositor at wayland-0, XDG_RUNTIME_DIR is "
                     "not set (wayland: " +
                         kNoWlDisplay + ")\n",
                     "grevo: cannot reach a Wayland compositor at <dir>/wayland-0 (wayland: " +
                         kNoWlDisplay + ")\n"},
        Surroundings{"WaylandSocketMissing",
                     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/tmp/grevo-e2e-none"}},
                     {},
                     "grevo: cannot reach a Wayland compositor at /tmp/grevo-e2e-none (wayland: " +
                         kNoWlDisplay + ")\n",
                     ""},
        Surroundings{"FramebufferMissing",
                     {{"QT_QPA_PLATFORM", "linuxfb:fb=/dev/grevo-e2e-none"}},
                     {},
                     "grevo: cannot start on linuxfb: Cannot create window: no screens available "
                     "(Failed to open framebuffer /dev/grevo-e2e-none (No such file or "
                     "directory))\n",
                     ""},
        Surroundings{"UnknownPlatform",
                     {{"QT_QPA_PLATFORM", "grevo-e2e-none"}},
                     {},
                     "grevo: cannot start the platform grevo-e2e-none (Could not find the Qt "
                     "platform plugin \"grevo-e2e-none\" in \"\")\n",
                     ""}),
    [](const ::testing::TestParamInfo<Surroundings>& info) { return info.param.name; });

}  // namespace
}  // namespace grevo::e2e
