// What the X server and the window manager say about a window.
#include "windowfacts.h"

#include <sstream>
#include <stdexcept>

namespace grevo::e2e {

namespace {

// out: the numbers of a property as xprop prints it ("NAME(CARDINAL) = 1, 1, 20, 1").
std::vector<int> numbers(const std::string& printed) {
    const auto equals = printed.find(" = ");
    if (equals == std::string::npos) {
        throw std::runtime_error("no value in: " + printed);
    }
    std::istringstream values(printed.substr(equals + 3));
    std::vector<int> found;
    for (std::string value; std::getline(values, value, ',');) {
        found.push_back(std::stoi(value));
    }
    return found;
}

// out: where a window lies as xwininfo prints it.
Box boxIn(const std::string& printed) {
    std::istringstream info(printed);
    Box client;
    for (std::string line; std::getline(info, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const auto start = line.find_first_not_of(' ');
        const std::string key = line.substr(start, colon - start);
        int* field = key.starts_with("Absolute upper-left X")   ? &client.x
                     : key.starts_with("Absolute upper-left Y") ? &client.y
                     : key.starts_with("Width")                 ? &client.width
                     : key.starts_with("Height")                ? &client.height
                                                                : nullptr;
        if (field != nullptr) {
            *field = std::stoi(line.substr(colon + 1));
        }
    }
    return client;
}

}  // namespace

Box clientOf(const X11Desktop& desktop, const std::string& window) {
    return boxIn(desktop.tool({"xwininfo", "-id", window}));
}

Box frameOf(const X11Desktop& desktop, const std::string& window) {
    const Box client = clientOf(desktop, window);
    const std::vector<int> extents =
        numbers(desktop.tool({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}));
    if (extents.size() != 4) {
        throw std::runtime_error("the window manager set no frame extents on " + window);
    }
    // The extents are left, right, top, bottom.
    return {client.x - extents[0], client.y - extents[2], client.width + extents[0] + extents[1],
            client.height + extents[2] + extents[3]};
}

Box workArea(const X11Desktop& desktop) {
    const std::string printed = desktop.tool({"xprop", "-root", "_NET_WORKAREA"});
    // KWin lists the property as supported and sets none while no panel takes a strut: the
    // whole screen is free then.
    if (printed.find(" = ") == std::string::npos) {
        return boxIn(desktop.tool({"xwininfo", "-root"}));
    }
    const std::vector<int> area = numbers(printed);
    if (area.size() < 4) {
        throw std::runtime_error("the window manager set no work area: " + printed);
    }
    return {area[0], area[1], area[2], area[3]};
}

std::vector<std::string> classOf(const X11Desktop& desktop, const std::string& window) {
    const std::string printed = desktop.tool({"xprop", "-id", window, "WM_CLASS"});
    std::vector<std::string> names;
    if (printed.find('"') == std::string::npos) {
        return names;
    }
    std::istringstream quoted(printed.substr(printed.find('"') + 1));
    // Between the quotes lie the names, and ", " between the names.
    for (std::string name, between; std::getline(quoted, name, '"');
         std::getline(quoted, between, '"')) {
        names.push_back(name);
    }
    return names;
}

}  // namespace grevo::e2e
