// A start that fails is told in the one line a user reads: what could not be had (the X display,
// the Wayland compositor's socket where libwayland looks for it, the platform), where, and Qt's
// own reason, from the messages Qt gave on the way; never Qt's advice to reinstall. A platform
// asked for with options (`name:option=value`) is named by its name alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "startupfailure.h"

namespace grevo::testing {
namespace {

// Qt's messages as this machine's Qt gives them on the way to each failure.
const QtMessage kNoX{QtWarningMsg, "qt.qpa.xcb", "could not connect to display "};
const QtMessage kNoX987{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :987"};
// Comes after the message with the actual cause and names the platform that was given up. The
// expected lines quote the message before it, never this one.
const QtMessage kXcbGivenUp{QtInfoMsg, "qt.qpa.plugin",
                            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
                            "was found."};
// The category is only "default" and the text names no platform, yet the expected lines put
// "wayland:" before it; among the messages, only the kWaylandGivenUp that follows says which
// platform it belongs to.
const QtMessage kNoWlDisplay{QtCriticalMsg, "default",
                             "Failed to create wl_display (No such file or directory)"};
const QtMessage kWaylandGivenUp{QtInfoMsg, "qt.qpa.plugin",
                                "Could not load the Qt platform plugin \"wayland\" in \"\" even "
                                "though it was found."};
// Noise on the way to a failure. Two cases include it and neither expected line quotes it, not
// even where it is the only message: there the line ends after the fatal text, with no reason in
// brackets.
const QtMessage kNoRuntimeDir{QtWarningMsg, "default",
                              "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "
                              "'/tmp/runtime-root'"};
// The linuxfb cases expect this message as the reason, also where the more general kNoFbScreen
// comes after it.
const QtMessage kNoFramebuffer{QtCriticalMsg, "default",
                               "Failed to open framebuffer /dev/fb9 (No such file or directory)"};
const QtMessage kNoFbScreen{QtWarningMsg, "default", "linuxfb: Failed to initialize screen"};
const QtMessage kNoSuchPlugin{QtWarningMsg, "qt.qpa.plugin",
                              "Could not find the Qt platform plugin \"grevo-none\" in \"\""};
// The fatal text for a start on which no platform came up. It names no cause, so every case that
// passes it expects a line made from the earlier messages and the surroundings instead.
const std::string kNoPlugin =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, "
    "wayland.\n";

TEST(StartupFailure, SaysInOneLineWhatFailedWhereAndWhy) {
    struct Case {
        const char* name;
        std::vector<QtMessage> messages;
        std::string fatal;
        std::string started;
        Surroundings surroundings;  // display, Wayland display, runtime directory, platform
        std::string line;
    };
    const std::vector<Case> cases{
        {"nothing set",
         {kNoX, kXcbGivenUp},
         kNoPlugin,
         "",
         {},
         "grevo: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
        {"no X server",
         {kNoX987, kXcbGivenUp},
         kNoPlugin,
         "",
         {":987", "", "/run/user/1000", ""},
         "grevo: cannot open the X display :987 (xcb: could not connect to display :987)\n"},
        {"xcb asked for with no DISPLAY",
         {kNoX, kXcbGivenUp},
         kNoPlugin,
         "",
         {"", "", "", "xcb"},
         "grevo: cannot open an X display, DISPLAY is not set (xcb: could not connect to "
         "display)\n"},
        {"a socket name without a runtime directory, then X",
         {kNoWlDisplay, kWaylandGivenUp, kNoX, kXcbGivenUp},
         kNoPlugin,
         "",
         {"", "grevo-none", "", ""},
         "grevo: cannot reach a Wayland compositor at grevo-none, XDG_RUNTIME_DIR is not set "
         "(wayland: Failed to create wl_display (No such file or directory)); cannot open an X "
         "display, DISPLAY is not set (xcb: could not connect to display)\n"},
        {"a socket name in the runtime directory, then X",
         {kNoWlDisplay, kWaylandGivenUp, kNoX, kXcbGivenUp},
         kNoPlugin,
         "",
         {"", "grevo-none", "/run/user/1000", ""},
         "grevo: cannot reach a Wayland compositor at /run/user/1000/grevo-none (wayland: Failed "
         "to create wl_display (No such file or directory)); cannot open an X display, DISPLAY "
         "is not set (xcb: could not connect to display)\n"},
        {"Wayland asked for, WAYLAND_DISPLAY unset",
         {kNoWlDisplay, kWaylandGivenUp},
         kNoPlugin,
         "",
         {"", "", "/run/user/1000", "wayland"},
         "grevo: cannot reach a Wayland compositor at /run/user/1000/wayland-0 (wayland: Failed "
         "to create wl_display (No such file or directory))\n"},
        {"Wayland asked for, WAYLAND_DISPLAY and XDG_RUNTIME_DIR unset",
         {kNoWlDisplay, kWaylandGivenUp},
         kNoPlugin,
         "",
         {"", "", "", "wayland"},
         "grevo: cannot reach a Wayland compositor at wayland-0, XDG_RUNTIME_DIR is not set "
         "(wayland: Failed to create wl_display (No such file or directory))\n"},
        {"a socket's path",
         {kNoWlDisplay, kWaylandGivenUp},
         kNoPlugin,
         "",
         {"", "/tmp/grevo-none", "/run/user/1000", "wayland"},
         "grevo: cannot reach a Wayland compositor at /tmp/grevo-none (wayland: Failed to "
         "create wl_display (No such file or directory))\n"},
        {"no framebuffer",
         {kNoRuntimeDir, kNoFramebuffer, kNoFbScreen},
         "Cannot create window: no screens available",
         "linuxfb",
         {"", "", "", "linuxfb:fb=/dev/fb9"},
         "grevo: cannot start on linuxfb: Cannot create window: no screens available (Failed to "
         "open framebuffer /dev/fb9 (No such file or directory))\n"},
        {"no such platform",
         {kNoSuchPlugin},
         kNoPlugin,
         "",
         {"", "", "", "grevo-none"},
         "grevo: cannot start the platform grevo-none (Could not find the Qt platform plugin "
         "\"grevo-none\" in \"\")\n"},
        {"a fatal message before any platform, one asked for",
         {kNoRuntimeDir},
         "Something broke.\nMore of it",
         "",
         {"", "", "", "eglfs;xcb"},
         "grevo: cannot start on eglfs: Something broke.\n"},
        {"a fatal message before any platform, one asked for with its options",
         {kNoRuntimeDir},
         "Something broke.",
         "",
         {"", "", "", "offscreen:foo=bar"},
         "grevo: cannot start on offscreen: Something broke.\n"},
        {"a fatal message before any platform, one with options asked for before another",
         {},
         "Something broke.",
         "",
         {":0", "", "", "eglfs:fb=/dev/fb1;xcb"},
         "grevo: cannot start on eglfs: Something broke.\n"},
        {"a fatal message before any platform, Qt choosing",
         {},
         "Something broke.  ",
         "",
         {":0", "", "", ""},
         "grevo: cannot start on Qt's platform: Something broke.\n"},
        {"the cause a started platform gave, not one before a platform gave up",
         {kNoWlDisplay, kWaylandGivenUp, kNoFramebuffer},
         "Cannot create window: no screens available",
         "linuxfb",
         {},
         "grevo: cannot start on linuxfb: Cannot create window: no screens available (Failed to "
         "open framebuffer /dev/fb9 (No such file or directory))\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startupFailure(c.messages, c.fatal, c.started, c.surroundings), c.line) << c.name;
    }
}

// The display and platform named on the command line count over the environment's, in both of
// the forms Qt takes them.
TEST(StartupFailure, TheCommandLineNamesTheDisplayAndPlatformOverTheEnvironment) {
    // The last argument makes setenv replace a value the machine already has, so the results do
    // not depend on where the test runs. The values differ from those on the command lines below,
    // so each result shows which source it came from.
    setenv("DISPLAY", ":1", 1);
    setenv("WAYLAND_DISPLAY", "wayland-5", 1);
    setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    struct Case {
        std::vector<std::string> arguments;
        std::string display;
        std::string platform;
    };
    // The options are taken with one dash or two, and "-reverse" before "--platform" must not hide
    // it. A "-display" at the end has no value to give, so the environment's :1 stays.
    const std::vector<Case> cases{
        {{}, ":1", "wayland"},
        {{"-display", ":2"}, ":2", "wayland"},
        {{"--display", ":3", "-platform", "xcb"}, ":3", "xcb"},
        {{"-reverse", "--platform", "offscreen"}, ":1", "offscreen"},
        {{"-display"}, ":1", "wayland"},
    };
    // A copy, because the program name is inserted and argv needs pointers to writable characters.
    for (Case c : cases) {
        // Takes the program's place at argv[0]. It has to go in before the pointers are collected,
        // since inserting moves the strings and would leave the pointers stale.
        c.arguments.insert(c.arguments.begin(), "grevo");
        std::vector<char*> argv;
        for (std::string& argument : c.arguments) {
            argv.push_back(argument.data());
        }
        // The vector holds no closing null pointer as main's argv does, so the count alone marks
        // the end.
        const Surroundings s = surroundingsOf(static_cast<int>(argv.size()), argv.data());
        // EXPECT rather than ASSERT: a failed check does not leave the function, so the variables
        // are still unset at the end.
        EXPECT_EQ(s.display, c.display) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(s.platform, c.platform) << ::testing::PrintToString(c.arguments);
        // No case names these two on the command line, so they must come from the environment
        // every time, whatever the other options are.
        EXPECT_EQ(s.waylandDisplay, "wayland-5");
        EXPECT_EQ(s.runtimeDir, "/run/user/7");
    }
    // The environment belongs to the whole process, so values left here would reach the tests that
    // run after this one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"}) {
        unsetenv(name);
    }
}

}  // namespace
}  // namespace grevo::testing
