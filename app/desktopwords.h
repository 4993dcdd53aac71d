// The desktop program's words for its command line: its name, its help, and Qt's own options,
// which it passes on to Qt.
#pragma once

#include <array>
#include <string_view>

#include "commandline.h"

namespace grevo {

// Qt's options, as QGuiApplication, QApplication and the X11 platform read them, without their
// dashes.
inline constexpr std::array<std::string_view, 17> kQtOptionsWithValue{
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "geometry",
    "title",           "name",
    "visual",          "ncols",
    "style",           "stylesheet",
    "qmljsdebugger"};
inline constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "nograb",
                                                          "dograb",  "cmap",        "testability"};

inline constexpr Words kDesktopWords{
    "grevo",
    "Usage: grevo [Qt options]\n"
    "Steer a line that never shrinks around a walled field with the arrow keys.\n"
    "\n"
    "  -h, --help          show this help and exit\n"
    "  --version           show the version and exit\n"
    "  -platform NAME      the window system: xcb for X11, wayland for Wayland\n"
    "  -display DISPLAY    the X display to open instead of the one DISPLAY names\n"
    "\n"
    "Any arrow key starts the game and steers. After a crash, click \"Continue\", or press\n"
    "Tab and then Space. Close the window to quit. Qt's other options (-reverse,\n"
    "-style, ...) are taken as well; see grevo(6).\n",
    kQtOptionsWithValue,
    kQtFlags,
};

}  // namespace grevo
