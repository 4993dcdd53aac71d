// Started where no display can be opened, the game says so in one line and exits with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "process.h"

namespace grevo::e2e {
namespace {

struct Surroundings {
    const char* name;
    // Variables set on top of this process's environment with DISPLAY, WAYLAND_DISPLAY and
    // QT_QPA_PLATFORM taken out.
    Environment set;
};

void PrintTo(const Surroundings& surroundings, std::ostream* out) {
    *out << surroundings.name;
}

class NoDisplay : public ::testing::TestWithParam<Surroundings> {};

TEST_P(NoDisplay, EndsWithOneClearLineAndStatusOne) {
    // Without a display there is one line on standard error, exit status 1, and no abort.
    Environment environment = currentEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.erase(name);
    }
    for (const auto& [name, value] : GetParam().set) {
        environment[name] = value;
    }
    const Result result = run({GREVO_BINARY}, environment);

    EXPECT_TRUE(result.ending.exited) << describe(result.ending);
    EXPECT_EQ(result.ending.status, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.starts_with("grevo: ") && result.err.ends_with("\n")) << result.err;
    EXPECT_EQ(result.err.find("Reinstalling"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Surroundings, NoDisplay,
    ::testing::Values(Surroundings{"NothingSet", {}},
                      Surroundings{"EmptyDisplay", {{"DISPLAY", ""}}},
                      Surroundings{"DisplayWithoutServer", {{"DISPLAY", ":987"}}},
                      Surroundings{"WaylandWithoutCompositor",
                                   {{"WAYLAND_DISPLAY", "grevo-none"}}}),
    [](const ::testing::TestParamInfo<Surroundings>& info) { return info.param.name; });

TEST(NoDisplay, NamesTheDisplayItCouldNotOpen) {
    // The line tells a missing display from one that names no server.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X987"));
    Environment environment = currentEnvironment();
    environment.erase("WAYLAND_DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    environment["DISPLAY"] = ":987";
    EXPECT_EQ(run({GREVO_BINARY}, environment).err, "grevo: cannot open the display :987\n");
    environment.erase("DISPLAY");
    EXPECT_NE(run({GREVO_BINARY}, environment).err.find("neither DISPLAY nor WAYLAND_DISPLAY"),
              std::string::npos);
}

}  // namespace
}  // namespace grevo::e2e
