// Started where its platform cannot be had, the game says in one line what failed, where and
// why, and exits with status 1: never Qt's abort, whatever the platform, display or socket, and
// whether or not XDG_RUNTIME_DIR is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
    // What the line must name: the display, socket or platform tried, and Qt's reason.
    std::vector<std::string> named;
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
    const RuntimeDir runtimeDir;
    ASSERT_FALSE(runtimeDir.path().empty());
    for (const std::string& dir : {std::string(), runtimeDir.path()}) {
        SCOPED_TRACE(dir.empty() ? "without XDG_RUNTIME_DIR" : "XDG_RUNTIME_DIR=" + dir);
        const Result result = start(GetParam().set, GetParam().arguments, dir);

        EXPECT_TRUE(result.ending.exited) << describe(result.ending);
        EXPECT_EQ(result.ending.status, 1);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.err.starts_with("grevo: ") && result.err.ends_with("\n")) << result.err;
        EXPECT_EQ(result.err.find("Reinstalling"), std::string::npos) << result.err;
        for (const std::string& name : GetParam().named) {
            EXPECT_NE(result.err.find(name), std::string::npos) << name << " in: " << result.err;
        }
        EXPECT_EQ(result.out, "");
    }
}

// The framebuffer and the Wayland socket are paths nothing has, so the cases fail the same way
// on a machine that has a framebuffer or a compositor.
INSTANTIATE_TEST_SUITE_P(
    Surroundings, NoDisplay,
    ::testing::Values(
        Surroundings{"NothingSet", {}, {}, {"neither DISPLAY nor WAYLAND_DISPLAY"}},
        Surroundings{
            "EmptyDisplay", {{"DISPLAY", ""}}, {}, {"neither DISPLAY nor WAYLAND_DISPLAY"}},
        Surroundings{"DisplayWithoutServer",
                     {{"DISPLAY", ":987"}},
                     {},
                     {"X display :987", "could not connect"}},
        Surroundings{"DisplayOptionWithoutServer",
                     {{"DISPLAY", ":987"}},
                     {"-display", ":999"},
                     {"X display :999", "could not connect"}},
        Surroundings{"WaylandWithoutCompositor",
                     {{"WAYLAND_DISPLAY", "grevo-none"}},
                     {},
                     {"Wayland compositor at ", "grevo-none", "DISPLAY is not set"}},
        Surroundings{"WaylandSocketMissing",
                     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/tmp/grevo-e2e-none"}},
                     {},
                     {"Wayland compositor at /tmp/grevo-e2e-none", "No such file or directory"}},
        Surroundings{"FramebufferMissing",
                     {{"QT_QPA_PLATFORM", "linuxfb:fb=/dev/grevo-e2e-none"}},
                     {},
                     {"linuxfb", "no screens available", "/dev/grevo-e2e-none"}},
        Surroundings{"UnknownPlatform",
                     {{"QT_QPA_PLATFORM", "grevo-e2e-none"}},
                     {},
                     {"platform grevo-e2e-none", "Could not find"}}),
    [](const ::testing::TestParamInfo<Surroundings>& info) { return info.param.name; });

TEST(NoDisplay, NamesTheDisplayItCouldNotOpen) {
    // The line tells a missing display from one that names no server, and names the display
    // asked for on the command line over the one in DISPLAY.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X987"));
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X999"));
    const std::string fromVariable = start({{"DISPLAY", ":987"}}, {}, "").err;
    EXPECT_TRUE(fromVariable.starts_with("grevo: cannot open the X display :987 (xcb: "))
        << fromVariable;
    const std::string fromOption = start({{"DISPLAY", ":987"}}, {"-display", ":999"}, "").err;
    EXPECT_TRUE(fromOption.starts_with("grevo: cannot open the X display :999 (xcb: "))
        << fromOption;
    EXPECT_EQ(fromOption.find(":987"), std::string::npos) << fromOption;
    EXPECT_NE(start({}, {}, "").err.find("neither DISPLAY nor WAYLAND_DISPLAY"), std::string::npos);
}

TEST(NoDisplay, NamesTheWaylandSocketItTried) {
    // A socket name is looked for in XDG_RUNTIME_DIR; without one, the line says that is why.
    const RuntimeDir runtimeDir;
    const Environment wayland{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "grevo-none"}};
    const std::string withDir = start(wayland, {}, runtimeDir.path()).err;
    EXPECT_NE(withDir.find("Wayland compositor at " + runtimeDir.path() + "/grevo-none (wayland: "),
              std::string::npos)
        << withDir;
    const std::string withoutDir = start(wayland, {}, "").err;
    EXPECT_NE(withoutDir.find("grevo-none, XDG_RUNTIME_DIR is not set"), std::string::npos)
        << withoutDir;
}

}  // namespace
}  // namespace grevo::e2e
