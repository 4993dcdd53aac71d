// What went wrong when the game could not start, said in one line from Qt's own messages.
#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

namespace grevo {

struct QtMessage {
    QtMsgType type;
    std::string category;
    std::string text;
};

// What the platforms that Qt tries are pointed at.
struct Surroundings {
    // The X display: the -display option's value, or else DISPLAY.
    std::string display;
    std::string waylandDisplay;
    std::string runtimeDir;
    // The -platform option's value, or else QT_QPA_PLATFORM; empty when Qt chooses.
    std::string platform;
};

// in: the program's arguments as main has them (before QApplication takes its own out).
// out: what the platforms will be pointed at.
Surroundings surroundingsOf(int argc, char** argv);

// The status of a start that failed.
inline constexpr int kStartupFailureStatus = 1;

// in: Qt's messages up to the fatal one; the fatal one; the platform that started, empty when
// none did. out: the one line the program writes, newline included, naming what failed, where
// and Qt's reason.
std::string startupFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                           const std::string& startedPlatform, const Surroundings& surroundings);

}  // namespace grevo
