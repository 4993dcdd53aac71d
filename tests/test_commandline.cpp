// Every command line gets what a Linux program gives: Qt's own options, with their values, pass
// to Qt and the game plays; -h, --help and --version answer on standard output with status 0;
// anything else is one line on standard error, naming the argument and what is wrong with it,
// with status 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commandline.h"
#include "desktopwords.h"

namespace grevo::testing {
namespace {

// in: the arguments after the program's name. out: the program's answer to them.
std::optional<Answer> answerToArguments(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "grevo");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return answerTo(
        kDesktopWords,
        readCommandLine(kDesktopWords, static_cast<int>(arguments.size()), argv.data()));
}

TEST(CommandLine, QtsOwnOptionsLeaveTheGameToPlay) {
    const std::vector<std::vector<std::string>> lines{
        {},
        {"-platform", "xcb", "-reverse"},
        {"--platform=wayland", "--reverse"},
        {"-display", ":5", "-nograb", "-style", "fusion"},
        {"--stylesheet", "a.qss", "-qwindowgeometry=801x537", "-title", "x"},
        // A value that looks like an option is still the option's value.
        {"-display", "--help"},
    };
    for (const auto& line : lines) {
        const std::optional<Answer> answer = answerToArguments(line);
        EXPECT_FALSE(answer.has_value())
            << ::testing::PrintToString(line) << " got: " << (answer ? answer->err : std::string());
    }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithStatusZero) {
    const std::string version = "grevo " GREVO_VERSION "\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
    };
    const std::vector<Case> cases{
        {{"--help"}, "Usage: grevo [Qt options]\n"},
        {{"-h"}, "Usage: grevo [Qt options]\n"},
        {{"-reverse", "--help", "--bogus"}, "Usage: grevo [Qt options]\n"},
        {{"--version"}, version},
        {{"-platform", "xcb", "-reverse", "--style=fusion", "-display", ":5", "--version"},
         version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const std::optional<Answer> answer = answerToArguments(c.arguments);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->out.substr(0, answer->out.find('\n') + 1), c.firstLine);
        EXPECT_TRUE(answer->out.ends_with("\n"));
        EXPECT_EQ(answer->err, "");
        EXPECT_EQ(answer->status, 0);
    }
    EXPECT_EQ(answerToArguments({"--version"})->out, version) << "one line";
}

TEST(CommandLine, AMistakeIsOneLineOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const std::vector<Case> cases{
        {{"level.txt"}, "grevo: unexpected argument 'level.txt', the game opens no files"},
        {{"-"}, "grevo: unexpected argument '-', the game opens no files"},
        {{""}, "grevo: unexpected argument '', the game opens no files"},
        {{"-reverse", "x"}, "grevo: unexpected argument 'x', the game opens no files"},
        {{"--bogus"}, "grevo: unknown option '--bogus'"},
        {{"-reverse", "-x"}, "grevo: unknown option '-x'"},
        {{"--"}, "grevo: unknown option '--'"},
        {{"-reverse=yes"}, "grevo: unknown option '-reverse=yes'"},
        {{"---platform", "xcb"}, "grevo: unknown option '---platform'"},
        {{"-display"}, "grevo: the option '-display' needs a value"},
        {{"-reverse", "--platform"}, "grevo: the option '--platform' needs a value"},
        // The first mistake is told, before any question after it.
        {{"--bogus", "--help"}, "grevo: unknown option '--bogus'"},
        {{"-x", "--version"}, "grevo: unknown option '-x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const std::optional<Answer> answer = answerToArguments(c.arguments);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->err, c.line + "; see grevo --help\n");
        EXPECT_EQ(answer->out, "");
        EXPECT_EQ(answer->status, 2);
    }
}

}  // namespace
}  // namespace grevo::testing
