// The command line as a Linux program keeps it: --help and --version print what they say and
// exit 0 with no display at all; a mistyped option or a stray argument gets one line and exit
// status 2; Qt's own options still reach Qt.
#include <gtest/gtest.h>

#include "playfield.h"
#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

struct Asked {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // What standard output holds for an answer, or for a mistake the one line on standard error.
    std::vector<std::string> named;
};

void PrintTo(const Asked& asked, std::ostream* out) {
    *out << asked.name;
}

// The game's run with no display and no compositor to open.
Result runWithoutDisplay(const std::vector<std::string>& arguments) {
    Environment environment = currentEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.erase(name);
    }
    std::vector<std::string> argv{GREVO_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, environment);
}

class Options : public ::testing::TestWithParam<Asked> {};

TEST_P(Options, AnswerWithoutADisplay) {
    const Asked& asked = GetParam();
    const Result result = runWithoutDisplay(asked.arguments);
    EXPECT_TRUE(result.ending.exited) << describe(result.ending);
    EXPECT_EQ(result.ending.status, asked.status) << result.err;
    if (asked.status == 0) {
        for (const std::string& name : asked.named) {
            EXPECT_NE(result.out.find(name), std::string::npos) << name << " in: " << result.out;
        }
        EXPECT_EQ(result.err, "");
    } else {
        ASSERT_EQ(asked.named.size(), 1U);
        EXPECT_EQ(result.err, asked.named.front());
        EXPECT_EQ(result.out, "");
    }
}

// Qt's options with their values are passed over on the way to --help and --version, in both
// of the forms Qt takes them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(
        Asked{"Help", {"--help"}, 0, {"Usage: grevo", "--version", "-display", "Tab", "Close"}},
        Asked{"ShortHelp", {"-h"}, 0, {"Usage: grevo"}},
        Asked{"Version", {"--version"}, 0, {"grevo " GREVO_VERSION "\n"}},
        Asked{"VersionAfterQtOptions",
              {"-platform", "xcb", "-reverse", "--style=fusion", "-display", ":5", "--version"},
              0,
              {"grevo " GREVO_VERSION "\n"}},
        Asked{"UnknownOption",
              {"--bogus"},
              2,
              {"grevo: unknown option '--bogus'; see grevo --help\n"}},
        Asked{"UnknownShortOption",
              {"-reverse", "-x"},
              2,
              {"grevo: unknown option '-x'; see grevo --help\n"}},
        Asked{"FlagGivenAValue",
              {"-reverse=yes"},
              2,
              {"grevo: unknown option '-reverse=yes'; see grevo --help\n"}},
        Asked{"ValueMissing",
              {"-display"},
              2,
              {"grevo: the option '-display' needs a value; see grevo --help\n"}},
        Asked{"StrayArgument",
              {"level.txt"},
              2,
              {"grevo: unexpected argument 'level.txt', the game opens no files; see grevo "
               "--help\n"}},
        Asked{"LoneDash",
              {"-"},
              2,
              {"grevo: unexpected argument '-', the game opens no files; see grevo --help\n"}}),
    [](const ::testing::TestParamInfo<Asked>& info) { return info.param.name; });

TEST(Options, QtsOwnOptionsStillReachQt) {
    // -display opens the display it names over the one DISPLAY names, and with -platform xcb and
    // -reverse the game plays from the keyboard as ever.
    const X11Desktop desktop;
    Environment elsewhere = desktop.environment();
    elsewhere["DISPLAY"] = ":987";
    X11Game game(desktop, GREVO_BINARY,
                 {"-display", desktop.display(), "-platform", "xcb", "-reverse"}, elsewhere);
    ASSERT_TRUE(
        game.waitFor([](const Image& image) { return screenOf(image) == Screen::WaitingToStart; }));
    game.keys({"Right"});
    EXPECT_TRUE(game.waitFor([](const Image& image) { return lineEntered(image, kStartCell + 1); }))
        << "Right did not start the line";
}

}  // namespace
}  // namespace grevo::e2e
