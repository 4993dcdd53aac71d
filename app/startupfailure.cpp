// What went wrong when the game could not start, said in one line from Qt's own messages.
#include "startupfailure.h"

#include <cstdlib>
#include <string_view>

namespace grevo {

namespace {

// Qt names each platform plugin it gave up on in a message of this category.
constexpr std::string_view kPluginCategory = "qt.qpa.plugin";

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// out: the first name of a platform request such as "wayland;xcb" or "linuxfb:fb=/dev/fb1".
std::string firstPlatform(const std::string& request) {
    return request.substr(0, request.find_first_of(";:"));
}

struct Attempt {
    std::string platform;
    std::string reason;
    // Whether the reason is the plugin's own, rather than Qt's word that it gave up on it.
    bool fromPlugin = false;
};

std::vector<Attempt> attemptsIn(const std::vector<QtMessage>& messages) {
    std::vector<Attempt> attempts;
    std::string pluginReason;
    for (const QtMessage& message : messages) {
        if (message.category != kPluginCategory) {
            pluginReason = firstLine(message.text);
            continue;
        }
        const auto open = message.text.find('"');
        const auto close = message.text.find('"', open + 1);
        if (open == std::string::npos || close == std::string::npos) {
            continue;
        }
        Attempt attempt{message.text.substr(open + 1, close - open - 1), pluginReason, true};
        if (attempt.reason.empty()) {
            attempt.reason = firstLine(message.text);
            attempt.fromPlugin = false;
        }
        attempts.push_back(attempt);
        pluginReason.clear();
    }
    return attempts;
}

std::string whatFailed(const Attempt& attempt, const Surroundings& surroundings) {
    if (attempt.platform == "xcb") {
        return surroundings.display.empty() ? "cannot open an X display, DISPLAY is not set"
                                            : "cannot open the X display " + surroundings.display;
    }
    if (attempt.platform.starts_with("wayland")) {
        // Where libwayland looks for the compositor's socket.
        const std::string name =
            surroundings.waylandDisplay.empty() ? "wayland-0" : surroundings.waylandDisplay;
        const std::string where = "cannot reach a Wayland compositor at ";
        if (name.starts_with('/')) {
            return where + name;
        }
        if (surroundings.runtimeDir.empty()) {
            return where + name + ", XDG_RUNTIME_DIR is not set";
        }
        return where + surroundings.runtimeDir + "/" + name;
    }
    return "cannot start the platform " + attempt.platform;
}

std::string describe(const Attempt& attempt, const Surroundings& surroundings) {
    return whatFailed(attempt, surroundings) + " (" +
           (attempt.fromPlugin ? attempt.platform + ": " : "") + attempt.reason + ")";
}

// A platform that started and failed later, or failed inside its own start: the fatal message
// is Qt's reason, and the first error the platform reported before it is the cause.
std::string describeLaterFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                                 const std::string& platform) {
    std::string cause;
    for (const QtMessage& message : messages) {
        if (message.category == kPluginCategory) {
            cause.clear();
        } else if (message.type == QtCriticalMsg && cause.empty()) {
            cause = firstLine(message.text);
        }
    }
    std::string line = "cannot start on " + platform + ": " + firstLine(fatal);
    if (!cause.empty()) {
        line += " (" + cause + ")";
    }
    return line;
}

}  // namespace

Surroundings surroundingsOf(int argc, char** argv) {
    Surroundings surroundings{variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                              variable("XDG_RUNTIME_DIR"), variable("QT_QPA_PLATFORM")};
    // Qt takes its options with one dash or two.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-display" || option == "--display") {
            surroundings.display = argv[i + 1];
        } else if (option == "-platform" || option == "--platform") {
            surroundings.platform = argv[i + 1];
        }
    }
    return surroundings;
}

namespace {

std::string whatWentWrong(const std::vector<QtMessage>& messages, const std::string& fatal,
                          const std::string& startedPlatform, const Surroundings& surroundings) {
    const std::vector<Attempt> attempts = attemptsIn(messages);
    if (!startedPlatform.empty() || attempts.empty()) {
        std::string platform = startedPlatform;
        if (platform.empty()) {
            platform = surroundings.platform.empty() ? std::string("Qt's platform")
                                                     : firstPlatform(surroundings.platform);
        }
        return describeLaterFailure(messages, fatal, platform);
    }
    if (attempts.size() == 1 && attempts.front().platform == "xcb" &&
        surroundings.display.empty() && surroundings.waylandDisplay.empty() &&
        surroundings.platform.empty()) {
        return "no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string line;
    for (const Attempt& attempt : attempts) {
        line += (line.empty() ? "" : "; ") + describe(attempt, surroundings);
    }
    return line;
}

}  // namespace

std::string startupFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                           const std::string& startedPlatform, const Surroundings& surroundings) {
    return "grevo: " + whatWentWrong(messages, fatal, startedPlatform, surroundings) + "\n";
}

}  // namespace grevo
