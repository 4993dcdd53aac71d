// What the command line asks of the program, read before Qt starts.
#include "commandline.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "version.h"

namespace grevo {

namespace {

// Qt's options, as QGuiApplication, QApplication and the X11 platform read them, without their
// dashes: those that take a value, given as the next argument or after "=", and those that do
// not.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue{
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "geometry",
    "title",           "name",
    "visual",          "ncols",
    "style",           "stylesheet",
    "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "nograb",
                                                   "dograb",  "cmap",        "testability"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string mistake(const std::string& what) {
    return "grevo: " + what + "; see grevo --help";
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            return {Request::Help, {}};
        }
        if (argument == "--version") {
            return {Request::Version, {}};
        }
        if (argument.size() < 2 || argument.front() != '-') {
            return {Request::Mistake, mistake("unexpected argument '" + std::string(argument) +
                                              "', the game opens no files")};
        }
        // Qt takes its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const auto equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (among(kQtOptionsWithValue, name)) {
            if (!valueGiven && ++i == argc) {
                return {Request::Mistake,
                        mistake("the option '" + std::string(argument) + "' needs a value")};
            }
        } else if (!among(kQtFlags, name) || valueGiven) {
            return {Request::Mistake, mistake("unknown option '" + std::string(argument) + "'")};
        }
    }
    return {};
}

std::string helpText() {
    return "Usage: grevo [Qt options]\n"
           "Steer a line that never shrinks around a walled field with the arrow keys.\n"
           "\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
           "  -platform NAME      the window system: xcb for X11, wayland for Wayland\n"
           "  -display DISPLAY    the X display to open instead of the one DISPLAY names\n"
           "\n"
           "Any arrow key starts the game and steers. After a crash, click \"Continue\", or press\n"
           "Tab and then Space. Close the window to quit. Qt's other options (-reverse,\n"
           "-style, ...) are taken as well; see grevo(6).\n";
}

std::string versionText() {
    return std::string("grevo ") + kVersion + "\n";
}

std::optional<Answer> answerTo(const CommandLine& line) {
    switch (line.request) {
        case Request::Help:
            return Answer{helpText(), {}, 0};
        case Request::Version:
            return Answer{versionText(), {}, 0};
        case Request::Mistake:
            // The status of a command line that cannot be used, as other programs give it.
            return Answer{{}, line.mistake + "\n", 2};
        case Request::Play:
            break;
    }
    return std::nullopt;
}

}  // namespace grevo
